// hive_file.cpp: writing and checking hive files. The reader trusts nothing: every length is checked
// against the bytes left, nesting is bounded, and a checksum catches damage that keeps the lengths
// plausible.
#include "platform/registry/hive_file.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Turns a registry key tree into the bytes of a hive file and back. SerializeHive writes magic,
// version and the root's record through the Put helpers, then closes with a CRC-32 of what it has
// written. ParseHive goes the other way: it checks magic and checksum first, then a Reader walks
// the body while ReadKey rebuilds the tree, one recursive call per key. Records carry no tags, so
// writer and reader must keep the same field order.
constexpr std::string_view kMagic = "LUMOHIVE";
constexpr std::uint32_t kVersion = 1;

// Each entry is the remainder for one byte value, worked out low bit first with the reflected
// CRC-32 polynomial. For n = 128, seven shifts bring the bit down to 1 and the eighth step xors,
// so table[128] is 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

std::uint32_t Crc32(std::string_view bytes) {
    static constexpr auto kTable = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Low byte first whatever the machine's own order: 1 goes out as 01 00 00 00.
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void PutBytes(std::string& out, std::string_view bytes) {
    PutU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

void PutKey(std::string& out, const RegistryKey& key) {
    PutBytes(out, key.name);
    PutU32(out, static_cast<std::uint32_t>(key.values.size()));
    for (const auto& value : key.values) {
        PutBytes(out, value.name);
        PutU32(out, value.type);
        PutBytes(out, value.data);
    }
    PutU32(out, static_cast<std::uint32_t>(key.subkeys.size()));
    // Children go out depth first, each record whole before its next sibling, which is the order
    // ReadKey's recursion expects.
    for (const auto& child : key.subkeys) {
        PutKey(out, *child);
    }
}

// Cursor over bytes it does not own. pos_ stays at or below bytes_.size(), so the subtraction that
// gives the bytes left cannot wrap.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U32(std::uint32_t& v) {
        if (bytes_.size() - pos_ < 4) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            // Without the unsigned char cast, a byte from 0x80 up would widen with its upper bits
            // set where char is signed, and spoil the higher bytes.
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        }
        pos_ += 4;
        return true;
    }

    bool Bytes(std::string& out) {
        std::uint32_t n = 0;
        if (!U32(n) || bytes_.size() - pos_ < n) {
            return false;
        }
        out.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }

    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Starts at the value count, because the name is already consumed: by ParseHive for the root, by
// the parent's loop for a child. On failure the key keeps what was read so far, so the caller has
// to drop the tree.
bool ReadKey(Reader& in, RegistryKey& key, int depth, std::string& error) {
    std::uint32_t count = 0;
    if (!in.U32(count)) {
        error = "cut short in the values of a key";
        return false;
    }
    // Nothing is reserved from count, so a huge false count fails at the first missing record
    // instead of asking for memory.
    for (std::uint32_t i = 0; i < count; ++i) {
        RegistryValue value;
        if (!in.Bytes(value.name) || !in.U32(value.type) || !in.Bytes(value.data)) {
            error = "cut short in a value";
            return false;
        }
        if (key.FindValue(value.name)) {
            error = "a value name appears twice";
            return false;
        }
        key.values.push_back(std::move(value));
    }
    if (!in.U32(count)) {
        error = "cut short in the subkeys of a key";
        return false;
    }
    // A key at depth kMaxKeyDepth may hold values but no subkeys, which bounds the recursion.
    if (count > 0 && depth >= kMaxKeyDepth) {
        error = "keys nested too deep";
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.Bytes(name)) {
            error = "cut short in a key name";
            return false;
        }
        if (name.empty() || name.find('\\') != std::string::npos) {
            error = "a key name is empty or holds a backslash";
            return false;
        }
        auto child = key.AddSubkey(std::move(name));
        if (!child) {
            error = "a key name appears twice";
            return false;
        }
        if (!ReadKey(in, *child, depth + 1, error)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string SerializeHive(const RegistryKey& root) {
    std::string out(kMagic);
    PutU32(out, kVersion);
    PutKey(out, root);
    // The checksum is computed before PutU32 appends it, so it covers the bytes up to but not
    // including itself.
    PutU32(out, Crc32(out));
    return out;
}

bool ParseHive(std::string_view bytes, RegistryKey& root, std::string& error) {
    // Magic (8) plus version and checksum (4 each) make 16 bytes, the least that lets the two
    // unchecked U32 reads below succeed.
    if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a hive file";
        return false;
    }
    std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(body.size()));
    std::uint32_t checksum = 0;
    tail.U32(checksum);
    if (checksum != Crc32(body)) {
        error = "checksum mismatch";
        return false;
    }
    Reader in(body.substr(kMagic.size()));
    std::uint32_t version = 0;
    std::string rootName;
    in.U32(version);
    if (version != kVersion) {
        error = "unknown version " + std::to_string(version);
        return false;
    }
    if (!in.Bytes(rootName) || !rootName.empty()) {
        error = "bad root key";
        return false;
    }
    if (!ReadKey(in, root, 0, error)) {
        return false;
    }
    if (!in.AtEnd()) {
        error = "bytes after the root key";
        return false;
    }
    return true;
}

} // namespace platform
