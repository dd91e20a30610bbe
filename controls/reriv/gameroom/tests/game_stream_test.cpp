// game_stream_test.cpp: whole host sessions through the game room's reader. The golden streams
// (a game with its prompts and end, the two record viewers; written by the test host's screen
// writer, tests/host/host_go_room.py --golden) give the same points, fields, text and line writes
// however they are cut once capture has started. The host sends its closing commands only after the
// member's answer to its last prompt, so they stay a chunk of their own (the run that ends the room
// shows no text). Against GNU Go: self-played games drawn by the
// same writer leave the reader's board equal to GNU Go's list_stones after every move.
#include "controls/reriv/gameroom/game_reader.h"
#include "controls/reriv/gameroom/tests/reader_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

using reriv::CGameReader;
using reriv::test::ReaderRecorder;

std::string ReadFixture(const std::string& name) {
    std::ifstream in(lumo::test::SourcePath("tests/fixtures/reriv/" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a reader made of the stream, as one comparable text.
std::string Outcome(const std::vector<std::string_view>& chunks, int mode) {
    ReaderRecorder sink;
    CGameReader reader(sink, mode);
    for (std::string_view chunk : chunks) {
        reader.FeedStream(chunk.data(), chunk.size());
    }
    std::ostringstream out;
    for (int v : reader.Cells()) {
        out << v << ',';
    }
    const reriv::GameFields& f = reader.Fields();
    out << "\nfields " << f.title << '|' << f.blackPlayer << '|' << f.whitePlayer << '|' << f.statusLine
        << '|' << f.lastMove << '|' << f.blackClock << '|' << f.whiteClock << '|' << f.blackCount << '|'
        << f.whiteCount << '|' << f.roomState << '|' << f.messageLine << '|' << f.gameDate << '|'
        << f.blackCaptured << '|' << f.whiteCaptured << '|' << f.roomNumber << '|' << f.moveNumber
        << "\nended " << reader.Ended();
    for (const std::string& e : sink.events) {
        out << '\n' << e;
    }
    out << "\ntext " << sink.shown;
    for (const std::string& w : sink.writes) {
        out << "\nwrite " << w;
    }
    return out.str();
}

struct Golden {
    std::string file;
    int mode;
};

void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.file;
}

class GoldenStream : public ::testing::TestWithParam<Golden> {};

// The stream with its closing commands, if any, as a chunk of their own.
std::vector<std::string_view> HostWrites(std::string_view all) {
    const std::string_view closing = "\x1b%@\x1b%@";
    if (all.ends_with(closing)) {
        return {all.substr(0, all.size() - closing.size()), all.substr(all.size() - closing.size())};
    }
    return {all};
}

TEST_P(GoldenStream, EveryCutAfterTheStartGivesTheSameResult) {
    const std::string data = ReadFixture(GetParam().file);
    ASSERT_GT(data.size(), 1000u);
    ASSERT_LT(data.size(), 10240u);
    const std::string_view all(data);
    const std::vector<std::string_view> writes = HostWrites(all);
    const std::string whole = Outcome(writes, GetParam().mode);
    const std::size_t start = data.find("%8");
    ASSERT_NE(start, std::string::npos);
    const std::size_t body = writes[0].size();
    for (std::size_t cut = start + 2; cut < body; ++cut) {
        std::vector<std::string_view> chunks = {all.substr(0, cut), all.substr(cut, body - cut)};
        if (body < all.size()) {
            chunks.push_back(all.substr(body));
        }
        ASSERT_EQ(Outcome(chunks, GetParam().mode), whole) << "cut at " << cut;
    }
    std::vector<std::string_view> bytes = {all.substr(0, start + 2)};
    for (std::size_t at = start + 2; at < body; ++at) {
        bytes.push_back(all.substr(at, 1));
    }
    if (body < all.size()) {
        bytes.push_back(all.substr(body));
    }
    EXPECT_EQ(Outcome(bytes, GetParam().mode), whole);
}

INSTANTIATE_TEST_SUITE_P(Streams, GoldenStream,
                         ::testing::Values(Golden{"game.bin", 0}, Golden{"gibo.bin", 2},
                                           Golden{"record_list.bin", 3}),
                         [](const auto& info) {
                             return std::string(info.param.file.substr(0, info.param.file.find('.')));
                         });

TEST(GoldenGame, WhatTheGameShows) {
    const std::string data = ReadFixture("game.bin");
    ReaderRecorder sink;
    CGameReader reader(sink, 0);
    for (std::string_view write : HostWrites(data)) {
        reader.FeedStream(write.data(), write.size());
    }
    EXPECT_TRUE(reader.Ended());
    EXPECT_EQ(reader.Fields().blackPlayer, "lumo01");
    EXPECT_EQ(reader.Fields().whitePlayer, "GNUGo");
    EXPECT_EQ(reader.Fields().roomNumber, 7);
    EXPECT_EQ(reader.Fields().blackCount, "3");
    // The count request and the result prompt are each answered with one CR.
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"\r", "\r"}));
    // B2 and A2 of the member stand as plain black stones.
    EXPECT_EQ(reader.Cell(1, 17), 1);
    EXPECT_EQ(reader.Cell(0, 17), 1);
    EXPECT_NE(sink.shown.find(platform::Utf8ToCp949("치십시오 : \r\n")), std::string::npos);
}

TEST(GoldenRecords, WhatTheViewersShow) {
    for (const Golden& g : {Golden{"gibo.bin", 2}, Golden{"record_list.bin", 3}}) {
        const std::string data = ReadFixture(g.file);
        ReaderRecorder sink;
        CGameReader reader(sink, g.mode);
        reader.FeedStream(data.data(), data.size());
        EXPECT_EQ(reader.Fields().blackPlayer, "GNUGo-B") << g.file;
        EXPECT_EQ(reader.Fields().whitePlayer, "GNUGo-W") << g.file;
        EXPECT_EQ(reader.Fields().moveNumber, 14) << g.file;
        // The last move, E5 by white, is the one just played; D5 of black stands.
        EXPECT_EQ(reader.Cell(4, 14), -2) << g.file;
        EXPECT_EQ(reader.Cell(3, 14), 1) << g.file;
        EXPECT_NE(sink.shown.find(" > \r\n"), std::string::npos) << g.file;
        EXPECT_TRUE(sink.writes.empty()) << g.file;
    }
}

int FromHex(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

TEST(GnugoAgreement, ReaderBoardEqualsListStonesAfterEveryMove) {
    if (std::system("command -v gnugo >/dev/null 2>&1 || test -x /usr/games/gnugo") != 0) {
        GTEST_SKIP() << "gnugo is not installed";
    }
    for (const int seed : {3, 11}) {
        const std::string command = "python3 " + lumo::test::SourcePath("tests/host/host_go_room.py") +
                                    " --selfplay " + std::to_string(seed) + " 160";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        ReaderRecorder sink;
        CGameReader reader(sink, 1);
        std::string line;
        int moves = 0;
        int captures = 0;
        for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
            if (c != '\n') {
                line.push_back(static_cast<char>(c));
                continue;
            }
            const std::size_t blank = line.find(' ');
            ASSERT_NE(blank, std::string::npos);
            std::string bytes;
            for (std::size_t i = 0; i + 1 < blank; i += 2) {
                bytes.push_back(static_cast<char>(FromHex(line[i]) * 16 + FromHex(line[i + 1])));
            }
            const std::string board = line.substr(blank + 1);
            ASSERT_EQ(board.size(), 361u);
            const auto before = reader.Cells();
            reader.FeedStream(bytes.data(), bytes.size());
            for (std::size_t i = 0; i < 361; ++i) {
                const int v = reader.Cells()[i];
                const char seen = v > 0 ? 'B' : v < 0 ? 'W' : '.';
                ASSERT_EQ(seen, board[i])
                    << "seed " << seed << " move " << moves << " point " << i / 19 << "," << i % 19;
            }
            for (std::size_t i = 0; i < 361; ++i) {
                captures += before[i] != 0 && reader.Cells()[i] == 0 ? 1 : 0;
            }
            ++moves;
            line.clear();
        }
        EXPECT_GT(moves, 100) << "seed " << seed;
        EXPECT_GT(captures, 0) << "seed " << seed << ": no capture was drawn";
    }
}

} // namespace
