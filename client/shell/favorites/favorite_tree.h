// favorite_tree.h: CFavoriteTree, the tree of the member's favourite services inside the
// favourites window (and, briefly and unseen, where the frame adds one favourite to the file). Each
// item owns its record; the tree reads and writes the favourites file (favorite_file.h), moves items
// by dragging them with the left button, renames them in place and opens a favourite with a
// double-click, Enter or Space through the frame's Go command. Texts are CP949.
#pragma once

#include "client/shell/favorites/favorite_file.h"
#include "platform/core/wintypes.h"

#include <QPointer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;

class CFavoriteTree : public QTreeWidget {
public:
    // Label edits keep at most this many bytes.
    static constexpr int kMaxLabel = 255;

    explicit CFavoriteTree(QWidget* parent = nullptr);

    // Stores the path, places the tree and gives it its id and pictures.
    BOOL Create(const QRect& rect, QWidget* parent, UINT id, const std::filesystem::path& filePath);
    // Replaces the items with the file's (none when it cannot be read) and expands them all.
    void Load();
    // Writes every item to the file; nothing when it cannot be written.
    void Save();
    // A new item after the selected favourite, first in the selected group, or last at the root;
    // it becomes the selection.
    BOOL AddItem(const std::string& name, const std::string& goName, int type);
    void DeleteSelected();
    // Deletes every item with its record.
    void ReleaseRecords();
    BOOL HasSelection() const;
    // Starts editing the selected item's label.
    void EditSelectedLabel();

    // Moves dragged as a drop on target (null: empty space) does; FALSE, changing nothing, when
    // target is dragged itself or below it.
    BOOL MoveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    // The item under a point of the viewport: on its picture, label or expand button.
    QTreeWidgetItem* HitTest(const QPoint& pos) const;
    static const FAVORITE_RECORD* RecordOf(const QTreeWidgetItem* item);
    // The items as the file stores them.
    std::vector<FavoriteNode> Nodes() const;
    BOOL IsDragging() const { return m_bDragging; }

    // Where a right click on an item asks for the favourites window's pop-up, in screen
    // coordinates.
    std::function<void(const QPoint&)> m_onItemMenu;

protected:
    // The frame's Go command, and whether the service manager holds its modal lock.
    virtual void GoTo(const std::string& goName);
    virtual BOOL IsBusy() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* parent, int index, const FavoriteNode& node);
    void ExpandAll(QTreeWidgetItem* item);
    void OnLabelChanged(QTreeWidgetItem* item);

    void BeginDrag(QTreeWidgetItem* item, const QPoint& pos);
    void DragMove(const QPoint& pos);
    void EndDrag(bool drop, const QPoint& pos);

    std::filesystem::path m_filePath;
    QTreeWidgetItem* m_pPressed = nullptr;
    QPoint m_pressPos;
    QTreeWidgetItem* m_pDragItem = nullptr;
    QPointer<QLabel> m_pDragImage;
    BOOL m_bDragging = FALSE;
    // The key release that ends a label edit is not a command.
    BOOL m_bEditEnded = FALSE;
};
