// term_toolbar.h: the terminal frame's tool bar: ten labelled buttons along the frame's bottom edge,
// their images from the module's tool-bar strip. Each button's enabled and pressed state comes from
// its command's update handler, run for every button at each idle pass.
#pragma once

#include "platform/core/cmd_ui.h"

#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

class QToolButton;

class CTermToolBarCtrl : public QToolBar {
public:
    struct Button {
        UINT command;
        const char* label; // CP949
    };
    static const std::vector<Button>& Buttons();

    explicit CTermToolBarCtrl(QWidget* parent);

    // Adds the ten buttons with the images of the strip (16 x 15 each); false when the strip cannot
    // be loaded.
    bool LoadToolBar(const std::string& stripPath, std::function<void(UINT)> onCommand);
    // Runs update(command) for every button and takes the result: enabled, pressed.
    void UpdateButtons(const std::function<void(CCmdUI&)>& update);
    // The button of a command, or null.
    QToolButton* ButtonOf(UINT command) const;
};
