// score_dlg.h: CDeathScoreDlg, the score dialog: this visit's and the total wins, losses and rate;
// "점수 지우기" ends it with 122, after which its caller clears every counter.
#pragma once

#include "controls/tesuji/score_record.h"
#include "platform/dialog/dialog.h"

class QLabel;

namespace tesuji {

class CDeathScoreDlg : public CDialog {
public:
    static constexpr int kClearResult = 122;

    CDeathScoreDlg(const ScoreCounters& score, QWidget* parent);
    BOOL OnInitDialog() override;

private:
    const ScoreCounters& m_score;
    QLabel* m_current;
    QLabel* m_total;
};

} // namespace tesuji
