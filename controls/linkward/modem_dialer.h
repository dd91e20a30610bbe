// modem_dialer.h: the modem dial machine (DialState) of the serial line: the hang-up check with
// "+++" and "ath0", the modem's initialisation, dialing the numbers of the connection block with
// their tries, the modem's replies and failure replies, the access network's menu, and the
// hand-over to the wait for the host's switch sequence. It runs on three inputs, all on the
// user-interface thread: a connect step in the dialing phase, text the modem sent, and timers 2 to
// 7 of the driver's window. Its state letter and countdown are the connection sequence's.
#pragma once

#include "controls/linkward/connect_sequence.h"
#include "controls/linkward/line_waits.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Timers of the dial machine.
constexpr UINT kDialReplyTimer = 2;   // cDialWait seconds: the connect reply after dialing
constexpr UINT kEscapeGuardTimer = 3; // 2000 ms after "+++"
constexpr UINT kHangUpReplyTimer = 4; // 10 s: the reply to "ath0"
constexpr UINT kInitReplyTimer = 5;   // 10 s: the reply to the initialisation
constexpr UINT kMenuPromptTimer = 6;  // 10 s: the access network's prompt
constexpr UINT kMenuAnswerTimer = 7;  // 10 s: its answer to the menu number

class ModemDialer {
public:
    static constexpr UINT kModemWaitMs = 10000;
    static constexpr UINT kEscapeGuardMs = 2000;

    // line: the serial line the modem is on; waits: its paced steps.
    ModemDialer(HostLink& link, DriverPort& port, ConnectSequencer& sequence, SerialConnection& line,
                LineWaits& waits);

    // A new line: the replies seen on the last one are forgotten.
    void Reset();
    // A connect step in the dialing phase.
    void DialStep();
    // Modem text in the dialing phase; what follows a hand-over to the switch wait goes on to the
    // phase router.
    void MatchModemReply(std::span<const BYTE> bytes);
    // Timers 2 to 7; false for any other.
    bool OnTimer(UINT id);

private:
    DWORD State() const { return sequence_.DialState(); }
    void SetState(DWORD state) { sequence_.SetDialState(state); }
    const CCB& Block() const { return sequence_.Block(); }
    void NextStep();
    void Write(std::string_view text);
    void StartTimer(UINT id, UINT ms) { port_.StartDriverTimer(id, ms); }
    void StopTimer(UINT id) { port_.StopDriverTimer(id); }

    void SplitDialList();
    void EscapeToCommandMode();
    void Dial();
    // Looks at the collected text after each byte; true when an awaited reply matched.
    bool Examine();
    // Cuts the collected text after a reply found at `at`.
    bool Matched(std::size_t at, std::size_t length);
    bool FindReply(const char* reply, std::size_t field);
    void OkForEscape();
    void DialReply();
    bool ClassifyDialFailure();
    bool AccessNetworkText();
    // Hands the line over to the wait for the host's switch sequence.
    void HandOver();
    // One try of the budget used up; false when it was the last, after the "ERR" text and the
    // abort. Otherwise the "NOK" text has been given.
    bool CountDown(const char* lastText, const char* retryText);
    void CountDownTo(const char* lastText, const char* retryText, DWORD retryState);

    HostLink& link_;
    DriverPort& port_;
    ConnectSequencer& sequence_;
    SerialConnection& line_;
    LineWaits& waits_;

    std::vector<std::string> numbers_;
    std::size_t number_ = 0;     // the number dialed next
    DWORD attempts_ = 0;         // on that number
    bool firstMenuStep_ = false; // the first 'J' step after the connect reply sends no CR
    bool speedSeen_ = false;     // the line speed has been looked for in the access network's text
};
