// term_session.h: the data path of the terminal view without its window. CTermSession owns the
// objects that make up the terminal (the host link, the screen buffer and its driver, the ANSI
// emulator), runs the processing of received bytes by the module's mode word (the input loop with
// the emulator's codes, the ZMODEM auto-start check, the end-of-session code, the automatic login),
// and asks its window (TermSessionWindow) for everything a window does.
//
// Lifetime: the view holds the session by shared pointer and every processing step holds another,
// so a view destroyed while a timed read dispatches messages leaves the session alive until the step
// unwinds. Detach (the view's teardown) closes the link, so a waiting read ends with -801, and drops
// the window; after each call out the session checks that it is still attached.
#pragma once

#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/core/sr_host_link.h"
#include "controls/term/core/sr_screen_buffer.h"
#include "controls/term/core/sr_win_screen_driver.h"
#include "libs/panehost/service_contract.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>

namespace term {

// Window messages of the terminal view and control (WM_TERMDATA is the service contract's).
constexpr UINT WM_TERMPUTDATA = 1037;
constexpr UINT WM_SENDKEY = 1125;
constexpr UINT WM_VTXINPUT = 1224;
constexpr UINT WM_VTXEND = 1225;
constexpr UINT WM_PICTURERECV = 1324;
constexpr UINT WM_TERMEXIT = 2024;
constexpr UINT WM_TERMMODEOFF = 2025;
constexpr UINT WM_TERMGOTOP = 2026;
constexpr UINT WM_TERMINPUT = 3024;

// Commands the view posts to itself after a ZMODEM header: automatic receive and send.
constexpr UINT ID_AUTO_RECEIVE = 32794;
constexpr UINT ID_AUTO_SEND = 32795;
// Host menu commands: "N", "T", "M" or "X", "P", each followed by CR.
constexpr UINT ID_HOST_NEXT = 32782;
constexpr UINT ID_HOST_TOP = 32783;
constexpr UINT ID_HOST_MENU = 32784;
constexpr UINT ID_HOST_PREV = 32785;
constexpr UINT ID_CLOSE_TERMINAL = 32799;

class TermSessionWindow {
public:
    virtual void CaretToCursor() {}
    // The cursor's row from column 0 to seven cells past the cursor, erased and repainted.
    virtual void RepaintCursorRow() {}
    // WM_TERMMODEOFF, WM_TERMEXIT, WM_TERMGOTOP: sent to the control, never posted.
    virtual void SendToControl(UINT /*msg*/) {}
    // Posts a message or a command (WM_COMMAND) to the view.
    virtual void PostToView(UINT /*msg*/) {}
    virtual void PostCommand(UINT /*id*/) {}
    // The host starts a videotex screen: the caret goes, the videotex object is made, its loop runs.
    virtual void EnterVideotex() {}
    virtual void RunVideotex() {}
    virtual void ShowMessage(const std::string& /*text*/) {}

protected:
    ~TermSessionWindow() = default;
};

class CTermSession : public std::enable_shared_from_this<CTermSession> {
public:
    static constexpr int kAutoStartWaitMs = 500;
    static constexpr int kSessionEndWaitMs = 5000;

    explicit CTermSession(TermSessionWindow* window);
    ~CTermSession();
    CTermSession(const CTermSession&) = delete;
    CTermSession& operator=(const CTermSession&) = delete;

    // The screen in the stored colours, cleared, cursor home; the observer is the screen window.
    void Create(SRScreenObserver* observer);
    // A new host link replaces the old one, the emulator is (re)attached to it, the colours are
    // applied and, in a terminal-mode session with automatic login on, TM_AUTOLOGIN starts.
    bool OpenLink(SRHostLink::WriteSink sink, SRHostLink::IdleStep idle);
    // The stored colours over every cell of screen and history; returns the background index.
    int ApplyColors();

    // WM_TERMINPUT: the received bytes, by the mode. A nested call returns at once.
    void OnTermInput();
    // A typed byte in TM_NORMAL and TM_AUTOLOGIN, through the emulator; dropped in other modes.
    void TypeByte(int byte);
    void SendKeyCode(int code);
    // 32782-32785 and 32799.
    void HostMenuCommand(UINT id);
    // Text, then LF through the emulator's key handling.
    void WriteLine(const std::string& text);

    // Teardown: input blocked for good, link closed, the window forgotten.
    void Detach();
    // Terminate while a step waits: the link closes so the wait ends; the exit follows the unwind.
    void CloseForExit();
    bool Busy() const { return busy_; }
    bool Attached() const { return window_ != nullptr; }

    SRScreenBuffer& Buffer() { return buffer_; }
    SRWinScreenDriver& Driver() { return driver_; }
    SRAnsiTerminal* Emulator() const { return emulator_.get(); }
    SRHostLink* Link() const { return link_.get(); }
    DWORD LoginDeadline() const { return loginDeadline_; }

private:
    void InputLoop();
    void AutoLoginStep();
    // After a "*": the rest of a ZMODEM hex header, and the automatic command it asks for.
    void AutoStartCheck();
    void SessionEnd();
    // Feeds one byte to the prompt matchers; true when the step is over.
    bool MatchPrompts(int byte);

    TermSessionWindow* window_;
    SRScreenBuffer buffer_;
    SRWinScreenDriver driver_{&buffer_};
    std::unique_ptr<SRHostLink> link_;
    std::unique_ptr<SRAnsiTerminal> emulator_;
    bool busy_ = false;
    bool inputBlocked_ = false;
    DWORD loginDeadline_ = 0;
    std::size_t promptPos_[2] = {0, 0};
};

} // namespace term
