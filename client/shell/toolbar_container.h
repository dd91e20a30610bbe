// toolbar_container.h: CToolBarContainer, the band bar at the top of the frame that holds the tool
// bars, the logo and the Go box as bands. The frame creates it with its other bars; the bands
// themselves come with the tool bars.
#pragma once

#include "client/shell/cmd_ui.h"
#include "client/shell/coolbar.h"

#include <functional>

class CToolBarContainer : public CCoolBar {
public:
    // The frame's update rules, which UpdateButtons runs over every button.
    void SetCmdUpdater(std::function<void(CCmdUI&)> updater);
    void UpdateButtons();

protected:
    int CreateBands() override { return 0; }
};
