// kwdctrl.cpp: the keyword-search control (kwdctrl.h): tool bars, the host's 'P' answers, the
// subject prompt, deletes, fax and the order page in the hosted browser view.
#include "controls/boardkit/kwd/kwdctrl.h"

#include "controls/boardkit/kwd/faxsenddlg.h"
#include "controls/boardkit/kwd/kwd_records.h"
#include "controls/boardkit/kwd/kwd_texts.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/numberinputdlg.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/core/cmd_ui.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <array>
#include <cstdio>

using namespace kwd_text;

namespace {

constexpr int kListBitmap = 6;
constexpr int kRowBitmap = 259;
constexpr int kListButtons = 11;
constexpr int kCaptureButton = 10;
// These three sizes are passed with the string to the base's key lookups: the large one for a
// delete of many rows, the middle one for the item shown in the text view, the small one for the
// single key of a fax or an order.
constexpr std::size_t kDeleteKeysSize = 1010;
constexpr std::size_t kShownKeySize = 192;
constexpr std::size_t kRowKeySize = 64;
// Reached from the menu and also posted by the control to itself, so the subject prompt opens from
// the message loop and not inside the handler that asks for it.
constexpr UINT ID_FIND_SUBJECT = 32789;

// The browser view's events that the control raises again as its own.
constexpr std::array<DISPID, 16> kPassedEvents{ServiceEvent::EventSendMsg,
                                               ServiceEvent::EventGetFixedPalette,
                                               ServiceEvent::EventGetProfileString,
                                               ServiceEvent::EventGetProfileInt,
                                               ServiceEvent::EventWriteProfileString,
                                               ServiceEvent::EventWriteProfileInt,
                                               ServiceEvent::EventServiceStatus,
                                               ServiceEvent::EventDispPane,
                                               ServiceEvent::EventGetSvcData,
                                               ServiceEvent::EventUpdateSvcData,
                                               ServiceEvent::EventPutSvcData,
                                               ServiceEvent::EventDoGo,
                                               ServiceEvent::EventWwwMode,
                                               ServiceEvent::EventStopOn,
                                               ServiceEvent::EventProgress,
                                               ServiceEvent::EventNotifyUrl};

// Copies the fields into strings of their own for the answer handlers. Index 0 is the record's
// name, so the data starts at 1.
std::vector<std::string> Fields(const CBufferParser& parser) {
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    return fields;
}

} // namespace

// These members belong to the base, so they are assigned in the body; a constructor's initializer
// list can name only its own class's members. Type 22 and board 1 are the starting values.
CKwdCtrl::CKwdCtrl() {
    m_nServiceType = 22;
    m_nBoardNumber = 1;
    m_nKeyColumn = 0;
    m_bBusy = false;
    m_nCaptureButton = kCaptureButton;
}

CKwdCtrl::~CKwdCtrl() = default;

HRESULT CKwdCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    // An open order view covers the control, so it takes over the host's messages and the print,
    // copy and select-all verbs. Without a view the base answers every id.
    if (!m_pBrowserView) {
        return CListBaseCtrl::Invoke(id, flags, args, result);
    }
    // The caller may pass no result pointer; the view is still called and only its answer is
    // dropped.
    const auto answer = [result](long value) {
        if (result) {
            *result = Variant(static_cast<int>(value));
        }
        return S_OK;
    };
    switch (id) {
    case ListMethod::RecvMsg:
        // The host's answer to the order goes to the view and never reaches OnSvcData, so the hold
        // the order request took ends here; held on, it would keep the view's verbs and the list
        // disabled.
        if (long msg = 0;
            !args.empty() && args[0].Get(&msg) == S_OK && msg == WM_HOSTEVENT && !m_bPictureLoading) {
            ReleaseLock();
        }
        return answer(m_pBrowserView->RecvMsg(args));
    case 4:
        return answer(m_pBrowserView->IsPrintable());
    case 5:
        m_pBrowserView->Print();
        return S_OK;
    case 10:
        return answer(m_pBrowserView->IsCopyable());
    case 11:
        m_pBrowserView->Copy();
        return S_OK;
    case 14:
        return answer(m_pBrowserView->IsSelAllable());
    case 15:
        m_pBrowserView->SelAll();
        return S_OK;
    default:
        return CListBaseCtrl::Invoke(id, flags, args, result);
    }
}

LRESULT CKwdCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // OnViewEvent posts this message with the serial of the view that ended. The comparison keeps
    // a late message from closing a newer view opened in the meantime.
    if (msg == WM_HOSTEDEXIT) {
        if (m_pBrowserView && m_pBrowserView->Serial() == wParam) {
            CloseOrderView();
        }
        return 0;
    }
    return CListBaseCtrl::WindowProc(msg, wParam, lParam);
}

// Returns 0 on success and -1 when the list windows cannot be made, as a window's WM_CREATE
// handler does.
int CKwdCtrl::OnCreate() {
    CListBaseCtrl::OnCreate();
    const std::vector<std::string> labels(std::begin(kListLabels), std::end(kListLabels));
    const std::vector<std::string> tips(std::begin(kListTips), std::end(kListTips));
    return CreateListWindows(m_nServiceType, this, kListBitmap, kListButtons, kRowBitmap, labels, tips, 0, 0,
                             TRUE)
               ? 0
               : -1;
}

void CKwdCtrl::OnDestroy() {
    // The view goes first, while the control that owns it and receives its events is still whole.
    m_pBrowserView.reset();
    CListBaseCtrl::OnDestroy();
}

void CKwdCtrl::resizeEvent(QResizeEvent* event) {
    CListBaseCtrl::resizeEvent(event);
    if (m_pBrowserView && m_pBrowserView->Window()) {
        m_pBrowserView->Window()->setGeometry(rect());
    }
}

// Commands.

BOOL CKwdCtrl::OnCommandId(UINT id) {
    // A case that breaks still passes its id on to the base after the work here; a case that
    // returns TRUE ends the routing. Ids not listed go straight to the base.
    switch (id) {
    case 151:
        ViewSelected(TRUE);
        break;
    case 152:
        PopupMenu(246, 0);
        break;
    case 153:
        DeleteSelected(ReportList(), TRUE, 0);
        break;
    case 154:
        MoveToItemInList();
        break;
    case 155:
        SendFax();
        break;
    case 157:
        OrderItem();
        break;
    case 158:
        RequestFirstPage();
        break;
    case 159:
        RequestNextListPage();
        break;
    case 160:
        ShowCaptureMenu();
        break;
    case 161:
        CloseService();
        // The control is gone once the service ends.
        return TRUE;
    case ID_FIND_SUBJECT:
        FindBySubject();
        return TRUE;
    case 32792:
        QueryMode9();
        return TRUE;
    case 32790:
        QueryMode10();
        return TRUE;
    case 32791:
        QueryMode11();
        return TRUE;
    default:
        break;
    }
    return CListBaseCtrl::OnCommandId(id);
}

// Both outputs are -1 unless a pair matches, meaning there is no extra menu. Only submenu 1 of
// menu 227 gets one: submenu 1 of menu 246, whose submenu 0 is what command 152 opens.
void CKwdCtrl::GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) {
    menuOut = -1;
    subOut = -1;
    if (menu == 227 && sub == 1) {
        menuOut = 246;
        subOut = 1;
    }
}

void CKwdCtrl::OnInitMenuPopup(QMenu& menu) {
    CListBaseCtrl::OnInitMenuPopup(menu);
    // The menu being opened may not contain the command. m_bKeywordSearch turns true only when a
    // "SUBJECT" answer asks for no prompt, so until then the entry is greyed.
    if (QAction* find = FindCommand(menu, ID_FIND_SUBJECT)) {
        find->setEnabled(m_bKeywordSearch);
    }
}

// Tool bars.

bool CKwdCtrl::CheckServiceType() {
    if (kwd::KnownType(m_nServiceType)) {
        return true;
    }
    platform::MessageBox(this, kBadType, kNotice, platform::MB_OK | platform::MB_ICONSTOP);
    return false;
}

// Buttons are found by object name, which is the decimal id, such as "153". Missing buttons and a
// null tool bar are skipped. It only hides, so calling it with a smaller set does not bring a
// button back.
void CKwdCtrl::HideButtons(CSvcToolBarCtrl* toolbar, const std::vector<int>& ids) {
    for (const int id : ids) {
        if (QAction* action = toolbar ? toolbar->findChild<QAction*>(QString::number(id)) : nullptr) {
            action->setVisible(false);
        }
    }
}

void CKwdCtrl::AdjustListToolbar() {
    if (CheckServiceType()) {
        HideButtons(ListToolbar(), kwd::HiddenListButtons(m_nServiceType));
    }
}

// Uses the delete permission as it stands at the time of the call; HiddenTextButtons reads it for
// types 22 and 27.
void CKwdCtrl::AdjustTextToolbar() {
    if (CheckServiceType()) {
        HideButtons(TextToolbar(), kwd::HiddenTextButtons(m_nServiceType, m_bDeleteAllowed));
    }
}

void CKwdCtrl::UpdateToolbars() {
    // While the order view is open its own control refreshes its commands, and the list's tool
    // bars, hidden behind it, are left alone.
    if (m_pBrowserView) {
        m_pBrowserView->PostToControl(WM_IDLEUPDATECMDUI, 0, 0);
        return;
    }
    CListBaseCtrl::UpdateToolbars();
    if (m_bListMode && ListToolbar()) {
        // This sets the delete button in both directions, so it overrides AdjustListToolbar: for
        // type 22 button 153 is in the hidden set, yet it shows again here whenever deleting is
        // allowed.
        if (QAction* remove = ListToolbar()->findChild<QAction*>(QStringLiteral("153"))) {
            remove->setVisible(m_bDeleteAllowed);
        }
    }
}

// The first request and the host's answers.

void CKwdCtrl::RequestHeader() {
    // Types 22 and 27 put a question to the host first. The base's header request is then made by
    // OnSubjectAnswer or OnCanDeleteAnswer, so without that answer the list never starts loading.
    switch (m_nServiceType) {
    case 22:
        ReleaseLock();
        SendRequest("SUBJECT|", kItemRequest);
        break;
    case 27:
        ReleaseLock();
        SendRequest("CANDELETE|", kItemRequest);
        break;
    case 28:
        // The single document opens straight into the text view.
        ReleaseLock();
        m_bOpenedIntoText = true;
        SendRequest("RET|0|1|", kItemRequest);
        break;
    default:
        CListBaseCtrl::RequestHeader();
        break;
    }
}

void CKwdCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // Data from the host ends the hold of the last request, except while pictures are loading or
    // an upload is still pending.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    if (static_cast<char>(letter) != 'P') {
        CListBaseCtrl::OnSvcData(letter, lParam);
        return;
    }
    const std::string record = ReadRecord(1);
    if (record.empty()) {
        return;
    }
    // The record stays alive in a local string while its fields are in use. It is released before
    // any handler runs, since the handlers may send the next request.
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    Release(record.size());
    const std::vector<std::string> fields = Fields(parser);
    // The record name is compared in upper case, so "Subject" matches too. Names not handled here
    // go to the base's OnReplyRecord.
    const std::string keyword = platform::AsciiUpper(parser.GetAt(0));
    if (keyword == "SUBJECT") {
        OnSubjectAnswer(fields);
    } else if (keyword == "CANDELETE") {
        OnCanDeleteAnswer(fields);
    } else if (keyword == "DELETE") {
        OnDeleteAnswer(fields);
    } else {
        OnReplyRecord(parser);
    }
}

void CKwdCtrl::OnSubjectAnswer(const std::vector<std::string>& fields) {
    const kwd::SubjectAnswer answer = kwd::ParseSubject(fields);
    // A short record leaves both members alone. With the starting values, allowed but limit 0,
    // DeleteSelected then refuses any selection, as even one row exceeds 0.
    if (answer.deleteFields) {
        m_bDeleteAllowed = answer.deleteAllowed;
        m_nDeleteLimit = answer.limit;
    }
    if (answer.askSubject) {
        m_strSubjectExplanation = answer.explanation;
        // Subject mode lasts from here on and makes later searches use this prompt. The pending
        // flag lasts only until the first word is sent, and marks that there is no list yet to
        // fall back on.
        m_bSubjectMode = true;
        m_bSubjectPending = true;
        // Posted, so that the modal prompt opens after OnSvcData has returned. The header request
        // is skipped here because the subject request sent from the prompt brings the header.
        PostMessage(WM_COMMAND, ID_FIND_SUBJECT, 0);
        return;
    }
    m_bKeywordSearch = true;
    CListBaseCtrl::RequestHeader();
}

void CKwdCtrl::OnCanDeleteAnswer(const std::vector<std::string>& fields) {
    // A refusal leaves the old limit in place, with m_bDeleteAllowed now false. Either way the
    // header is requested next, which starts the normal list loading.
    const kwd::CanDeleteAnswer answer = kwd::ParseCanDelete(fields);
    m_bDeleteAllowed = answer.allowed;
    if (answer.allowed) {
        m_nDeleteLimit = answer.limit;
    }
    CListBaseCtrl::RequestHeader();
}

void CKwdCtrl::OnDeleteAnswer(const std::vector<std::string>& fields) {
    // The cached texts are dropped while the list still holds the rows and keys to find them by;
    // ClearList would take those away. The list is then requested again from page 0. Field 2 is
    // the host's message, empty in a short record.
    DeleteCachedTexts(ReportList(), m_nCurrentRow, m_nKeyColumn);
    ShowMessage(fields.size() > 2 ? fields[2] : std::string(), platform::MB_ICONINFORMATION);
    ClearList();
    RequestList(0, kItemRequest);
}

// The subject prompt.

void CKwdCtrl::FindBySubject() {
    if (!m_bSubjectMode) {
        CListBaseCtrl::FindBySubject();
        return;
    }
    CSearchDlg dialog(this);
    dialog.m_strTitle = kSubjectCaption;
    dialog.m_strLabel = kSubjectLabel;
    dialog.m_strExplanation = m_strSubjectExplanation;
    dialog.m_bShowExplanation = TRUE;
    if (dialog.DoModal() != platform::IDOK) {
        // Cancelling the first prompt ends the service, since no list was ever loaded. Command 161
        // is posted because closing may destroy the control, and update() below still needs it.
        if (m_bSubjectPending) {
            PostMessage(WM_COMMAND, 161, 0);
        }
        update();
        return;
    }
    const std::string word = dialog.GetText();
    if (!QueryWordAllowed(word)) {
        // A refused first word brings the prompt up again; a refused later search just leaves the
        // present list standing.
        if (m_bSubjectPending) {
            PostMessage(WM_COMMAND, ID_FIND_SUBJECT, 0);
        }
        return;
    }
    // The first word goes out as a subject request: "abc" is sent as "SUBJECT|Y|abc|". Later words
    // reload the list from page 0 in query mode 8 with the word as its filter.
    if (m_bSubjectPending) {
        m_bSubjectPending = false;
        SendRequest(kwd::SubjectRequest(word), kItemRequest);
        // The answer is the list header, then the first page.
        m_nPendingKind = kBoardHeader;
    } else {
        ClearList();
        SetQueryMode(8);
        m_strQueryWord = word;
        RequestList(0, kItemRequest);
    }
    update();
}

// Deleting.

void CKwdCtrl::DeleteSelected(CSortListCtrl* list, BOOL, int) {
    if (!CheckSelection(list, TRUE, kDeleteCaption)) {
        return;
    }
    unsigned selected = 0;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        selected += list->IsRowSelected(row) ? 1u : 0u;
    }
    // The limit itself is still allowed: with a limit of 20, 20 rows pass and 21 are refused. The
    // count is checked before the question, so the user is not asked to confirm a delete that
    // cannot go out.
    if (selected > m_nDeleteLimit) {
        char text[160];
        std::snprintf(text, sizeof text, kDeleteLimit, static_cast<int>(m_nDeleteLimit));
        ShowMessage(text, platform::MB_ICONINFORMATION);
        return;
    }
    if (Ask(kAskDeleteRows) != platform::IDYES) {
        return;
    }
    // A local copy, so m_nCurrentRow keeps its value whatever the lookup does with the row; the
    // other key lookups below do likewise.
    int row = m_nCurrentRow;
    std::string keys;
    GetSelectedKeys(list, row, m_nKeyColumn, keys, kDeleteKeysSize, TRUE);
    // Without a key there is nothing to name in the record, so no request is sent. The list
    // changes only when the host's "DELETE" answer arrives.
    if (!keys.empty()) {
        SendRequest(kwd::DeleteRequest(m_nBoardNumber, m_nQueryMode, keys), kItemRequest);
    }
}

void CKwdCtrl::DeleteShownItem() {
    if (!m_bShownDeletable) {
        ShowMessage(kNotDeletable, platform::MB_ICONINFORMATION);
        return;
    }
    if (Ask(kAskDeleteShown) != platform::IDYES) {
        return;
    }
    int row = m_nCurrentRow;
    std::string key;
    GetCurrentKey(ReportList(), row, m_nKeyColumn, key, kShownKeySize);
    if (!key.empty()) {
        SendRequest(kwd::DeleteRequest(m_nBoardNumber, m_nQueryMode, key), kItemRequest);
        // Cleared as soon as the request is out, so a second delete of the same shown item meets
        // the refusal above.
        m_bShownDeletable = false;
    }
}

// Fax.

void CKwdCtrl::SendFax() {
    CFaxSendDlg dialog(*this, this);
    // The dialog also returns a cancel when its area-code file is missing, so then nothing is
    // sent. The row's key is read after the dialog closes.
    if (dialog.DoModal() == platform::IDOK) {
        const std::string number = kwd::FaxNumberText(dialog.m_strAreaCode, dialog.m_strFaxNumber);
        int row = m_nCurrentRow;
        std::string key;
        GetSelectedKeys(ReportList(), row, m_nKeyColumn, key, kRowKeySize, FALSE);
        if (!key.empty()) {
            SendRequest(kwd::FaxRequest(key, number, dialog.m_strReceiver, dialog.m_strTitle), kItemRequest);
        }
    }
    update();
}

// The order page.

void CKwdCtrl::OrderItem() {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kOrderCaption)) {
        return;
    }
    // The view is created before the quantity is asked, so a missing viewer is reported first. It
    // starts with an empty rectangle and is sized at the end. The handler may hold this because
    // the control owns the view. From here on Invoke and UpdateToolbars go to the view.
    m_pBrowserView = std::make_unique<CHtml>([this](UINT controlId, DISPID id, std::span<Variant> args) {
        return OnViewEvent(controlId, id, args);
    });
    if (!m_pBrowserView->Create(TRUE, QRect(), this, IDC_BROWSER_VIEW)) {
        m_pBrowserView.reset();
        ShowMessage(kNoViewer, platform::MB_ICONINFORMATION);
        return;
    }
    CNumberInputDlg dialog(this);
    dialog.m_strLabel = kQuantityLabel;
    dialog.m_strCaption = kQuantityCaption;
    dialog.m_nNumber = 1;
    if (dialog.DoModal() != platform::IDOK) {
        // The list or text windows are not hidden yet at this point, so dropping the view is
        // enough to undo the start.
        m_pBrowserView.reset();
        update();
        return;
    }
    if (m_bListMode) {
        ShowListWindows(FALSE);
    } else {
        ShowTextWindows(FALSE);
    }
    int row = m_nCurrentRow;
    std::string key;
    GetSelectedKeys(list, row, m_nKeyColumn, key, kRowKeySize, FALSE);
    SendRequest(kwd::OrderRequest(m_nQueryMode, key, dialog.m_nNumber), kItemRequest);
    m_pBrowserView->SetPMenuItem(reinterpret_cast<LPARAM>(m_pMenuItem));
    m_pBrowserView->CmdLineMsg("");
    if (m_pBrowserView && m_pBrowserView->Window()) {
        m_pBrowserView->Window()->setGeometry(rect());
        m_pBrowserView->Window()->raise();
    }
}

HRESULT CKwdCtrl::OnViewEvent(UINT, DISPID id, std::span<Variant> args) {
    if (id == ServiceEvent::EventServiceExit) {
        // Only posted, because the view is still inside its own event call and destroying it here
        // would pull it away under its caller. WindowProc closes it later if the serial still
        // matches.
        PostMessage(WM_HOSTEDEXIT, m_pBrowserView ? m_pBrowserView->Serial() : 0, 0);
        return S_OK;
    }
    // Events outside the passed list stop here with S_FALSE; listed ones are raised with the same
    // id and arguments, and the host's result goes back to the view.
    if (std::find(kPassedEvents.begin(), kPassedEvents.end(), id) == kPassedEvents.end()) {
        return S_FALSE;
    }
    return FireEvent(id, args);
}

void CKwdCtrl::CloseOrderView() {
    if (!m_pBrowserView) {
        return;
    }
    // The view must be gone before the windows return: while the pointer is set, UpdateToolbars
    // and Invoke still serve the view. m_bListMode selects the same set of windows that OrderItem
    // hid.
    m_pBrowserView.reset();
    if (m_bListMode) {
        ShowListWindows(TRUE);
    } else {
        ShowTextWindows(TRUE);
    }
    Relayout();
}

// Leaving the text view.

void CKwdCtrl::BackToList() {
    SendRequest("TEXTCLOSE|", kItemRequest);
    // The hold is ended at once instead of waiting for an answer to the close record, so the base
    // can return to the list without being held up.
    ReleaseLock();
    CListBaseCtrl::BackToList();
}
