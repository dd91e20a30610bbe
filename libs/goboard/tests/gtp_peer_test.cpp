// gtp_peer_test.cpp: the board's captures checked against GNU Go over GTP. Seeded random legal
// games are played on both; after every move the stones of each colour must be the same. GNU Go
// forbids suicide and ko, so those are covered by the table tests of go_board_test.cpp.
#include "goboard/go_board.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* FindGnuGo() {
    for (const char* path : {"/usr/games/gnugo", "/usr/bin/gnugo"}) {
        if (::access(path, X_OK) == 0) {
            return path;
        }
    }
    return nullptr;
}

// One GNU Go process speaking GTP over two pipes.
class GtpEngine {
public:
    explicit GtpEngine(const char* program) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(program, program, "--mode", "gtp", "--quiet", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(toChild[1], "w");
        out_ = ::fdopen(fromChild[0], "r");
    }
    ~GtpEngine() {
        if (in_) {
            std::fputs("quit\n", in_);
            std::fclose(in_);
        }
        if (out_) {
            std::fclose(out_);
        }
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return in_ && out_; }

    // Sends one command; returns the answer after "= " (or "?" followed by the error).
    std::string Ask(const std::string& command) {
        std::fprintf(in_, "%s\n", command.c_str());
        std::fflush(in_);
        std::string answer;
        char line[4096];
        while (std::fgets(line, sizeof line, out_)) {
            std::string text(line);
            if (text == "\n") {
                break;
            }
            answer += text;
        }
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == ' ')) {
            answer.pop_back();
        }
        return answer.rfind("= ", 0) == 0 ? answer.substr(2) : (answer == "=" ? "" : "?" + answer);
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// GTP names columns A-T without I and counts rows from the bottom.
std::string Vertex(int column, int row) {
    const char letter = static_cast<char>('A' + column + (column >= 8 ? 1 : 0));
    return std::string(1, letter) + std::to_string(goboard::kBoardSize - row);
}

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

std::set<std::string> EngineStones(GtpEngine& engine, const char* colour) {
    std::istringstream list(engine.Ask(std::string("list_stones ") + colour));
    std::set<std::string> stones;
    std::string vertex;
    while (list >> vertex) {
        stones.insert(vertex);
    }
    return stones;
}

} // namespace

TEST(GoBoardAgainstGnuGo, RandomLegalGamesKeepTheSameStones) {
    const char* program = FindGnuGo();
    ASSERT_NE(program, nullptr) << "GNU Go is installed by scripts/install-deps";
    std::signal(SIGPIPE, SIG_IGN);
    GtpEngine engine(program);
    ASSERT_TRUE(engine.ok());
    ASSERT_EQ(engine.Ask("boardsize 19"), "");

    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> line(0, goboard::kBoardSize - 1);
        goboard::GoBoard board;
        ASSERT_EQ(engine.Ask("clear_board"), "");
        int captures = 0;
        for (int move = 0; move < 250; ++move) {
            const bool black = move % 2 == 0;
            const char* colour = black ? "black" : "white";
            int column = 0;
            int row = 0;
            bool found = false;
            for (int tries = 0; tries < 50 && !found; ++tries) {
                column = line(random);
                row = line(random);
                found = board.GetStoneColor(column, row) == goboard::kEmpty &&
                        engine.Ask(std::string("is_legal ") + colour + " " + Vertex(column, row)) == "1";
            }
            if (!found) {
                continue;
            }
            ASSERT_EQ(engine.Ask(std::string("play ") + colour + " " + Vertex(column, row)), "");
            captures += static_cast<int>(
                board.PlayStone(column, row, black ? goboard::kBlack : goboard::kWhite).size());
            ASSERT_EQ(BoardStones(board, goboard::kBlack), EngineStones(engine, "black")) << "move " << move;
            ASSERT_EQ(BoardStones(board, goboard::kWhite), EngineStones(engine, "white")) << "move " << move;
        }
        EXPECT_GT(captures, 0) << "the games must reach captures to test anything";
    }
}
