// lanman_view.h: CLanmanView, the terminal's view. It owns the terminal's data path (a CTermSession:
// link, screen, emulator) and its screen window, and turns the member's keys, input-method text,
// mouse and clipboard commands into bytes for the host; it fits the font to its height, paints the
// text screen or the videotex area, prints the text screen, and runs the videotex screen.
#pragma once

#include "controls/term/screen/auto_mouse.h"
#include "controls/term/screen/sr_screen_window.h"
#include "controls/term/session/term_session.h"
#include "controls/term/videotex/videotex_view.h"
#include "platform/core/cmd_ui.h"
#include "platform/core/messages.h"

#include <QCursor>
#include <QFont>
#include <QWidget>
#include <memory>

class CLanmanDoc;
class CMainFrame;
class CTermVideotex;
class QScrollBar;

class CLanmanView : public QWidget,
                    public MessageWindow,
                    public term::TermSessionWindow,
                    public term::ScreenWindowHost,
                    public term::AutoMouseHost,
                    public videotex::CVideotexView {
public:
    static constexpr int kMinFontHeight = 9;

    CLanmanView(CMainFrame* frame, CLanmanDoc* document, HWND control);
    ~CLanmanView() override;

    // Opens the link and sets the document's title from the last connection.
    void OnInitialUpdate();
    BOOL OpenLink();
    void ApplyColors();
    // Chooses the largest font whose 25 lines fit the view's height (at least 9 pixels).
    void FitFont();
    void SetSmartMouse(bool on) { smartMouse_ = on; }

    term::SRHostLink* HostLink() const { return session_->Link(); }
    const std::shared_ptr<term::CTermSession>& Session() const { return session_; }
    bool HasSelection() const { return screen_->HasSelection(); }

    void OnCommand(UINT id);
    // The view's command-update rules; false for a command it has none for.
    bool UpdateCmdUI(CCmdUI& ui);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A byte typed by the member (WM_CHAR).
    void OnChar(int byte);
    // A byte to the host through the emulator (its double-byte backspace rule included).
    void WriteChar(int byte);

    // The capture state the capture menu shows; the capture commands keep it.
    bool capturing = false;
    bool capturePaused = false;
    // Set when the frame was asked to close.
    bool closeRequested = false;

    // term::TermSessionWindow.
    void CaretToCursor() override;
    void RepaintCursorRow() override;
    void SendToControl(UINT msg) override;
    void PostToView(UINT msg) override;
    void PostCommand(UINT id) override;
    void EnterVideotex() override;
    void RunVideotex() override;
    void ShowMessage(const std::string& text) override;

    // term::ScreenWindowHost.
    void InvalidateRect(const QRect& rect) override;
    void SetScrollBar(int maximum, int position) override;
    void PlaceCaret(const QRect& caret) override;
    void CaptureMouse(bool capture) override;
    QSize ClientSize() const override;
    // The emulator erased a rectangle or the screen: placed pictures close.
    void ScreenNotice(UINT message) override;

    // term::AutoMouseHost.
    void ShowHandCursor(bool hand) override;

    // videotex::CVideotexView.
    void CreateCaret(QSize size) override;
    void ShowCaretAt(QPoint topLeft) override;
    void HideCaret() override;
    void DestroyCaret() override;
    void InvalidateDrawing(const QRect& rect) override;
    void Wait(DWORD ms) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab is a key for the host, not a focus move.
    bool focusNextPrevChild(bool next) override;

private:
    QFont MakeFont(int pixelHeight) const;
    void Paste();
    // WM_PICTURERECV: the host's picture is received into a picture window, then text goes on.
    void ReceivePicture();
    void Print();
    void ShowContextMenu(QPoint global);
    void LeaveVideotex();
    // The decoder is stopped and cut from the view; a loop still running frees it when it unwinds.
    void DropVideotex();
    QRect VideotexArea() const;
    // Page Up and Page Down: the history; then the chat bar takes the focus when it shows.
    void ScrollHistory(int code);
    // Macro n (1-10): its text to the host, "|" as CR.
    void SendMacro(int n);
    // The capture commands and the paste from a file (view_file_commands.cpp).
    void StartCapture();
    void PauseCapture();
    void EndCapture();
    void PasteFromFile();
    // The ZMODEM commands (view_transfer_commands.cpp): send asks for a file, receive writes into
    // the download folder; both run the transfer in mode TM_SENDING or TM_RECEIVING.
    void SendFile();
    void ReceiveFile();
    void RunTransfer(int mode, const std::string& path);

    CMainFrame* frame_;
    CLanmanDoc* document_;
    HWND control_;
    std::shared_ptr<term::CTermSession> session_;
    std::unique_ptr<term::SRScreenWindow> screen_;
    QScrollBar* scrollBar_;
    QRect caret_;
    // Shared with a running videotex loop, which may outlive the view (term_videotex.h).
    std::shared_ptr<CTermVideotex> videotex_;
    QRect videotexArea_;
    QRect videotexCaret_;
    QCursor handCursor_;
    std::unique_ptr<term::CAutoMouse> autoMouse_;
    bool smartMouse_ = true;
    bool itemUnderPointer_ = false;
    bool noSelectionUnderWay_ = true;
    bool moved_ = false;
    QPoint downCell_;
    bool painting_ = false;
};
