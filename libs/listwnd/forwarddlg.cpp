// forwarddlg.cpp: the forward form's fields, labels and checks.
#include "listwnd/forwarddlg.h"

#include "listwnd/cell_text.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "제       목:" (title), "전달할 ID:" (ID to forward to), "(ID는 하나만 입력하세요)" (one ID only),
// "전달" (forward), "확인", "취소", "방번호" (room number), "안내" (information),
// "ID를 입력하여 주십시오" (enter the ID), "제목을 입력하여 주십시오" (enter the title)
constexpr char kSecondLabel[] = "\xC1\xA6       \xB8\xF1:";
constexpr char kFirstLabel[] = "\xC0\xFC\xB4\xDE\xC7\xD2 ID:";
constexpr char kHint[] = "(ID\xB4\xC2 \xC7\xCF\xB3\xAA\xB8\xB8 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4)";
constexpr char kCaption[] = "\xC0\xFC\xB4\xDE";
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";
constexpr char kRoomNumber[] = "\xB9\xE6\xB9\xF8\xC8\xA3";
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kEnterId[] = "ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";
constexpr char kEnterTitle[] = "\xC1\xA6\xB8\xF1\xC0\xBB \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
                               "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";

} // namespace

// The four texts set here are defaults. OnInitDialog copies the members into the controls, so a
// caller can replace them between construction and the start of the dialog.
CForwardDlg::CForwardDlg(QWidget* parent)
    : CDialog(parent), m_strSecondLabel(kSecondLabel), m_strFirstLabel(kFirstLabel), m_strHint(kHint),
      m_strCaption(kCaption) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 259, 71);
    // Both labels and the hint are created empty because their texts come from members that may
    // still change. OnInitDialog looks these controls up by the same ids and uses the results
    // directly, so each id must stay in step with it.
    listwnd::AddStatic(this, du, IDC_FIRST_LABEL, "", 8, 10, 50, 10);
    listwnd::AddEdit(this, du, IDC_FIRST, 60, 8, 80, 13);
    listwnd::AddStatic(this, du, IDC_HINT, "", 145, 10, 110, 10);
    listwnd::AddStatic(this, du, IDC_SECOND_LABEL, "", 8, 30, 50, 10);
    listwnd::AddEdit(this, du, IDC_SECOND, 60, 28, 191, 13);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 140, 50, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 201, 50, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// The mode is not stored but read from the label's CP949 text at each call. The default first
// label lacks the word, so the form starts in ID mode; a label such as the word plus a colon
// switches it.
bool CForwardDlg::IsRoomNumber() const {
    return listwnd::FindText(m_strFirstLabel, kRoomNumber) != std::string::npos;
}

BOOL CForwardDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    setWindowTitle(platform::FromCp949(m_strCaption));
    listwnd::ItemAs<QLineEdit>(this, IDC_FIRST)->setText(platform::FromCp949(m_strFirst));
    listwnd::ItemAs<QLineEdit>(this, IDC_SECOND)->setText(platform::FromCp949(m_strSecond));
    listwnd::ItemAs<QLabel>(this, IDC_FIRST_LABEL)->setText(platform::FromCp949(m_strFirstLabel));
    listwnd::ItemAs<QLabel>(this, IDC_SECOND_LABEL)->setText(platform::FromCp949(m_strSecondLabel));
    auto* hint = listwnd::ItemAs<QLabel>(this, IDC_HINT);
    hint->setText(platform::FromCp949(m_strHint));
    // Visibility is decided once here, while OnOK asks IsRoomNumber again. The first label should
    // therefore not change while the form is open, or hint and checks would disagree.
    hint->setVisible(!IsRoomNumber());
    return TRUE;
}

// The typed texts go into the members before the checks. After a refused OK the members already
// hold the new input, even if the user then cancels, so a caller should go by the dialog's result
// and not by the members.
void CForwardDlg::OnOK() {
    auto* first = listwnd::ItemAs<QLineEdit>(this, IDC_FIRST);
    auto* second = listwnd::ItemAs<QLineEdit>(this, IDC_SECOND);
    m_strFirst = platform::ToCp949(first->text());
    m_strSecond = platform::ToCp949(second->text());
    // Empty means zero bytes, as nothing is trimmed: a single blank passes. The first field is
    // checked first, so with both empty one message appears and the cursor goes to the first
    // field.
    if (m_strFirst.empty()) {
        if (!IsRoomNumber()) {
            platform::MessageBox(this, kEnterId, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
        }
        first->setFocus();
        return;
    }
    if (m_strSecond.empty()) {
        // The room-number mode also silences the message for an empty second field; the focus move
        // is then the sole sign of the refusal.
        if (!IsRoomNumber()) {
            platform::MessageBox(this, kEnterTitle, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
        }
        second->setFocus();
        return;
    }
    EndDialog(platform::IDOK);
}
