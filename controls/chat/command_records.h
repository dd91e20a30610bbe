// command_records.h: the requests the chat control builds when its dialogs and command windows post
// their commands (room creation, join, find-room, command menu, information search, stop, picture
// letter), each a plain function of the choice and the fields, with the pending request kind the
// reply handlers route the answer by. Every field is cut to its own byte limit on a character
// boundary; a field holding '|' or a control byte gives no record at all, so nothing a member
// types can add a field to a request. Texts are CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chat_request {

// Pending request kinds (1: no request is waiting).
enum Pending : int {
    kNone = 1,
    kCreateConference = 9,
    kCreateGeneral = 10,
    kCreateQuiet = 11,
    kCreateLive = 12,
    kJoin = 13,
    kJoinAudience = 14,
    kRoomsOfId = 17,
    kMyRooms = 18,
    kPublicRooms = 19,
    kRoomRange = 20,
    kRoomsByTitle = 21,
    kWaitingRooms = 22,
    kAudienceRoster = 23,
    kNickname = 33,
    kRoomTitle = 34,
    kRefuse = 35,
    kInvitePermission = 37,
    kWhisper = 39,
    kEcho = 41,
    kExpression = 43,
    kRoomState = 44,
    kRoomSize = 45,
    kKick = 46,
    kSavedOnPc = 48,
    kQuestion = 49,
    kVote = 50,
    kNickSearch = 53,
    kAllUsers = 54,
    kOneUser = 55,
    kUsageTime = 57,
    kMailCheck = 58,
    kExpressionList = 59,
    kMinutes = 60,
    kClubUsers = 61,
    kMinutesTail = 62,
    kStopUsers = 77,
    kUserInfo = 78,
    kStopExpressions = 79,
    kStopMinutes = 80,
    kStopClub = 81,
    kPictureChoice = 84,
};

// Byte limits of the fields the dialogs hand over.
constexpr std::size_t kKeywordBytes = 4;
constexpr std::size_t kTitleBytes = 40;
constexpr std::size_t kHeadCountBytes = 2;
constexpr std::size_t kRoomNumberBytes = 40;
constexpr std::size_t kNicknameBytes = 10;
constexpr std::size_t kIdBytes = 10;
constexpr std::size_t kTextBytes = 80;
constexpr std::size_t kExpressionBytes = 20;
constexpr std::size_t kExpressionTextBytes = 60;
// Five lines of a question with their line breaks.
constexpr std::size_t kQuestionBytes = 1023;

struct Request {
    std::string text;
    int pending = kNone;
};

// True when the text holds '|' or a byte below 0x20: it cannot travel inside a record's field.
bool HasUnsafeByte(std::string_view text);
// The text with its CR LF pairs taken out: a question's lines as one field, for the byte check.
std::string WithoutLineBreaks(std::string_view text);

// 33331. choice: 0 public, 1 private, 2 personal (general chat only); minutes for a conference.
struct CreateFields {
    int choice = 0;
    std::string keyword;
    std::string title;
    std::string headCount;
    bool saveMinutes = true;
};
std::optional<Request> BuildCreateRoom(int chatKind, const CreateFields& fields);

// 33333. What was open when the member confirmed: the live join dialog with its choice (0 the
// audience room, 1 a room by number), the join dialog, or neither (the lobby's shared text).
struct JoinSource {
    bool liveDialogOpen = false;
    int liveChoice = 0;
    bool joinDialogOpen = false;
    std::string number;
    std::string sharedText;
};
std::optional<Request> BuildJoin(int chatKind, const JoinSource& source);

// 33337 by the find-room choice 1-7; text is the find-room window's text (an ID, a number range,
// a title). audience: the member is in a live room's audience.
std::optional<Request> BuildFindRoom(int choice, std::string_view text, bool audience);

// 33341 by the command choice 1-14 (11, saving on the PC, sends nothing). option: the dialog's
// on/off switch; mode: its choice (3: 1 removes the refusal; 4: 1 allows; 5: 1 removes the whisper;
// 6: 1 sets the echo; 8: 0 open, 1 keyword, 2 personal).
struct CommandFields {
    std::string text;
    std::string text2;
    bool option = true;
    int mode = 0;
};
std::optional<Request> BuildCommand(int choice, const CommandFields& fields);

// 33343 by the information-search choice 1-10; text is the search window's text (a nickname or
// an ID); withId: the club-user search names a member.
std::optional<Request> BuildInfoSearch(int choice, std::string_view text, bool withId);

// 33363: the stop record of the information-search choice 2, 7, 8 or 9.
std::optional<Request> BuildStop(int choice);

// 33361: the picture letter 'A' + index of the picture selection.
std::optional<Request> BuildPictureChoice(int index);

} // namespace chat_request
