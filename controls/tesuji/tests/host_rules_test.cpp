// host_rules_test.cpp: the host texts of the problem service without a window: records joined from
// pieces, the "DEATHLIST" record with its bad forms, the request texts, which names and notice paths
// may open a cached problem, the cache deletion, and the score text and key.
#include "chatcommon/chat_profile.h"
#include "controls/tesuji/death_list.h"
#include "controls/tesuji/record_pieces.h"
#include "controls/tesuji/score_record.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Checks the text and file rules of the problem service by direct calls, with no window. Chunks
// given as a pointer, a pending length and an LPARAM are joined into one record, while the list
// parser, request builders and score text work on ready-made strings. Path checks and cache
// deletion run against a real temporary folder that holds files, symbolic links and subfolders.
// The last test needs the registry redirected before its profile is created and put back at the
// end.
std::string K(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// Packs the chunk length above the low 16 bits and the sub code below them: 12 bytes with 'E'
// (0x45) give 0x000C0045. The shift is done on std::size_t, so a length of 60000 does not overflow
// an int before the cast.
LPARAM Chunk(std::size_t length, char subCode) {
    return static_cast<LPARAM>(length << 16) | subCode;
}

// The three pieces go in one by one; 'E' leaves the record open and 'G' completes it.
TEST(RecordPieces, ThreePiecesMakeOneRecordKeyedByTheFirst) {
    CRecordPieces pieces;
    std::optional<std::string> record;
    // The explicit length 17 keeps the zero byte and the text behind it: 12 bytes up to the last
    // bar, the zero, then "junk". A plain literal would stop at the zero and leave nothing to cut
    // off.
    const std::string parts[] = {"deathlist|3|", "1|a|b|c|", std::string("x|y|z|f.dtp|\0junk", 17)};
    const char subs[] = {'E', 'E', 'G'};
    for (int i = 0; i < 3; ++i) {
        // More is pending in the ring than this chunk: only the chunk is taken.
        const std::string ring = parts[i] + "NEXT";
        // The return value is the number of bytes taken from the ring. For the last piece that is
        // 17, although only 12 of them reach the record.
        EXPECT_EQ(pieces.Deliver(ring.data(), static_cast<long>(ring.size()), Chunk(parts[i].size(), subs[i]),
                                 record),
                  static_cast<long>(parts[i].size()));
        EXPECT_EQ(record.has_value(), i == 2);
    }
    // The record keeps the case it was sent in, while the keyword is compared in capitals.
    EXPECT_EQ(*record, "deathlist|3|1|a|b|c|x|y|z|f.dtp|");
    EXPECT_EQ(pieces.Keyword(), "DEATHLIST");
}

// An end chunk with no text yields no record on its own, but after "C|" it completes the record
// already begun.
TEST(RecordPieces, AnEmptyLastPieceEndsOnlyARecordBegun) {
    CRecordPieces pieces;
    std::optional<std::string> record;
    EXPECT_EQ(pieces.Deliver(nullptr, 0, Chunk(0, 'G'), record), 0);
    EXPECT_FALSE(record);
    pieces.Deliver("C|", 2, Chunk(2, 'E'), record);
    pieces.Deliver(nullptr, 0, Chunk(0, 'G'), record);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, "C|");
    // A chunk length above what is pending takes only what is there.
    pieces.Empty();
    // The chunk claims 500 bytes and 2 are pending, so 2 are taken and the record still ends.
    EXPECT_EQ(pieces.Deliver("Q|", 2, Chunk(500, 'G'), record), 2);
    EXPECT_EQ(*record, "Q|");
}

// Two blocks of 60000 make 120000 bytes, past 65536. The end is still reported, with an empty
// record and no keyword, so a caller can tell a dropped record from one still under way.
TEST(RecordPieces, ARecordPast64KbIsDroppedWhole) {
    CRecordPieces pieces;
    std::optional<std::string> record;
    const std::string block(60000, 'a');
    pieces.Deliver(block.data(), 60000, Chunk(60000, 'E'), record);
    pieces.Deliver(block.data(), 60000, Chunk(60000, 'G'), record);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->empty());
    EXPECT_TRUE(pieces.Keyword().empty());
}

struct ListCase {
    const char* name;
    std::string record;
    int index; // -1: dropped
    std::size_t rows;
};

// A record is the keyword, the level, the row count, three titles, then four fields per row. Level
// 3 gives index 1 and level 10 gives index 4. A count above the rows present drops the whole
// record, while a smaller count cuts the list.
TEST(DeathListRecord, LevelsRowsAndBadForms) {
    const std::string titles = "No|Grade|Kind|";
    const std::string twoRows = "11|a|b|x1110011.dtp|12|c|d|x1110012.dtp|";
    const ListCase cases[] = {
        {"second tab", "DEATHLIST|3|2|" + titles + twoRows, 1, 2},
        {"keyword in any case", "deathList|3|2|" + titles + twoRows, 1, 2},
        {"level 0 goes to the first tab", "DEATHLIST|0|0|" + titles, 0, 0},
        {"level 10 goes to the fifth", "DEATHLIST|10|0|" + titles, 4, 0},
        {"level 11 is ignored", "DEATHLIST|11|0|" + titles, -1, 0},
        {"negative level", "DEATHLIST|-3|0|" + titles, -1, 0},
        {"level not a number", "DEATHLIST|3a|0|" + titles, -1, 0},
        {"count not a number", "DEATHLIST|3|two|" + titles + twoRows, -1, 0},
        {"count above the rows present", "DEATHLIST|3|3|" + titles + twoRows, -1, 0},
        {"count below takes that many", "DEATHLIST|3|1|" + titles + twoRows, 1, 1},
        {"titles missing", "DEATHLIST|3|0|No|", -1, 0},
        {"another keyword", "DEATHLIS|3|0|" + titles, -1, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = tesuji::ParseDeathList(c.record);
        ASSERT_EQ(list.has_value(), c.index >= 0);
        if (list) {
            EXPECT_EQ(list->index, c.index);
            EXPECT_EQ(list->rows.size(), c.rows);
            EXPECT_EQ(list->titles[2], "Kind");
        }
    }
    // Checks which field lands where, using the second row so that a wrong step between rows would
    // show.
    const auto list = tesuji::ParseDeathList("DEATHLIST|3|2|" + titles + twoRows);
    EXPECT_EQ(list->rows[1].number, "12");
    EXPECT_EQ(list->rows[1].column2, "d");
    EXPECT_EQ(list->rows[1].file, "x1110012.dtp");
}

// A list request carries the level code, the first row and the page size 50; a file request
// carries the level code and the name. Index 5 is past the five tabs and gives code 0.
TEST(DeathListRequests, TextsOfAPageAndAFile) {
    EXPECT_EQ(tesuji::DeathListRequest(5, 151), "DEATHLIST|5|151|50|");
    EXPECT_EQ(tesuji::DeathListRequest(tesuji::LevelCodeOf(0), 1), "DEATHLIST|1|1|50|");
    EXPECT_EQ(tesuji::ProblemFileRequest(9, "x9110001.dtp"), "9|x9110001.dtp|");
    EXPECT_EQ(tesuji::LevelCodeOf(4), 9);
    EXPECT_EQ(tesuji::LevelCodeOf(5), 0);
}

// Two separate temporary folders: folder_ plays the cache and outside_ holds files that must not
// be reached or removed through it.
class CacheFolder : public ::testing::Test {
protected:
    void Touch(const std::string& name) { std::ofstream(folder_.path() / name) << "x"; }
    std::string Folder() const { return folder_.path().string(); }
    TempFolder folder_;
    TempFolder outside_;
};

// A name from the list must be a bare file name with a stem and the .dtp extension. The file need
// not exist yet: x1110002.dtp gets a path though it was not created.
TEST_F(CacheFolder, ListNamesOpenOnlyPlainProblemFiles) {
    Touch("X1110001.DTP");
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"x1110001.dtp", true},
        {"x1110002.dtp", true},
        {"../x1110001.dtp", false},
        {"..", false},
        {"a\\b.dtp", false},
        {"x1110001.txt", false},
        {".dtp", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = tesuji::CachedProblemPath(Folder(), c.name);
        ASSERT_EQ(path.has_value(), c.opens);
        if (path) {
            EXPECT_EQ(path->parent_path(), folder_.path());
        }
    }
    // The cached file is found whatever the case of its name.
    EXPECT_EQ(tesuji::CachedProblemPath(Folder(), "x1110001.dtp")->filename(), "X1110001.DTP");
    EXPECT_FALSE(tesuji::CachedProblemPath("", "x1110001.dtp"));
}

// Unlike a list name, a notice path must lead to an existing regular file directly in the folder.
// A "." step is accepted.
TEST_F(CacheFolder, NoticePathsMustNameAFileInsideWithoutLinks) {
    Touch("x1110001.dtp");
    // The link's target is a real file with a valid name, so it is the link itself that gets the
    // path refused.
    std::ofstream(outside_.path() / "x1110009.dtp") << "x";
    std::filesystem::create_symlink(outside_.path() / "x1110009.dtp", folder_.path() / "x1110009.dtp");
    std::filesystem::create_directory(folder_.path() / "sub.dtp");
    const std::string inside = Folder() + "/x1110001.dtp";
    EXPECT_EQ(*tesuji::NoticedProblemPath(Folder(), inside), folder_.path() / "x1110001.dtp");
    EXPECT_TRUE(tesuji::NoticedProblemPath(Folder(), Folder() + "/./x1110001.dtp"));
    EXPECT_FALSE(tesuji::NoticedProblemPath(Folder(), Folder() + "/x1110009.dtp")) << "a link";
    EXPECT_FALSE(tesuji::NoticedProblemPath(Folder(), Folder() + "/sub.dtp")) << "a folder";
    EXPECT_FALSE(tesuji::NoticedProblemPath(Folder(), outside_.path().string() + "/x1110009.dtp"));
    EXPECT_FALSE(tesuji::NoticedProblemPath(Folder(), Folder() + "/../x1110001.dtp"));
    EXPECT_FALSE(tesuji::NoticedProblemPath(Folder(), Folder() + "/x1110002.dtp")) << "missing";
    EXPECT_FALSE(tesuji::NoticedProblemPath("", inside));
}

TEST_F(CacheFolder, DeletionRemovesOnlyRegularProblemFiles) {
    Touch("x1110001.dtp");
    Touch("X3220001.DTP");
    Touch("keep.txt");
    std::ofstream(outside_.path() / "x1110009.dtp") << "x";
    std::filesystem::create_symlink(outside_.path() / "x1110009.dtp", folder_.path() / "link.dtp");
    std::filesystem::create_directory(folder_.path() / "sub.dtp");
    // The two regular files count, whatever the case of their extension; the link and the folder
    // named .dtp do not.
    EXPECT_EQ(tesuji::DeleteCachedProblems(Folder()), 2);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "keep.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.path() / "link.dtp"));
    EXPECT_TRUE(std::filesystem::exists(outside_.path() / "x1110009.dtp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "sub.dtp"));
    // An empty folder name, or a path to a file instead of a folder, gives -1 rather than a count.
    EXPECT_EQ(tesuji::DeleteCachedProblems(""), -1);
    EXPECT_EQ(tesuji::DeleteCachedProblems(Folder() + "/keep.txt"), -1);
}

// The arguments are successes and tries; losses are the difference and the rate is cut, not
// rounded: 4 of 9 is 44.4, shown as 44, and 2 of 3 is 66.6, shown as 66. Zero or negative tries
// give zeros throughout, which also avoids a division by zero.
TEST(ScoreRecord, TextsAndRates) {
    EXPECT_EQ(tesuji::ScoreText(4, 9), K("4승 5패 (승률 : 44%)"));
    EXPECT_EQ(tesuji::ScoreText(0, 0), K("0승 0패 (승률 : 0%)"));
    EXPECT_EQ(tesuji::ScoreText(3, -1), K("0승 0패 (승률 : 0%)"));
    EXPECT_EQ(tesuji::ScoreText(2, 3), K("2승 1패 (승률 : 66%)"));
    EXPECT_EQ(tesuji::ScoreText(7, 7), K("7승 0패 (승률 : 100%)"));
}

TEST(ScoreRecord, MemberNumbersThatCannotNameAKeyKeepTheScoreForTheRun) {
    // The member number becomes the last part of a registry key. A backslash would split it into a
    // further level, so such a number gets no section, and neither does one with a line break or
    // an empty one.
    EXPECT_EQ(*tesuji::ScoreSection("123456"), K("점수\\123456"));
    EXPECT_FALSE(tesuji::ScoreSection("12\\34"));
    EXPECT_FALSE(tesuji::ScoreSection(std::string("12\n34")));
    EXPECT_FALSE(tesuji::ScoreSection(""));

    TempFolder registry;
    setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
    platform::ResetRegistryForTests();
    CChatProfile profile("LumoWin\\TESUJI");
    tesuji::ScoreCounters score;
    score.CountTry();
    score.CountSuccess();
    score.WriteTotals(profile, tesuji::ScoreSection("777"));
    // Without a section nothing may be stored; the totals read back below are still those written
    // for 777.
    score.WriteTotals(profile, std::nullopt);
    // A fresh object shows that the totals come from the registry, while the counts of the current
    // run start at 0.
    tesuji::ScoreCounters again;
    again.ReadTotals(profile, tesuji::ScoreSection("777"));
    EXPECT_EQ(again.totalTries, 1);
    EXPECT_EQ(again.totalSuccesses, 1);
    EXPECT_EQ(again.currentTries, 0);
    platform::ResetRegistryForTests();
    unsetenv("LUMOWIN_REGISTRY_DIR");
}

} // namespace
