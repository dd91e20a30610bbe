// profile_sheet.cpp: the profile sheet's buttons, keys and the host's events.
#include "client/session/host_dialogs/profile_sheet.h"

#include "client/session/session_messages.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These captions replace those of the sheet's standard buttons in OnCreated; the buttons keep
// their ids.
constexpr char kEnd[] = "\xC1\xBE\xB7\xE1";         // 종료
constexpr char kMemo[] = "\xB8\xDE\xB8\xF0...";     // 메모...
constexpr char kTalk[] = "1:1 \xB4\xEB\xC8\xAD..."; // 1:1 대화...

} // namespace

// Only the basic page is added here. The photo page exists from the start as a member but joins
// the sheet through AddPhotoPage. A null userId leaves the page's ID as it is.
CProfileSheet::CProfileSheet(const std::string& caption, QWidget* parent, UINT firstPage, const char* userId,
                             CHostDialogSession& session)
    : CPropertySheet(caption, parent, firstPage), m_basicPage(*this), m_imagePage(*this), m_session(session) {
    setFont(SettingsDialogFont());
    // The Help button has to be asked for, since OnCreated turns it into the memo button.
    m_psh.dwFlags |= PSH_HASHELP;
    if (userId) {
        m_basicPage.m_strUserId = userId;
    }
    AddPage(&m_basicPage);
}

// Cancel becomes the end button, Help the memo button and Apply the talk button, while OK is
// hidden. Memo and talk stay disabled until EnableMemberButtons. No default is left on OK or
// Cancel, as Enter belongs to the ID field.
void CProfileSheet::OnCreated() {
    GetButton(platform::IDOK)->hide();
    GetButton(platform::IDCANCEL)->setText(platform::FromCp949(kEnd));
    GetButton(IDHELP)->setText(platform::FromCp949(kMemo));
    GetButton(IDHELP)->setEnabled(false);
    GetButton(ID_APPLY_NOW)->setText(platform::FromCp949(kTalk));
    GetButton(ID_APPLY_NOW)->setEnabled(false);
    GetButton(platform::IDCANCEL)->setDefault(false);
    GetButton(platform::IDOK)->setDefault(false);
}

void CProfileSheet::EnableMemberButtons() {
    if (QPushButton* memo = GetButton(IDHELP)) {
        memo->setEnabled(true);
    }
    if (QPushButton* talk = GetButton(ID_APPLY_NOW)) {
        talk->setEnabled(true);
    }
}

// The page is reset even when it is not in the sheet. The flag keeps AddPage and RemovePage
// paired, so repeated calls of either method do no harm.
void CProfileSheet::RemovePhotoPage() {
    m_imagePage.Reset();
    if (m_bImagePage) {
        m_bImagePage = false;
        RemovePage(&m_imagePage);
    }
}

void CProfileSheet::AddPhotoPage() {
    if (!m_bImagePage) {
        m_bImagePage = true;
        AddPage(&m_imagePage);
    }
}

void CProfileSheet::BeginWait() {
    m_wait.Begin();
}

void CProfileSheet::EndWait() {
    m_wait.End();
}

BOOL CProfileSheet::OnCommand(UINT id) {
    if (id == IDHELP || id == ID_APPLY_NOW) {
        // The ID is saved before the sheet ends, so the caller finds it in m_strSelectedId and
        // learns from the dialog result whether memo or talk was chosen. The wait ends first, so
        // the wait cursor does not stay on.
        m_strSelectedId = platform::ToCp949(m_basicPage.GetIdEdit()->text());
        EndWait();
        EndDialog(static_cast<int>(id));
        return TRUE;
    }
    if (id == platform::IDCANCEL) {
        EndWait();
    }
    return CPropertySheet::OnCommand(id);
}

// A photo that is still loading holds the keys only while its page is the active one; a busy basic
// page holds them on either page.
bool CProfileSheet::KeysHeld() const {
    return m_basicPage.IsBusy() || (GetActivePage() == &m_imagePage && m_imagePage.IsLoading());
}

// The close box is ignored while an answer is awaited. The end button does not pass through this
// test, so the member can still leave during a long wait.
void CProfileSheet::OnSysClose() {
    if (!KeysHeld()) {
        CPropertySheet::OnSysClose();
    }
}

void CProfileSheet::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter || key == Qt::Key_Escape) {
        if (KeysHeld()) {
            return;
        }
        if (enter) {
            // Enter asks for the member in the ID field and does nothing else.
            if (GetActivePage() == &m_basicPage && focusWidget() == m_basicPage.GetIdEdit()) {
                m_basicPage.RequestProfile(true);
            }
            return;
        }
    }
    CPropertySheet::keyPressEvent(event);
}

LRESULT CProfileSheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOSTEVENT) {
        return OnHostEvent(wParam, lParam);
    }
    return 0;
}

LRESULT CProfileSheet::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    // A 'K' event is taken only while the basic page waits for one; otherwise it goes on to the
    // frame. The busy state ends before the record is read, so it also ends when there is no
    // record to take.
    if (wParam == 'K' && m_basicPage.IsBusy()) {
        m_basicPage.EndBusy();
        CBufferParser fields;
        if (m_session.TakeRecord(fields)) {
            m_basicPage.OnProfileAnswer(fields);
        }
        return 0;
    }
    if (wParam == 'b' && m_imagePage.IsLoading()) {
        CBufferParser fields;
        if (m_session.TakeRecord(fields)) {
            m_imagePage.OnPhotoAnswer(fields);
        } else {
            // Without a record OnPhotoAnswer is not called, so the wait is ended here.
            EndWait();
        }
        return 0;
    }
    // Unlike the two answers above, this event is also passed on to the frame after the busy state
    // has ended.
    if (wParam == 'Q') {
        m_basicPage.EndBusy();
    }
    return m_session.PassToFrame(WM_HOSTEVENT, wParam, lParam);
}
