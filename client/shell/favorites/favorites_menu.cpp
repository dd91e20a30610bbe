// favorites_menu.cpp: filling the favourites pop-up from the favourites files and the web
// favourites folder.
#include "client/shell/favorites/favorites_menu.h"

#include "client/shell/favorites/favorite_menu_style.h"
#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/favorites/file_spec.h"
#include "platform/files/folder_walk.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QMenu>

namespace {

// Builds the changing part of a pop-up menu from favourites files or a folder of shortcuts. Reset
// has to come first: it empties the menu behind the fixed items and restarts the numbering and the
// entry allowance that the later calls share. AddFavoriteFile and AddShortcutFolder both end in
// Append, which makes the action, stores its record in m_items and ties the two together by a
// pointer under this property. FindCommand and ItemOf then lead from an id or an action back to
// the record.
constexpr char kItemProperty[] = "favoriteMenuItem";

// Removes the item and, first, what its sub-menu holds, depth first.
void RemoveAction(QMenu* menu, QAction* action) {
    menu->removeAction(action);
    if (QMenu* sub = action->menu()) {
        // A copy of the list, since the recursion removes actions from the sub-menu while the loop
        // runs.
        const QList<QAction*> inner = sub->actions();
        for (QAction* child : inner) {
            RemoveAction(sub, child);
        }
        // The sub-menu takes its own action with it.
        delete sub;
        return;
    }
    delete action;
}

} // namespace

CFavoritesMenu::CFavoritesMenu()
    : m_pStyle(std::make_unique<CFavoriteMenuStyle>()), m_nNextCommand(ID_FAVORITE_MENU_FIRST) {}

CFavoritesMenu::~CFavoritesMenu() = default;

void CFavoritesMenu::Reset(QMenu* popup) {
    const QList<QAction*> actions = popup->actions();
    // Walks the copied list, so removals do not shift the index: of 8 actions those at 3 to 7 go,
    // and with 3 or fewer nothing does.
    for (int i = kFixedItems; i < actions.size(); ++i) {
        RemoveAction(popup, actions[i]);
    }
    // The actions hold raw pointers to these records, so the records go after them.
    m_items.clear();
    m_nNextCommand = ID_FAVORITE_MENU_FIRST;
    m_nEntriesLeft = kMaxFolderEntries;
    // setStyle takes no ownership; the style belongs to this object and must outlive its use by
    // the menu.
    popup->setStyle(m_pStyle.get());
}

BOOL CFavoritesMenu::AddFavoriteFile(QMenu* menu, const std::filesystem::path& file) {
    std::vector<FavoriteNode> roots;
    if (!LoadFavoriteFile(file, roots)) {
        return FALSE;
    }
    AddNodes(menu, roots);
    return TRUE;
}

void CFavoritesMenu::AddNodes(QMenu* menu, const std::vector<FavoriteNode>& nodes) {
    for (const FavoriteNode& node : nodes) {
        if (node.record.IsGroup()) {
            QMenu* sub = Append(menu, {0, kImageGroup, -1, node.record.name, {}});
            AddNodes(sub, node.children);
        } else {
            // Children under a favourite have no sub-menu to go into.
            Append(menu, {node.record.type, kImageFavorite, 0, node.record.name, node.record.goName});
        }
    }
}

void CFavoritesMenu::AddShortcutFolder(QMenu* menu, const std::filesystem::path& folder,
                                       const std::string& pattern, int depth) {
    const auto entries = platform::ListFolder(folder);
    if (!entries) {
        return;
    }
    for (const platform::FolderEntry& entry : *entries) {
        if (m_nEntriesLeft <= 0) {
            return;
        }
        // Every entry read uses up the allowance, matching or not, and all levels of the recursion
        // draw on the same count.
        --m_nEntriesLeft;
        if (entry.kind == platform::EntryKind::Folder) {
            QMenu* sub = Append(menu, {0, kImageGroup, -1, entry.name, {}});
            // The top folder has depth 0. Folders inside one at depth 8 still get a sub-menu, but
            // it stays empty.
            if (depth < kMaxFolderDepth) {
                AddShortcutFolder(sub, entry.path, pattern, depth + 1);
            }
        } else if (entry.kind == platform::EntryKind::File && MatchFileSpec(pattern, entry.name)) {
            char url[260] = {};
            GetPrivateProfileString("InternetShortcut", "URL", "", url, sizeof url, entry.path.c_str());
            // "News.url" becomes "News" and "a.b.url" becomes "a.b"; without a dot, rfind gives
            // npos and substr keeps the whole name.
            const auto dot = entry.name.rfind('.');
            Append(menu, {1, kImageFavorite, 0, entry.name.substr(0, dot), url});
        }
    }
}

QMenu* CFavoritesMenu::Append(QMenu* menu, FAVORITE_MENU_ITEM item, QAction** made) {
    if (item.kind != 0) {
        // Only ids up to the last one are routed to the frame.
        if (m_nNextCommand > ID_FAVORITE_MENU_LAST) {
            return nullptr;
        }
        item.command = static_cast<std::int32_t>(m_nNextCommand++);
    }
    // Allocated singly so that its address holds when m_items grows, as the action keeps that
    // address.
    auto record = std::make_unique<FAVORITE_MENU_ITEM>(std::move(item));
    const QString text = platform::FromCp949(record->title);
    QMenu* sub = nullptr;
    QAction* action = nullptr;
    if (record->kind == 0) {
        sub = new QMenu(text, menu);
        // A widget's own style is not passed on to its children, so each sub-menu is given it.
        sub->setStyle(m_pStyle.get());
        action = menu->addMenu(sub);
    } else {
        action = menu->addAction(text);
        action->setObjectName(QString::number(record->command));
    }
    action->setProperty(kItemProperty, QVariant::fromValue(reinterpret_cast<quintptr>(record.get())));
    m_items.push_back(std::move(record));
    if (made) {
        *made = action;
    }
    return sub;
}

const FAVORITE_MENU_ITEM* CFavoritesMenu::FindCommand(UINT id) const {
    for (const auto& item : m_items) {
        if (item->kind != 0 && static_cast<UINT>(item->command) == id) {
            return item.get();
        }
    }
    return nullptr;
}

const FAVORITE_MENU_ITEM* CFavoritesMenu::ItemOf(const QAction* action) {
    if (!action) {
        return nullptr;
    }
    const QVariant value = action->property(kItemProperty);
    return value.isValid() ? reinterpret_cast<const FAVORITE_MENU_ITEM*>(value.value<quintptr>()) : nullptr;
}
