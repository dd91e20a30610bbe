// Tests of the screen buffer and the window driver (wrap, history, scroll regions, erases, line and
// character edits, double-byte pairing, tabs, damage) and of the glyph replacement.
#include "controls/term/core/glyph_table.h"
#include "controls/term/core/library_error.h"
#include "controls/term/core/sr_screen_buffer.h"
#include "controls/term/core/sr_win_screen_driver.h"
#include "controls/term/core/tests/term_rig.h"

#include <gtest/gtest.h>
#include <string>

namespace term {
namespace {

using test::RecordingObserver;

class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        buffer.Create(7, 1, &observer);
        driver.SetOrigins(1, 1);
        driver.SetColor(7, 1);
    }

    void Put(const std::string& bytes) {
        for (const char c : bytes) {
            driver.PutChar(static_cast<unsigned char>(c));
        }
    }
    std::string Line(int line) const {
        std::string text(reinterpret_cast<const char*>(buffer.LineChars(line)), 80);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::string Row(int row) const { return Line(buffer.ScreenOrigin() + row); }
    void FillRows(const char* prefix) {
        for (int row = 0; row < 25; ++row) {
            driver.GotoXY(row + 1, 1);
            Put(prefix + std::to_string(row));
        }
    }

    RecordingObserver observer;
    SRScreenBuffer buffer;
    SRWinScreenDriver driver{&buffer};
};

// One LF right after an automatic wrap is swallowed, also with a CR between the two.
TEST_F(Screen, AnAutomaticWrapSwallowsTheNextLineFeed) {
    struct Case {
        std::string tail;
        int row;
        int col;
    };
    for (const Case& c :
         {Case{"\r\n", 1, 0}, Case{"\n", 1, 0}, Case{"\n\n", 2, 0}, Case{"x\n", 2, 1}, Case{"", 1, 0}}) {
        buffer.Create(7, 1, &observer);
        Put(std::string(80, 'a') + c.tail);
        EXPECT_EQ(buffer.CursorRow(), c.row) << c.tail.size();
        EXPECT_EQ(buffer.CursorCol(), c.col) << c.tail.size();
        EXPECT_EQ(Row(0), std::string(80, 'a'));
    }
}

// Text written whole: an LF also returns to column 0 and a full line always wraps; PutLine ends with
// a line feed that keeps the column; Printf is cut at 512 bytes.
TEST_F(Screen, WholeTextsWrittenByTheDriver) {
    driver.Printf("ab\ncd%s", std::string(80, 'x').c_str());
    EXPECT_EQ(Row(0), "ab");
    EXPECT_EQ(Row(1), "cd" + std::string(78, 'x'));
    EXPECT_EQ(Row(2), "xx");
    driver.PutLine("ef");
    EXPECT_EQ(Row(2), "xxef");
    EXPECT_EQ(buffer.CursorRow(), 3);
    EXPECT_EQ(buffer.CursorCol(), 4);
    driver.GotoXY(5, 1);
    driver.Printf("%s", std::string(600, 'y').c_str());
    EXPECT_EQ(buffer.CursorRow(), 10);
    EXPECT_EQ(buffer.CursorCol(), 31); // 511 bytes: six full lines and 31
    EXPECT_EQ(driver.Reserved15(), kNotSupported);
}

TEST_F(Screen, HistoryStopsAt274LinesAndTheLastBufferLineStaysOffScreen) {
    for (int i = 0; i < 400; ++i) {
        Put("line " + std::to_string(i) + "\r\n");
    }
    EXPECT_EQ(buffer.ScreenOrigin(), SRScreenBuffer::kMaxOrigin);
    EXPECT_EQ(buffer.ViewLine(), SRScreenBuffer::kMaxOrigin);
    EXPECT_EQ(Row(23), "line 399");
    EXPECT_EQ(Row(24), "");
    EXPECT_EQ(Line(0), "line 102"); // 298 lines of text kept, the oldest lost
    EXPECT_EQ(Line(273), "line 375");
    EXPECT_EQ(Line(299), "");
}

TEST_F(Screen, ClearScreenPushesOnePageIntoTheHistoryOnlyAfterWriting) {
    Put("abc");
    driver.ClearScreen();
    EXPECT_EQ(buffer.ScreenOrigin(), 25);
    EXPECT_EQ(Line(0), "abc");
    EXPECT_EQ(buffer.CursorRow(), 0);
    EXPECT_EQ(buffer.CursorCol(), 0);
    driver.ClearScreen(); // nothing written since: cleared in place
    EXPECT_EQ(buffer.ScreenOrigin(), 25);
    EXPECT_EQ(observer.hoverDrops, 2);
}

// At the history limit a page pushed in keeps its lines together at the end of the history: only
// as many of the oldest lines go as needed, and no blank lines come between.
TEST_F(Screen, ClearScreenAtTheLimitKeepsTheWholePageLast) {
    for (int i = 0; i < 12; ++i) {
        FillRows("p");
        driver.ClearScreen();
    }
    ASSERT_EQ(buffer.ScreenOrigin(), SRScreenBuffer::kMaxOrigin);
    FillRows("r");
    driver.ClearScreen();
    EXPECT_EQ(buffer.ScreenOrigin(), SRScreenBuffer::kMaxOrigin);
    EXPECT_EQ(Line(249), "r0");
    EXPECT_EQ(Line(273), "r24");
    EXPECT_EQ(Line(248), "p24");
    EXPECT_EQ(Row(0), "");
}

TEST_F(Screen, EraseToEndOfLineAtTheLastColumnBlanksThatCellInTheFillColours) {
    buffer.SetFillAttribute(0x35);
    Put(std::string(79, 'a') + "b");
    driver.GotoXY(1, 80);
    driver.EraseEndOfLine();
    EXPECT_EQ(Row(0), std::string(79, 'a'));
    EXPECT_EQ(buffer.AttrAt(0, 79), 0x35);
    EXPECT_EQ(buffer.AttrAt(0, 78), 0x17);
    EXPECT_EQ(buffer.CursorCol(), 79);
}

TEST_F(Screen, ErasesAroundTheCursor) {
    FillRows("row");
    driver.GotoXY(3, 3);
    driver.EraseStartOfScreen();
    EXPECT_EQ(Row(0), "");
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Row(2), "   2");
    driver.EraseEndOfScreen();
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(Row(24), "");
}

TEST_F(Screen, ScrollingARegionBelowTheTopLeavesTheHistoryAlone) {
    FillRows("r");
    driver.SetScrollRegion(6, 11);
    driver.Index(1);
    EXPECT_EQ(buffer.ScreenOrigin(), 0);
    EXPECT_EQ(Row(4), "r4");
    EXPECT_EQ(Row(5), "r6");
    EXPECT_EQ(Row(9), "r10");
    EXPECT_EQ(Row(10), "");
    EXPECT_EQ(Row(11), "r11");
    driver.Index(0);
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(Row(6), "r6");
    EXPECT_EQ(Row(10), "r10");
    // A region of one line holds too few lines to scroll up.
    driver.SetScrollRegion(30, 3);
    EXPECT_EQ(buffer.RegionTop(), 2);
    EXPECT_EQ(buffer.RegionBottom(), 2);
    driver.Index(1);
    EXPECT_EQ(Row(2), "r2");
}

// A region from the top row sends its top line into the history and keeps the rows below it, both
// with little history (lines move) and with a full one (the ring turns).
TEST_F(Screen, ScrollingARegionFromTheTopFeedsTheHistory) {
    for (const int pages : {0, 12}) {
        buffer.Create(7, 1, &observer);
        for (int i = 0; i < pages; ++i) {
            FillRows("p");
            driver.ClearScreen();
        }
        FillRows("r");
        const int origin = buffer.ScreenOrigin();
        driver.SetScrollRegion(1, 10);
        driver.GotoXY(10, 1);
        Put("\n");
        EXPECT_EQ(buffer.ScreenOrigin(), origin);
        if (origin > 0) {
            EXPECT_EQ(Line(origin - 1), "r0"); // with no history above, the top line is simply gone
        }
        EXPECT_EQ(Row(0), "r1");
        EXPECT_EQ(Row(8), "r9");
        EXPECT_EQ(Row(9), "");
        EXPECT_EQ(Row(10), "r10");
        EXPECT_EQ(Row(24), "r24");
        EXPECT_EQ(buffer.CursorRow(), 9);
        if (pages > 0) {
            EXPECT_EQ(Line(0), "p2"); // the oldest line went
        }
    }
}

TEST_F(Screen, DeleteLineIgnoresTheRegionAndInsertLineDropsTheBottomRow) {
    FillRows("r");
    driver.SetScrollRegion(1, 10);
    driver.GotoXY(6, 1);
    driver.DeleteLine();
    EXPECT_EQ(Row(5), "r6");
    EXPECT_EQ(Row(10), "r11");
    EXPECT_EQ(Row(23), "r24");
    EXPECT_EQ(Row(24), "");
    driver.InsertLine();
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(Row(6), "r6");
    EXPECT_EQ(Row(24), "r24");
}

TEST_F(Screen, InsertAndDeleteCharacters) {
    buffer.SetFillAttribute(0x42);
    Put("abcdef");
    driver.GotoXY(1, 3);
    driver.InsertChar();
    EXPECT_EQ(Row(0), "ab cdef");
    EXPECT_EQ(buffer.AttrAt(0, 2), 0x42);
    driver.DeleteChar();
    driver.DeleteChar();
    EXPECT_EQ(Row(0), "abdef");
    EXPECT_EQ(buffer.AttrAt(0, 79), 0x42);
    driver.GotoXY(1, 80);
    driver.DeleteChar();
    driver.InsertChar();
    EXPECT_EQ(buffer.CharAt(0, 79), ' ');
}

TEST_F(Screen, BlankRectUsesTheCurrentColoursAndStaysOnTheScreen) {
    FillRows("xxxxxxxxxx");
    driver.SetColor(14, 4);
    driver.BlankRect(3, 2, 5, 4);
    EXPECT_EQ(Row(0), "xxxxxxxxxx0");
    EXPECT_EQ(Row(1), "xx   xxxxx1");
    EXPECT_EQ(Row(3), "xx   xxxxx3");
    EXPECT_EQ(buffer.AttrAt(1, 2), 0x4E);
    driver.BlankRect(9, 9, 8, 8); // reversed: nothing
    EXPECT_EQ(Row(7), "xxxxxxxxxx7");
    driver.BlankRect(78, 24, 9999, 9999);
    EXPECT_EQ(Row(24), "xxxxxxxxxx24");
    driver.BlankRect(0, 25, 100, 100);
    EXPECT_EQ(Row(24), "");
}

TEST_F(Screen, CursorMovesStayOnTheScreen) {
    driver.GotoXY(99, 99);
    EXPECT_EQ(buffer.CursorRow(), 24);
    EXPECT_EQ(buffer.CursorCol(), 79);
    driver.CursorUp(9999);
    driver.CursorLeft(9999);
    EXPECT_EQ(buffer.CursorRow(), 0);
    EXPECT_EQ(buffer.CursorCol(), 0);
    driver.GotoXY(-5, 2147483647);
    EXPECT_EQ(buffer.CursorRow(), 0);
    EXPECT_EQ(buffer.CursorCol(), 79);
    int row = 0;
    int col = 0;
    driver.GetXY(&row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 80);
}

// A lead byte waits for its trail; when the cursor moved in between, each goes where it was sent.
TEST_F(Screen, DoubleBytePairing) {
    Put("\xB0\xA1");
    EXPECT_EQ(Row(0), "\xB0\xA1");
    driver.PutChar(0xB0);
    EXPECT_TRUE(driver.LeadPending());
    EXPECT_EQ(buffer.CharAt(0, 2), ' ');
    driver.CursorRight(5);
    driver.PutChar(0xA1);
    EXPECT_EQ(buffer.CharAt(0, 2), 0xB0);
    EXPECT_EQ(buffer.CharAt(0, 7), 0xA1);
    EXPECT_EQ(buffer.CursorCol(), 8);
    Put("\xB0"
        "A");
    EXPECT_EQ(buffer.CharAt(0, 8), 0xB0);
    EXPECT_EQ(buffer.CharAt(0, 9), 'A');
    driver.PutChar(0xB0);
    driver.ClearHome();
    driver.PutChar('z');
    EXPECT_EQ(Row(0), "z");
    // A pair replaced as it is written.
    Put("\xAD\xA4");
    EXPECT_EQ(buffer.CharAt(0, 1), 0xA2);
    EXPECT_EQ(buffer.CharAt(0, 2), 0xBE);
}

TEST(GlyphTable, ReplacesOnceAndPassesEverythingElse) {
    struct Case {
        unsigned lead, trail, toLead, toTrail;
    };
    for (const Case& c : {
             Case{0xB0, 0xA1, 0xB0, 0xA1}, // an ordinary syllable
             Case{0xAD, 0xA4, 0xA2, 0xBE},
             Case{0xA2, 0xED, 0xC5, 0xAB},
             Case{0xAD, 0xA1, 0xA2, 0xEB}, // not looked up again to A2C9
             Case{0xAD, 0xFE, 0xA2, 0xEB},
             Case{0xAD, 0xFF, 0xAD, 0xFF},
             Case{0xAD, 0xA0, 0xAD, 0xA0},
             Case{0xAE, 0xC2, 0xA2, 0xEB},
             Case{0xAE, 0xC3, 0xAE, 0xC3},
             Case{0xAE, 0xBF, 0xA9, 0xFA},
             Case{0xA2, 0xE6, 0xA2, 0xC7},
             Case{0xA2, 0xF2, 0xB6, 0xF7},
             Case{0xA2, 0xE5, 0xA2, 0xE5},
             Case{0xA2, 0xF3, 0xA2, 0xF3},
         }) {
        const GlyphPair out =
            ReplaceGlyph(static_cast<unsigned char>(c.lead), static_cast<unsigned char>(c.trail));
        EXPECT_EQ(out.lead, c.toLead) << std::hex << c.lead << c.trail;
        EXPECT_EQ(out.trail, c.toTrail) << std::hex << c.lead << c.trail;
    }
}

TEST_F(Screen, TabStops) {
    driver.ResetTabs();
    driver.GotoXY(1, 4);
    driver.Tab();
    EXPECT_EQ(buffer.CursorCol(), 8);
    driver.GotoXY(1, 75);
    driver.Tab(); // no stop to the right
    EXPECT_EQ(buffer.CursorCol(), 74);
    driver.BackTab();
    EXPECT_EQ(buffer.CursorCol(), 72);
    driver.GotoXY(1, 6);
    driver.SetTab();
    driver.GotoXY(1, 2);
    driver.Tab();
    EXPECT_EQ(buffer.CursorCol(), 5);
    driver.ClearTab();
    driver.GotoXY(1, 2);
    driver.Tab();
    EXPECT_EQ(buffer.CursorCol(), 8);
    driver.ClearAllTabs();
    driver.Tab();
    EXPECT_EQ(buffer.CursorCol(), 8);
}

// Writes are reported as one rectangle per update; a scroll of the whole screen as a full repaint
// with the scroll bar at the new view line.
TEST_F(Screen, DamageIsGatheredUntilTheWindowIsUpdated) {
    buffer.UpdateWindow();
    observer = RecordingObserver();
    driver.GotoXY(3, 5);
    Put("abc");
    driver.GotoXY(2, 10);
    Put("d");
    EXPECT_EQ(observer.cellRepaints, 0);
    buffer.UpdateWindow();
    EXPECT_EQ(observer.cellRepaints, 1);
    EXPECT_EQ(observer.lastCells, (std::vector<int>{4, 1, 9, 2}));
    driver.GotoXY(25, 1);
    Put("\n");
    buffer.UpdateWindow();
    EXPECT_EQ(observer.fullRepaints, 1);
    EXPECT_EQ(observer.scrollBar, (std::vector<int>{1}));
    buffer.UpdateWindow();
    EXPECT_EQ(observer.cellRepaints + observer.fullRepaints, 2);
}

TEST_F(Screen, TheCaretFollowsShowHideAndWrites) {
    driver.ShowCursor();
    driver.ShowCursor();
    Put("ab");
    driver.HideCursor();
    EXPECT_EQ(observer.caret, (std::vector<bool>{true, false}));
    driver.Beep();
    EXPECT_EQ(observer.beeps, 1);
}

TEST(ScreenDriverDeathTest, AbstractOperationsShowLibraryErrorAndExit) {
    EXPECT_EXIT(
        {
            SetLibraryErrorSink([](const std::string& title, const std::string& text) {
                std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
            });
            SRScreenBuffer buffer;
            SRWinScreenDriver driver(&buffer);
            driver.ReadKey();
        },
        ::testing::ExitedWithCode(1),
        "\\[Library Error\\] Pure Virtual function called @Scrndrvr,[0-9]+\nUnable");
}

} // namespace
} // namespace term
