// pathutil.cpp: path splitting on both separators, the run-time splitter's way.
#include "veskutil/pathutil.h"

#include <filesystem>
#include <system_error>

namespace {

// Finds separators and dots with plain string searches on the path; apart from CheckFileExist
// nothing here touches the disk. Split cuts a path into three pieces that, joined again, give the
// path, and the two functions that build new names use it to drop the old extension. Both take the
// new extension without its dot and leave out untouched when they return FALSE.
struct SplitPath {
    std::string dir;   // up to and including the last separator
    std::string fname; // the name up to its last '.'
    std::string ext;   // from the name's last '.' on
};

SplitPath Split(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\/");
    const std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    std::size_t dot = path.rfind('.');
    // A dot in a folder name starts no extension: in "a.b/c" the last dot is at 1 but the name
    // starts at 4, so ext stays empty.
    if (dot == std::string::npos || dot < nameStart) {
        dot = path.size();
    }
    return {path.substr(0, nameStart), path.substr(nameStart, dot - nameStart), path.substr(dot)};
}

} // namespace

std::string TrimPath(const char* path) {
    if (!path) {
        return {};
    }
    const std::string text(path);
    const std::size_t sep = text.find_last_of("\\/");
    return sep == std::string::npos ? text : text.substr(sep + 1);
}

BOOL CheckFileExist(const std::string& path) {
    std::error_code ec;
    // With the error code, a failed query gives FALSE instead of throwing.
    return !path.empty() && std::filesystem::exists(path, ec) ? TRUE : FALSE;
}

std::string ExtractExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

void ExtensionAdd(std::string& path, const char* ext) {
    path += '.';
    if (ext) {
        path += ext;
    }
}

std::string ExtractPath(const char* path) {
    if (!path) {
        return {};
    }
    const std::string text(path);
    std::size_t sep = text.rfind('\\');
    // A '/' counts only when there is no '\' at all: "a\b/c" gives "a".
    if (sep == std::string::npos) {
        sep = text.rfind('/');
    }
    return sep == std::string::npos ? text : text.substr(0, sep);
}

BOOL GetFilenameWithNewExtension(std::string& out, const std::string& path, const char* ext) {
    if (path.empty() || !ext) {
        return FALSE;
    }
    const SplitPath parts = Split(path);
    out = parts.dir + parts.fname + "." + ext;
    return TRUE;
}

BOOL GetNewFullPathNameWithExt(std::string& out, const std::string& path, const std::string& folder,
                               const char* ext) {
    if (path.empty() || folder.empty() || !ext) {
        return FALSE;
    }
    out = folder + "/" + Split(path).fname + "." + ext;
    return TRUE;
}
