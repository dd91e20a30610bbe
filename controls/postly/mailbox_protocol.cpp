// mailbox_protocol.cpp: the mailbox's dispatcher, requests, header, rows, tabs and closing.
#include "controls/postly/mailbox_protocol.h"

#include "controls/postly/postly_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>

namespace postly {
namespace {

// Host notices enter through OnSvcData, which gives back the host lock and passes each letter to a
// handler that peeks at a record, releases it and tells view_. Requests leave through SendRequest,
// which stores their kind in requestKind_; the next 'L' reply is read according to that kind in
// OnListReply. Received rows are sorted into the three boxes_, and tab_ selects the one shown. The
// lock is held from a request, or from an unfinished delivery, until the next notice. Letters
// marked for deletion are settled in CloseMailbox.
constexpr BYTE kEndRecord = 4;

bool StartsWith(const std::string& field, char c) {
    return !field.empty() && field.front() == c;
}

} // namespace

// Copies the text up to the first NUL without consuming anything. The length is that of the whole
// piece, which is what UpdateSvcData must be given. Callers test the length and not the text,
// because a piece that begins with NUL gives an empty text.
std::string CMailboxProtocol::PeekRecord(short option, long& length) {
    const std::string_view data = link_.GetSvcData(option);
    length = static_cast<long>(data.size());
    return std::string(data.substr(0, data.find('\0')));
}

void CMailboxProtocol::HandBack(WPARAM letter, LPARAM lParam) {
    link_.SendMsg(2, kMsgHostEvent, letter, lParam, 0);
}

void CMailboxProtocol::OnSvcData(WPARAM letter, LPARAM lParam) {
    // The lock goes back before any handler runs. Handlers that expect more data, or send a new
    // request, take it again.
    ReleaseHostLock();
    switch (letter) {
    case '6':
        // The opening runs once; a repeated '6' neither sends the first requests again nor goes
        // back to the client.
        if (!opened_) {
            opened_ = true;
            OnOpen();
            HandBack(letter, lParam);
        }
        break;
    case '7':
        CloseMailbox();
        HandBack(letter, lParam);
        break;
    case 'K':
        OnReplyRecord();
        break;
    case 'L':
        // With nothing waiting, the stored request kind must not be acted on: after a header
        // request it would send another list request.
        if (!link_.GetSvcData(0).empty()) {
            OnListReply();
        }
        break;
    case 'P':
        OnInfoRecord();
        break;
    case 'b':
        view_.OnBannerNotice();
        break;
    case 'O':
        OnLetterText();
        break;
    case 'M':
        OnTransferResult();
        break;
    default:
        // Letters of parts this control does not serve go back to the client.
        HandBack(letter, lParam);
        break;
    }
}

void CMailboxProtocol::OnOpen() {
    if (mode_ == 5 || mode_ == 6) {
        SendRequest("ADIMGINFO|", kKindOther);
    } else if (mode_ == 7 || mode_ == 8) {
        // The composer is opened before the question is sent, because the answer is delivered to
        // the view through OnMultiAttach.
        view_.OpenComposer();
        if (mode_ == 7) {
            SendRequest("MULTIATTACH|", kKindOther);
        }
    }
}

void CMailboxProtocol::OnReplyRecord() {
    long length = 0;
    const std::string record = PeekRecord(0, length);
    if (length <= 0) {
        return;
    }
    const std::vector<std::string> fields = SplitFields(record);
    const std::string keyword = fields.empty() ? std::string() : platform::AsciiUpper(fields[0]);
    // A missing field reads as empty text, so short records need no size test at each use.
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    if (keyword == "FW") {
        link_.UpdateSvcData(length);
        if (field(1) == "OK" || field(1) == "ok") {
            view_.ShowMessage(kForwarded, platform::MB_ICONINFORMATION);
        } else if (fields.size() < 3) {
            // Without a reason the message stands alone, not followed by an empty line.
            view_.ShowMessage(kForwardFailed, platform::MB_ICONINFORMATION);
        } else {
            view_.ShowMessage(std::string(kForwardFailed) + "\n" + field(2), platform::MB_ICONINFORMATION);
        }
    } else if (keyword == "QUIT") {
        link_.UpdateSvcData(length);
        view_.ShowMessage(field(1), platform::MB_ICONINFORMATION);
        // The answer to the host goes out before CloseMailbox, which may stop to ask about marked
        // letters and send a request of its own.
        SendRequest("QUIT|", kKindOther);
        CloseMailbox();
    } else if (keyword == "RET") {
        link_.UpdateSvcData(length);
        view_.OnRetAnswer(ReadRetAnswer(fields));
    } else if (keyword == "COPY") {
        link_.UpdateSvcData(length);
        view_.OnCopyAnswer(field(2), field(4));
    } else if (keyword == "D") {
        link_.UpdateSvcData(length);
        if (!field(3).empty()) {
            view_.ShowMessage(field(3), platform::MB_ICONINFORMATION);
        }
        // CloseMailbox returns after sending its "D" request without ending the service; a "D"
        // answer continues the closing here. An "R" answer only shows its text.
        view_.PostCommand(kCloseCommand);
    } else if (keyword == "R") {
        link_.UpdateSvcData(length);
        if (!field(3).empty()) {
            view_.ShowMessage(field(3), platform::MB_ICONINFORMATION);
        }
    } else {
        // The record has only been peeked at, so it is handed back unreleased and the client can
        // still read it.
        HandBack('K', 0);
    }
}

void CMailboxProtocol::OnInfoRecord() {
    long length = 0;
    const std::string record = PeekRecord(0, length);
    if (length <= 0) {
        return;
    }
    // Every 'P' record is released: one left in the ring would stall every later delivery.
    link_.UpdateSvcData(length);
    const std::vector<std::string> fields = SplitFields(record);
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    switch (KindOfInfoRecord(field(0))) {
    case InfoKind::Password:
        view_.OnPasswordAnswer(ReadPasswordAnswer(fields));
        break;
    case InfoKind::AttList:
        view_.OnAttachListAnswer(ReadAttachList(fields));
        break;
    case InfoKind::MultiAttach:
        if (fields.size() > 1) {
            view_.OnMultiAttach(platform::ContainsText(fields[1], "YES"));
        }
        break;
    case InfoKind::MimeInfo:
        // A record that cannot be read as MIME details is dropped without a message; it was
        // already released above.
        if (const auto answer = ReadMimeInfo(fields)) {
            view_.OnMimeInfo(*answer);
        }
        break;
    case InfoKind::Spam:
        if (fields.size() > 1) {
            view_.ShowMessage(fields[1], platform::MB_ICONINFORMATION);
        }
        break;
    case InfoKind::Ad:
        view_.OnAdRecord(field(1), field(2), field(3));
        break;
    case InfoKind::None:
        // Unknown records end here and are not handed back, unlike those of 'K', since they have
        // been released.
        break;
    }
}

void CMailboxProtocol::OnLetterText() {
    const std::string_view data = link_.GetSvcData(1);
    // An earlier notice took these pieces already: nothing is arriving, and no lock is taken.
    if (data.empty()) {
        return;
    }
    // The copy is taken before the release: the ring's bytes are the host's.
    const std::string text(data);
    link_.UpdateSvcData(static_cast<long>(data.size()));
    TakeHostLock();
    // Sub code 'G' marks the last piece. Between pieces the lock stays held until the next notice;
    // after the last one it is given back before the view gets the text.
    const bool last = link_.LastSubCode() == 'G';
    if (last) {
        ReleaseHostLock();
    }
    view_.OnLetterText(text, last);
}

void CMailboxProtocol::OnTransferResult() {
    long length = 0;
    const std::string record = PeekRecord(0, length);
    if (length <= 0) {
        return;
    }
    link_.UpdateSvcData(length);
    view_.OnTransferResult(ReadTransferResult(SplitFields(record)));
}

void CMailboxProtocol::SendRequest(const std::string& text, int kind) {
    // The kind stays in force until another request replaces it, so it decides how later 'L'
    // replies are read. It also chooses the command: 'U' for kKindOther, 'L' for the rest.
    requestKind_ = kind;
    TakeHostLock();
    link_.PutSvcData(text);
    link_.SendMsg(1, kMsgHostCommand, kind == kKindOther ? 'U' : 'L', 0, 0);
}

// Uploads, like jumps below, leave requestKind_ alone, so a list reply is still read by the kind
// of the last SendRequest.
void CMailboxProtocol::SendUpload(const std::string& text) {
    TakeHostLock();
    link_.PutSvcData(text);
    link_.SendMsg(1, kMsgHostCommand, 'R', 0, 0);
}

void CMailboxProtocol::SendJump(const std::string& text) {
    TakeHostLock();
    link_.PutSvcData(text);
    link_.SendMsg(1, kMsgHostCommand, 'J', 0, 0);
}

void CMailboxProtocol::TakeHostLock() {
    // A lock that is already set is adopted and not taken twice. ReleaseHostLock will then release
    // it like one taken here.
    lockHeld_ = link_.QueryLock();
    if (lockHeld_) {
        return;
    }
    lockHeld_ = true;
    link_.TakeLock();
}

void CMailboxProtocol::ReleaseHostLock() {
    if (lockHeld_) {
        lockHeld_ = false;
        link_.ReleaseLock();
    }
}

void CMailboxProtocol::RequestListHeader(int mode, int kind) {
    // Kept because RequestList sends this mode again when the rows are requested.
    searchMode_ = mode;
    char text[64];
    std::snprintf(text, sizeof text, "H|%d|%d|", kBoxNumber, mode);
    SendRequest(text, kind);
}

void CMailboxProtocol::RequestList(int position, int kind) {
    // Rows of the reply are appended, so the old ones must go first or they would appear twice.
    // rowsReceived_ is not reset here; callers that start afresh do that.
    for (auto& box : boxes_) {
        box.clear();
    }
    for (auto& states : states_) {
        states.clear();
    }
    char head[64];
    // The closing space separates the mode from the search word: mode 3, word "kim" and position 0
    // give "|3 kim|0|" before the page size. With no word the space remains.
    std::snprintf(head, sizeof head, "L|%d|%d ", kBoxNumber, searchMode_);
    char tail[64];
    std::snprintf(tail, sizeof tail, "|%d|%d|", position, kPageSize);
    SendRequest(head + searchWord_ + tail, kind);
}

void CMailboxProtocol::StartSearch(int mode, const std::string& word, int kind) {
    rowsReceived_ = 0;
    currentRow_ = 0;
    view_.FillList({});
    searchMode_ = mode;
    searchWord_ = word;
    // Mode and word must be stored before this call, which builds its request from them.
    RequestList(0, kind);
}

void CMailboxProtocol::RequestFirstPage() {
    rowsReceived_ = 0;
    currentRow_ = 0;
    searchMode_ = 1;
    searchWord_.clear();
    view_.FillList({});
    // Sent as kKindOther, so the command is 'U', yet OnListReply still reads the answer as rows.
    RequestList(0, kKindOther);
}

void CMailboxProtocol::OnListReply() {
    switch (requestKind_) {
    case kKindHeader:
        SetupColumns();
        // The header brings only the columns, so the rows are requested next, and their reply
        // comes back as kKindList.
        RequestList(0, kKindList);
        break;
    case 3:
    case kKindList:
    case kKindOther:
        // Must be set before ReceiveRows, which may send a header request and store kKindHeader;
        // setting it afterwards would make the header reply be read as rows.
        requestKind_ = kKindList;
        ReceiveRows();
        break;
    case kKindRowsThenSelect:
        ReceiveRows();
        view_.SelectRow(currentRow_);
        break;
    case kKindSelect:
        view_.SelectRow(currentRow_);
        break;
    default:
        break;
    }
}

bool CMailboxProtocol::ReadHeaderRecords(std::string& widths, std::string& titles) {
    const auto take = [this](std::string& out) {
        long length = 0;
        out = PeekRecord(0, length);
        if (length <= 0) {
            return false;
        }
        link_.UpdateSvcData(length);
        return true;
    };
    std::string record;
    // Records before the header are released and dropped. The header has seven fields and begins
    // with 'H'; if the data runs out first, the result is false and what was read is gone.
    for (;;) {
        if (!take(record)) {
            return false;
        }
        const std::vector<std::string> fields = SplitFields(record);
        if (fields.size() == 7 && StartsWith(fields[0], 'H')) {
            break;
        }
    }
    // The record after the 'H' record holds two numbers of the host's that the list does not use.
    return take(record) && take(widths) && take(titles);
}

void CMailboxProtocol::SetupColumns() {
    std::string widths;
    std::string titles;
    // An incomplete header leaves the previous columns and their roles in place.
    if (!ReadHeaderRecords(widths, titles)) {
        return;
    }
    widths_ = SplitFields(widths);
    titles_ = SplitFields(titles);
    widthNumbers_.clear();
    for (const std::string& width : widths_) {
        widthNumbers_.push_back(LeadingNumber(width));
    }
    // The columns cannot be made yet, because MakeColumns also needs the field count of a row.
    // ReceiveRows makes them when the first ordinary row arrives.
    columnsPending_ = true;
    // Only columns with both a width and a title count: five widths and four titles give four.
    const std::size_t known = std::min(widths_.size(), titles_.size());
    const ColumnRoles roles = FindColumnRoles(titles_, known, keyColumn_);
    keyColumn_ = roles.keyColumn;
    countColumn_ = roles.countColumn;
}

void CMailboxProtocol::InsertColumns(int rowFields) {
    const std::size_t known = std::min(widths_.size(), titles_.size());
    const ColumnRoles roles{keyColumn_, countColumn_,
                            FindColumnRoles(titles_, known, keyColumn_).titleColumn};
    view_.SetColumns(
        MakeColumns(widths_, titles_, rowFields, view_.ListFontHeight(), keyColumn_, kMailColumns), roles);
}

void CMailboxProtocol::ReceiveRows() {
    bool notices = false;
    {
        long length = 0;
        const std::string first = PeekRecord(2, length);
        if (length > 0) {
            const std::vector<std::string> fields = SplitFields(first);
            // The second field of the first record decides for the whole delivery: "A" sends all
            // its rows to the notice list. A first record that is neither 'L' nor 'H' stays
            // unreleased, so the loop below reads it as a row.
            notices = fields.size() > 1 && fields[1] == "A";
            if (fields.size() == 5 && StartsWith(fields[0], 'L')) {
                link_.UpdateSvcData(length);
            } else if (fields.size() == 7 && StartsWith(fields[0], 'H')) {
                SetupColumns();
            }
        }
    }
    for (;;) {
        long length = 0;
        const std::string record = PeekRecord(2, length);
        if (length <= 0) {
            break;
        }
        if (static_cast<BYTE>(record.empty() ? 0 : record.front()) == kEndRecord) {
            // The end record is released too: left behind, it would end every later reply at once.
            link_.UpdateSvcData(length);
            break;
        }
        const std::vector<std::string> fields = SplitFields(record);
        // Tested before the release below, because ReadHeaderRecords looks for this record itself
        // and releases it together with the three that follow.
        if (fields.size() == 7 && StartsWith(fields[0], 'H')) {
            SetupColumns();
            continue;
        }
        link_.UpdateSvcData(length);
        if (fields.size() == 5 && StartsWith(fields[0], 'L')) {
            continue;
        }
        // Notice rows go straight to the view; they enter no box and are not counted in
        // rowsReceived_.
        if (notices) {
            view_.AddNoticeRow(record);
            continue;
        }
        if (columnsPending_) {
            InsertColumns(static_cast<int>(fields.size()));
            columnsPending_ = false;
        }
        // A row with fewer fields than there are widths is rebuilt from the column widths; any
        // other is kept as received.
        SortRowIntoBox(fields.size() < widthNumbers_.size() ? RebuildRow(fields, widthNumbers_) : record);
        ++rowsReceived_;
    }
    if (link_.LastSubCode() == 'G') {
        view_.FillList(BoxRowsWithImages(tab_));
        view_.SelectRow(currentRow_);
        if (firstList_) {
            // Cleared before the request, so this happens once. The header reply requests the rows
            // again, and that second list is shown with the columns the header describes.
            firstList_ = false;
            RequestListHeader(1, kKindHeader);
        }
    } else {
        // More pieces are to come, so the lock is held until the next notice, and the list is not
        // filled yet.
        TakeHostLock();
    }
}

void CMailboxProtocol::SortRowIntoBox(const std::string& row) {
    const std::vector<std::string> fields = SplitFields(row);
    const int box = BoxOfRow(fields.empty() ? std::string_view() : std::string_view(fields[0]));
    boxes_[static_cast<std::size_t>(box)].push_back(row);
    // states_ runs parallel to boxes_ by row index, with 1 for a new letter and 2 for a read one.
    // The replied box has no states, which is why MarkRow refuses that tab.
    if (box == 0) {
        states_[0].push_back(1);
    } else if (box == 1) {
        states_[1].push_back(2);
    }
}

int CMailboxProtocol::KeyOfRow(const std::string& row) const {
    const std::vector<std::string> fields = SplitFields(row);
    // 0 stands for "no key", given when the key column is unknown or the row is too short;
    // BoxRowsWithImages does not look up marks for it.
    return keyColumn_ >= 0 && static_cast<std::size_t>(keyColumn_) < fields.size()
               ? LeadingNumber(fields[static_cast<std::size_t>(keyColumn_)])
               : 0;
}

int CMailboxProtocol::GetNewestLetterNumber() const {
    int newest = 1;
    for (const auto& box : boxes_) {
        if (box.size() >= 2) {
            newest = std::max(newest, KeyOfRow(box.front()));
        }
    }
    return newest;
}

std::vector<std::pair<std::string, int>> CMailboxProtocol::BoxRowsWithImages(int box) const {
    std::vector<std::pair<std::string, int>> rows;
    if (box < 0 || box > 2) {
        return rows;
    }
    for (const std::string& row : boxes_[static_cast<std::size_t>(box)]) {
        const std::vector<std::string> fields = SplitFields(row);
        int image = BoxOfRow(fields.empty() ? std::string_view() : std::string_view(fields[0]));
        const int key = KeyOfRow(row);
        if (key != 0 && marks_.Contains(key)) {
            // Images 0 to 2 show the letter's own state; 3 replaces them while the letter is
            // marked for deletion.
            image = 3;
        }
        rows.emplace_back(row, image);
    }
    return rows;
}

bool CMailboxProtocol::MarkRow(int row, char mark) {
    if (tab_ > 1 || row < 0) {
        return false;
    }
    auto& box = boxes_[static_cast<std::size_t>(tab_)];
    auto& states = states_[static_cast<std::size_t>(tab_)];
    if (static_cast<std::size_t>(row) >= box.size() || static_cast<std::size_t>(row) >= states.size()) {
        return false;
    }
    std::string& record = box[static_cast<std::size_t>(row)];
    // An empty status field has no character to overwrite, so the mark is inserted: with '*',
    // "|12|" becomes "*|12|". The row stays in its box, but BoxRowsWithImages reads the new status
    // and gives the new image.
    if (record.empty() || record.front() == '|') {
        record.insert(record.begin(), mark);
    } else {
        record.front() = mark;
    }
    states[static_cast<std::size_t>(row)] = 2;
    return true;
}

void CMailboxProtocol::SelectTab(int tab) {
    if (tab < 0 || tab > 2) {
        return;
    }
    // Stored because ReceiveRows fills the list from the same tab when a delivery ends.
    tab_ = tab;
    view_.FillList(BoxRowsWithImages(tab));
}

void CMailboxProtocol::CloseMailbox() {
    keysOff_ = true;
    if (!marks_.Empty()) {
        if (view_.ShowMessage(kConfirmDelete, platform::MB_ICONQUESTION | platform::MB_YESNO) ==
            platform::IDYES) {
            // The numbers are joined before the marks are cleared. Letters 5 and 8 end the request
            // with "|5,8|".
            const std::string numbers = marks_.Joined();
            marks_.Clear();
            char head[32];
            std::snprintf(head, sizeof head, "D|%d|", kBoxNumber);
            SendRequest(head + numbers + "|", kKindOther);
        } else {
            // Both answers leave the marks empty, so the next call goes straight to EndService and
            // does not ask again.
            marks_.Clear();
            view_.PostCommand(kCloseCommand);
        }
        return;
    }
    view_.EndService();
}

} // namespace postly
