// popup_menu.cpp: pop-up menus through the hook.
#include "platform/prompt/popup_menu.h"

#include <QMenu>

namespace platform {
namespace {

// Shows a pop-up menu and waits for the choice: the hook held here decides when one is installed,
// otherwise QMenu::exec blocks until the menu closes.
PopupMenuHook& MenuHook() {
    static PopupMenuHook hook;
    return hook;
}

} // namespace

PopupMenuHook SetPopupMenuHook(PopupMenuHook hook) {
    PopupMenuHook previous = std::move(MenuHook());
    MenuHook() = std::move(hook);
    return previous;
}

QAction* TrackPopupMenu(QMenu& menu, QPoint globalPos) {
    if (MenuHook()) {
        return MenuHook()(menu, globalPos);
    }
    return menu.exec(globalPos);
}

} // namespace platform
