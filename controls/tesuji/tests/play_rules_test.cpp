// play_rules_test.cpp: the rules of playing a problem, without a window: a recording board view
// stands in for the board window, and the test fires its timers by hand. Right and wrong lines,
// replies, captures, the tries and successes counted, the advice, the hint and the answer replay.
#include "controls/tesuji/death_play.h"
#include "controls/tesuji/tests/dtp_writer.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using tesuji::CDeathPlay;
using tesuji::Outcome;

namespace {

// Plays problems through CDeathPlay with the window replaced by a recorder. Show writes a real
// .dtp file, loads it and puts the position up, so the file reader takes part in these tests too.
// Clicks, hints and the answer then go into play_, whose effects come back through the view
// callbacks and are kept for the checks. No time passes by itself: a reply or a replay step
// happens when the test fires its timer.
constexpr DtpMove A{3, 3}, B{4, 4}, C{5, 5}, D{6, 6}, E{7, 7}, F{8, 8};

// Keeps what the play object asks of its window. The timers map holds the running ones only, so a
// missing entry means stopped.
class RecordingView : public tesuji::DeathPlayView {
public:
    // A set, so a point redrawn several times counts once and the order of redrawing does not
    // matter.
    void PointChanged(int column, int row) override { changed.insert({column, row}); }
    void PlayEffectSound(const char* file) override { sounds.push_back(file); }
    void EnableCommand(int command, bool enable) override { enabled[command] = enable; }
    void StartTimer(int timer, int milliseconds) override { timers[timer] = milliseconds; }
    void StopTimer(int timer) override { timers.erase(timer); }
    void ShowOutcomePicture(Outcome outcome) override { outcomes.push_back(outcome); }
    void ClearOutcomePicture() override { ++cleared; }
    // The return value stands for the state of the tick box when the advice closes.
    bool ShowAdvice(int text) override {
        advice.push_back(text);
        return tickAdvice;
    }
    void CountTry() override { ++tries; }
    void CountSuccess() override { ++successes; }

    std::set<std::pair<int, int>> changed;
    std::vector<std::string> sounds;
    // Reading with [] inserts false for a command not seen so far, so a false here does not prove
    // that the command was switched off explicitly.
    std::map<int, bool> enabled;
    std::map<int, int> timers;
    std::vector<Outcome> outcomes;
    int cleared = 0;
    std::vector<int> advice;
    bool tickAdvice = false;
    int tries = 0;
    int successes = 0;
};

// Holds one problem, one recorder and one play object for a test.
class PlayRules : public ::testing::Test {
protected:
    // Loads the problem (Black to play unless the name says otherwise) and shows it.
    void Show(const DtpProblem& problem, const char* name = "x1110001.dtp") {
        const std::string path = (folder_.path() / name).string();
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before Load opens the file. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << DtpBytes(problem);
        ASSERT_TRUE(problem_.Load(path));
        play_.NewProblem(problem_.BlackToPlay());
        play_.ShowPosition();
    }
    // Fires a running timer as its window would.
    void Fire(int timer) {
        // The entry is not erased here: stopping a one-shot timer is left to OnTimer, and the
        // tests check that it happens.
        ASSERT_TRUE(view_.timers.count(timer)) << "timer " << timer << " is not running";
        play_.OnTimer(timer);
    }
    // Gives the colour without the last-move mark; tests that care about the mark ask State
    // instead.
    int Colour(DtpMove m) const { return play_.Board().GetStoneColor(m.column, m.row); }
    int Number(DtpMove m) const { return play_.Board().MoveNumber(m.column, m.row); }
    void Click(DtpMove m) { play_.Click(m.column, m.row); }

    TempFolder folder_;
    CDeathProblem problem_;
    RecordingView view_;
    // Declared last because it is built from problem_ and view_, which must exist before it and
    // outlive it.
    CDeathPlay play_{problem_, view_};
};

// Moves of a record alternate between member and reply: A is clicked, B comes from the timer, C is
// clicked. C is the last move, so success follows at once without a timer.
TEST_F(PlayRules, ARightLineIsRepliedAndEndsInSuccess) {
    Show({"", {}, {}, {{1, {A, B, C}}}});
    EXPECT_TRUE(view_.enabled[tesuji::Command::Hint]);
    Click(A);
    EXPECT_EQ(Colour(A), goboard::kBlack);
    EXPECT_FALSE(play_.InputAllowed()) << "the board waits for the reply";
    EXPECT_EQ(view_.timers[tesuji::kReplyTimer], 1000);
    Click(C);
    EXPECT_EQ(Colour(C), goboard::kEmpty) << "a click while the reply is pending does nothing";
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(Colour(B), goboard::kWhite);
    EXPECT_EQ(play_.Board().State(A.column, A.row), goboard::kBlack) << "the first stone lost its mark";
    EXPECT_EQ(play_.Board().State(B.column, B.row), goboard::kWhiteLast);
    EXPECT_TRUE(play_.InputAllowed());
    EXPECT_FALSE(view_.timers.count(tesuji::kReplyTimer));
    Click(C);
    EXPECT_EQ(view_.outcomes, std::vector<Outcome>{Outcome::Success});
    EXPECT_EQ(view_.sounds.back(), "End.wav");
    EXPECT_EQ(view_.successes, 1);
    // Three clicks, one of them ignored, make one try.
    EXPECT_EQ(view_.tries, 1);
    EXPECT_FALSE(view_.enabled[tesuji::Command::Hint]);
    EXPECT_FALSE(play_.InputAllowed());
}

// After A both records still match. The wrong one stands first in the file, yet the reply is B
// from the right one.
TEST_F(PlayRules, RightAndWrongLinesSharingAMoveFollowTheRightOne) {
    Show({"", {}, {}, {{0, {A, D}}, {1, {A, B, C}}}});
    Click(A);
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(Colour(B), goboard::kWhite);
    EXPECT_EQ(Colour(D), goboard::kEmpty);
    Click(C);
    EXPECT_EQ(view_.outcomes, std::vector<Outcome>{Outcome::Success});
}

// E fits the wrong record only. Its reply F is still played, and the failure is shown after it.
TEST_F(PlayRules, AWrongLineEndsInFailureAfterItsReply) {
    Show({"", {}, {}, {{1, {A, B, C}}, {0, {E, F}}}}, "x1100001.dtp");
    Click(E);
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(Colour(F), goboard::kWhite);
    EXPECT_EQ(view_.outcomes, std::vector<Outcome>{Outcome::Failure});
    EXPECT_EQ(view_.successes, 0);
    EXPECT_FALSE(play_.InputAllowed());
}

// The file name alone differs in kind from the Black problems: the records say nothing about
// colour, and BlackToPlay passes the side on.
TEST_F(PlayRules, WhiteProblemsPlayTheMembersStonesInWhite) {
    Show({"", {}, {}, {{1, {A, B}}}}, "x2010001.dtp");
    Click(A);
    EXPECT_EQ(Colour(A), goboard::kWhite);
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(Colour(B), goboard::kBlack);
}

TEST_F(PlayRules, MovesCaptureAndRedrawTheTakenStones) {
    // White (4,5) (6,5) (5,4) around black (5,5): the reply at (5,6) takes it.
    Show({"", {{5, 5}}, {{4, 5}, {6, 5}, {5, 4}}, {{1, {{9, 9}, {5, 6}, {10, 10}}}}});
    Click({9, 9});
    // Forgets the points changed by the click, so the captured point found below must come from
    // the reply.
    view_.changed.clear();
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(play_.Board().GetStoneColor(5, 5), goboard::kEmpty);
    EXPECT_TRUE(view_.changed.count({5, 5}));
    EXPECT_EQ(play_.Board().MoveNumber(5, 5), -1);
}

// An unlisted move leaves the board empty at that point, sounds and shows advice.
TEST_F(PlayRules, UnlistedMovesAdviseUntilTheBoxIsTicked) {
    Show({"", {}, {}, {{1, {A, B}}}});
    Click(E);
    EXPECT_EQ(Colour(E), goboard::kEmpty);
    EXPECT_EQ(view_.sounds, std::vector<std::string>{"Ding.wav"});
    ASSERT_EQ(view_.advice.size(), 1u);
    // Only the range 0 to 2 is checked, because the test does not fix which text is chosen.
    EXPECT_GE(view_.advice[0], 0);
    EXPECT_LE(view_.advice[0], 2);
    view_.tickAdvice = true;
    // The tick is read when this second box closes, so it still appears. The third click gives a
    // sound only: two boxes, three sounds.
    Click(E);
    EXPECT_TRUE(play_.AdviceOff());
    Click(F);
    EXPECT_EQ(view_.advice.size(), 2u) << "ticked: no further advice";
    EXPECT_EQ(view_.sounds.size(), 3u) << "the sound stays";
    EXPECT_EQ(tesuji::AdviceText(1), platform::Utf8ToCp949("기력에 맞는 문제부터 차례로 푸는게 어떨까요?"));
}

// A try is counted at the first click on the board, even an unlisted one; later clicks in the same
// showing add nothing.
TEST_F(PlayRules, OneTryPerShowingCountedAtTheFirstClick) {
    Show({"", {}, {}, {{1, {A, B, C}}}});
    play_.Click(-1, 3);
    EXPECT_EQ(view_.tries, 0) << "outside the board";
    Click(E);
    Click(F);
    Click(A);
    EXPECT_EQ(view_.tries, 1);
    // The click on A left a reply pending. A new showing has to stop it and make the next click
    // count again.
    play_.NewProblem(true);
    EXPECT_FALSE(view_.timers.count(tesuji::kReplyTimer)) << "a new showing stops the pending reply";
    play_.ShowPosition();
    Click(E);
    EXPECT_EQ(view_.tries, 2);
}

// The hint passes over the wrong record in front and plays the right line. A line finished this
// way ends with End, so neither a success nor a try is counted.
TEST_F(PlayRules, AHintPlaysTheRightLineAndEndsWithoutSuccess) {
    Show({"", {}, {}, {{0, {E, F}}, {1, {A, B}}}});
    play_.ShowHint();
    EXPECT_EQ(Colour(A), goboard::kBlack);
    play_.ShowHint();
    EXPECT_EQ(Colour(B), goboard::kEmpty) << "no hint while the reply is pending";
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(Colour(B), goboard::kWhite);
    EXPECT_EQ(view_.outcomes, std::vector<Outcome>{Outcome::End});
    EXPECT_EQ(view_.successes, 0);
    EXPECT_EQ(view_.tries, 0);
}

TEST_F(PlayRules, AHintMoveThatEndsTheLineShowsTheEnd) {
    Show({"", {}, {}, {{1, {A}}}});
    play_.ShowHint();
    EXPECT_EQ(view_.outcomes, std::vector<Outcome>{Outcome::End});
    EXPECT_FALSE(view_.enabled[tesuji::Command::Hint]);
}

// The replay uses three timers: the start timer plays A and sets the move timer, the reply timer
// plays B, and the move timer plays C. Finishing the line gives Solution and no success.
TEST_F(PlayRules, TheAnswerReplaysTheRightLineWithNumbers) {
    Show({"", {{1, 1}}, {}, {{0, {E, F}}, {1, {A, B, C}}}});
    play_.StartAnswer();
    for (int command : {102, 103, 104, 105, 106, 110}) {
        EXPECT_FALSE(view_.enabled[command]) << command;
    }
    EXPECT_TRUE(play_.ShowNumbers());
    EXPECT_EQ(view_.timers[tesuji::kAnswerStartTimer], 100);
    Fire(tesuji::kAnswerStartTimer);
    EXPECT_EQ(Number(A), 1);
    EXPECT_FALSE(view_.timers.count(tesuji::kAnswerStartTimer));
    EXPECT_EQ(view_.timers[tesuji::kAnswerMoveTimer], 2000);
    Fire(tesuji::kReplyTimer);
    EXPECT_EQ(Number(B), 2);
    EXPECT_FALSE(play_.InputAllowed()) << "the replay keeps the board locked";
    Fire(tesuji::kAnswerMoveTimer);
    EXPECT_EQ(Number(C), 3);
    EXPECT_EQ(play_.Board().State(C.column, C.row), goboard::kBlackLast);
    EXPECT_EQ(play_.Board().MoveNumber(1, 1), -1) << "starting stones have no number";
    EXPECT_EQ(view_.outcomes, std::vector<Outcome>{Outcome::Solution});
    EXPECT_FALSE(play_.ShowNumbers());
    EXPECT_FALSE(view_.timers.count(tesuji::kAnswerMoveTimer));
    // 106 was disabled above but is not in this list, so its state after the replay is not checked
    // here.
    for (int command : {102, 103, 104, 105, 110}) {
        EXPECT_TRUE(view_.enabled[command]) << command;
    }
    EXPECT_EQ(view_.successes, 0);
}

// With no right record the replay places nothing and does not finish by itself; its move timer
// keeps running until NewProblem stops it.
TEST_F(PlayRules, WithoutARightLineHintAndAnswerPlaceNothing) {
    Show({"", {}, {}, {{0, {A, D}}}});
    play_.ShowHint();
    play_.StartAnswer();
    Fire(tesuji::kAnswerStartTimer);
    Fire(tesuji::kAnswerMoveTimer);
    EXPECT_EQ(play_.Board().MoveCounter(), 0);
    EXPECT_TRUE(view_.outcomes.empty());
    play_.NewProblem(true);
    EXPECT_TRUE(view_.timers.empty()) << "a new problem ends the endless replay";
}

// ShowOutcome picks the outcome by its CP949 text. An unknown text changes nothing, while this one
// counts a success and ends the problem.
TEST_F(PlayRules, OutcomeTextsOutsideTheFourDoNothing) {
    Show({"", {}, {}, {{1, {A, B}}}});
    play_.ShowOutcome(std::string("x"));
    EXPECT_TRUE(view_.outcomes.empty());
    play_.ShowOutcome(platform::Utf8ToCp949("성공"));
    EXPECT_EQ(view_.successes, 1);
    EXPECT_TRUE(play_.ProblemOver());
}

} // namespace
