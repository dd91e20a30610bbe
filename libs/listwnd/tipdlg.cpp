// tipdlg.cpp: the tip window's controls, the pieces of a tip and the stepping between tips.
#include "listwnd/tipdlg.h"

#include "listwnd/dialog_layout.h"
#include "listwnd/listwnd_messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// "오늘의 Veskaro 팁" (today's tip), "알고 계십니까?" (did you know?), "이전 팁" (previous tip),
// "다음 팁" (next tip), "닫 기" (close), "저 장" (save), "안내" (information),
// "더이상 팁이 없습니다." (no more tips)
constexpr char kTitle[] = "\xBF\xC0\xB4\xC3\xC0\xC7 Veskaro \xC6\xC1";
constexpr char kDidYouKnow[] = "\xBE\xCB\xB0\xED \xB0\xE8\xBD\xCA\xB4\xCF\xB1\xEE?";
constexpr char kPrevious[] = "\xC0\xCC\xC0\xFC \xC6\xC1";
constexpr char kNext[] = "\xB4\xD9\xC0\xBD \xC6\xC1";
constexpr char kClose[] = "\xB4\xDD \xB1\xE2";
constexpr char kSave[] = "\xC0\xFA \xC0\xE5";
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kNoMoreTips[] = "\xB4\xF5\xC0\xCC\xBB\xF3 \xC6\xC1\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

} // namespace

CTipDlg::CTipDlg(QWidget* owner) : CDialog(owner), m_strTitle(kTitle) {
    auto* window = dynamic_cast<MessageWindow*>(owner);
    // Stays null when the owner is missing or is no MessageWindow; OnCancel() then closes the
    // dialog by itself.
    m_hOwner = window ? window->GetSafeHwnd() : HWND();
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kTitle, 357, 181);
    listwnd::AddStatic(this, du, IDC_LABEL, kDidYouKnow, 9, 7, 120, 10);
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_TEXT));
    m_pEdit->setReadOnly(true);
    m_pEdit->setGeometry(du.Rect(9, 20, 341, 130));
    listwnd::AddButton(this, du, IDC_SAVE, kSave, 9, 159, 55, 14)->hide();
    auto* previous = listwnd::AddButton(this, du, IDC_PREVIOUS, kPrevious, 171, 159, 55, 14);
    connect(previous, &QPushButton::clicked, this, [this] { OnPrevious(); });
    auto* next = listwnd::AddButton(this, du, IDC_NEXT, kNext, 233, 159, 55, 14);
    connect(next, &QPushButton::clicked, this, [this] { OnNext(); });
    auto* close = listwnd::AddButton(this, du, platform::IDCANCEL, kClose, 295, 159, 55, 14);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CTipDlg::Create() {
    setModal(false);
    show();
    return TRUE;
}

// Reads m_strTitle and m_bSimple, so both have to be set before the dialog is initialised; later
// changes to them have no effect here.
BOOL CTipDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    // Stepping stays disabled until the last piece of the first tip has arrived.
    EnableButtons(FALSE);
    setWindowTitle(platform::FromCp949(m_strTitle));
    if (m_bSimple) {
        for (UINT id : {IDC_LABEL, IDC_PREVIOUS, IDC_NEXT}) {
            listwnd::Item(this, static_cast<int>(id))->hide();
        }
        const DialogUnits du(font());
        // The text moves up into the hidden label's place but keeps its lower edge: 20 + 130 and
        // 10 + 140 both end at 150 dialog units.
        m_pEdit->setGeometry(du.Rect(9, 10, 341, 140));
    }
    return TRUE;
}

void CTipDlg::EnableButtons(BOOL on) {
    listwnd::Item(this, IDC_PREVIOUS)->setEnabled(on);
    listwnd::Item(this, IDC_NEXT)->setEnabled(on);
}

// Sends the current m_nTipNumber, so callers change the number first. The buttons then stay
// disabled until WindowProc() gets the last piece, which keeps the user from asking again while a
// tip is on its way.
void CTipDlg::AskOwner() {
    ::PostMessage(m_hOwner, WM_POPUPNOTIFY, 1, m_nTipNumber);
    EnableButtons(FALSE);
}

void CTipDlg::NoMoreTips() {
    platform::MessageBox(this, kNoMoreTips, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CTipDlg::OnNext() {
    // This class only reads m_bHasNext; the owner has to keep it up to date for each tip.
    if (!m_bHasNext) {
        NoMoreTips();
        return;
    }
    ++m_nTipNumber;
    AskOwner();
}

void CTipDlg::OnPrevious() {
    // Tips are counted from 0, so there is nothing before number 0.
    if (m_nTipNumber <= 0) {
        NoMoreTips();
        return;
    }
    --m_nTipNumber;
    AskOwner();
}

// With an owner handle the dialog only posts its wish to close and stays open; removing it is up
// to the owner. If another tip follows, the number moves on first, so closing at tip 4 leaves 5;
// without one it stays at 4.
void CTipDlg::OnCancel() {
    if (m_hOwner) {
        if (m_bHasNext) {
            ++m_nTipNumber;
        }
        ::PostMessage(m_hOwner, WM_POPUPNOTIFY, 2, 0);
        return;
    }
    CDialog::OnCancel();
}

// Adds one piece per message, taken from m_strText at the moment the message is handled. The owner
// must therefore fill the string before each message and leave it alone until that message is
// done.
LRESULT CTipDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_POPUPNOTIFY || wParam != 1) {
        return 0;
    }
    // Clearing waits for the first piece of the new tip, so the old one stays readable while the
    // request is under way.
    if (m_bNewTip) {
        m_bNewTip = FALSE;
        m_pEdit->clear();
    }
    QTextCursor cursor = m_pEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Plain text: the host's tip is never markup.
    cursor.insertText(platform::FromCp949(m_strText));
    m_pEdit->setTextCursor(cursor);
    if (lParam == 1) {
        m_bNewTip = TRUE;
        // Inserting left the view at the end of the text; moving the cursor to the start shows a
        // long tip from its first line.
        cursor.movePosition(QTextCursor::Start);
        m_pEdit->setTextCursor(cursor);
        EnableButtons(TRUE);
    }
    return 0;
}
