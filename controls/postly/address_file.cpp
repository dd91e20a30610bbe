// address_file.cpp: reading and writing the address book's group files.
#include "controls/postly/address_file.h"

#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace postly {
namespace {

// Reads and writes group files, one id per line, and maps group names to files with the extension
// below. GroupNames lists what a folder holds, GroupFile turns a name back into a path, and
// IsGroupNameValid tests a name before it is used for a file. The piece size is a 100-byte buffer
// less its terminator.
constexpr std::size_t kPiece = 99;
constexpr char kExtension[] = ".ADR";

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::vector<std::string> ReadAddressFile(const std::filesystem::path& file) {
    std::vector<std::string> ids;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // A long line arrives in pieces, as a 100-byte line buffer reads it.
        for (std::size_t at = 0; at < line.size() || at == 0; at += kPiece) {
            // Each piece is trimmed and stored as its own id: a 250-byte line gives pieces at 0,
            // 99 and 198, the last 52 bytes long. Trimming also removes the CR that getline
            // leaves.
            std::string id = Trimmed(std::string_view(line).substr(at, kPiece));
            if (!id.empty()) {
                ids.push_back(std::move(id));
            }
            if (line.size() <= kPiece) {
                break;
            }
        }
    }
    return ids;
}

bool WriteAddressFile(const std::filesystem::path& file, const std::vector<std::string>& ids) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    bool ok = true;
    for (const std::string& id : ids) {
        // The write stands before "&& ok" so later ids are still written after a failure, while
        // the failure is kept.
        ok = std::fprintf(out, "%s\r\n", id.c_str()) >= 0 && ok;
    }
    // fclose comes first so the file is closed in either case; it also reports errors from
    // flushing buffered text.
    return std::fclose(out) == 0 && ok;
}

std::vector<std::string> GroupNames(const std::filesystem::path& mailFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(mailFolder, error)) {
        const std::string name = entry.path().filename().string();
        constexpr std::size_t suffix = sizeof kExtension - 1;
        // The length test keeps the subtraction from wrapping and skips a file named only ".ADR".
        // "Work.adr" has 8 bytes, so the name is its first 4.
        if (name.size() > suffix && entry.is_regular_file(error) &&
            platform::EqualsNoCase(std::string_view(name).substr(name.size() - suffix), kExtension)) {
            names.push_back(name.substr(0, name.size() - suffix));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path GroupFile(const std::filesystem::path& mailFolder, const std::string& name) {
    const std::string file = name + kExtension;
    // An existing file in another letter case is reused, so one group does not get two files.
    if (const auto existing = platform::FindFileNoCase(mailFolder, file)) {
        return *existing;
    }
    return mailFolder / file;
}

bool IsGroupNameValid(std::string_view name) {
    // The limit of 40 counts bytes, without the extension.
    return !name.empty() && name.size() <= 40 &&
           name.find_first_of(kGroupNameBadChars) == std::string_view::npos &&
           platform::IsPlainFileName(std::string(name) + kExtension);
}

std::string IdOfInputLine(std::string_view line) {
    const std::string trimmed = Trimmed(line);
    // Without a blank, find_first_of gives npos and the whole text is kept; "abc  note" gives
    // "abc", a blank line an empty id.
    return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

} // namespace postly
