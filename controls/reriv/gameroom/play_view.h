// play_view.h: CPlayView (child 505 of the play dialog), the game room's view: it owns the screen
// reader and its windows (board view, information panel, tool bar, input and output windows, the
// two captions, the pattern, welcome and replay interval dialogs), lays them out around a
// draggable divider over the tiled background, pulls the host's terminal bytes into the reader,
// runs the per-move stopwatch on timer 503, sends the tool bar's commands to the host and enables
// the tool bar by mode on every idle pass. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/reriv/gameroom/board_view.h"
#include "controls/reriv/gameroom/game_reader.h"
#include "controls/reriv/gameroom/reader_sink.h"
#include "platform/core/messages.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

namespace reriv {

class CVozedAtrl;
class CGameInfoPanel;
class CPlayToolBar;
class CPlayInputEdit;
class CPlayOutputEdit;
class CPlayCaption;
class CBoardPatternDlg;
class CWatchWelcomeDlg;
class CReplayIntervalDlg;

class CPlayView : public QWidget, public MessageWindow, public CReaderSink, public CBoardOwner {
public:
    static constexpr int kId = 505;
    static constexpr UINT_PTR kClockTimer = 503;
    static constexpr UINT kClockMs = 200;
    // The forced close waits this long for the host to end the room.
    static constexpr UINT_PTR kLeaveTimer = 504;
    static constexpr UINT kLeaveWaitMs = 10'000;
    static constexpr UINT kIntervalOk = 33401;
    static constexpr UINT kIntervalCancel = 33402;

    CPlayView(QWidget* dialog, CVozedAtrl& control, int mode);
    ~CPlayView() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The control's host messages: WM_TERMDATA pulls the terminal bytes into the reader,
    // WM_HOSTEVENT goes back to the main client.
    void OnHostMessage(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void IdleUpdate();
    // A tool bar command (33301-33330) or a replay interval answer (33401, 33402).
    void OnCommand(UINT command);
    // The forced close: what "퇴실" (or "중단" for records) sends; the room is torn down when the
    // host has not ended it within ten seconds.
    void ForceLeave();
    // The view's own close request: the clock stops and a lone LF goes to the host (modes 0, 1).
    void OnClose();

    CGameReader& Reader() { return reader_; }
    int Mode() const { return mode_; }
    CBoardView* Board() const { return board_; }
    CGameInfoPanel* Panel() const { return panel_; }
    CPlayToolBar* ToolBar() const { return toolbar_; }
    CPlayInputEdit* Input() const { return input_; }
    CPlayOutputEdit* Output() const { return output_; }
    CBoardPatternDlg* PatternDialog() const { return pattern_.get(); }
    CWatchWelcomeDlg* WelcomeDialog() const { return welcome_; }
    CReplayIntervalDlg* IntervalDialog() const { return interval_; }
    int Divider() const { return divider_; }
    int WorkHeight() const { return workHeight_; }
    bool Dragging() const { return dragging_; }

    // What the view's windows ask of it.
    void ClearLeavePending() { reader_.SetLeavePending(false); }
    const std::string& Clipboard() const { return clipboard_; }
    void SetClipboard(const std::string& text) { clipboard_ = text; }
    void FocusInput();
    std::string HostProfile(const char* section, const char* key, const char* defaultValue);
    int HostProfileInt(const char* section, const char* key, int defaultValue);
    // Copy and paste of the control's edit verbs: the output or input window with the focus.
    void Copy();
    void Paste();

    // CReaderSink.
    void PointSet(int x, int y, int value) override;
    void BoardDumped() override;
    void PanelUpdate() override;
    void PanelClock() override;
    bool OutputReady() const override { return output_ != nullptr; }
    void ShowText(std::string_view text) override;
    void ShowMessage(std::string_view text) override;
    void WriteLine(std::string_view bytes) override;
    void RoomEnded() override;
    void PlayWave(int resource, bool synchronous) override;

    // CBoardOwner.
    int PlayMode() const override { return mode_; }
    void SetPoint(int x, int y, int value) override { reader_.SetPoint(x, y, value); }
    void DividerPress(QPoint pos) override;
    void KeyToInput(int key, const QString& text) override;
    bool DialogMaximized() const override;
    void SetTurnPictures(int blackUp, int blackDown, int whiteUp, int whiteDown) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateChildren();
    void Layout(int divider);
    bool DividerHit(QPoint pos) const;
    void FirstPaint();
    void OnClockTimer();
    void OnRecordCommand(UINT command);
    void OnIntervalOk();
    void CloseInterval();
    void ShowPage(bool second);
    void EnableToolbar();
    void OpenWelcome();

    CVozedAtrl& control_;
    const int mode_;
    CGameReader reader_;
    CBoardView* board_ = nullptr;
    CGameInfoPanel* panel_ = nullptr;
    CPlayToolBar* toolbar_ = nullptr;
    CPlayInputEdit* input_ = nullptr;
    CPlayOutputEdit* output_ = nullptr;
    CPlayCaption* inputCaption_ = nullptr;
    CPlayCaption* outputCaption_ = nullptr;
    std::unique_ptr<CBoardPatternDlg> pattern_;
    CWatchWelcomeDlg* welcome_ = nullptr;
    CReplayIntervalDlg* interval_ = nullptr;
    QImage background_;
    std::string clipboard_;

    int divider_ = 0;
    int workHeight_ = 0;
    bool dragging_ = false;
    int lastMouseX_ = 0;
    bool firstPaintDone_ = false;
    bool clockRunning_ = false;

    bool finalScreen_ = false;
    bool autoAdvance_ = false;
    bool recordButtons_ = true;
    bool watchButtons_ = false;
    bool welcomeShown_ = false;
};

} // namespace reriv
