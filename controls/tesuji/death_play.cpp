// death_play.cpp: the member's moves, the replies, the hint, the answer replay and the outcomes.
#include "controls/tesuji/death_play.h"

#include "platform/text/cp949.h"

#include <cstdlib>

namespace tesuji {

namespace {

// Turns clicks, hints and replay ticks into moves through one path: TryMove checks the point
// against the problem's remaining lines, Place puts the stone on the board, and a timer brings
// Reply with the opponent's move. The outcome is settled where the last move of a line falls, and
// m_nPlayMode tells Reply how to present that ending. m_bInputAllowed and m_bReplyPending keep the
// sources from moving out of turn. ShowPosition has to follow NewProblem, which clears the board.
constexpr int kAnswerStartMs = 100;
constexpr int kAnswerMoveMs = 2000;
constexpr int kReplyMs = 1000;

// The buttons the answer replay greys and gives back.
constexpr int kListButtons[] = {Command::Restart, Command::Previous, Command::NextList, Command::Next,
                                Command::Answer};

} // namespace

std::string AdviceText(int index) {
    switch (index) {
    case 0:
        return platform::Utf8ToCp949("좀 더 신중히 생각해서 착점하십시오.");
    case 1:
        return platform::Utf8ToCp949("기력에 맞는 문제부터 차례로 푸는게 어떨까요?");
    default:
        return platform::Utf8ToCp949("프로 기사가 고려하지 않은 수순입니다.");
    }
}

// Leaves m_bAdviceOff as it is, so advice that was switched off stays off for later problems.
void CDeathPlay::NewProblem(bool blackToPlay) {
    // A replay or reply of the problem shown before must not go on over the new one.
    for (int timer : {kAnswerStartTimer, kAnswerMoveTimer, kReplyTimer}) {
        m_view.StopTimer(timer);
    }
    m_bReplyPending = false;
    for (int command : {Command::Restart, Command::Answer, Command::Hint}) {
        m_view.EnableCommand(command, true);
    }
    m_bBlackToPlay = blackToPlay;
    m_bShowNumbers = false;
    m_nPlayMode = kMemberPlays;
    m_bProblemOver = false;
    m_bInputAllowed = true;
    m_board.Clear();
    ClearOutcome();
}

void CDeathPlay::ShowPosition() {
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            const int stone = m_problem.Point(c, r);
            if (stone == goboard::kBlack || stone == goboard::kWhite) {
                m_board.SetStone(c, r, stone);
                m_view.PointChanged(c, r);
            }
        }
    }
}

void CDeathPlay::Click(int column, int row) {
    if (!m_bInputAllowed || !goboard::IsOnBoard(column, row)) {
        return;
    }
    if (!m_bProblemOver) {
        // Raised by the first click, not at the end, so a problem counts one try however many
        // points are clicked, even when that first click is refused.
        m_bProblemOver = true;
        m_view.CountTry();
    }
    if (TryMove(column, row)) {
        const int outcome = m_problem.GetOutcome();
        if (outcome == 1) {
            ShowOutcome(Outcome::Success);
        } else if (outcome == 2) {
            ShowOutcome(Outcome::Failure);
        }
    }
}

// FALSE covers a refused move as well as one that awaits a reply, so callers settle the outcome
// only on TRUE.
bool CDeathPlay::TryMove(int column, int row) {
    if (!goboard::IsOnBoard(column, row)) {
        return false;
    }
    // An unlisted point changes neither the board nor the line, so the member may simply try
    // again.
    if (!m_problem.IsListedMove(column, row)) {
        m_view.PlayEffectSound("Ding.wav");
        if (!m_bAdviceOff) {
            m_bAdviceOff = m_view.ShowAdvice(std::rand() % 3);
        }
        return false;
    }
    const bool goesOn = m_problem.PlayMove(column, row);
    Place(column, row, MemberColour());
    if (!goesOn) {
        m_view.EnableCommand(Command::Hint, false);
        return true;
    }
    // Locked until Reply, as a click now would be checked against the opponent's move.
    m_bInputAllowed = false;
    m_bReplyPending = true;
    m_view.StartTimer(kReplyTimer, kReplyMs);
    return false;
}

void CDeathPlay::Place(int column, int row, int colour) {
    // Read before PlayStone makes the new stone the last one; the old point is redrawn because it
    // no longer is.
    const bool hadLast = m_board.MoveCounter() > 0;
    const goboard::GoPoint last = m_board.LastPlaced();
    const std::vector<goboard::GoPoint> removed = m_board.PlayStone(column, row, colour);
    if (hadLast) {
        m_view.PointChanged(last.column, last.row);
    }
    m_view.PlayEffectSound("Stone.wav");
    m_view.PointChanged(column, row);
    for (const goboard::GoPoint& p : removed) {
        m_view.PointChanged(p.column, p.row);
    }
}

void CDeathPlay::Reply() {
    int column = -1;
    int row = -1;
    const bool goesOn = m_problem.NextReply(column, row);
    // Still -1 when the line had no move left, and then no stone is placed.
    if (column >= 0) {
        Place(column, row, OtherColour());
    }
    m_bReplyPending = false;
    if (!goesOn) {
        const int outcome = m_problem.GetOutcome();
        // A right ending shows End when the last member move came from a hint, so it is not
        // counted as a success.
        if (m_nPlayMode == kHintMove) {
            m_view.EnableCommand(Command::Hint, false);
            if (outcome == 1) {
                ShowOutcome(Outcome::End);
            } else if (outcome == 2) {
                ShowOutcome(Outcome::Failure);
            }
        } else if (m_nPlayMode == kAnswerReplay) {
            EnableAfterAnswer();
            ShowOutcome(Outcome::Solution);
            m_bShowNumbers = false;
            m_view.StopTimer(kAnswerMoveTimer);
        } else if (outcome == 1) {
            ShowOutcome(Outcome::Success);
        } else if (outcome == 2) {
            ShowOutcome(Outcome::Failure);
        }
    } else if (m_nPlayMode != kAnswerReplay) {
        // The answer replay keeps the board locked between its moves.
        m_bInputAllowed = true;
    }
    // Hint and replay set their mode again for each move, so falling back here lets a click after
    // a hint count as the member's own.
    m_nPlayMode = kMemberPlays;
    m_view.StopTimer(kReplyTimer);
}

void CDeathPlay::ShowHint() {
    // While a reply is pending the line's next move is the opponent's: no hint then.
    if (m_bReplyPending) {
        return;
    }
    int column = -1;
    int row = -1;
    if (!m_problem.NextSolutionMove(column, row)) {
        return;
    }
    // Set before TryMove because Reply reads it a second later to choose the outcome.
    m_nPlayMode = kHintMove;
    if (TryMove(column, row)) {
        const int outcome = m_problem.GetOutcome();
        if (outcome == 1) {
            ShowOutcome(Outcome::End);
        } else if (outcome == 2) {
            ShowOutcome(Outcome::Failure);
        }
    }
}

// The replay goes on from the current line and step; nothing here sets the position back.
void CDeathPlay::StartAnswer() {
    for (int command : kListButtons) {
        m_view.EnableCommand(command, false);
    }
    m_view.EnableCommand(Command::Hint, false);
    m_bShowNumbers = true;
    m_bInputAllowed = false;
    m_view.StartTimer(kAnswerStartTimer, kAnswerStartMs);
}

// Ticks come every 2000 ms and a reply 1000 ms after its move, so with the first move at 100 ms
// the stones fall at about 100, 1100, 2100 and 3100 ms.
void CDeathPlay::AnswerTick() {
    if (m_bReplyPending) {
        return;
    }
    int column = -1;
    int row = -1;
    if (!m_problem.NextSolutionMove(column, row)) {
        return;
    }
    m_nPlayMode = kAnswerReplay;
    m_bInputAllowed = false;
    // TRUE when the member's side ends the line; a line that ends on the opponent's stone is
    // closed by Reply with the same steps.
    if (TryMove(column, row)) {
        EnableAfterAnswer();
        ShowOutcome(Outcome::Solution);
        m_bShowNumbers = false;
        m_view.StopTimer(kAnswerMoveTimer);
    }
}

void CDeathPlay::EnableAfterAnswer() {
    for (int command : kListButtons) {
        m_view.EnableCommand(command, true);
    }
}

void CDeathPlay::OnTimer(int timer) {
    switch (timer) {
    case kAnswerStartTimer:
        AnswerTick();
        m_view.StopTimer(kAnswerStartTimer);
        m_view.StartTimer(kAnswerMoveTimer, kAnswerMoveMs);
        break;
    case kAnswerMoveTimer:
        AnswerTick();
        break;
    case kReplyTimer:
        Reply();
        break;
    default:
        break;
    }
}

void CDeathPlay::ShowOutcome(const std::string& text) {
    if (text == platform::Utf8ToCp949("성공")) {
        ShowOutcome(Outcome::Success);
    } else if (text == platform::Utf8ToCp949("실패")) {
        ShowOutcome(Outcome::Failure);
    } else if (text == platform::Utf8ToCp949("정답")) {
        ShowOutcome(Outcome::Solution);
    } else if (text == platform::Utf8ToCp949("종료")) {
        ShowOutcome(Outcome::End);
    }
}

void CDeathPlay::ShowOutcome(Outcome outcome) {
    if (outcome == Outcome::Success) {
        m_view.CountSuccess();
    }
    m_view.EnableCommand(Command::Hint, false);
    m_view.ShowOutcomePicture(outcome);
    // With the flag up and input locked, no further click counts or plays until NewProblem resets
    // both.
    m_bProblemOver = true;
    m_bInputAllowed = false;
    m_view.PlayEffectSound("End.wav");
}

void CDeathPlay::ClearOutcome() {
    m_view.ClearOutcomePicture();
}

} // namespace tesuji
