// favorite_file.h: the favourites file ("Favorite.Fav", and the recommended "Rcmmnd.Fav" the host
// provides): 780-byte records of favourites and groups written in a depth-first walk, each
// followed by a has-children flag, its children, and a has-next-sibling flag, all little-endian.
// The favourites window and the frame's favourites menu both read it through here. Texts are
// CP949.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FAVORITE_RECORD {
    static constexpr std::size_t kSize = 780;
    static constexpr std::size_t kNameSize = 256;
    static constexpr std::size_t kGoNameSize = 520;

    // 0 a group, anything else a favourite.
    std::int32_t type = 1;
    // Each kept shorter than its field, so that its terminating zero fits.
    std::string name;
    std::string goName;

    bool IsGroup() const { return type == 0; }
};

// One item of a favourites tree with the items below it.
struct FavoriteNode {
    FAVORITE_RECORD record;
    std::vector<FavoriteNode> children;
};

// The record's 780 bytes: texts cut (double-byte safe) to fit before their zero, zeros after.
std::string PackFavoriteRecord(const FAVORITE_RECORD& record);
// From exactly 780 bytes; a text runs to its first zero or the end of its field, less one byte.
FAVORITE_RECORD UnpackFavoriteRecord(const char* bytes);

// The whole file for a tree given by its root items; an empty tree is an empty file.
std::string WriteFavoriteTree(const std::vector<FavoriteNode>& roots);
// The root items of the file's bytes. Reading ends at a record shorter than 780 bytes; what was
// read before stays. Nesting deeper than kMaxFavoriteDepth ends the reading too.
std::vector<FavoriteNode> ReadFavoriteTree(const std::string& bytes);
constexpr int kMaxFavoriteDepth = 64;

// The file's contents; false when it cannot be opened.
bool LoadFavoriteFile(const std::filesystem::path& path, std::vector<FavoriteNode>& roots);
// Creates or truncates the file; false when it cannot be written.
bool SaveFavoriteFile(const std::filesystem::path& path, const std::vector<FavoriteNode>& roots);
