// memo_records.h: every text the memo control exchanges with the host on its memo channel (letter
// 'l') and its talk channel ('?' in, 'U' out): building the outgoing records from what the member
// typed, and taking the incoming ones apart. No windows: the messenger, the tests and the fuzz
// target call it directly. Texts are CP949 bytes; every field of a record is followed by '|', so a
// field that holds '|', CR, LF or a zero byte is never sent (the builders give nothing for it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace memo {

// At most this many recipients of one memo, and entries of one "PUT" record.
inline constexpr int kMaxRecipients = 100;
inline constexpr int kMaxPutEntries = 100;
// A line of the memo text field that is sent, in bytes; a member ID typed by the member.
inline constexpr std::size_t kMaxLineBytes = 115;
inline constexpr std::size_t kMaxIdBytes = 8;

inline constexpr char kTalkQuit[] = "TALK|QUIT!|";
inline constexpr char kRefuseMemos[] = "MES|X|";
inline constexpr char kAllowMemos[] = "MES|O|";

// True when the text holds none of '|', CR, LF and the zero byte.
bool IsSendableField(std::string_view field);
// The text without those bytes (a recipient text that the host or the tree sets).
std::string WithoutRecordBreakers(std::string_view text);

// Outgoing records; nothing when a field cannot be sent.
// "S|n|id1|...|idn|1|header text footer|"
std::optional<std::string> BuildMemoRecord(const std::vector<std::string>& recipients,
                                           std::string_view header, std::string_view text,
                                           std::string_view footer);
// "TALK|id|": a talk request, or the acceptance of one.
std::optional<std::string> BuildTalkRequest(std::string_view id);
// header text footer, as one talk line.
std::optional<std::string> BuildTalkLine(std::string_view header, std::string_view text,
                                         std::string_view footer);

// The recipients the member wrote into the recipient field.
struct RecipientList {
    std::vector<std::string> ids;
};
// Appends the distinct IDs of the group a "$name(n명)" recipient names that are not yet in ids and
// gives how many it added (0 for an unknown group).
using GroupExpander = std::function<int(std::vector<std::string>& ids, const std::string& group)>;
// Pieces separated by ',' and blanks; "$..." pieces (up to "),") are groups; an ID counts once
// whatever its case.
RecipientList ParseRecipients(std::string_view field, const GroupExpander& expandGroup);

enum class RecipientProblem { None, NoRecipient, TooMany, Self };
RecipientProblem CheckRecipients(const RecipientList& list, std::string_view ownId);

// Incoming records of the memo channel, chosen by their first three characters.
enum class MemoRecordKind { Put, GroupList, GroupInsert, Error, Memo };
MemoRecordKind ClassifyMemoRecord(std::string_view record);
// What follows the keyword and its '|' (the first four bytes); empty for a shorter record.
std::string_view RecordBody(std::string_view record);
// What follows a buddy record's letter and its '|' (the first two bytes).
std::string_view BuddyBody(std::string_view record);
// The text up to the first '|' (all of it without one).
std::string_view UpToBar(std::string_view text);

// One undelivered memo of a "PUT" record.
struct KeepEntry {
    std::string id;
    std::string reason; // the text shown for the reason code, empty for an unknown code
    bool keep = false;
};
// The entries of a "PUT" body ("n|X/kim|N/lee|"): as many as the count says, at most 100 and at
// most as many as are present.
std::vector<KeepEntry> ParsePutRecord(std::string_view body);
// "PUT|n|" and "Y|" (keep) or "N|" per entry.
std::string BuildPutAnswer(const std::vector<KeepEntry>& entries);
std::string BuildPutAnswerKeepAll(std::size_t count);

// A received memo: its sender and its text.
struct ReceivedMemo {
    std::string sender;
    std::string text;
};
// A text whose last byte is a line feed is a block of memos.
bool IsMemoBlock(std::string_view text);
// "[메모:sender] text": the sender from the sixth byte up to ']', the text from two bytes after it
// up to the first CR. Without ']' the rest is the sender and the text is empty.
ReceivedMemo ParseSingleMemo(std::string_view text);
// Lines "sender blanks text CR LF"; empty lines are skipped, a line without a blank has no text.
std::vector<ReceivedMemo> ParseMemoBlock(std::string_view text);
// Whether the text begins with "[메모:".
bool StartsWithMemoPrefix(std::string_view text);

// A line of a one-to-one talk as the partner's side sends it: "[sender] text", or a bare text.
ReceivedMemo ParseTalkLine(std::string_view text);

// Records of the talk channel.
enum class TalkRecordKind { Accepted, Refused, Quit, Request, PartnerLeft, Line, Nothing };
struct TalkRecord {
    TalkRecordKind kind = TalkRecordKind::Nothing;
    std::string text; // the requester's ID, or the line
};
TalkRecord ParseTalkRecord(std::string_view record);

// The member's buddy exposure as the host reports it in a 'P' record ("P|A|kim/lee|"): the mode
// (0-4, or -1 for an unknown letter) and the list that follows "A|" or "D|".
struct Exposure {
    int mode = -1;
    std::string list;
};
Exposure ParseExposureRecord(std::string_view record);

// A buddy's connect report 'E' ("E|korean/english/O|"): the two IDs and whether it connected;
// nothing for a state letter other than O and X.
struct BuddyState {
    std::string koreanId;
    std::string englishId;
    bool online = false;
};
std::optional<BuddyState> ParseBuddyState(std::string_view record);

} // namespace memo
