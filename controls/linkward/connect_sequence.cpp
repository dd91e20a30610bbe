// connect_sequence.cpp: connect requests, phases, the phase router and the switch into framed mode.
#include "controls/linkward/connect_sequence.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"
#include "platform/prompt/prompt.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// "통신 포트를 초기화 중입니다. \r\n"
constexpr char kOpeningPort[] = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE\xB8\xA6 \xC3\xCA\xB1\xE2\xC8\xAD "
                                "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// "Veskaro에 접속을 시도합니다."
constexpr char kTryingToConnect[] =
    "Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3\xC0\xBB \xBD\xC3\xB5\xB5\xC7\xD5\xB4\xCF\xB4\xD9.";
// "통신 포트 초기화 성공입니다. \r\n"
constexpr char kPortOpened[] = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE \xC3\xCA\xB1\xE2\xC8\xAD "
                               "\xBC\xBA\xB0\xF8\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// "통신 포트를 열수 없습니다. 통신 환경을 재설정 하십시요 ! \r\n"
constexpr char kPortFailed[] =
    "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE\xB8\xA6 \xBF\xAD\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF"
    "\xB4\xD9. \xC5\xEB\xBD\xC5 \xC8\xAF\xB0\xE6\xC0\xBB \xC0\xE7\xBC\xB3\xC1\xA4 "
    "\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xE4 ! \r\n";
// "TCPIP 초기화 개시. \r\n"
constexpr char kTcpStarting[] = "TCPIP \xC3\xCA\xB1\xE2\xC8\xAD \xB0\xB3\xBD\xC3. \r\n";
// "PPP 초기화 개시. \r\n"
constexpr char kPppStarting[] = "PPP \xC3\xCA\xB1\xE2\xC8\xAD \xB0\xB3\xBD\xC3. \r\n";
// "PPP접속에 필요한 파일을 찾지 못했습니다."
constexpr char kPppFilesMissing[] =
    "PPP\xC1\xA2\xBC\xD3\xBF\xA1 \xC7\xCA\xBF\xE4\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xBB "
    "\xC3\xA3\xC1\xF6 \xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";
// "안내 - PPP 접속"
constexpr char kPppCaption[] = "\xBE\xC8\xB3\xBB - PPP \xC1\xA2\xBC\xD3";
// "PPP 초기화 실패입니다.\n"
constexpr char kPppFailed[] = "PPP \xC3\xCA\xB1\xE2\xC8\xAD \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.\n";
// "통신 포트 초기화하고 있습니다. \r\n"
constexpr char kTapiStarting[] = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE \xC3\xCA\xB1\xE2\xC8\xAD\xC7\xCF\xB0\xED "
                                 "\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";
// "자동 접속 시도 중입니다. \r\n"
constexpr char kAutomatic[] =
    "\xC0\xDA\xB5\xBF \xC1\xA2\xBC\xD3 \xBD\xC3\xB5\xB5 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// "직접 Veskaro에 접속을 하세요. \r\n"
constexpr char kManualSerial[] =
    "\xC1\xF7\xC1\xA2 Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3\xC0\xBB \xC7\xCF\xBC\xBC\xBF\xE4. \r\n";
// "직접 Veskaro에 접속을 하십시요. \r\n"
constexpr char kManualTcp[] =
    "\xC1\xF7\xC1\xA2 Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3\xC0\xBB \xC7\xCF\xBD\xCA\xBD\xC3\xBF\xE4. \r\n";
// "스크립터 접속 시도 중입니다. \r\n"
constexpr char kScripted[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC5\xCD \xC1\xA2\xBC\xD3 \xBD\xC3\xB5\xB5 "
                             "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// "TAPI 접속 시도 중입니다. \r\n"
constexpr char kTapiTrying[] =
    "TAPI \xC1\xA2\xBC\xD3 \xBD\xC3\xB5\xB5 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// "이 시스템에서는 TAPI 접속을 사용할 수 없습니다. \r\n"
constexpr char kTapiUnavailable[] =
    "\xC0\xCC \xBD\xC3\xBD\xBA\xC5\xDB\xBF\xA1\xBC\xAD\xB4\xC2 TAPI \xC1\xA2\xBC\xD3"
    "\xC0\xBB \xBB\xE7\xBF\xEB\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";
// "접속 시도가 취소되었습니다."
constexpr char kCancelled[] =
    "\xC1\xA2\xBC\xD3 \xBD\xC3\xB5\xB5\xB0\xA1 \xC3\xEB\xBC\xD2\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
// "Veskaro 98 확인 실패 : 다른 번호로 다시한번 시도해 주십시오."
constexpr char kSwitchFailed[] =
    "Veskaro 98 \xC8\xAE\xC0\xCE \xBD\xC7\xC6\xD0 : \xB4\xD9\xB8\xA5 \xB9\xF8\xC8\xA3"
    "\xB7\xCE \xB4\xD9\xBD\xC3\xC7\xD1\xB9\xF8 \xBD\xC3\xB5\xB5\xC7\xD8 \xC1\xD6\xBD\xCA"
    "\xBD\xC3\xBF\xC0.";
// "Veskaro에서 응답이 없습니다. 다시한번 시도합니다."
// "No Carrier : 접속이 끊어졌습니다.\n"
constexpr char kNoCarrier[] =
    "No Carrier : \xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0\xB4\xCF\xB4\xD9.\n";
// "통신중 모뎀에서 알수없는 이유로 장애가 발생하여 접속이 끊어졌습니다.\n다시 접속해 주십시요."
constexpr char kModemFailed[] = "\xC5\xEB\xBD\xC5\xC1\xDF \xB8\xF0\xB5\xA9\xBF\xA1\xBC\xAD "
                                "\xBE\xCB\xBC\xF6\xBE\xF8\xB4\xC2 \xC0\xCC\xC0\xAF\xB7\xCE "
                                "\xC0\xE5\xBE\xD6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xCF\xBF\xA9 "
                                "\xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0\xB4\xCF\xB4\xD9.\n"
                                "\xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4.";
// "안내"
constexpr char kNoticeCaption[] = "\xBE\xC8\xB3\xBB";
// OnSwitchTimer shows this while tries remain; kSwitchFailed is for the last one.
constexpr char kSwitchRetry[] =
    "Veskaro\xBF\xA1\xBC\xAD \xC0\xC0\xB4\xE4\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. "
    "\xB4\xD9\xBD\xC3\xC7\xD1\xB9\xF8 \xBD\xC3\xB5\xB5\xC7\xD5\xB4\xCF\xB4\xD9.";
// ESC & 3 2 CR, twice: the driver's answer to the switch sequence.
constexpr BYTE kSwitchAnswer[] = {0x1B, '&', '3', '2', 0x0D, 0x1B, '&', '3', '2', 0x0D};
// The explicit length counts ESC, '[', '9' and '%' and leaves out the terminating zero, so find
// looks for exactly these four characters.
constexpr std::string_view kTerminalSwitch("\x1B[9%", 4);

// The batch as the text it starts with (up to a zero byte).
std::string_view TextOf(std::span<const BYTE> bytes) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Without a zero byte find returns npos, the largest value, and min turns it into the full
    // length.
    return all.substr(0, std::min(all.find('\0'), all.size()));
}

std::span<const BYTE> Bytes(std::string_view text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

} // namespace

// tcp_ is built with a sequencer that is not yet fully constructed and a block that StartConnect
// has not yet filled, so its constructor must not depend on the state of either.
ConnectSequencer::ConnectSequencer(HostLink& link, CommandSender& sender, DriverPort& port,
                                   FileTransfers& transfers)
    : link_(link), sender_(sender), port_(port), transfers_(transfers),
      tcp_(link, sender, port, transfers, block_, *this) {}

// Prepares the chosen kind of line and clears what the last session left behind, but does not dial
// or log in. That starts when a letter '3' request whose record begins with 'A' reaches Connect.
void ConnectSequencer::StartConnect(const HostCommand&) {
    ResetAllRings();
    link_.DriverText("MSG", kOpeningPort);
    // The sequence works from its own copy. What the main client changes in the shared block
    // afterwards has no effect here until the next connect request. The copy must precede the
    // calls below, which take the line type and settings from it.
    std::memcpy(&block_, GetCCB(), sizeof block_);
    port_.LineSettings().TakeFrom(block_);
    link_.AttachLine(&line_, block_.cConnType, block_.cModemCheck == 1);
    link_.SetStatusText(kTryingToConnect);
    switch (ConnType()) {
    case hostframe::kConnSerial:
        // Text collected from an earlier modem reply must not be searched for this connection's
        // speed.
        reply_.clear();
        if (serial_ != nullptr && serial_->OpenSerialPort(block_)) {
            link_.DriverText("PORT", kPortOpened);
        } else {
            ReportSerialPortFailure();
        }
        break;
    case hostframe::kConnTcp:
        link_.DriverText("PORT", kTcpStarting);
        break;
    case hostframe::kConnPpp:
        if (dialUp_ != nullptr && dialUp_->LoadRas()) {
            link_.DriverText("PORT", kPppStarting);
        } else {
            ReportDialUpFailure();
        }
        break;
    case hostframe::kConnTapi:
        link_.DriverText("PORT", kTapiStarting);
        break;
    default:
        break;
    }
    // Phase 'A' is both the resting phase and that of a framed session: ConnectStep does nothing
    // in it, and RoutePhase passes input to the frame receiver.
    phase_ = 'A';
    link_.ResetLinkState();
    TransferProgressView& view = *transfers_.Flags().view;
    for (ProgressDialog dialog : {ProgressDialog::InfoFile, ProgressDialog::FileTransfer,
                                  ProgressDialog::MultiTransfer, ProgressDialog::Upgrade}) {
        view.HideDialog(dialog);
    }
    view.HideWait();
    view.ClearDisconnectWhenDone(ProgressDialog::FileTransfer);
    view.ClearDisconnectWhenDone(ProgressDialog::MultiTransfer);
}

void ConnectSequencer::ReportSerialPortFailure() {
    link_.SetStatusText("  ");
    link_.DriverText("TIMEOUT", kPortFailed);
}

void ConnectSequencer::ReportDialUpFailure() {
    port_.ShowMessageBox(kPppFilesMissing, kPppCaption, platform::MB_ICONERROR);
    link_.DriverText("TIMEOUT", kPppFailed);
    link_.SetStatusText("  ");
}

// The first byte of the record selects the action: 'A' connects, 'B' cancels, and 'C' sends the
// text behind it to the line. An empty record is ignored, which also protects the access to
// record[0].
void ConnectSequencer::ConnectCommand(const HostCommand& command) {
    if (command.record.empty()) {
        return;
    }
    switch (command.record[0]) {
    case 'A':
        Connect();
        break;
    case 'B':
        Cancel();
        break;
    case 'C':
        SendRaw(command.record);
        break;
    default:
        break;
    }
}

// Called from the sender's AckTick when the modem has lost its carrier during a session. A
// terminal-only session gets the news as terminal text; a framed one has its transfer windows
// hidden and files closed before the box appears. Both end by posting the hang-up.
void ConnectSequencer::CarrierLost(BYTE lastSubCode) {
    port_.FireConnectionPanic();
    // Once told, the watch stays quiet until the next session.
    link_.State().sessionUp = false;
    if (block_.cTextOnly == 1) {
        // sizeof counts the terminating zero too, so the text goes into the ring together with its
        // end mark.
        RingPut(RingBySelector(RING_TERMDATA), reinterpret_cast<const BYTE*>(kNoCarrier), sizeof kNoCarrier);
        port_.FireSendMsg(3, WM_TERMDATA, 0, 1, 0);
        link_.NotifyLineLost(0);
    } else {
        port_.FireServiceStatus(6, 2, 100);
        TransferProgressView& view = *transfers_.Flags().view;
        view.HideWait();
        view.HideDialog(ProgressDialog::FileTransfer);
        view.HideDialog(ProgressDialog::MultiTransfer);
        transfers_.CloseFiles();
        // No acknowledgement time-outs pile up while the member reads the box.
        port_.StopDriverTimer(kAckTimer);
        port_.ShowMessageBox(kModemFailed, kNoticeCaption, platform::MB_ICONERROR);
        port_.StartDriverTimer(kAckTimer, kAckTimerMs);
        link_.NotifyLineLost(lastSubCode);
    }
    port_.PostToDriver(WM_LINEHANGUP, 0, 0);
}

// Turns line type and login mode into a phase letter and posts the first WM_CONNECTSTEP; from
// there ConnectStep acts and RoutePhase handles what the line answers. Serial lines use 'E' to
// 'G', TCP/IP 'H' to 'J' and dial-up 'K' to 'M', in the order automatic, manual, script.
void ConnectSequencer::Connect() {
    port_.FireSendMsg(kTargetFrame, WM_CONNECTPHASE, 4, 0, 0);
    const BYTE mode = block_.cLoginMode;
    switch (ConnType()) {
    case hostframe::kConnSerial: {
        if (serial_ == nullptr) {
            ReportSerialPortFailure();
            return;
        }
        serial_->ResetModemLines();
        static constexpr const char* kTexts[] = {kAutomatic, kManualSerial, kScripted};
        // The mode indexes both tables, so values above 2 must be kept out. Mode 1 picks the
        // second text and phase 'F'; an unknown mode leaves the phase as it was.
        if (mode <= 2) {
            link_.DriverText("MSG", kTexts[mode]);
            ResetDialState();
            phase_ = "EFG"[mode];
        }
        break;
    }
    case hostframe::kConnTcp: {
        tcp_.ClearLineBuffers();
        static constexpr const char* kTexts[] = {kAutomatic, kManualTcp, kScripted};
        if (mode <= 2) {
            link_.DriverText("MSG", kTexts[mode]);
            ResetDialState();
            phase_ = "HIJ"[mode];
        }
        // The switch wait counts down from the block's tries; nothing else sets it on TCP/IP.
        dialCountdown_ = std::max<DWORD>(block_.cDialTries, 1);
        break;
    }
    case hostframe::kConnPpp:
        if (dialUp_ == nullptr) {
            ReportDialUpFailure();
            return;
        }
        ResetDialState();
        // A dial-up attempt that cannot start leaves before the phase is changed and before any
        // step is posted.
        if (!dialUp_->StartPppConnect(block_)) {
            return;
        }
        // While this flag is set, phases 'K' to 'M' wait; once it is cleared they turn into the
        // matching TCP/IP phases.
        link_.State().pppDialing = true;
        if (mode <= 2) {
            phase_ = "KLM"[mode];
        }
        dialCountdown_ = std::max<DWORD>(block_.cDialTries, 1);
        break;
    case hostframe::kConnTapi:
        link_.DriverText("MSG", kTapiTrying);
        link_.DriverText("ERR", kTapiUnavailable);
        break;
    default:
        break;
    }
    port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
}

// Breaks off the attempt in any phase: timers, script and dial state are stopped first, then phase
// 'D' makes the posted step hang up according to the line type.
void ConnectSequencer::Cancel() {
    // Timer 8 runs on TCP/IP too: left running it would report a failed switch after the cancel.
    for (UINT timer = 2; timer <= 10; ++timer) {
        port_.StopDriverTimer(timer);
    }
    if (ConnType() == hostframe::kConnSerial || ConnType() == hostframe::kConnTapi) {
        // A modem that is still dialling gives up when it receives a character, so the CR ends the
        // call attempt.
        const BYTE cr = 0x0D;
        line_.WriteLine(std::span<const BYTE>(&cr, 1));
    }
    link_.DriverText("ERR", kCancelled);
    link_.State().sessionUp = false;
    link_.SetStatusText(kCancelled);
    if (script_ != nullptr) {
        script_->EndScript();
    }
    dialState_ = 'A';
    phase_ = 'D';
    port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
}

void ConnectSequencer::SendRaw(const std::string& record) {
    // The text ends at the first zero byte and loses its leading command letter: "CATZ" sends
    // "ATZ". substr(1) would throw on an empty text; ConnectCommand comes here only when the
    // record starts with 'C'.
    const std::string_view text = TextOf(Bytes(record)).substr(1);
    if (ConnType() <= hostframe::kConnPpp) {
        line_.WriteLine(Bytes(text));
    }
    link_.State().senderState = kSenderIdle;
}

void ConnectSequencer::ResetDialState() {
    dialState_ = 'A';
    if (script_ != nullptr) {
        script_->ResetScriptState();
    }
}

// The acting half of the phase machine, run for each WM_CONNECTSTEP; RoutePhase is the half that
// reacts to input. A phase without a case here ignores the message, so a leftover step does no
// harm in phase 'A'.
void ConnectSequencer::ConnectStep() {
    LinkState& state = link_.State();
    switch (phase_) {
    case 'C':
    case 'N':
        if (block_.cTextOnly == 1) {
            StartTerminalSession();
        } else {
            // The host now has this long to send its switch sequence. AcceptSwitchSequence stops
            // the timer; if it expires, OnSwitchTimer posts another step, which starts it again
            // here.
            port_.StartDriverTimer(kSwitchWaitTimer, kSwitchWaitTimerMs);
        }
        break;
    case 'D':
        HangUpByType();
        break;
    case 'E':
        if (serial_ != nullptr) {
            serial_->DialStep();
        }
        break;
    case 'F':
        // In manual mode the member types the login, so the sender just has to be idle for queued
        // requests to get through.
        state.senderState = kSenderIdle;
        break;
    case 'G':
        if (script_ != nullptr) {
            script_->RunScriptStep();
        }
        break;
    case 'H':
    case 'I':
        OpenTcp();
        break;
    case 'J':
        // The first step opens the socket, and later ones run the script over it. The flag is
        // cleared before the open, so a step posted by LineConnected goes to the script instead of
        // opening a second socket.
        if (state.firstConnectStep) {
            state.firstConnectStep = false;
            OpenTcp();
        } else if (script_ != nullptr) {
            script_->RunScriptStep();
        }
        break;
    case 'K':
    case 'L':
    case 'M':
        if (!state.pppDialing) {
            link_.ResetLinkState();
            ResetDialState();
            // Maps the phase by its distance from 'K': 'L' becomes 'I', and so keeps the login
            // mode across the change from dialling to TCP/IP.
            phase_ = static_cast<WORD>(phase_ - 'K' + 'H');
            // The dial-up link is up: the next step opens the socket over it.
            port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
        }
        break;
    default:
        break;
    }
}

void ConnectSequencer::OpenTcp() {
    tcp_.ReportConnectError(tcp_.OpenTcpConnection());
}

// Moves an opened line on to waiting for the switch sequence. Phases 'H' and 'I' become 'N', while
// a scripted login stays in 'J' so that the next step runs its script.
void ConnectSequencer::LineConnected() {
    dialState_ = 'A';
    if (phase_ == 'H' || phase_ == 'I') {
        phase_ = 'N';
    }
    // A partly matched sequence from an earlier line must not be completed by the first bytes of
    // this one.
    scanner_.Reset();
    port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
}

void ConnectSequencer::ConnectAttemptFailed() {
    phase_ = 'A';
}

// Sends each batch from the line to whoever expects it in the current phase. The phase is looked
// up once per batch, so a change made while handling it applies from the next batch on.
void ConnectSequencer::RoutePhase(std::span<const BYTE> bytes) {
    if (bytes.empty()) {
        return;
    }
    switch (phase_) {
    case 'A':
        link_.FrameReceiver(bytes);
        break;
    case 'C':
        ScanForSwitch(bytes);
        break;
    case 'E':
        if (serial_ != nullptr) {
            serial_->MatchModemReply(bytes);
        }
        break;
    case 'F':
        if (ManualPhaseInput(bytes) == 3) {
            StartTerminalSession();
        }
        break;
    case 'G':
    case 'J':
        if (script_ != nullptr) {
            script_->ScriptReceive(bytes);
        }
        break;
    case 'K':
    case 'L':
    case 'M':
        // Input can arrive before the step that notices the finished dial-up. The phase moves on
        // here in the same way, and this batch itself is not passed to anyone.
        if (!link_.State().pppDialing) {
            ResetDialState();
            phase_ = static_cast<WORD>(phase_ - 'K' + 'H');
        }
        break;
    case 'N':
        ConnectedPhaseInput(bytes);
        break;
    default:
        break; // 'D', 'H', 'I': nothing is expected from the line
    }
}

bool ConnectSequencer::ScanForSwitch(std::span<const BYTE> bytes) {
    for (const BYTE b : bytes) {
        // Bytes are fed one at a time, and the scanner is a member, so a sequence split between
        // two batches is still recognised. The scan stops at the match.
        if (scanner_.Feed(b)) {
            AcceptSwitchSequence();
            return true;
        }
    }
    return false;
}

// Answers the host and enters the framed session. Phase 'A' makes RoutePhase give later input to
// the frame receiver, and sessionUp lets the sender transmit commands. The timer has to be
// stopped, or its expiry would be counted as a failed try.
void ConnectSequencer::AcceptSwitchSequence() {
    line_.WriteLine(kSwitchAnswer);
    LinkState& state = link_.State();
    state.sessionUp = true;
    phase_ = 'A';
    dialState_ = 'A';
    state.senderState = kSenderIdle;
    port_.StopDriverTimer(kSwitchWaitTimer);
}

// Handles phase 'N', where the line is up but framing has not begun. A terminal-only session
// starts with the first input; otherwise the text is shown and searched for the switch sequence.
void ConnectSequencer::ConnectedPhaseInput(std::span<const BYTE> bytes) {
    if (block_.cTextOnly == 1) {
        StartTerminalSession();
        return;
    }
    const std::string_view text = TextOf(bytes);
    // With automatic login, a batch containing the switch characters is kept off the display. It
    // is still scanned below.
    if (!(block_.cLoginMode == 0 && text.find("[9%") != std::string_view::npos)) {
        link_.DriverText("MSG", text);
    }
    ScanForSwitch(Bytes(text));
}

// Shows what the host sends during a manual login and watches for the end of that login. Result 3
// tells RoutePhase to start the terminal session; 4 (terminal-only, still waiting) and 2 (framed)
// call for nothing more.
int ConnectSequencer::ManualPhaseInput(std::span<const BYTE> bytes) {
    const std::string_view text = TextOf(bytes);
    if (block_.cTextOnly == 1) {
        link_.DriverText("MSG", text);
        return text.find(kTerminalSwitch) != std::string_view::npos ? 3 : 4;
    }
    // Text is collected only until the speed has been shown, and only if a connect reply is
    // configured, since an empty search text would match anywhere.
    if (!link_.State().speedShown && block_.szConnectReply[0] != '\0') {
        reply_.append(text);
        if (reply_.size() > kReplyBufferSize) {
            // The oldest text goes first, so the buffer stays within its limit and keeps the end,
            // where an unfinished reply would be.
            reply_.erase(0, reply_.size() - kReplyBufferSize);
        }
        FindLineSpeed();
    }
    link_.DriverText("MSG", text);
    ScanForSwitch(Bytes(text));
    return 2;
}

// Looks for the first run of digits after the configured connect reply. With the reply "CONNECT",
// the text "CONNECT 57600" followed by CR posts 57600. If the reply or the digits are still
// missing, the text is kept for the next attempt.
void ConnectSequencer::FindLineSpeed() {
    const std::size_t reply = reply_.find(block_.szConnectReply);
    if (reply == std::string::npos) {
        return;
    }
    const std::size_t first = reply_.find_first_of("0123456789", reply + std::strlen(block_.szConnectReply));
    if (first == std::string::npos) {
        return;
    }
    const std::size_t end = reply_.find_first_not_of("0123456789", first);
    const std::size_t length = (end == std::string::npos ? reply_.size() : end) - first;
    // Longer runs are discarded before stoul sees them; eight digits give at most 99999999, which
    // fits an unsigned long. This test precedes the one for an open end, so a run that never ends
    // is dropped too.
    if (length > 8) {
        reply_.clear();
        return;
    }
    if (end == std::string::npos) {
        // "CONNECT 576" may be the start of 57600, so the number counts as complete only when
        // another character follows it.
        return; // the run may go on in the next text
    }
    link_.State().speedShown = true;
    port_.PostToDriver(WM_SHOWPORT, std::stoul(reply_.substr(first, length)), 0);
}

void ConnectSequencer::StartTerminalSession() {
    port_.FireSendMsg(kTargetFrame, WM_TERMINALMODE, 1, 0, 0);
    port_.FireServiceStatus(3, 1, 0);
    phase_ = 'A';
    // The two flags are set after the reset so that it cannot undo them. terminalMode then keeps
    // SendNextCommand from starting queued requests.
    link_.ResetLinkState();
    link_.State().sessionUp = true;
    link_.State().terminalMode = true;
}

// Counts one try per expired wait. With 3 tries, the first two expiries lower the count to 2 and 1
// and wait again through ConnectStep; the third reports failure and aborts.
void ConnectSequencer::OnSwitchTimer() {
    port_.StopDriverTimer(kSwitchWaitTimer);
    if (dialCountdown_ <= 1) {
        link_.DriverText("ERR", kSwitchFailed);
        AbortDial();
        return;
    }
    --dialCountdown_;
    link_.DriverText("NOK", kSwitchRetry);
    port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
}

// Puts the machine back to rest after the last failed try. Serial and TAPI lines are also hung up;
// a socket is not closed from here.
void ConnectSequencer::AbortDial() {
    reply_.clear();
    phase_ = 'A';
    dialState_ = 'A';
    if (ConnType() == hostframe::kConnSerial || ConnType() == hostframe::kConnTapi) {
        port_.PostToDriver(WM_LINEHANGUP, 0, 0);
    }
}

// Ends the connection for phase 'D' and returns to 'A'. For sockets it posts the driver's own
// socket message with FD_CLOSE, so a cancel takes the same path as a close notification; a dial-up
// link is then hung up as well.
void ConnectSequencer::HangUpByType() {
    switch (ConnType()) {
    case hostframe::kConnTcp:
        port_.PostToDriver(WM_SOCKETNOTIFY, 0, platform::FD_CLOSE);
        phase_ = 'A';
        break;
    case hostframe::kConnPpp:
        port_.PostToDriver(WM_SOCKETNOTIFY, 0, platform::FD_CLOSE);
        phase_ = 'A';
        if (dialUp_ != nullptr) {
            dialUp_->HangUpRas();
        }
        break;
    case hostframe::kConnSerial:
    case hostframe::kConnTapi:
        port_.PostToDriver(WM_LINEHANGUP, 0, 0);
        phase_ = 'A';
        break;
    default:
        break;
    }
}

void ConnectSequencer::LineHangUp() {
    if (serial_ != nullptr && ConnType() == hostframe::kConnSerial) {
        serial_->LineHangUp();
    }
}

// Socket connections go through SendAll here, not through the WriteLine that DriverLine uses for
// them. Other types take the ordinary path, where bytes for a TAPI line are dropped.
void ConnectSequencer::WriteRaw(std::span<const BYTE> bytes) {
    switch (ConnType()) {
    case hostframe::kConnTcp:
    case hostframe::kConnPpp:
        tcp_.SendAll(bytes);
        break;
    default:
        line_.WriteLine(bytes);
        break;
    }
}

void ConnectSequencer::FlushLineOut() {
    RingBuff* ring = RingBySelector(RING_LINEOUT);
    LONG count = 0;
    const BYTE* bytes = RingGet(ring, &count, GET_ALL);
    if (bytes == nullptr || count <= 0) {
        return;
    }
    line_.WriteLine(std::span(bytes, static_cast<std::size_t>(count)));
    // The ring is updated after the write because bytes points into the ring's own storage, which
    // must stay untouched until the line has taken it.
    RingUpdate(ring, count);
}

// Asks both carriers regardless of the configured type, and a missing serial port counts as
// closed.
bool ConnectSequencer::LineOpen() {
    return tcp_.IsOpen() || (serial_ != nullptr && serial_->IsOpen());
}

void ConnectSequencer::CloseLine() {
    if (!LineOpen()) {
        return;
    }
    // The member ends the program: that is no lost line, so nothing reports one or waits for a click.
    switch (ConnType()) {
    case hostframe::kConnTcp:
        tcp_.CloseQuietly();
        break;
    case hostframe::kConnPpp:
        // The socket runs over the dial-up link, so it is closed before the link is hung up, and
        // the library is unloaded last.
        tcp_.CloseQuietly();
        if (dialUp_ != nullptr) {
            dialUp_->HangUpRas();
            dialUp_->UnloadRas();
        }
        break;
    case hostframe::kConnSerial:
    case hostframe::kConnTapi:
        LineHangUp();
        break;
    default:
        break;
    }
}

void ConnectSequencer::DriverLine::WriteLine(std::span<const BYTE> bytes) {
    // The type is looked up on every call, so the one DriverLine object that StartConnect attaches
    // serves whichever line the current block selects. Without a serial port the bytes are
    // dropped.
    switch (owner_.ConnType()) {
    case hostframe::kConnSerial:
        if (owner_.serial_ != nullptr) {
            owner_.serial_->WriteLine(bytes);
        }
        break;
    case hostframe::kConnTcp:
    case hostframe::kConnPpp:
        owner_.tcp_.WriteLine(bytes);
        break;
    default:
        break; // no TAPI line is ever opened
    }
}

bool ConnectSequencer::DriverLine::HasRoom() {
    switch (owner_.ConnType()) {
    case hostframe::kConnSerial:
        // A missing port reports room, so the sender is not left polling for a line that does not
        // exist.
        return owner_.serial_ == nullptr || owner_.serial_->HasRoom();
    case hostframe::kConnTcp:
    case hostframe::kConnPpp:
        return !owner_.tcp_.Blocked();
    default:
        return true;
    }
}

bool ConnectSequencer::DriverLine::CarrierPresent() {
    if (owner_.ConnType() == hostframe::kConnSerial && owner_.serial_ != nullptr) {
        return owner_.serial_->CarrierPresent();
    }
    // Lines without a modem signal of their own report a carrier, so the acknowledgement watch
    // does not take them for lost.
    return true;
}
