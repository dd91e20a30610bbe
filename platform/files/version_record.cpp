// version_record.cpp: finding the version note in an ELF file's section headers, and the Win32-style
// lookups in the record. Every offset and size read from the file is checked against the file's
// length before it is used.
#include "platform/files/version_record.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

// Far above any real record; a larger note section is not ours.
constexpr std::uint64_t kMaxNoteSection = 1 << 20;
// A record is laid out as the fixed information, two 16-bit words of translation and then the
// string pairs. The lookups depend on these offsets.
constexpr std::size_t kTranslationOffset = sizeof(VS_FIXEDFILEINFO);
constexpr std::size_t kStringsOffset = kTranslationOffset + 4;

// Keeps the file open and its length at hand for range-checked reads. A file that cannot be opened
// makes every Read return false.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<std::uint64_t>(in_.tellg());
        }
    }
    bool Read(std::uint64_t offset, std::uint64_t length, std::string& out) {
        // Written as a subtraction because offset + length could overflow with values taken from
        // the file. The offset is tested first so that the subtraction cannot wrap. With a size of
        // 100 and an offset of 90, a length of 20 is refused because only 10 bytes remain.
        if (!in_ || offset > size_ || length > size_ - offset) {
            return false;
        }
        // The range check comes before this, so a false length in the file cannot ask for more
        // memory than the file's own size.
        out.resize(length);
        in_.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(in_.read(out.data(), static_cast<std::streamsize>(length)));
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Copies the bytes because the offset may not be aligned for T. The caller must already know that
// sizeof(T) bytes are there.
template <typename T> T Load(const std::string& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Rounds up to a multiple of four, the padding used between the parts of a note: 5 becomes 8 and 8
// stays 8.
std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// The descriptor of our note among the notes of one section.
std::optional<std::string> FindNote(const std::string& notes) {
    std::size_t at = 0;
    // The position never passes the end, so this subtraction cannot wrap. The note header has the
    // same three 32-bit fields in both ELF classes, so the 32-bit type serves for both.
    while (notes.size() - at >= sizeof(Elf32_Nhdr)) {
        const auto header = Load<Elf32_Nhdr>(notes, at);
        at += sizeof header;
        const std::size_t nameSize = Align4(header.n_namesz);
        // The unrounded size is tested too: with a 32-bit size_t, 0xFFFFFFFE would round up to 0
        // and pass the second test. A bad size ends the search in this section, since the start of
        // the next note is unknown.
        if (header.n_namesz > notes.size() || nameSize > notes.size() - at) {
            return std::nullopt;
        }
        const std::string_view name(notes.data() + at, header.n_namesz);
        at += nameSize;
        const std::size_t descSize = Align4(header.n_descsz);
        if (header.n_descsz > notes.size() || descSize > notes.size() - at) {
            return std::nullopt;
        }
        // Note types are numbered separately by each owner, so the type alone does not identify
        // the note. The name is compared over its whole stored length.
        if (header.n_type == kVersionNoteType &&
            name == std::string_view(kVersionNoteOwner, sizeof kVersionNoteOwner)) {
            // Takes the unrounded size, so the padding does not become part of the record.
            return notes.substr(at, header.n_descsz);
        }
        at += descSize;
    }
    return std::nullopt;
}

// Goes from the file header to the section table and then to the note sections. The types are
// parameters because field widths differ between 32-bit and 64-bit files while the steps are the
// same.
template <typename Ehdr, typename Shdr> std::optional<std::string> FindInSections(FileReader& file) {
    std::string bytes;
    if (!file.Read(0, sizeof(Ehdr), bytes)) {
        return std::nullopt;
    }
    const auto header = Load<Ehdr>(bytes, 0);
    // The loop below steps by sizeof(Shdr), so a table with another entry size cannot be read. The
    // count is widened to 64 bits before it is multiplied.
    if (header.e_shentsize != sizeof(Shdr) || header.e_shnum == 0 ||
        !file.Read(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Shdr), bytes)) {
        return std::nullopt;
    }
    // Copied because bytes is overwritten with each note section read in the loop.
    const std::string sections = bytes;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const auto section = Load<Shdr>(sections, i * sizeof(Shdr));
        // A note section that is too large or lies outside the file is passed over, so a later one
        // can still supply the record.
        if (section.sh_type != SHT_NOTE || section.sh_size > kMaxNoteSection ||
            !file.Read(section.sh_offset, section.sh_size, bytes)) {
            continue;
        }
        if (auto record = FindNote(bytes)) {
            return record;
        }
    }
    return std::nullopt;
}

// The string table runs as key and value pairs up to an empty key, all inside the record.
bool StringsWellFormed(std::string_view strings) {
    while (true) {
        // For the bytes A NUL 1 NUL NUL, the first pass removes the pair A and 1, and the second
        // finds the empty key and returns true. Running out of bytes before the empty key gives
        // false, also for an empty table. A value may be empty, and whatever follows the empty key
        // is not looked at.
        const std::size_t keyEnd = strings.find('\0');
        if (keyEnd == std::string_view::npos) {
            return false;
        }
        if (keyEnd == 0) {
            return true;
        }
        const std::size_t valueEnd = strings.find('\0', keyEnd + 1);
        if (valueEnd == std::string_view::npos) {
            return false;
        }
        strings.remove_prefix(valueEnd + 1);
    }
}

} // namespace

std::optional<std::string> ReadVersionRecord(const std::filesystem::path& file) {
    FileReader reader(file);
    std::string ident;
    // The identification bytes are the same in both classes, so they are read before the header
    // type is known. Only little-endian files are accepted, because the fields are later loaded
    // without swapping bytes.
    if (!reader.Read(0, EI_NIDENT, ident) || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0 ||
        ident[EI_DATA] != ELFDATA2LSB) {
        return std::nullopt;
    }
    std::optional<std::string> record;
    if (ident[EI_CLASS] == ELFCLASS64) {
        record = FindInSections<Elf64_Ehdr, Elf64_Shdr>(reader);
    } else if (ident[EI_CLASS] == ELFCLASS32) {
        record = FindInSections<Elf32_Ehdr, Elf32_Shdr>(reader);
    }
    // The size is tested first because substr throws when its start lies past the end. This check
    // is what allows VerQueryValue to walk the strings without a length.
    if (record && (record->size() < kStringsOffset ||
                   !StringsWellFormed(std::string_view(*record).substr(kStringsOffset)))) {
        return std::nullopt;
    }
    return record;
}

} // namespace platform

DWORD GetFileVersionInfoSize(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
    if (lpdwHandle != nullptr) {
        *lpdwHandle = 0;
    }
    const auto record = lptstrFilename ? platform::ReadVersionRecord(lptstrFilename) : std::nullopt;
    // Zero tells the caller that there is no version information; a valid record is never empty.
    return record ? static_cast<DWORD>(record->size()) : 0;
}

BOOL GetFileVersionInfo(LPCSTR lptstrFilename, DWORD, DWORD dwLen, void* lpData) {
    const auto record = lptstrFilename ? platform::ReadVersionRecord(lptstrFilename) : std::nullopt;
    // The file is read afresh here, so the caller's size is compared with the record as it is now.
    // Nothing is written to the block when it does not fit.
    if (!record || lpData == nullptr || record->size() > dwLen) {
        return FALSE;
    }
    std::memcpy(lpData, record->data(), record->size());
    return TRUE;
}

// The block carries no length of its own: lookups walk its string table, which ReadVersionRecord
// has checked to end with an empty key inside the record.
BOOL VerQueryValue(const void* pBlock, LPCSTR lpSubBlock, void** lplpBuffer, UINT* puLen) {
    if (pBlock == nullptr || lpSubBlock == nullptr || lplpBuffer == nullptr || puLen == nullptr) {
        return FALSE;
    }
    using platform::kStringsOffset;
    using platform::kTranslationOffset;
    const char* block = static_cast<const char*>(pBlock);
    const std::string_view path(lpSubBlock);
    // Results point into the caller's block and are not copies, so they are valid only as long as
    // the block is.
    if (path == "\\") {
        *lplpBuffer = const_cast<char*>(block);
        *puLen = sizeof(VS_FIXEDFILEINFO);
        return TRUE;
    }
    if (platform::CompareNoCase(path, "\\VarFileInfo\\Translation") == 0) {
        *lplpBuffer = const_cast<char*>(block + kTranslationOffset);
        *puLen = 4;
        return TRUE;
    }
    constexpr std::string_view kStringFileInfo = "\\StringFileInfo\\";
    // The prefix has 16 characters, followed by eight hex digits and a backslash, so the entry's
    // name begins at 25.
    const std::size_t nameAt = kStringFileInfo.size() + 9;
    // This refuses an empty name and also guarantees that the characters read below exist.
    if (path.size() <= nameAt ||
        platform::CompareNoCase(path.substr(0, kStringFileInfo.size()), kStringFileInfo) != 0 ||
        path[nameAt - 1] != '\\') {
        return FALSE;
    }
    WORD translation[2];
    std::memcpy(translation, block + kTranslationOffset, sizeof translation);
    char wanted[9];
    // The words 0x0412 and 949 give 041203b5: eight digits, plus the NUL for which the ninth char
    // is kept. Only the table of the record's own translation can be asked for.
    std::snprintf(wanted, sizeof wanted, "%04x%04x", translation[0], translation[1]);
    if (platform::CompareNoCase(path.substr(kStringFileInfo.size(), 8), wanted) != 0) {
        return FALSE;
    }
    const std::string_view name = path.substr(nameAt);
    // Each step passes a key and its value with their NULs. FileVersion takes 12 bytes and the
    // value 98, 30, 0, 3 takes 13, so the next key is 25 bytes further on. The first key that
    // matches wins.
    for (const char* key = block + kStringsOffset; *key != '\0';) {
        const char* value = key + std::strlen(key) + 1;
        const std::size_t valueLength = std::strlen(value) + 1;
        if (platform::CompareNoCase(key, name) == 0) {
            *lplpBuffer = const_cast<char*>(value);
            *puLen = static_cast<UINT>(valueLength);
            return TRUE;
        }
        key = value + valueLength;
    }
    return FALSE;
}
