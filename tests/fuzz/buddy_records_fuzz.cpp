// buddy_records_fuzz.cpp: the ID tree's reply parsers and the local group text fed any bytes: the
// first byte picks the parser. Every ID or name they take apart is a part of their input, the
// local groups stay within their bounds, and a parsed local text written back and read again
// gives the same text.
#include "controls/memo/buddy/buddy_records.h"
#include "controls/memo/buddy/local_groups.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool PartOf(std::string_view whole, const std::string& part) {
    return part.empty() || whole.find(part) != std::string_view::npos;
}

int Count(const buddy::LocalItem& item, int depth, int* deepest) {
    *deepest = std::max(*deepest, depth);
    int count = 1;
    for (const buddy::LocalItem& child : item.children) {
        count += Count(child, depth + 1, deepest);
    }
    return count;
}

void LocalText(std::string_view text) {
    int items = 0;
    int deepest = 0;
    for (const buddy::LocalItem& root : buddy::ParseLocalGroups(text)) {
        items += Count(root, 1, &deepest);
        Check(PartOf(text, root.text));
        if (root.group) {
            const std::string written = buddy::WriteLocalGroups(root);
            const auto again = buddy::ParseLocalGroups(written);
            Check(again.size() == 1 && buddy::WriteLocalGroups(again[0]) == written);
        }
    }
    // Groups nest at most kMaxLocalDepth deep; the IDs of the deepest stand one below.
    Check(items <= buddy::kMaxLocalItems && deepest <= buddy::kMaxLocalDepth + 1);
    for (const std::string& part : buddy::GroupPathOf(text)) {
        Check(PartOf(text, part));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        for (const auto& entry : buddy::ParseBuddyListReply(text).entries) {
            Check(!entry.id.empty() && PartOf(text, entry.id) && !(entry.online && entry.refuses));
        }
        break;
    case 1:
        Check(PartOf(text, buddy::ParseBuddyInsertReply(text).id));
        break;
    case 2:
        Check(PartOf(text, buddy::ParseMemberInfoReply(text, "kim").profile));
        break;
    case 3:
        for (const auto& group : buddy::ParseGroupListReply(text)) {
            Check(PartOf(text, group.name));
            for (const std::string& id : group.ids) {
                Check(!id.empty() && PartOf(text, id));
            }
        }
        break;
    case 4:
        Check(PartOf(text, buddy::ParseGroupInsertReply(text).id));
        break;
    default:
        LocalText(text);
        break;
    }
    return 0;
}
