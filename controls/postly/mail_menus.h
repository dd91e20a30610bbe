// mail_menus.h: the mail control's pop-up menus 227 ("TextSave", "RBtnMenu", "RBtnMenu2") and 233
// ("Search", the reply and other-commands menus), built from tables of command ids and CP949
// texts, and the one place a menu is tracked, which tests replace to choose an item.
#pragma once

#include "platform/core/wintypes.h"

#include <QMenu>
#include <functional>
#include <memory>

namespace postly {

constexpr int kMenuRight = 227;
constexpr int kMenuMail = 233;

// Submenu index of menu; null when the menu or the submenu does not exist.
std::unique_ptr<QMenu> LoadSubMenu(int menu, int index);

// The command id of an item (0 for none).
UINT CommandOf(const QAction* action);
QAction* FindCommand(QMenu& menu, UINT command);

// Shows the menu at the cursor (through the platform's pop-up menu hook) and gives the command
// chosen, 0 for none.
UINT TrackMenuAtCursor(QMenu& menu);

} // namespace postly
