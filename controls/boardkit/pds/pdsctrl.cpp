// pdsctrl.cpp: the file-room control (pdsctrl.h): its tool bar and commands, registering a file,
// the archive view, the FTP copy, the title change and the host's 'P' answers.
#include "controls/boardkit/pds/pdsctrl.h"

#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/operator_records.h"
#include "controls/boardkit/pds/archiveviewdlg.h"
#include "controls/boardkit/pds/pds_records.h"
#include "controls/boardkit/pds/pds_texts.h"
#include "controls/boardkit/writedlg/contentchangedlg.h"
#include "controls/boardkit/writedlg/pdsregisterdlg.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/copynamedlg.h"
#include "listwnd/dialog_layout.h"
#include "listwnd/headercombobox.h"
#include "listwnd/sortlistctrl.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

using namespace pds_text;

namespace {

// Runs the file room on top of the common list control: commands start requests to the host, and
// answers come back through OnSvcData(). Registering takes two passes, first asking for permission
// and then, once it is granted, opening the dialog. Viewing an archive opens a modeless dialog,
// and while that exists all 'P' data is read as listing lines. Its answer returns through
// WindowProc() and ends the dialog. m_bUploadPermitted, m_pArchiveDlg and m_bListMode are the
// state that decides which path a call takes.
constexpr int kListBitmap = 11;
constexpr int kRowBitmap = 259;
constexpr int kListButtons = 11;
constexpr int kCaptureButton = 10;
constexpr std::size_t kArchiveKeySize = 65;
constexpr std::size_t kKeySize = 17;
constexpr std::size_t kTitleBytes = 256;
constexpr char kEndByte = 4;
constexpr UINT ID_CHANGE_TITLE = 32813;

QAction* FindCommand(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        // An action that holds a submenu is searched but never matched itself. An action without
        // data reads as 0, so ids looked up here must not be 0.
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

void Grey(QMenu& menu, int id, bool grey) {
    // An id that is not in the menu is ignored, so callers needn't know which menu is opening.
    if (QAction* action = FindCommand(menu, id)) {
        action->setEnabled(!grey);
    }
}

// The copy dialog refusing a name the request could not carry.
class CFtpNameDlg : public CCopyNameDlg {
public:
    using CCopyNameDlg::CCopyNameDlg;
    void OnOK() override {
        // The check runs on the CP949 bytes, the encoding used for the request. Returning without
        // the base call keeps the dialog open for another name.
        const std::string name = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_NAME)->text());
        if (!listbase::SafeOperatorText(name)) {
            platform::MessageBox(this, kBadName, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        CCopyNameDlg::OnOK();
    }
};

} // namespace

CPdsCtrl::CPdsCtrl() {
    m_nServiceType = 1;
    m_nBoardNumber = 0;
    m_nKeyColumn = 0;
    m_nCaptureButton = kCaptureButton;
}

CPdsCtrl::~CPdsCtrl() {
    // Deleted at once, as the control that receives the dialog's messages is itself going away.
    // After DestroyArchiveDialog() the pointer is null and this does nothing.
    delete m_pArchiveDlg.data();
}

HRESULT CPdsCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    // The base runs first, and the service type is examined only after it has accepted a
    // CmdLineMsg call.
    const HRESULT hr = CListBaseCtrl::Invoke(id, flags, args, result);
    if (id != ListMethod::CmdLineMsg || hr != S_OK) {
        return hr;
    }
    // Code 4 is the file room of one board; only the codes 1 to 3 choose among boards.
    if (m_nServiceType == 4) {
        m_nBoardNumber = 1;
    }
    if (m_pBoardSelector && (m_nServiceType < 1 || m_nServiceType > 3)) {
        // The layout is redone after the selector is gone, so its place is not kept.
        m_pBoardSelector.reset();
        Relayout();
    }
    return hr;
}

LRESULT CPdsCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Taken before the base class sees it, because lParam can carry a heap text that
    // OnArchiveDialog() must take over.
    if (msg == WM_ARCHIVELIST) {
        OnArchiveDialog(wParam, lParam);
        return 0;
    }
    return CListBaseCtrl::WindowProc(msg, wParam, lParam);
}

int CPdsCtrl::OnCreate() {
    CListBaseCtrl::OnCreate();
    // Labels and tips are parallel lists of kListButtons entries. The order also matches the
    // command ids: 151 is the first button and 161 the last, so inserting a button means changing
    // OnCommandId() as well.
    const std::vector<std::string> labels{kView, kArchive,   kRegister, kSearch,  kFtp,  kDownload,
                                          kGo,   kFirstPage, kNextPage, kCapture, kClose};
    const std::vector<std::string> tips{kViewTip,     kArchiveTip,  kRegisterTip, kSearchTip,
                                        kFtpTip,      kDownloadTip, kGoTip,       kFirstPageTip,
                                        kNextPageTip, kCaptureTip,  kCloseTip};
    return CreateListWindows(m_nServiceType, this, kListBitmap, kListButtons, kRowBitmap, labels, tips, 0, 0,
                             TRUE)
               ? 0
               : -1;
}

void CPdsCtrl::OnDestroy() {
    CListBaseCtrl::OnDestroy();
    DestroyArchiveDialog();
}

// Commands.

BOOL CPdsCtrl::OnCommandId(UINT id) {
    // Cases that break still go on to the base class with the same id; closing and the title
    // change return directly. 153 also arrives from OnSvcData() when the host grants an upload.
    switch (id) {
    case 151:
        ViewSelected(TRUE);
        break;
    case 152:
        ViewArchive();
        break;
    case 153:
        Register();
        break;
    case 154:
        PopupMenu(218, 0);
        break;
    case 155:
        CopyToFtp();
        break;
    case 156:
        Download();
        break;
    case 157:
        MoveToItemInList();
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
    case ID_CHANGE_TITLE:
        ChangeTitle();
        return TRUE;
    default:
        break;
    }
    return CListBaseCtrl::OnCommandId(id);
}

void CPdsCtrl::GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) {
    // -1 in both values stands for no menu; just submenu 1 of menu 227 gets an addition.
    // GetExtraMenu() follows the same pattern.
    menuOut = -1;
    subOut = -1;
    if (menu == 227 && sub == 1) {
        menuOut = 227;
        subOut = 3;
    }
}

void CPdsCtrl::GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) {
    menuOut = -1;
    subOut = -1;
    if (menu == 227 && sub == 1) {
        menuOut = 218;
        subOut = 1;
    }
}

void CPdsCtrl::OnInitMenuPopup(QMenu& menu) {
    CListBaseCtrl::OnInitMenuPopup(menu);
    // Below level 3 the menu stays as the base class prepared it.
    if (m_nUserLevel < 3) {
        return;
    }
    // The first command is available outside operator mode and the next two inside it, so the
    // three are never all enabled together.
    Grey(menu, 32814, m_bOperatorMode);
    Grey(menu, 32815, !m_bOperatorMode);
    Grey(menu, 32816, !m_bOperatorMode);
    // The title change works on a shown item, and ChangeTitle() returns at once in list mode.
    Grey(menu, ID_CHANGE_TITLE, m_bListMode);
    // Repeats until the id is no longer found, so duplicates go too. The action is taken out of
    // its widgets before it is deleted, and the inner loop walks a returned list that
    // removeAction() doesn't alter.
    while (QAction* backup = FindCommand(menu, 32809)) {
        for (QObject* holder : backup->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(holder)) {
                widget->removeAction(backup);
            }
        }
        delete backup;
    }
}

std::string CPdsCtrl::TypeCell(int row) const {
    CSortListCtrl* list = ReportList();
    // The column is found by its heading, not by a fixed index. Without a list or a matching
    // heading the result is empty, which ViewArchive() rejects as a type and FtpProposal() turns
    // into "DAT".
    for (int column = 0; list && column < list->GetColumnCount(); ++column) {
        if (platform::ContainsText(list->GetColumnText(column), kTypeHeading)) {
            return list->GetCellText(row, column);
        }
    }
    return {};
}

std::string CPdsCtrl::ShownText() {
    std::string text;
    // In list mode no item is shown, so the text stays empty.
    if (!m_bListMode) {
        GetShownText(text, FALSE, 0);
    }
    return text;
}

// Registering a file.

void CPdsCtrl::Register() {
    // The first pass ends here after asking the host. A granting answer sets the flag and posts
    // command 153, which leads back to this method.
    if (!m_bUploadPermitted) {
        SendRequest("PERM|", kItemRequest);
        return;
    }
    // Cleared before the dialog opens, so one grant serves one attempt; even a cancelled dialog
    // needs a new permission.
    m_bUploadPermitted = false;
    CPdsRegisterDlg dialog(*this, this);
    // Points at a dialog on the stack, so it must be reset before this method returns.
    m_pWriteDlg = &dialog;
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    dialog.m_strHeadWord = words.headWord;
    dialog.m_strTailWord = words.tailWord;
    dialog.m_nAutoHead = words.autoHead;
    dialog.m_nAutoBody = words.autoBody;
    if (dialog.DoModal() == platform::IDOK) {
        const pds::RegisterRequest request =
            pds::RegisterRecords(m_nBoardNumber, dialog.m_strTitle, dialog.m_strKeyword, dialog.m_strBodyPath,
                                 dialog.m_strDataPath);
        SendRequest(request.request, kItemRequest);
        // The upload record is held back here. The host's write answer goes to
        // OnUploadPermission() in OnSvcData().
        m_strPendingText = request.upload;
        m_strTempFile = dialog.m_strBodyPath;
    }
    // The head and tail words are stored after Cancel as well, so changes to them outlast an
    // abandoned registration.
    words = {dialog.m_strHeadWord, dialog.m_strTailWord, dialog.m_nAutoHead, dialog.m_nAutoBody};
    ExchangeHeadTail(words, FALSE);
    m_pWriteDlg = nullptr;
    update();
}

// Host data.

void CPdsCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // Arriving data ends the busy state unless a picture is loading or an upload is pending.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    if (static_cast<char>(letter) != 'P') {
        CListBaseCtrl::OnSvcData(letter, lParam);
        return;
    }
    // This comes before any parsing: with the dialog open, a permission or write answer would be
    // read as a listing line too.
    if (m_pArchiveDlg) {
        ReadArchiveRows();
        return;
    }
    const std::string record = ReadRecord(1);
    if (record.empty()) {
        return;
    }
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    // The record is a copy of its own, so the input can be released before the fields are used.
    // The same size must be released as was read, or the next read would start at the wrong place.
    Release(record.size());
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    const pds::PdsReply reply = pds::ParsePdsReply(fields);
    switch (reply.kind) {
    case pds::PdsReply::Perm:
        if (reply.granted) {
            m_bUploadPermitted = true;
            // Posted rather than called, so the modal register dialog doesn't run inside the data
            // handler.
            PostMessage(WM_COMMAND, 153, 0);
        }
        break;
    case pds::PdsReply::Write:
        OnUploadPermission(parser, TRUE);
        break;
    case pds::PdsReply::Other:
        OnReplyRecord(parser);
        break;
    }
}

// The archive view.

void CPdsCtrl::ViewArchive() {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kArchiveCaption)) {
        return;
    }
    int row = m_nCurrentRow;
    std::string key;
    GetSelectedKeys(list, row, m_nKeyColumn, key, kArchiveKeySize, FALSE);
    // The type is tested before a dialog is created or anything is sent, so an unsuitable row
    // leaves an open archive view as it was.
    if (!pds::ArchiveTypeAllowed(TypeCell(row))) {
        ShowMessage(kArchiveOnly, platform::MB_ICONINFORMATION);
        return;
    }
    if (key.empty()) {
        return;
    }
    // An open dialog is reused for the next archive; only its board, item and content change.
    if (!m_pArchiveDlg) {
        m_pArchiveDlg = new CArchiveViewDlg(this);
        m_pArchiveDlg->Create();
    }
    m_pArchiveDlg->m_nBoard = m_nBoardNumber;
    m_pArchiveDlg->m_nItem = listbase::LeadingNumber(key);
    // The clear goes out before the request, so the listing is back in its preamble state when the
    // first line arrives.
    m_pArchiveDlg->SendMessage(WM_ARCHIVELIST, 1, 0);
    SendRequest("V|" + std::to_string(m_nBoardNumber) + "|" + key + "|", kItemRequest);
}

void CPdsCtrl::ReadArchiveRows() {
    for (;;) {
        const std::string record = ReadRecord(2);
        if (record.empty()) {
            break;
        }
        // Released before the end mark is tested, so the mark is consumed too and doesn't turn up
        // in the next read.
        Release(record.size());
        if (record[0] == kEndByte) {
            break;
        }
        // The line ends at the first zero byte, or at the record's end when there is none.
        // Trailing line ends are then removed so that they don't reach the last field or the
        // display.
        std::string line = record.substr(0, record.find('\0'));
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        // Without a dialog the remaining lines are still read and released, which leaves the input
        // at the right place.
        if (!m_pArchiveDlg) {
            continue;
        }
        // The length takes in the terminating zero that std::string keeps behind its last
        // character. Record and raw line must describe the same line when the message is sent.
        m_pArchiveDlg->m_record.DoParsing(line.data(), static_cast<int>(line.size()) + 1, ' ');
        m_pArchiveDlg->m_strRawLine = line;
        m_pArchiveDlg->SendMessage(WM_ARCHIVELIST, 0, 0);
    }
    // For this sub code whatever is left after the listing is read and dropped.
    if (LastSubCode() == 'G') {
        for (std::string rest = ReadRecord(1); !rest.empty(); rest = ReadRecord(1)) {
            Release(rest.size());
        }
    }
}

void CPdsCtrl::OnArchiveDialog(WPARAM code, LPARAM request) {
    if (code == 1) {
        // The request is the control's from here on.
        std::unique_ptr<char[]> text(reinterpret_cast<char*>(request));
        if (text) {
            m_strTransferSound = "File Download Wave File";
            FireSendMsg(1, WM_SHOWTRANSFERDLG, 0, 0, 0);
            SendRequest(text.get(), kItemRequest);
        }
    } else if (code != 2) {
        return;
    }
    DestroyArchiveDialog();
}

void CPdsCtrl::DestroyArchiveDialog() {
    if (m_pArchiveDlg) {
        m_pArchiveDlg->hide();
        // The dialog disappears at once but is deleted from the event loop, so calls still running
        // in it can finish. Clearing the pointer makes OnSvcData() parse 'P' records normally
        // again and lets ViewArchive() create a new dialog.
        m_pArchiveDlg->deleteLater();
        m_pArchiveDlg = nullptr;
    }
}

// The FTP copy, the download and the title change.

void CPdsCtrl::CopyToFtp() {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kFtpCaption)) {
        return;
    }
    // In list mode the last selected row counts, otherwise the row of the shown item.
    int row = m_bListMode && list ? list->GetLastSelected() : m_nCurrentRow;
    CFtpNameDlg dialog(this);
    dialog.m_strCaption = kFtpDialogCaption;
    // In list mode the name comes from the clock and the type cell; with an item shown, a file
    // name label in its text takes precedence.
    dialog.m_strFileName = pds::FtpProposal(!m_bListMode, ShownText(), TypeCell(row), platform::LocalNow());
    if (dialog.DoModal() == platform::IDOK) {
        std::string key;
        GetSelectedKeys(list, row, m_nKeyColumn, key, kKeySize, FALSE);
        // Without a key the confirmed dialog sends nothing.
        if (!key.empty()) {
            SendRequest(
                pds::FtpRequest(m_nBoardNumber, key, dialog.m_strFileName, dialog.m_bOverwrite != FALSE),
                kItemRequest);
        }
    }
    update();
}

void CPdsCtrl::Download() {
    // The base download starts only when the selection check passes.
    if (!CheckSelection(ReportList(), TRUE, std::string())) {
        return;
    }
    CListBaseCtrl::Download();
}

void CPdsCtrl::ChangeTitle() {
    // Checked here as well as in the menu, since the command can also arrive without the menu.
    if (m_bListMode) {
        return;
    }
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kChangeCaption)) {
        return;
    }
    const std::string shown = ShownText();
    CContentChangeDlg dialog(*this, this);
    if (list->GetColumnCount() > 0) {
        // The title is taken from the last column and cut to 256 bytes at a character boundary.
        dialog.m_strTitle =
            platform::TruncateDbcs(list->GetCellText(m_nCurrentRow, list->GetColumnCount() - 1), kTitleBytes);
    }
    // List mode has already returned above, so an item is certainly shown.
    dialog.m_strFileName = pds::FtpProposal(true, shown, TypeCell(m_nCurrentRow), platform::LocalNow());
    dialog.m_strKeyword = pds::KeywordProposal(shown, shown);
    dialog.m_strContent = shown;
    if (dialog.DoModal() == platform::IDOK) {
        int row = m_nCurrentRow;
        std::string key;
        GetSelectedKeys(list, row, m_nKeyColumn, key, kKeySize, FALSE);
        if (!key.empty()) {
            // The change record goes out first and announces with "Y" or "N" whether new content
            // follows.
            SendSys("CHG", {key, dialog.m_strTitle, dialog.m_strKeyword, dialog.m_strFileName,
                            dialog.m_nChange ? "Y" : "N"});
            if (dialog.m_nChange) {
                m_strTempFile = dialog.m_strContentPath;
                // The lock is released between the two transfers, before the upload of the new
                // content is started.
                ReleaseLock();
                SendUpload("1|" + dialog.m_strContentPath + "|");
            }
        }
    }
    update();
}
