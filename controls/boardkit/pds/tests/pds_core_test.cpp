// pds_core_test.cpp: the file room's widget-free rules: archive kinds, the register records and
// their binary flag, the 'P' answers, name proposals from an item's text and from the clock, the
// archive listing's states and columns, and the partial-download request with its limit.
#include "controls/boardkit/pds/archive_listing.h"
#include "controls/boardkit/pds/pds_records.h"
#include "veskutil/bufferparser.h"

#include <gtest/gtest.h>

namespace {

// The three labels and the sample name below are raw CP949 bytes, which keeps the expectations
// independent of the source file's encoding. Each escape is followed by a blank, a colon, another
// escape or the end of the literal, never by a hex digit that would be read into it.
const std::string kFileLabel = "\xC6\xC4\xC0\xCF\xB8\xED :";     // 파일명 :
const std::string kSpacedLabel = "\xC6\xC4 \xC0\xCF \xB8\xED :"; // 파 일 명 :
const std::string kKeywordLabel = "\xC5\xB0\xBF\xF6\xB5\xE5:";   // 키워드:
// Two characters of two bytes each, so substr(0, 2) takes one whole character.
const std::string kHangulName = "\xC7\xD1\xB1\xDB";              // 한글

// tm_mon counts from 0, hence the subtraction. The year and the seconds stay zero because the
// proposed names use just month, day, hour and minute: At(3, 3, 14, 5) gives "03031405".
std::tm At(int month, int day, int hour, int minute) {
    std::tm when{};
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    return when;
}

// The fields of a listing line as the control splits it (at single blanks).
std::vector<std::string> Fields(const std::string& line) {
    CBufferParser parser;
    // The length includes the terminating NUL, which c_str() guarantees to be readable.
    parser.DoParsing(line.c_str(), static_cast<int>(line.size()) + 1, ' ');
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    return fields;
}

TEST(PdsRecords, ArchiveKindsAreFoundInTheUpperCasedTypeCell) {
    // "x.arj" passes because the kind is searched for inside the cell, in either case. "ZI" is a
    // mere part of a kind and fails, as does an empty cell.
    for (const char* accepted : {"zip", "LZH", "x.arj", "Rar", "ICE", "zoo"}) {
        EXPECT_TRUE(pds::ArchiveTypeAllowed(accepted)) << accepted;
    }
    for (const char* refused : {"EXE", "", "ZI", "TXT"}) {
        EXPECT_FALSE(pds::ArchiveTypeAllowed(refused)) << refused;
    }
}

TEST(PdsRecords, RegisterSendsBothWRecordsAndUploadsTheFullPaths) {
    const pds::RegisterRequest text =
        pds::RegisterRecords(7, "title", "key", "/tmp/a/veskwrite.tmp", "/home/m/up/GAME.EXE");
    // The request carries bare file names while the upload line keeps the full paths. The two
    // records are joined into one string, the description's first, and the 1 before the last
    // GAME.EXE is its binary flag.
    EXPECT_EQ(text.request, "W|7|0|title|key|0|veskwrite.tmp|W|7|1|0|GAME.EXE|1|GAME.EXE|");
    EXPECT_EQ(text.upload, "2|/tmp/a/veskwrite.tmp|/home/m/up/GAME.EXE|");
    // A backslash ends the directory part as a slash does, and a name without a directory ("c") is
    // taken as it stands. The .txt ending turns the flag to 0.
    EXPECT_EQ(pds::RegisterRecords(1, "t", "k", "c", "C:\\docs\\read.txt").request,
              "W|1|0|t|k|0|c|W|1|1|0|read.txt|0|read.txt|");
    // The flag is 0 for a ".txt" ending in either case. A bare "TXT" has no dot, and in
    // "dir.txt/file" the ending belongs to the directory, so both count as binary.
    EXPECT_EQ(pds::BinaryFlag("notes.TXT"), 0);
    EXPECT_EQ(pds::BinaryFlag("game.exe"), 1);
    EXPECT_EQ(pds::BinaryFlag("TXT"), 1);
    EXPECT_EQ(pds::BinaryFlag("dir.txt/file"), 1);
}

TEST(PdsRecords, PermissionAndWriteAnswers) {
    struct Case {
        std::vector<std::string> fields;
        pds::PdsReply::Kind kind;
        bool granted;
    } cases[] = {
        {{"PERM", "Y"}, pds::PdsReply::Perm, true},       {{"perm", "y"}, pds::PdsReply::Perm, true},
        {{"PERM", "N", "x"}, pds::PdsReply::Perm, false}, {{"PERM"}, pds::PdsReply::Perm, false},
        {{"W", "OK"}, pds::PdsReply::Write, false},       {{"w"}, pds::PdsReply::Write, false},
        {{"SYS", "OK"}, pds::PdsReply::Other, false},     {{}, pds::PdsReply::Other, false},
    };
    for (const Case& c : cases) {
        // A grant needs PERM and a Y, in either case. A missing second field reads as a refusal, a
        // write answer is recognised without its "OK", and an empty field list gives Other rather
        // than failing.
        const pds::PdsReply reply = pds::ParsePdsReply(c.fields);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.granted, c.granted);
    }
}

TEST(PdsRecords, FtpNameComesFromTheTextOrTheClock) {
    const std::tm march = At(3, 3, 14, 5);
    // With the first argument false the text is ignored, so the label in the second case changes
    // nothing. The type becomes the extension when it has three letters; the four of "ZIPX" or an
    // empty type give "DAT".
    EXPECT_EQ(pds::FtpProposal(false, "", "ZIPX", march), "03031405.DAT");
    EXPECT_EQ(pds::FtpProposal(false, kFileLabel + " a.zip", "ZIP", march), "03031405.ZIP");
    EXPECT_EQ(pds::FtpProposal(false, "", "", At(12, 31, 9, 0)), "12310900.DAT");
    // Blanks after the label are skipped and the name ends at the next blank, which drops "(12K)".
    // A line break ends it too, as the spaced label's case shows.
    EXPECT_EQ(pds::FtpProposal(true, "x\r\n" + kFileLabel + " game.zip  (12K)\r\n", "ZIP", march),
              "game.zip");
    EXPECT_EQ(pds::FtpProposal(true, kSpacedLabel + "a.lzh\r\nnext", "LZH", march), "a.lzh");
    EXPECT_EQ(pds::FtpProposal(true, "no label here", "ARJ", march), "03031405.ARJ");
    // Twenty bytes at most, never half a character.
    EXPECT_EQ(pds::FtpProposal(true, kFileLabel + "abcdefghijklmnopqrstuvwxyz", "", march),
              "abcdefghijklmnopqrst");
    // Nineteen letters leave room for one byte, which would be the lead byte of a two-byte
    // character, so the cut falls back to 19.
    EXPECT_EQ(pds::FtpProposal(true, kFileLabel + "abcdefghijklmnopqrs" + kHangulName, "", march),
              "abcdefghijklmnopqrs");
}

TEST(PdsRecords, KeywordFromTheShownTextOrTheViewersHead) {
    // The shown text wins whenever it has the label. The viewer's head is the fallback: there the
    // line break after the label is skipped and one word is taken, and a label 120 bytes in is too
    // late to be found.
    EXPECT_EQ(pds::KeywordProposal(kKeywordLabel + "game", "ignored"), "game");
    EXPECT_EQ(pds::KeywordProposal("none", "line\r\n" + kKeywordLabel + "\r\nword rest"), "word");
    EXPECT_EQ(pds::KeywordProposal("none", std::string(120, 'x') + kKeywordLabel + "late"), "");
}

TEST(PdsRecords, FtpRequestCarriesTheOverwriteSwitchInverted) {
    EXPECT_EQ(pds::FtpRequest(3, "77", "a.zip", false), "TOFTP|3|77|a.zip|1|");
    EXPECT_EQ(pds::FtpRequest(3, "77", "a.zip", true), "TOFTP|3|77|a.zip|0|");
}

// A listing as the host sends it: a preamble, the header between two rules, rows, the closing
// rule and the summary.
const std::vector<std::string> kListing = {
    "Archive: GAME.ZIP",
    "Listing of the archive follows",
    "No Name ---- Original Ratio Packed Date",
    "x x ---- x x x",
    "1 README.TXT 1200 50% 600 98-01-02",
    "short",
    "2 GAME.EXE 40000 25% 30000 98-01-03|x",
    "- ------------ ---",
    "2 files 41200 27% 30600 98-01-03",
};

TEST(ArchiveListing, WalksPreambleHeaderRowsAndSummary) {
    pds::ArchiveListing listing;
    std::vector<pds::ArchiveListing::Effect> effects;
    for (const std::string& line : kListing) {
        // Feed gets both the split fields and the untouched line, since preamble text is handed
        // back with its blanks intact.
        effects.push_back(listing.Feed(Fields(line), line));
    }
    using E = pds::ArchiveListing::Effect;
    EXPECT_EQ(effects[0].kind, E::PreambleText);
    EXPECT_EQ(effects[1].text, "Listing of the archive follows");
    // Both header lines have "----" as their third field: the first leaves the preamble for the
    // header, the second opens the rows.
    EXPECT_EQ(effects[2].kind, E::None);
    EXPECT_EQ(effects[3].kind, E::None);
    EXPECT_EQ(effects[4].kind, E::Row);
    // Column widths are 36 for the name, 8, 6, 8 and 8 for the date, with two blanks after the
    // name and one between the others. README.TXT is 10 bytes, so 26 blanks fill its column.
    EXPECT_EQ(effects[4].text, "README.TXT" + std::string(26, ' ') + "  " + "    1200" + " " + "   50%" +
                                   " " + "     600" + " " + "98-01-02");
    EXPECT_EQ(effects[5].kind, E::None);
    // A date with a bar and one more character is the date alone.
    EXPECT_EQ(effects[6].text.substr(effects[6].text.size() - 8), "98-01-03");
    EXPECT_EQ(effects[7].kind, E::None);
    EXPECT_EQ(effects[8].kind, E::SummaryText);
    // The count is right-aligned in 5 bytes, and 27 blanks bring the size to offset 38, where the
    // rows have theirs (36 + 2).
    EXPECT_EQ(effects[8].text,
              "    2 files" + std::string(27, ' ') + "   41200" + " " + "   27%" + "  " + "   30600");
    EXPECT_EQ(listing.CurrentState(), pds::ArchiveListing::Summary);

    listing.Clear();
    EXPECT_EQ(listing.CurrentState(), pds::ArchiveListing::Preamble);
}

TEST(ArchiveListing, WithoutTheSecondRuleNoRowIsAdded) {
    pds::ArchiveListing listing;
    // Only kListing[2] is a rule here, so the state never gets past Header and the later lines are
    // dropped.
    for (const std::string& line : {kListing[2], kListing[4], kListing[6], kListing[8]}) {
        EXPECT_NE(listing.Feed(Fields(line), line).kind, pds::ArchiveListing::Effect::Row);
    }
    EXPECT_EQ(listing.CurrentState(), pds::ArchiveListing::Header);
}

TEST(ArchiveListing, ColumnsAreCutAtCharacterBoundaries) {
    // A name of 20 Hangul characters (40 bytes) keeps 18 whole ones in its 36 bytes.
    std::string name;
    for (int i = 0; i < 20; ++i) {
        name += kHangulName.substr(0, 2);
    }
    const std::string row =
        pds::ArchiveRowText("1 " + name + " 123456789012 100% 5 1234567" + kHangulName.substr(0, 2));
    EXPECT_EQ(row.substr(0, 36), name.substr(0, 36));
    // The 12-digit size is cut to its first 8 digits.
    EXPECT_EQ(row.substr(36, 11), "  12345678 ");
    // A date of a lead byte at the cut keeps 7 bytes, padded on the left.
    EXPECT_EQ(row.substr(row.size() - 8), " 1234567");
    EXPECT_EQ(pds::ArchiveRowText(""), std::string(36, ' ') + "  " + std::string(8, ' ') + " " +
                                           std::string(6, ' ') + " " + std::string(8, ' ') + " " +
                                           std::string(8, ' '));
    // The date column starts at offset 63 (36+2+8+1+6+1+8+1); a date that is just a bar leaves it
    // blank.
    EXPECT_EQ(pds::ArchiveRowText("1 a 1 1 1 |").substr(63), std::string(8, ' '));
}

TEST(ArchiveListing, PartialRequestJoinsRowsAndStaysInItsBlock) {
    EXPECT_EQ(pds::PartialDownloadRequest(12, 345, {1, 3}), "SDOWN|12|345|1,3|");
    EXPECT_EQ(pds::PartialDownloadRequest(3, 77, {2, 5, 9}), "SDOWN|3|77|2,5,9|");
    EXPECT_EQ(pds::PartialDownloadRequest(3, 77, {}), std::nullopt);
    std::vector<int> many;
    for (int row = 1; row <= 400; ++row) {
        many.push_back(row);
    }
    // Rows 1 to 400 take 1092 digits and 400 separators; with the 11-byte head that is 1503 bytes,
    // over the limit. The whole request is refused, not shortened.
    EXPECT_EQ(pds::PartialDownloadRequest(3, 77, many), std::nullopt);
    // The largest selection that fits is kept whole.
    std::vector<int> fit;
    std::size_t length = std::string("SDOWN|3|77|").size();
    // Each row costs its digits plus one separator, the last separator being the closing bar, so
    // length predicts the request's exact size.
    for (int row = 1; length + std::to_string(row).size() + 1 <= pds::kPartialRequestLimit; ++row) {
        fit.push_back(row);
        length += std::to_string(row).size() + 1;
    }
    const std::optional<std::string> request = pds::PartialDownloadRequest(3, 77, fit);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->size(), length);
    // 999 needs four bytes, no fewer than the row at which the loop stopped, so it cannot fit
    // either.
    fit.push_back(999);
    EXPECT_EQ(pds::PartialDownloadRequest(3, 77, fit), std::nullopt);
}

} // namespace
