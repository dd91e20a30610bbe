// reriv_frame.cpp: the problem window, its splitter and tool bar, its commands and settings.
#include "controls/tesuji/reriv_frame.h"

#include "chatcommon/chat_profile.h"
#include "controls/tesuji/board_pattern_dlg.h"
#include "controls/tesuji/control_pad.h"
#include "controls/tesuji/death_host_wnd.h"
#include "controls/tesuji/death_list.h"
#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/death_table_view.h"
#include "controls/tesuji/score_dlg.h"
#include "controls/tesuji/screen_area.h"
#include "controls/tesuji/tesuji_ctrl.h"
#include "controls/tesuji/tesuji_registry.h"
#include "controls/tesuji/tesuji_resources.h"
#include "platform/files/file_names.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/sound/wave_play.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

namespace tesuji {

namespace {

// Runs the problem window: a splitter with the board pane and the control pad above a tool bar.
// Create builds the panes and must run before problems are opened or commands handled. Tool-bar
// buttons and the settings menu both end in OnCommand, which passes the work to the pad, the board
// pane or a dialog. Opening and restarting load the host's shared CDeathProblem, then start the
// play, set the pad's texts and show the position, in that order. Closing hides the window and
// leaves its deletion to the host-message window.
constexpr UINT_PTR kKeepAliveTimer = 1; // the frame's timer 0
constexpr int kKeepAliveMs = 30000;
constexpr int kToolBarHeight = 40;
constexpr int kRestartMessageMs = 3000;
const char kCommonSection[] = "VozedAommon";

std::string K(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The three texts are UTF-8: the caption under the icon, the status tip and the tool tip.
struct ButtonInfo {
    int command;
    const char* text;
    const char* prompt;
    const char* tip;
};

// The order sets both the button order and the icon, since entry i takes the 16-pixel cell i of
// the strip. Answer is entry 4 and starts at x 64, so a new entry in the middle also needs the
// strip changed.
const ButtonInfo kButtons[] = {
    {Command::Restart, "재시작", "재시작", "현재 문제 다시 시작"},
    {Command::Previous, "이전문제", "이전", "이전 문제로"},
    {Command::Next, "다음문제", "다음", "다음 문제로"},
    {Command::NextList, "다음목록", "다음목록", "다음 목록 보기"},
    {Command::Answer, "해답", "해답", "해답 보기"},
    {Command::Hint, "힌트", "힌트", "힌트로 한 수를 두어줌"},
    {Command::Score, "성적", "성적", "성적 보기"},
    {Command::Settings, "설정", "환경", "환경 설정"},
    {Command::Exit, "종료", "종료", "서비스 종료"},
};

// A screen 800 wide gives 512, and one wider than 1024 gives 809.
int DefaultSplitterPos(int screenWidth) {
    return screenWidth <= 640 ? 397 : screenWidth <= 800 ? 512 : screenWidth <= 1024 ? 688 : 809;
}

} // namespace

std::string UnreadableProblemText() {
    return K("문제 파일을 읽을 수 없습니다.");
}

CDeathSplitter::CDeathSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setObjectName("Splitter");
    setChildrenCollapsible(false);
    // A drag is accepted just when the handle stays between a third of the work area and 230
    // pixels from its right edge. With a work area 1200 wide from 0, that is 400 to 970. Outside
    // it the last accepted width is put back, and since setSizes does not emit splitterMoved, this
    // does not call itself again.
    connect(this, &QSplitter::splitterMoved, this, [this](int pos, int) {
        const QRect work = WorkArea();
        const int screenX = mapToGlobal(QPoint(pos, 0)).x();
        if (screenX < work.left() + work.width() / 3 || screenX > work.left() + work.width() - 230) {
            SetLeftWidth(m_nLeftWidth);
        } else {
            m_nLeftWidth = pos;
        }
    });
}

CDeathSplitter::~CDeathSplitter() {
    TesujiProfile().WriteProfileInt(K("설정"), "Splliter Pos", m_nLeftWidth);
}

void CDeathSplitter::SetLeftWidth(int width) {
    m_nLeftWidth = width;
    // Before the splitter has a width, the work area stands in for it. The right pane gets what is
    // left, never less than 0.
    const int total = this->width() > 0 ? this->width() - handleWidth() : WorkArea().width();
    setSizes({width, std::max(0, total - width)});
}

void CDeathSplitter::DragTo(int screenX) {
    // Handle 1 is the one between the two panes. moveSplitter emits splitterMoved, so the range
    // check of the constructor applies to this move too.
    moveSplitter(screenX - mapToGlobal(QPoint(0, 0)).x(), 1);
}

CDeathToolBar::CDeathToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName("101");
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(16, 15));
    setFont(DeathFont());
    setAutoFillBackground(true);
    const QPixmap strip = TesujiBitmap(220);
    for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i) {
        const ButtonInfo& info = kButtons[i];
        QAction* action = addAction(QString::fromUtf8(info.text));
        if (!strip.isNull()) {
            action->setIcon(QIcon(strip.copy(i * 16, 0, 16, 15)));
        }
        action->setStatusTip(QString::fromUtf8(info.prompt));
        action->setToolTip(QString::fromUtf8(info.tip));
        action->setData(info.command);
        // The object name is the command number, so a button can be found by its command.
        if (QWidget* button = widgetForAction(action)) {
            button->setObjectName(QString::number(info.command));
            button->setFixedSize(60, 35);
        }
        m_buttons[info.command] = action;
    }
    // These three start greyed. The play switches buttons through the board pane's EnableCommand,
    // which ends in EnableButton.
    for (int command : {Command::Restart, Command::Answer, Command::Hint}) {
        EnableButton(command, false);
    }
}

// An unknown command gives null, which EnableButton relies on to ignore it.
QAction* CDeathToolBar::Button(int command) const {
    const auto found = m_buttons.find(command);
    return found == m_buttons.end() ? nullptr : found->second;
}

void CDeathToolBar::EnableButton(int command, bool enable) {
    if (QAction* action = Button(command)) {
        action->setEnabled(enable);
    }
}

// The window hints name no close or maximize button. Sounds are on and the pause is off when
// nothing is stored, and the destructor writes both back.
CRerivFrame::CRerivFrame(CDeathHostWnd& host, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint),
      m_host(host) {
    setObjectName("RerivFrame");
    m_bSounds = ReadRegInt(kCommonSection, K("효과음 사용"), 1) != 0;
    m_bPause = ReadRegInt(kCommonSection, K("자동접속종료 일시중지"), 0) != 0;
}

CRerivFrame::~CRerivFrame() {
    WriteRegInt(kCommonSection, K("효과음 사용"), m_bSounds ? 1 : 0);
    WriteRegInt(kCommonSection, K("자동접속종료 일시중지"), m_bPause ? 1 : 0);
}

ScoreCounters& CRerivFrame::Score() {
    return m_host.Score();
}

void CRerivFrame::Create() {
    setWindowTitle(QString::fromUtf8("Veskaro98 사활"));
    const QPixmap icon = TesujiIcon(201);
    if (!icon.isNull()) {
        setWindowIcon(QIcon(icon));
    }
    const QRect work = WorkArea();
    // The window reaches 3 pixels past the work area on each side.
    setGeometry(work.adjusted(-3, -3, 3, 3));

    m_pSplitter = new CDeathSplitter(this);
    m_pTableView = new CDeathTableView(m_host.Problem(), m_pSplitter);
    m_pPad = new CDeathControlPadView(m_pSplitter);
    m_pSplitter->addWidget(m_pTableView);
    m_pSplitter->addWidget(m_pPad);
    m_pToolBar = new CDeathToolBar(this);
    // Each action carries its command number as data, so one handler serves the whole bar.
    connect(m_pToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* action) { OnCommand(action->data().toInt()); });
    // The splitter needs its real width before SetLeftWidth shares it out, so the layout runs here
    // directly. The handler does not use its argument, which makes null acceptable.
    resizeEvent(nullptr);
    const int left =
        TesujiProfile().GetProfileInt(K("설정"), "Splliter Pos", DefaultSplitterPos(ScreenWidth()));
    m_pSplitter->SetLeftWidth(left);
    // The pane reaches sounds, buttons and score through its frame and skips them while none is
    // set.
    m_pTableView->SetFrame(this);
    m_pTableView->LayoutBoard();
    m_pPad->AttachFrame(this);

    // The panes start disabled, and EnablePanes with TRUE has to be called before the member can
    // use them.
    EnablePanes(FALSE);
    PlayEffectSound("Chimes.wav");
    SetTimer(kKeepAliveTimer, kKeepAliveMs);
    show();
}

void CRerivFrame::resizeEvent(QResizeEvent*) {
    // Create sets the geometry before the children exist, so a resize can arrive while these
    // pointers are null. At height 600 the splitter gets 560 and the bar begins at y 560.
    if (m_pSplitter) {
        m_pSplitter->setGeometry(0, 0, width(), std::max(0, height() - kToolBarHeight));
    }
    if (m_pToolBar) {
        m_pToolBar->setGeometry(0, std::max(0, height() - kToolBarHeight), width(), kToolBarHeight);
    }
}

BOOL CRerivFrame::OpenProblem(const std::string& path) {
    CDeathProblem& problem = m_host.Problem();
    // A refused file leaves the play, the texts and the remembered path untouched.
    if (!problem.Load(path)) {
        return FALSE;
    }
    m_pTableView->NewProblem(problem.BlackToPlay());
    m_pPad->SetProblemTexts(problem.InfoText(), problem.Comment());
    m_pTableView->ShowPosition();
    // The path is stored after a successful load, so Restart reloads the problem last opened.
    m_strPath = path;
    return TRUE;
}

bool CRerivFrame::Restart() {
    CDeathProblem& problem = m_host.Problem();
    // A problem file that can no longer be read leaves the board as it is.
    if (m_strPath.empty() || !problem.Load(m_strPath)) {
        ShowTimedMessage(UnreadableProblemText(), this, kRestartMessageMs);
        return false;
    }
    m_pTableView->NewProblem(problem.BlackToPlay());
    m_pPad->SetProblemTexts(problem.InfoText(), problem.Comment());
    m_pTableView->ShowPosition();
    return true;
}

void CRerivFrame::PlayEffectSound(const char* file) {
    // A missing sound is not an error: with sounds off, no voice folder or no such file, the call
    // simply does nothing. The file name is matched without regard to case.
    if (!m_bSounds) {
        return;
    }
    const std::string voiceDir = ReadRegString("Path", "VoiceDir");
    if (voiceDir.empty()) {
        return;
    }
    const auto found = platform::FindFileNoCase(voiceDir, file);
    if (found) {
        platform::PlayWaveFromFile(found->string(), false);
    }
}

void CRerivFrame::EnablePanes(BOOL enable) {
    // The casts give the list one element type, and panes that do not exist yet are skipped.
    for (QWidget* pane : {static_cast<QWidget*>(m_pTableView), static_cast<QWidget*>(m_pPad),
                          static_cast<QWidget*>(m_pToolBar)}) {
        if (pane) {
            pane->setEnabled(enable);
        }
    }
}

void CRerivFrame::EnableButton(int command, bool enable) {
    if (m_pToolBar) {
        m_pToolBar->EnableButton(command, enable);
    }
}

void CRerivFrame::OnCommand(int command) {
    switch (command) {
    case Command::Restart:
        Restart();
        break;
    case Command::Previous:
        m_pPad->LevelTab().PreviousProblem();
        break;
    case Command::Next:
        m_pPad->LevelTab().NextProblem();
        break;
    case Command::NextList:
        m_pPad->LevelTab().RequestNextList();
        break;
    case Command::Answer:
        // The answer is played from the starting position, so it begins just when the reload
        // succeeded.
        if (Restart()) {
            m_pTableView->StartAnswer();
        }
        break;
    case Command::Hint:
        m_pTableView->ShowHint();
        break;
    case Command::Score: {
        CDeathScoreDlg dialog(Score(), this);
        // The counters are cleared on the dialog's own clear result, and any other way out keeps
        // them.
        if (dialog.DoModal() == CDeathScoreDlg::kClearResult) {
            Score().Clear();
        }
        break;
    }
    case Command::Settings:
        ShowSettingsMenu();
        break;
    case Command::Exit:
        Close();
        break;
    case kSounds:
        m_bSounds = !m_bSounds;
        break;
    case kKeepAlivePause:
        m_bPause = !m_bPause;
        break;
    case kAdvice:
        // The play stores "advice off" while the menu shows "advice on", hence the negation in
        // ShowSettingsMenu.
        m_pTableView->Play().SetAdviceOff(!m_pTableView->Play().AdviceOff());
        break;
    case kDeleteCache:
        // Override cursors form a stack in Qt, so each set needs its restore, or the wait cursor
        // would stay.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        DeleteCachedProblems(ReadRegString("Path", "ImageOnDir"));
        QApplication::restoreOverrideCursor();
        break;
    case kBoardPattern:
        ChooseBoardPattern();
        break;
    default:
        break;
    }
}

void CRerivFrame::ShowSettingsMenu() {
    QMenu popup;
    QMenu* menu = popup.addMenu(QString::fromUtf8("설정"));
    // The check mark just displays the current state. The flag itself is flipped in OnCommand when
    // the item is chosen, so the menu is built anew on each call.
    const auto add = [menu](int id, const char* text, bool checked) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };
    add(kSounds, "효과음 사용", m_bSounds);
    add(kKeepAlivePause, "자동접속차단 일시중지", m_bPause);
    add(kAdvice, "수순에 없는 착점시 안내메세지 보임", !m_pTableView->Play().AdviceOff());
    menu->addSeparator();
    menu->addAction(QString::fromUtf8("PC에 저장(Cache)된 사활 문제 파일 삭제"))->setData(kDeleteCache);
    menu->addSeparator();
    menu->addAction(QString::fromUtf8("바둑판 교체"))->setData(kBoardPattern);
    // Dismissing the menu gives null and no command runs. The chosen action belongs to the local
    // menu, so its id is read before this function returns.
    if (QAction* chosen = platform::TrackPopupMenu(*menu, QCursor::pos())) {
        OnCommand(chosen->data().toInt());
    }
}

void CRerivFrame::ChooseBoardPattern() {
    CBoardPatternDlg dialog(m_pTableView->BoardPattern(), this);
    // The pattern is applied on OK alone.
    if (dialog.DoModal() == platform::IDOK) {
        m_pTableView->SetBoardPattern(dialog.Pattern());
    }
}

LRESULT CRerivFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // The timer runs for as long as the window is open and the flag is tested at each tick, so
    // switching the pause on takes effect within 30 seconds without restarting the timer.
    if (msg == WM_TIMER && wParam == kKeepAliveTimer && m_bPause) {
        m_host.Control().SendToHost('U', "GOAHEAD|", FALSE);
    }
    return 0;
}

void CRerivFrame::Close() {
    // The close can be asked for more than once, by the Exit command and by closeEvent, but the
    // control must get one WM_CLOSE.
    if (m_bClosing) {
        return;
    }
    m_bClosing = true;
    KillTimer(kKeepAliveTimer);
    // The host drops its pointer to this frame before the close is posted, so it does not use a
    // window that is going away.
    m_host.ForgetFrame();
    m_host.Control().PostMessage(WM_CLOSE);
    // The host-message window deletes this window when the control's close reaches it.
    hide();
}

void CRerivFrame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself, so this path ends in the same
    // Close as the Exit command.
    event->ignore();
    Close();
}

void CRerivFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimizing this window takes the owner's top-level window down with it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && parentWidget()) {
        parentWidget()->window()->showMinimized();
    }
}

} // namespace tesuji
