// buddy_rules.h: the ID tree's rules that need no window: what an item's picture says it is, which
// of the messenger window's five tree buttons an item enables, what the label editor lets through
// and how far, and the checks on an edited label. The picture index is the item's type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace buddy {

// Picture indexes of the tree's items.
enum TreeImage : int {
    kImageUnused = 0,
    kImageBuddyRoot = 1,
    kImageMemoRoot = 2,
    kImageGroup = 3,
    kImageId = 4,
    kImageOnline = 5,
    kImageOffline = 6,
    kImagePlaceholder = 7,
};

inline bool IsGroupImage(int image) {
    return image >= kImageUnused && image <= kImageGroup;
}

// The enabled state of "+" 1002, "++" 1006, "-" 1003, "1:1" 1022 and "→" 1004.
struct TreeButtons {
    bool addId = false;
    bool addGroup = false;
    bool remove = false;
    bool talk = false;
    bool oneToOne = false;
    bool operator==(const TreeButtons&) const = default;
};
// openOrEmpty: the item is expanded or has no child.
TreeButtons ButtonsFor(int image, bool openOrEmpty, bool underMemoRoot, bool isRoot);

// The label editor's modes: an ID, a local group name, a memo-group name.
enum class LabelMode { Id = 0, LocalGroup = 1, MemoGroup = 2 };
inline constexpr std::size_t kIdLabelBytes = 8;
inline constexpr std::size_t kMemoGroupLabelBytes = 13;
// Punctuation is refused in every mode, a blank except in a local group name.
bool IsLabelCharAllowed(char32_t ch, LabelMode mode);
// The byte limit of a mode (0: none).
std::size_t LabelLimit(LabelMode mode);
// text cut to the mode's limit without splitting a double-byte character.
std::string LimitLabel(std::string_view text, LabelMode mode);

// A sibling of the edited item: its text and whether it is a group.
struct Sibling {
    std::string text;
    bool group = false;
};
// The note that refuses an edited label, empty when it is accepted.
std::string CheckLabel(std::string_view text, bool group, std::string_view ownId,
                       const std::vector<Sibling>& others);
// The note for a sibling with the same text (the group or the ID wording).
const char* SameNameNote(bool group);

} // namespace buddy
