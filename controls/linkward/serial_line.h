// serial_line.h: the driver's serial line with its modem (connection type 0): opening the COM port
// with the block's line settings, its reader (comm_watch.h) and the hand-over of what it reads to
// the user-interface thread, the raw writers, the modem lines, the dial machine (modem_dialer.h),
// the modem's hang-up with the DTR pulse that leaves the port closed, and the PPP switch's hold on
// the port (reader stopped, port reopened, reader started again). Every wait of the line
// (the modem-line pulses, the pauses around "+++") runs on a timer of the driver's window, so the
// user-interface thread never blocks on the modem. User-interface thread, apart from the reader.
#pragma once

#include "controls/linkward/comm_watch.h"
#include "controls/linkward/line_waits.h"
#include "controls/linkward/modem_dialer.h"
#include "controls/linkward/ppp_switch.h"

// The timer of the line's paced steps.
constexpr UINT kLineWaitTimer = 13;

class SerialLine final : public SerialConnection, public PppSwitchLine {
public:
    // The queue limit of the request sender: the line has room while at most this many written
    // bytes wait (3072 of the 8192 free).
    static constexpr DWORD kMaxQueuedOutput = 5120;
    // How long closing the line waits for its reader before closing the port under it.
    static constexpr int kReaderEndMs = 2000;
    // How often, within that bound, the reader is asked again to end.
    static constexpr int kReaderAskMs = 100;

    SerialLine(HostLink& link, DriverPort& port, ConnectSequencer& sequence);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // SerialConnection.
    bool OpenSerialPort(const CCB& ccb) override;
    void ResetModemLines() override;
    void DialStep() override;
    void MatchModemReply(std::span<const BYTE> bytes) override;
    void LineHangUp() override;
    bool IsOpen() override;
    void WriteLine(std::span<const BYTE> bytes) override;
    bool HasRoom() override;
    bool CarrierPresent() override;

    // PppSwitchLine.
    void SuspendReader() override;
    bool ResumeReader() override;
    bool ReopenPort(const CCB& ccb) override;
    HANDLE PortHandle() override { return Port(); }
    OVERLAPPED* ReadOverlapped() override { return &readOverlapped_; }
    OVERLAPPED* WriteOverlapped() override { return &writeOverlapped_; }

    // The message by which the reader says that bytes wait (registered once per process).
    static UINT DataMessage();
    // That message: the bytes read go where the reader's routing says.
    void OnLineData();
    // Timers 2 to 7 and the line's own; false for any other.
    bool OnTimer(UINT id);

private:
    HANDLE OpenConfiguredPort();
    bool ApplyLineSettings(HANDLE port);
    bool StartReader();
    bool EndReader();
    void SetModemLines(HANDLE port, bool raised);
    void HangUpPass(int pass);
    void HangUpDone();
    void ResetSerialPort();
    void ClosePort();
    void ClosePulsePort();
    HANDLE Port() const;

    HostLink& link_;
    DriverPort& port_;
    ConnectSequencer& sequence_;
    CommWatch watch_;
    LineWaits waits_;
    ModemDialer dialer_;
    bool hangingUp_ = false;
    // The port opened once more after the hang-up for the modem's DTR pulse.
    HANDLE pulsePort_ = INVALID_HANDLE_VALUE;
    // Lent to the PPP switch with the port.
    OVERLAPPED readOverlapped_{};
    OVERLAPPED writeOverlapped_{};
};
