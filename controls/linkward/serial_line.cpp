// serial_line.cpp: opening and closing the serial port, its writers, the hand-over of read bytes,
// the modem's hang-up and the port's hand-over to the PPP switch and back.
#include "controls/linkward/serial_line.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"

#include <chrono>
#include <cstdio>

namespace {

// "통신 포트에 보내지 못했습니다."
constexpr char kWriteFailed[] = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE\xBF\xA1 \xBA\xB8\xB3\xBB\xC1\xF6 "
                                "\xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
constexpr int kHangUpPasses = 3;

HANDLE OpenComPort(BYTE number) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%d", kStringCom, number);
    return CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                      nullptr);
}

// The DCB's stop bits for the block's code: one and a half cannot be set on this line, so it is
// taken as the two stop bits the profile asked for.
BYTE StopBitsOf(BYTE code) {
    return code == ONESTOPBIT ? ONESTOPBIT : TWOSTOPBITS;
}

// The block's data bits where the line can take them; else the line's 8.
BYTE ByteSizeOf(BYTE bits) {
    return bits >= 5 && bits <= 8 ? bits : 8;
}

} // namespace

SerialLine::SerialLine(HostLink& link, DriverPort& port, ConnectSequencer& sequence)
    : link_(link), port_(port), sequence_(sequence), watch_(port), waits_(port, kLineWaitTimer),
      dialer_(link, port, sequence, *this, waits_) {}

SerialLine::~SerialLine() {
    // The window and its timers are gone: whatever was still to come of a hang-up is left out,
    // and closing the port drops DTR, which hangs up the modem.
    ClosePort();
    ClosePulsePort();
}

UINT SerialLine::DataMessage() {
    static const UINT message = RegisterWindowMessage("LinkwardSerialData");
    return message;
}

HANDLE SerialLine::Port() const {
    HANDLE handle = port_.LineSettings().portHandle;
    return handle == nullptr ? INVALID_HANDLE_VALUE : handle;
}

bool SerialLine::IsOpen() {
    return port_.LineSettings().lineOpen;
}

bool SerialLine::OpenSerialPort(const CCB&) {
    // A line still open, or the pulse of its hang-up, ends now: the port cannot be opened twice.
    if (IsOpen()) {
        LineHangUp();
    }
    waits_.Finish();
    dialer_.Reset();

    LinePort& line = port_.LineSettings();
    HANDLE handle = OpenConfiguredPort();
    if (handle == INVALID_HANDLE_VALUE) {
        line.lineOpen = false;
        return false;
    }
    line.portHandle = handle;
    if (!StartReader()) {
        CloseHandle(handle);
        line.portHandle = nullptr;
        return false;
    }
    EscapeCommFunction(handle, SETDTR);
    return true;
}

HANDLE SerialLine::OpenConfiguredPort() {
    const LinePort& line = port_.LineSettings();
    HANDLE handle = OpenComPort(line.comPort);
    if (handle == INVALID_HANDLE_VALUE) {
        return handle;
    }
    SetupComm(handle, line.inQueue, line.outQueue);
    PurgeComm(handle, kPurgeAll);
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 1000, 0, 1000};
    SetCommTimeouts(handle, &timeouts);
    if (!ApplyLineSettings(handle)) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

bool SerialLine::StartReader() {
    LinePort& line = port_.LineSettings();
    line.lineOpen = true;
    if (!watch_.Start(Port(), port_.DriverWindow(), DataMessage())) {
        line.lineOpen = false;
        return false;
    }
    return true;
}

bool SerialLine::EndReader() {
    // Asked again now and then: a reader that had not yet begun its port wait missed the mask change.
    for (int waited = 0; waited < kReaderEndMs; waited += kReaderAskMs) {
        watch_.RequestStop();
        if (watch_.WaitEnded(std::chrono::milliseconds(kReaderAskMs))) {
            return true;
        }
    }
    return false;
}

void SerialLine::SuspendReader() {
    LinePort& line = port_.LineSettings();
    line.lineOpen = false;
    HANDLE handle = Port();
    if (!EndReader() && handle != INVALID_HANDLE_VALUE) {
        // A reader that does not end is ended as closing the line ends it; the switch then finds
        // no port to take over.
        CloseHandle(handle);
        line.portHandle = nullptr;
        handle = INVALID_HANDLE_VALUE;
    }
    watch_.Join();
    if (handle != INVALID_HANDLE_VALUE) {
        SetCommMask(handle, 0);
        PurgeComm(handle, kPurgeAll);
    }
}

bool SerialLine::ResumeReader() {
    if (watch_.Running()) {
        return IsOpen();
    }
    return Port() != INVALID_HANDLE_VALUE && StartReader();
}

bool SerialLine::ReopenPort(const CCB& ccb) {
    LinePort& line = port_.LineSettings();
    // The switch closed the old handle itself.
    line.portHandle = nullptr;
    line.lineOpen = false;
    line.TakeFrom(ccb);
    HANDLE handle = OpenConfiguredPort();
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    line.portHandle = handle;
    EscapeCommFunction(handle, SETDTR);
    return true;
}

bool SerialLine::ApplyLineSettings(HANDLE port) {
    const LinePort& line = port_.LineSettings();
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port, &dcb)) {
        return false;
    }
    const bool dtrDsr = line.flowControl & 1;
    const bool rtsCts = line.flowControl & 2;
    const bool xonXoff = line.flowControl & 4;
    dcb.BaudRate = line.baudRate;
    dcb.ByteSize = ByteSizeOf(line.byteSize);
    dcb.Parity = line.parity;
    dcb.StopBits = StopBitsOf(line.stopBits);
    dcb.fBinary = 1;
    dcb.fParity = line.parity != NOPARITY;
    dcb.fOutxDsrFlow = dtrDsr;
    dcb.fDtrControl = dtrDsr ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
    dcb.fOutxCtsFlow = rtsCts;
    dcb.fRtsControl = rtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fOutX = xonXoff;
    dcb.fInX = xonXoff;
    dcb.fDsrSensitivity = 1;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.XonLim = 100;
    dcb.XoffLim = 100;
    return SetCommState(port, &dcb);
}

void SerialLine::SetModemLines(HANDLE port, bool raised) {
    EscapeCommFunction(port, raised ? SETDTR : CLRDTR);
    EscapeCommFunction(port, raised ? SETRTS : CLRRTS);
}

void SerialLine::ResetModemLines() {
    if (!IsOpen()) {
        return;
    }
    waits_.Then(0, [this] { SetModemLines(Port(), false); });
    waits_.Then(200, [this] { SetModemLines(Port(), true); });
    waits_.Then(500, [] {});
}

void SerialLine::DialStep() {
    if (waits_.Busy()) {
        // A step comes after the line's pause, as it did when the pause held the window.
        waits_.Then(0, [this] { port_.PostToDriver(WM_CONNECTSTEP, 0, 0); });
        return;
    }
    dialer_.DialStep();
}

void SerialLine::MatchModemReply(std::span<const BYTE> bytes) {
    dialer_.MatchModemReply(bytes);
}

void SerialLine::WriteLine(std::span<const BYTE> bytes) {
    if (!IsOpen() || bytes.empty()) {
        return;
    }
    DWORD written = 0;
    if (!WriteFile(Port(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        DWORD errors = 0;
        ClearCommError(Port(), &errors, nullptr);
        link_.SetStatusText(kWriteFailed);
    }
}

bool SerialLine::HasRoom() {
    if (!IsOpen()) {
        return true;
    }
    DWORD errors = 0;
    COMSTAT status{};
    return !ClearCommError(Port(), &errors, &status) || status.cbOutQue <= kMaxQueuedOutput;
}

bool SerialLine::CarrierPresent() {
    DWORD status = 0;
    return IsOpen() && GetCommModemStatus(Port(), &status) && (status & MS_RLSD_ON) != 0;
}

void SerialLine::OnLineData() {
    for (CommWatch::Chunk& chunk : watch_.Take()) {
        const std::span<const BYTE> bytes(chunk.bytes);
        if (chunk.routing >= 1 && chunk.routing <= 3) {
            link_.LineTurnedRaw();
            RingPut(RingBySelector(RING_TERMDATA), bytes.data(), static_cast<DWORD>(bytes.size()));
            if (chunk.routing != 1) {
                port_.FireSendMsg(kTargetService, WM_TERMDATA, 0, chunk.routing == 3 ? 1 : 0, 0);
            }
        } else {
            sequence_.RoutePhase(bytes);
        }
    }
}

bool SerialLine::OnTimer(UINT id) {
    if (id == kLineWaitTimer) {
        waits_.OnTimer();
        return true;
    }
    return dialer_.OnTimer(id);
}

void SerialLine::LineHangUp() {
    if (!IsOpen() || hangingUp_) {
        return;
    }
    // Whatever the dialer was pacing is over.
    waits_.Cancel();
    hangingUp_ = true;
    HangUpPass(1);
}

void SerialLine::HangUpPass(int pass) {
    waits_.Then(0, [this] { SetModemLines(Port(), false); });
    waits_.Then(200, [this] { SetModemLines(Port(), true); });
    waits_.Then(500, [this, pass] {
        if (!CarrierPresent()) {
            HangUpDone();
            return;
        }
        static constexpr BYTE kPlus = '+';
        waits_.Then(0, [this] { WriteLine({&kPlus, 1}); });
        waits_.Then(200, [this] { WriteLine({&kPlus, 1}); });
        waits_.Then(200, [this] { WriteLine({&kPlus, 1}); });
        waits_.Then(2000, [this] {
            static constexpr BYTE kHangUp[] = {'a', 't', 'h', '0', '\r'};
            WriteLine(kHangUp);
        });
        waits_.Then(1000, [this, pass] {
            if (!CarrierPresent()) {
                HangUpDone();
                return;
            }
            SetModemLines(Port(), false);
            if (pass < kHangUpPasses) {
                HangUpPass(pass + 1);
            } else {
                HangUpDone();
            }
        });
    });
}

void SerialLine::HangUpDone() {
    link_.State().sessionUp = false;
    ResetSerialPort();
}

void SerialLine::ResetSerialPort() {
    LinePort& line = port_.LineSettings();
    line.lineOpen = false;
    ClosePort();
    hangingUp_ = false;

    // The modem sees one more DTR pulse, and the port is left closed.
    pulsePort_ = OpenComPort(line.comPort);
    if (pulsePort_ == INVALID_HANDLE_VALUE) {
        return;
    }
    EscapeCommFunction(pulsePort_, SETDTR);
    SetModemLines(pulsePort_, false);
    waits_.Then(200, [this] { SetModemLines(pulsePort_, true); });
    waits_.Then(500, [this] { ClosePulsePort(); });
}

void SerialLine::ClosePort() {
    LinePort& line = port_.LineSettings();
    line.lineOpen = false;
    HANDLE handle = Port();
    if (!EndReader() && handle != INVALID_HANDLE_VALUE) {
        // Closing the port ends every call the reader is blocked in.
        CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    watch_.Join();
    if (handle != INVALID_HANDLE_VALUE) {
        EscapeCommFunction(handle, CLRDTR);
        PurgeComm(handle, kPurgeAll);
        CloseHandle(handle);
    }
    line.portHandle = nullptr;
}

void SerialLine::ClosePulsePort() {
    if (pulsePort_ != INVALID_HANDLE_VALUE) {
        CloseHandle(pulsePort_);
        pulsePort_ = INVALID_HANDLE_VALUE;
    }
}
