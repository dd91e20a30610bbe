// death_play.h: CDeathPlay, the rules of playing a problem on the board: the member's clicks checked
// against the solution sequences, the opposing reply a second later, the hint move, the answer
// replay with numbered stones, the outcomes with their pictures and sounds, and the tries and
// successes they count. Widget-free: the board window that owns it draws, sounds, greys tool-bar
// buttons, runs its timers 0-2 and shows the advice box through DeathPlayView.
#pragma once

#include "controls/tesuji/death_problem.h"
#include "goboard/go_board.h"

#include <string>

namespace tesuji {

// Tool-bar commands of the problem window.
namespace Command {
constexpr int Previous = 102;
constexpr int Next = 103;
constexpr int NextList = 104;
constexpr int Answer = 105;
constexpr int Hint = 106;
constexpr int Score = 107;
constexpr int Settings = 108;
constexpr int Exit = 109;
constexpr int Restart = 110;
} // namespace Command

// The outcome pictures, in the order of their files.
enum class Outcome { Success = 0, Failure = 1, Solution = 2, End = 3 };

// The play's timers: 0 starts the answer (100 ms), 1 plays its next move (2 s), 2 the reply (1 s).
enum PlayTimer { kAnswerStartTimer = 0, kAnswerMoveTimer = 1, kReplyTimer = 2 };

class DeathPlayView {
public:
    virtual ~DeathPlayView() = default;
    // The point's stone, mark or number changed.
    virtual void PointChanged(int column, int row) = 0;
    virtual void PlayEffectSound(const char* file) = 0;
    virtual void EnableCommand(int command, bool enable) = 0;
    virtual void StartTimer(int timer, int milliseconds) = 0;
    virtual void StopTimer(int timer) = 0;
    virtual void ShowOutcomePicture(Outcome outcome) = 0;
    virtual void ClearOutcomePicture() = 0;
    // Shows advice text 0-2 modally; answers whether its check box was ticked.
    virtual bool ShowAdvice(int text) = 0;
    virtual void CountTry() = 0;
    virtual void CountSuccess() = 0;
};

// The advice texts, CP949.
std::string AdviceText(int index);

class CDeathPlay {
public:
    enum Mode { kMemberPlays = 0, kHintMove = 1, kAnswerReplay = 2 };

    CDeathPlay(CDeathProblem& problem, DeathPlayView& view) : m_problem(problem), m_view(view) {}

    const goboard::GoBoard& Board() const { return m_board; }

    void NewProblem(bool blackToPlay);
    // The problem's starting stones onto the (empty) board, without numbers.
    void ShowPosition();
    // A click on a point of the board.
    void Click(int column, int row);
    // TRUE when the move ended the current line.
    bool TryMove(int column, int row);
    // "성공", "실패", "정답" or "종료" (CP949); any other text does nothing.
    void ShowOutcome(const std::string& text);
    void ShowOutcome(Outcome outcome);
    void ClearOutcome();
    void StartAnswer();
    void ShowHint();
    void OnTimer(int timer);

    bool InputAllowed() const { return m_bInputAllowed; }
    bool ShowNumbers() const { return m_bShowNumbers; }
    bool ProblemOver() const { return m_bProblemOver; }
    bool ReplyPending() const { return m_bReplyPending; }
    int PlayMode() const { return m_nPlayMode; }
    bool AdviceOff() const { return m_bAdviceOff; }
    void SetAdviceOff(bool off) { m_bAdviceOff = off; }

private:
    void Place(int column, int row, int colour);
    void Reply();
    void AnswerTick();
    int MemberColour() const { return m_bBlackToPlay ? goboard::kBlack : goboard::kWhite; }
    int OtherColour() const { return m_bBlackToPlay ? goboard::kWhite : goboard::kBlack; }
    void EnableAfterAnswer();

    CDeathProblem& m_problem;
    DeathPlayView& m_view;
    goboard::GoBoard m_board;
    int m_nPlayMode = kMemberPlays;
    bool m_bInputAllowed = false;
    bool m_bBlackToPlay = true;
    bool m_bProblemOver = true;
    bool m_bAdviceOff = false;
    bool m_bShowNumbers = false;
    bool m_bReplyPending = false;
};

} // namespace tesuji
