// menu_tables.h: the library's menu resources as tables. An entry is a command (id > 0, its label),
// a separator (0), the start of a pop-up (-1, its label), the end of a pop-up (-2) or the end of the
// sub-menu (-3). Labels are CP949.
#pragma once

namespace listbase {

struct MenuEntry {
    int id;
    const char* label;
};

// The sub-menu of a menu resource; null when either is missing.
const MenuEntry* SubMenu(int menu, int sub);

} // namespace listbase
