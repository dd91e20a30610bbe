// sr_terminal.h: the terminal base: a port over a link that also holds the screen driver it draws
// on (not owned). The emulator derives from it.
#pragma once

#include "controls/term/core/gf_serial.h"
#include "controls/term/core/sr_win_screen_driver.h"

namespace term {

class SRTerminal : public GFSerial {
public:
    SRTerminal(SRWinScreenDriver* driver, GFComLink* link) : GFSerial(link), driver_(driver) {}

    virtual void CloseCapture() = 0;
    // Abstract slots of the terminal base: they stop the program.
    virtual void Reserved6();
    virtual void Reserved7();

    SRWinScreenDriver* Driver() const { return driver_; }

protected:
    SRWinScreenDriver* driver_;
};

} // namespace term
