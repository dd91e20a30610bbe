// favorites_menu.h: CFavoritesMenu, the run-time part of the frame's favourites pop-up. At each
// opening the frame has it rebuild everything after the pop-up's first three items: the recommended
// and the member's favourites files, or in web mode the internet shortcuts of the web favourites
// folder. Favourites get command ids from 50000 on, in menu order across both files and every
// sub-menu; each item is drawn by the menu's own style (favorite_menu_style.h). Texts are CP949.
#pragma once

#include "client/shell/favorites/favorite_file.h"
#include "platform/core/wintypes.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CFavoriteMenuStyle;
class QAction;
class QMenu;

struct FAVORITE_MENU_ITEM {
    // 0 a group (opens a sub-menu), anything else a favourite (a command).
    std::int32_t kind = 0;
    // 0 group, 4 favourite, -1 none.
    std::int32_t image = -1;
    // From 50000 for a favourite, -1 for a group.
    std::int32_t command = -1;
    std::string title;
    // Go name or internet address; empty for a group.
    std::string target;
};

class CFavoritesMenu {
public:
    // The pop-up keeps this many items of its own ("추가", "편집...", a separator).
    static constexpr int kFixedItems = 3;
    // Sub-folders of the web favourites folder are followed this deep, and at most this many folder
    // entries are read for one opening of the menu, so a huge folder cannot hold the window up.
    static constexpr int kMaxFolderDepth = 8;
    static constexpr int kMaxFolderEntries = 4096;

    CFavoritesMenu();
    ~CFavoritesMenu();
    CFavoritesMenu(const CFavoritesMenu&) = delete;
    CFavoritesMenu& operator=(const CFavoritesMenu&) = delete;

    // Removes everything after the fixed items (sub-menus with their items) and every item record;
    // numbering and the folder-entry allowance start again.
    void Reset(QMenu* popup);
    // The file's favourites and groups into menu; FALSE when the file cannot be read.
    BOOL AddFavoriteFile(QMenu* menu, const std::filesystem::path& file);
    // Sub-folders as sub-menus and the files matching pattern as favourites whose target is their
    // "InternetShortcut"/"URL". Links are not followed.
    void AddShortcutFolder(QMenu* menu, const std::filesystem::path& folder, const std::string& pattern,
                           int depth = 0);

    // The favourite with that command id; null when none has it.
    const FAVORITE_MENU_ITEM* FindCommand(UINT id) const;
    static const FAVORITE_MENU_ITEM* ItemOf(const QAction* action);
    const std::vector<std::unique_ptr<FAVORITE_MENU_ITEM>>& Items() const { return m_items; }

private:
    void AddNodes(QMenu* menu, const std::vector<FavoriteNode>& nodes);
    // Appends the item to menu: a command, or for kind 0 a new empty sub-menu, which it returns.
    QMenu* Append(QMenu* menu, FAVORITE_MENU_ITEM item, QAction** action = nullptr);

    std::vector<std::unique_ptr<FAVORITE_MENU_ITEM>> m_items;
    std::unique_ptr<CFavoriteMenuStyle> m_pStyle;
    UINT m_nNextCommand;
    int m_nEntriesLeft = kMaxFolderEntries;
};
