// dock_wnd.h: CDockWnd, the favourites window: a small captioned window with its own menu (131)
// whose client area is the favourites tree (favorite_tree.h) on the member's favourites file. The
// frame opens it from its favourites menu and adds to it; closing it writes the file and keeps the
// window's placement in the profile ("FavoriteWnd"/"WindowPos"). Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <QMainWindow>
#include <filesystem>
#include <string>

class CFavoriteTree;
class QAction;
class QMenu;

class CDockWnd : public QMainWindow {
public:
    // filePath: the member's favourites file.
    CDockWnd(QWidget* parent, std::filesystem::path filePath);
    ~CDockWnd() override;

    // Shows the window at rect, or where its saved placement puts it.
    BOOL Create(const QRect& rect);
    void LoadFavorites();
    // A favourite after the selection (favorite_tree.h), and the file written.
    void AddFavorite(const std::string& title, const std::string& goName);

    CFavoriteTree* GetTree() const { return m_pTree; }
    // The pop-up "추가/삭제(&I)", also shown on a right click on an item.
    QMenu* GetEditMenu() const { return m_pEditMenu; }
    // The commands of menu 131.
    void OnCommand(UINT id);

protected:
    // Whether the service manager has a current menu item (what "추가" adds).
    virtual BOOL HasCurrentMenuItem() const;
    // The new-group dialog: its name, or FALSE when cancelled.
    virtual BOOL AskGroupName(std::string& name);
    // Hands the frame its add-favourite command.
    virtual void SendAddCommand();

    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateEditMenu();
    void FocusTree();
    void SavePlacement();

    std::filesystem::path m_filePath;
    CFavoriteTree* m_pTree;
    QMenu* m_pEditMenu;
    BOOL m_bSaved = FALSE;
};
