// favorite_file.cpp: packing, reading and writing the favourites file.
#include "client/shell/favorites/favorite_file.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <cstring>

namespace {

// Turns a tree of favourites into the bytes of the file and back. Saving walks the tree with
// WriteLevel, which packs each record and puts the two flags around its children; loading reads
// the whole file and lets TreeReader follow the same flags down and along the levels. The two
// sides mirror each other, so a change to the layout must be made in both. Loading and saving look
// the path up through ExistingCase, so that they meet the same file.
void PutInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
}

// Starts at the highest byte: 0C 03 00 00 gives 0x030C, or 780. The cast to unsigned char keeps a
// byte above 0x7F from being sign-extended over the bits already gathered.
std::int32_t GetInt32(const char* bytes) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return static_cast<std::int32_t>(bits);
}

// Fills the field exactly, so the next one starts at its fixed offset: a 5-byte name in a 256-byte
// field is followed by 251 zeros.
void PutText(std::string& out, const std::string& text, std::size_t fieldSize) {
    const std::string cut = platform::TruncateDbcs(text, fieldSize - 1);
    out += cut;
    out.append(fieldSize - cut.size(), '\0');
}

// The last byte of the field is never taken as text, so a name field without a zero gives at most
// 255 bytes.
std::string GetText(const char* field, std::size_t fieldSize) {
    const void* zero = std::memchr(field, 0, fieldSize - 1);
    const std::size_t length =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : fieldSize - 1;
    return platform::TruncateDbcs(std::string_view(field, length), fieldSize - 1);
}

// A group G holding A, followed by B, is written as G 1 A 0 0 1 B 0 0: the 1 after G announces A,
// and the 1 before B says that G has a sibling.
void WriteLevel(std::string& out, const std::vector<FavoriteNode>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += PackFavoriteRecord(items[i].record);
        PutInt32(out, items[i].children.empty() ? 0 : 1);
        WriteLevel(out, items[i].children);
        PutInt32(out, i + 1 < items.size() ? 1 : 0);
    }
}

// Keeps one read position for all levels. It refers to the caller's bytes, which must outlive it.
// A false from any level ends all of them, with the items read so far left in the tree.
class TreeReader {
public:
    explicit TreeReader(const std::string& bytes) : m_bytes(bytes) {}

    // Appends the items of one level to into; false once the bytes have run out or gone too deep.
    bool ReadLevel(std::vector<FavoriteNode>& into, int depth) {
        // Bounds the recursion, so that a damaged file cannot use up the stack. The roots are
        // depth 0.
        if (depth > kMaxFavoriteDepth) {
            return false;
        }
        for (;;) {
            // The position moves only after such a check, so it never passes the size and the
            // unsigned subtraction cannot wrap.
            if (m_bytes.size() - m_pos < FAVORITE_RECORD::kSize) {
                return false;
            }
            // Added before its flags are read, so a record whose flags are cut off is still kept.
            into.push_back({UnpackFavoriteRecord(m_bytes.data() + m_pos), {}});
            m_pos += FAVORITE_RECORD::kSize;
            std::int32_t flag = 0;
            if (!ReadFlag(flag)) {
                return false;
            }
            if (flag != 0 && !ReadLevel(into.back().children, depth + 1)) {
                return false;
            }
            if (!ReadFlag(flag)) {
                return false;
            }
            if (flag == 0) {
                return true;
            }
        }
    }

private:
    bool ReadFlag(std::int32_t& flag) {
        if (m_bytes.size() - m_pos < 4) {
            return false;
        }
        flag = GetInt32(m_bytes.data() + m_pos);
        m_pos += 4;
        return true;
    }

    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

// The system's file names were written for a case-insensitive file system.
std::filesystem::path ExistingCase(const std::filesystem::path& path) {
    // The exact name goes first, then one differing only in case. If neither is found the path is
    // returned as given, and saving creates the file there.
    if (std::filesystem::exists(path)) {
        return path;
    }
    return platform::FindFileNoCase(path.parent_path(), path.filename().string()).value_or(path);
}

} // namespace

// The type's 4 bytes and the fields of 256 and 520 make up the 780 of kSize.
std::string PackFavoriteRecord(const FAVORITE_RECORD& record) {
    std::string out;
    out.reserve(FAVORITE_RECORD::kSize);
    PutInt32(out, record.type);
    PutText(out, record.name, FAVORITE_RECORD::kNameSize);
    PutText(out, record.goName, FAVORITE_RECORD::kGoNameSize);
    return out;
}

FAVORITE_RECORD UnpackFavoriteRecord(const char* bytes) {
    FAVORITE_RECORD record;
    record.type = GetInt32(bytes);
    record.name = GetText(bytes + 4, FAVORITE_RECORD::kNameSize);
    record.goName = GetText(bytes + 4 + FAVORITE_RECORD::kNameSize, FAVORITE_RECORD::kGoNameSize);
    return record;
}

std::string WriteFavoriteTree(const std::vector<FavoriteNode>& roots) {
    std::string out;
    WriteLevel(out, roots);
    return out;
}

std::vector<FavoriteNode> ReadFavoriteTree(const std::string& bytes) {
    std::vector<FavoriteNode> roots;
    TreeReader(bytes).ReadLevel(roots, 0);
    return roots;
}

// When the file cannot be read, roots is left untouched.
bool LoadFavoriteFile(const std::filesystem::path& path, std::vector<FavoriteNode>& roots) {
    std::string bytes;
    if (!platform::ReadWholeFile(ExistingCase(path), bytes)) {
        return false;
    }
    roots = ReadFavoriteTree(bytes);
    return true;
}

bool SaveFavoriteFile(const std::filesystem::path& path, const std::vector<FavoriteNode>& roots) {
    return platform::WriteFileAtomically(ExistingCase(path), WriteFavoriteTree(roots));
}
