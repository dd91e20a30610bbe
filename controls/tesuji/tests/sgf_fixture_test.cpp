// sgf_fixture_test.cpp: a hand-written SGF problem turned into a ".dtp" file and read back by
// CDeathProblem; GNU Go loads the same SGF, and its stones must equal the problem's starting position
// and, after the right line, the board model's position.
#include "controls/tesuji/death_problem.h"
#include "controls/tesuji/tests/sgf_problem.h"
#include "libs/goboard/tests/gtp_engine.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <string>

namespace {

// Black to kill: the white corner's only liberty is the corner point.
constexpr char kCornerKill[] = "(;SZ[19]C[kill]AB[ca][cb][bc][ac][dc]AW[ba][bb][ab]"
                               "(;B[aa]C[RIGHT])"
                               "(;B[dd];W[ee]))";

std::set<std::string> Stones(const goboard::GoBoard& board, int colour) {
    std::set<std::string> stones;
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            if (board.GetStoneColor(c, r) == colour) {
                stones.insert(gtp_test::Vertex(c, r));
            }
        }
    }
    return stones;
}

} // namespace

TEST(DeathProblemSgfFixture, PositionAndRightLineMatchGnuGo) {
    const char* program = gtp_test::FindGnuGo();
    ASSERT_NE(program, nullptr) << "GNU Go is installed by scripts/install-deps";
    std::signal(SIGPIPE, SIG_IGN);
    TempFolder folder;
    const std::string sgfPath = (folder.path() / "corner.sgf").string();
    const std::string dtpPath = (folder.path() / "x1100001.dtp").string();
    std::ofstream(sgfPath) << kCornerKill;
    std::ofstream(dtpPath, std::ios::binary) << DtpBytes(sgf_test::ProblemFromSgf(kCornerKill));

    CDeathProblem problem;
    ASSERT_TRUE(problem.Load(dtpPath));
    EXPECT_EQ(problem.Comment(), "kill");
    EXPECT_TRUE(problem.BlackToPlay());
    ASSERT_EQ(problem.Sequences().size(), 2u);

    goboard::GoBoard board;
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            board.SetStone(c, r, problem.Point(c, r));
        }
    }
    gtp_test::GtpEngine engine(program);
    ASSERT_TRUE(engine.ok());
    ASSERT_EQ(engine.Ask("loadsgf " + sgfPath + " 1"), "black");
    EXPECT_EQ(Stones(board, goboard::kBlack), gtp_test::EngineStones(engine, "black"));
    EXPECT_EQ(Stones(board, goboard::kWhite), gtp_test::EngineStones(engine, "white"));

    int column = -1;
    int row = -1;
    ASSERT_TRUE(problem.NextSolutionMove(column, row));
    EXPECT_FALSE(problem.PlayMove(column, row));
    EXPECT_EQ(problem.GetOutcome(), 1);
    EXPECT_EQ(board.PlayStone(column, row, goboard::kBlack).size(), 3u);
    ASSERT_EQ(engine.Ask("loadsgf " + sgfPath), "white");
    EXPECT_EQ(Stones(board, goboard::kBlack), gtp_test::EngineStones(engine, "black"));
    EXPECT_EQ(Stones(board, goboard::kWhite), gtp_test::EngineStones(engine, "white"));
}
