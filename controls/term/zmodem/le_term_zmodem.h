// le_term_zmodem.h: LETermZmodem, the ZMODEM the terminal view runs: its port operations go to the
// terminal's port object and link. Reads wait at most 1,000 ms; while nothing waits, the link's idle
// step and the window system's pending events run (never re-entered), so the host's bytes keep
// coming and the monitor's Cancel and the view stay alive. Once the terminal control starts
// closing, every port operation fails with a link error.
#pragma once

#include "controls/term/core/gf_serial.h"
#include "controls/term/zmodem/le_zmodem.h"
#include "platform/core/messages.h"

namespace term {

class LETermZmodem : public LEZmodem {
public:
    LETermZmodem(HWND view, GFSerial* terminal, LETransferMonitor* monitor);

    int WriteRaw(const void* buffer, int count) override;
    int ReadRaw(void* buffer, int count) override;
    int CheckAbort() override;
    int Yield() override;
    int InputCount() override;
    int OutputCount() override;
    void ClearInput() override;

    // Set by the terminal control while it is being closed: transfers then fail at their next port
    // operation.
    static void SetTerminalClosing(bool closing);
    static bool TerminalClosing();

    HWND View() const { return view_; }

private:
    HWND view_;
    GFSerial* terminal_;
    bool yielding_ = false;
};

} // namespace term
