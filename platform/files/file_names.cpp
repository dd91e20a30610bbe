// file_names.cpp: name checks and case-insensitive lookup over readdir.
#include "platform/files/file_names.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

// Checks names and maps them to paths, with or without looking at the disk. IsPlainFileName is the
// base rule: SplitPlainComponents applies it to each part of a path, and JoinInside and
// ResolvePathNoCase build on that split. JoinInside works on text alone and does not see links,
// whereas ResolvesInside asks the file system where a path really leads.
bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Splits at '/' and '\'; empty when any component is not a plain name.
std::optional<std::vector<std::string_view>> SplitPlainComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final component is closed too.
    // "a/b\c" gives three parts, while "/a", "a//b" and "a/" are refused for their empty
    // component.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            std::string_view part = path.substr(start, i - start);
            if (!IsPlainFileName(part)) {
                return std::nullopt;
            }
            parts.push_back(part);
            start = i + 1;
        }
    }
    return parts;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

} // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        if (IsSeparator(c) || c == '\0') {
            return false;
        }
    }
    return true;
}

bool ResolvesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) {
        return false;
    }
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) {
        return false;
    }
    // Whole components are compared, not characters, so "/data/ab" is not inside "/data/a". The
    // root must be used up and the file must have a component left, which rules out the root
    // itself.
    const auto [rootEnd, fileRest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileRest != file.end();
}

std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder, std::string_view name) {
    auto parts = SplitPlainComponents(name);
    if (!parts) {
        return std::nullopt;
    }
    std::filesystem::path joined = folder;
    for (std::string_view part : *parts) {
        // A plain name has no leading '/', so the append cannot replace the folder as an absolute
        // path would.
        joined /= std::string(part);
    }
    return joined;
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    const std::filesystem::path exact = folder / std::string(name);
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing still counts as an existing
    // name.
    if (::lstat(exact.c_str(), &st) == 0) {
        return exact;
    }
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        return std::nullopt;
    }
    // Directory order differs between file systems; the smallest name keeps the choice stable.
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == ".." || !EqualsNoCase(candidate, name)) {
            continue;
        }
        // With "Readme" and "README" both present, "README" wins, as 'E' (0x45) sorts before 'e'
        // (0x65). The name is copied because the next readdir may overwrite the entry.
        if (!best || candidate < *best) {
            best = std::string(candidate);
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return folder / *best;
}

std::optional<std::filesystem::path> ResolvePathNoCase(const std::filesystem::path& base,
                                                       std::string_view relative) {
    auto parts = SplitPlainComponents(relative);
    if (!parts) {
        return std::nullopt;
    }
    std::filesystem::path resolved = base;
    for (std::string_view part : *parts) {
        // The spelling found on disk is carried into the next lookup, so each level is searched in
        // the folder that really exists.
        auto next = FindFileNoCase(resolved, part);
        if (!next) {
            return std::nullopt;
        }
        resolved = std::move(*next);
    }
    return resolved;
}

} // namespace platform
