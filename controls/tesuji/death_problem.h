// death_problem.h: CDeathProblem, one life-and-death problem: the starting position, comment, level
// and type read from a ".dtp" file and its name, and the solution sequences (right lines first,
// then wrong ones) that the board walks while the member plays, asks for a hint or watches the
// answer. Texts are CP949 bytes.
#pragma once

#include "goboard/go_board.h"

#include <string>
#include <vector>

class CDeathProblem {
public:
    // A sequence record's kind.
    enum { kWrongLine = 0, kRightLine = 1 };

    struct Sequence {
        int kind = kWrongLine;
        std::vector<goboard::GoPoint> moves; // the member's first, then alternating
    };

    // Problem files larger than this are refused outright.
    static constexpr long kMaxFileSize = 64 * 1024;
    static constexpr int kMaxSection = 3000;

    CDeathProblem() { Reset(); }

    // Reads a problem file. The whole file is checked before anything is replaced: a file that
    // cannot be read or is malformed returns FALSE and the previous problem stays. A file name
    // shorter than 8 characters empties the problem and returns FALSE.
    bool Load(const std::string& path);
    // All points empty, no current sequence, step 0, no sequences; flag, number and texts stay.
    void Reset();

    bool IsListedMove(int column, int row) const;
    // Plays a listed move along the sequences (an unlisted one changes nothing and returns FALSE).
    // TRUE while the current sequence has moves left.
    bool PlayMove(int column, int row);
    // The opposing move of the current sequence, played. TRUE while moves are left after it.
    bool NextReply(int& column, int& row);
    // The move a hint or the answer plays next, not played.
    bool NextSolutionMove(int& column, int& row);
    // 0 while the line goes on (or none is current), 1 after a right line, 2 after a wrong one.
    int GetOutcome() const;

    // 0 empty, 1 black, 3 white: the starting position.
    int Point(int column, int row) const;
    bool BlackToPlay() const { return blackToPlay_; }
    void SetNumber(const std::string& number) { number_ = number; }
    const std::string& Number() const { return number_; }
    const std::string& InfoText() const { return infoText_; }
    const std::string& Comment() const { return comment_; }
    const std::vector<Sequence>& Sequences() const { return sequences_; }

private:
    bool HasNextMove(int sequence) const;

    int points_[goboard::kBoardSize][goboard::kBoardSize];
    int current_ = -1;
    int step_ = 0;
    bool blackToPlay_ = true;
    std::string number_;
    std::string infoText_;
    std::string comment_;
    std::vector<Sequence> sequences_;
};
