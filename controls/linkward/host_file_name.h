// host_file_name.h: the file names the host gives for downloads. A name may start with a prefix
// that picks its folder and kind; after it must come a bare name, which is resolved inside that
// folder only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class DownloadKind { Plain, Temporary, Image, Program, Upgrade, Download };

struct DownloadName {
    DownloadKind kind = DownloadKind::Download;
    std::string name; // without the prefix
};

DownloadName SplitDownloadName(std::string_view text);
// The profile key ("Path" section) of the kind's folder.
const char* DownloadFolderKey(DownloadKind kind);
// Not empty, at most 255 bytes, no '\', '/', ':', "..", control bytes.
bool IsBareHostFileName(std::string_view name);
// folder/name when the name is bare and the folder is set; else empty.
std::optional<std::filesystem::path> ResolveDownloadPath(const std::string& folder, std::string_view name);
