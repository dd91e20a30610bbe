// local_groups.cpp: reading and writing the local group text, and the group recipient texts.
#include "controls/memo/buddy/local_groups.h"

#include "controls/memo/buddy/buddy_records.h"
#include "controls/memo/buddy/buddy_texts.h"
#include "platform/text/cp949.h"

#include <cstdio>

namespace buddy {

// Walks the fields once, with a stack of open groups in place of recursion. For $A|kim|#|lee| the
// first field opens A, kim goes into it, '#' closes it and lee lands beside A, giving two roots.
std::vector<LocalItem> ParseLocalGroups(std::string_view text) {
    std::vector<LocalItem> roots;
    // The open groups from the root level down; the items of the innermost one are appended to.
    std::vector<LocalItem*> open;
    int items = 0;
    int skippedDepth = 0; // groups opened past the depth bound, whose fields are dropped
    for (const std::string_view field : SplitFields(text)) {
        // Groups and IDs on all levels share one count, and reaching the bound ends the parse with
        // the items read so far.
        if (field.empty() || items >= kMaxLocalItems) {
            break;
        }
        if (field == "#") {
            // This '#' belongs to a dropped group; without the count it would close a kept one and
            // move the following items a level too high.
            if (skippedDepth > 0) {
                --skippedDepth;
                continue;
            }
            if (open.empty()) {
                break;
            }
            open.pop_back();
            continue;
        }
        if (skippedDepth > 0) {
            if (field.front() == '$') {
                ++skippedDepth;
            }
            continue;
        }
        std::vector<LocalItem>& siblings = open.empty() ? roots : open.back()->children;
        const bool group = field.front() == '$';
        // With 32 groups open, a further group is dropped with its whole content, while plain IDs
        // are still taken at that level. Dropped fields don't count as items.
        if (group && static_cast<int>(open.size()) >= kMaxLocalDepth) {
            skippedDepth = 1;
            continue;
        }
        siblings.push_back({std::string(group ? field.substr(1) : field), group, {}});
        ++items;
        if (group) {
            // The pointer stays valid because only the innermost open group's children grow; the
            // vectors holding the open groups themselves get no new element until those groups are
            // closed.
            open.push_back(&siblings.back());
        }
    }
    return roots;
}

namespace {

// Writes depth first, closing each group even when it is empty: an empty A gives $A|#|. Nothing is
// escaped, so a text must not contain '|'.
void Write(const LocalItem& item, std::string& out) {
    if (!item.group) {
        out += item.text + '|';
        return;
    }
    out += '$' + item.text + '|';
    for (const LocalItem& child : item.children) {
        Write(child, out);
    }
    out += "#|";
}

} // namespace

std::string WriteLocalGroups(const LocalItem& item) {
    std::string out;
    Write(item, out);
    return out;
}

bool AddDistinctId(std::string& gathered, std::string_view id) {
    // The closing '|' keeps an ID from matching the start of a longer one: KIM| isn't found in
    // KIM2|LEE|, so kim is added.
    const std::string key = platform::AsciiUpper(id) + '|';
    const std::string upper = platform::AsciiUpper(gathered);
    // Entries start the text or follow a '|': a match must begin there.
    for (std::size_t at = upper.find(key); at != std::string::npos; at = upper.find(key, at + 1)) {
        if (at == 0 || upper[at - 1] == '|') {
            return false;
        }
    }
    gathered += std::string(id) + '|';
    return true;
}

std::string GroupRecipient(const std::vector<std::string>& ancestors, std::string_view name, int count) {
    std::string path;
    for (const std::string& ancestor : ancestors) {
        path += ancestor + '/';
    }
    path += name;
    // "$%s%s(%d명)": the path, then the count and its unit.
    const std::string_view format(buddytext::kGroupRecipient);
    const std::size_t open = format.find('(');
    char number[16];
    std::snprintf(number, sizeof number, "%d", count);
    // Skips the three characters "(%d" and keeps the unit and closing bracket, so the format must
    // have "%d" directly after its first '('.
    return "$" + path + "(" + number + std::string(format.substr(open + 3));
}

std::vector<std::string> GroupPathOf(std::string_view recipient) {
    if (recipient.empty()) {
        return {};
    }
    // The first character is dropped without being looked at, so the caller must pass a text that
    // starts with '$'. With no '(' the whole rest is the path.
    std::string_view path = recipient.substr(1);
    path = path.substr(0, path.find('('));
    std::vector<std::string> parts;
    while (true) {
        const std::size_t slash = path.find('/');
        // When no slash is left, substr runs to the end, so the last name is stored before the
        // return and a non-empty recipient gives at least one part.
        parts.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return parts;
        }
        path.remove_prefix(slash + 1);
    }
}

std::string AppendRecipient(std::string_view field, const std::string& added) {
    // A field of blanks alone counts as empty, so the result is then added without a leading
    // comma.
    const std::size_t start = field.find_first_not_of(' ');
    const std::string current(start == std::string_view::npos ? std::string_view() : field.substr(start));
    if (current.empty()) {
        return added;
    }
    if (platform::ContainsText(platform::AsciiUpper(current), platform::AsciiUpper(added))) {
        return current;
    }
    return current + ", " + added;
}

} // namespace buddy
