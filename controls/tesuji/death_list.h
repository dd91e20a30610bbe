// death_list.h: the problem lists' host texts: the "DEATHLIST" record that fills a level's list,
// the requests for a list page and for a problem file, the level tabs' codes, and which file names
// and paths a list row or a file notice may open. Widget-free; texts are CP949 bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesuji {

constexpr int kLevelCount = 5;
constexpr int kPageSize = 50;

// The level code of tab index 0-4: 1, 3, 5, 7, 9.
int LevelCodeOf(int index);
// The tab a level code goes to: (code - 1) / 2 truncated toward zero; -1 outside 0-4.
int LevelIndexOf(int levelCode);

struct DeathListRow {
    std::string number; // column 0
    std::string column1;
    std::string column2;
    std::string file;
};

struct DeathList {
    int levelCode = 0;
    int index = 0;
    std::string titles[3];
    std::vector<DeathListRow> rows;
};

// A "DEATHLIST" record; nullopt for another keyword, a level code or row count that is not a
// number, a level outside the five tabs, or a row count above the rows the record holds.
std::optional<DeathList> ParseDeathList(const std::string& record);

// "DEATHLIST|<level>|<first>|50|".
std::string DeathListRequest(int levelCode, int first);
// "<level>|<file>|".
std::string ProblemFileRequest(int levelCode, const std::string& file);

// A list row's file inside the cache folder: only a plain name ending in ".dtp" opens anything.
std::optional<std::filesystem::path> CachedProblemPath(const std::string& cacheFolder,
                                                       const std::string& file);

// A file notice's path, when it names, without following links, a regular ".dtp" file directly
// inside the cache folder.
std::optional<std::filesystem::path> NoticedProblemPath(const std::string& cacheFolder,
                                                        const std::string& path);

// Deletes the regular "*.dtp" files of the cache folder (never through links). -1 when the folder
// name is empty or is not a folder; else the number deleted.
int DeleteCachedProblems(const std::string& cacheFolder);

} // namespace tesuji
