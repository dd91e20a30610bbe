// multibbsctrl.cpp: the multi-board control (multibbsctrl.h): its tool bars and commands, board
// selection with the "MULTIBBS" answer, writing by board kind, votes and the title change.
#include "controls/boardkit/multibbs/multibbsctrl.h"

#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/forum/forum_texts.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/multibbs/multibbs_records.h"
#include "controls/boardkit/writedlg/genboarddlg.h"
#include "controls/boardkit/writedlg/toboarddlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <cstdio>

using namespace forum_text;

namespace {

// Runs a forum control with a board menu above and the chosen board's items in the main list.
// Choosing a board swaps the read marks and sends a request; the host's 'P' answer then sets
// m_nServiceType, which decides the visible buttons and the form used for writing, and the board's
// header is requested last. Commands 151 to 164 belong to the main tool bar and 251 to 255 to the
// board menu.
constexpr std::size_t kBoardKeyBytes = 7;
constexpr std::size_t kVoteKeyBytes = 31;

} // namespace

CMultiBbsCtrl::CMultiBbsCtrl() {
    m_nServiceType = multibbs::kNoticeBoard;
}

int CMultiBbsCtrl::OnCreate() {
    if (CForumBase::OnCreate() != 0) {
        return -1;
    }
    // Labels and tips pair by position, and their order is that of the commands: entry 0 is 151
    // and entry 13 is 164. A new entry in the middle would shift the meaning of those after it in
    // OnCommandId and ButtonShown.
    const std::vector<std::string> labels{kView,      kPrevious, kNext,    kWrite,  kSearch,
                                          kAgree,     kDisagree, kReply,   kDelete, kGo,
                                          kFirstPage, kNextPage, kCapture, kClose};
    const std::vector<std::string> tips{
        kViewTip,   kPreviousTip, kNextTip, kBoardWriteTip, kDataSearchTip, kAgreeTip,   kDisagreeTip,
        kAnswerTip, kDeleteTip,   kGoTip,   kFirstPageTip,  kNextPageTip,   kCaptureTip, kCloseTip};
    if (!CreateListWindows(m_nServiceType, this, 294, 14, 259, labels, tips, 0, 0, TRUE)) {
        return -1;
    }
    // Counted from 1: capture is entry 12 of the labels. The board menu's 4 below is counted the
    // same way.
    m_nCaptureButton = 13;
    const std::vector<std::string> menuLabels{kMenu, kFirstPage, kNextPage, kCapture, kClose};
    const std::vector<std::string> menuTips{kMenuTip, kFirstPageTip, kNextPageTip, kCaptureListTip,
                                            kCloseTip};
    if (!CreateForumListWindows(this, 7, 5, -1, menuLabels, menuTips, TRUE)) {
        return -1;
    }
    // The board menu's rows carry no images.
    UpperList()->CreateImageList(QPixmap(QString::fromStdString(TextToolbarBitmapPath(7))), 16, 1, Qt::white,
                                 FALSE);
    m_nUpperCaptureButton = 4;
    return 0;
}

void CMultiBbsCtrl::CmdLineMsg(LONG) {
    // The value passed in is ignored; the base gets the notice board's kind, the same one the
    // constructor sets.
    CForumBase::CmdLineMsg(multibbs::kNoticeBoard);
}

void CMultiBbsCtrl::ShowTools(bool listState) {
    CSvcToolBarCtrl* toolbar = ListToolbar();
    // Without a tool bar the loop ends before its first pass.
    for (int id = 151; toolbar && id <= 164; ++id) {
        // The buttons are found by object name, which is the command number as text; a number
        // without a button is skipped.
        if (QAction* action = toolbar->findChild<QAction*>(QString::number(id))) {
            action->setVisible(multibbs::ButtonShown(id, listState, m_nServiceType));
        }
    }
}

void CMultiBbsCtrl::AdjustListToolbar() {
    ShowTools(true);
}

void CMultiBbsCtrl::AdjustTextToolbar() {
    ShowTools(false);
}

BOOL CMultiBbsCtrl::OnCommandId(UINT id) {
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
        WriteOpinion(0);
        return TRUE;
    case 155:
        PopupSearchMenu(242, 0, false);
        return TRUE;
    case 156:
    case 157:
        // Both vote buttons end here: 156 votes for and 157 against.
        Vote(id == 156);
        return TRUE;
    case 158:
        ReplyToWriter();
        return TRUE;
    case 159:
        DeleteSelected(ReportList(), TRUE, 0);
        return TRUE;
    case 160:
        MoveToItemInList();
        return TRUE;
    case 161:
        RequestFirstPage();
        return TRUE;
    case 162:
        RequestNextListPage();
        return TRUE;
    case 163:
    case 254:
        ShowCaptureMenu();
        return TRUE;
    case 164:
        Close();
        return TRUE;
    case 251:
        SelectBoard();
        return TRUE;
    case 252:
        ReloadForumList();
        return TRUE;
    case 253:
        RequestNextForumPage();
        return TRUE;
    case 255:
        CloseService();
        return TRUE;
    default:
        return CForumBase::OnCommandId(id);
    }
}

void CMultiBbsCtrl::SelectBoard() {
    CSortListCtrl* menu = UpperList();
    if (!CheckSelection(menu, FALSE, kBoardCheck)) {
        return;
    }
    // A negative row, when none was last selected, is stored as 0.
    m_nUpperCurrentRow = std::max(menu->GetLastSelected(), 0);
    const std::string key = KeyOf(menu, kBoardKeyBytes + 1);
    const int board = listbase::LeadingNumber(key);
    // Left before anything changes, so a row without a positive board number keeps the current
    // board, its marks and its list.
    if (key.empty() || board <= 0) {
        return;
    }
    // The order matters: the marks are saved while m_nBoardNumber still names the old board and
    // loaded once it names the new one. Otherwise one board's marks would be kept under the
    // other's number.
    SaveReadMarks();
    m_nBoardNumber = board;
    LoadReadMarks();
    m_bUpperTarget = false;
    ClearList();
    SendBounded(multibbs::BoardRequest(key));
}

void CMultiBbsCtrl::WriteOpinion(int) {
    // Without permission the call only asks for it and shows no form.
    if (!m_bPermission) {
        RequestPermission("WRITE", m_nBoardNumber, std::string());
        return;
    }
    // The permission is used up here, even if the form is then cancelled, so the next write has to
    // ask again.
    m_bPermission = false;
    m_bUpperFocus = false;
    CSortListCtrl* list = ReportList();
    const bool openBoard = m_nServiceType == multibbs::kOpenBoard;
    std::unique_ptr<CWriteDlgBase> dialog;
    // Set only for an open board. It points into the form that dialog owns, so it must not be used
    // after dialog is gone.
    CToBoardDlg* addressed = nullptr;
    if (openBoard) {
        auto form = std::make_unique<CToBoardDlg>(*this, this);
        addressed = form.get();
        dialog = std::move(form);
    } else {
        auto form = std::make_unique<CGenBoardDlg>(*this, this);
        form->m_strAttachKinds = "JPG|";
        dialog = std::move(form);
    }
    const std::string title = ColumnOf(list, kTitleHeading);
    const bool shown = !m_bListMode && TextPane();
    // The current title is offered only when an item is open for reading.
    if (shown) {
        dialog->m_strTitle = title;
    }
    if (addressed) {
        // With two or more rows selected the receiver is "ALL". With one or none it is the user
        // GetUserId finds, and "ALL" again if it finds none or an empty one.
        int selected = 0;
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            selected += list->IsRowSelected(row) ? 1 : 0;
        }
        std::string id;
        addressed->m_strReceiver = selected <= 1 && GetUserId(list, id) && !id.empty() ? id : "ALL";
    }
    if (RunForm(*dialog, shown) != platform::IDOK) {
        return;
    }
    const std::optional<forum::Write> write = forum::OpinionWrite(
        m_nBoardNumber, dialog->m_strTitle, addressed ? addressed->m_strReceiver : std::string(),
        dialog->m_strBodyPath, dialog->m_strAttachPath, dialog->m_nAttached != 0);
    // No record could be made from the input. The body file is removed here because it has not yet
    // been handed to m_strTempFile.
    if (!write) {
        ShowMessage(kTooLong, platform::MB_ICONINFORMATION);
        std::remove(dialog->m_strBodyPath.c_str());
        return;
    }
    m_strTempFile = dialog->m_strBodyPath;
    // Only the request goes out now; the uploads wait in m_strPendingText, with m_bWriteUpload
    // telling that they belong to a write.
    SendRequest(write->request, kItemRequest);
    m_bWriteUpload = true;
    m_strPendingText = write->uploads;
}

void CMultiBbsCtrl::Vote(BOOL agree) {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, agree ? kAgreeCheck : kDisagreeCheck)) {
        return;
    }
    SendBounded(multibbs::VoteRequest(agree != FALSE, m_nBoardNumber, KeyOf(list, kVoteKeyBytes + 1)));
}

void CMultiBbsCtrl::SysRetitleItem() {
    // The menu's heading is used only when the board menu has the focus and the user level is at
    // least 3.
    ChangeItemTitle(m_bUpperFocus && m_nUserLevel > 2 ? kMenuHeading : kTitleHeading);
}

void CMultiBbsCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // Other letters, and any data while a mail reply is pending, belong to the base.
    if (static_cast<char>(letter) != 'P' || m_bMailReplyPending) {
        CForumBase::OnSvcData(letter, lParam);
        return;
    }
    // The lock is kept while a picture is loading or an upload is pending, since this record does
    // not end those.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    // Only the text before the first zero byte is split; without a zero the whole record is used.
    const multibbs::MultiBbsAnswer answer =
        multibbs::ParseMultiBbs(listbase::SplitFields(record.substr(0, record.find('\0'))));
    // Release has not run yet, so the base can still read this record itself.
    if (!answer.named) {
        CForumBase::OnSvcData(letter, lParam);
        return;
    }
    // The full record is released, including any bytes after the zero that were not parsed.
    Release(record.size());
    if (!answer.threeFields) {
        // Consumed; the forum base reads the record after it.
        CForumBase::OnSvcData(letter, lParam);
        return;
    }
    // An unknown kind leaves the previous one in force. The kind is stored before
    // AdjustListToolbar, which reads it to choose the buttons.
    if (answer.kind) {
        m_nServiceType = *answer.kind;
    }
    AdjustListToolbar();
    RequestForumHeader(m_nBoardNumber);
}

void CMultiBbsCtrl::OnInitMenuPopup(QMenu& menu) {
    // The base goes first so that the removals below act on the menu as it leaves it.
    CForumBase::OnInitMenuPopup(menu);
    for (const int command : {32814, 32816, 32815}) {
        RemoveCommand(menu, command);
    }
}
