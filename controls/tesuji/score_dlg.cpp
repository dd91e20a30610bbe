// score_dlg.cpp: the score dialog.
#include "controls/tesuji/score_dlg.h"

#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/tesuji_resources.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QPushButton>

namespace tesuji {

// Keeps a reference to the caller's counters, so they must outlive the dialog. The two figure
// labels are created empty and filled by OnInitDialog. Neither button changes the counters: the
// default one closes through OnOK, the other only reports kClearResult.
CDeathScoreDlg::CDeathScoreDlg(const ScoreCounters& score, QWidget* parent)
    : CDialog(parent), m_score(score) {
    setObjectName("226");
    setWindowTitle(QString::fromUtf8("Veskaro98 사활 성적표"));
    setFont(DeathFont());
    auto* picture = new QLabel(this);
    picture->setObjectName("203");
    picture->setGeometry(12, 14, 32, 32);
    picture->setPixmap(TesujiBitmap(203));
    // Stretches the bitmap to the 32 x 32 label whatever its own size.
    picture->setScaledContents(true);
    (new QLabel(QString::fromUtf8("이번 게임 :"), this))->setGeometry(56, 14, 70, 18);
    (new QLabel(QString::fromUtf8("전체 누계 :"), this))->setGeometry(56, 38, 70, 18);
    m_current = new QLabel(this);
    m_current->setObjectName("205");
    m_current->setGeometry(130, 14, 170, 18);
    m_total = new QLabel(this);
    m_total->setObjectName("206");
    m_total->setGeometry(130, 38, 170, 18);
    auto* ok = new QPushButton(QString::fromUtf8("확인"), this);
    ok->setObjectName("1");
    ok->setGeometry(60, 70, 90, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* clear = new QPushButton(QString::fromUtf8("점수 지우기"), this);
    clear->setObjectName("204");
    clear->setGeometry(160, 70, 90, 23);
    connect(clear, &QPushButton::clicked, this, [this] { EndDialog(kClearResult); });
    // The children sit at absolute coordinates with no layout to move them, so the size is fixed.
    setFixedSize(312, 104);
}

// ScoreText returns CP949 bytes, which must be converted before a label can show them; 3 successes
// in 4 tries read "3승 1패 (승률 : 75%)".
BOOL CDeathScoreDlg::OnInitDialog() {
    m_current->setText(platform::FromCp949(ScoreText(m_score.currentSuccesses, m_score.currentTries)));
    m_total->setText(platform::FromCp949(ScoreText(m_score.totalSuccesses, m_score.totalTries)));
    return TRUE;
}

} // namespace tesuji
