// gf_com_link.h: the serial kit's link interface, as the terminal's emulator and file transfers use
// it: 26 virtual operations in a fixed slot order (the comments number them). A link reads and
// writes bytes, reports its queue counts and runs an idle step while a reader waits. Results are
// ints: -801 a failed write or a closed link, -802 nothing to read, -803 not supported.
//
// The base gives the kit's defaults; a link overrides what it does. LineControl and DumpStatus
// have no default: the base stops the program with the library error box.
#pragma once

namespace term {

struct GFQueueStatus {
    int inputCount = 0;  // bytes received and not yet read
    int outputCount = 0; // bytes written and not yet sent
};

struct GFLineFormat {
    long baudRate = 0;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

class GFComLink {
public:
    GFComLink() = default;
    GFComLink(const GFComLink&) = delete;
    GFComLink& operator=(const GFComLink&) = delete;

    /* 0 */ virtual ~GFComLink() = default;
    // One step of waiting; a negative result ends the wait with that result.
    /* 1 */ virtual int SystemIdle() { return 0; }
    /* 2 */ virtual void UpdateModemStatus() {}
    /* 3 */ virtual void InitPort() {}
    /* 4 */ virtual int OpenPort() { return 1; }
    /* 5 */ virtual int ClosePort() { return 1; }
    /* 6 */ virtual void GetQueueStatus(GFQueueStatus& status) = 0;
    /* 7 */ virtual int SetQueueSizes(int /*input*/, int /*output*/) { return 1; }
    /* 8 */ virtual int SetHandshake(int /*inbound*/, int /*outbound*/) { return 0; }
    /* 9 */ virtual void GetHandshake(int& inbound, int& outbound) {
        inbound = 0;
        outbound = 0;
    }
    /* 10 */ virtual int SetBreak(int /*on*/) { return 0; }
    /* 11 */ virtual int LineControl(int function);
    /* 12 */ virtual int SetLineFormat(const GFLineFormat& /*format*/) { return 0; }
    /* 13 */ virtual void GetLineFormat(GFLineFormat& /*format*/) {}
    /* 14 */ virtual int GetLineStatus() { return 0; }
    // 0 on success, -801 otherwise.
    /* 15 */ virtual int WriteChar(int byte);
    // The text without its terminating zero.
    /* 16 */ virtual int WriteString(const char* text);
    /* 17 */ virtual int WriteData(const void* bytes, int count) = 0;
    /* 18 */ virtual int SendImmediate(int /*byte*/) { return 1; }
    // The next byte 0-255, -802 when none waits, -801 when the link is closed.
    /* 19 */ virtual int ReadChar() = 0;
    // ReadChar until count bytes or -802; the number read (a link error when nothing came before it).
    /* 20 */ virtual int ReadData(void* buffer, int count);
    /* 21 */ virtual int ClearQueue() { return 1; }
    /* 22 */ virtual int DumpStatus();
    /* 23 */ virtual int Reserved23() { return -803; }
    /* 24 */ virtual int Reserved24() { return -803; }
    /* 25 */ virtual int SetBinaryMode(int /*on*/) { return 0; }

    int PortNumber() const { return portNumber_; }
    int Status() const { return status_; }

protected:
    int portNumber_ = 0;
    int status_ = 0;
};

} // namespace term
