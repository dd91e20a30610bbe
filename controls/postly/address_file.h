// address_file.h: the address book's groups on disk: one ".ADR" file per group in the mail folder,
// one receiver ID a line. Reading takes a line in pieces of at most 99 bytes, each trimmed of
// blanks and kept when not empty. A group name is also a plain file name. Texts are CP949 bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// The IDs a group file holds; empty when it cannot be read.
std::vector<std::string> ReadAddressFile(const std::filesystem::path& file);
// Creates or truncates the file and writes every ID with "\r\n"; false when it cannot be written.
bool WriteAddressFile(const std::filesystem::path& file, const std::vector<std::string>& ids);
// The group names (file names without ".ADR", any case) of the folder, sorted.
std::vector<std::string> GroupNames(const std::filesystem::path& mailFolder);
// The file of a group.
std::filesystem::path GroupFile(const std::filesystem::path& mailFolder, const std::string& name);

// The nine characters a group name may not hold.
inline constexpr char kGroupNameBadChars[] = "\\/:*?\"<>|";
// A group name that is not empty, at most 40 bytes, holds none of the nine characters and makes a
// plain file name.
bool IsGroupNameValid(std::string_view name);
// The ID of a line typed into the group editor: trimmed, cut before its first blank.
std::string IdOfInputLine(std::string_view line);

} // namespace postly
