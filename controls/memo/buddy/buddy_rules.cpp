// buddy_rules.cpp: the button table, the label editor's limits and the label checks.
#include "controls/memo/buddy/buddy_rules.h"

#include "controls/memo/buddy/buddy_texts.h"
#include "platform/text/cp949.h"

namespace buddy {

// Decides which tree buttons an item enables and which label texts are accepted, from the
// arguments alone. The picture index stands for the item's type, and an index without a case
// enables nothing. For labels, a character filter, a byte limit and a final check against the own
// ID and the siblings work separately, so a caller has to apply each of them.
TreeButtons ButtonsFor(int image, bool openOrEmpty, bool underMemoRoot, bool isRoot) {
    switch (image) {
    case kImageUnused:
        return {true, true, false, false, false};
    case kImageBuddyRoot:
        return {openOrEmpty, false, false, false, false};
    case kImageMemoRoot:
        return {false, openOrEmpty, false, false, false};
    case kImageGroup:
        return {true, !underMemoRoot, !isRoot, false, false};
    case kImageOffline:
        return {false, false, true, false, false};
    case kImageId:
    case kImageOnline:
        return {false, false, true, true, true};
    default:
        return {};
    }
}

bool IsLabelCharAllowed(char32_t ch, LabelMode mode) {
    if (ch == ' ') {
        return mode == LabelMode::LocalGroup;
    }
    // The four ASCII punctuation runs, underscore included. Control characters and everything
    // beyond ASCII pass.
    const bool punctuation = (ch >= '!' && ch <= '/') || (ch >= ':' && ch <= '@') ||
                             (ch >= '[' && ch <= '`') || (ch >= '{' && ch <= '~');
    return !punctuation;
}

std::size_t LabelLimit(LabelMode mode) {
    return mode == LabelMode::Id ? kIdLabelBytes : mode == LabelMode::MemoGroup ? kMemoGroupLabelBytes : 0;
}

std::string LimitLabel(std::string_view text, LabelMode mode) {
    const std::size_t limit = LabelLimit(mode);
    // A limit of 0 means unlimited, so a local group name comes back whole.
    return limit == 0 ? std::string(text) : platform::TruncateDbcs(text, limit);
}

const char* SameNameNote(bool group) {
    return group ? buddytext::kNoteSameGroup : buddytext::kNoteSameId;
}

// The own ID is refused for groups as well as IDs. The others must not include the edited item
// itself, or its unchanged text would be refused as a duplicate.
std::string CheckLabel(std::string_view text, bool group, std::string_view ownId,
                       const std::vector<Sibling>& others) {
    if (text.empty()) {
        return group ? buddytext::kNoteNoGroupName : buddytext::kNoteNoId;
    }
    if (platform::EqualsNoCase(text, ownId)) {
        return buddytext::kNoteSelf;
    }
    for (const Sibling& other : others) {
        // Only siblings of the same kind clash, so a group and an ID may share a name.
        if (other.group == group && platform::EqualsNoCase(other.text, text)) {
            return SameNameNote(group);
        }
    }
    return {};
}

} // namespace buddy
