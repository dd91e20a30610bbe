// profile_sheet_basic.cpp: the profile sheet's ID field, its request and the host's answer.
#include "client/session/host_dialogs/profile_sheet_basic.h"

#include "client/session/host_dialogs/profile_sheet.h"
#include "client/shell/settings/page_controls.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr char kCaption[] = "\xC8\xB8\xBF\xF8\xC1\xA4\xBA\xB8"; // 회원정보
constexpr char kNotice[] = "\xBE\xC8\xB3\xBB";                  // 안내
constexpr char kLetter = 'J';
constexpr LONG kOption = 1;
// setMaxLength counts characters of the edit control, not CP949 bytes. It also cuts text set by
// code, so a preset ID longer than 8 is shortened before the request is built from the field.
constexpr int kIdLength = 8;

// One display line of the page, placed by its y. The table's index is also the index into
// m_display, so kLines and m_display must keep the same length and order.
struct Line {
    UINT id;
    const char* label; // CP949, empty for the two unlabelled lines
    int y;
};
// In the order of the host's fields 1 to 8.
constexpr Line kLines[] = {
    {CProfileBasic::IDC_NAME, "\xC0\xCC\xB8\xA7:", 62},                   // 이름:
    {CProfileBasic::IDC_JOB, "\xC1\xF7\xBE\xF7:", 78},                    // 직업:
    {CProfileBasic::IDC_JOINED, "\xB0\xA1\xC0\xD4\xC0\xCF:", 94},         // 가입일:
    {CProfileBasic::IDC_REGION, "\xC1\xF6\xBF\xAA:", 110},                // 지역:
    {CProfileBasic::IDC_HOBBY, "\xC3\xEB\xB9\xCC:", 126},                 // 취미:
    {CProfileBasic::IDC_INTRO, "\xC0\xDA\xB1\xE2\xBC\xD2\xB0\xB3:", 142}, // 자기소개:
    {CProfileBasic::IDC_EXTRA1, "", 180},
    {CProfileBasic::IDC_EXTRA2, "", 196},
};

// Handles both kinds of display control, the single-line edit and the multi-line one; any other
// widget is left as it is. The cursor goes back to 0 so that a long value shows its beginning, not
// its end.
void SetLine(QWidget* line, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(line)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(line)) {
        multi->setPlainText(text);
    }
}

} // namespace

// The sheet holds this page as a member declared ahead of its m_session, so at this point the
// sheet is only half built. The constructor may keep the reference but must not call Session() or
// anything that uses it.
CProfileBasic::CProfileBasic(CProfileSheet& sheet) : CPropertyPage(IDD, kCaption), m_sheet(sheet) {
    PageControls controls(this, 210, 214);
    // "원하는 회원ID를 입력후『Enter』를 누르십시요." (type the member ID and press Enter)
    controls.Label("\xBF\xF8\xC7\xCF\xB4\xC2 \xC8\xB8\xBF\xF8ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC8\xC4\xA1\xBA"
                   "Enter\xA1\xBB\xB8\xA6 \xB4\xA9\xB8\xA3\xBD\xCA\xBD\xC3\xBF\xE4.",
                   10, 8, 190, 10);
    controls.Group("\xC8\xB8\xBF\xF8 ID:", 10, 22, 190, 30); // 회원 ID:
    m_pId = controls.Edit(IDC_USERID, 20, 34, 80, 12);
    m_pId->setMaxLength(kIdLength);
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const Line& line = kLines[i];
        if (line.label[0] != '\0') {
            controls.Label(line.label, 10, line.y + 2, 40, 10);
        }
        if (line.id == IDC_INTRO) {
            QPlainTextEdit* intro = controls.MultiEdit(line.id, 55, line.y, 145, 34);
            intro->setReadOnly(true);
            m_display[i] = intro;
        } else {
            // Both kinds of line end at x 200: a labelled one starts at 55 and is 145 wide, an
            // unlabelled one starts at 10 and is 190 wide.
            const int x = line.label[0] != '\0' ? 55 : 10;
            m_display[i] = controls.Edit(line.id, x, line.y, 200 - x, 12, true);
        }
    }
}

// The field must be filled before the request, because RequestProfile reads the ID back from the
// field and not from m_strUserId.
BOOL CProfileBasic::OnInitDialog() {
    m_bBusy = false;
    m_pId->setText(platform::FromCp949(m_strUserId));
    if (!m_strUserId.empty()) {
        RequestProfile(false);
    }
    return TRUE;
}

// The lines are cleared before the ID is checked, so with clearDisplay an empty ID still empties
// the display. Only a request that is really sent drops the photo page and makes the page busy.
void CProfileBasic::RequestProfile(bool clearDisplay) {
    if (clearDisplay) {
        for (QWidget* line : m_display) {
            SetLine(line, QString());
        }
    }
    // The photo page builds its own request from m_strUserId, so the string has to follow the
    // field at each lookup.
    m_strUserId = platform::ToCp949(m_pId->text());
    if (m_strUserId.empty()) {
        QApplication::beep();
        return;
    }
    // The photo belongs to the member shown before. The page comes back only when the new answer's
    // field 9 says there is one.
    m_sheet.RemovePhotoPage();
    m_sheet.Session().SendHostCommand("PF|" + m_strUserId + "|", kLetter, kOption);
    m_sheet.BeginWait();
    m_bBusy = true;
}

void CProfileBasic::EndBusy() {
    m_sheet.EndWait();
    m_bBusy = false;
}

// Leaves the busy state alone: EndBusy is a separate call. Records whose first field is not "PF"
// are ignored without a trace.
void CProfileBasic::OnProfileAnswer(const CBufferParser& fields) {
    if (fields.GetAt(0) != "PF") {
        return;
    }
    // An error record carries its text in field 2. The display lines are not touched here, so
    // after a request with clearDisplay false they still show what they held.
    if (fields.GetAt(1) == "_ERR") {
        QApplication::beep();
        platform::MessageBox(this, fields.GetAt(2), kNotice, platform::MB_OK | platform::MB_ICONWARNING);
        m_pId->setFocus();
        m_sheet.EnableMemberButtons();
        return;
    }
    // A shorter record leaves the lines it lacks empty.
    for (std::size_t i = 0; i < m_display.size(); ++i) {
        // Field 0 is the "PF" tag, hence the shift by one: m_display[0] takes field 1 and
        // m_display[7] takes field 8.
        SetLine(m_display[i], platform::FromCp949(fields.GetAt(static_cast<int>(i) + 1)));
    }
    if (platform::AsciiUpper(fields.GetAt(9)) == "Y") {
        m_sheet.AddPhotoPage();
    }
    m_pId->setFocus();
    // With the whole ID selected, the next one typed replaces it.
    m_pId->selectAll();
    m_sheet.EnableMemberButtons();
}
