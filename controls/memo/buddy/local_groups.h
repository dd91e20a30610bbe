// local_groups.h: the member's local groups as text ("사용자 리스트", stored per member by the
// messenger window): fields each followed by '|', a group as '$' + name, its children, then '#';
// an ID alone. For example $내 친구들|kim|$학교|lee|#|#|. Also the recipient texts the tree writes
// for a group ("$내 친구들/학교(2명)") and the walk back from such a text to the group. No windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace buddy {

// A stored text is read with bounds: deeper nesting and further items are dropped.
inline constexpr int kMaxLocalDepth = 32;
inline constexpr int kMaxLocalItems = 2000;

struct LocalItem {
    std::string text;
    bool group = false;
    std::vector<LocalItem> children;
};

// The items at the root level the text describes, in order. A '#' without an open group ends the
// parse, and so does an empty field; an open group at the end is closed.
std::vector<LocalItem> ParseLocalGroups(std::string_view text);
// The text of one item with its subtree.
std::string WriteLocalGroups(const LocalItem& item);

// Adds id to gathered ("ID|ID|...") unless it is there already, compared upper-cased with its '|';
// true when it was added.
bool AddDistinctId(std::string& gathered, std::string_view id);
// "$" + each ancestor followed by '/' + name + "(count명)".
std::string GroupRecipient(const std::vector<std::string>& ancestors, std::string_view name, int count);
// The group path a recipient names: without its '$' and from its first '(' on, split at '/'.
std::vector<std::string> GroupPathOf(std::string_view recipient);
// With Ctrl held, the new recipient text appended to the field's text: the field's text (without
// leading blanks) + ", " + added, or the field's text alone when it already holds added.
std::string AppendRecipient(std::string_view field, const std::string& added);

} // namespace buddy
