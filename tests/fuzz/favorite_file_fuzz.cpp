// favorite_file_fuzz.cpp: libFuzzer target for the favourites file reader
// (client/shell/favorites/favorite_file.h), which also reads the recommended favourites file the
// host sends. The input is read as a file; the tree it gives, written and read again, must come
// back the same, and its nesting must stay within the reader's limit.
#include "client/shell/favorites/favorite_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Same(const std::vector<FavoriteNode>& a, const std::vector<FavoriteNode>& b, int depth) {
    if (depth > kMaxFavoriteDepth + 1 || a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].record.type != b[i].record.type || a[i].record.name != b[i].record.name ||
            a[i].record.goName != b[i].record.goName || !Same(a[i].children, b[i].children, depth + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<FavoriteNode> tree =
        ReadFavoriteTree(std::string(reinterpret_cast<const char*>(data), size));
    if (!Same(tree, ReadFavoriteTree(WriteFavoriteTree(tree)), 0)) {
        std::abort();
    }
    return 0;
}
