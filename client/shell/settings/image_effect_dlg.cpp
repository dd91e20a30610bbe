// image_effect_dlg.cpp: the image-effect dialog's buttons (laid out in dialog units, effects in
// type order, four to a row), the type each stands for, and what OK writes.
#include "client/shell/settings/image_effect_dlg.h"

#include "client/shell/settings/dialog_font.h"
#include "client/shell/winapp.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

namespace {

// Offers the picture effects as radio buttons and keeps the chosen type number in the profile. The
// position in kEffects defines the type, and the layout, ButtonOfType and TypeOfButton all work
// from that table. The constructor builds the buttons but reads nothing, leaving m_nEffectType at
// kNotLoaded. OnInitDialog loads the stored type and checks its button, a click in the group
// replaces the type, and OnOK writes it.
constexpr char kSection[] = "IMAGE EFFECT";
constexpr char kKey[] = "EffectType";

// One effect's control id and its label; the type is not stored, as the place in the table gives
// it.
struct EffectButton {
    UINT id;
    const char* label; // CP949
};

// Index i holds type i + 1.
constexpr EffectButton kEffects[] = {
    {1032, "\xBF\xDE\xC2\xCA\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"},                  // 왼쪽에서 닦기
    {1033, "\xBF\xC0\xB8\xA5\xC2\xCA\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"},          // 오른쪽에서 닦기
    {1034, "\xC0\xA7\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"},                          // 위에서 닦기
    {1035, "\xBE\xC6\xB7\xA1\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"},                  // 아래에서 닦기
    {1036, "\xBF\xDE\xC2\xCA \xC0\xA7\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"},         // 왼쪽 위에서 닦기
    {1037, "\xBF\xC0\xB8\xA5\xC2\xCA \xC0\xA7\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"}, // 오른쪽 위에서 닦기
    {1038, "\xBF\xDE\xC2\xCA \xBE\xC6\xB7\xA1\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"}, // 왼쪽 아래에서 닦기
    {1039,
     "\xBF\xC0\xB8\xA5\xC2\xCA \xBE\xC6\xB7\xA1\xBF\xA1\xBC\xAD \xB4\xDB\xB1\xE2"}, // 오른쪽 아래에서 닦기
    {1040, "\xB0\xA1\xB7\xCE\xB7\xCE \xC6\xEE\xC4\xA1\xB1\xE2"},                    // 가로로 펼치기
    {1041, "\xBC\xBC\xB7\xCE\xB7\xCE \xC6\xEE\xC4\xA1\xB1\xE2"},                    // 세로로 펼치기
    {1042, "\xB0\xA1\xB7\xCE\xB7\xCE \xB8\xF0\xC0\xB8\xB1\xE2"},                    // 가로로 모으기
    {1043, "\xBC\xBC\xB7\xCE\xB7\xCE \xB8\xF0\xC0\xB8\xB1\xE2"},                    // 세로로 모으기
    {1045, "\xBB\xE7\xB0\xA2\xC7\xFC \xC6\xEE\xC4\xA1\xB1\xE2"},                    // 사각형 펼치기
    {1044, "\xBB\xE7\xB0\xA2\xC7\xFC \xB8\xF0\xC0\xB8\xB1\xE2"},                    // 사각형 모으기
    {1047, "\xBF\xF8\xC7\xFC \xC6\xEE\xC4\xA1\xB1\xE2"},                            // 원형 펼치기
    {1046, "\xBF\xF8\xC7\xFC \xB8\xF0\xC0\xB8\xB1\xE2"},                            // 원형 모으기
    {1048, "\xB0\xA1\xB7\xCE \xBA\xED\xB6\xF3\xC0\xCE\xB5\xE5"},                    // 가로 블라인드
    {1049, "\xBC\xBC\xB7\xCE \xBA\xED\xB6\xF3\xC0\xCE\xB5\xE5"},                    // 세로 블라인드
    {1050, "\xB9\xD9\xB5\xCF\xC6\xC7"},                                             // 바둑판
    {1051, "\xB9\xAB\xC0\xDB\xC0\xA7 \xC1\xA1"},                                    // 무작위 점
    {1052, "\xB0\xA1\xB7\xCE \xC1\xD9\xB9\xAB\xB4\xCC"},                            // 가로 줄무늬
    {1053, "\xBC\xBC\xB7\xCE \xC1\xD9\xB9\xAB\xB4\xCC"},                            // 세로 줄무늬
    {1054, "\xB3\xAA\xBC\xB1\xC7\xFC \xC6\xEE\xC4\xA1\xB1\xE2"},                    // 나선형 펼치기
    {1059, "\xB3\xAA\xBC\xB1\xC7\xFC \xB8\xF0\xC0\xB8\xB1\xE2"},                    // 나선형 모으기
    {1055, "\xBF\xDE\xC2\xCA\xBF\xA1\xBC\xAD \xB9\xD0\xB1\xE2"},                    // 왼쪽에서 밀기
    {1056, "\xBF\xC0\xB8\xA5\xC2\xCA\xBF\xA1\xBC\xAD \xB9\xD0\xB1\xE2"},            // 오른쪽에서 밀기
    {1057, "\xC0\xA7\xBF\xA1\xBC\xAD \xB9\xD0\xB1\xE2"},                            // 위에서 밀기
    {1058, "\xBE\xC6\xB7\xA1\xBF\xA1\xBC\xAD \xB9\xD0\xB1\xE2"},                    // 아래에서 밀기
};
// 28 entries, so types run from 1 to 28. Inserting or reordering entries would change the meaning
// of numbers already stored in the profile.
constexpr int kTypes = static_cast<int>(std::size(kEffects));

// "이미지 효과" (image effect), "효과 없음" (no effect), "확인" (OK), "취소" (Cancel)
constexpr char kCaption[] = "\xC0\xCC\xB9\xCC\xC1\xF6 \xC8\xBF\xB0\xFA";
constexpr char kNone[] = "\xC8\xBF\xB0\xFA \xBE\xF8\xC0\xBD";
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

// Layout in dialog units.
constexpr int kColumns = 4;
// A cell is 82 units wide, of which the button takes 80, leaving a gap of 2 between columns.
constexpr int kLeft = 10;
constexpr int kTop = 24;
constexpr int kCellWidth = 82;
constexpr int kCellHeight = 13;
// 10 * 2 + 4 * 82 - 2 = 346: a margin on both sides and four cells, less the gap after the last
// column.
constexpr int kDialogWidth = kLeft * 2 + kColumns * kCellWidth - 2;
// 28 / 4 = 7 rows, so 24 + 7 * 13 + 8 = 123. The division rounds down, so this holds while the
// count is a multiple of four; a 29th effect would start an eighth row that is not counted.
constexpr int kButtonsTop = kTop + (kTypes / kColumns) * kCellHeight + 8;
// 123 + 14 + 8 = 145: the height of the push buttons and a bottom margin.
constexpr int kDialogHeight = kButtonsTop + 14 + 8;

// Makes a button of the given type as a child of the dialog, which then owns it. The rectangle is
// in dialog units and is turned into pixels here; the control id becomes the object name.
template <typename Button>
Button* Place(QDialog* dialog, const DialogUnits& units, UINT id, const char* text, QRect du) {
    auto* button = new Button(platform::FromCp949(text), dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(units.Rect(du.x(), du.y(), du.width(), du.height()));
    return button;
}

} // namespace

// Maps -1 to the "no effect" button and 1 to 28 to the table. Other numbers, such as 0, 29 or
// kNotLoaded, give 0, which is no button's id.
UINT CImageEffectDlg::ButtonOfType(int nType) {
    if (nType == -1) {
        return IDC_EFFECT_NONE;
    }
    return nType >= 1 && nType <= kTypes ? kEffects[nType - 1].id : 0;
}

int CImageEffectDlg::TypeOfButton(UINT nID) {
    if (nID == IDC_EFFECT_NONE) {
        return -1;
    }
    // The ids do not follow the type order, so the table has to be searched: 1045 stands at index
    // 12 and is type 13, while 1044 is type 14.
    for (int i = 0; i < kTypes; ++i) {
        if (kEffects[i].id == nID) {
            return i + 1;
        }
    }
    return 0;
}

CImageEffectDlg::CImageEffectDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    // The font must be set before the units are made, because they are measured from font(); the
    // other way round the layout would be scaled for a different font.
    setFont(SettingsDialogFont());
    const DialogUnits units(font());
    setFixedSize(units.X(kDialogWidth), units.Y(kDialogHeight));

    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    // Buttons join the group under their control ids, so idClicked delivers an id that
    // TypeOfButton understands and OnInitDialog can find a button by it.
    m_pGroup->addButton(Place<QRadioButton>(this, units, IDC_EFFECT_NONE, kNone, QRect(kLeft, 8, 80, 10)),
                        static_cast<int>(IDC_EFFECT_NONE));
    for (int i = 0; i < kTypes; ++i) {
        // Fills row by row: effect 5 has column 5 % 4 = 1 and row 5 / 4 = 1, so it lands at x = 10
        // + 82 = 92, y = 24 + 13 = 37.
        const QRect du(kLeft + (i % kColumns) * kCellWidth, kTop + (i / kColumns) * kCellHeight,
                       kCellWidth - 2, 10);
        m_pGroup->addButton(Place<QRadioButton>(this, units, kEffects[i].id, kEffects[i].label, du),
                            static_cast<int>(kEffects[i].id));
    }
    // idClicked reports the user's clicks and not setChecked, so checking the stored button in
    // OnInitDialog leaves m_nEffectType as loaded.
    connect(m_pGroup, &QButtonGroup::idClicked, this,
            [this](int id) { m_nEffectType = TypeOfButton(static_cast<UINT>(id)); });

    // OK starts at 346 - 10 - 110 = 226 and Cancel at 286; each is 50 wide, which leaves 10 units
    // between them.
    auto* ok = Place<QPushButton>(this, units, platform::IDOK, kOk,
                                  QRect(kDialogWidth - kLeft - 110, kButtonsTop, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CImageEffectDlg::OnOK);
    auto* cancel = Place<QPushButton>(this, units, platform::IDCANCEL, kCancel,
                                      QRect(kDialogWidth - kLeft - 50, kButtonsTop, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

BOOL CImageEffectDlg::OnInitDialog() {
    // Centres on the parent's top-level window, not on the parent widget itself. Without a parent
    // the dialog isn't moved.
    if (const QWidget* frame = parentWidget() ? parentWidget()->window() : nullptr) {
        move(frame->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    // With no stored value the type is -1, no effect.
    m_nEffectType = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, kKey, -1));
    const UINT id = ButtonOfType(m_nEffectType);
    // The group has no button under id 0 and would return null for it, so a type outside the table
    // checks "no effect" instead. m_nEffectType itself keeps the stored number until a click.
    m_pGroup->button(static_cast<int>(id != 0 ? id : IDC_EFFECT_NONE))->setChecked(true);
    return TRUE;
}

void CImageEffectDlg::OnOK() {
    // Without this test, OK on a dialog that never ran OnInitDialog would store -2 over the user's
    // setting.
    if (m_nEffectType != kNotLoaded) {
        AfxGetApp()->WriteProfileInt(kSection, kKey, m_nEffectType);
    }
    CDialog::OnOK();
}
