// buddy_records.h: the texts the ID tree exchanges with the host: the buddy-list requests and the
// memo-group requests it sends, and the replies it gets ('L', 'I', 'F' on the buddy channel, "LST"
// and "INS" on the memo channel), taken apart into plain values and the notes they call for. No
// windows: the tree applies the results, the tests and the fuzz target call these directly. Texts
// are CP949 bytes; every field is followed by '|'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace buddy {

// The host keeps at most this many buddies, memo groups, and IDs in one memo group.
inline constexpr int kMaxBuddies = 10;
inline constexpr int kMaxMemoGroups = 60;
inline constexpr int kMaxGroupMembers = 30;

inline constexpr char kListRequest[] = "BUDDY|L|";
inline constexpr char kGroupListRequest[] = "LST|";

// The '|' fields of a body; a last piece without its '|' counts when it is not empty.
std::vector<std::string_view> SplitFields(std::string_view body);

// "BUDDY|I|kim|", "BUDDY|D|kim|", "BUDDY|F|kim|": nothing for an ID that cannot be sent as a field.
std::optional<std::string> BuildBuddyRequest(char letter, std::string_view id);
// "INS|$group|", "INS|$group|id|", "DEL|$group|", "DEL|$group|id|" (verb "INS" or "DEL"; an empty id
// names the group itself).
std::optional<std::string> BuildGroupRequest(std::string_view verb, std::string_view group,
                                             std::string_view id);

// 'L': the buddy list.
struct BuddyEntry {
    std::string id;
    bool online = false;
    bool refuses = false; // the member refuses exposure
};
struct BuddyListReply {
    std::vector<BuddyEntry> entries; // empty: the placeholder goes in
    std::string note;                // shown before the list is filled
};
BuddyListReply ParseBuddyListReply(std::string_view body);
// The note for one refusing entry of the list.
std::string RefusesNote(const std::string& id);

// 'I': the answer to "BUDDY|I|id|".
struct BuddyInsertReply {
    enum class Effect { Nothing, RemoveNew, Online, Keep };
    Effect effect = Effect::Nothing;
    bool empty = false; // an empty body: nothing at all happens
    std::string id;
    std::string note;
};
BuddyInsertReply ParseBuddyInsertReply(std::string_view body);

// 'F': member information. Without a note the profile dialog opens with profile and the flag.
struct MemberInfoReply {
    std::string note;
    std::string profile;
    bool shortTerm = false; // the code "M"
};
// shownId is the text of the tree's current item (the notes name it).
MemberInfoReply ParseMemberInfoReply(std::string_view body, const std::string& shownId);

// "LST": the memo groups. An ID before any group has no group and is dropped; empty fields too.
struct MemoGroup {
    std::string name;
    std::vector<std::string> ids;
};
std::vector<MemoGroup> ParseGroupListReply(std::string_view body);

// "INS": the answer to a memo-group insert ("{field}|{code}/{id}|").
struct GroupInsertReply {
    bool removeNew = false;
    std::string id;
    std::string note;
};
GroupInsertReply ParseGroupInsertReply(std::string_view body);

} // namespace buddy
