// gtp_engine.h: a GNU Go process spoken to over GTP through two pipes, for tests that check a
// board against it, and GTP's names of the points (columns A-T without I, rows from the bottom).
#pragma once

#include "goboard/go_board.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gtp_test {

inline const char* FindGnuGo() {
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
inline std::string Vertex(int column, int row) {
    const char letter = static_cast<char>('A' + column + (column >= 8 ? 1 : 0));
    return std::string(1, letter) + std::to_string(goboard::kBoardSize - row);
}

inline std::set<std::string> EngineStones(GtpEngine& engine, const char* colour) {
    std::istringstream list(engine.Ask(std::string("list_stones ") + colour));
    std::set<std::string> stones;
    std::string vertex;
    while (list >> vertex) {
        stones.insert(vertex);
    }
    return stones;
}

} // namespace gtp_test
