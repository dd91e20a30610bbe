// board_pattern_dlg.cpp: the board pattern dialog.
#include "controls/tesuji/board_pattern_dlg.h"

#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/tesuji_resources.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tesuji {

namespace {

// The preview bitmaps of patterns 0-9.
constexpr int kPreviews[10] = {213, 205, 206, 207, 208, 209, 210, 211, 212, 204};

} // namespace

// Builds the fixed layout only: ten radio buttons whose ids in the group equal the pattern
// numbers. The pictures and the starting choice wait for OnInitDialog, and the pattern passed in
// is kept as the answer for when no button is checked.
CBoardPatternDlg::CBoardPatternDlg(int pattern, QWidget* parent) : CDialog(parent), m_nPattern(pattern) {
    setObjectName("196");
    setWindowTitle(QString::fromUtf8("바둑판 무늬 선택"));
    setFont(DeathFont());
    (new QLabel(QString::fromUtf8("아래 바둑판 무늬 중 원하시는 것을 선택하세요."), this))
        ->setGeometry(12, 8, 360, 20);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        m_buttons[i] = new QRadioButton(this);
        m_buttons[i]->setObjectName(QString::number(1029 + i));
        // Five buttons to a row: pattern 7 is column 2 of the second row, so it lands at x = 12 +
        // 2 * 72 = 156 and y = 34 + 62 = 96.
        m_buttons[i]->setGeometry(12 + (i % 5) * 72, 34 + (i / 5) * 62, 68, 58);
        group->addButton(m_buttons[i], i);
    }
    auto* ok = new QPushButton(QString::fromUtf8("확인"), this);
    ok->setObjectName("1");
    ok->setGeometry(110, 166, 75, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = new QPushButton(QString::fromUtf8("취소"), this);
    cancel->setObjectName("2");
    cancel->setGeometry(195, 166, 75, 23);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    setFixedSize(384, 200);
}

BOOL CBoardPatternDlg::OnInitDialog() {
    for (int i = 0; i < 10; ++i) {
        const QPixmap preview = TesujiBitmap(kPreviews[i]);
        m_buttons[i]->setIcon(QIcon(preview));
        m_buttons[i]->setIconSize(QSize(40, 40));
    }
    // A number outside 0-9 checks nothing, and Pattern() then gives that same number back until a
    // button is picked.
    if (m_nPattern >= 0 && m_nPattern < 10) {
        m_buttons[m_nPattern]->setChecked(true);
    }
    return TRUE;
}

// Before OnInitDialog has run no button is checked either, so the constructor's value comes back.
int CBoardPatternDlg::Pattern() const {
    for (int i = 0; i < 10; ++i) {
        if (m_buttons[i]->isChecked()) {
            return i;
        }
    }
    return m_nPattern;
}

} // namespace tesuji
