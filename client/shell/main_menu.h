// main_menu.h: menu 128 as the frame's menu bar and accelerator table 128. The frame hands in how
// a command runs, its update rule, and how the favourites pop-up is filled as it opens.
#pragma once

#include "platform/core/cmd_ui.h"

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

struct MainMenuHandlers {
    std::function<void(UINT)> command;
    std::function<void(CCmdUI&)> update;
    std::function<void(QMenu*)> buildFavorites;
};

QMenuBar* CreateMainMenu(QWidget* parent, const MainMenuHandlers& handlers);
// Applies the update rules to the items of one pop-up (enabled, check mark, text).
void UpdateMenuItems(QMenu* menu, const std::function<void(CCmdUI&)>& update);
// The accelerators of the window; each gives its command id.
void InstallAccelerators(QWidget* window, const std::function<void(UINT)>& command);
