// toolbar_container.h: CToolBarContainer, the band bar at the top of the frame that holds the tool
// bars, the logo and the Go box as bands. The frame creates it with its other bars; the bands
// themselves come with the tool bars.
#pragma once

#include "client/shell/coolbar.h"

class CToolBarContainer : public CCoolBar {
protected:
    int CreateBands() override { return 0; }
};
