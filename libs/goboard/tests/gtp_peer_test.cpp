// gtp_peer_test.cpp: the board's captures checked against GNU Go over GTP. Seeded random legal
// games are played on both; after every move the stones of each colour must be the same. GNU Go
// forbids suicide and ko, so those are covered by the table tests of go_board_test.cpp.
#include "goboard/go_board.h"
#include "libs/goboard/tests/gtp_engine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <set>
#include <string>

using gtp_test::EngineStones;
using gtp_test::GtpEngine;
using gtp_test::Vertex;

namespace {

std::set<std::string> BoardStones(const goboard::GoBoard& board, int colour) {
    std::set<std::string> stones;
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            if (board.GetStoneColor(c, r) == colour) {
                stones.insert(Vertex(c, r));
            }
        }
    }
    return stones;
}

} // namespace

TEST(GoBoardAgainstGnuGo, RandomLegalGamesKeepTheSameStones) {
    const char* program = gtp_test::FindGnuGo();
    ASSERT_NE(program, nullptr) << "GNU Go is installed by scripts/install-deps";
    // A write to a pipe whose reader has exited raises SIGPIPE, which by default kills the whole
    // test program. Ignored, the write just fails and the test ends at an assertion.
    std::signal(SIGPIPE, SIG_IGN);
    GtpEngine engine(program);
    ASSERT_TRUE(engine.ok());
    // ok() only tells that the pipes were opened. This is the first proof that the program runs:
    // if execl failed, Ask reads nothing and returns "?", not "".
    ASSERT_EQ(engine.Ask("boardsize 19"), "");

    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> line(0, goboard::kBoardSize - 1);
        goboard::GoBoard board;
        ASSERT_EQ(engine.Ask("clear_board"), "");
        int captures = 0;
        for (int move = 0; move < 250; ++move) {
            // The colour follows the move number, so a turn skipped below goes to the other side
            // without a pass being sent.
            const bool black = move % 2 == 0;
            const char* colour = black ? "black" : "white";
            int column = 0;
            int row = 0;
            bool found = false;
            // The cheap look at the board comes first and spares a round trip to the engine for
            // occupied points. After 50 misses the turn is skipped.
            for (int tries = 0; tries < 50 && !found; ++tries) {
                column = line(random);
                row = line(random);
                found = board.GetStoneColor(column, row) == goboard::kEmpty &&
                        engine.Ask(std::string("is_legal ") + colour + " " + Vertex(column, row)) == "1";
            }
            if (!found) {
                continue;
            }
            // Both sides must have played the move before the stones are compared.
            ASSERT_EQ(engine.Ask(std::string("play ") + colour + " " + Vertex(column, row)), "");
            captures += static_cast<int>(
                board.PlayStone(column, row, black ? goboard::kBlack : goboard::kWhite).size());
            ASSERT_EQ(BoardStones(board, goboard::kBlack), EngineStones(engine, "black")) << "move " << move;
            ASSERT_EQ(BoardStones(board, goboard::kWhite), EngineStones(engine, "white")) << "move " << move;
        }
        // Without a capture, the comparisons would only show that both sides place stones alike.
        EXPECT_GT(captures, 0) << "the games must reach captures to test anything";
    }
}
