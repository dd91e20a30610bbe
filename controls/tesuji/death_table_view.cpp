// death_table_view.cpp: the board pane's moves, timers, outcome pictures and advice box.
#include "controls/tesuji/death_table_view.h"

#include "chatcommon/chat_profile.h"
#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/reriv_frame.h"
#include "controls/tesuji/tesuji_registry.h"
#include "controls/tesuji/tesuji_resources.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace tesuji {

namespace {

// The play's timers 0-2 are the window's timers 1-3 (0 names no timer here).
UINT_PTR WindowTimer(int timer) {
    return static_cast<UINT_PTR>(timer + 1);
}

// Both arrays are indexed by the numeric value of Outcome, in the same order as the rows of
// m_outcomes, so a new outcome has to be added in all three places.
const char* const kOutcomeNames[4] = {"Suc", "Fail", "Sol", "End"};
const char* const kOutcomeTexts[4] = {"성공", "실패", "정답", "종료"};

// The literal is UTF-8 in the source and is converted so that the section name reaches the profile
// as CP949 bytes.
std::string SettingsSection() {
    return platform::Utf8ToCp949("설정");
}

std::string AdviceValue() {
    return platform::Utf8ToCp949("착점안내");
}

} // namespace

CDeathAdviceDlg::CDeathAdviceDlg(int text, QWidget* parent) : CDialog(parent) {
    setObjectName("333");
    setWindowTitle(QStringLiteral("Veskaro98"));
    setFont(DeathFont());
    auto* picture = new QLabel(this);
    picture->setObjectName("203");
    picture->setGeometry(12, 14, 32, 32);
    picture->setPixmap(TesujiBitmap(203));
    picture->setScaledContents(true);
    auto* label = new QLabel(platform::FromCp949(AdviceText(text)), this);
    label->setObjectName("207");
    label->setGeometry(56, 12, 300, 36);
    // ShowAdvice reads this box after the dialog has ended, through Checked. Cancelling also goes
    // through OnOK, so a tick counts however the box is dismissed.
    m_check = new QCheckBox(QString::fromUtf8("이 대화상자를 더이상 보이지 않음"), this);
    m_check->setObjectName("411");
    m_check->setGeometry(56, 52, 300, 20);
    auto* ok = new QPushButton(QString::fromUtf8("확인"), this);
    ok->setObjectName("1");
    ok->setGeometry(150, 80, 75, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    setFixedSize(370, 112);
}

bool CDeathAdviceDlg::Checked() const {
    return m_check->isChecked();
}

// The play receives this view as its DeathPlayView and calls back through it for sounds, timers
// and pictures. With no stored setting the default 0 leaves the advice on.
CDeathTableView::CDeathTableView(CDeathProblem& problem, QWidget* parent)
    : CTableView(parent), m_play(problem, *this) {
    m_play.SetAdviceOff(TesujiProfile().GetProfileInt(SettingsSection(), AdviceValue(), 0) != 0);
}

CDeathTableView::~CDeathTableView() {
    TesujiProfile().WriteProfileInt(SettingsSection(), AdviceValue(), m_play.AdviceOff() ? 1 : 0);
}

BOOL CDeathTableView::LayoutBoard() {
    if (!CTableView::LayoutBoard()) {
        return FALSE;
    }
    // The class starts at -1, so the first successful layout loads the pictures, and later layouts
    // reload them just when the screen class has changed.
    if (ScreenClass() != m_nOutcomeClass) {
        m_nOutcomeClass = ScreenClass();
        LoadOutcomes();
    }
    return TRUE;
}

void CDeathTableView::LoadOutcomes() {
    const std::string size = std::to_string(OutcomeSizeOf(m_nOutcomeClass));
    // Each outcome has two files, the mask with an "M" before the extension and the picture
    // without it.
    for (int i = 0; i < 4; ++i) {
        m_outcomes[i][0] = LoadPicture(std::string(kOutcomeNames[i]) + size + "M.bmp");
        m_outcomes[i][1] = LoadPicture(std::string(kOutcomeNames[i]) + size + ".bmp");
    }
}

QSize CDeathTableView::OutcomeSize() const {
    if (!m_outcomes[0][0].isNull()) {
        return m_outcomes[0][0].size();
    }
    // Without a loaded mask the size comes from the screen class, raised to 0 while no layout has
    // set it. A value of 600 would give a box of 100 by 50.
    const int size = OutcomeSizeOf(std::max(0, m_nOutcomeClass));
    return {size / 6, size / 12};
}

QRect CDeathTableView::OutcomeRect(QSize size) const {
    const QRect square = BoardSquare();
    // Left plus width is used because QRect::right() is one pixel less. A square at 10 with width
    // 500 and a picture 80 wide gives a left edge of 430, flush with the square's end at 510.
    return QRect(square.left() + square.width() - size.width(),
                 square.top() + square.height() - size.height(), size.width(), size.height());
}

void CDeathTableView::ShowPosition() {
    // The whole square is restored before the play shows its position, which also removes an
    // outcome picture lying in the corner.
    Restore(BoardSquare());
    m_play.ShowPosition();
    update(BoardSquare());
}

void CDeathTableView::PlayEffectSound(const char* file) {
    if (Frame()) {
        Frame()->PlayEffectSound(file);
    }
}

void CDeathTableView::EnableCommand(int command, bool enable) {
    if (Frame()) {
        Frame()->EnableButton(command, enable);
    }
}

void CDeathTableView::StartTimer(int timer, int milliseconds) {
    // The number is shifted up by one here and shifted back in WindowProc, so both places must
    // change together.
    SetTimer(WindowTimer(timer), static_cast<UINT>(milliseconds));
}

void CDeathTableView::StopTimer(int timer) {
    KillTimer(WindowTimer(timer));
}

void CDeathTableView::ShowOutcomePicture(Outcome outcome) {
    const int index = static_cast<int>(outcome);
    const QImage& mask = m_outcomes[index][0];
    const QImage& picture = m_outcomes[index][1];
    const QRect rect = OutcomeRect(mask.isNull() ? OutcomeSize() : mask.size());
    // A painter cannot draw on a null image, so nothing is shown until there is a board picture.
    if (BoardImage().isNull()) {
        return;
    }
    QPainter painter(&Board());
    if (mask.isNull() || picture.isNull()) {
        painter.fillRect(rect, index == 0 || index == 2 ? QColor(0, 64, 128) : QColor(128, 0, 0));
        painter.setPen(Qt::white);
        painter.setFont(DeathFont());
        painter.drawText(rect, Qt::AlignCenter, QString::fromUtf8(kOutcomeTexts[index]));
    } else {
        // AND must come before OR. White mask pixels keep the board and black ones clear it, then
        // OR puts the picture into the cleared area.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(rect.topLeft(), mask);
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.drawImage(rect.topLeft(), picture);
    }
    painter.end();
    update(rect);
}

void CDeathTableView::ClearOutcomePicture() {
    // The cleared corner takes the size of the first outcome's mask, so the masks need one common
    // size.
    Restore(OutcomeRect(OutcomeSize()));
}

bool CDeathTableView::ShowAdvice(int text) {
    // The frame is the parent when it is set, so the box blocks the whole problem window and not
    // just the pane.
    CDeathAdviceDlg dialog(text, Frame() ? static_cast<QWidget*>(Frame()) : this);
    dialog.DoModal();
    return dialog.Checked();
}

void CDeathTableView::CountTry() {
    if (Frame()) {
        Frame()->Score().CountTry();
    }
}

void CDeathTableView::CountSuccess() {
    if (Frame()) {
        Frame()->Score().CountSuccess();
    }
}

LRESULT CDeathTableView::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // Window timers 1 to 3 become play timers 0 to 2, and other messages are ignored.
    if (msg == WM_TIMER && wParam >= 1 && wParam <= 3) {
        m_play.OnTimer(static_cast<int>(wParam) - 1);
    }
    return 0;
}

void CDeathTableView::mouseMoveEvent(QMouseEvent* event) {
    HighlightPoint(event->position().toPoint(), m_play.InputAllowed());
}

void CDeathTableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_play.InputAllowed()) {
        return;
    }
    int column = -1;
    int row = -1;
    // A click that HitTest does not match to a point makes no move.
    if (HitTest(event->position().toPoint(), column, row)) {
        m_play.Click(column, row);
    }
}

} // namespace tesuji
