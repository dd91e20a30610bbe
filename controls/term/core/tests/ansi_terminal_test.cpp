// Tests of the ANSI emulator fed through the host link and the ReadChar(0) loop as the view runs
// it: screen text, cursor, attributes, replies and codes for tables of byte strings; keys; the
// double-byte backspace; capture files; bad input; and the same screen whatever the delivery
// pieces.
#include "controls/term/core/tests/host_stream.h"
#include "controls/term/core/tests/term_rig.h"

#include "tests/support/temp_folder.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace term {
namespace {

using test::TermRig;
using namespace std::string_literals;

// Reads in binary, so that CR LF pairs and top-bit bytes compare exactly as they lie in the file.
// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the rows listed are compared, so a case with an empty list checks the cursor alone. Rows
// and columns count from 0 here but from 1 in the escape sequences: ESC [5;10H is row 4, column 9.
struct ScreenCase {
    const char* name;
    std::string input;
    std::vector<std::pair<int, std::string>> rows; // screen row -> its text
    int cursorRow;
    int cursorCol;
};

// In the addressing case "ab" goes to row 4, columns 9 and 10, which leaves the cursor at column
// 11. Two rows up and three columns left give row 2, column 8, where "c" is written, so the cursor
// ends at column 9.
TEST(AnsiTerminal, BytesToScreen) {
    // Some literals are cut after \x1B because a hex escape takes every hex digit that follows:
    // "\x1B7" would be one oversized escape, not ESC and "7". Keep the cut wherever the next
    // character is 0-9, A-F or a-f.
    const std::vector<ScreenCase> cases = {
        {"text and CR LF", "ab\r\ncd", {{0, "ab"}, {1, "cd"}}, 1, 2},
        {"LF swallowed after a wrap, across CR", std::string(80, 'x') + "\r\ny", {{1, "y"}, {2, ""}}, 1, 1},
        {"CR alone returns", "abc\rX", {{0, "Xbc"}}, 0, 1},
        {"BS and HT", "ab\bc\td", {{0, "ac      d"}}, 0, 9},
        {"CAN reaches the screen twice", "\x18", {{0, "\x18\x18"}}, 0, 2},
        {"shifts and sets change no display", "\x1B(0\x0Eq\x0F\x1B)A", {{0, "q"}}, 0, 1},
        {"ESC # drops one byte", "\x1B#8X", {{0, "X"}}, 0, 1},
        {"addressing and relative moves",
         "\x1B[5;10Hab\x1B[2A\x1B[3Dc",
         {{2, "        c"}, {4, "         ab"}},
         2,
         9},
        {"a zero count moves one", "\x1B[3;3H\x1B[0A\x1B[0D", {}, 1, 1},
        {"far moves stay on the screen", "\x1B[99;99H", {}, 24, 79},
        {"moves past the edges", "\x1B[5;5H\x1B[9999A\x1B[9999D\x1B[9999B\x1B[9999C", {}, 24, 79},
        {"20-digit parameter saturates", "\x1B[99999999999999999999;5HQ", {{24, "    Q"}}, 24, 5},
        {"top-bit bytes in CSI lose that bit", "\x1B[\xB3\xBB\xB4\xC8Z", {{2, "   Z"}}, 2, 4},
        {"ten parameters are taken", "\x1B[3;4;0;0;0;0;0;0;0;0HX", {{2, "   X"}}, 2, 4},
        {"eleven parameters abandon the sequence", "\x1B[1;2;3;4;5;6;7;8;9;10;11mX", {{0, "11mX"}}, 0, 4},
        {"ESC inside a sequence abandons it", "\x1B[3\x1B[5HX", {{0, "[5HX"}}, 0, 4},
        {"unknown final abandons", "\x1B[5yA", {{0, "A"}}, 0, 1},
        {"'?' after the first byte abandons", "\x1B[1?hA", {{0, "hA"}}, 0, 2},
        {"unknown escape is ignored", "\x1BQA", {{0, "A"}}, 0, 1},
        {"erase to end of line at column 80",
         "\x1B[1;79Hab\x1B[1;80H\x1B[K",
         {{0, std::string(78, ' ') + "a"}},
         0,
         79},
        {"erase start of line and whole line",
         "abcdef\x1B[1;3H\x1B[1Kxyz\r\n123\x1B[2K",
         {{0, "  xyzf"}, {1, ""}},
         1,
         3},
        {"erase below and above", "a\r\nb\r\nc\x1B[2;1H\x1B[J", {{0, "a"}, {1, ""}, {2, ""}}, 1, 0},
        {"blank rectangle", "abcdef\r\nghijkl\x1B[3;1;2;2;4J", {{0, "a   ef"}, {1, "g   kl"}}, 1, 6},
        {"blank rectangle needs five parameters", "abc\x1B[3;1;1;1J", {{0, "abc"}}, 0, 3},
        {"save and restore",
         "\x1B[3;4H\x1B"
         "7\x1B[10;10H\x1B"
         "8X\x1B[5;6H\x1B[s\x1B[1;1H\x1B[uY",
         {{2, "   X"}, {4, "     Y"}},
         4,
         6},
        {"ESC E: first column, then the region scrolls",
         "\x1B[25;5HX\x1B"
         "EY",
         {{23, "    X"}, {24, "Y"}},
         24,
         1},
        {"ESC D and ESC M",
         "top\x1B[2;1Hsecond\x1B"
         "D\x1BM\x1BM",
         {{0, ""}, {1, ""}, {2, "second"}},
         1,
         6},
        {"scroll region", "\x1B[2;3r\x1B[3;1Ha\nb\nc", {{1, " b"}, {2, "  c"}}, 2, 3},
        {"ESC W clears the screen", "abc\x1BW", {{0, ""}}, 0, 0},
        {"DEC mode 3 clears and homes", "abc\x1B[5;5H\x1B[?3h", {{0, ""}}, 0, 0},
        {"ESC c resets",
         "abc\x1B[5;5H\x1B"
         "c",
         {{0, ""}},
         0,
         0},
        {"lead byte at column 80 wraps its trail",
         "\x1B[1;80H\xB0\xA1",
         {{0, std::string(79, ' ') + "\xB0"}, {1, "\xA1"}},
         1,
         1},
        {"lead byte, cursor move, trail byte", "\xB0\x1B[1;5H\xA1", {{0, "\xB0   \xA1"}}, 0, 5},
        {"private glyph replaced once",
         "\xAD\xA1\xAD\xA4\xA2\xED\xB0\xA1",
         {{0, "\xA2\xEB\xA2\xBE\xC5\xAB\xB0\xA1"}},
         0,
         8},
    };
    // Each case gets a fresh rig, since modes, colours, the saved cursor and the scroll region
    // would otherwise carry over into the next one.
    for (const ScreenCase& c : cases) {
        TermRig rig;
        rig.Feed(c.input);
        // Expected texts leave out the blanks at the end of a row, so a cleared row is "". In the
        // blank rectangle case the parameters after the 3 are top 1, left 2, bottom 2, right 4:
        // columns 1 to 3 of rows 0 and 1 turn blank and "abcdef" becomes "a   ef".
        for (const auto& [row, text] : c.rows) {
            EXPECT_EQ(rig.Row(row), text) << c.name << ", row " << row;
        }
        EXPECT_EQ(rig.buffer.CursorRow(), c.cursorRow) << c.name;
        EXPECT_EQ(rig.buffer.CursorCol(), c.cursorCol) << c.name;
        // Input that only changes the display must not cause a reply to the host.
        EXPECT_EQ(rig.written, "") << c.name;
    }
}

// The attribute holds the background in its high four bits and the foreground in its low four, so
// 0x3C is colour 12 on colour 3.
struct AttributeCase {
    const char* name;
    std::string input; // the cell written last is checked
    int attribute;
};

// Default colours 15 on 3 (0x3F).
TEST(AnsiTerminal, ColoursOfWrittenCells) {
    // SGR 31 gives foreground 4 and bold adds 8, hence 0x34 and 0x3C. Reverse swaps the two
    // halves: 32;44 gives 2 on 1, which is 0x12, and the cell is written with 0x21. A 0 clears
    // bold only as the first parameter, so "1;0" leaves it on and green comes out as 0x3A.
    const std::vector<AttributeCase> cases = {
        {"default", "A", 0x3F},
        {"red", "\x1B[31mA", 0x34},
        {"bold red", "\x1B[1;31mA", 0x3C},
        {"bold kept when 0 is not first", "\x1B[1;0m\x1B[32mA", 0x3A},
        {"bold cleared when 0 is first", "\x1B[1m\x1B[0;32mA", 0x32},
        {"bold shown at once on the current colours", "\x1B[34m\x1B[1mA", 0x39},
        {"bold off", "\x1B[34;1;2mA", 0x31},
        {"background keeps the foreground", "\x1B[33;41mA", 0x4E},
        {"reverse", "\x1B[7mA", 0xF3},
        {"reverse after colours", "\x1B[32;44m\x1B[7mA", 0x21},
        {"SGR 0 ends reverse", "\x1B[7m\x1B[mA", 0x3F},
        {"values past 47 ignored", "\x1B[31;99;48mA", 0x34},
        {"= F and = G", "\x1B[=5F\x1B[=2GA", 0x25},
        {"= F through the bold table", "\x1B[1m\x1B[=8FA", 0x37},
        {"= n above 15 changes nothing", "\x1B[=16F\x1B[=99GA", 0x3F},
        {"CSI u restores the defaults", "\x1B[1;31m\x1B[s\x1B[u\x1B[32mA", 0x32},
        {"a host reset keeps the default colours",
         "\x1B[31;42m\x1B"
         "cA",
         0x3F},
    };
    for (const AttributeCase& c : cases) {
        TermRig rig;
        rig.Feed(c.input);
        // The cell written last lies just left of the cursor. This holds because every input ends
        // with one "A" far from column 80; a case that ended with a cursor move or a wrap would
        // check the wrong cell.
        const int col = rig.buffer.CursorCol() - 1;
        EXPECT_EQ(rig.buffer.AttrAt(rig.buffer.CursorRow(), col), c.attribute) << c.name;
    }
}

// The bytes sent to the host and the codes that end a read are checked apart, because a sequence
// can give either, both or neither.
struct ReplyCase {
    const char* name;
    std::string input;
    std::string written;
    std::vector<int> codes;
};

TEST(AnsiTerminal, RepliesAndPrivateSequences) {
    // The kind byte of ESC % B counts down from -810: '1' gives -810, '3' gives -812 and '5' gives
    // -814. '6' is outside the range and yields no code, yet it is still consumed.
    const std::vector<ReplyCase> cases = {
        {"device attributes", "\x1B[c", "\x1B[?1;2c", {}},
        {"device attributes by ESC Z", "\x1BZ", "\x1B[?1;2c", {}},
        {"cursor position", "\x1B[5;7H\x1B[6n", "\x1B[5;7R", {}},
        {"ESC & 0", "\x1B&0abcd", "\x1B&>", {}},
        {"ESC % 0", "\x1B%0abcd", "\x1B&>", {}},
        {"ESC & 1", "\x1B&1", "\x1B&>", {kCodeAcknowledge}},
        {"ESC % 1", "\x1B%1", "\x1B&>", {kCodeAcknowledge}},
        {"ESC & 2",
         "\x1B&2",
         "\x1B&3A\x7F"
         "6\x7F",
         {}},
        {"ESC % 2",
         "\x1B%2",
         "\x1B&3A\x7F"
         "6\x7F",
         {}},
        {"ESC & 3",
         "\x1B&3",
         " \x7F"
         "0145679;@A\x7F\r",
         {}},
        {"ESC % 3 is unknown", "\x1B%3", "", {}},
        {"ESC & 4", "\x1B&4", "\x1B&3", {kCodeIdentify}},
        {"ESC & 6 A", "\x1B&6A", "", {kCodeVideotex}},
        {"ESC % 6 A", "\x1B%6A", "", {kCodeVideotex}},
        {"ESC & 6 other", "\x1B&6B", "", {}},
        {"ESC & 8", "\x1B&8", "\x1B&8", {kCodeEight}},
        {"ESC & 9", "\x1B&9", "\x1B&9", {kCodeNine}},
        {"ESC % 9", "\x1B%9", "\x1B&3\n", {kCodeSessionEnd}},
        {"ESC % B 1", "\x1B%B1", "", {-810}},
        {"ESC % B 3", "\x1B%B3", "", {-812}},
        {"ESC % B 5", "\x1B%B5", "", {-814}},
        {"ESC % B 6", "\x1B%B6", "", {}},
        {"ESC % C", "\x1B%C", "\x1B&3", {kCodeIdentifyC}},
        {"ESC & unknown", "\x1B&Z", "", {}},
    };
    for (const ReplyCase& c : cases) {
        TermRig rig;
        // The "ok" behind each sequence shows where its bytes end: a sequence that took one byte
        // too many would swallow the "o".
        const std::vector<int> results = rig.Feed(c.input + "ok");
        EXPECT_EQ(rig.written, c.written) << c.name;
        EXPECT_EQ(TermRig::Codes(results), c.codes) << c.name;
        // This has to stop the test, because the index size() - 2 below would wrap around on a
        // shorter result.
        ASSERT_GE(results.size(), 2u) << c.name; // the next text shows normally
        EXPECT_EQ(results[results.size() - 2], 'o') << c.name;
        EXPECT_EQ(results.back(), 'k') << c.name;
    }
}

// The further bytes of a private sequence come in later deliveries, pulled by the idle step.
TEST(AnsiTerminal, PrivateSequenceBytesSplitAcrossDeliveries) {
    TermRig rig;
    // ESC & 0 takes four further bytes. "a" comes with the feed, "b" and "cd" complete it, and the
    // empty delivery between them is an idle step that brings nothing and must not end the wait.
    rig.pending = {"b", "", "cd", "X"};
    EXPECT_TRUE(rig.Feed("\x1B&0a").empty());
    EXPECT_EQ(rig.written, "\x1B&>");
    EXPECT_GE(rig.idleSteps, 3);
    EXPECT_EQ(rig.pending, (std::deque<std::string>{"X"})); // not pulled once the wait was over
}

// A sequence whose bytes never come waits until the link closes, then ends with the link error.
TEST(AnsiTerminal, AWaitEndsWhenTheLinkCloses) {
    // Each input stops short in its own way: two of four bytes, no kind byte, and no byte after
    // the 6. The link error must be the only result, and no reply may go out before a sequence is
    // complete.
    for (const std::string input : {"\x1B&0ab", "\x1B%B", "\x1B&6"}) {
        TermRig rig;
        rig.closeWhenDry = true;
        EXPECT_EQ(rig.Feed(input), (std::vector<int>{kLinkError})) << input;
        EXPECT_EQ(rig.written, "");
    }
}

TEST(AnsiTerminal, ScreenClearNoticesAndHistory) {
    TermRig rig;
    rig.Feed("abc\x1B[2J");
    // The origin is one 25-row screen further down, so the cleared page with "abc" stays above it
    // as history.
    EXPECT_EQ(rig.buffer.ScreenOrigin(), 25);
    rig.Feed("\x1B[2J"); // nothing written since: no blank page, but the notice still goes
    EXPECT_EQ(rig.buffer.ScreenOrigin(), 25);
    rig.Feed("\x1B[3;1;1;1;1J");
    EXPECT_EQ(rig.observer.notices, (std::vector<UINT>{WM_SCREENCLEARED, WM_SCREENCLEARED, WM_RECTCLEARED}));
    rig.Feed("\x07");
    EXPECT_EQ(rig.observer.beeps, 1);
}

TEST(AnsiTerminal, ModesAreRecorded) {
    TermRig rig;
    // One sequence can set several modes. Modes 4 and 20 are sent without the '?', so they need a
    // sequence of their own.
    rig.Feed("\x1B[?1;6;5;25h\x1B[4;20h\x1B[?7l\x1B=");
    EXPECT_EQ(rig.terminal.CursorKeyPrefix(), 'O');
    EXPECT_TRUE(rig.terminal.OriginMode());
    EXPECT_TRUE(rig.terminal.ReverseScreenOn());
    EXPECT_TRUE(rig.terminal.InsertMode());
    EXPECT_TRUE(rig.terminal.NewlineMode());
    EXPECT_FALSE(rig.terminal.AutoWrap());
    EXPECT_TRUE(rig.terminal.KeypadApplication());
    rig.Feed("\x1B[?25l\x1B[?1l\x1B>\x1B[260l"); // 260 is mode 4 in its low eight bits
    EXPECT_FALSE(rig.terminal.CursorVisible());
    EXPECT_EQ(rig.terminal.CursorKeyPrefix(), '[');
    EXPECT_FALSE(rig.terminal.KeypadApplication());
    EXPECT_FALSE(rig.terminal.InsertMode());
    // The cursor was hidden just before, while origin mode and reverse screen are still on from
    // the first feed, so the three checks below can pass only through the reset.
    rig.Feed("\x1B"
             "c");
    EXPECT_FALSE(rig.terminal.OriginMode());
    EXPECT_TRUE(rig.terminal.CursorVisible());
    EXPECT_FALSE(rig.terminal.ReverseScreenOn());
}

// The setup bytes come from the host first and put the terminal into the wanted mode. The result
// is 0 or kNoData for a key that was sent, and the key code itself for one that was not.
struct KeyCase {
    const char* setup;
    int code;
    std::string sent;
    int result;
};

TEST(AnsiTerminal, KeysSentToTheHost) {
    // In application mode the keypad's final byte is the low byte of the code plus 0x40: 0x4737
    // ends in '7' (0x37), which gives 0x77, 'w'. The low byte alone does not decide, as 0x1234
    // ends in '4' and still comes back unsent.
    const std::vector<KeyCase> cases = {
        {"", kKeyUp, "\x1B[A", 0},
        {"", kKeyLeft, "\x1B[D", 0},
        {"\x1B[?1h", kKeyUp, "\x1BOA", 0},
        {"\x1B[?1h", kKeyRight, "\x1BOC", 0},
        {"\x1B[?1h\x1B[?1l", kKeyDown, "\x1B[B", 0},
        {"", kKeyF1, "\x1B#9\r", 0},
        {"", 0x3E00, "\x1B#?\r", 0},
        {"", 0x4400, "\x1B#1\r", 0},
        {"", kKeyBackspace, "", kKeyBackspace},
        {"", 0x4737, "", 0x4737}, // keypad 7 without application mode
        {"\x1B=", 0x4737, "\x1BOw", kNoData},
        {"\x1B=", 0x532E, "\x1BOn", kNoData},
        {"\x1B=", 0x1234, "", 0x1234},
    };
    for (const KeyCase& c : cases) {
        TermRig rig;
        rig.Feed(c.setup);
        EXPECT_EQ(rig.terminal.SendKey(c.code), c.result) << std::hex << c.code;
        EXPECT_EQ(rig.written, c.sent) << std::hex << c.code;
    }
}

// BS after a Korean syllable goes twice, so that the host removes both of its bytes.
TEST(AnsiTerminal, BackspaceAfterADoubleByteCharacterIsSentTwice) {
    struct Case {
        std::string screen;
        std::string sent;
    };
    // What counts is the character just left of the cursor. In the fourth case the cursor steps
    // back over "a" and stands behind a lone lead byte at column 4, which has no trail byte, so
    // one BS goes out. At column 0 there is nothing to pair and one BS goes too.
    for (const Case& c : {Case{"\xB0\xA1", "\b\b"}, Case{"a", "\b"}, Case{"\xB0\xA1\xB0\xA1", "\b\b"},
                          Case{"\xB0\xA1\xB0\xA1\xB0"
                               "a\x1B[D",
                               "\b"},
                          Case{"", "\b"},
                          Case{"\xB0\xA1"
                               "a",
                               "\b"}}) {
        TermRig rig;
        rig.Feed(c.screen);
        EXPECT_EQ(rig.terminal.WriteChar(8), 0);
        EXPECT_EQ(rig.written, c.sent) << c.screen;
    }
    TermRig rig;
    rig.terminal.WriteText("hi", GFSerial::kLineFeedKey);
    EXPECT_EQ(rig.written, "hi\n");
    // The text is one write of two bytes and the line feed a second write of one.
    EXPECT_EQ(rig.writeEvents, (std::vector<int>{2, 1}));
}

TEST(AnsiTerminal, CaptureFiles) {
    TempFolder folder;
    const std::string stream = "ab\r\ncd\x1B[31m\x18\rx\n\x1B&1\x1B&0wxyzend";
    {
        TermRig rig;
        ASSERT_TRUE(rig.terminal.OpenCapture((folder.path() / "text.cap").string(), 1));
        rig.Feed(stream);
        rig.terminal.CloseCapture();
        EXPECT_EQ(rig.terminal.CaptureMode(), 0);
    }
    // The text capture drops escape sequences together with the bytes they take ("wxyz"), keeps
    // CAN once although the screen gets it twice, drops a CR and writes each LF as CR LF. So
    // "\rx\n" becomes "x\r\n".
    EXPECT_EQ(ReadFile(folder.path() / "text.cap"), "ab\r\ncd\x18x\r\nend");
    {
        TermRig rig;
        ASSERT_TRUE(rig.terminal.OpenCapture((folder.path() / "raw.cap").string(), 2));
        // The first ten bytes end inside ESC [31m, so "skipped" reaches the emulator in the middle
        // of a sequence. The raw file must not depend on that state: it holds the bytes as
        // delivered, less the paused ones.
        rig.Feed(stream.substr(0, 10));
        EXPECT_EQ(rig.terminal.PauseCapture(true), 1);
        rig.Feed("skipped");
        rig.terminal.PauseCapture(false);
        rig.FeedPieces(stream.substr(10), 1);
    }
    // The capture is not closed by hand here, so the file is read only after the rig has gone out
    // of scope.
    EXPECT_EQ(ReadFile(folder.path() / "raw.cap"), stream);
    {
        // Appended, never truncated.
        TermRig rig;
        ASSERT_TRUE(rig.terminal.OpenCapture((folder.path() / "raw.cap").string(), 2));
        rig.Feed("+");
    }
    EXPECT_EQ(ReadFile(folder.path() / "raw.cap"), stream + "+");

    TermRig rig;
    // A path that cannot be opened and an unknown mode are both refused and leave no capture
    // behind, so pausing returns 0.
    EXPECT_FALSE(rig.terminal.OpenCapture((folder.path() / "missing" / "x.cap").string(), 1));
    EXPECT_FALSE(rig.terminal.OpenCapture((folder.path() / "y.cap").string(), 3));
    EXPECT_EQ(rig.terminal.PauseCapture(true), 0);
    EXPECT_EQ(rig.terminal.CaptureMode(), 0);
}

TEST(AnsiTerminal, AFailedCaptureWriteEndsTheCaptureAndIsReported) {
    TermRig rig;
    int failures = 0;
    rig.terminal.SetCaptureFailedHandler([&] { ++failures; });
    // /dev/full can be opened, but every write to it fails for lack of space.
    ASSERT_TRUE(rig.terminal.OpenCapture("/dev/full", 2));
    // 64 KiB is enough that a writer with an ordinary buffer also has to flush, and so fail,
    // during the feed.
    rig.Feed(std::string(64 * 1024, 'a'));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rig.terminal.CaptureMode(), 0);
    rig.Feed("more");
    EXPECT_EQ(failures, 1);
}

// Invariants after any input: the cursor on the screen, the origin within the history limit, the
// region inside the screen.
void ExpectConsistent(const TermRig& rig, const std::string& what) {
    const SRScreenBuffer& b = rig.buffer;
    EXPECT_TRUE(b.CursorRow() >= 0 && b.CursorRow() < 25) << what;
    EXPECT_TRUE(b.CursorCol() >= 0 && b.CursorCol() < 80) << what;
    EXPECT_TRUE(b.ScreenOrigin() >= 0 && b.ScreenOrigin() <= SRScreenBuffer::kMaxOrigin) << what;
    EXPECT_TRUE(b.RegionTop() >= 0 && b.RegionTop() <= b.RegionBottom() && b.RegionBottom() < 25) << what;
    // Row() counts from the screen origin, so subtracting the origin reaches the same buffer line
    // whatever the scroll position: with origin 25 it is row 274.
    EXPECT_EQ(rig.Row(SRScreenBuffer::kLines - 1 - b.ScreenOrigin()), "") << what; // line 299
}

TEST(AnsiTerminal, BadInputLeavesAConsistentScreen) {
    // The last input needs the s suffix, because a plain literal converted to a string would end
    // at its zero byte.
    const std::vector<std::string> inputs = {
        "\x1B[" + std::string(5000, ';') + "mZ",
        "\x1B[" + std::string(5000, '9') + "A",
        "\x1B[30;20r\x1B[0;99r\x1B[-5;3rabc\n\n\n",
        "\x1B[25;80H\xB0",
        "\x1B[1;80H\xB0\x1B[2J\xA1",
        "\x1B[3;9999;9999;1;1J\x1B[3;0;0;0;0J",
        "\x1B[?\xFF\xFFh\x1B[=\x80\xFF"
        "F",
        "\x1B\x1B\x1B[\x1B(\x1B)\x1B#\x1B%\x1B&\x00\x1B[?"s,
    };
    for (const std::string& input : inputs) {
        TermRig rig;
        // An input that ends inside a private sequence would otherwise wait for bytes that never
        // come.
        rig.closeWhenDry = true;
        rig.Feed(input);
        ExpectConsistent(rig, input.substr(0, 20));
    }
}

// Besides the visible cells it holds state that shows only later, such as the wrap state, which
// decides whether the next LF is swallowed. The defaulted comparison covers every field, so a
// field added here is compared too.
struct Snapshot {
    std::string chars;
    std::string attrs;
    int row, col, origin, view, wrap;
    std::string written;
    std::vector<int> codes;

    bool operator==(const Snapshot&) const = default;
};

// Cuts the stream into pieces of the given size, which must be above 0 or the loop would not
// advance, and returns the final state.
Snapshot RunStream(const std::string& stream, std::size_t piece) {
    TermRig rig;
    rig.closeWhenDry = true;
    Snapshot s;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        rig.pending.push_back(stream.substr(at, piece));
    }
    while (!rig.pending.empty()) {
        const std::string next = rig.pending.front();
        // The piece leaves the queue before it is fed, because a wait inside Feed pulls further
        // pieces from the same queue and would deliver this one twice. For the same reason the
        // loop tests the queue and does not count pieces.
        rig.pending.pop_front();
        for (int code : TermRig::Codes(rig.Feed(next))) {
            s.codes.push_back(code);
        }
    }
    // Goes over all buffer lines, so that the history is compared as well as the screen.
    for (int line = 0; line < SRScreenBuffer::kLines; ++line) {
        s.chars.append(reinterpret_cast<const char*>(rig.buffer.LineChars(line)), 80);
        s.attrs.append(reinterpret_cast<const char*>(rig.buffer.LineAttrs(line)), 80);
    }
    s.row = rig.buffer.CursorRow();
    s.col = rig.buffer.CursorCol();
    s.origin = rig.buffer.ScreenOrigin();
    s.view = rig.buffer.ViewLine();
    s.wrap = rig.buffer.WrapState();
    s.written = rig.written;
    ExpectConsistent(rig, "after the stream");
    return s;
}

// The screen, cursor, history, replies and codes do not depend on how the host's bytes are cut
// into deliveries.
TEST(AnsiTerminal, DeliveryPiecesDoNotChangeTheResult) {
    const std::string stream = test::HostStream(27).Make(test::StreamKind::Mixed, 2 * 1024 * 1024);
    const Snapshot whole = RunStream(stream, 4096);
    // These two checks make sure that the stream fills the history and produces codes; without
    // them equal results could mean little.
    EXPECT_EQ(whole.origin, SRScreenBuffer::kMaxOrigin);
    EXPECT_FALSE(whole.codes.empty());
    EXPECT_TRUE(RunStream(stream, 1) == whole);
    // Cuts of 4093 drift by three bytes a piece against cuts of 4096, so they fall at other places
    // in the sequences.
    EXPECT_TRUE(RunStream(stream, 4093) == whole);
}

// Random bytes, with escapes made likely, cut two ways.
TEST(AnsiTerminal, RandomInputIsConsistentAndPieceInvariant) {
    // The fixed seed gives the same stream on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string stream;
    const char common[] = "\x1B[;?=&%0123456789HJKmrABCDhl\r\n\b\t\xB0\xA1\xAD";
    for (int i = 0; i < 300000; ++i) {
        // One byte in three is drawn from all 256 values, the rest from the table. The - 1 leaves
        // out the literal's closing zero.
        stream +=
            random() % 3 == 0 ? static_cast<char>(random() & 0xFF) : common[random() % (sizeof common - 1)];
    }
    const Snapshot whole = RunStream(stream, 4096);
    EXPECT_TRUE(RunStream(stream, 1) == whole);
}

} // namespace
} // namespace term
