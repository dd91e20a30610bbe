// chat_packets.cpp: the handlers of the host's chat letters. Streamed letters (configuration,
// lists, dialog answers) are joined in the session's packet buffer and taken out as NUL-terminated
// records; the others are pulled one record at a time. Every record is read with the session's
// bounded extractors, so a malformed or oversized record is cut, never overrun.
#include "controls/chat/chat_packets.h"

#include "chatcommon/common_texts.h"
#include "controls/chat/chat_session.h"
#include "platform/text/cp949.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

namespace {

// "메모리가 부족합니다!!", "메모리오류"
constexpr char kNoMemory[] = "\xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD5\xB4\xCF\xB4\xD9!!";
constexpr char kMemoryTitle[] = "\xB8\xDE\xB8\xF0\xB8\xAE\xBF\xC0\xB7\xF9";
// "패킷이 잘못되었습니다!!", "채팅오류"
constexpr char kBadPacket[] =
    "\xC6\xD0\xC5\xB6\xC0\xCC \xC0\xDF\xB8\xF8\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9!!";
constexpr char kChatErrorTitle[] = "\xC3\xA4\xC6\xC3\xBF\xC0\xB7\xF9";
// "(귓속말)", "제목이", "입실", "퇴실", "사진", "개설자", "대기실"
constexpr char kWhisper[] = "(\xB1\xD3\xBC\xD3\xB8\xBB)";
constexpr char kTitleWord[] = "\xC1\xA6\xB8\xF1\xC0\xCC";
constexpr char kEntered[] = "\xC0\xD4\xBD\xC7";
constexpr char kLeft[] = "\xC5\xF0\xBD\xC7";
constexpr char kPhoto[] = "\xBB\xE7\xC1\xF8";
constexpr char kOwner[] = "\xB0\xB3\xBC\xB3\xC0\xDA";
constexpr char kWaitingRoom[] = "\xB4\xEB\xB1\xE2\xBD\xC7";
// "# 해당되는 회원ID가 없습니다 !!"
constexpr char kNoSuchMember[] =
    "# \xC7\xD8\xB4\xE7\xB5\xC7\xB4\xC2 \xC8\xB8\xBF\xF8ID\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9 !!";

constexpr std::size_t kIdSize = 11;
constexpr std::size_t kLetterSize = 9;
// Nine characters still pass, ten are rejected.
constexpr std::size_t kPhotoIdSize = 9;
// Limits the whole photo path, folder included.
constexpr std::size_t kSharedTextSize = 199;
// Counted in bytes, and a Korean character takes two in CP949: 75 bytes make a short notice, 76 a
// long one.
constexpr std::size_t kShortNoticeBytes = 75;
// For pending kind 78, an answer of up to 74 bytes is a plain message; from 75 on it is parsed as
// user information.
constexpr std::size_t kShortMemberAnswer = 74;
constexpr std::size_t kLongNoticeBytes = 150;

// The values listKind_ holds; 0 there means that the next record is read as a header. WR and GR
// records are header and row in one, while CR rows follow their header.
enum ListKind { kW = 1, kA = 2, kV = 3, kH = 4, kWR = 5, kCR = 6, kWE = 7, kSCAN = 8, kGR = 9 };
// OnInfoContent tests the range kD to kSAVE_OK, so a new kind must keep the run unbroken and the
// range ends up to date. kD, kBB, kJPG and kCMD have no branch there and are released without
// effect.
enum ContentKind { kD = 1, kF = 2, kID = 3, kBB = 4, kJ = 5, kJPG = 6, kCMD = 7, kVOTE = 8, kSAVE_OK = 9 };

// Bits 16 to 31 hold the piece length, at most 65535. For 0x00640047 that is 0x64, 100 bytes, and
// the low word 0x47 is 'G', which marks the last piece.
std::size_t PieceLength(LPARAM lParam) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF);
}

bool IsLastPiece(LPARAM lParam) {
    return (lParam & 0xFFFF) == 'G';
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Fields count from 0. The byte '|' is never the second half of a CP949 character, so the split
// cannot fall inside a Korean one.
std::string Field(std::string_view text, int index, std::size_t size) {
    std::string out;
    CChatSession::GetField(text, index, '|', out, size);
    return out;
}

std::string Word(std::string_view text, int n) {
    std::string out;
    CChatSession::GetWord(text, n, out);
    return out;
}

// Without a NUL, find gives npos and substr keeps the whole text.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The bytes of the first record of a pull with option 0, its NUL included when there is one.
std::size_t RecordLength(std::string_view data) {
    // The bytes "abc", NUL, "de" give 4. Without a NUL the minimum holds the result at
    // data.size(), so no more is released than was pulled.
    return std::min(UpToNul(data).size() + 1, data.size());
}

// A photo's file name: an ID of letters and digits, optionally followed by one extension of
// letters and digits; nothing that could name another folder.
bool IsPlainPhotoName(std::string_view name) {
    // "ab12.jpg" splits into "ab12" and "jpg"; without a dot the whole name is the ID. In "a.b.c"
    // the extension is "b.c", whose dot fails the test, and a name ending in a dot fails on its
    // empty extension.
    const std::size_t dot = name.find('.');
    const std::string_view id = name.substr(0, dot);
    if (id.empty() || id.size() > kPhotoIdSize) {
        return false;
    }
    const auto alnum = [](std::string_view part) {
        for (const char c : part) {
            // Without the cast a CP949 byte could reach isalnum as a negative value, for which its
            // behavior is undefined.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        return true;
    };
    if (!alnum(id)) {
        return false;
    }
    if (dot == std::string_view::npos) {
        return true;
    }
    const std::string_view ext = name.substr(dot + 1);
    return !ext.empty() && alnum(ext);
}

bool IsKindZeroOrThree(int kind) {
    return kind == 0 || kind == 3;
}

} // namespace

// Each OnInfo method handles one letter, and members carry the progress between calls: step_ the
// configuration step, listKind_ how the next list record is read, listState_ what EndList does
// next, the photo members a running download. At the start the chain is configuration record,
// "ID|" request, ID content, lobby list request, rows, picture letter. Both references must
// outlive the object.
CChatHostPackets::CChatHostPackets(CChatSession& session, CChatPacketSite& site)
    : session_(session), site_(site) {}

// A photo still open here is incomplete, so its file is removed. After a finished one photoFd_ is
// -1 and nothing is left to do.
CChatHostPackets::~CChatHostPackets() {
    if (photoFd_ >= 0) {
        ::close(photoFd_);
        ::unlink(photoPath_.c_str());
    }
}

void CChatHostPackets::DrainAll() {
    const std::string_view data = site_.PullHostData(1);
    site_.ReleaseHostData(data.size());
}

void CChatHostPackets::MemoryError() {
    site_.WarningBox(kNoMemory, kMemoryTitle);
    session_.ResetPacket();
}

// Returns to idle after an unknown list header. The wait dialog goes before the box opens, the
// joined bytes are dropped, and pending kind, busy flag and step are reset so that new requests
// can start.
void CChatHostPackets::PacketError() {
    site_.CloseWait();
    site_.WarningBox(kBadPacket, kChatErrorTitle);
    session_.ResetPacket();
    listKind_ = 0;
    site_.SetPendingKind(1);
    site_.SetBusy(false);
    step_ = kNoStep;
}

void CChatHostPackets::ShowNoticeText(const std::string& text) {
    if (text.size() <= kShortNoticeBytes) {
        site_.ShowShortNotice(text);
    } else {
        site_.ShowLongNotice(text);
    }
}

void CChatHostPackets::OnInfoExecSrt() {
    site_.ShowWelcome();
    DrainAll();
}

void CChatHostPackets::OnInfoExit() {
    // Drained first, because the release event is fired through the control that is then closed.
    DrainAll();
    site_.CloseControl();
}

// Configuration.

void CChatHostPackets::OnInfoConf(LPARAM lParam) {
    const std::size_t piece = PieceLength(lParam);
    // The whole piece is taken, not only its first record: a second record waits in the buffer.
    const std::string_view data = site_.PullHostData(1);
    // The announced length is released even when no data came, and a half-joined record is
    // dropped.
    if (data.empty()) {
        site_.ReleaseHostData(piece);
        session_.ResetPacket();
        return;
    }
    // Copies the smaller of the announced and the supplied length: with 100 announced and 80
    // pulled, 80 go in. A result of 0 is treated as lack of memory.
    if (session_.AppendPacket(data.data(), std::min(piece, data.size())) == 0) {
        MemoryError();
        site_.ReleaseHostData(piece);
        return;
    }
    site_.ReleaseHostData(piece);
    std::size_t length = 0;
    const char* record = session_.FindRecord(length);
    // No complete record yet: the bytes stay in the buffer until the next piece is joined to them.
    if (record == nullptr || length == 0) {
        return;
    }
    // The length includes the NUL, hence the minus one. The text is copied before ConsumeRecord
    // gives up the bytes that record points to.
    const std::string text(record, length - 1);
    session_.ConsumeRecord(length);
    HandleConfRecord(text);
}

// Sets step_ before ContinueAfterNotice reads it. Start, enter and leave go on at once; notice and
// quit only show their text here, and ContinueAfterNotice acts on them when it is called with that
// step still set.
void CChatHostPackets::HandleConfRecord(std::string_view record) {
    const std::string text = Field(record, 1, record.size());
    switch (CChatSession::ConfKind(Field(record, 0, record.size()))) {
    case 1:
        step_ = kStepStart;
        site_.ShowStartNotice(text);
        site_.SetPendingKind(1);
        ContinueAfterNotice();
        break;
    case 2:
        step_ = kStepNotice;
        ShowNoticeText(text);
        site_.SetBusy(false);
        break;
    case 3:
        step_ = kStepEnter;
        site_.ShowFlashNote(text);
        ContinueAfterNotice();
        break;
    case 4:
        if (site_.InRoom()) {
            step_ = kStepLeave;
            site_.ShowFlashNote(text);
            ContinueAfterNotice();
        }
        break;
    case 5:
        step_ = kStepQuit;
        site_.CloseWelcome();
        site_.ReleaseStartLock();
        ShowNoticeText(text);
        break;
    default:
        break;
    }
}

// Does the work of the current step. The start step stays set after its request, because
// HandleWaitingRow and EndList look for it to know that the picture letter is still due.
void CChatHostPackets::ContinueAfterNotice() {
    switch (step_) {
    case kStepStart:
        site_.SendToHost(1, "ID|");
        break;
    case kStepNotice:
        step_ = kNoStep;
        break;
    case kStepEnter:
        if (site_.ChatKind() == 3) {
            // Pending kind 14 is entry as audience. It is read now because the end of a list sets
            // the pending kind back to 1.
            site_.SetAudience(site_.PendingKind() == 14);
        }
        // The room panes must exist before the room's data is requested, since the answer is
        // written into them.
        site_.EnterRoomScreen();
        site_.SendToHost(1, "W|MY|");
        break;
    case kStepLeave:
        if (site_.ChatKind() == 3) {
            site_.SetAudience(false);
        }
        if (site_.InRoom()) {
            site_.LeaveRoomScreen();
        }
        if (IsKindZeroOrThree(site_.ChatKind())) {
            // Reset before SendLobbyListRequest, which may take its range from the session.
            session_.ResetRoomRange();
            site_.SetNoMoreRooms(false);
        }
        SendLobbyListRequest();
        break;
    case kStepQuit:
        site_.CloseControl();
        break;
    default:
        break;
    }
}

// Kinds 1 and 2 ask with "W|". For the others, room list setting 2 skips the waiting users and
// asks for audience rows or a room range at once; with any other setting "W|0|" goes first and
// EndList decides about the rooms.
void CChatHostPackets::SendLobbyListRequest() {
    const int kind = site_.ChatKind();
    if (kind == 1 || kind == 2) {
        site_.SendToHost(1, "W|");
    } else if (site_.RoomListSetting() != 2) {
        site_.SendToHost(1, "W|0|");
    } else if (kind == 3) {
        site_.SendToHost(1, "W|GR0|");
    } else {
        site_.SendToHost(1, session_.NextRoomRangeRequest());
    }
}

// With photoFlag_ set, "PP|A|" is sent in place of the letter, or nothing if the letter is Z.
// Without it a letter C gives "PP|C|". The start lock is given back in all these cases.
void CChatHostPackets::SendPictureLetter() {
    const std::string& letter = site_.PictureLetter();
    if (photoFlag_) {
        if (letter != "Z") {
            site_.SendToHost(8, "PP|A|");
        }
    } else {
        site_.SendToHost(8, "PP|" + letter + "|");
    }
    site_.ReleaseStartLock();
}

// Content.

void CChatHostPackets::OnInfoContent(LPARAM lParam) {
    const std::string_view data = site_.PullHostData(0);
    const std::string_view record = UpToNul(data);
    if (record.empty()) {
        site_.ReleaseHostData(RecordLength(data));
        return;
    }
    const int kind = CChatSession::ContentKind(Field(record, 0, record.size()));
    // A kind outside the enum goes back to the host with its original lParam, and this path does
    // not release the data.
    if (kind < kD || kind > kSAVE_OK) {
        site_.HandBack('K', lParam);
        return;
    }
    switch (kind) {
    case kF:
        site_.ShowInputBox(Field(record, 1, record.size()));
        break;
    case kID: {
        const std::string id = Field(record, 1, kIdSize);
        if (id != site_.ChatId()) {
            site_.SetChatId(id);
        }
        // Stored before the list request, because SendPictureLetter reads it when the list answer
        // comes. Anything but "0" sets it, an empty field included.
        photoFlag_ = Field(record, 2, kLetterSize) != "0";
        SendLobbyListRequest();
        site_.ShowWait();
        break;
    }
    case kJ:
        if (site_.InRoom()) {
            site_.ShowPicture(Field(record, 1, kIdSize), Field(record, 2, kLetterSize));
            site_.FocusInput();
        }
        break;
    case kVOTE:
        if (site_.InRoom() && site_.ChatKind() == 3) {
            site_.ShowVote(Field(record, 1, record.size()));
        }
        break;
    case kSAVE_OK: {
        const std::string question = Field(record, 1, record.size());
        // Released before AskReport, whose dialog waits for the user; the question has been copied
        // out of the view by then.
        site_.ReleaseHostData(RecordLength(data));
        site_.SendToHost(8, site_.AskReport(question) ? "SAVE_OK|YES|" : "SAVE_OK|NO|");
        return;
    }
    default:
        break;
    }
    site_.ReleaseHostData(RecordLength(data));
}

// Text lines.

void CChatHostPackets::OnInfoText(LPARAM) {
    const std::string_view data = site_.PullHostData(0);
    const std::string_view record = UpToNul(data);
    if (!record.empty() && CChatSession::TextKind(Field(record, 0, record.size())) == 1) {
        const std::string line = Field(record, 1, record.size());
        std::string nickname;
        std::string text;
        // A result of 1 is a line with a speaker; otherwise text is taken as a system line.
        if (CChatSession::ParseChatLine(line, nickname, text) == 1) {
            HandleSpokenLine(nickname, text);
        } else {
            HandleSystemLine(text);
        }
    }
    site_.ReleaseHostData(RecordLength(data));
}

void CChatHostPackets::HandleSpokenLine(std::string nickname, const std::string& text) {
    const int action = CChatSession::FindActionCommand(text);
    // The action is played under the speaker's name, then the name is cleared, so the line is
    // printed without a speaker and nobody is marked as talking. In kind 2 the command is printed
    // as ordinary speech.
    if (action != 0 && site_.ChatKind() != 2) {
        site_.PlayAction(nickname, action);
        nickname.clear();
    }
    // The whisper mark is cut before the comparison below, so "Kim(귓속말)" is matched and shown as
    // "Kim". kWhisper itself contains '(', so the find cannot fail.
    if (Contains(nickname, kWhisper)) {
        nickname.resize(nickname.find('('));
    }
    // Lines under the user's own nickname are not appended here.
    if (platform::EqualsNoCase(nickname, site_.OwnNickname())) {
        return;
    }
    if (!nickname.empty()) {
        site_.MarkTalking(nickname);
    }
    site_.AppendLine(nickname, text);
}

// The line is shown whatever it says, then read by word position, counted from 0: word 1 tells a
// title change, word 2 the subject, word 3 the action. A line that fits no case remains plain
// text.
void CChatHostPackets::HandleSystemLine(const std::string& text) {
    site_.AppendLine("", text);
    if (Word(text, 1) == kTitleWord) {
        site_.SetRoomTitle(CChatSession::GetBracketed(text));
        return;
    }
    const std::string action = Word(text, 3);
    switch (CChatSession::NoticeSubjectKind(Word(text, 2))) {
    case 1: {
        std::string nickname;
        std::string id;
        std::string letter;
        if (Contains(action, kEntered)) {
            session_.ParseEntryLine(text, nickname, id, letter, true);
            site_.AddParticipant(nickname, id, letter);
        } else if (Contains(action, kLeft)) {
            session_.ParseEntryLine(text, nickname, id, letter, false);
            site_.RemoveParticipant(id);
        } else if (Contains(action, kPhoto)) {
            // This line names a nickname, not an ID, which is why ShowPicture can look up both.
            nickname = Word(text, 1);
            session_.ReportPhotoWithdrawn(nickname, letter);
            site_.ShowPicture(nickname, letter);
        }
        break;
    }
    case 2:
        if (Contains(action, kOwner)) {
            const std::size_t open = text.find('(');
            if (open != std::string::npos) {
                const std::size_t close = text.find(')', open + 1);
                // For "(kim)" open is 0 and close is 4, which gives 3 characters from position 1.
                // Without a closing parenthesis npos serves as the count and the rest is taken.
                site_.SetRoomOwner(
                    text.substr(open + 1, close == std::string::npos ? close : close - open - 1));
            }
        }
        break;
    case 3: {
        std::string nickname;
        std::string id;
        CChatSession::ParseNickChange(text, nickname, id);
        site_.RenameParticipant(id, nickname);
        break;
    }
    default:
        break;
    }
}

// Lists.

void CChatHostPackets::OnInfoList(LPARAM lParam) {
    const std::size_t piece = PieceLength(lParam);
    const std::string_view data = site_.PullHostData(1);
    // A list is open while a kind, a state or unread bytes remain from earlier pieces. Otherwise
    // an empty last piece is ignored instead of ending a list that never began.
    const bool listOpen = listKind_ != 0 || listState_ != 0 || session_.PacketLength() > 0;
    // An empty last piece still ends the list it belongs to.
    if (data.empty() && piece == 0 && !(IsLastPiece(lParam) && listOpen)) {
        return;
    }
    if (session_.AppendPacket(data.data(), std::min(piece, data.size())) == 0) {
        site_.CloseWait();
        site_.ReleaseHostData(piece);
        MemoryError();
        listKind_ = 0;
        site_.SetPendingKind(1);
        step_ = kNoStep;
        site_.SetBusy(false);
        return;
    }
    site_.ReleaseHostData(piece);
    // One piece can carry several records and one record can span pieces, so all complete ones are
    // taken and an unfinished one waits. After the last piece there is nothing to wait for and the
    // list ends.
    for (;;) {
        std::size_t length = 0;
        const char* record = session_.FindRecord(length);
        if (record == nullptr || length == 0) {
            if (IsLastPiece(lParam)) {
                EndList();
            }
            return;
        }
        const std::string text(record, length - 1);
        session_.ConsumeRecord(length);
        // A header is expected at the start, after kW, and after each waiting or audience row, as
        // those handlers set listKind_ back to 0. For the other kinds the records that follow are
        // rows.
        if (listKind_ == 0 || listKind_ == kW) {
            // PacketError has already emptied the buffer, so the loop must stop.
            if (!HandleListHeader(text)) {
                return;
            }
        } else {
            HandleListRecord(text);
        }
    }
}

bool CChatHostPackets::HandleListHeader(std::string_view record) {
    const int kind = CChatSession::ListKind(Field(record, 0, record.size()));
    if (kind < 0) {
        PacketError();
        return false;
    }
    // Only a state of 0 is filled in, so a further header does not overwrite the state already
    // set.
    if ((kind == kA || kind == kV || kind == kWE || kind == kSCAN) && listState_ == 0) {
        listState_ = CChatSession::ListStateKind(Field(record, 1, record.size()));
    }
    listKind_ = kind;
    if (kind == kWR || kind == kGR) {
        HandleListRecord(record);
    }
    return true;
}

void CChatHostPackets::HandleListRecord(std::string_view record) {
    switch (listKind_) {
    case kWR:
        HandleWaitingRow(record);
        break;
    case kCR:
        HandleRoomRow(record);
        break;
    case kGR:
        HandleAudienceRow(record);
        break;
    case kA: {
        const std::string row = Field(record, 0, record.size());
        // Here the row is shown as a table in a notice instead of going to a list window. An empty
        // row still goes to the window.
        if (site_.PendingKind() == 55 && listState_ == 2 && !row.empty()) {
            site_.ShowLongNotice(CChatSession::BuildUserTable(row));
            site_.SetBusy(false);
        } else {
            site_.OfferListRow(kA, listState_, row);
        }
        break;
    }
    default:
        site_.OfferListRow(listKind_, listState_, Field(record, 0, record.size()));
        break;
    }
}

// The pending kind picks the target: 17, 18 and 22 go to a list window on either screen, 25 does
// so in a room, and otherwise the lobby view takes the row. State 5 tells EndList that rooms may
// follow, so it is set only for kinds 0 and 3.
void CChatHostPackets::HandleWaitingRow(std::string_view record) {
    const std::string row = Field(record, 1, record.size());
    const int pending = site_.PendingKind();
    const bool countsForRooms = IsKindZeroOrThree(site_.ChatKind());
    if (pending == 17 || pending == 18 || pending == 22) {
        site_.OfferListRow(kWR, listState_, row);
    } else if (site_.InRoom()) {
        // The order of the conditions matters: the row is offered for kind 25 whatever the chat
        // kind is, and countsForRooms only decides about the state.
        if (pending == 25 && site_.OfferListRow(kWR, listState_, row) && countsForRooms) {
            listState_ = 5;
        }
    } else {
        site_.AddWaitingUsers(row);
        if (countsForRooms) {
            listState_ = 5;
        }
        // Kind 1 asks for no rooms after this row, so the letter is sent here; where a room list
        // follows, EndList sends it.
        if (site_.ChatKind() == 1 && step_ == kStepStart) {
            SendPictureLetter();
        }
    }
    listKind_ = 0;
}

// The ranges are tested before the screen: 9 to 13 load the room, and 17 to 21 feed a list window
// even while the lobby shows. Neither sets shown, so listState_ does not become 6 and EndList
// leaves the room count in the title alone.
void CChatHostPackets::HandleRoomRow(std::string_view record) {
    const std::string text(record);
    const int pending = site_.PendingKind();
    bool shown = false;
    if (pending >= 9 && pending <= 13) {
        site_.LoadRoom(text);
    } else if (pending >= 17 && pending <= 21) {
        site_.OfferListRow(kCR, listState_, text);
    } else if (!site_.InRoom()) {
        site_.AddRoom(text);
        shown = true;
    } else if (pending == 25 || pending == 26) {
        shown = site_.OfferListRow(kCR, listState_, text);
    }
    if (shown && IsKindZeroOrThree(site_.ChatKind())) {
        listState_ = 6;
    }
}

// State 9 makes EndList go on to the rooms. It is set where the row went to the lobby, or to a
// window that took it, not for a mere audience count.
void CChatHostPackets::HandleAudienceRow(std::string_view record) {
    const int pending = site_.PendingKind();
    if (pending == 14) {
        site_.SetAudienceCount(Field(record, 1, record.size()));
    } else if (pending == 23) {
        site_.OfferListRow(kGR, listState_, std::string(record));
    } else if (!site_.InRoom()) {
        site_.AddAudienceRow(std::string(record));
        listState_ = 9;
    } else if ((pending == 25 || pending == 26) && site_.OfferListRow(kGR, listState_, std::string(record))) {
        listState_ = 9;
    }
    listKind_ = 0;
    if (site_.ChatKind() == 3) {
        site_.ReleaseStartLock();
    }
}

// Ends one list and decides what follows; states 5 and 9 mean more to come, so the wait dialog
// stays. In a kind 3 lobby with a room list setting other than 1 and 2, the waiting row leaves 5
// and "W|GR0|" is sent, the audience row turns it into 9 and a room range is requested, room rows
// set 6, and the third call returns to pending kind 1 with no step.
void CChatHostPackets::EndList() {
    if (listState_ != 5 && listState_ != 9) {
        site_.CloseWait();
    }
    const bool dialogList = listKind_ == kA || listKind_ == kV || listKind_ == kSCAN || listKind_ == kWE;
    if (dialogList) {
        listState_ = 0;
        site_.FinishOtherList(listKind_);
    } else if (listKind_ == kH) {
        site_.FinishOtherList(kH);
    } else if (listKind_ == kCR) {
        // Must come before step_ is cleared, because the picture letter belongs to the start
        // alone.
        if (step_ == kStepStart) {
            SendPictureLetter();
        }
        step_ = kNoStep;
        const int pending = site_.PendingKind();
        if (listState_ == 6) {
            if (site_.RoomListSetting() == 2) {
                site_.ShowRoomCountInTitle();
            }
            listState_ = 0;
        }
        if (!site_.InRoom()) {
            // Pending kinds 17 and 19 to 21 finish a list window; the others, 18 among them,
            // finish the lobby page.
            if (pending != 17 && (pending < 19 || pending > 21)) {
                site_.FinishRoomList();
            } else {
                // The room information and room search windows finish in the lobby too.
                site_.FinishOtherList(kCR);
            }
        } else {
            site_.FinishOtherList(kCR);
        }
    }
    if (!dialogList) {
        site_.SetBusy(false);
    }
    // Cleared only now, because the branches above read it.
    listKind_ = 0;
    session_.ResetPacket();
    if (listState_ != 5 && listState_ != 9) {
        site_.SetPendingKind(1);
        step_ = kNoStep;
        return;
    }
    // State 5 is kept while the audience row is awaited; once that row has changed it to 9, this
    // request is not repeated.
    if (site_.ChatKind() == 3 && listState_ == 5) {
        site_.SendToHost(1, "W|GR0|");
    } else if (site_.RoomListSetting() == 1) {
        // Setting 1 stops without a room list, so this branch closes the wait dialog and does the
        // start's leftover work that the end of a room list would have done.
        site_.CloseWait();
        if (step_ == kStepStart) {
            SendPictureLetter();
        }
        site_.SetPendingKind(1);
        step_ = kNoStep;
        listState_ = 0;
    } else {
        site_.SendToHost(1, session_.NextRoomRangeRequest());
        // Room rows set their own state, so the next list starts from 0, with the control busy
        // until it ends.
        listState_ = 0;
        site_.SetBusy(true);
    }
}

// Dialog answers.

void CChatHostPackets::OnInfoDialog(LPARAM lParam) {
    const std::size_t piece = PieceLength(lParam);
    const std::string_view data = site_.PullHostData(1);
    if (data.empty()) {
        site_.ReleaseHostData(piece);
        session_.ResetPacket();
        return;
    }
    if (session_.AppendPacket(data.data(), std::min(piece, data.size())) == 0) {
        site_.CloseWait();
        site_.ReleaseHostData(piece);
        MemoryError();
        site_.SetPendingKind(1);
        site_.SetBusy(false);
        return;
    }
    site_.ReleaseHostData(piece);
    std::size_t length = 0;
    const char* found = session_.FindRecord(length);
    if (found == nullptr || length == 0) {
        return;
    }
    const std::string record(found, length - 1);
    session_.ConsumeRecord(length);
    if (CChatSession::DialogKind(Field(record, 0, record.size())) == 6) {
        // The popup gets the whole record, not one field. The request counts as answered only at
        // the last piece.
        site_.ShowTextPopup(record);
        if (IsLastPiece(lParam)) {
            session_.ResetPacket();
            site_.SetBusy(false);
            site_.SetPendingKind(1);
            step_ = kNoStep;
            site_.CloseWait();
        }
        return;
    }
    // Asked before the text is handled; the answer decides below whether the busy flag is cleared.
    const bool rosterOpen = site_.ReleaseWaitingWindow();
    HandleDialogText(Field(record, 3, record.size()));
    if (!IsLastPiece(lParam)) {
        return;
    }
    session_.ResetPacket();
    // When HandleDialogText has asked for more rooms the kind is still 24. Wait dialog and busy
    // flag then stay, and 25 directs the coming rows. After a refusal it is already 1, and the
    // normal reset follows.
    if (site_.PendingKind() == 24) {
        site_.SetPendingKind(25);
        return;
    }
    if (!rosterOpen) {
        site_.SetBusy(false);
    }
    site_.SetPendingKind(1);
    step_ = kNoStep;
    site_.CloseWait();
}

void CChatHostPackets::HandleDialogText(const std::string& text) {
    const int pending = site_.PendingKind();
    if (pending == 78) {
        std::string rest;
        if (text.size() > kShortMemberAnswer) {
            CChatSession::GetRest(text, 2, '\n', rest, text.size() + 1);
            std::string first;
            CChatSession::GetField(rest, 0, ',', first, rest.size() + 1);
            // A first field of blanks only means that no member was found: the information is
            // cleared and the fixed notice shown.
            if (first.find_first_not_of(' ') != std::string::npos) {
                site_.ShowUserInformation(rest);
                return;
            }
            site_.ShowUserInformation("");
            site_.ShowShortNotice(kNoSuchMember);
            return;
        }
        site_.ShowUserInformation("");
        site_.ShowShortNotice(text);
        return;
    }
    // Returns at once, so a long text never reaches the renaming and room list branches below.
    if (text.size() > kLongNoticeBytes) {
        site_.ShowLongNotice(text);
        return;
    }
    if (site_.InRoom() && site_.ChatKind() == 3 && pending == 50) {
        site_.ShowSurveyNotice(text);
        return;
    }
    // The answer for kind 24 steers the room list further down and is shown only if it refuses.
    if (pending != 24) {
        if (CChatSession::IsShortNotice(text)) {
            site_.ShowShortNotice(text);
            site_.ReleaseStartLock();
        } else {
            site_.ShowNoticeBoard(text);
        }
    }
    // A pair of brackets in the answer is taken as the sign that the title was changed; the new
    // title is the name asked for, not text from the answer.
    if (site_.InRoom() && pending == 34 && Contains(text, "[") && Contains(text, "]")) {
        site_.SetRoomTitle(site_.RequestedName());
    } else if (site_.InRoom() && pending == 33 && !text.empty() && text[0] == '\n' &&
               Word(text, 3) == chatcommon_text::kSubjectNick) {
        const std::string nickname = site_.RequestedName();
        // The user's own entry is found by ID. Updating the own nickname as well keeps
        // HandleSpokenLine recognizing the user's lines.
        site_.RenameParticipant(site_.ChatId(), nickname);
        site_.SetOwnNickname(nickname);
    } else if (pending == 24 && IsKindZeroOrThree(site_.ChatKind())) {
        // An answer that mentions the waiting room lets the listing go on; any other text is the
        // host's reason why no more rooms come.
        if (!Contains(text, kWaitingRoom)) {
            site_.ShowShortNotice(text);
            site_.SetNoMoreRooms(true);
            site_.CloseWait();
            site_.SetPendingKind(1);
        } else {
            site_.SendToHost(1,
                             site_.ChatKind() == 3 ? std::string("W|GR0|") : session_.NextRoomRangeRequest());
            site_.SetBusy(true);
        }
    }
}

// Files and photos.

void CChatHostPackets::OnInfoFile(LPARAM) {
    const std::string_view data = site_.PullHostData(0);
    // The record is only measured and released; nothing is read from it.
    site_.ReleaseHostData(RecordLength(data));
    site_.SetBusy(false);
}

void CChatHostPackets::OnInfoJpg(LPARAM lParam) {
    // Settled before anything changes: a photo arrives as a header, whose last piece opens the
    // file, and then as content, whose last piece closes it.
    const bool receiving = photoFd_ >= 0 || photoDraining_;
    if (receiving) {
        const std::string_view data = site_.PullHostData(1);
        std::size_t written = 0;
        // write may take fewer bytes than asked, so the loop goes on from what was written. While
        // draining it is skipped, yet the data is still pulled and released.
        while (photoFd_ >= 0 && written < data.size()) {
            const ssize_t n = ::write(photoFd_, data.data() + written, data.size() - written);
            if (n <= 0) {
                // A full disk ends the photo: what was written is removed at its last piece.
                ::close(photoFd_);
                photoFd_ = -1;
                ::unlink(photoPath_.c_str());
                // Keeps the remaining pieces from being read as a new header.
                photoDraining_ = true;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        site_.ReleaseHostData(data.size());
    }
    if (IsLastPiece(lParam)) {
        if (!receiving) {
            const std::string_view data = site_.PullHostData(0);
            OpenPhoto(UpToNul(data));
            site_.ReleaseHostData(RecordLength(data));
        } else {
            ClosePhoto();
        }
    }
    site_.SetBusy(false);
}

void CChatHostPackets::OpenPhoto(std::string_view header) {
    const std::string first = Word(header, 0);
    // Drops the first three characters of the first word: "xx:ab12.jpg" gives "ab12.jpg". A word
    // of three or fewer gives an empty name, which is rejected below.
    const std::string name = first.size() > 3 ? first.substr(3) : std::string();
    photoPath_ = photoFolder_ + "/" + name;
    // A rejected name does not stop the host from sending, so the photo is drained to its last
    // piece without a file.
    if (!IsPlainPhotoName(name) || photoFolder_.empty() || photoPath_.size() > kSharedTextSize) {
        photoDraining_ = true;
        photoPath_.clear();
        photoId_.clear();
        return;
    }
    photoId_ = name.substr(0, name.find('.'));
    // O_NOFOLLOW makes the open fail if the name is a symbolic link, and 0600 gives a new file to
    // its owner alone. An old file of that name is emptied.
    photoFd_ = ::open(photoPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (photoFd_ < 0) {
        photoDraining_ = true;
    }
}

void CChatHostPackets::ClosePhoto() {
    // A failed write or open leaves photoFd_ at -1, so an incomplete photo is never shown.
    const bool complete = photoFd_ >= 0;
    if (complete) {
        ::close(photoFd_);
        photoFd_ = -1;
        // Shown between close and unlink: all bytes are written by then and the file is still
        // there to be loaded.
        site_.ShowPicture(photoId_, "Z");
        ::unlink(photoPath_.c_str());
        if (site_.InRoom()) {
            site_.FocusInput();
        }
    }
    // Ends the draining as well, so the next piece is taken as a header again.
    photoDraining_ = false;
    photoPath_.clear();
    photoId_.clear();
}
