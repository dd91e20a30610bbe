// game_reader_test.cpp: the game room's screen reader fed host screens as byte strings: capture
// start, board characters, control sequences, every field of each mode, clocks and warning sounds,
// move reports, board dumps, the host's commands, the message box and its guard, and the output
// text with its carried lead byte, prompt answers and suppressed lines.
#include "controls/reriv/gameroom/game_reader.h"
#include "controls/reriv/gameroom/tests/reader_recorder.h"
#include "platform/text/cp949.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using reriv::CGameReader;
using reriv::test::ReaderRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The reader works on CP949 bytes while the Korean literals here are UTF-8, so both the host
// screens and the expected texts go through this.
std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The bytes "%8" start the capture; the "2" and the clear-screen sequence after them leave neither
// text nor points.
const std::string kStart = "\x1b%82\x1b[2J";
const std::string kBlack = "\xA1\xDC"; // ●
const std::string kWhite = "\xA1\xDB"; // ○
const std::string kCross = "\xA6\xAB"; // ┼
// A count field keeps four escapes with its text; the fifth ends it.
const std::string kCountEnd = "\x1b[K\x1b[K\x1b[K\x1b[K\x1b[0m";

// The host's cursor position, row and column from 1. Board point (x, y) is drawn at row y + 2,
// column 2x + 4: row 20, column 40 is (18, 18).
std::string At(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// A reader with its recording sink, fresh for each case so that no attribute, cursor or leave
// state carries over. One Feed is one chunk from the host, and the tests depend on where chunks
// end.
struct Room {
    explicit Room(int mode = 0) : reader(sink, mode) {}
    void Feed(const std::string& bytes) { reader.FeedStream(bytes.data(), bytes.size()); }
    // Capture started, then bytes as one chunk; the start's own notices are forgotten.
    Room& Play(const std::string& bytes) {
        Feed(kStart);
        sink.events.clear();
        Feed(bytes);
        return *this;
    }
    // Declared before the reader, which is constructed with it, and so also destroyed after it.
    ReaderRecorder sink;
    CGameReader reader;
};

TEST(GameReaderIntake, CaptureStartsAtTheFirstPercentEightOfAChunk) {
    Room split;
    // The "%" ends one chunk and the "8" begins the next, so the start is not recognised: the
    // stone draws nothing and no text is shown.
    split.Feed("hello %");
    split.Feed("8" + At(2, 4) + kBlack);
    EXPECT_FALSE(split.reader.CaptureStarted());
    EXPECT_THAT(split.sink.events, IsEmpty());
    EXPECT_EQ(split.sink.shown, "");

    Room middle;
    // What precedes the start in the same chunk is dropped, while what follows it is read at once:
    // the stone is drawn and just "after" is shown.
    middle.Feed("junk before" + kStart + "\x1b[1m" + At(2, 4) + kBlack + "after");
    EXPECT_TRUE(middle.reader.CaptureStarted());
    EXPECT_EQ(middle.reader.Cell(0, 0), 1);
    EXPECT_EQ(middle.sink.shown, "after");
}

TEST(GameReaderIntake, RingGrowsForLargeChunksAndKeepsOrder) {
    Room room;
    std::string text(100000, 'x');
    // The different last byte shows that the end of the chunk came through in its place, which the
    // length alone would not prove.
    text[99999] = 'y';
    room.Play(text);
    EXPECT_EQ(room.sink.shown.size(), text.size());
    EXPECT_EQ(room.sink.shown.back(), 'y');
    EXPECT_EQ(room.reader.Waiting(), 0u);
}

TEST(GameReaderIntake, RingKeepsUnreadBytesUpToOneMegabyte) {
    reriv::CIntakeRing ring;
    std::string piece(100000, 'a');
    // Twelve pieces of 100,000 bytes make 1,200,000, more than the ring may hold. Each piece
    // starts with its own letter, so a popped byte tells which piece it came from.
    for (int i = 0; i < 12; ++i) {
        piece[0] = static_cast<char>('A' + i);
        ring.Push(piece.data(), piece.size());
    }
    EXPECT_EQ(ring.Capacity(), reriv::CIntakeRing::kMaxSize);
    EXPECT_EQ(ring.Available(), reriv::CIntakeRing::kMaxSize);
    EXPECT_EQ(ring.Dropped(), 1200000u - reriv::CIntakeRing::kMaxSize);
    // On overflow the newest bytes are lost, not the oldest: the first piece is still at the
    // front. After 500,000 pops the next byte is the first of the sixth piece, 'F'.
    EXPECT_EQ(ring.Pop(), 'A');
    for (std::size_t i = 1; i < 500000; ++i) {
        ring.Pop();
    }
    EXPECT_EQ(ring.Pop(), 'F');

    // Growing while the unread bytes wrap around the end keeps their order.
    reriv::CIntakeRing wrapped;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        // A period of 251 does not divide the usual power-of-two buffer sizes, so a block copied
        // to the wrong place would show up as a different byte.
        bytes.push_back(static_cast<char>(i % 251));
    }
    std::string out;
    // 5,000 bytes in and 4,000 out leave 1,000 unread away from the start. The next two pushes
    // bring that to 16,000, so the ring has to grow with its read position in the middle.
    wrapped.Push(bytes.data(), 5000);
    for (int i = 0; i < 4000; ++i) {
        out.push_back(static_cast<char>(wrapped.Pop()));
    }
    wrapped.Push(bytes.data() + 5000, 4000);
    wrapped.Push(bytes.data() + 9000, 11000);
    while (wrapped.Available() > 0) {
        out.push_back(static_cast<char>(wrapped.Pop()));
    }
    EXPECT_EQ(out, bytes);
}

TEST(GameReaderBoard, StonesAndGridFromCursorPositions) {
    struct Case {
        std::string name;
        int mode;
        std::string screen;
        int x, y, value;
        std::vector<std::string> events;
    };
    // The attribute and the character together give the value. Under attribute 1 or 7 the circle's
    // colour is the stone's; under 0 it is reversed and means just played, so a white circle gives
    // 2 and a black one -2. The second column of a point counts as well: columns 10 and 11 both
    // give x 3.
    const std::vector<Case> cases = {
        {"black", 0, "\x1b[1m" + At(2, 4) + kBlack, 0, 0, 1, {"point 0 0 1"}},
        {"white", 0, "\x1b[7m" + At(20, 40) + kWhite, 18, 18, -1, {"point 18 18 -1"}},
        {"black just played",
         0,
         "\x1b[0m" + At(5, 10) + kWhite,
         3,
         3,
         2,
         {"wave 512 sync", "point 3 3 2", "clock"}},
        {"white just played",
         1,
         "\x1b[m" + At(5, 11) + kBlack,
         3,
         3,
         -2,
         {"wave 512 sync", "point 3 3 -2", "clock"}},
        {"records keep the stopwatch",
         2,
         "\x1b[0m" + At(3, 6) + kWhite,
         1,
         1,
         2,
         {"wave 512 sync", "point 1 1 2"}},
        {"grid", 0, At(10, 20) + kCross, 8, 8, 0, {"point 8 8 0"}},
        {"corner", 0, At(2, 40) + "\xA6\xA4", 18, 0, 0, {"point 18 0 0"}},
        {"top-left corner", 0, At(2, 4) + "\xA6\xA3", 0, 0, 0, {"point 0 0 0"}},
        {"star point", 0, At(5, 10) + "\xA3\xAB", 3, 3, 0, {"point 3 3 0"}},
    };
    for (const Case& c : cases) {
        Room room(c.mode);
        room.Play(c.screen);
        EXPECT_EQ(room.reader.Cell(c.x, c.y), c.value) << c.name;
        // The whole event list is compared, so an extra notice fails as well. A just-played stone
        // sounds before its point is reported, and the stopwatch notice follows in the playing
        // modes alone.
        EXPECT_EQ(room.sink.events, c.events) << c.name;
        EXPECT_EQ(room.sink.shown, "") << c.name;
    }
}

TEST(GameReaderBoard, StoneOverStoneAndSoundSwitch) {
    Room room;
    room.reader.SetStoneSound(false);
    // The same white circle is drawn twice on one point: first as black just played, 2, then under
    // attribute 1 as an ordinary white stone, -1, which replaces it. With the sound off the first
    // still restarts the stopwatch; the second does not.
    room.Play("\x1b[0m" + At(2, 4) + kWhite + "\x1b[1m" + At(2, 4) + kWhite);
    EXPECT_EQ(room.reader.Cell(0, 0), -1);
    EXPECT_THAT(room.sink.events, ElementsAre("point 0 0 2", "clock", "point 0 0 -1"));
}

TEST(GameReaderBoard, BoardCharactersOutsideTheAreaGoToTheText) {
    Room room;
    // Each position is one step outside: column 3 is left of the first point, column 41 is past
    // the last one, and row 21 is below the board. The characters are kept as text, not lost.
    room.Play(At(2, 3) + kBlack + At(2, 41) + kCross + At(21, 4) + kWhite);
    EXPECT_EQ(room.sink.shown, kBlack + kCross + kWhite);
    EXPECT_THAT(room.sink.events, IsEmpty());

    // The first point moves the cursor to board coordinates (0, 0): the second character is text.
    Room twice;
    twice.Play("\x1b[1m" + At(2, 4) + kBlack + kBlack);
    EXPECT_EQ(twice.reader.Cell(0, 0), 1);
    EXPECT_EQ(twice.reader.Cell(1, 0), 0);
    EXPECT_EQ(twice.sink.shown, kBlack);
}

TEST(GameReaderBoard, LoneLeadBytesAndBrokenCharacters) {
    Room room;
    // A grid lead then a plain byte clears the lead; a lone stone trail byte is dropped.
    room.Play(At(2, 4) + "\xA6" + "a" + "\xAB" + At(3, 4) + "\xDC");
    EXPECT_THAT(room.sink.events, IsEmpty());
    EXPECT_EQ(room.sink.shown, "a");
}

TEST(GameReaderControl, ParametersCursorAndAttribute) {
    struct Case {
        std::string name;
        std::string screen;
        int x, y, value;
    };
    // In the first case the sequence gives row 4 alone and column 12 is left from two sequences
    // before, which makes (4, 2); the attribute sequence between them has just one parameter and
    // leaves the second as it was.
    const std::vector<Case> cases = {
        // Without a second parameter the column of the previous sequence stays.
        {"column kept", At(9, 12) + "\x1b[1m\x1b[4H" + kBlack, 4, 2, 1},
        // Parameters after the fourth are ignored.
        {"five parameters", "\x1b[1;2;3;4;99m" + At(2, 4) + kBlack, 0, 0, 1},
        {"fifth does not move", "\x1b[1m\x1b[3;6;7;8;9H" + kBlack, 1, 1, 1},
        // ESC [ 0 m clears the attribute: the same character becomes the just-played kind.
        {"reset", "\x1b[1m\x1b[0m" + At(2, 4) + kBlack, 0, 0, -2},
        {"erase sequences erase nothing", "\x1b[1m" + At(2, 4) + kBlack + "\x1b[2J\x1b[K", 0, 0, 1},
    };
    for (const Case& c : cases) {
        Room room;
        room.Play(c.screen);
        EXPECT_EQ(room.reader.Cell(c.x, c.y), c.value) << c.name;
    }
    // A parameter is one signed byte: 300 wraps to 44, so the character lands nowhere on the board.
    Room wrapped;
    wrapped.Play("\x1b[1m\x1b[300;4H" + kBlack);
    EXPECT_EQ(wrapped.sink.shown, kBlack);
    // An unknown final byte ends the sequence and is dropped; other escapes too.
    Room unknown;
    // The "!" ends the first sequence, so x is text. ESC ( is dropped as a pair, leaving Bz, and
    // the "?" ends the third sequence at once, so that even its 25l is shown.
    unknown.Play("\x1b[12!x\x1b(Bz\x1b[?25lw");
    EXPECT_EQ(unknown.sink.shown, "xBz25lw");
}

struct FieldCase {
    std::string name;
    int mode;
    std::string screen;
    // A pointer to the member to check, so that one table can cover the different text fields.
    std::string reriv::GameFields::*text;
    std::string value;
};

TEST(GameReaderFields, EachFieldOfEachMode) {
    using F = reriv::GameFields;
    const std::string e = "\x1b[0m";
    // The row picks the field, and its meaning changes with the mode. In mode 3 an ESC [ K before
    // the text matters too: row 3 with it is the title, without it the black player. The label and
    // the rank are cut away, so "흑 : 김철수 (5급)" leaves just the name, and in mode 2 rows 6 and 7
    // are joined with a space into one status line.
    const std::vector<FieldCase> cases = {
        {"players", 0, At(2, 50) + K("흑 : 김철수 (5급)  백 : 이영희 (3급)") + e, &F::blackPlayer,
         K("김철수")},
        {"white player", 1, At(2, 50) + K("흑 : 김철수 (5급)  백 : 이영희 (3급)") + e, &F::whitePlayer,
         K("이영희")},
        {"status", 0, At(3, 50) + K("(흑 차례)") + e, &F::statusLine, K("흑 차례")},
        {"black captured", 0, At(11, 50) + K("흑 잡은돌 : 12") + e, &F::blackCaptured, "12"},
        {"white captured", 0, At(12, 50) + K("백 잡은돌 : 3") + e, &F::whiteCaptured, "3"},
        {"message", 0, At(22, 1) + K("상대가 생각중입니다 : ") + e, &F::messageLine,
         K("상대가 생각중입니다")},
        {"room state", 0, At(1, 50) + K("대국실 : 12번 (대국중)") + e, &F::roomState, K("대국중")},
        {"black count", 0, At(16, 50) + K("흑 횟수 : 3") + kCountEnd, &F::blackCount, "3"},
        {"white count", 0, At(17, 50) + K("백 횟수 : 2") + kCountEnd, &F::whiteCount, "2"},
        {"mode 3 title", 3, At(3, 50) + "\x1b[K" + K("대국명 : 명인전") + e, &F::title, K("명인전")},
        {"mode 3 date", 3, At(5, 50) + "\x1b[K" + K("대국일 : 1998.3.4") + e, &F::gameDate, "1998.3.4"},
        {"mode 3 black", 3, At(9, 50) + "\x1b[K" + K("흑 : 조훈 9단") + e, &F::blackPlayer, K("조훈")},
        {"mode 3 white", 3, At(8, 50) + "\x1b[K" + K("백 : 이창 9단") + e, &F::whitePlayer, K("이창")},
        {"mode 3 status", 3, At(6, 50) + "\x1b[K" + K("결과 : 흑 불계승") + e, &F::statusLine,
         K("흑 불계승")},
        {"mode 2 date", 2, At(2, 50) + K("대국일시 : 1998년 3월 4일 오후") + e, &F::gameDate,
         K("1998년 3월 4일")},
        {"mode 2 black", 3, At(3, 50) + K("흑 : 조훈") + e, &F::blackPlayer, K("조훈")},
        {"mode 2 white", 2, At(4, 50) + K("백 : 이창") + e, &F::whitePlayer, K("이창")},
        {"mode 2 status", 2, At(6, 50) + K("덤 : 5.5") + e + At(7, 50) + K("결과 : 흑승") + e, &F::statusLine,
         K("5.5 흑승")},
        {"mode 2 captured", 2, At(10, 50) + K("흑 잡은돌 : 7") + e, &F::blackCaptured, "7"},
        {"mode 3 white captured", 3, At(12, 50) + K("백 잡은돌 : 8") + e, &F::whiteCaptured, "8"},
        {"mode 3 message", 3, At(15, 50) + K("끝 :") + e, &F::messageLine, K("끝")},
        // Markers missing: the text stays as collected.
        {"no markers", 0, At(11, 50) + "plain" + e, &F::blackCaptured, "plain"},
        // Mode 2 has no field at row 12; the text is output text.
        {"mode 2 row 12", 2, At(12, 50) + K("백 잡은돌 : 8") + e, &F::whiteCaptured, ""},
        // Row 4 is no field in modes 0 and 1.
        {"mode 0 row 4", 0, At(4, 50) + K("백 : 이창") + e, &F::whitePlayer, ""},
    };
    for (const FieldCase& c : cases) {
        Room room(c.mode);
        room.Play(c.screen);
        EXPECT_EQ(room.reader.Fields().*c.text, c.value) << c.name;
    }
}

TEST(GameReaderFields, NumbersNoticesAndDiscardedRows) {
    Room room;
    // Three rows but two notices: row 7 is taken off the screen text and thrown away without
    // telling anyone. The move report on row 24 gives both the number in brackets, 57, and the
    // short text of the last move.
    room.Play(At(1, 50) + K("대국실 : 12번 (대국중)") + "\x1b[0m" + At(7, 50) + "ignored" + "\x1b[0m" +
              At(24, 1) + K(">> 흑 (김철수)에 Q16 놓았습니다. (57수)") + "\x1b[0m");
    EXPECT_EQ(room.reader.Fields().roomNumber, 12);
    EXPECT_EQ(room.reader.Fields().moveNumber, 57);
    EXPECT_EQ(room.reader.Fields().lastMove, K("흑 Q16 놓았습니다"));
    EXPECT_THAT(room.sink.events, ElementsAre("update", "update"));
    EXPECT_EQ(room.sink.shown, "");

    Room records(3);
    // The record number is the part before the slash, 1234. The title is built from two places,
    // row 3 and then row 4 at column 59, joined by three spaces.
    records.Play(At(2, 50) + "\x1b[K" + K("기보번호 : 1234/5678") + "\x1b[0m" + At(14, 50) + "\x1b[K" +
                 K("현재 123 수") + "\x1b[0m" + At(3, 50) + "\x1b[K" + K("대국명 : 명인전") + "\x1b[0m" +
                 At(4, 59) + "\x1b[K" + K("제3국") + "\x1b[0m");
    EXPECT_EQ(records.reader.Fields().roomNumber, 1234);
    EXPECT_EQ(records.reader.Fields().moveNumber, 123);
    EXPECT_EQ(records.reader.Fields().title, K("명인전   제3국"));

    Room gibo(2);
    gibo.Play(At(24, 1) + "\x1b[K" + K("다음수를 보시려면... (45수)") + "\x1b[0m");
    EXPECT_EQ(gibo.reader.Fields().moveNumber, 45);
    // The held part of the status line tells nobody.
    Room held(2);
    held.Play(At(6, 50) + K("덤 : 5.5") + "\x1b[0m");
    EXPECT_THAT(held.sink.events, IsEmpty());
}

TEST(GameReaderFields, MoveReportWithoutPlacedIsText) {
    Room room;
    // Same row and same ">> " as a move report, but without the word for a placed stone. It is
    // shown without the ">> ", and the move number keeps its starting 0.
    room.Play(At(24, 1) + K(">> 백이 무르기를 요청합니다.") + "\x1b[0m");
    EXPECT_EQ(room.sink.shown, K("백이 무르기를 요청합니다."));
    EXPECT_EQ(room.reader.Fields().moveNumber, 0);
}

TEST(GameReaderFields, ClocksAndWarningSounds) {
    struct Case {
        std::string name;
        std::string clock;
        std::string text;
        int seconds;
        std::string wave;
    };
    // The seconds are the last part of the clock, not the total: 1:5:30 gives 30. With hours and
    // minutes at 0, 10 and 1 seconds bring the warning and 0 the time-out sound. Text without
    // digits reads as 0:0:0 and so counts as time out.
    const std::vector<Case> cases = {
        {"plenty", K("흑 시간 : 1시간 5분 30초"), "1:5:30", 30, ""},
        {"warning", K("흑 시간 : 0시간 0분 10초"), "0:0:10", 10, "wave 513 async"},
        {"last second", K("흑 시간 : 0시간 0분 1초"), "0:0:1", 1, "wave 513 async"},
        {"out of time", K("흑 시간 : 0시간 0분 0초"), "0:0:0", 0, "wave 514 async"},
        {"no digits", "garbage", "0:0:0", 0, "wave 514 async"},
    };
    for (const Case& c : cases) {
        Room room;
        room.Play(At(13, 50) + c.clock + "\x1b[0m" + At(16, 50) + K("흑 횟수 : 2") + kCountEnd);
        EXPECT_EQ(room.reader.Fields().blackClock, c.text) << c.name;
        EXPECT_EQ(room.reader.Fields().blackSeconds, c.seconds) << c.name;
        // The sound follows the clock notice at once, before the count field that comes next on
        // the screen is reported.
        std::vector<std::string> wanted = {"clock"};
        if (!c.wave.empty()) {
            wanted.push_back(c.wave);
        }
        wanted.emplace_back("update");
        EXPECT_EQ(room.sink.events, wanted) << c.name;
    }
    Room white;
    white.reader.SetStoneSound(false);
    // With two minutes left and the stone sound off, the clock is stored and reported, but no wave
    // is played.
    white.Play(At(14, 50) + K("백 시간 : 0시간 2분 5초") + "\x1b[0m" + At(17, 50) + K("백 횟수 : 1") +
               kCountEnd);
    EXPECT_EQ(white.reader.Fields().whiteClock, "0:2:5");
    EXPECT_THAT(white.sink.events, ElementsAre("clock", "update"));
}

TEST(GameReaderFields, CountFieldsSwallowEscapesUntilTheFifth) {
    Room room;
    // Four escape sequences are kept with the count; the fifth ESC ends it and is read as an ESC.
    room.Play("\x1b[1m" + At(16, 50) + K("흑 횟수 : 3") + "\x1b[K\x1b[K\x1b[K\x1b[K\x1b[3;6H" + kBlack);
    EXPECT_EQ(room.reader.Fields().blackCount, "3");
    EXPECT_EQ(room.reader.Cell(1, 1), 1);
}

TEST(GameReaderFields, FieldCutByItsMaximumSwallowsTheNextByte) {
    struct Case {
        std::string after;
        std::string shown;
        int cell;
    };
    // State 5 holds 20 bytes: the 21st ends it unread; the byte after is read as if after an ESC.
    const std::vector<Case> cases = {
        {"[1m" + At(2, 4) + kBlack + "t", "t", 1},
        {"%@" + At(2, 4) + "t", "t", 0},
        {"zt", "t", 0},
    };
    for (const Case& c : cases) {
        Room room;
        // Twenty-one bytes, one more than the field holds, so the last x is lost and the value
        // stays at twenty.
        room.Play(At(3, 50) + std::string(21, 'x') + c.after);
        EXPECT_EQ(room.reader.Fields().statusLine, std::string(20, 'x'));
        EXPECT_EQ(room.sink.shown, c.shown) << c.after;
        EXPECT_EQ(room.reader.Cell(0, 0), c.cell) << c.after;
    }
    Room percent;
    percent.Play(At(3, 50) + std::string(21, 'x') + "%@");
    // Proof that "%@" was obeyed as a command and not merely swallowed.
    EXPECT_TRUE(percent.reader.LeavePending());
}

// One letter for one board point: B and W give stones, and any other letter the empty cross.
std::string DumpRow(const std::string& points) {
    std::string row;
    for (char p : points) {
        row += p == 'B' ? kBlack : p == 'W' ? kWhite : kCross;
    }
    return row;
}

TEST(GameReaderDump, FullBoardBetweenTwoLegends) {
    const std::string legend = "   A B C D E F G H I J K L M N O P Q R S";
    std::string dump = At(1, 1) + legend;
    for (int y = 0; y < 19; ++y) {
        std::string points(19, '.');
        // Draws two diagonals, black going right from the top left and white going left from the
        // top right. In row 9 both fall on point 9, where black is kept. A row read from the wrong
        // end would swap the colours in the corners.
        points[static_cast<std::size_t>(y)] = 'B';
        points[18 - static_cast<std::size_t>(y)] = y == 9 ? 'B' : 'W';
        // The line break and the row number before the points are part of the host's screen; the
        // reader must skip them without counting them as points.
        dump += "\x1b[K\r\n" + std::to_string(y + 1) + DumpRow(points);
    }
    dump += "\x1b[0m\x1b[K\r\n" + legend + "\x1b[0m" + "after";
    Room room;
    // The stone at (1, 0) is drawn the usual way first, so the test can see that the dump also
    // writes empty points over stones.
    room.Play("\x1b[1m" + At(2, 6) + kBlack + dump);
    EXPECT_EQ(room.reader.Cell(1, 0), 0); // the dump overwrote the point drawn before
    EXPECT_EQ(room.reader.Cell(0, 0), 1);
    EXPECT_EQ(room.reader.Cell(18, 0), -1);
    EXPECT_EQ(room.reader.Cell(9, 9), 1);
    EXPECT_EQ(room.reader.Cell(18, 18), 1);
    EXPECT_EQ(room.reader.Cell(0, 18), -1);
    // The 361 points of the dump bring one notice together, not one each.
    EXPECT_THAT(room.sink.events, ElementsAre("point 1 0 1", "dump"));
    EXPECT_EQ(room.sink.shown, "after");
    EXPECT_EQ(room.reader.State(), CGameReader::kGround);
}

TEST(GameReaderDump, ExtraPointsAndRowsAreDropped) {
    std::string dump = At(1, 1) + "C D E";
    // Three white stones too many after nineteen black ones. Point 18 stays black, so the extra
    // ones neither overwrite the end of the row nor run on into the next.
    dump += "\x1b[K" + DumpRow(std::string(19, 'B') + "WWW");
    for (int y = 1; y < 19; ++y) {
        dump += "\x1b[K" + DumpRow(std::string(19, 'W'));
    }
    // Four black stones in a twentieth row must not reach the last row, which stays white. The ESC
    // is used up in ending the dump, so the "m" after it is plain text and not a sequence.
    dump += "\x1b[K" + DumpRow("BBBB") + "\x1bmore";
    Room room;
    room.Play(dump);
    EXPECT_EQ(room.reader.Cell(18, 0), 1);
    EXPECT_EQ(room.reader.Cell(0, 1), -1);
    EXPECT_EQ(room.reader.Cell(0, 18), -1);
    // The twentieth row ends the dump in the ground state; the board is shown as written.
    EXPECT_THAT(room.sink.events, ElementsAre("dump"));
    EXPECT_EQ(room.reader.State(), CGameReader::kGround);
    EXPECT_EQ(room.sink.shown, "more");
}

TEST(GameReaderCommands, LeaveAndEnd) {
    Room room;
    // One leave command alone marks the room as leaving and drops the rest of its chunk, but does
    // not end it: the next chunk is read as usual.
    room.Play("\x1b%@" + std::string("ignored"));
    EXPECT_TRUE(room.reader.LeavePending());
    // Each run now starts in the ground state; text owes a line break before the next escape.
    room.Feed("two\x1b[1m" + At(2, 4) + kBlack);
    EXPECT_EQ(room.sink.shown, "two\r\n");
    EXPECT_EQ(room.reader.Cell(0, 0), 1);
    // A new capture start takes the leaving mark back.
    room.Feed("\x1b%82");
    EXPECT_FALSE(room.reader.LeavePending());
    // Two leave commands in a row end the room. The text after them is lost, and later chunks
    // change nothing more on the board.
    room.Feed("\x1b%@\x1b%@" + std::string("lost"));
    EXPECT_TRUE(room.reader.Ended());
    EXPECT_EQ(room.sink.events.back(), "ended");
    EXPECT_EQ(room.sink.shown, "two\r\n");
    room.Feed("\x1b[1m" + At(3, 4) + kBlack);
    EXPECT_EQ(room.reader.Cell(0, 1), 0);
}

TEST(GameReaderCommands, ClosingCommandsSplitAnywhereStillEndTheRoom) {
    const std::string closing = "\x1b%@\x1b%@";
    // The six bytes are cut at 1 to 5, so inside either command and also between them. Unlike the
    // capture start, these commands must be recognised across chunks, or a room could stay open
    // after the host has closed it.
    for (std::size_t cut = 1; cut < closing.size(); ++cut) {
        Room room;
        room.Play(closing.substr(0, cut));
        room.Feed(closing.substr(cut));
        EXPECT_TRUE(room.reader.Ended()) << cut;
    }
}

TEST(GameReaderCommands, MessageBoxKeepsBytesArrivingWhileOpen) {
    Room room;
    // Runs while the box is open, as a nested event loop would. The bytes fed here are kept
    // unread, so the point is still empty inside the callback.
    room.sink.duringMessage = [&room] {
        EXPECT_TRUE(CGameReader::MessageOpen());
        room.Feed("\x1b[1m" + At(2, 4) + kBlack + "late");
        EXPECT_EQ(room.reader.Cell(0, 0), 0);
    };
    room.Play("\x1b%7" + K("상대방이 나갔습니다") + "\x1b[0m" + "soon");
    EXPECT_THAT(room.sink.messages, ElementsAre(K("상대방이 나갔습니다")));
    EXPECT_FALSE(CGameReader::MessageOpen());
    EXPECT_EQ(room.reader.Cell(0, 0), 1);
    // The rest of the first chunk is read before the bytes that came while the box was open, so
    // the host's order is kept.
    EXPECT_EQ(room.sink.shown, "soonlate");

    // Repeated boxes, one cut at 99 bytes.
    Room twice;
    twice.Play("\x1b%7one\x1b%7" + std::string(120, 'm'));
    // An ASSERT, because the next line reads the second message and must not run without it. The
    // first message ends at the ESC that begins the second box.
    ASSERT_EQ(twice.sink.messages.size(), 2u);
    EXPECT_EQ(twice.sink.messages[1], std::string(99, 'm'));
}

TEST(GameReaderText, LineBreaksAndCarriedLeadByte) {
    Room room;
    // The escape after the text of row 23 ends its line, so the reader adds a CR LF that the host
    // did not send.
    room.Play(At(23, 1) + "line\x1b[0m" + "next");
    EXPECT_EQ(room.sink.shown, "line\r\nnext");

    const std::string korean = K("가나");
    Room carried;
    // Three bytes are the first syllable and the lead byte of the second. The lone lead is held
    // back, because shown by itself it would be a broken character, and is joined with its second
    // byte from the next chunk.
    carried.Play("a" + korean.substr(0, 3));
    EXPECT_EQ(carried.sink.shown, "a" + korean.substr(0, 2));
    carried.Feed(korean.substr(3) + "b");
    EXPECT_EQ(carried.sink.shown, "a" + korean + "b");
}

TEST(GameReaderText, PromptsAndSuppressedLines) {
    struct Case {
        std::string name;
        int mode;
        std::vector<std::string> chunks;
        std::string shown;
        std::vector<std::string> writes;
    };
    const std::string answer = K("계속하시려면 엔터를 치십시오 : ");
    // In modes 0 and 1 the prompt is answered with one CR for each time it appears, even when it
    // is cut after byte 20, and a line break is added to the text. Record modes send nothing. A
    // line with one of the markers vanishes whole when playing, with the text around the marker
    // and its line end.
    const std::vector<Case> cases = {
        {"answered", 0, {answer}, answer + "\r\n", {"\r"}},
        {"answered across chunks", 1, {answer.substr(0, 20), answer.substr(20)}, answer + "\r\n", {"\r"}},
        {"each prompt once", 0, {answer + answer}, answer + "\r\n" + answer + "\r\n", {"\r", "\r"}},
        {"records do not answer", 2, {answer}, answer, {}},
        {"record prompt ends its line", 3, {"next > "}, "next > \r\n", {}},
        {"suppressed line", 0, {"keep\r\nxxE**R yy\r\nafter"}, "keep\r\nafter", {}},
        {"suppressed markers", 1, {"A**\nH3U***D\nok"}, "ok", {}},
        {"records show them", 2, {"E**R\n"}, "E**R\n", {}},
    };
    for (const Case& c : cases) {
        Room room(c.mode);
        // Play is not used here, because it sends its bytes as one chunk and these cases set their
        // own.
        room.Feed(kStart);
        for (const std::string& chunk : c.chunks) {
            room.Feed(chunk);
        }
        EXPECT_EQ(room.sink.shown, c.shown) << c.name;
        EXPECT_EQ(room.sink.writes, c.writes) << c.name;
    }
}

TEST(GameReaderText, RequestPromptClearsLeaving) {
    Room room;
    // The mark is set by hand to stand for an earlier leave request. The host's prompt about a
    // running request clears it and is also answered with a CR.
    room.reader.SetLeavePending(true);
    room.Play(K("무르기를 요청하였습니다.\r\n취소하시려면 /Z를 치십시오 : "));
    EXPECT_FALSE(room.reader.LeavePending());
    EXPECT_THAT(room.sink.writes, ElementsAre("\r"));
}

TEST(GameReaderText, LongTextFlushesInOrderAndWaitsForTheOutputWindow) {
    Room room;
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        // Repeating the alphabet makes a lost or swapped piece visible in the comparison.
        text += static_cast<char>('a' + i % 26);
    }
    room.Play(text);
    EXPECT_EQ(room.sink.shown, text);

    Room hidden;
    // Without an output window the text waits in the reader. Making the window ready does not show
    // it by itself; it comes out, in order, with the next chunk.
    hidden.sink.outputReady = false;
    hidden.Play("wait");
    EXPECT_EQ(hidden.sink.shown, "");
    hidden.sink.outputReady = true;
    hidden.Feed("ed");
    EXPECT_EQ(hidden.sink.shown, "waited");
}

TEST(GameReaderText, StudyPointsOutsideTheBoardAreIgnored) {
    Room room;
    // One step past either end of the valid 0 to 18. The points are set directly, without a
    // capture, and must be refused before they reach the cells or the sink.
    room.reader.SetPoint(19, 0, 2);
    room.reader.SetPoint(-1, 3, 1);
    EXPECT_THAT(room.sink.events, IsEmpty());
}

} // namespace
