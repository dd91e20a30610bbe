// gf_com_win32.h: the serial kit's link over a serial port of the platform (a real port or a
// pseudo-terminal through termios, or an in-process virtual port). A read takes what the port holds;
// when it holds nothing, the read waits at most kReadWaitMs for the first byte and returns as soon as
// one arrives, so a waiting reader sleeps on the line instead of spinning or oversleeping. The port
// opens with the link; Status() is 0 when it did, else the platform's error code.
#pragma once

#include "controls/term/core/gf_com_link.h"
#include "platform/serial/serial_port.h"

#include <memory>

namespace term {

class GFComWin32 : public GFComLink {
public:
    static constexpr int kReadWaitMs = 1;

    // Opens "COM<portNumber>" with the given queue sizes.
    GFComWin32(int portNumber, int inputQueueSize, int outputQueueSize);
    ~GFComWin32() override;

    int OpenPort() override { return port_ != nullptr ? 1 : 0; }
    int ClosePort() override;
    void GetQueueStatus(GFQueueStatus& status) override;
    int SetQueueSizes(int input, int output) override;
    int SetLineFormat(const GFLineFormat& format) override;
    void GetLineFormat(GFLineFormat& format) override;
    int WriteData(const void* bytes, int count) override;
    int ReadChar() override;
    int ReadData(void* buffer, int count) override;
    int ClearQueue() override;

private:
    std::unique_ptr<platform::SerialPort> port_;
};

} // namespace term
