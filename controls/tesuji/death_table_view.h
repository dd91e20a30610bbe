// death_table_view.h: CDeathTableView, the board pane of the problem window: the board of
// CTableView played by the rules of CDeathPlay. It turns clicks into moves, runs the play's timers
// 0-2 on the process clock, draws the outcome pictures into the board's corner, plays the effect
// sounds through its frame, greys tool-bar buttons and shows the advice box CDeathAdviceDlg.
#pragma once

#include "controls/tesuji/death_play.h"
#include "controls/tesuji/table_view.h"
#include "platform/dialog/dialog.h"

class QCheckBox;

namespace tesuji {

class CDeathAdviceDlg : public CDialog {
public:
    CDeathAdviceDlg(int text, QWidget* parent);
    BOOL OnInitDialog() override { return TRUE; }
    void OnCancel() override { OnOK(); }
    bool Checked() const;

private:
    QCheckBox* m_check;
};

class CDeathTableView : public CTableView, public DeathPlayView {
public:
    CDeathTableView(CDeathProblem& problem, QWidget* parent);
    ~CDeathTableView() override;

    CDeathPlay& Play() { return m_play; }
    void NewProblem(bool blackToPlay) { m_play.NewProblem(blackToPlay); }
    void ShowPosition();
    void StartAnswer() { m_play.StartAnswer(); }
    void ShowHint() { m_play.ShowHint(); }

    BOOL LayoutBoard() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // DeathPlayView.
    void PointChanged(int column, int row) override { RedrawPoint(column, row); }
    void PlayEffectSound(const char* file) override;
    void EnableCommand(int command, bool enable) override;
    void StartTimer(int timer, int milliseconds) override;
    void StopTimer(int timer) override;
    void ShowOutcomePicture(Outcome outcome) override;
    void ClearOutcomePicture() override;
    bool ShowAdvice(int text) override;
    void CountTry() override;
    void CountSuccess() override;

    // The corner rectangle an outcome picture of that size covers.
    QRect OutcomeRect(QSize size) const;

protected:
    const goboard::GoBoard& Stones() const override { return m_play.Board(); }
    bool NumbersShown() const override { return m_play.ShowNumbers(); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LoadOutcomes();
    QSize OutcomeSize() const;

    CDeathPlay m_play;
    // [success, failure, solution, end][mask, picture]
    QImage m_outcomes[4][2];
    int m_nOutcomeClass = -1;
};

} // namespace tesuji
