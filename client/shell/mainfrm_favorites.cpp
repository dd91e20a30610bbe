// mainfrm_favorites.cpp: the frame's favourites: its favourites pop-up, the favourites' commands,
// adding the service on show, opening the favourites window, and the move of the favourites the
// profile kept into the favourites file.
#include "client/shell/host_prompts.h"
#include "client/shell/mainfrm.h"

#include "client/session/service_manager.h"
#include "client/shell/favorites/add_favorite_dlg.h"
#include "client/shell/favorites/dock_wnd.h"
#include "client/shell/favorites/favorite_profile.h"
#include "client/shell/favorites/favorite_tree.h"
#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/frame_commands.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/go/go_ids.h"
#include "client/shell/lumo_app.h"
#include "client/shell/resource.h"
#include "libs/panehost/service_wnd.h"
#include "libs/veskutil/menuitem.h"
#include "platform/core/cmd_ui.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

// The host's notice box (dialog 158) and the web page the current service window shows, until the
// host dialogs and the service windows join the frame.
namespace {

// "이서비스는 즐겨찾기에 추가할 수 없습니다." (this service cannot be added to the favourites)
constexpr char kCannotAdd[] =
    "\xC0\xCC\xBC\xAD\xBA\xF1\xBD\xBA\xB4\xC2 \xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2\xBF\xA1 "
    "\xC3\xDF\xB0\xA1\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr UINT kIconExclamation = 48;
constexpr UINT ID_FAVORITES_BUTTON = 32844;

// The login rule of the frame's commands.
bool LoginRule(CServiceManager& manager) {
    return !manager.IsBusy() && manager.IsLoggedIn() && !manager.IsTerminalMode() && manager.m_bFrameEnabled;
}

// In web mode a login is enough unless m_bIpWww is set. Otherwise the full LoginRule applies, so a
// busy manager, terminal mode or a disabled frame greys the favourites out.
bool FavoriteCommandsEnabled(CServiceManager& manager) {
    if (manager.m_bWebMode) {
        return manager.IsLoggedIn() && !manager.m_bIpWww;
    }
    return LoginRule(manager);
}

} // namespace

// Fills the pop-up afresh and wires each favourite to OnFavoriteCommand. Without a menu or a
// service manager it leaves everything as it was. The connections are made on every call, so Reset
// has to drop the earlier entries first, or one click could run its command twice.
void CMainFrame::BuildFavoritesMenu(QMenu* menu) {
    CServiceManager* manager = g_pServiceManager;
    if (!menu || !manager) {
        return;
    }
    m_favoritesMenu.Reset(menu);
    if (manager->m_bWebMode) {
        m_favoritesMenu.AddShortcutFolder(menu, WebFavoritesFolder(*m_pApp), "*.url");
    } else {
        // The separator depends on the first file having added something, so the member's own
        // favourites never start below a stray line.
        if (!manager->m_strFavoriteFile.empty() &&
            m_favoritesMenu.AddFavoriteFile(menu, manager->m_strFavoriteFile)) {
            menu->addSeparator();
        }
        m_favoritesMenu.AddFavoriteFile(menu, MemberFavoriteFile(*m_pApp));
    }
    // Every favourite's update rule is the same; it is settled as the pop-up opens.
    const bool enabled = FavoriteCommandsEnabled(*manager);
    // An explicit stack takes the place of recursion. With one folder holding two favourites, the
    // first pass pushes the folder's menu and the second pass wires the two entries inside it.
    std::vector<QMenu*> menus{menu};
    while (!menus.empty()) {
        QMenu* current = menus.back();
        menus.pop_back();
        for (QAction* action : current->actions()) {
            const FAVORITE_MENU_ITEM* item = CFavoritesMenu::ItemOf(action);
            if (!item) {
                continue;
            }
            // Kind 0 is a folder: its sub-menu is queued, and the folder itself is neither
            // disabled nor connected, so it can be opened even when its favourites are greyed.
            if (item->kind == 0) {
                menus.push_back(action->menu());
                continue;
            }
            action->setEnabled(enabled);
            // The slot captures the command number by value, not the item pointer, so it does not
            // rely on the record staying alive.
            const UINT id = static_cast<UINT>(item->command);
            QObject::connect(action, &QAction::triggered, this, [this, id] { OnFavoriteCommand(id); });
            // The status bar's prompt for a favourite is its title.
            QObject::connect(action, &QAction::hovered, this,
                             [this, title = item->title] { SetStatusText(title); });
        }
    }
}

// Returns TRUE when the id belongs to the favourites, even if the menu has no record for it, and
// FALSE to leave the id to others.
BOOL CMainFrame::OnFavoriteCommand(UINT id) {
    if (id >= ID_FAVORITE_MENU_FIRST && id <= ID_FAVORITE_MENU_LAST) {
        // The menu goes with the next opening; the target is taken before the Go.
        if (const FAVORITE_MENU_ITEM* item = m_favoritesMenu.FindCommand(id)) {
            GoTo(std::string(item->target));
        }
        return TRUE;
    }
    switch (id) {
    case ID_FAVORITE_ADD:
        OnAddFavorite();
        return TRUE;
    case ID_FAVORITE_EDIT:
        OnEditFavorites();
        return TRUE;
    case ID_FAVORITES_BUTTON:
        OnFavoritesButton();
        return TRUE;
    default:
        return FALSE;
    }
}

CDockWnd* CMainFrame::GetFavoritesWnd() const {
    return m_pFavoritesWnd.data();
}

// Sets the enabled state for the favourites and Go history ids and returns FALSE for other ids. It
// dereferences the service manager untested, so the manager must exist by then.
BOOL CMainFrame::OnUpdateFavoriteCommand(CCmdUI& ui) {
    CServiceManager& manager = *g_pServiceManager;
    const bool web = manager.m_bWebMode;
    const bool item = manager.m_pCurrentItem != nullptr;
    const UINT id = ui.m_nID;
    if (id >= ID_FAVORITE_MENU_FIRST && id <= ID_FAVORITE_MENU_LAST) {
        ui.Enable(FavoriteCommandsEnabled(manager));
    } else if (id >= ID_GO_HISTORY_FIRST && id <= ID_GO_HISTORY_LAST) {
        ui.Enable(web ? manager.IsLoggedIn() != FALSE : LoginRule(manager));
    } else if (id == ID_FAVORITE_ADD) {
        ui.Enable(item && !(web && manager.m_bIpWww));
    } else if (id == ID_FAVORITE_EDIT) {
        // Outside web mode this amounts to "an item is current or the window is closed": with no
        // item, the command is on while the window is closed and off once it is open. In web mode
        // it needs an item and no m_bIpWww.
        ui.Enable((item && !(web && manager.m_bIpWww)) || (!web && !m_pFavoritesWnd));
    } else if (id == ID_FAVORITES_BUTTON) {
        ui.Enable(!manager.IsBusy() && manager.IsLoggedIn());
    } else {
        return FALSE;
    }
    return TRUE;
}

// Web mode hands the page's title and address to a dialog. Otherwise the current menu item is
// stored, through the open favourites window if there is one, or through a temporary tree.
void CMainFrame::OnAddFavorite() {
    CServiceManager* manager = g_pServiceManager;
    if (manager->m_bWebMode) {
        CServiceWnd* page = GetServiceWnd();
        CAddFavoriteDlg dialog(this, WebFavoritesFolder(*m_pApp), page ? page->GetUrlTitle() : "",
                               page ? page->GetUrl() : "");
        dialog.exec();
        return;
    }
    const CMenuItem* item = manager->m_pCurrentItem;
    std::string goName;
    if (item) {
        // The header names the service, with the page as the fallback. Names starting with ZZZ in
        // either case are refused, so "zzz01" brings up the notice, just as having no item does.
        goName = item->m_strHeader.empty() ? item->m_strPage : item->m_strHeader;
    }
    if (!item || platform::EqualsNoCase(goName.substr(0, 3), "ZZZ")) {
        ShowHostNotice(this, kCannotAdd, kIconExclamation);
        return;
    }
    if (m_pFavoritesWnd) {
        m_pFavoritesWnd->AddFavorite(item->m_strTitle, goName);
        return;
    }
    // The hidden tree serves only to edit the file. Load must precede AddItem so that Save writes
    // the old entries along with the new one, and the records are released only after Save.
    CFavoriteTree tree;
    tree.Create(QRect(), this, IDC_FAVORITE_TREE, MemberFavoriteFile(*m_pApp));
    tree.hide();
    tree.Load();
    tree.AddItem(item->m_strTitle, goName, 1);
    tree.Save();
    tree.ReleaseRecords();
}

void CMainFrame::OnEditFavorites() {
    if (g_pServiceManager->m_bWebMode) {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(WebFavoritesFolder(*m_pApp).string())));
        return;
    }
    // The window is created once and reused while the pointer is set. LoadFavorites stands outside
    // the test, so an already open window is loaded again too.
    if (!m_pFavoritesWnd) {
        m_pFavoritesWnd = new CDockWnd(this, MemberFavoriteFile(*m_pApp));
        m_pFavoritesWnd->Create(QRect(200, 200, 400, 400));
    }
    m_pFavoritesWnd->LoadFavorites();
}

// Copies the profile's favourites into the member's file through a hidden tree, as OnAddFavorite
// does, but without a Load before the adds.
void CMainFrame::ImportRegistryFavorites() {
    CFavoriteTree tree;
    tree.Create(QRect(), this, IDC_FAVORITE_TREE, MemberFavoriteFile(*m_pApp));
    tree.hide();
    for (const FAVORITE_RECORD& record : ReadProfileFavorites(*m_pApp)) {
        tree.AddItem(record.name, record.goName, 1);
    }
    tree.Save();
    tree.ReleaseRecords();
}

void CMainFrame::OnFavoritesButton() {
    if (!GetServiceWnd() || !m_pMenuBar) {
        return;
    }
    // The favourites pop-up of menu 128 is the one that holds the add command.
    const QAction* add = m_pMenuBar->findChild<QAction*>(QString::number(ID_FAVORITE_ADD));
    // The pop-up is found through its add command: the action's object name must be the command
    // number in decimal and its parent must be the QMenu. If either fails, the button does
    // nothing.
    QMenu* popup = add ? qobject_cast<QMenu*>(add->parent()) : nullptr;
    if (!popup) {
        return;
    }
    const CServiceManager& manager = *g_pServiceManager;
    const QPoint corner = manager.m_bWebService && manager.m_bWebBrowser ? GetButtonCorner(kWwwBar, 5)
                                                                         : GetButtonCorner(kShortcutBar, 7);
    popup->exec(corner);
}

// RunHistoryPopup sets the marker that picks the list while its menu is open. With no pop-up
// marked, the prompt is empty.
std::string CMainFrame::GetHistoryPrompt(UINT id) const {
    std::string name;
    std::string title;
    switch (m_goHistory.GetPopupMarker()) {
    case kGoPopupBack:
        m_goHistory.GetBackEntry(id, &name, &title);
        break;
    case kGoPopupForward:
        m_goHistory.GetForwardEntry(id, &name, &title);
        break;
    default:
        break;
    }
    return title;
}
