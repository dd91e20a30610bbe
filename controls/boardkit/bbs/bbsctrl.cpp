// bbsctrl.cpp: the board control (bbsctrl.h): its tool bar and commands, the permission records,
// the write forms and their requests, the mail reply, the mailing list and the tips.
#include "controls/boardkit/bbs/bbsctrl.h"

#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/bbs/bbs_texts.h"
#include "controls/boardkit/writedlg/genboarddlg.h"
#include "controls/boardkit/writedlg/qnaboarddlg.h"
#include "controls/boardkit/writedlg/rboarddlg.h"
#include "controls/boardkit/writedlg/toboarddlg.h"
#include "listwnd/infoboxdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "listwnd/tipdlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QMenu>

using namespace bbs_text;

namespace {

// Runs a board on top of the general list control, adding the steps that need the host's consent.
// A write takes several passes: the command asks for permission, the granted record posts the
// command again, the form runs modally, and its request goes out while the upload list waits for
// the host's write answer. The permission flag and the pending text carry this state between
// passes, so their order of use matters. A mail reply follows the same pattern with its own
// request, and while it is pending it takes over the incoming records.
constexpr int kListBitmap = 2;
constexpr int kRowBitmap = 259;
constexpr int kListButtons = 9;
constexpr int kCaptureButton = 8;
constexpr std::size_t kReplyKeyBytes = 15;

// Searches depth first and returns the first match. An action that opens a submenu is searched
// through but never matched by its own number.
QAction* FindCommand(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindCommand(*sub, id)) {
                return found;
            }
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Searches again from the top after each deletion, so the same command is removed wherever it
// occurs, submenus included. Each action is taken out of its widgets before it is deleted.
void RemoveCommand(QMenu& menu, int id) {
    while (QAction* action = FindCommand(menu, id)) {
        for (QObject* holder : action->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(holder)) {
                widget->removeAction(action);
            }
        }
        delete action;
    }
}

} // namespace

CBbsCtrl::CBbsCtrl() {
    m_nBoardNumber = 1;
    m_nPendingKind = kBoardHeader;
    // Counts from one: capture is the eighth label in OnCreate.
    m_nCaptureButton = kCaptureButton;
}

// OnDestroy deletes the same two windows, so this relies on the pointers reading null once their
// window is gone.
CBbsCtrl::~CBbsCtrl() {
    delete m_pSideWnd.data();
    delete m_pTipWnd.data();
}

LRESULT CBbsCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIPNOTIFY) {
        return OnTipNotify(wParam, lParam);
    }
    return CListBaseCtrl::WindowProc(msg, wParam, lParam);
}

// Labels and tips are parallel lists in command order: entry n belongs to command 150 + n, so the
// second, write, is 152. Adding or moving a button means changing both lists, the button count,
// the capture position and the cases in OnCommandId together. A failure to create the windows is
// reported as -1.
int CBbsCtrl::OnCreate() {
    CListBaseCtrl::OnCreate();
    const std::vector<std::string> labels{kView,      kWrite,    kSearch,  kDelete, kGo,
                                          kFirstPage, kNextPage, kCapture, kClose};
    const std::vector<std::string> tips{kViewTip,      kWriteTip,    kSearchTip,  kDeleteTip, kGoTip,
                                        kFirstPageTip, kNextPageTip, kCaptureTip, kCloseTip};
    return CreateListWindows(m_nServiceType, this, kListBitmap, kListButtons, kRowBitmap, labels, tips, 0, 0,
                             TRUE)
               ? 0
               : -1;
}

void CBbsCtrl::OnDestroy() {
    CListBaseCtrl::OnDestroy();
    delete m_pSideWnd.data();
    delete m_pTipWnd.data();
}

// Commands.

BOOL CBbsCtrl::OnCommandId(UINT id) {
    // Cases that break act first and then still pass the id to the base class; those that return
    // TRUE end the handling here.
    switch (id) {
    case 151:
        ViewSelected(TRUE);
        break;
    case 152:
        OnWriteCommand();
        break;
    case 153:
        PopupMenu(242, 0);
        break;
    case 154:
        DeleteSelected(ReportList(), TRUE, 0);
        break;
    case 155:
        MoveToItemInList();
        break;
    case 156:
        RequestFirstPage();
        break;
    case 157:
        RequestNextListPage();
        break;
    case 158:
        ShowCaptureMenu();
        break;
    case 159:
        CloseService();
        // The control is gone once the service ends.
        return TRUE;
    case ID_JOIN_MAILING:
        JoinMailingList();
        return TRUE;
    case ID_DROP_MAILING:
        DropMailingList();
        return TRUE;
    default:
        break;
    }
    return CListBaseCtrl::OnCommandId(id);
}

void CBbsCtrl::JoinMailingList() {
    SendRequest("MAILLIST|JOIN|", kItemRequest);
}

void CBbsCtrl::DropMailingList() {
    SendRequest("MAILLIST|DROP|", kItemRequest);
}

// Menus and tool bars.

void CBbsCtrl::GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) {
    // Both outputs stay -1 unless the pair asked about is menu 227, submenu 1, the only one with a
    // counterpart here.
    menuOut = -1;
    subOut = -1;
    if (menu == 227 && sub == 1) {
        menuOut = 227;
        subOut = 3;
    }
}

void CBbsCtrl::GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) {
    menuOut = -1;
    subOut = -1;
    if (menu == 227 && sub == 1) {
        menuOut = 242;
        subOut = 1;
    }
}

// The base class prepares the menu first, so the settings made here have the last word.
void CBbsCtrl::OnInitMenuPopup(QMenu& menu) {
    CListBaseCtrl::OnInitMenuPopup(menu);
    std::string id;
    if (QAction* byId = FindCommand(menu, 32776)) {
        // The command is usable only when a user ID can be read from the list; the ID itself is
        // not used.
        byId->setEnabled(GetUserId(ReportList(), id) != FALSE);
    }
    if (m_nUserLevel >= 3) {
        for (const int command : {32814, 32815, 32816}) {
            if (QAction* action = FindCommand(menu, command)) {
                action->setEnabled(false);
            }
        }
    }
    if (m_bMailingList && m_nServiceType == bbs::kGeneralBoard) {
        for (const int command : {ID_JOIN_MAILING, ID_DROP_MAILING}) {
            if (QAction* action = FindCommand(menu, command)) {
                action->setEnabled(true);
            }
        }
    } else {
        // On other boards the two mailing commands are taken out of the menu altogether, not just
        // greyed, so this menu object no longer has them afterwards.
        RemoveCommand(menu, ID_JOIN_MAILING);
        RemoveCommand(menu, ID_DROP_MAILING);
    }
}

void CBbsCtrl::AdjustTextToolbar() {
    UpdateToolbars();
}

// Runs after the base class update so that its work cannot bring the hidden buttons back. Buttons
// are found by object name, which is the command id in decimal, and an id without a button is
// skipped. Nothing is shown again here.
void CBbsCtrl::UpdateToolbars() {
    CListBaseCtrl::UpdateToolbars();
    if (CSvcToolBarCtrl* toolbar = TextToolbar()) {
        for (const int id : bbs::HiddenTextButtons(m_nServiceType)) {
            if (auto* action = toolbar->findChild<QAction*>(QString::number(id))) {
                action->setVisible(false);
            }
        }
    }
}

// Opening.

void CBbsCtrl::RequestHeader() {
    ReleaseLock();
    if (m_nServiceType == bbs::kTextBoard) {
        // The host's text fills the view directly; nothing is asked for.
        OpenIntoText();
        return;
    }
    CListBaseCtrl::RequestHeader();
}

// Host data.

void CBbsCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // The lock stays on while a picture is loading or an upload is pending, since one record does
    // not end those exchanges.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    // Tested before the letter, so during a mail reply even a 'P' record goes to ReplyExchange and
    // not to the permission handling below.
    if (m_bMailReplyPending) {
        ReplyExchange(letter, lParam);
        return;
    }
    if (static_cast<char>(letter) != 'P') {
        CListBaseCtrl::OnSvcData(letter, lParam);
        return;
    }
    // The record is a separate copy, so its text outlives the Release below, which gives back
    // exactly the bytes that were read. An empty result leaves the buffer alone.
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    Release(record.size());
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    const bbs::PermReply reply = bbs::ParsePermReply(fields, m_nServiceType == bbs::kQnaBoard);
    switch (reply.kind) {
    case bbs::PermReply::Perm:
        if (reply.granted) {
            // The flag must be set before the command is posted, because OnWriteCommand checks it
            // and would otherwise ask the host again. Posting lets this handler return before the
            // modal form opens. The pending text now holds the attachment kinds or categories the
            // form needs. A refused PERM changes nothing and shows no message.
            m_bPermission = true;
            m_strPendingText = reply.kinds;
            PostMessage(WM_COMMAND, 152, 0);
        }
        break;
    case bbs::PermReply::ReplyPerm:
        if (reply.granted) {
            // Sets the flag that ReplyByMail checks and uses up.
            m_bPermission = true;
            PostMessage(WM_COMMAND, 9, 0);
        } else {
            m_bPermission = false;
            if (!reply.text.empty()) {
                ShowMessage(reply.text, platform::MB_ICONINFORMATION);
            }
        }
        break;
    case bbs::PermReply::Write:
        // The whole parsed record is handed on, because ParsePermReply only recognises a write
        // answer and keeps none of its other fields.
        OnUploadPermission(parser, TRUE);
        break;
    default:
        OnReplyRecord(parser);
        break;
    }
}

// Tips.

LRESULT CBbsCtrl::OnTipNotify(WPARAM code, LPARAM value) {
    // Code 1 asks the host for the tip numbered by value. Code 2 closes the tip window, and with
    // value 2 the side window goes too.
    if (code == 1) {
        SendRequest("NEXTTIP|" + std::to_string(static_cast<long long>(value)) + "|", kItemRequest);
    } else if (code == 2) {
        if (value == 2) {
            delete m_pSideWnd.data();
        }
        if (m_pTipWnd) {
            // Remembered so that OpenTipWindow can start from the same tip next time.
            m_nLastTip = m_pTipWnd->m_nTipNumber;
            // Deletion is deferred because the notice may come from the tip window's own code,
            // which must finish first. The pointer is cleared at once, so a new window can be
            // opened before the old one is gone.
            m_pTipWnd->deleteLater();
            m_pTipWnd = nullptr;
        }
    }
    return 0;
}

// Keeps to one tip window: a second call only moves the focus. The tip number is set before Create
// so that it is in place when the window is built.
void CBbsCtrl::OpenTipWindow() {
    if (m_pTipWnd) {
        m_pTipWnd->setFocus();
        return;
    }
    m_pTipWnd = new CTipDlg(this);
    m_pTipWnd->m_nTipNumber = m_nLastTip;
    m_pTipWnd->Create();
}

// Writing.

int CBbsCtrl::WorkingRow() {
    // In the list the user's last selection counts; with an item's text open, or without a list,
    // it is the current row.
    CSortListCtrl* list = ReportList();
    if (m_bListMode && list) {
        return list->GetLastSelected();
    }
    return m_nCurrentRow;
}

// Quotes only when the automatic body setting is on and an item's text is open. The result tells
// the caller whether the form is a reply, which most write forms use to decide on the reply title.
bool CBbsCtrl::QuoteShownText(CWriteDlgBase& dialog) {
    if (!m_nAutoBody || m_bListMode || !TextPane()) {
        return false;
    }
    CopyQuotedText();
    dialog.m_nReplyPaste = 1;
    return true;
}

// The form lives on the caller's stack, so the pointer to it is valid only while DoModal runs and
// must be cleared straight after. The head and tail settings are stored whatever the result, so
// changes to them survive a cancelled form.
int CBbsCtrl::RunWriteForm(CWriteDlgBase& dialog) {
    m_pWriteDlg = &dialog;
    const int result = dialog.DoModal();
    m_pWriteDlg = nullptr;
    update();
    HeadTailWords words{dialog.m_strHeadWord, dialog.m_strTailWord, dialog.m_nAutoHead, dialog.m_nAutoBody};
    ExchangeHeadTail(words, FALSE);
    return result;
}

namespace {

// The head and tail settings into a form.
void HandHeadTail(CWriteDlgBase& dialog, const HeadTailWords& words) {
    dialog.m_strHeadWord = words.headWord;
    dialog.m_strTailWord = words.tailWord;
    dialog.m_nAutoHead = words.autoHead;
    dialog.m_nAutoBody = words.autoBody;
}

} // namespace

// Runs twice for each write: the first pass only asks for permission, and the granted record posts
// the command again for the second.
void CBbsCtrl::OnWriteCommand() {
    if (!m_bPermission) {
        SendRequest("PERM|", kItemRequest);
        return;
    }
    // A permission is good for one form. It is used up before the form opens, so cancelling also
    // means the next write asks the host again.
    m_bPermission = false;
    switch (m_nServiceType) {
    case bbs::kGeneralBoard:
    case bbs::kOpinionBoard:
        WriteGeneral();
        break;
    case bbs::kApplicationBoard:
        WriteApplication();
        break;
    case bbs::kAddressedBoard:
        WriteAddressed();
        break;
    case bbs::kQnaBoard:
        WriteQuestion();
        break;
    default:
        break;
    }
}

// The pending text changes its role here, from what the form needed to the list of files to
// upload. Forms must therefore read it before this call. An empty tempFile leaves the earlier one
// noted.
void CBbsCtrl::SendWrite(const std::string& request, const std::string& uploads,
                         const std::string& tempFile) {
    SendRequest(request, kItemRequest);
    m_strPendingText = uploads;
    if (!tempFile.empty()) {
        m_strTempFile = tempFile;
    }
}

void CBbsCtrl::WriteGeneral() {
    CGenBoardDlg dialog(*this, this);
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    HandHeadTail(dialog, words);
    // Still the attachment kinds from the granted PERM record; SendWrite replaces them later.
    dialog.m_strAttachKinds = m_strPendingText;
    if (QuoteShownText(dialog)) {
        std::string title;
        // The current row is the right one here, since quoting happens only while an item's text
        // is open.
        GetColumnText(ReportList(), m_nCurrentRow, title, kTitleHeading);
        dialog.m_strTitle = kReplyPrefix + title;
    }
    if (RunWriteForm(dialog) != platform::IDOK) {
        return;
    }
    const bbs::WriteRequest write = bbs::GeneralWrite(dialog.m_strTitle, dialog.m_strBodyPath,
                                                      dialog.m_strAttachPath, dialog.m_nAttached != 0);
    SendWrite(write.request, write.uploads, write.tempFile);
}

// Follows the same steps as WriteGeneral, but has no attachment and notes no temporary file.
void CBbsCtrl::WriteApplication() {
    CRBoardDlg dialog(*this, this);
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    HandHeadTail(dialog, words);
    if (QuoteShownText(dialog)) {
        std::string title;
        GetColumnText(ReportList(), m_nCurrentRow, title, kTitleHeading);
        dialog.m_strTitle = kReplyPrefix + title;
    }
    if (RunWriteForm(dialog) != platform::IDOK) {
        return;
    }
    const bbs::WriteRequest write =
        bbs::ApplicationWrite(dialog.m_strTitle, dialog.m_strBodyPath, dialog.m_strAddress, dialog.m_strName,
                              dialog.m_strTelephone);
    SendWrite(write.request, write.uploads, write.tempFile);
}

void CBbsCtrl::WriteAddressed() {
    CToBoardDlg dialog(*this, this);
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    HandHeadTail(dialog, words);
    // The title is prefilled only for a quoted item; otherwise the form's title is left alone.
    if (QuoteShownText(dialog)) {
        std::string title;
        GetColumnText(ReportList(), m_nCurrentRow, title, kTitleHeading);
        dialog.m_strTitle = kReplyPrefix + title;
    }
    if (RunWriteForm(dialog) != platform::IDOK) {
        return;
    }
    const bbs::WriteRequest write =
        bbs::AddressedWrite(dialog.m_strTitle, dialog.m_strBodyPath, dialog.m_strReceiver);
    SendWrite(write.request, write.uploads, write.tempFile);
}

void CBbsCtrl::WriteQuestion() {
    CQnABoardDlg dialog(*this, this);
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    HandHeadTail(dialog, words);
    // The result is not needed, because PrepareQna decides the title from the row's last column.
    QuoteShownText(dialog);
    // Writer and last column are read only when an item is open; from the list they stay empty and
    // the form starts as a new question.
    const bool itemShown = !m_bListMode && TextPane();
    std::string writer;
    std::string lastColumn;
    if (itemShown) {
        GetUserId(ReportList(), writer);
        if (CSortListCtrl* list = ReportList(); list && list->GetColumnCount() > 0) {
            lastColumn = list->GetCellText(m_nCurrentRow, list->GetColumnCount() - 1);
        }
    }
    bbs::QnaStart start =
        bbs::PrepareQna(bbs::SplitCategories(m_strPendingText), itemShown, writer, lastColumn);
    // The categories have been split off by now, so a cancelled form leaves no stale list behind.
    m_strPendingText.clear();
    dialog.m_arrCategories = start.categories;
    dialog.m_nSelected = start.selected;
    if (start.answering) {
        dialog.m_strTitle = start.title;
    }
    if (RunWriteForm(dialog) != platform::IDOK) {
        return;
    }
    // The range check covers -1, the value for no selection, as well as an index past the end;
    // both give an empty category.
    const std::string category = dialog.m_nSelected >= 0 && static_cast<std::size_t>(dialog.m_nSelected) <
                                                                dialog.m_arrCategories.size()
                                     ? dialog.m_arrCategories[static_cast<std::size_t>(dialog.m_nSelected)]
                                     : std::string();
    std::string key;
    if (category == kAnswer) {
        // Passing a local copy of the row keeps the call from changing the control's current row.
        // The key is looked up only for an answer, since QnaWrite sends -1 for other categories.
        int row = m_nCurrentRow;
        GetSelectedKeys(ReportList(), row, m_nKeyColumn, key, kReplyKeyBytes + 1, FALSE);
    }
    const bbs::WriteRequest write = bbs::QnaWrite(dialog.m_strTitle, dialog.m_strBodyPath, category, key);
    SendWrite(write.request, write.uploads, write.tempFile);
}

// The reply by mail.

void CBbsCtrl::ReplyByMail() {
    if (!CheckSelection(ReportList(), FALSE, kMailCheckCaption)) {
        return;
    }
    // Works in two passes like OnWriteCommand, with RPERM as the question and the same flag, used
    // up before the form opens.
    if (!m_bPermission) {
        SendRequest("RPERM|", kItemRequest);
        return;
    }
    m_bPermission = false;
    CSortListCtrl* list = ReportList();
    std::vector<std::string> headings;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        headings.push_back(list->GetColumnText(column));
    }
    const bbs::ReplyColumns columns = bbs::FindReplyColumns(headings);
    // A reply can start from the list or from an open item, so the row is not simply the current
    // one.
    const int row = WorkingRow();
    // A column that was not found gives an empty text, so the reply goes on without a key or
    // receiver.
    const std::string key =
        columns.keyColumn >= 0 ? list->GetCellText(row, columns.keyColumn) : std::string();
    const std::string writer =
        columns.writerColumn >= 0 ? list->GetCellText(row, columns.writerColumn) : std::string();
    std::string title;
    GetColumnText(list, row, title, kTitleHeading);

    // Set before the form opens, so records that arrive while it is up already go to
    // ReplyExchange. Cancelling clears it to restore normal handling; after OK it stays set so
    // that the answer to REPLY takes the same path.
    m_bMailReplyPending = true;
    CToBoardDlg dialog(*this, this);
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    HandHeadTail(dialog, words);
    dialog.m_nMailMode = 1;
    dialog.m_strCaption = kMailReplyCaption;
    dialog.m_strReceiver = writer;
    dialog.m_strTitle = kReplyPrefix + title;
    // The result is ignored because the title is a reply's title here even when nothing is quoted.
    QuoteShownText(dialog);
    if (RunWriteForm(dialog) != platform::IDOK) {
        m_bMailReplyPending = false;
        return;
    }
    // The body path is noted directly and not through SendWrite, since the request carries only
    // the item key and no upload list is prepared here.
    m_strTempFile = dialog.m_strBodyPath;
    SendRequest("REPLY|" + key + "|", kItemRequest);
}
