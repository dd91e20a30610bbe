// font_conf.cpp: the font page's profile keys, what it shows of a font, and the font dialog.
#include "client/shell/settings/font_conf.h"

#include "client/shell/settings/page_controls.h"
#include "client/shell/winapp.h"
#include "platform/prompt/font_dialog.h"
#include "platform/text/cp949.h"
#include "veskutil/fontsize.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps two fonts with their colours in memory and lets the user change one at a time.
// OnInitDialog loads both from the profile, the radio buttons set m_nTarget, and ShowFont puts
// that target's font into the edits. OnChooseFont changes the copy in memory and shows it again;
// the profile is untouched until OnOK saves both. A Target value is the index into kSections,
// m_lf, m_color and m_bkColor alike, so their order must agree.
constexpr char kCaption[] = "\xB1\xDB\xB2\xC3"; // 글꼴
// Indexed by Target: 0 is kListFont, 1 is kViewerFont.
constexpr const char* kSections[] = {"List Font", "Viewer Font"};

constexpr char kBoldItalic[] = "\xB0\xAD\xC1\xB6\xB1\xE2\xBF\xEF\xC0\xD3\xB2\xC3"; // 강조기울임꼴
constexpr char kBold[] = "\xB0\xAD\xC1\xB6";                                       // 강조
constexpr char kItalic[] = "\xB1\xE2\xBF\xEF\xC0\xD3\xB2\xC3";                     // 기울임꼴
constexpr char kRegular[] = "\xBA\xB8\xC5\xEB";                                    // 보통
constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";                                      // 굴림

// A weight above 400 counts as bold, so 500 already reads as 강조 while 400 and the unset weight 0
// read as 보통.
std::string StyleText(const LOGFONT& lf) {
    if (lf.lfWeight > 400) {
        return lf.lfItalic ? kBoldItalic : kBold;
    }
    return lf.lfItalic ? kItalic : kRegular;
}

// Keeps the low eight bits, as the LOGFONT fields are bytes: a stored 256 would become 0, while
// the default charset 129 fits.
BYTE ByteKey(const std::string& section, const char* key, int defaultValue) {
    return static_cast<BYTE>(AfxGetApp()->GetProfileInt(section, key, defaultValue));
}

} // namespace

CFontConf::CFontConf() : CPropertyPage(IDD, kCaption) {
    PageControls controls(this, 230, 140);
    // Auto-exclusive radio buttons under one parent form a group in Qt, so checking one clears the
    // other without a QButtonGroup.
    controls
        .Radio(IDC_LISTFONT, "\xB8\xAE\xBD\xBA\xC6\xAE \xBA\xB8\xB1\xE2 \xC0\xA9\xB5\xB5\xBF\xEC", 15, 14,
               100,
               10) // 리스트 보기 윈도우
        ->setAutoExclusive(true);
    controls
        .Radio(IDC_VIEWERFONT, "\xB3\xBB\xBF\xEB\xBA\xB8\xB1\xE2 \xC0\xA9\xB5\xB5\xBF\xEC", 120, 14, 100,
               10) // 내용보기 윈도우
        ->setAutoExclusive(true);
    controls.Label("\xB1\xDB\xB2\xC3 \xC0\xCC\xB8\xA7", 15, 42, 45, 10); // 글꼴 이름
    controls.Edit(IDC_FACENAME, 62, 40, 150, 12, true);
    controls.Label("\xBD\xBA\xC5\xB8\xC0\xCF", 15, 60, 45, 10); // 스타일
    controls.Edit(IDC_STYLE, 62, 58, 150, 12, true);
    controls.Label("\xC5\xA9\xB1\xE2", 15, 78, 45, 10); // 크기
    controls.Edit(IDC_SIZE, 62, 76, 150, 12, true);
    controls.Button(IDC_CHOOSEFONT, "\xB1\xDB\xB2\xC3..", 162, 100, 50, 14); // 글꼴..

    // The target changes before anything else can use it, so a following OnChooseFont edits the
    // font now shown. setChecked does not raise clicked, which is why OnInitDialog calls ShowFont
    // itself.
    connect(PageItem<QRadioButton>(this, IDC_LISTFONT), &QRadioButton::clicked, this, [this] {
        m_nTarget = kListFont;
        ShowFont(kListFont);
    });
    connect(PageItem<QRadioButton>(this, IDC_VIEWERFONT), &QRadioButton::clicked, this, [this] {
        m_nTarget = kViewerFont;
        ShowFont(kViewerFont);
    });
    connect(PageItem<QPushButton>(this, IDC_CHOOSEFONT), &QPushButton::clicked, this,
            &CFontConf::OnChooseFont);
}

// A default stands behind each key, so an empty profile section still gives a usable font: 9-point
// 굴림 at weight 400, black (0) on white (16777215, which is 0xFFFFFF).
void CFontConf::LoadFont(const std::string& section, LOGFONT& lf, COLORREF& color, COLORREF& bkColor) const {
    CWinApp* app = AfxGetApp();
    // The zero fill also ends the face name: the memcpy below copies its bytes without a
    // terminator.
    lf = LOGFONT{};
    // The profile holds the LOGFONT height, not points, so the 9-point default is converted first.
    lf.lfHeight = static_cast<LONG>(app->GetProfileInt(section, "HEIGHT", Point2LFHeight(nullptr, 9)));
    lf.lfWidth = static_cast<LONG>(app->GetProfileInt(section, "WIDTH", 0));
    lf.lfEscapement = static_cast<LONG>(app->GetProfileInt(section, "ESCAPEMENT", 0));
    lf.lfOrientation = static_cast<LONG>(app->GetProfileInt(section, "ORIENTATION", 0));
    lf.lfWeight = static_cast<LONG>(app->GetProfileInt(section, "WEIGHT", 400));
    lf.lfItalic = ByteKey(section, "ITALIC", 0);
    lf.lfUnderline = ByteKey(section, "UNDERLINE", 0);
    lf.lfStrikeOut = ByteKey(section, "STRIKEOUT", 0);
    lf.lfCharSet = ByteKey(section, "CHARSET", 129);
    lf.lfOutPrecision = ByteKey(section, "OUTPRECISION", 3);
    lf.lfClipPrecision = ByteKey(section, "CLIPPRECISION", 2);
    lf.lfQuality = ByteKey(section, "QUALITY", 1);
    lf.lfPitchAndFamily = ByteKey(section, "PITCHANDFAMILY", 17);
    // One byte less than the array is allowed, which leaves the last byte zero even for the
    // longest name.
    const std::string face =
        platform::TruncateDbcs(app->GetProfileString(section, "FACENAME", kGulim), sizeof(lf.lfFaceName) - 1);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    // Colours are kept as decimal text. strtoul returns 0 for text without leading digits, so an
    // unreadable value becomes black, for the background as well.
    color = static_cast<COLORREF>(
        std::strtoul(app->GetProfileString(section, "FONTCOLOR", "0").c_str(), nullptr, 10));
    bkColor = static_cast<COLORREF>(
        std::strtoul(app->GetProfileString(section, "BKCOLOR", "16777215").c_str(), nullptr, 10));
}

// Writes the same keys that LoadFont reads. A field added to one must be added to the other, or it
// falls back to its default at the next load.
void CFontConf::SaveFont(const std::string& section, const LOGFONT& lf, COLORREF color,
                         COLORREF bkColor) const {
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(section, "HEIGHT", lf.lfHeight);
    app->WriteProfileInt(section, "WIDTH", lf.lfWidth);
    app->WriteProfileInt(section, "ESCAPEMENT", lf.lfEscapement);
    app->WriteProfileInt(section, "ORIENTATION", lf.lfOrientation);
    app->WriteProfileInt(section, "WEIGHT", lf.lfWeight);
    app->WriteProfileInt(section, "ITALIC", lf.lfItalic);
    app->WriteProfileInt(section, "UNDERLINE", lf.lfUnderline);
    app->WriteProfileInt(section, "STRIKEOUT", lf.lfStrikeOut);
    app->WriteProfileInt(section, "CHARSET", lf.lfCharSet);
    app->WriteProfileInt(section, "OUTPRECISION", lf.lfOutPrecision);
    app->WriteProfileInt(section, "CLIPPRECISION", lf.lfClipPrecision);
    app->WriteProfileInt(section, "QUALITY", lf.lfQuality);
    app->WriteProfileInt(section, "PITCHANDFAMILY", lf.lfPitchAndFamily);
    app->WriteProfileString(section, "FACENAME", lf.lfFaceName);
    // to_string writes plain decimal, matching the base 10 that LoadFont parses with: white is
    // written as "16777215".
    app->WriteProfileString(section, "FONTCOLOR", std::to_string(color).c_str());
    app->WriteProfileString(section, "BKCOLOR", std::to_string(bkColor).c_str());
}

// Loads both targets, not just the one shown, because OnOK writes both. m_lf has no initial value,
// so this must run before ShowFont, OnChooseFont or OnOK reads it.
BOOL CFontConf::OnInitDialog() {
    for (int target : {kListFont, kViewerFont}) {
        LoadFont(kSections[target], m_lf[target], m_color[target], m_bkColor[target]);
    }
    m_nTarget = kListFont;
    PageItem<QRadioButton>(this, IDC_LISTFONT)->setChecked(true);
    ShowFont(kListFont);
    SetModified(FALSE);
    return TRUE;
}

void CFontConf::ShowFont(Target target) {
    const LOGFONT& lf = m_lf[target];
    PageItem<QLineEdit>(this, IDC_FACENAME)->setText(platform::FromCp949(lf.lfFaceName));
    PageItem<QLineEdit>(this, IDC_STYLE)->setText(platform::FromCp949(StyleText(lf)));
    // A LOGFONT height is negative when it gives the character height, so abs drops the sign the
    // converted value may carry: -9 shows as 9.
    PageItem<QLineEdit>(this, IDC_SIZE)
        ->setText(QString::number(std::abs(LFHeight2Point(this, lf.lfHeight))));
}

void CFontConf::OnChooseFont() {
    const platform::FontChoice initial{QFontFromLogFont(m_lf[m_nTarget]),
                                       QColorFromColorRef(m_color[m_nTarget])};
    const std::optional<platform::FontChoice> chosen = platform::ChooseFont(this, initial);
    // A cancelled dialog leaves font, colour and edits as they were.
    if (!chosen) {
        return;
    }
    // Font and colour go into the selected target's slot, and the edits are then filled from that
    // slot, so they show what OnOK will save. The background colour is not touched.
    UpdateLogFont(m_lf[m_nTarget], chosen->font);
    m_color[m_nTarget] = ColorRefFromQColor(chosen->color);
    ShowFont(m_nTarget);
}

// Saves both targets whichever one is selected, so a change made before switching the radio button
// is kept.
void CFontConf::OnOK() {
    for (int target : {kListFont, kViewerFont}) {
        SaveFont(kSections[target], m_lf[target], m_color[target], m_bkColor[target]);
    }
}
