// play_view.cpp: the play view's children, layout, painting, host intake, clock and reader sink.
// Its tool bar commands are in play_commands.cpp.
#include "controls/reriv/gameroom/play_view.h"

#include "controls/reriv/gameroom/board_pattern_dlg.h"
#include "controls/reriv/gameroom/game_info_panel.h"
#include "controls/reriv/gameroom/play_texts.h"
#include "controls/reriv/gameroom/play_windows.h"
#include "controls/reriv/gameroom/replay_interval_dlg.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace reriv {

namespace {

// Joins the host, the screen reader and the room's child windows. Host bytes enter through
// OnHostMessage, go into reader_ and come back as sink calls such as PanelUpdate and ShowText,
// which the view passes on to the board, the panel or the output window. Lines for the host leave
// through WriteLine. Timers and commands arrive in WindowProc. The single position divider_
// decides the layout, and the titles and the clock are set up at the first paint, not in the
// constructor.
constexpr LONG kTermData = 1027;
constexpr LONG kHostEvent = 1030;
constexpr LONG kLineWrite = 1042;
constexpr int kCaptionHeight = 25;
constexpr int kDividerWidth = 6;

// The last clock second the timer saw, for the whole process; 100 means none yet.
int g_lastSecond = 100;

int DisplayWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

} // namespace

CPlayView::CPlayView(QWidget* dialog, CVozedAtrl& control, int mode)
    : QWidget(dialog), control_(control), mode_(mode), reader_(*this, mode) {
    setObjectName(QString::number(kId));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    CreateChildren();
}

// The welcome and interval dialogs are deleted here, while the view they call back into is still
// whole. The lobby may be gone already, so it is checked before its busy and playing marks are
// cleared.
CPlayView::~CPlayView() {
    KillTimer(kClockTimer);
    KillTimer(kLeaveTimer);
    delete welcome_;
    delete interval_;
    if (CWaitRoomWnd* lobby = control_.WaitRoom()) {
        lobby->SetBusy(false);
        lobby->SetPlaying(false);
    }
}

void CPlayView::CreateChildren() {
    const std::string imageDir = HostProfile("Path", "ImageDir", "");
    background_ = LoadBackgroundPicture(imageDir);
    // Order matters in this method: the board needs the loaded image folder, and the pattern
    // dialog at the end takes a reference to the finished board.
    board_ = new CBoardView(this, *this, imageDir, DisplayWidth());
    board_->SetCells(&reader_.Cells());
    toolbar_ = new CPlayToolBar(*this, mode_);
    panel_ = new CGameInfoPanel(*this);
    input_ = new CPlayInputEdit(*this);
    output_ = new CPlayOutputEdit(*this);
    QFont font(
        platform::FromCp949(HostProfile(reriv_text::kViewerFont, "FACENAME", reriv_text::kDefaultFace)));
    const int height = HostProfileInt(reriv_text::kViewerFont, "HEIGHT", -16);
    // The stored height may be negative, as in a Windows LOGFONT, so its size is taken without the
    // sign: -16 gives 16 pixels. Zero becomes 1, because Qt needs a pixel size above zero.
    font.setPixelSize(std::max(1, std::abs(height)));
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp(HostProfileInt(reriv_text::kViewerFont, "WEIGHT", 400), 100, 900)));
    font.setItalic(HostProfileInt(reriv_text::kViewerFont, "ITALIC", 0) != 0);
    font.setUnderline(HostProfileInt(reriv_text::kViewerFont, "UNDERLINE", 0) != 0);
    font.setStrikeOut(HostProfileInt(reriv_text::kViewerFont, "STRIKEOUT", 0) != 0);
    input_->setFont(font);
    output_->setFont(font);
    inputCaption_ = new CPlayCaption(this, CPlayCaption::kInputId);
    outputCaption_ = new CPlayCaption(this, CPlayCaption::kOutputId);
    pattern_ = std::make_unique<CBoardPatternDlg>(this, *board_);
}

std::string CPlayView::HostProfile(const char* section, const char* key, const char* defaultValue) {
    return control_.HostProfile(section, key, defaultValue);
}

int CPlayView::HostProfileInt(const char* section, const char* key, int defaultValue) {
    return control_.HostProfileInt(section, key, defaultValue);
}

LRESULT CPlayView::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kClockTimer) {
            OnClockTimer();
        } else if (wParam == kLeaveTimer) {
            // The host has not ended the room: the control tears it down and the lobby comes back.
            KillTimer(kLeaveTimer);
            control_.RequestClose();
            control_.PostMessage(WM_IDLEUPDATECMDUI);
        }
        return 0;
    case WM_COMMAND:
        OnCommand(static_cast<UINT>(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        return 0;
    }
}

// The message itself carries no terminal bytes; they are fetched from the control. They are fed
// and parsed before the count is reported back, and the report goes out even when nothing was
// fetched.
void CPlayView::OnHostMessage(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    if (msg == kTermData) {
        char* bytes = nullptr;
        LONG count = 0;
        control_.FireGetTermSvcData(&bytes, &count, 1);
        if (bytes && count > 0) {
            reader_.FeedStream(bytes, static_cast<std::size_t>(count));
            reader_.ParseStream();
        }
        control_.FireUpdateTermSvcData(count);
    } else if (msg == kHostEvent) {
        control_.FireSendMsg(2, kHostEvent, wParam, lParam, send);
    }
}

void CPlayView::OnClose() {
    if (mode_ == 0 || mode_ == 1) {
        KillTimer(kClockTimer);
        WriteLine("\n");
    }
}

// Reuses the button's own command, so the host sees an ordinary leave. If the host ends the room
// in time, RoomEnded stops the timer; otherwise WindowProc requests the close when it fires.
void CPlayView::ForceLeave() {
    OnCommand(mode_ == 0 || mode_ == 1 ? 33328 : 33307);
    SetTimer(kLeaveTimer, kLeaveWaitMs);
}

// Layout.

void CPlayView::resizeEvent(QResizeEvent*) {
    // Puts the divider where the panel just fits at the right edge, so a dragged position doesn't
    // survive a resize.
    Layout(width() - panel_->width());
}

// Places everything from the divider's x. With a height of 700 and a bar of 42, h is 660; a panel
// 260 high gives q = 660 - 400 / 4 = 560, so the output window gets 275 pixels and the input
// window 75, each below a 25-pixel caption. The space under the panel is thus split about three to
// one.
void CPlayView::Layout(int divider) {
    const int cx = width();
    const int cy = height();
    divider_ = divider;
    const int barHeight = toolbar_->BarHeight();
    toolbar_->setGeometry(0, cy - barHeight, cx, barHeight);
    // The work area reaches two pixels into the tool bar's strip.
    workHeight_ = cy - barHeight + 2;
    const int h = workHeight_;
    panel_->move(divider_, 0);
    const int panelHeight = panel_->height();
    const int q = h - (h - panelHeight) / 4;
    // The board stays square and is centred in the longer direction. With h at 660, a divider at
    // 700 gives a 660 square at x = 20; a divider at 500 gives a 501 square at y = 80.
    if (divider_ > h) {
        board_->setGeometry((divider_ - h) / 2, 0, h, h);
    } else {
        board_->setGeometry(0, (h - divider_) / 2, divider_ + 1, divider_ + 1);
    }
    const int columnWidth = cx - divider_;
    outputCaption_->setGeometry(divider_, panelHeight, columnWidth, kCaptionHeight);
    output_->setGeometry(divider_, panelHeight + kCaptionHeight, columnWidth,
                         q - panelHeight - kCaptionHeight);
    inputCaption_->setGeometry(divider_, q, columnWidth, kCaptionHeight);
    input_->setGeometry(divider_, q + kCaptionHeight, columnWidth, h - q - kCaptionHeight);
    output_->MoveCaretToEnd();
    update();
}

// The strip starts one pixel left of the divider: for 700 it covers x from 699 to 704.
bool CPlayView::DividerHit(QPoint pos) const {
    return pos.x() >= divider_ - 1 && pos.x() < divider_ - 1 + kDividerWidth;
}

void CPlayView::DividerPress(QPoint pos) {
    dragging_ = true;
    lastMouseX_ = pos.x();
    // Keeps the moves coming to this view while the pointer is over its child windows. The release
    // handler has to undo it.
    grabMouse();
}

void CPlayView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && DividerHit(event->position().toPoint())) {
        DividerPress(event->position().toPoint());
    }
}

void CPlayView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    setCursor(dragging_ || DividerHit(pos) ? Qt::SizeHorCursor : Qt::ArrowCursor);
    // Compares the whole button set, so the divider stands still while a second button is held
    // too.
    if (dragging_ && event->buttons() == Qt::LeftButton) {
        lastMouseX_ = pos.x();
        board_->SetLayoutDragged(true);
        Layout(pos.x());
        board_->RepaintBoard();
    }
}

void CPlayView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        return;
    }
    dragging_ = false;
    releaseMouse();
    Layout(event->position().toPoint().x());
    board_->RepaintBoard();
}

void CPlayView::keyPressEvent(QKeyEvent* event) {
    KeyToInput(event->key(), event->text());
}

// Typing anywhere in the view ends up in the input window. sendEvent delivers before it returns,
// so the event can live on the stack; modifiers are not passed on.
void CPlayView::KeyToInput(int key, const QString& text) {
    if (!input_) {
        return;
    }
    input_->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(input_, &press);
}

void CPlayView::FocusInput() {
    if (input_) {
        input_->setFocus();
    }
}

bool CPlayView::DialogMaximized() const {
    return window()->isMaximized();
}

// Painting.

void CPlayView::paintEvent(QPaintEvent*) {
    if (!firstPaintDone_) {
        // Set before the call so a paint caused by FirstPaint can't run it again.
        firstPaintDone_ = true;
        FirstPaint();
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Besides having nothing to draw, a picture without width or height would make the tiling
    // loops below step by zero and never end.
    if (background_.isNull() || background_.width() <= 0 || background_.height() <= 0) {
        return;
    }
    // The last tiles usually overhang; the clip keeps them out of the column right of the divider.
    painter.setClipRect(QRect(0, 0, divider_ + 1, workHeight_));
    for (int y = 0; y < workHeight_; y += background_.height()) {
        for (int x = 0; x <= divider_; x += background_.width()) {
            painter.drawImage(x, y, background_);
        }
    }
}

// Modes 0 and 1 get today's date and a running stopwatch; the other modes get a title, also used
// for the window, and an emptied room state and number. In modes 0 and 1 the message line is
// cleared after PanelUpdate, so the panel is handed the earlier one.
void CPlayView::FirstPaint() {
    GameFields& fields = reader_.Fields();
    if (mode_ == 0 || mode_ == 1) {
        fields.title = reriv_text::kPlayTitle;
        const std::tm now = platform::LocalNow();
        char date[32];
        std::snprintf(date, sizeof date, "%d.%d.%d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
        fields.gameDate = date;
        PanelUpdate();
        fields.messageLine.clear();
        clockRunning_ = SetTimer(kClockTimer, kClockMs) != 0;
        reader_.SetStopwatch(0);
        PanelClock();
        return;
    }
    fields.title = mode_ == 2 ? reriv_text::kRecordTitle : reriv_text::kServiceTitle;
    window()->setWindowTitle(platform::FromCp949(fields.title));
    fields.roomState.clear();
    fields.messageLine.clear();
    fields.roomNumber = 0;
    PanelUpdate();
}

// The timer fires several times a second, so the stopwatch follows the change in the clock's
// second, not the number of calls. Going from 58 to 1 gives -57, corrected to 3, and the stopwatch
// advances three steps. This holds while calls are less than a minute apart.
void CPlayView::OnClockTimer() {
    if (mode_ != 0 && mode_ != 1) {
        return;
    }
    const int second = platform::LocalNow().tm_sec % 60;
    if (g_lastSecond == 100) {
        g_lastSecond = second;
    }
    int passed = second - g_lastSecond;
    if (passed < 0) {
        passed += 60;
    }
    for (int i = 0; i < passed; ++i) {
        reader_.SetStopwatch(reader_.Stopwatch() + 1);
        PanelClock();
    }
    g_lastSecond = second;
}

// The reader's sink.

void CPlayView::PointSet(int x, int y, int value) {
    if (value == 0) {
        board_->InvalidatePoint(x, y);
    } else {
        board_->RepaintPoint(x, y);
    }
}

void CPlayView::BoardDumped() {
    board_->RepaintBoard();
    update();
}

void CPlayView::PanelUpdate() {
    panel_->ShowFields(reader_.Fields());
}

void CPlayView::PanelClock() {
    panel_->ShowClocks(reader_.Fields(), reader_.Stopwatch());
}

void CPlayView::ShowText(std::string_view text) {
    output_->AppendHostText(text);
}

void CPlayView::ShowMessage(std::string_view text) {
    platform::MessageBox(this, text, reriv_text::kEndCaption, platform::MB_ICONEXCLAMATION);
}

void CPlayView::WriteLine(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    // The control receives an address inside this local copy, valid only until the call returns.
    // The length travels separately in wParam.
    const std::string line(bytes);
    control_.FireSendMsg(1, kLineWrite, static_cast<WPARAM>(line.size()),
                         reinterpret_cast<LPARAM>(line.data()), 1);
}

void CPlayView::RoomEnded() {
    // Stopped first, so a forced close still waiting can't fire for a room the host has already
    // ended.
    KillTimer(kLeaveTimer);
    control_.FireServiceStatus(4, 2, 0);
    control_.LeaveGameRoom();
}

void CPlayView::PlayWave(int resource, bool synchronous) {
    PlayRerivWave(resource, synchronous);
}

void CPlayView::SetTurnPictures(int blackUp, int blackDown, int whiteUp, int whiteDown) {
    // The board is created before the panel, so panel_ can still be null if the board calls during
    // its own setup.
    if (panel_) {
        panel_->SetTurnPictures(blackUp, blackDown, whiteUp, whiteDown);
    }
}

// Fills the view's own clipboard_, not the system's. Text from the input window is converted to
// CP949 and limited to 2,047 bytes; with the focus elsewhere the earlier content stays.
void CPlayView::Copy() {
    if (output_->hasFocus()) {
        clipboard_ = output_->SelectedText();
    } else if (input_->hasFocus()) {
        clipboard_ = platform::TruncateDbcs(platform::ToCp949(input_->textCursor().selectedText()), 2047);
    }
}

void CPlayView::Paste() {
    if (input_->hasFocus()) {
        input_->PasteText(clipboard_);
    }
}

} // namespace reriv
