// forumopenctrl.cpp: the open-forum and forum-log controls (forumopenctrl.h): their tool bars and
// commands, rooms, applications, purposes, the operator's room changes and their host data.
#include "controls/boardkit/forum/forumopenctrl.h"

#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/forum/forum_texts.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/writedlg/contentchangedlg.h"
#include "controls/boardkit/writedlg/forumchangedlg.h"
#include "controls/boardkit/writedlg/genboarddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "listwnd/tipdlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <cstdio>

using namespace forum_text;

namespace {

// Turns tool-bar and menu commands into host requests, and the host's lettered answers into pop-up
// text, dialogs and uploads. OnSvcData is the meeting point: what it does with an answer depends
// on the state a command left behind, namely m_pTipWnd, m_bChangePending, m_bPermission and
// m_bWriteUpload. m_strPendingText is shared, collecting purpose text from 'O' chunks and also
// holding the upload list between a write request and its 'S' answer. The log control reuses all
// of this and only takes buttons and menu entries away.
constexpr std::size_t kKeyBytes = 15;
constexpr std::size_t kRoomKeyBytes = 7;
constexpr std::size_t kPurposeKeyBytes = 63;

// Only the part before the first NUL is split. Without a NUL, find returns npos and substr keeps
// the whole record.
std::vector<std::string> FieldsOf(const std::string& record) {
    return listbase::SplitFields(record.substr(0, record.find('\0')));
}

} // namespace

CForumOpenCtrl::CForumOpenCtrl() {
    m_nServiceType = kOpenForumCode;
}

// The windows are made here and not in the constructor because CreateForumWindows is virtual: a
// derived control's override is reached only once the object is fully constructed. Either failure
// gives -1.
int CForumOpenCtrl::OnCreate() {
    if (CForumBase::OnCreate() != 0) {
        return -1;
    }
    return CreateForumWindows() ? 0 : -1;
}

// Label order matters: the upper labels line up with commands 251 to 259 and the lower ones with
// 151 to 163 in OnCommandId. A button inserted in the middle shifts the meaning of the ids behind
// it, including those in the ShowButtons lists. The counts 9 and 13 must match the label vectors.
BOOL CForumOpenCtrl::CreateForumWindows() {
    const std::vector<std::string> upperLabels{kOpenForum, kApply,    kSearch,  kPurpose, kGo,
                                               kFirstPage, kNextPage, kCapture, kClose};
    const std::vector<std::string> upperTips{kOpenForumTip, kApplyTip,       kForumSearchTip,
                                             kPurposeTip,   kGoForumTip,     kFirstPageTip,
                                             kNextPageTip,  kCaptureListTip, kCloseTip};
    if (!CreateForumListWindows(this, 291, 9, -1, upperLabels, upperTips, TRUE)) {
        return FALSE;
    }
    // Counted from one: kCapture is the eighth upper label, and below it is the twelfth lower one.
    m_nUpperCaptureButton = 8;
    const std::vector<std::string> labels{kView,     kPrevious, kNext,   kWrite, kSearch,
                                          kPurpose,  kReply,    kDelete, kGo,    kFirstPage,
                                          kNextPage, kCapture,  kClose};
    const std::vector<std::string> tips{
        kViewTip,   kPreviousTip, kNextTip,      kWriteOpinionTip, kOpinionSearchTip, kPurposeTip, kReplyTip,
        kDeleteTip, kGoTip,       kFirstPageTip, kNextPageTip,     kCaptureTip,       kCloseTip};
    if (!CreateListWindows(m_nServiceType, this, 4, 13, 259, labels, tips, 0, 0, TRUE)) {
        return FALSE;
    }
    m_nCaptureButton = 12;
    return TRUE;
}

void CForumOpenCtrl::CmdLineMsg(LONG code) {
    CListBaseCtrl::CmdLineMsg(code);
    m_nServiceType = code;
    if (code == kFocusForumCode) {
        // With the upper list gone no room can be picked from it, so the one room is fixed as
        // board 1.
        m_nBoardNumber = 1;
        DestroyUpperList();
        Relayout();
    }
    // A virtual call, made last so that the buttons are set for the windows that remain.
    AdjustListToolbar();
}

// Buttons are found by object name, which is the command id in decimal, such as "151". A null tool
// bar or an id without a button is skipped silently, so callers need not check whether the upper
// bar exists.
void CForumOpenCtrl::ShowButtons(CSvcToolBarCtrl* toolbar, std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        if (QAction* action = toolbar ? toolbar->findChild<QAction*>(QString::number(id)) : nullptr) {
            action->setVisible(show);
        }
    }
}

// While a text is shown, the list commands (view, search, go, first page, next page) give way to
// previous and next. AdjustListToolbar must name the same ids the other way round, or a button
// stays hidden after switching back.
void CForumOpenCtrl::AdjustTextToolbar() {
    ShowButtons(ListToolbar(), {151, 155, 159, 160, 161}, false);
    ShowButtons(ListToolbar(), {152, 153}, true);
}

void CForumOpenCtrl::AdjustListToolbar() {
    ShowButtons(ListToolbar(), {151, 155, 159, 160, 161}, true);
    ShowButtons(ListToolbar(), {152, 153}, false);
}

void CForumLogCtrl::AdjustListToolbar() {
    ShowButtons(UpperToolbar(), {252}, false);
    // Must come before the hiding below, because the base shows 159 again each time.
    CForumOpenCtrl::AdjustListToolbar();
    ShowButtons(ListToolbar(), {159, 157, 154}, false);
}

BOOL CForumOpenCtrl::OnCommandId(UINT id) {
    // While the purpose window is open the control takes no command.
    if (m_pTipWnd) {
        // TRUE reports the command as handled, so even the close commands 163 and 259 are
        // swallowed here.
        return TRUE;
    }
    switch (id) {
    case 251:
        OpenForum();
        return TRUE;
    case 252:
        ApplyForum();
        return TRUE;
    case 253:
        PopupSearchMenu(292, 0, true);
        return TRUE;
    case 254:
        ShowPurpose(TRUE);
        return TRUE;
    case 255:
        MoveInForumList();
        return TRUE;
    case 256:
        ReloadForumList();
        return TRUE;
    case 257:
        RequestNextForumPage();
        return TRUE;
    case 258:
    case 162:
        ShowCaptureMenu();
        return TRUE;
    case 259:
        CloseService();
        return TRUE;
    case 151:
        ViewSelected(TRUE);
        return TRUE;
    case 152:
        RequestItem(-1);
        return TRUE;
    case 153:
        RequestItem(1);
        return TRUE;
    case 154:
        WriteOpinion(0);
        return TRUE;
    case 155:
        PopupSearchMenu(292, 1, false);
        return TRUE;
    case 156:
        ShowPurpose(FALSE);
        return TRUE;
    case 157:
        PopupMenu(292, 2);
        return TRUE;
    case 158:
        DeleteSelected(ReportList(), TRUE, 0);
        return TRUE;
    case 159:
        MoveToItemInList();
        return TRUE;
    case 160:
        RequestFirstPage();
        return TRUE;
    case 161:
        RequestNextListPage();
        return TRUE;
    case 163:
        Close();
        return TRUE;
    case 32823:
        // Ends in WriteOpinion(1), whereas the write button 154 calls WriteOpinion(0).
        RegisterReply();
        return TRUE;
    default:
        return CForumBase::OnCommandId(id);
    }
}

// Rooms.

void CForumOpenCtrl::OpenForum() {
    // In operator mode the upper rows are not opened as rooms; the same command shows the row's
    // purpose.
    if (m_bOperatorMode) {
        ShowPurpose(TRUE);
        return;
    }
    CSortListCtrl* upper = UpperList();
    if (!CheckSelection(upper, FALSE, kRoomCheck)) {
        return;
    }
    m_bUpperTarget = false;
    // A negative row, meaning nothing selected, becomes row 0.
    m_nUpperCurrentRow = std::max(upper->GetLastSelected(), 0);
    const std::string key = KeyOf(upper, kRoomKeyBytes + 1);
    const int board = listbase::LeadingNumber(key);
    // A key without a positive leading number leaves the room now open untouched, since nothing
    // has been saved or cleared yet.
    if (board <= 0) {
        return;
    }
    // Saving comes while m_nBoardNumber still names the room being left, and loading after it
    // names the new one. Swapping these steps would mix the read marks of two rooms.
    SaveReadMarks();
    m_nBoardNumber = board;
    ClearList();
    // Drops the search of the previous room, so the new room starts with an unfiltered query.
    m_nQueryMode = 1;
    m_strQueryWord.clear();
    RequestForumHeader(m_nBoardNumber);
    LoadReadMarks();
}

// Sends only the request. The upload list waits in m_strPendingText until the host answers 'S'
// with success; then OnSvcData starts the upload. The temporary file's path is kept in
// m_strTempFile, so the caller must not delete the file after this call.
void CForumOpenCtrl::SendWithUpload(const std::string& request, const std::string& uploads,
                                    const std::string& tempFile) {
    m_strTempFile = tempFile;
    SendRequest(request, kItemRequest);
    m_bWriteUpload = true;
    m_strPendingText = uploads;
}

// Runs in two passes. The first, without permission, only asks the host with "S" and returns; the
// granting PERM answer sets m_bPermission and queues a second call, which opens the form.
void CForumOpenCtrl::ApplyForum() {
    if (!m_bPermission) {
        RequestPermission("S", 0, std::string());
        return;
    }
    // The grant is used up before the form opens, so a cancelled or overlong application has to
    // ask again.
    m_bPermission = false;
    CGenBoardDlg dialog(*this, this);
    dialog.m_nMode = 1;
    dialog.m_strCaption = kApplyCaption;
    // The second argument is true only if automatic bodies are on, a text is shown instead of the
    // list, and a text pane exists.
    if (RunForm(dialog, m_nAutoBody && !m_bListMode && TextPane()) != platform::IDOK) {
        return;
    }
    const std::optional<forum::Write> write =
        forum::ApplicationWrite(dialog.m_strTitle, dialog.m_strBodyPath);
    if (!write) {
        ShowMessage(kTooLong, platform::MB_ICONINFORMATION);
        // No request goes out, so no upload will take over the body file and it is removed here.
        std::remove(dialog.m_strBodyPath.c_str());
        return;
    }
    SendWithUpload(write->request, write->uploads, dialog.m_strBodyPath);
}

// A non-null m_pTipWnd is also state: OnCommandId then refuses commands and OnSvcData takes 'O'
// chunks as its text. Deleting the earlier window first keeps at most one open.
void CForumOpenCtrl::OpenTextWindow(const std::string& caption) {
    delete m_pTipWnd.data();
    m_pTipWnd = new CTipDlg(this);
    m_pTipWnd->m_bSimple = TRUE;
    m_pTipWnd->m_strTitle = caption;
    m_pTipWnd->Create();
}

void CForumOpenCtrl::ShowPurpose(BOOL upper) {
    // Removes leftovers that would otherwise stand in front of the new purpose text.
    m_strPendingText.clear();
    CSortListCtrl* list = upper ? UpperList() : ReportList();
    if (upper && !CheckSelection(list, FALSE, kPurposeCheck)) {
        return;
    }
    if (upper && list) {
        m_nUpperCurrentRow = std::max(list->GetLastSelected(), 0);
    }
    const std::string key = KeyOf(list, kPurposeKeyBytes + 1);
    if (key.empty()) {
        return;
    }
    // The window must exist before the answer comes, because OnSvcData collects 'O' chunks only
    // with a window open or a change pending.
    OpenTextWindow(kPurposeWindowCaption);
    // The key's position tells the host what is meant. Opinion 5 of board 12 gives OBJ, 1, 12, 5,
    // C; room 12 gives OBJ, 0, 12, 0, C; and key 12 in operator mode gives OBJ, 0, 0, 12, C.
    if (!upper) {
        SendBounded(forum::Compose({"OBJ", "1", std::to_string(m_nBoardNumber), key, "C"}));
    } else if (m_bOperatorMode) {
        SendBounded(forum::Compose({"OBJ", "0", "0", key, "C"}));
    } else {
        SendBounded(forum::Compose({"OBJ", "0", key, "0", "C"}));
    }
}

// The operator's change of a room.

void CForumOpenCtrl::SysRetitleItem() {
    CSortListCtrl* upper = UpperList();
    // Without focus on the upper list, or for a user level of 2 or less, the command changes an
    // item's title instead of a room.
    if (!m_bUpperFocus || m_nUserLevel <= 2 || !upper) {
        ChangeItemTitle(kTitleHeading);
        return;
    }
    const std::string key = KeyOf(upper, kKeyBytes + 1);
    if (key.empty()) {
        return;
    }
    if (m_bOperatorMode) {
        // Set before the request so that the 'O' chunks lead to ChangeForumProperties. The dialog
        // needs the present content, which the list row does not hold.
        m_bChangePending = true;
        m_strPendingText.clear();
        SendBounded(forum::Compose({"OBJ", "0", "0", key, "C"}));
        return;
    }
    CForumChangeDlg dialog(*this, this);
    dialog.m_strTitle = ColumnOf(upper, kRoomHeading);
    dialog.m_strChair = ColumnOf(upper, kChairHeading);
    dialog.m_strEndDate = ColumnOf(upper, kEndHeading);
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    // The last field is where ChangeForumProperties puts a body file's name; it is empty here
    // because no file follows.
    SendBounded(forum::TitledRequest({"CHG", "0", std::to_string(m_nBoardNumber), key, dialog.m_strTitle,
                                      dialog.m_strChair, dialog.m_strEndDate, ""},
                                     dialog.m_strTitle));
}

// Second half of SysRetitleItem in operator mode, called once the last 'O' chunk is in
// m_strPendingText.
void CForumOpenCtrl::ChangeForumProperties() {
    m_bChangePending = false;
    CSortListCtrl* upper = UpperList();
    const std::string key = KeyOf(upper, kKeyBytes + 1);
    CContentChangeDlg dialog(*this, this);
    dialog.m_nContentOnly = 1;
    dialog.m_strTitle = ColumnOf(upper, kSubjectHeading);
    dialog.m_strContent = forum::ChangeContent(ExpandLineEnds(m_strPendingText));
    // Emptied once the dialog has its copy, as SendWithUpload may put an upload list into the same
    // member.
    m_strPendingText.clear();
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    // The request carries just the file name, while the full path goes into the upload list. An
    // unchanged content gives an empty name and no upload.
    const std::string contentName =
        dialog.m_nChange ? bbs::FileNameOf(dialog.m_strContentPath) : std::string();
    const std::optional<std::string> request =
        forum::TitledRequest({"CHG", "0", std::to_string(m_nBoardNumber), key, dialog.m_strTitle,
                              dialog.m_strKeyword, dialog.m_strFileName, contentName},
                             dialog.m_strTitle);
    if (!request) {
        ShowMessage(kTooLong, platform::MB_ICONINFORMATION);
        return;
    }
    if (dialog.m_nChange) {
        SendWithUpload(*request, "1|" + dialog.m_strContentPath + "|", dialog.m_strContentPath);
    } else {
        SendRequest(*request, kItemRequest);
    }
}

// Host data.

void CForumOpenCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // A running picture load or a pending upload keeps the lock, as the exchange is not over with
    // this answer.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    if (m_bMailReplyPending) {
        ReplyExchange(letter, lParam);
        return;
    }
    // The low 16 bits of lParam mark the last chunk with 'G'; any other value means that more
    // follows.
    const bool last = (lParam & 0xFFFF) == 'G';
    if (static_cast<char>(letter) == 'O' && (m_bChangePending || m_pTipWnd)) {
        const std::string chunk = ReadRecord(0);
        // Releases the full size read, although only the text before the NUL is kept.
        Release(chunk.size());
        m_strPendingText += chunk.substr(0, chunk.find('\0'));
        if (!last) {
            return;
        }
        // A pending change goes before an open pop-up window, so the text goes to the dialog.
        if (m_bChangePending) {
            ChangeForumProperties();
            return;
        }
        m_pTipWnd->m_strText = forum::PurposeShown(m_strPendingText, m_bOperatorMode);
        m_strPendingText.clear();
        m_pTipWnd->PostMessage(WM_POPUPNOTIFY, 1, 1);
        return;
    }
    if (static_cast<char>(letter) != 'P') {
        CForumBase::OnSvcData(letter, lParam);
        return;
    }
    // The record is released only in the branches that handle it. Otherwise it stays unreleased,
    // so that the base can read it itself at the end.
    const std::string record = ReadRecord(0);
    const std::vector<std::string> fields = FieldsOf(record);
    const std::string keyword = fields.empty() ? std::string() : platform::AsciiUpper(fields[0]);
    // A missing field reads as empty, so short records need no length checks.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    if (keyword == "PERM" && platform::AsciiUpper(field(1)) == "S") {
        Release(record.size());
        if (platform::AsciiUpper(field(2)) == "OK") {
            m_bPermission = true;
            // Queued, so that the modal form opens after this handler has returned and not in the
            // middle of host data.
            QMetaObject::invokeMethod(
                this, [this] { ApplyForum(); }, Qt::QueuedConnection);
        } else if (fields.size() > 3) {
            ShowMessage(fields[3], platform::MB_ICONINFORMATION);
        }
        return;
    }
    if (keyword == "S") {
        Release(record.size());
        // Looks for SUCCESS anywhere in the field and in any letter case.
        const bool success = platform::AsciiUpper(field(1)).find("SUCCESS") != std::string::npos;
        // Must run before the resets below, which drop the upload flag and the list. A success
        // without files, or a failure, finishes with the host's text if there is one.
        UploadOrFinish(m_bWriteUpload && success,
                       fields.size() > 2 ? std::optional(fields[2]) : std::nullopt);
        m_bWriteUpload = false;
        m_strPendingText.clear();
        return;
    }
    CForumBase::OnSvcData(letter, lParam);
}

// Menus.

void CForumOpenCtrl::OnInitMenuPopup(QMenu& menu) {
    CForumBase::OnInitMenuPopup(menu);
    if (QAction* byId = FindCommand(menu, 32776)) {
        std::string id;
        CSortListCtrl* target = m_bUpperTarget && UpperList() ? UpperList() : ReportList();
        // Only the presence of a user id in the target list counts; the id itself is not used.
        byId->setEnabled(CListBaseCtrl::GetUserId(target, id) != FALSE);
    }
    RemoveCommand(menu, 32825);
    // For operators, 32814 works in the list outside operator mode, and 32815 and 32816 only
    // inside it. At lower levels their state is left as the base set it.
    if (m_nUserLevel > 2) {
        if (QAction* action = FindCommand(menu, 32814)) {
            action->setEnabled(m_bListMode && !m_bOperatorMode);
        }
        for (const int command : {32815, 32816}) {
            if (QAction* action = FindCommand(menu, command)) {
                action->setEnabled(m_bListMode && m_bOperatorMode);
            }
        }
    }
}

// Removal follows the base call, so entries that it has just enabled for an operator disappear as
// well.
void CForumLogCtrl::OnInitMenuPopup(QMenu& menu) {
    CForumOpenCtrl::OnInitMenuPopup(menu);
    for (const int command : {32814, 32815, 32825, 32816, 32813}) {
        RemoveCommand(menu, command);
    }
}
