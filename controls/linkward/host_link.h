// host_link.h: the framed link to the host: the receiver and what it does with each checked frame
// (acknowledge, report errors, resynchronise, hand good frames to the dispatcher), the two frame
// writers that arm the acknowledgement watch, and the notices through which the driver reports to
// the main client. Runs on the user-interface thread.
#pragma once

#include "controls/linkward/driver_port.h"
#include "controls/linkward/file_transfer.h"
#include "controls/linkward/frame_receiver.h"
#include "controls/linkward/line_writer.h"
#include "controls/linkward/link_state.h"

#include <string_view>

// Receives every good frame (and a bad control frame that asked for nothing).
class FrameHandler {
public:
    virtual void DispatchControlFrame(const ReceivedFrame& frame) = 0;
    virtual void DispatchDataFrame(const ReceivedFrame& frame) = 0;
    virtual void RunHostProgram(const ReceivedFrame& frame) = 0;
    virtual void AnswerPosition(const ReceivedFrame& frame) = 0;

protected:
    ~FrameHandler() = default;
};

// A notice record: its sub-code and bytes.
struct NoticeRecord {
    BYTE subCode = 0;
    std::string_view bytes;
};

class HostLink {
public:
    static constexpr DWORD kAckWaitTcpMs = 12000;
    static constexpr DWORD kAckWaitOtherMs = 15000;
    static constexpr std::size_t kMaxStatusText = 80;

    explicit HostLink(DriverPort& port);
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;

    void SetHandler(FrameHandler* handler) { handler_ = handler; }
    void SetFileTransfer(FileTransfer* transfer) { transfer_ = transfer; }
    FileTransfer* Transfer() const { return transfer_; }
    // The line frames go out on (none: they are dropped), and its connection type and carrier watch.
    void AttachLine(LineWriter* line, BYTE connType, bool modemCheck);
    LineWriter* Line() const { return line_; }
    BYTE ConnType() const { return connType_; }
    bool ModemCheck() const { return modemCheck_; }

    LinkState& State() { return state_; }
    HostFrameReceiver::State ReceiverState() const { return receiver_.GetState(); }

    // Received line bytes while the line is framed, in pieces of any size.
    void FrameReceiver(std::span<const BYTE> bytes);
    // Line bytes arrived raw (a text room the host opened): a request whose last block has gone was
    // answered by that room, and its acknowledgement is lost among the raw bytes, so it counts as
    // acknowledged instead of being sent again once the line is framed again.
    void LineTurnedRaw();
    void ResetLinkState();
    // The receiver looks for the next start byte.
    void ResetReceiver() { receiver_.Reset(); }

    void SendControlFrame(BYTE type, const hostframe::FourBytes& bytes, BYTE subCode);
    void SendDataFrame(BYTE letter, std::span<const BYTE> payload, BYTE subCode);
    // Control 'A' with the reply bytes.
    void Acknowledge();
    // Whether the frame's sub-code asks for an acknowledgement.
    static bool AsksForAck(const ReceivedFrame& frame);
    // Whether the watch is armed and its deadline has come.
    bool AckDeadlinePassed() const;

    void PostNotice(BYTE letter, NoticeRecord record, short target);
    void PostMenuNotice(BYTE letter, NoticeRecord record);
    void DriverText(std::string_view tag, std::string_view message);
    void SetStatusText(std::string_view text);
    void NotifyLineLost(BYTE subCode);

private:
    void ArmAckWatch(bool answerWanted);
    bool OnFrameChecked(const ReceivedFrame& frame);
    void HandleGoodData(const ReceivedFrame& frame);
    void ReportRxHeaderError(const ReceivedFrame& frame);
    void ReportRxDataError(const ReceivedFrame& frame);

    DriverPort& port_;
    FrameHandler* handler_ = nullptr;
    FileTransfer* transfer_ = nullptr;
    LineWriter* line_ = nullptr;
    BYTE connType_ = hostframe::kConnSerial;
    bool modemCheck_ = false;
    LinkState state_;
    HostFrameReceiver receiver_;
    hostframe::FrameBuffer frameBuffer_{};
};
