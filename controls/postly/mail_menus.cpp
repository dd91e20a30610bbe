// mail_menus.cpp: the tables of the mail control's menus and their tracking.
#include "controls/postly/mail_menus.h"

#include "controls/postly/composer_texts.h"
#include "controls/postly/postly_texts.h"
#include "controls/postly/reading_texts.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"

#include <QCursor>
#include <vector>

namespace postly {
namespace {

// Pop-up menus are built from small tables and read back through the command ids stored in them.
// Items picks the table for a menu and submenu index, LoadSubMenu turns its entries into actions
// that carry their id as a property, and CommandOf and FindCommand read that property again.
// Command 0 has two uses: a separator in the tables and "nothing chosen" in the answers, so no
// real command may have it.
struct Item {
    UINT command; // 0 a separator
    const char* text;
};

// LoadSubMenu writes the id under this name and CommandOf reads it, so both must use the same
// constant.
const char kCommandProperty[] = "lumoCommand";

// An unknown menu or index gives an empty table, which LoadSubMenu turns into null. Index 1 of
// kMenuMail has no case and ends that way too.
std::vector<Item> Items(int menu, int index) {
    if (menu == kMenuRight) {
        switch (index) {
        case 0: // "TextSave"
            return {{32777, kCaptureStart}, {32780, kCapturePause}};
        case 1: // "RBtnMenu"
            return {{32796, kMenuCopy},           {32788, kMenuCopyAll},   {0, nullptr},
                    {32801, kMenuDeleteSelected}, {32802, kMenuDeleteAll}, {0, nullptr},
                    {32803, kMenuFind},           {32787, kMenuPrint},     {32777, kCaptureStart},
                    {32780, kCapturePause},       {32789, kMenuBack},      {32790, kMenuForward},
                    {32791, kMenuFavorite},       {32799, kSmallToolbar},  {0, nullptr},
                    {32792, kMenuClose}};
        case 2: // "RBtnMenu2", while a notice is read
            return {{32796, kMenuCopy},
                    {32788, kMenuCopyAll},
                    {32787, kMenuPrint},
                    {0, nullptr},
                    {32792, kMenuClose}};
        case 3: // "FileAttach", the attachment list's
            return {{32772, kMenuOpen},      {32773, kMenuSaveAs}, {32774, kMenuAdd},
                    {32775, kMenuRemove},    {0, nullptr},         {32776, kMenuLargeIcons},
                    {32779, kMenuSmallIcons}};
        default:
            return {};
        }
    }
    if (menu == kMenuMail) {
        switch (index) {
        case 0: // "Search"
            return {{32778, kFindDate}, {32781, kFindTitle}, {32783, kFindId}};
        case 2: // "HeadWord"
            return {{32768, kMenuHeadPaste}, {32770, kMenuHeadSettings}};
        case 3: // "MailRbtn", the composer's
            return {{32793, kMenuSpecial},     {32794, kMenuPaste}, {32796, kMenuCopy},
                    {32788, kMenuCopyAll},     {0, nullptr},        {32768, kMenuHeadPaste},
                    {32770, kMenuHeadSettings}};
        case 4: // "Mail Etc Cmd"
            return {{32795, kMenuProfile}, {32797, kMenuMemo}, {32798, kMenuTalk}};
        case 5: // "Reply"
            return {{32769, kReplyPlain}, {32771, kReplyHtml}};
        default:
            return {};
        }
    }
    return {};
}

} // namespace

std::unique_ptr<QMenu> LoadSubMenu(int menu, int index) {
    const std::vector<Item> items = Items(menu, index);
    // Callers must test for null before they track the menu or search it.
    if (items.empty()) {
        return nullptr;
    }
    auto result = std::make_unique<QMenu>();
    for (const Item& item : items) {
        if (item.command == 0) {
            result->addSeparator();
            continue;
        }
        QAction* action = result->addAction(platform::FromCp949(item.text));
        action->setProperty(kCommandProperty, item.command);
        // The id also becomes the object name in decimal, such as "32796", so an action can be
        // found by name as well.
        action->setObjectName(QString::number(item.command));
    }
    return result;
}

UINT CommandOf(const QAction* action) {
    // A separator has no such property, and the invalid value converts to 0, the same answer as
    // for a null action.
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

// Searches depth first and gives the first match, which stays owned by its menu. Asking for 0
// would find a separator, so pass a real command id.
QAction* FindCommand(QMenu& menu, UINT command) {
    for (QAction* action : menu.actions()) {
        if (CommandOf(action) == command) {
            return action;
        }
        if (action->menu()) {
            if (QAction* inner = FindCommand(*action->menu(), command)) {
                return inner;
            }
        }
    }
    return nullptr;
}

UINT TrackMenuAtCursor(QMenu& menu) {
    // The action is reduced to its number at once, so the caller may destroy the menu afterwards.
    return CommandOf(platform::TrackPopupMenu(menu, QCursor::pos()));
}

} // namespace postly
