// host_dispatch.h: what the driver does with each good frame of the host: control types, the
// session sub-commands of control 'D', the service letters of data frames with the ring and
// receiver of each, the program start and the position query.
#pragma once

#include "controls/linkward/command_sender.h"
#include "controls/linkward/host_link.h"

class HostDispatcher final : public FrameHandler {
public:
    HostDispatcher(HostLink& link, CommandSender& sender, DriverPort& port)
        : link_(link), sender_(sender), port_(port) {}

    void DispatchControlFrame(const ReceivedFrame& frame) override;
    void DispatchDataFrame(const ReceivedFrame& frame) override;
    void RunHostProgram(const ReceivedFrame& frame) override;
    void AnswerPosition(const ReceivedFrame& frame) override;

    // The link's part of ending a transfer: '1' returns the receiver and sender to rest.
    void EndTransfer(BYTE letter);

private:
    void DispatchSessionCommand(const ReceivedFrame& frame);
    void TransferStart(const ReceivedFrame& frame);
    void AcknowledgeIfAsked(const ReceivedFrame& frame);
    // The first four bytes of version.ini in the program folder, else "9821".
    hostframe::FourBytes VersionBytes();

    HostLink& link_;
    CommandSender& sender_;
    DriverPort& port_;
};
