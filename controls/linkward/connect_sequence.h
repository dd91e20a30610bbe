// connect_sequence.h: the driver's way from the main client's connect requests to the host's framed
// session or a terminal session: the connect record (command letter '2') and connect commands
// ('3': "A" connect, "B" cancel, "C..." raw text), the connection phase with its steps
// (WM_CONNECTSTEP) and the router that decides where received line bytes go, the wait for the
// host's switch sequence and its answer, the manual login phase, the start of a terminal session
// and the hang-up by connection type. The TCP/IP line is its own; the serial line, dial-up
// networking and the login script are reached through line_backends.h. User-interface thread.
#pragma once

#include "controls/linkward/line_backends.h"
#include "controls/linkward/switch_scanner.h"
#include "controls/linkward/tcp_connection.h"

#include <string>

class ConnectSequencer final : public ConnectSequence, public LineInput {
public:
    static constexpr std::size_t kReplyBufferSize = 2048;

    ConnectSequencer(HostLink& link, CommandSender& sender, DriverPort& port, FileTransfers& transfers);

    void SetSerialConnection(SerialConnection* serial) { serial_ = serial; }
    void SetDialUpNetworking(DialUpNetworking* dialUp) { dialUp_ = dialUp; }
    void SetLoginScript(LoginScript* script) { script_ = script; }

    // ConnectSequence.
    void StartConnect(const HostCommand& command) override;
    void ConnectCommand(const HostCommand& command) override;
    void CarrierLost(BYTE lastSubCode) override;

    // WM_CONNECTSTEP, timer 8, WM_LINEWRITE, WM_LINEHANGUP.
    void ConnectStep();
    void OnSwitchTimer();
    void WriteRaw(std::span<const BYTE> bytes);
    void LineHangUp();
    void HangUpByType();
    // The control's window goes: an open line is closed by connection type.
    void CloseLine();
    bool LineOpen();

    // LineInput.
    void RoutePhase(std::span<const BYTE> bytes) override;
    void LineConnected() override;
    void ConnectAttemptFailed() override;

    WORD Phase() const { return phase_; }
    void SetPhase(WORD phase) { phase_ = phase; }
    DWORD DialState() const { return dialState_; }
    void SetDialState(DWORD state) { dialState_ = state; }
    // The tries left to the dial machine and the switch wait.
    DWORD DialCountdown() const { return dialCountdown_; }
    void SetDialCountdown(DWORD count) { dialCountdown_ = count; }
    // The dial gave up: reply buffer emptied, phase and dial state 'A', a serial line hung up.
    void AbortDial();
    // WM_LINEFLUSH: everything held in RING_LINEOUT goes to the line raw.
    void FlushLineOut();
    // The driver's copy of the connection block, taken by the connect record.
    const CCB& Block() const { return block_; }
    TcpConnection& Tcp() { return tcp_; }
    SwitchSequenceScanner& Scanner() { return scanner_; }
    // Line text the dialer, the script and the manual phase have not matched yet.
    std::string& ReplyBuffer() { return reply_; }

private:
    // The one line the frame protocol writes to, whichever connection type is open.
    class DriverLine final : public LineWriter {
    public:
        explicit DriverLine(ConnectSequencer& owner) : owner_(owner) {}
        void WriteLine(std::span<const BYTE> bytes) override;
        bool HasRoom() override;
        bool CarrierPresent() override;
        void HangUp() override { owner_.HangUpByType(); }

    private:
        ConnectSequencer& owner_;
    };

    void Connect();
    void Cancel();
    void SendRaw(const std::string& record);
    void OpenTcp();
    void ResetDialState();
    void AcceptSwitchSequence();
    // Feeds the bytes to the scanner; true when the switch was accepted.
    bool ScanForSwitch(std::span<const BYTE> bytes);
    int ManualPhaseInput(std::span<const BYTE> bytes);
    void FindLineSpeed();
    void ConnectedPhaseInput(std::span<const BYTE> bytes);
    void StartTerminalSession();
    void ReportSerialPortFailure();
    void ReportDialUpFailure();
    BYTE ConnType() const { return block_.cConnType; }

    HostLink& link_;
    CommandSender& sender_;
    DriverPort& port_;
    FileTransfers& transfers_;
    CCB block_{};
    WORD phase_ = 'A';
    DWORD dialState_ = 'A';
    DWORD dialCountdown_ = 0;
    std::string reply_;
    SwitchSequenceScanner scanner_;
    TcpConnection tcp_;
    DriverLine line_{*this};
    SerialConnection* serial_ = nullptr;
    DialUpNetworking* dialUp_ = nullptr;
    LoginScript* script_ = nullptr;
};
