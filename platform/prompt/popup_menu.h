// popup_menu.h: the one way a window shows a pop-up menu and waits for the choice, so that a test
// can choose an item (or none) in place of the user and nothing pops up on a test machine.
// User-interface thread only.
#pragma once

#include <QPoint>
#include <functional>

class QAction;
class QMenu;

namespace platform {

// A hook answers every pop-up menu: the action chosen, or null for none.
using PopupMenuHook = std::function<QAction*(QMenu& menu, QPoint globalPos)>;
// Installs hook (an empty one restores the real menus) and returns the one it replaces.
PopupMenuHook SetPopupMenuHook(PopupMenuHook hook);

// Shows the menu at the screen position and gives the action chosen, null when none was.
QAction* TrackPopupMenu(QMenu& menu, QPoint globalPos);

} // namespace platform
