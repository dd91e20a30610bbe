// listbase_protocol.cpp: the list protocol of the list base: requests and the modal lock, the host's
// letters, the header and row records, paging, the reply records and the selection's keys.
#include "controls/boardkit/listbase/item_cache.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "libs/panehost/service_contract.h"
#include <QHeaderView>

#include "listwnd/headercombobox.h"
#include "listwnd/numberinputdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <climits>

using namespace listbase_text;

namespace {

// The lock is worked through one status type with three operations. Take and release must name the
// same slot, so both use kListLockSlot.
constexpr LONG kLockType = 6;
constexpr LONG kLockTake = 1;
constexpr LONG kLockRelease = 2;
constexpr LONG kLockQuery = 3;
constexpr LPARAM kListLockSlot = 7;
constexpr char kEndByte = 4;
// Row images: 0 the read mark, 1 an unread row.
constexpr int kUnreadImage = 1;
// The limits a key or an ID is read within.
constexpr std::size_t kUserIdBytes = 31;
constexpr std::size_t kColumnTextBytes = 511;

// The field count is tested along with the letter, so a row whose first field happens to be "H" is
// not taken for a header unless it also has seven fields.
bool IsHeaderRecord(const std::vector<std::string>& fields) {
    return fields.size() == 7 && fields[0] == "H";
}

bool IsPageRecord(const std::vector<std::string>& fields) {
    return fields.size() == 5 && fields[0] == "L";
}

std::vector<std::string> Fields(const CBufferParser& parser) {
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    return fields;
}

} // namespace

// Requests and the lock.

void CListBaseCtrl::TakeLock() {
    std::int32_t locked = 0;
    FireServiceStatus(kLockType, kLockQuery, reinterpret_cast<LPARAM>(&locked));
    // A frame locked by another owner counts this control busy without taking its slot.
    m_bBusy = locked != 0;
    if (!m_bBusy) {
        m_bBusy = true;
        FireServiceStatus(kLockType, kLockTake, kListLockSlot);
    }
}

void CListBaseCtrl::ReleaseLock() {
    if (m_bBusy) {
        // The flag is cleared before the host is told, so a nested call during the release finds
        // nothing left to release.
        m_bBusy = false;
        FireServiceStatus(kLockType, kLockRelease, kListLockSlot);
    }
}

// The data is placed first and the letter sent after it, so the record is there when the command
// arrives. The length counts the closing zero byte as well.
void CListBaseCtrl::PutRecord(const std::string& text, char letter) {
    FirePutSvcData(text.c_str(), static_cast<LONG>(text.size() + 1));
    FireSendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 0, 0);
}

// The kind must be stored before the record goes out, because OnRequestReply chooses the reader of
// the answer by it alone.
void CListBaseCtrl::SendRequest(const std::string& text, int kind) {
    m_nPendingKind = kind;
    TakeLock();
    PutRecord(text, kind == kItemRequest ? 'U' : 'L');
}

void CListBaseCtrl::SendUpload(const std::string& text) {
    m_strTransferSound = "File Upload Wave File";
    TakeLock();
    PutRecord(text, 'R');
}

void CListBaseCtrl::SendJump(const std::string& text) {
    TakeLock();
    PutRecord(text, 'J');
}

// Copies the host's bytes by length, zero bytes included, without consuming them. The caller
// passes the size to Release to move on to the next record, or leaves it unreleased for another
// reader. An empty string means there is nothing to read.
std::string CListBaseCtrl::ReadRecord(short option) {
    char* data = nullptr;
    LONG length = 0;
    FireGetSvcData(&data, &length, option);
    return data && length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

void CListBaseCtrl::Release(std::size_t length) {
    if (length > 0) {
        // The length is capped because the call takes a LONG. The test for zero lets callers
        // release an empty record without harm.
        FireUpdateSvcData(static_cast<LONG>(std::min<std::size_t>(length, LONG_MAX)));
    }
}

void CListBaseCtrl::HandBack(WPARAM letter, LPARAM lParam) {
    FireSendMsg(2, WM_HOSTEVENT, letter, lParam, 0);
}

// The code is preset to 'H', so if the call writes nothing ReceiveRows does not see 'G' and treats
// the page as unfinished.
char CListBaseCtrl::LastSubCode() {
    BYTE code = 'H';
    FireServiceStatus(103, 5, reinterpret_cast<LPARAM>(&code));
    return static_cast<char>(code);
}

// Asks the frame directly and leaves m_bBusy alone, unlike TakeLock.
bool CListBaseCtrl::FrameLocked() {
    std::int32_t locked = 0;
    FireServiceStatus(kLockType, kLockQuery, reinterpret_cast<LPARAM>(&locked));
    return locked != 0;
}

void CListBaseCtrl::ShowMessage(const std::string& text, UINT type) {
    platform::MessageBox(this, text, kNotice, platform::MB_OK | type);
}

int CListBaseCtrl::Ask(const std::string& text) {
    return platform::MessageBox(this, text, kNotice, platform::MB_YESNO | platform::MB_ICONQUESTION);
}

// Host data.

void CListBaseCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // An arriving letter normally ends the request that took the lock. Picture loads and uploads
    // span several letters, so they keep it; a reader that expects more data takes it again.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    switch (static_cast<char>(letter)) {
    case '6':
        // Only the first '6' starts the header request; repeats are dropped without being handed
        // back.
        if (m_bOpened) {
            return;
        }
        m_bOpened = true;
        if (m_bListMode) {
            RequestHeader();
        }
        HandBack(letter, lParam);
        return;
    case 'K': {
        const std::string record = ReadRecord(1);
        if (record.empty()) {
            return;
        }
        const std::string upper = platform::AsciiUpper(record);
        // A record that does not start with D is handed back before any Release, so its bytes are
        // still there for the receiver.
        if (upper[0] != 'D') {
            HandBack(letter, lParam);
            return;
        }
        Release(record.size());
        // The third character carries the result, so "D|1" passes; the length test guards the
        // index.
        if (upper.size() >= 3 && upper[2] == '1') {
            // The cached texts must go first, while the list and m_nCurrentRow still describe the
            // old rows. RequestFirstPage clears the list and sets the row to 0, which is why the
            // row is remembered before it. In text mode row 5 then becomes 4, and row 0 becomes
            // -1, which ReceiveRows does not select.
            DeleteCachedTexts(m_pList.get(), m_nCurrentRow, m_nKeyColumn);
            const int remembered = m_nCurrentRow;
            RequestFirstPage();
            if (!m_bListMode) {
                m_nCurrentRow = remembered - 1;
            }
        }
        return;
    }
    case 'L': {
        std::string record = ReadRecord(0);
        CBufferParser parser;
        parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        while (!record.empty() && parser.GetCount() == 0) {
            // Empty records are consumed, or one would stop every later answer.
            Release(record.size());
            record = ReadRecord(0);
            parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        }
        if (record.empty()) {
            return;
        }
        // Any record other than a SEARCH answer is left unreleased here, because the reader chosen
        // by OnRequestReply reads it again from the start.
        if (parser.GetAt(0) != "SEARCH") {
            OnRequestReply();
            return;
        }
        const std::string result = parser.GetAt(1);
        Release(record.size());
        if (result == "FAIL") {
            // Mode 1 makes RequestList leave out the query word, so the requests that follow are
            // plain ones again.
            m_nQueryMode = 1;
            ShowMessage(parser.GetCount() >= 3 ? parser.GetAt(2) : std::string(kSearchFailed),
                        platform::MB_ICONINFORMATION);
            if (m_nServiceType == 22) {
                PostMessage(WM_COMMAND, 32789, 0);
            } else {
                RequestFirstPage();
            }
        } else if (result == "END") {
            // No rows will follow this answer, so the pending mark is cleared here; otherwise
            // RequestNextPage would keep returning early.
            m_bPagePending = false;
            ShowMessage(kSearchEnd, platform::MB_ICONINFORMATION);
        }
        return;
    }
    case 'M':
        OnTransferResult();
        return;
    case 'O':
        OnItemText(lParam);
        return;
    case 'N':
    case 'j':
    case 'o':
        OnPictureLetter(letter, lParam);
        return;
    default:
        HandBack(letter, lParam);
        return;
    }
}

// Each answer leads to the next request. For service types 1 to 3 the selector's header leads to
// its rows, and the pick in OnBoardPicked then asks for the board's header. The board's header
// sets up the columns and leads to the first page of rows.
void CListBaseCtrl::OnRequestReply() {
    switch (m_nPendingKind) {
    case kBoardListHeader:
        ReadBoardListHeader();
        RequestList(0, kBoardListRows);
        break;
    case kBoardListRows:
        ReceiveBoardList();
        if (m_pBoardSelector) {
            m_pBoardSelector->showPopup();
        }
        m_bNoBoardChosen = true;
        break;
    case kBoardHeader:
        SetupColumns(m_pList.get());
        RequestList(0, kListPage);
        break;
    case 3:
    case kListPage:
    case kItemRequest:
    case 8:
    case 9:
        // A page may arrive in several batches, so whatever request began it, the later ones are
        // handled as a list page.
        m_nPendingKind = kListPage;
        ReceiveRows(m_pList.get(), m_nCurrentRow);
        break;
    default:
        break;
    }
}

// Header.

void CListBaseCtrl::RequestHeader() {
    // A lock still held is let go first, since TakeLock would otherwise find the frame locked and
    // not take the slot for the new request.
    ReleaseLock();
    RequestListHeader(1, m_nServiceType >= 1 && m_nServiceType <= 3 ? kBoardListHeader : kBoardHeader);
}

// Board 12 in mode 1 sends "H|12|1|"; a kind of 0 sends zeros in place of both numbers.
void CListBaseCtrl::RequestListHeader(int mode, int kind) {
    m_nQueryMode = mode;
    const std::string text = kind != 0
                                 ? "H|" + std::to_string(m_nBoardNumber) + "|" + std::to_string(mode) + "|"
                                 : std::string("H|0|0|");
    SendRequest(text, kind);
}

// Expects four records in order: the seven-field "H" record, the two numbers, the widths and the
// titles. Records before the "H" are consumed and skipped. If the data ends before the numbers,
// the outputs stay untouched, so callers must initialise them.
void CListBaseCtrl::ReadHeaderRecords(int& a, int& b, std::string& widths, std::string& titles) {
    bool headerSeen = false;
    CBufferParser numbers;
    for (;;) {
        const std::string record = ReadRecord(0);
        if (record.empty()) {
            return;
        }
        CBufferParser parser;
        parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        Release(record.size());
        if (headerSeen) {
            numbers = parser;
            break;
        }
        if (parser.GetCount() == 7 && parser.GetAt(0) == "H") {
            headerSeen = true;
            m_nUserLevel = parser.GetInt(5);
            m_bMailingList = parser.GetAt(1) == "-1";
        }
    }
    a = numbers.GetInt(0);
    b = numbers.GetInt(1);
    std::string record = ReadRecord(0);
    Release(record.size());
    // ReadRecord keeps zero bytes, so the text is cut at the first one; without one, the whole
    // record is kept.
    widths = record.substr(0, record.find('\0'));
    record = ReadRecord(0);
    Release(record.size());
    titles = record.substr(0, record.find('\0'));
}

void CListBaseCtrl::ReadBoardListHeader() {
    int a = 0;
    int b = 0;
    std::string widths;
    std::string titles;
    ReadHeaderRecords(a, b, widths, titles);
    m_strBoardListWidths = widths;
    if (m_pBoardSelector) {
        m_pBoardSelector->SetHeading(widths.c_str(), titles.c_str());
    }
}

// Skips everything up to the five-field "L" record and adds each later record to the selector. It
// stops at an empty read or at an end record, which is at most two bytes and starts with kEndByte.
void CListBaseCtrl::ReceiveBoardList() {
    bool started = false;
    for (;;) {
        const std::string record = ReadRecord(2);
        if (record.empty()) {
            return;
        }
        Release(record.size());
        const std::vector<std::string> fields = listbase::SplitFields(record);
        if (!started) {
            started = IsPageRecord(fields);
            continue;
        }
        if (record.size() <= 2 && record[0] == kEndByte) {
            return;
        }
        if (m_pBoardSelector) {
            m_pBoardSelector->AddRow(record.substr(0, record.find('\0')));
        }
    }
}

void CListBaseCtrl::OnBoardPicked() {
    m_bNoBoardChosen = false;
    if (m_bBusy || !m_pBoardSelector) {
        return;
    }
    ClearList();
    while (m_pList && m_pList->GetColumnCount() > 0) {
        m_pList->DeleteColumn(0);
        m_pList->ForgetColumn();
    }
    const std::string line = platform::ToCp949(m_pBoardSelector->currentText());
    std::size_t at = line.find_first_not_of(' ');
    // After leading spaces the line must start with a digit: "  12 News" is read from "12 News".
    // Any other line leaves the list empty and marks that no board is chosen.
    if (at == std::string::npos || line[at] < '0' || line[at] > '9') {
        m_bNoBoardChosen = true;
        return;
    }
    // The marks are saved while m_nBoardNumber still holds the old board and loaded once it holds
    // the new one, so this order must stay.
    SaveReadMarks();
    m_nBoardNumber = listbase::LeadingNumber(line.substr(at));
    m_nCurrentRow = 0;
    LoadReadMarks();
    RequestListHeader(1, kBoardHeader);
}

// Stores the widths and titles but creates no columns yet. ReceiveRows does that at the first row,
// when the number of fields is known, and m_bColumnsPending carries the task over.
void CListBaseCtrl::SetupColumns(CSortListCtrl* list) {
    int a = 0;
    int b = 0;
    std::string widths;
    std::string titles;
    ReadHeaderRecords(a, b, widths, titles);
    m_columnWidths.DoParsing(widths.c_str(), static_cast<int>(widths.size()) + 1, '|');
    m_columnTitles.DoParsing(titles.c_str(), static_cast<int>(titles.size()) + 1, '|');
    m_bColumnsPending = true;
    const std::vector<std::string> titleFields = Fields(m_columnTitles);
    // Roles are looked for only among columns that have both a width and a title: five widths and
    // six titles give five columns.
    const listbase::ColumnRoles roles = listbase::FindColumnRoles(
        titleFields, static_cast<std::size_t>(std::min(m_columnWidths.GetCount(), m_columnTitles.GetCount())),
        m_nKeyColumn);
    m_nKeyColumn = roles.keyColumn;
    m_nCountColumn = roles.countColumn;
    if (list) {
        list->SetHitValueColumn(m_nCountColumn);
        if (roles.titleColumn >= 0) {
            list->SetHitColoredColumn(roles.titleColumn);
        }
    }
}

// Old columns are removed from the front until none is left, with DeleteColumn and ForgetColumn
// called as a pair, as in OnBoardPicked. The new ones are built from the stored widths and titles,
// the row's field count and the list font's height.
void CListBaseCtrl::CreateColumns(int fieldCount, CSortListCtrl* list) {
    if (!list) {
        return;
    }
    while (list->GetColumnCount() > 0) {
        list->DeleteColumn(0);
        list->ForgetColumn();
    }
    LOGFONT lf;
    ReadProfileFont("List Font", lf);
    const std::vector<listbase::ColumnSpec> columns =
        listbase::MakeColumns(Fields(m_columnWidths), Fields(m_columnTitles), fieldCount,
                              static_cast<int>(lf.lfHeight), m_nKeyColumn, listbase::kListColumns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        list->InsertColumn(static_cast<int>(i), columns[i].rightAligned ? 1 : 0, columns[i].heading,
                           columns[i].width);
    }
}

// Rows.

void CListBaseCtrl::ReceiveRows(CSortListCtrl* list, int row) {
    if (!list) {
        return;
    }
    const std::string first = ReadRecord(2);
    if (first.empty()) {
        return;
    }
    const std::vector<std::string> firstFields = listbase::SplitFields(first);
    // A page record is consumed here. A header is left for ReadHeaderRecords, which must read the
    // "H" record itself, and a plain row stays unreleased so that the loop below reads it again as
    // its first row.
    if (IsPageRecord(firstFields)) {
        Release(first.size());
    } else if (IsHeaderRecord(firstFields)) {
        int a = 0;
        int b = 0;
        std::string widths;
        std::string titles;
        ReadHeaderRecords(a, b, widths, titles);
    }
    int index = list->GetItemCount();
    std::vector<int> widths;
    for (int i = 0; i < m_columnWidths.GetCount(); ++i) {
        widths.push_back(m_columnWidths.GetInt(i));
    }
    for (;;) {
        const std::string record = ReadRecord(2);
        if (record.empty()) {
            break;
        }
        std::vector<std::string> fields = listbase::SplitFields(record);
        // This test must come before the Release below, or ReadHeaderRecords would miss the "H"
        // record it waits for. The columns keep their widths and titles; only the user level and
        // the mailing list flag are updated.
        if (IsHeaderRecord(fields)) {
            int a = 0;
            int b = 0;
            std::string w;
            std::string t;
            ReadHeaderRecords(a, b, w, t);
            continue;
        }
        Release(record.size());
        if (record[0] == '\0' || record[0] == kEndByte) {
            break;
        }
        if (IsPageRecord(fields)) {
            continue;
        }
        // Only rows go to the capture file; the page record is the protocol's own.
        if (m_bCaptureOn && !m_bCapturePaused && m_pCaptureFile) {
            bool failed = false;
            for (const std::string& field : fields) {
                failed |= std::fputs((field + " ").c_str(), m_pCaptureFile) < 0;
            }
            // Flushing after each row brings a write error to light at once. The file is then
            // closed and the pointer cleared, so no later row is written to a closed file.
            failed |= std::fputs("\n", m_pCaptureFile) < 0 || std::fflush(m_pCaptureFile) != 0;
            if (failed) {
                ShowMessage(kCaptureFailed, platform::MB_ICONINFORMATION);
                std::fclose(m_pCaptureFile);
                m_pCaptureFile = nullptr;
                m_bCaptureOn = false;
                break;
            }
        }
        if (m_bColumnsPending) {
            CreateColumns(static_cast<int>(fields.size()), list);
            m_bColumnsPending = false;
        }
        // m_nLastKey follows the newest row and is where RequestNextPage continues from. A row too
        // short to have the key column leaves the previous key in place.
        if (m_nKeyColumn >= 0 && static_cast<std::size_t>(m_nKeyColumn) < fields.size()) {
            m_nLastKey = listbase::LeadingNumber(fields[static_cast<std::size_t>(m_nKeyColumn)]);
        }
        list->SetRow(index, listbase::RebuildRow(fields, widths), kUnreadImage);
        ++index;
        ++m_nRowsReceived;
    }
    // 'G' closes the page: the pending mark goes and the given row is selected if the list reaches
    // that far. Otherwise the lock that OnSvcData released on arrival is taken back until the next
    // batch.
    if (LastSubCode() == 'G') {
        ApplyReadMarks();
        m_bPagePending = false;
        list->ClearSortMark();
        list->viewport()->update();
        if (row >= 0 && row < list->GetItemCount()) {
            list->SelectRow(row, TRUE);
            list->ScrollRowToLine(row, 0);
        }
        if (m_bListMode) {
            list->setFocus();
        } else if (m_pTextPane) {
            m_pTextPane->setFocus();
        }
    } else {
        TakeLock();
    }
}

// Stores records as they came, up to the first zero byte, without RebuildRow, column setup or an
// update of m_nLastKey.
void CListBaseCtrl::AppendRawRows(CSortListCtrl* list) {
    for (;;) {
        const std::string record = ReadRecord(2);
        if (record.empty()) {
            return;
        }
        Release(record.size());
        if (record.size() <= 2 && record[0] == kEndByte) {
            return;
        }
        if (list) {
            list->SetRow(list->GetItemCount(), record.substr(0, record.find('\0')), kUnreadImage);
        }
    }
}

// The last row present becomes the current one, so ReceiveRows selects it again after adding the
// new rows: 20 rows give 19, and an empty list gives 0. Board 12 in mode 1 from position 0 with a
// page size of 20 sends "L|12|1 |0|20|".
void CListBaseCtrl::RequestList(int position, int kind) {
    if (m_pList) {
        m_nCurrentRow = m_pList->GetItemCount() - 1;
    }
    m_nCurrentRow = std::max(m_nCurrentRow, 0);
    m_nRowsReceived = 0;
    m_bPagePending = true;
    SendRequest("L|" + std::to_string(m_nBoardNumber) + "|" + std::to_string(m_nQueryMode) + " " +
                    (m_nQueryMode == 1 ? std::string() : m_strQueryWord) + "|" + std::to_string(position) +
                    "|" + std::to_string(m_nPageSize) + "|",
                kind);
}

// Paging.

void CListBaseCtrl::RequestNextPage(CSortListCtrl* list, int keyColumn, int, int) {
    if (m_bBusy || m_bPagePending || !list) {
        return;
    }
    const int rows = list->GetItemCount();
    int key = m_nLastKey;
    // m_nLastKey describes m_pList only, so for another list, or while it is still -1, the key
    // comes from the last row's cell.
    if (list != m_pList.get() || m_nLastKey == -1) {
        // The last row's key, read whole within 8 bytes.
        key = listbase::LeadingNumber(listbase::WholeKey(list->GetCellText(rows - 1, keyColumn), 7));
    }
    // The next page starts one below the last key, so 101 asks from 100. Key 1 would give position
    // 0, which is what the first page is requested with, so keys below 2 count as the end.
    if (rows > 0 && key >= 2) {
        RequestList(key - 1, kListPage);
        return;
    }
    ShowMessage(rows == 0 ? kNoNextNumber : kNoMoreItems, platform::MB_ICONINFORMATION);
    list->setFocus();
}

// Drops the text files in the temporary directory and any search before asking from position 0.
// The kind kItemRequest makes SendRequest use the letter 'U' instead of 'L'.
void CListBaseCtrl::RequestFirstPage() {
    DeleteFiles(m_strTempDir, "*.TXT");
    ClearList();
    m_nQueryMode = 1;
    m_strQueryWord.clear();
    RequestList(0, kItemRequest);
}

void CListBaseCtrl::MoveToItemInList() {
    int keyColumn = m_nKeyColumn;
    int count = 0;
    MoveToItem(ReportList(), keyColumn, count);
}

void CListBaseCtrl::MoveToItem(CSortListCtrl* list, int& keyColumn, int& count) {
    CNumberInputDlg dialog(this);
    dialog.m_strCaption = kMoveCaption;
    dialog.m_strLabel = kMoveLabel;
    if (list) {
        dialog.m_nNumber = static_cast<unsigned>(
            std::max(listbase::LeadingNumber(list->GetCellText(std::max(m_nCurrentRow, 0), keyColumn)), 0));
    }
    if (dialog.DoModal() == platform::IDOK) {
        // RequestList takes an int, so 0 and anything above INT_MAX, such as 4000000000, is
        // refused before the list is cleared.
        if (dialog.m_nNumber != 0 && dialog.m_nNumber <= static_cast<unsigned>(INT_MAX)) {
            ClearList();
            RequestList(static_cast<int>(dialog.m_nNumber), kListPage);
            count = list ? list->GetItemCount() : 0;
        } else {
            ShowMessage(kNumberOutOfRange, platform::MB_ICONINFORMATION);
        }
    }
    update();
}

void CListBaseCtrl::ClearList() {
    m_bPagePending = false;
    m_nRowsReceived = 0;
    m_nCurrentRow = 0;
    if (m_pList) {
        m_pList->DeleteAllItems();
    }
}

// Reply records.

void CListBaseCtrl::OnReplyRecord(CBufferParser& parser) {
    const std::string keyword = platform::AsciiUpper(parser.GetAt(0));
    if (keyword == "SYS") {
        OnSysAnswer(parser);
        return;
    }
    if (keyword == "OKAGREE" || keyword == "NOAGREE") {
        // The record is put together again with a closing bar, so "OKAGREE|5" becomes
        // "OKAGREE|5|". Posting the command lets this call return before it is handled, so the
        // text has to be kept in a member.
        m_strPendingText.clear();
        for (int i = 0; i < parser.GetCount(); ++i) {
            m_strPendingText += parser.GetAt(i) + "|";
        }
        m_bAgreeList = true;
        PostMessage(WM_COMMAND, keyword == "OKAGREE" ? 7 : 8, 0);
        return;
    }
    if (parser.GetCount() < 2) {
        platform::MessageBox(this, kInvalidInfo, kNotice, platform::MB_OK | platform::MB_ICONSTOP);
        return;
    }
    if (parser.GetAt(0) == "Y" || (m_nServiceType >= 22 && m_nServiceType <= 28)) {
        SetUpPictures(parser);
    } else {
        m_nPictureIndex = 0;
        ShowMessage(kInvalidInfo, platform::MB_ICONINFORMATION);
    }
}

// Covers an upload from the go-ahead to the result. 'K' with CONTINUE sends the temporary file's
// name, and 'P' brings the outcome. For both, a record that is not a REPLY is handed back
// unreleased.
void CListBaseCtrl::ReplyExchange(WPARAM letter, LPARAM lParam) {
    const std::string record = ReadRecord(1);
    if (record.empty()) {
        return;
    }
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    const std::string keyword = platform::AsciiUpper(parser.GetAt(0));
    switch (static_cast<char>(letter)) {
    case 'K':
        if (keyword != "REPLY") {
            HandBack(letter, lParam);
            return;
        }
        Release(record.size());
        if (platform::AsciiUpper(parser.GetAt(1)) == "CONTINUE") {
            SendUpload("1|" + m_strTempFile + "|");
            // While this is set, OnSvcData does not release the lock, which has to last until the
            // 'P' answer.
            m_bUploadPending = true;
        }
        return;
    case 'P': {
        if (keyword != "REPLY") {
            HandBack(letter, lParam);
            return;
        }
        Release(record.size());
        DeleteTempFile();
        m_bMailReplyPending = false;
        m_bUploadPending = false;
        // OnSvcData leaves the lock alone during an upload, so the end of the exchange must free
        // it here.
        ReleaseLock();
        const std::string result = platform::AsciiUpper(parser.GetAt(1));
        const bool good =
            result.find("OK") != std::string::npos || result.find("SUCCESS") != std::string::npos;
        PlayPrompt(good ? "File Upload Wave File" : "File UpDown Error Wave File", TRUE);
        if (parser.GetCount() >= 3) {
            ShowMessage(parser.GetAt(2), platform::MB_ICONINFORMATION);
        }
        return;
    }
    case 'M':
        Release(record.size());
        TakeLock();
        return;
    default:
        return;
    }
}

// Selection.

BOOL CListBaseCtrl::CheckSelection(CSortListCtrl* list, BOOL multiple, const std::string& caption) {
    int selected = 0;
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        selected += list->IsRowSelected(row) ? 1 : 0;
    }
    if (selected == 0) {
        ShowMessage(kNothingSelected, platform::MB_ICONINFORMATION);
        return FALSE;
    }
    if (selected >= 2 && !multiple) {
        ShowMessage(caption + kNoMultiple, platform::MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

// In list mode the caller's row is replaced by the last selected one; otherwise the row passed in
// is used as it is.
void CListBaseCtrl::GetCurrentKey(CSortListCtrl* list, int& row, int keyColumn, std::string& key,
                                  std::size_t size) {
    if (m_bListMode && list) {
        row = list->GetLastSelected();
    }
    ReadRowKey(list, row, keyColumn, key, size);
}

// The size counts a closing zero, so 8 admits keys of up to 7 bytes, and the test for 0 keeps the
// subtraction from wrapping. A row outside the list gives an empty key.
void CListBaseCtrl::ReadRowKey(CSortListCtrl* list, int row, int keyColumn, std::string& key,
                               std::size_t size) const {
    key.clear();
    if (list && row >= 0 && row < list->GetItemCount()) {
        // A key is read whole: one longer than the buffer is refused, never cut into another key.
        key = listbase::WholeKey(list->GetCellText(row, keyColumn), size > 0 ? size - 1 : 0);
    }
}

// Returns 2 when several keys were gathered and 1 when a single one was read. Neither says that a
// key was obtained, so callers must also check keys for being empty.
int CListBaseCtrl::GetSelectedKeys(CSortListCtrl* list, int& row, int keyColumn, std::string& keys,
                                   std::size_t size, BOOL multiple) {
    std::vector<std::string> cells;
    for (int r = 0; list && r < list->GetItemCount(); ++r) {
        if (list->IsRowSelected(r)) {
            cells.push_back(list->GetCellText(r, keyColumn));
        }
    }
    if (multiple && cells.size() > 1) {
        SetSelectedKeyText(keys, cells, size);
        row = list->GetLastSelected();
        return 2;
    }
    GetCurrentKey(list, row, keyColumn, keys, size);
    return 1;
}

void CListBaseCtrl::SetSelectedKeyText(std::string& keys, const std::vector<std::string>& cells,
                                       std::size_t size) {
    std::vector<std::string> whole;
    for (const std::string& cell : cells) {
        whole.push_back(listbase::WholeKey(cell, size > 0 ? size - 1 : 0));
    }
    keys = listbase::BuildKeyList(whole, size);
    // An empty result means the selection was refused, and the user has been told by the time this
    // returns.
    if (keys.empty()) {
        ShowMessage(kTooManySelected, platform::MB_ICONINFORMATION);
    }
}

// Uses the first column whose heading contains one of the kUserIdHeadings words. TRUE says that
// such a column exists, not that the id has any text.
BOOL CListBaseCtrl::GetUserId(CSortListCtrl* list, std::string& id) {
    if (!list) {
        return FALSE;
    }
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        const std::string heading = list->GetColumnText(column);
        const bool names =
            std::any_of(std::begin(kUserIdHeadings), std::end(kUserIdHeadings),
                        [&](const char* word) { return platform::ContainsText(heading, word); });
        if (!names) {
            continue;
        }
        const int row = m_bListMode ? list->GetFirstSelected() : m_nCurrentRow;
        id = platform::TruncateDbcs(list->GetCellText(row, column), kUserIdBytes);
        return TRUE;
    }
    return FALSE;
}

void CListBaseCtrl::GetColumnText(CSortListCtrl* list, int row, std::string& text,
                                  const std::string& heading) {
    text.clear();
    if (!list || list->GetColumnCount() == 0) {
        return;
    }
    // The search runs from the right and starts with the last column as its answer. With five
    // columns and no matching heading, the text of column 4 is returned, and the caller is not
    // told that nothing matched.
    int found = list->GetColumnCount() - 1;
    for (int column = list->GetColumnCount() - 1; column >= 0; --column) {
        if (platform::ContainsText(list->GetColumnText(column), heading)) {
            found = column;
            break;
        }
    }
    text = platform::TruncateDbcs(list->GetCellText(row, found), kColumnTextBytes);
}
