// login_script.h: the driver's login-script interpreter. When a connection profile logs in by
// script, the connection sequence enters the script phase ('G' on the serial line, 'J' on TCP/IP)
// and every connect step there carries out one prepared command of the member's script file: send
// texts, dial, wait for texts from the far end (timer 10), pause (timer 9), show texts, jump and
// branch on a time-out, and finally hand over to the wait for the host's switch sequence. Line text
// of the script phase comes in through ScriptReceive; everything the member is told goes out as the
// driver's "MSG" and "ERR" texts. Runs on the driver's window (user-interface thread).
#pragma once

#include "controls/linkward/connect_sequence.h"
#include "controls/linkward/login_script_file.h"
#include "controls/linkward/login_script_parser.h"

// Timers of the driver's window.
constexpr UINT kScriptPauseTimer = 9;
constexpr UINT kScriptReceiveTimer = 10;

class ScriptInterpreter final : public LoginScript {
public:
    static constexpr DWORD kIdle = 'A';
    static constexpr DWORD kReading = 0;
    static constexpr DWORD kDefaultWait = 10; // seconds, for a new connection attempt
    static constexpr DWORD kOpenedWait = 40;  // seconds, once the file is open
    static constexpr DWORD kDefaultTries = 3;

    ScriptInterpreter(ConnectSequencer& sequence, HostLink& link, DriverPort& port);

    // LoginScript.
    void RunScriptStep() override;
    void ScriptReceive(std::span<const BYTE> bytes) override;
    void EndScript() override;
    void ResetScriptState() override;

    // Timers 9 (the pause is over) and 10 (the awaited text did not come).
    void OnPauseTimer();
    void OnReceiveTimer();

    bool FileOpen() const { return file_.IsOpen(); }
    // The last receive command timed out and no branch has taken it yet.
    bool TimedOut() const { return timedOut_; }

private:
    // The machine state is the dialer's state word, which the sequence keeps.
    DWORD State() const { return sequence_.DialState(); }
    void SetState(DWORD state) { sequence_.SetDialState(state); }

    bool OpenScript();
    // Prepares the next command; false (its text shown) at an error or the end of the file.
    bool ReadScriptCommand();
    // Prepares the next command and posts the step that carries it out, or stops the script.
    void Continue();
    void JumpTo(std::string label); // a copy: preparing the next command reuses the slots
    void StartReceive();
    // Matches the awaited text against what has been received and keeps what may still matter.
    void MatchReply();
    void WriteToLine(std::string_view bytes);
    void HandOver();
    void StopScript();
    // A text with the line number.
    void ShowLineText(const char* kind, const char* format);

    ConnectSequencer& sequence_;
    HostLink& link_;
    DriverPort& port_;
    ScriptFile file_;
    ScriptCommand command_; // the prepared command
    DWORD receiveWait_ = kDefaultWait;
    DWORD receiveTries_ = kDefaultTries;
    DWORD timeoutCount_ = 0;
    bool timedOut_ = false;
};
