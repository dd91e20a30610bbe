// host_file_name.cpp: download name prefixes, bare-name check and path resolution.
#include "controls/linkward/host_file_name.h"

namespace {

// Sorts a host-given download name into a kind, gives the profile key of that kind's folder, and
// joins name and folder into a path. Splitting checks nothing: the text left after the prefix is
// tested when ResolveDownloadPath passes it to IsBareHostFileName. The folder text itself comes
// from the caller.
constexpr std::size_t kMaxNameBytes = 255;

} // namespace

DownloadName SplitDownloadName(std::string_view text) {
    struct Prefix {
        std::string_view text;
        DownloadKind kind;
    };
    static constexpr Prefix prefixes[] = {
        {"***", DownloadKind::Plain},   {"???", DownloadKind::Temporary}, {"!!!", DownloadKind::Image},
        {"$$$", DownloadKind::Program}, {">>>", DownloadKind::Upgrade},
    };
    for (const Prefix& prefix : prefixes) {
        // One prefix at most is taken off: "$$$a.exe" gives Program and "a.exe", while "a.exe"
        // matches none and stays a Download.
        if (text.starts_with(prefix.text)) {
            return {prefix.kind, std::string(text.substr(prefix.text.size()))};
        }
    }
    return {DownloadKind::Download, std::string(text)};
}

const char* DownloadFolderKey(DownloadKind kind) {
    switch (kind) {
    case DownloadKind::Image:
        return "ImageOnDir";
    case DownloadKind::Program:
        return "ExeDir";
    case DownloadKind::Download:
        return "DownDir";
    // Plain, Temporary and Upgrade share this folder.
    default:
        return "TempDir";
    }
}

bool IsBareHostFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, the bytes of a Korean name are negative and would fail the test
        // against 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\' || c == '/' || c == ':') {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> ResolveDownloadPath(const std::string& folder, std::string_view name) {
    if (folder.empty() || !IsBareHostFileName(name)) {
        return std::nullopt;
    }
    return std::filesystem::path(folder) / std::string(name);
}
