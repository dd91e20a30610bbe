// dtp_file_fuzz.cpp: libFuzzer target for the Go problem file reader
// (controls/tesuji/death_problem.h). The input is written as a problem file and loaded; a problem
// that loads must hold only points on the board, and walking its first right line must end it.
#include "controls/tesuji/death_problem.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& InputPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/dtp-fuzz-XXXXXX";
        if (!::mkdtemp(folder)) {
            std::abort();
        }
        return std::string(folder) + "/x1110001.dtp";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CDeathProblem problem;
    if (!problem.Load(InputPath())) {
        return 0;
    }
    if (problem.Comment().size() > 2999) {
        std::abort();
    }
    for (const auto& sequence : problem.Sequences()) {
        for (const auto& move : sequence.moves) {
            if (!goboard::IsOnBoard(move.column, move.row)) {
                std::abort();
            }
        }
    }
    int column = 0;
    int row = 0;
    for (int moves = 0; problem.NextSolutionMove(column, row); ++moves) {
        if (moves > 3000 || !problem.IsListedMove(column, row)) {
            std::abort();
        }
        if (problem.PlayMove(column, row)) {
            problem.NextReply(column, row);
        }
    }
    return 0;
}
