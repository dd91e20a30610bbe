// death_list.cpp: the list record, the request texts and the cache folder's name checks.
#include "controls/tesuji/death_list.h"

#include "controls/tesuji/record_pieces.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_walk.h"
#include "platform/text/cp949.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tesuji {

namespace {

// A whole decimal number (optionally negative) that fits an int.
std::optional<int> Number(const std::string& text) {
    // Ten characters are enough for 2147483647. The sign counts too, so -999999999 passes and
    // -2147483648 is refused.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Ten digits can still be too many: 9999999999 passes the length test and is refused here
    // where long is wider than int.
    if (value > INT_MAX || value < INT_MIN) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The name must have something before the extension: "a.DTP" passes, ".dtp" alone does not.
bool HasProblemExtension(const std::string& name) {
    return name.size() > 4 && platform::EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".dtp");
}

std::string FromWindowsPath(std::string path) {
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

} // namespace

int LevelCodeOf(int index) {
    return index >= 0 && index < kLevelCount ? index * 2 + 1 : 0;
}

int LevelIndexOf(int levelCode) {
    // Even codes are accepted as well: 4 gives tab 1, and 0 gives tab 0 because -1 / 2 truncates
    // to 0. Code -1 gives -1 and is refused.
    const int index = (levelCode - 1) / 2;
    return index >= 0 && index < kLevelCount ? index : -1;
}

// The fields are the keyword, level code, row count and three titles, then four fields per row.
std::optional<DeathList> ParseDeathList(const std::string& record) {
    const std::vector<std::string> fields = RecordFields(record);
    if (fields.size() < 3 || platform::AsciiUpper(fields[0]) != "DEATHLIST") {
        return std::nullopt;
    }
    const std::optional<int> code = Number(fields[1]);
    const std::optional<int> count = Number(fields[2]);
    if (!code || !count || *count < 0 || LevelIndexOf(*code) < 0) {
        return std::nullopt;
    }
    // Checked before any row is read, so the indexing below stays within the fields. Two rows need
    // 6 + 4 * 2 = 14 fields, with the second starting at field 10; extra fields are ignored, and
    // zero rows still need the three titles.
    if (fields.size() < 6 + 4 * static_cast<std::size_t>(*count)) {
        return std::nullopt;
    }
    DeathList list;
    list.levelCode = *code;
    list.index = LevelIndexOf(*code);
    for (int i = 0; i < 3; ++i) {
        list.titles[i] = fields[3 + i];
    }
    for (int r = 0; r < *count; ++r) {
        const std::size_t at = 6 + 4 * static_cast<std::size_t>(r);
        list.rows.push_back({fields[at], fields[at + 1], fields[at + 2], fields[at + 3]});
    }
    return list;
}

std::string DeathListRequest(int levelCode, int first) {
    return "DEATHLIST|" + std::to_string(levelCode) + "|" + std::to_string(first) + "|" +
           std::to_string(kPageSize) + "|";
}

std::string ProblemFileRequest(int levelCode, const std::string& file) {
    return std::to_string(levelCode) + "|" + file + "|";
}

std::optional<std::filesystem::path> CachedProblemPath(const std::string& cacheFolder,
                                                       const std::string& file) {
    if (cacheFolder.empty() || !platform::IsPlainFileName(file) || !HasProblemExtension(file)) {
        return std::nullopt;
    }
    const std::filesystem::path folder(FromWindowsPath(cacheFolder));
    if (auto found = platform::FindFileNoCase(folder, file)) {
        return found;
    }
    // A path is returned even when no such file exists yet; the caller finds out on opening it and
    // asks the host for the file.
    return folder / file;
}

std::optional<std::filesystem::path> NoticedProblemPath(const std::string& cacheFolder,
                                                        const std::string& path) {
    namespace fs = std::filesystem;
    if (cacheFolder.empty() || path.empty()) {
        return std::nullopt;
    }
    const fs::path given(FromWindowsPath(path));
    const std::string name = given.filename().string();
    if (!platform::IsPlainFileName(name) || !HasProblemExtension(name)) {
        return std::nullopt;
    }
    std::error_code error;
    // Both folders are made canonical before they are compared, so links, ".." and different
    // spellings of one folder come out equal. A folder that does not exist fails here.
    const fs::path folder = fs::canonical(FromWindowsPath(cacheFolder), error);
    if (error) {
        return std::nullopt;
    }
    const fs::path parent =
        fs::canonical(given.parent_path().empty() ? fs::path(".") : given.parent_path(), error);
    if (error || parent != folder) {
        return std::nullopt;
    }
    // Rebuilt from the resolved folder, so the path returned is the one tested below, not the one
    // received. symlink_status looks at the entry itself, so a link named like a problem file is
    // refused.
    const fs::path inside = folder / name;
    if (!fs::is_regular_file(fs::symlink_status(inside, error))) {
        return std::nullopt;
    }
    return inside;
}

int DeleteCachedProblems(const std::string& cacheFolder) {
    std::error_code error;
    const std::filesystem::path folder(FromWindowsPath(cacheFolder));
    // The caller can tell a missing folder, -1, from a folder with nothing to delete, 0.
    if (cacheFolder.empty() || !std::filesystem::is_directory(folder, error)) {
        return -1;
    }
    return platform::DeleteFilesWhere(folder,
                                      [](const std::string& name) { return HasProblemExtension(name); });
}

} // namespace tesuji
