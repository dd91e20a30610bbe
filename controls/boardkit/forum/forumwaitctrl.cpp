// forumwaitctrl.cpp: the waiting-forum control (forumwaitctrl.h): its tool bar, votes with their
// opinions, the supporters window, purposes, the operator's content change and its host data.
#include "controls/boardkit/forum/forumwaitctrl.h"

#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/forum/forum_texts.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/writedlg/contentchangedlg.h"
#include "controls/boardkit/writedlg/genboarddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/tipdlg.h"
#include "platform/prompt/prompt.h"

#include <QMenu>
#include <cstdio>

using namespace forum_text;

namespace {

// Runs a single list of applications, using the open-forum control's form, upload and pop-up
// helpers with its own commands. A vote is a conversation: Vote is entered again for each step,
// and OnSvcData moves it on by setting m_bPermission or m_bOpinionRequested and posting command
// 156. Answers are classified by forum::ParseWaitAnswer, and those it does not claim go on
// unreleased to CForumOpenCtrl.
constexpr std::size_t kKeyBytes = 15;

} // namespace

CForumWaitCtrl::CForumWaitCtrl() {
    m_nServiceType = kWaitingForumCode;
    m_nBoardNumber = 1;
}

// Called from CForumOpenCtrl::OnCreate and makes no upper list. The twelve labels line up with
// commands 151 to 162 in OnCommandId, so their order and the count 12 belong together.
BOOL CForumWaitCtrl::CreateForumWindows() {
    const std::vector<std::string> labels{kView,       kPrevious, kNext,      kApply,    kSearch,  kSupport,
                                          kSupporters, kGo,       kFirstPage, kNextPage, kCapture, kClose};
    const std::vector<std::string> tips{kViewTip,        kPreviousTip, kNextTip,       kApplyTip,
                                        kForumSearchTip, kSupportTip,  kSupportersTip, kGoTip,
                                        kFirstPageTip,   kNextPageTip, kCaptureTip,    kCloseTip};
    if (!CreateListWindows(m_nServiceType, this, 5, 12, 259, labels, tips, 0, 0, TRUE)) {
        return FALSE;
    }
    // Counted from one, kCapture is the eleventh label.
    m_nCaptureButton = 11;
    return TRUE;
}

// The base version cannot be reused because the ids differ: 161 is the next page there but capture
// here. Support (156) and supporters (157) are in neither list, so they stay as they are in both
// views.
void CForumWaitCtrl::AdjustListToolbar() {
    ShowButtons(ListToolbar(), {151, 154, 155, 158, 159, 160}, true);
    ShowButtons(ListToolbar(), {152, 153}, false);
}

void CForumWaitCtrl::AdjustTextToolbar() {
    ShowButtons(ListToolbar(), {151, 154, 155, 158, 159, 160}, false);
    ShowButtons(ListToolbar(), {152, 153}, true);
}

BOOL CForumWaitCtrl::OnCommandId(UINT id) {
    // The supporters window blocks no command.
    switch (id) {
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
        ApplyForum();
        return TRUE;
    case 155:
        PopupMenu(292, 3);
        return TRUE;
    case 156:
        // Also reached through the WM_COMMAND messages that OnSvcData posts to continue a vote.
        Vote();
        return TRUE;
    case 157:
        ShowSupporters();
        return TRUE;
    case 158:
        MoveToItemInList();
        return TRUE;
    case 159:
        RequestFirstPage();
        return TRUE;
    case 160:
        RequestNextListPage();
        return TRUE;
    case 161:
        ShowCaptureMenu();
        return TRUE;
    case 162:
        Close();
        return TRUE;
    default:
        // Skips CForumOpenCtrl on purpose of the ids: it gives the same numbers other meanings,
        // such as 163 for close, and refuses commands while a pop-up window is open.
        return CForumBase::OnCommandId(id);
    }
}

// Takes up to three passes. Without permission it asks with "V"; once granted, it sends the vote
// for the selected key; if the host then wants an opinion, the third pass opens the form and sends
// the vote with its body file. m_bPermission has to survive the second pass, or the third would
// ask for permission again.
void CForumWaitCtrl::Vote() {
    CSortListCtrl* list = ReportList();
    if (!m_bPermission) {
        RequestPermission("V", m_nBoardNumber, std::string());
        return;
    }
    if (!CheckSelection(list, FALSE, kSupportCheck)) {
        return;
    }
    const std::string key = KeyOf(list, kKeyBytes + 1);
    if (!m_bOpinionRequested) {
        SendBounded(forum::Compose({"V", "1", key}));
        return;
    }
    // Both flags are used up before the form opens, so cancelling it means starting again with the
    // permission request.
    m_bPermission = false;
    m_bOpinionRequested = false;
    CGenBoardDlg dialog(*this, this);
    dialog.m_nMode = 2;
    dialog.m_strCaption = kSupportCaption;
    dialog.m_strTitle = kSupportTitle;
    if (RunForm(dialog, false) != platform::IDOK) {
        return;
    }
    const std::optional<forum::Write> write = forum::SupportWrite(key, dialog.m_strBodyPath);
    if (!write) {
        ShowMessage(kTooLong, platform::MB_ICONINFORMATION);
        // Nothing will be uploaded, so the form's body file is removed here.
        std::remove(dialog.m_strBodyPath.c_str());
        return;
    }
    SendWithUpload(write->request, write->uploads, dialog.m_strBodyPath);
}

void CForumWaitCtrl::ShowSupporters() {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kPurposeCheck)) {
        return;
    }
    const std::string key = KeyOf(list, kKeyBytes + 1);
    // Opened before the request, because OnSvcData tells the parser whether a window is there when
    // it classifies the answer.
    OpenTextWindow(kSupportersCaption);
    SendBounded(forum::Compose({"VDIR", "1", key}));
}

// The argument is ignored, as there is just one list. No window is opened here, so unless one is
// already open the 'O' chunks go through CForumOpenCtrl to CForumBase.
void CForumWaitCtrl::ShowPurpose(BOOL) {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kPurposeCheck)) {
        return;
    }
    SendBounded(
        forum::Compose({"OBJ", "1", std::to_string(m_nBoardNumber), KeyOf(list, kKeyBytes + 1), "C"}));
}

void CForumWaitCtrl::SysRetitleItem() {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kContentCheck)) {
        return;
    }
    // The content can be changed only while the text is shown, because the dialog is filled from
    // that text. From the list, or below level 3, only the title is changed.
    if (m_bListMode || m_nUserLevel < 3) {
        ChangeItemTitle(kTitleHeading);
        return;
    }
    const std::string key = KeyOf(list, kKeyBytes + 1);
    CContentChangeDlg dialog(*this, this);
    dialog.m_nContentOnly = 1;
    dialog.m_strTitle = ColumnOf(list, kTitleHeading);
    GetShownText(dialog.m_strContent, FALSE, 0);
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    // An unchanged content sends an empty name and needs no upload. Otherwise the request names
    // the file and the upload list carries its full path.
    const std::string contentName =
        dialog.m_nChange ? bbs::FileNameOf(dialog.m_strContentPath) : std::string();
    const std::optional<std::string> request = forum::TitledRequest(
        {"CHG", "1", std::to_string(m_nBoardNumber), key, dialog.m_strTitle, "", "", contentName},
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

void CForumWaitCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // A pending mail reply takes its 'P' records too, and the parent does that routing.
    if (static_cast<char>(letter) != 'P' || m_bMailReplyPending) {
        CForumOpenCtrl::OnSvcData(letter, lParam);
        return;
    }
    // Repeated from the parent, because answers handled below never reach it.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    // The fields end at the first NUL, while the second argument passes the record uncut. The two
    // flags add what this control is waiting for: an upload answer or text for the window.
    const forum::WaitReply reply =
        forum::ParseWaitAnswer(listbase::SplitFields(record.substr(0, record.find('\0'))), record,
                               m_bWriteUpload, m_pTipWnd != nullptr);
    // Comes before Release, so that the parent can read the same record again.
    if (reply.kind == forum::WaitAnswer::PassOn) {
        CForumOpenCtrl::OnSvcData(letter, lParam);
        return;
    }
    Release(record.size());
    auto show = [this](const std::optional<std::string>& text) {
        if (text) {
            ShowMessage(*text, platform::MB_ICONINFORMATION);
        }
    };
    using forum::WaitAnswer;
    // Cases that break reach the resets at the end and close the write. Those that return leave
    // m_bWriteUpload and m_strPendingText alone, so a write still under way keeps its upload list.
    switch (reply.kind) {
    case WaitAnswer::VotePermGranted:
        m_bPermission = true;
        // Posted and not called, so this handler finishes before Vote runs again.
        PostMessage(WM_COMMAND, 156, 0);
        return;
    case WaitAnswer::VotePermRefused:
        show(reply.text);
        return;
    case WaitAnswer::Supporters:
        m_pTipWnd->m_strText = reply.text.value_or(std::string());
        // The last argument is 1 for the final part, marked by 'G', and 2 while more parts follow.
        m_pTipWnd->PostMessage(WM_POPUPNOTIFY, 1, (lParam & 0xFFFF) == 'G' ? 1 : 2);
        return;
    case WaitAnswer::Dropped:
        return;
    case WaitAnswer::VoteRefused:
        show(reply.text);
        break;
    case WaitAnswer::OpinionWanted:
        // With m_bPermission still set, the posted command takes Vote straight to the opinion
        // form.
        m_bOpinionRequested = true;
        PostMessage(WM_COMMAND, 156, 0);
        break;
    case WaitAnswer::Upload:
        // Has to run before the resets below, which clear the upload list.
        UploadOrFinish(true, std::nullopt);
        break;
    case WaitAnswer::ApplyFinished:
        UploadOrFinish(false, reply.text);
        if (reply.success) {
            // Command 159 asks for the first page again after a successful application.
            PostMessage(WM_COMMAND, 159, 0);
        }
        break;
    case WaitAnswer::VoteFinished:
        UploadOrFinish(false, reply.text);
        if (reply.success) {
            // Kept across RequestFirstPage, then used only while a text is shown: row 4 is set to
            // 5 after the request.
            const int row = m_nCurrentRow;
            RequestFirstPage();
            if (!m_bListMode) {
                m_nCurrentRow = row + 1;
            }
        }
        break;
    default:
        return;
    }
    m_bWriteUpload = false;
    m_strPendingText.clear();
}

void CForumWaitCtrl::OnInitMenuPopup(QMenu& menu) {
    CForumOpenCtrl::OnInitMenuPopup(menu);
    for (const int command : {32814, 32816, 32825}) {
        RemoveCommand(menu, command);
    }
    if (QAction* action = FindCommand(menu, 32815)) {
        // Undoes the parent's rule, which for operators enables this entry only in the list and in
        // operator mode.
        action->setEnabled(true);
    }
}
