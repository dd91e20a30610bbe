// letter_text_test.cpp: a letter's frames gathered into header and viewer lines whatever their
// splits, the header taken off a whole text, the viewer's lines read back, and the cache file.
#include "controls/postly/letter_text.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using postly::LetterTextAssembler;

// Letter text is followed from the arriving frames to the cache file. LetterTextAssembler collects
// the first four lines as the header and hands back later lines as they are completed, keeping an
// unfinished one until more text comes. Since the number of lines per call depends on where the
// frames are cut, Joined glues them together before they are compared. The cache tests then write
// header and body to one file and expect them back as separate parts.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

TEST(LetterText, FiveLinesGiveFourHeaderLinesAndOneViewerLine) {
    LetterTextAssembler letter;
    // Append puts a blank before each line and ends it in CRLF, whatever the line ended in before.
    const auto lines = letter.Append("a\nb\nc\nd\ne\n");
    EXPECT_EQ(letter.Header(), " a\r\n b\r\n c\r\n d\r\n");
    EXPECT_TRUE(letter.HeaderComplete());
    EXPECT_EQ(lines, std::vector<std::string>{" e\r\n"});
}

TEST(LetterText, AnySplitOfTheFramesGivesTheSameLetter) {
    // The s suffix keeps the zero byte inside the string; without it the text would stop there.
    // The assembler drops that zero, so "second" starts like any other line.
    const std::string text = "h1\r\nh2\nh3\r\nh4\nbody\r\n\0second\nlast"s;
    LetterTextAssembler whole;
    const std::string expected = Joined(whole.Append(text));
    // The first cut visits every position and the second moves on in steps of three. Frames may be
    // empty, and some cuts fall between a carriage return and its line feed.
    for (std::size_t a = 0; a <= text.size(); ++a) {
        for (std::size_t b = a; b <= text.size(); b += 3) {
            LetterTextAssembler letter;
            std::string shown = Joined(letter.Append(text.substr(0, a)));
            shown += Joined(letter.Append(text.substr(a, b - a)));
            shown += Joined(letter.Append(text.substr(b)));
            ASSERT_EQ(shown, expected) << a << "," << b;
            ASSERT_EQ(letter.Header(), whole.Header()) << a << "," << b;
            // The text after the last line feed is held back as it came, without the leading
            // blank.
            ASSERT_EQ(letter.PendingLine(), "last");
        }
    }
    EXPECT_EQ(expected, " body\r\n second\r\n")
        << "a carriage return split from its line feed is not doubled";
}

TEST(LetterText, SplitHeader) {
    struct Case {
        std::string text;
        std::string header;
        std::string rest;
        bool complete;
    };
    const Case cases[] = {
        {"1\n2\r\n3\n4\nrest\n", "1\r\n2\r\n3\r\n4\r\n", "rest\n", true},
        {"1\n2\n3", "1\r\n2\r\n3", "1\n2\n3", false}, // fewer than four lines: all in the header, text kept
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        LetterTextAssembler letter;
        // SplitHeader shortens its argument in place, so the row's own text is copied first.
        // Unlike Append it adds no leading blank.
        std::string text = c.text;
        letter.SplitHeader(text);
        EXPECT_EQ(letter.Header(), c.header) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        EXPECT_EQ(letter.HeaderComplete(), c.complete) << c.text;
    }
}

TEST(LetterText, ShownTextKeepsALastLineWithoutLineFeed) {
    // Each piece keeps its own line end, so joining the pieces gives the original text again.
    EXPECT_EQ(postly::SplitShownText("a\nb\r\nc"), (std::vector<std::string>{"a\n", "b\r\n", "c"}));
    EXPECT_TRUE(postly::SplitShownText("").empty());
}

TEST(LetterText, ViewerTextForCaptureAndQuoting) {
    const std::string longLine(700, 'x');
    // Line ends stand between lines, never after the last. The flag changes CRLF to a blank and a
    // line feed. The quote character is put directly before each line: " a" becomes "> a" only
    // because of its own blank.
    const std::vector<std::string> lines = {" a", longLine, " last"};
    EXPECT_EQ(postly::ViewerText(lines, false, 0), " a\r\n" + longLine + "\r\n last");
    EXPECT_EQ(postly::ViewerText(lines, true, 0), " a \n" + longLine + " \n last");
    EXPECT_EQ(postly::ViewerText(lines, false, '>'), "> a\r\n>" + longLine + "\r\n> last");
}

TEST(LetterCache, PathNeedsAPlainPageAndADigitNumber) {
    EXPECT_EQ(postly::LetterCachePath("/t", "MAIL.1", "12", false),
              std::filesystem::path("/t/MAIL.1_12.TXT"));
    EXPECT_EQ(postly::LetterCachePath("/t", "MAIL.1", "12", true), std::filesystem::path("/t/MAIL.1_12.HTM"));
    // Both parts go into a file name, so a number must be all digits and a page may not lead out
    // of the folder. A refusal is an empty path, which callers must test for.
    for (const auto& [page, number] : std::vector<std::pair<std::string, std::string>>{
             {"MAIL", "../1"}, {"MAIL", "1a"}, {"MAIL", ""}, {"../x", "1"}, {"", "1"}}) {
        EXPECT_TRUE(postly::LetterCachePath("/t", page, number, false).empty()) << page << " " << number;
    }
}

TEST(LetterCache, RoundTripOwnerOnlyAndMarkerRequired) {
    TempFolder folder;
    const auto file = folder.path() / "MAIL_3.TXT";
    ASSERT_TRUE(postly::WriteLetterCache(file, " h1\r\n h2\r\n", " body\r\n"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask leaves just the permission bits: reading and writing for the owner, nothing for
    // group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto cached = postly::ReadLetterCache(file);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->header, " h1\r\n h2\r\n");
    EXPECT_EQ(cached->body, " body\r\n");

    // A file without the marker cannot be divided into header and body, so it gives nothing, just
    // like the missing MAIL_5.TXT.
    std::ofstream(folder.path() / "MAIL_4.TXT") << "header without the marker\r\nbody";
    EXPECT_FALSE(postly::ReadLetterCache(folder.path() / "MAIL_4.TXT"));
    EXPECT_FALSE(postly::ReadLetterCache(folder.path() / "MAIL_5.TXT"));
}

} // namespace

namespace {

TEST(LetterText, AnHtmlHeaderSpansFramesAndAShortLetterStaysInTheHeader) {
    postly::LetterTextAssembler letter;
    // While the header is incomplete, TakeHeader returns nothing. "h2" is left open and the next
    // frame's line feed closes it, so no extra line appears. Once four lines are in, whole frames
    // pass through untouched.
    EXPECT_EQ(letter.TakeHeader("h1\nh2"), "");
    EXPECT_EQ(letter.Header(), "h1\r\nh2");
    EXPECT_EQ(letter.TakeHeader("\nh3\nh4\n<html>"), "<html>");
    EXPECT_EQ(letter.Header(), "h1\r\nh2\r\nh3\r\nh4\r\n");
    EXPECT_EQ(letter.TakeHeader("</html>"), "</html>");
}

} // namespace
