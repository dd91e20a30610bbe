// gf_serial.h: the serial kit's port class over a link (not owned): timed byte reads that run the
// link's idle step while they wait, byte, text and formatted writes, block reads and writes, queue
// counts and input purge. The emulator derives from it; a file transfer uses it as its port.
#pragma once

#include "controls/term/core/gf_com_link.h"

namespace term {

class GFSerial {
public:
    // WriteText terminators: the text alone, or the text and then the key LF through WriteChar.
    static constexpr int kNoTerminator = -1;
    static constexpr int kLineFeedKey = -2;

    explicit GFSerial(GFComLink* link) : link_(link) {}
    GFSerial(const GFSerial&) = delete;
    GFSerial& operator=(const GFSerial&) = delete;
    virtual ~GFSerial() { link_ = nullptr; }

    // The next byte; while none waits and timeoutMs (on the process clock) has not run out, one idle
    // step of the link and another try. -802 on time-out; a negative idle result or a link error
    // ends the wait with that value. A time-out of 0 reads only what already waits.
    virtual int ReadChar(int timeoutMs) {
        const int c = link_->ReadChar();
        return c != kNoDataResult || timeoutMs <= 0 ? c : WaitForChar(timeoutMs);
    }
    // 0, or -801 when the link failed.
    virtual int WriteChar(int byte);

    // Rebinds the port to another link (not owned).
    void Bind(GFComLink* link) { link_ = link; }
    GFComLink* Link() const { return link_; }

    void WriteText(const char* text, int terminator);
    // Formats into 512 bytes (longer output is cut) and writes the text in one write.
    int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int ReadBuffer(void* buffer, int count) { return link_->ReadData(buffer, count); }
    int WriteBuffer(const void* bytes, int count) { return link_->WriteData(bytes, count); }
    int InputCount() const;
    int OutputCount() const;
    int PurgeInput() { return link_->ClearQueue(); }

protected:
    GFComLink* link_;

private:
    static constexpr int kNoDataResult = -802;
    // The waiting part of ReadChar, after a first try found nothing.
    int WaitForChar(int timeoutMs);
};

} // namespace term
