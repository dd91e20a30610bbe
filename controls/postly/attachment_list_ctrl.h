// attachment_list_ctrl.h: CAttachmentListCtrl (241), the composer's list of attached files: an
// icon view of the files with the desktop's icons and "name (nKB)" texts, a limit of files where a
// new one replaces the oldest, and its own menu to open, save as, add, remove and change the icon
// size. It tells its owner when a file is to be opened and when it has become empty. Paths are
// file paths as the system takes them. User-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

class CAttachmentListCtrl : public QListWidget {
public:
    static constexpr UINT kId = 241;
    // Posted to the owner when the last file is removed.
    static constexpr UINT kEmptyCommand = 32800;

    CAttachmentListCtrl();

    BOOL Create(QWidget* parent, UINT id);
    // n > 0 limits the files; -1 means no limit.
    void SetMaxFiles(int n) { m_nMax = n; }
    int MaxFiles() const { return m_nMax; }
    // Adds an existing file once; with the limit reached the oldest goes first.
    void AddFile(const std::string& path);
    void RemoveSelected();
    // Removes the last row showing the file name of entry index.
    void RemoveFileOf(int index);
    BOOL GetSelectedPath(std::string& path) const;
    const std::vector<std::string>& Paths() const { return m_paths; }
    bool LargeIcons() const { return m_bLargeIcons; }

    // Runs a command of the list's menu (32772 to 32779).
    void OnCommand(UINT command);

    std::function<void(const std::string& path)> onOpen;
    std::function<void(UINT command)> postToOwner;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetLargeIcons(bool large);
    void RemoveRow(int row);
    int SelectedCount() const;
    void SaveSelectedAs();

    std::vector<std::string> m_paths;
    int m_nMax = -1;
    bool m_bLargeIcons = true;
};
