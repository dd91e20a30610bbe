// favorite_tree.cpp: the favourites tree's items and file, its drops, keys and mouse.
#include "client/shell/favorites/favorite_tree.h"

#include "client/session/service_manager.h"
#include "client/shell/favorites/favorite_images.h"
#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Keeps the favourites as tree items that carry their own record, so the item tree is the data and
// the file a copy of it. Load turns the file's nodes into items through InsertNode, and Save turns
// the items back into nodes through Nodes. A left press, a long enough move and a release lead
// through BeginDrag, DragMove and EndDrag, which share the drag state and finish with MoveItem and
// Save. A rename arrives through itemChanged and changes the record, which the next Save writes.
class FavoriteItem : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    explicit FavoriteItem(FAVORITE_RECORD record) : QTreeWidgetItem(kType), m_record(std::move(record)) {
        setText(0, platform::FromCp949(m_record.name));
        setIcon(0, FavoriteImage(m_record.IsGroup() ? kImageGroup : kImageFavorite));
        setFlags(flags() | Qt::ItemIsEditable);
    }

    FAVORITE_RECORD m_record;
};

// The type check has to come before the cast, since Qt hands out plain QTreeWidgetItem pointers;
// null and foreign items give null.
FavoriteItem* AsFavorite(QTreeWidgetItem* item) {
    return item && item->type() == FavoriteItem::kType ? static_cast<FavoriteItem*>(item) : nullptr;
}

// The label editor holds what the record's name field can.
class LabelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setMaxLength(CFavoriteTree::kMaxLabel);
        }
        return editor;
    }
};

// Copies the records depth first in display order. An item without a record is skipped together
// with everything below it.
void CollectNodes(QTreeWidgetItem* parent, std::vector<FavoriteNode>& into) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        const FAVORITE_RECORD* record = CFavoriteTree::RecordOf(child);
        if (!record) {
            continue;
        }
        into.push_back({*record, {}});
        // The recursion fills the new node's own vector, not into, so the reference from back()
        // stays valid.
        CollectNodes(child, into.back().children);
    }
}

// An item counts as inside itself, and a null item is inside nothing.
bool IsInside(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    for (; item; item = item->parent()) {
        if (item == ancestor) {
            return true;
        }
    }
    return false;
}

void UpdateGroupImage(QTreeWidgetItem* item) {
    if (const FAVORITE_RECORD* record = CFavoriteTree::RecordOf(item); record && record->IsGroup()) {
        item->setIcon(0, FavoriteImage(item->isExpanded() ? kImageGroupOpen : kImageGroup));
    }
}

} // namespace

CFavoriteTree::CFavoriteTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setIconSize(QSize(kFavoriteImageSize, kFavoriteImageSize));
    auto* delegate = new LabelDelegate(this);
    setItemDelegate(delegate);
    // Remembered until the next key release; see keyReleaseEvent.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { m_bEditEnded = TRUE; });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnLabelChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this, UpdateGroupImage);
    connect(this, &QTreeWidget::itemCollapsed, this, UpdateGroupImage);
}

BOOL CFavoriteTree::Create(const QRect& rect, QWidget* parent, UINT id,
                           const std::filesystem::path& filePath) {
    m_filePath = filePath;
    if (parent) {
        setParent(parent);
    }
    setObjectName(QString::number(id));
    setGeometry(rect);
    // setParent hides a widget, so it has to be shown again.
    show();
    return TRUE;
}

void CFavoriteTree::Load() {
    clear();
    std::vector<FavoriteNode> roots;
    LoadFavoriteFile(m_filePath, roots);
    for (const FavoriteNode& node : roots) {
        InsertNode(nullptr, topLevelItemCount(), node);
    }
    ExpandAll(invisibleRootItem());
}

void CFavoriteTree::Save() {
    SaveFavoriteFile(m_filePath, Nodes());
}

std::vector<FavoriteNode> CFavoriteTree::Nodes() const {
    std::vector<FavoriteNode> roots;
    CollectNodes(invisibleRootItem(), roots);
    return roots;
}

// Inserts the item before its children, so the whole branch belongs to the tree as it grows. A
// null parent means the root.
QTreeWidgetItem* CFavoriteTree::InsertNode(QTreeWidgetItem* parent, int index, const FavoriteNode& node) {
    auto* item = new FavoriteItem(node.record);
    (parent ? parent : invisibleRootItem())->insertChild(index, item);
    for (const FavoriteNode& child : node.children) {
        InsertNode(item, item->childCount(), child);
    }
    return item;
}

BOOL CFavoriteTree::AddItem(const std::string& name, const std::string& goName, int type) {
    FAVORITE_RECORD record;
    record.type = type;
    record.name = platform::TruncateDbcs(name, FAVORITE_RECORD::kNameSize - 1);
    record.goName = platform::TruncateDbcs(goName, FAVORITE_RECORD::kGoNameSize - 1);
    QTreeWidgetItem* parent = invisibleRootItem();
    int index = parent->childCount();
    // The current item survives clearSelection, so it counts as the insertion point only while it
    // is also selected.
    QTreeWidgetItem* selected = currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    if (const FAVORITE_RECORD* at = RecordOf(selected)) {
        if (at->IsGroup()) {
            parent = selected;
            index = 0;
        } else {
            parent = selected->parent() ? selected->parent() : invisibleRootItem();
            index = parent->indexOfChild(selected) + 1;
        }
    }
    QTreeWidgetItem* item = InsertNode(parent == invisibleRootItem() ? nullptr : parent, index, {record, {}});
    setCurrentItem(item);
    return TRUE;
}

void CFavoriteTree::DeleteSelected() {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Deleting an item takes its children along. Single selection keeps the list to one item, so
    // no child is deleted a second time through its parent.
    for (QTreeWidgetItem* item : selected) {
        delete item;
    }
}

void CFavoriteTree::ReleaseRecords() {
    clear();
}

BOOL CFavoriteTree::HasSelection() const {
    return selectedItems().isEmpty() ? FALSE : TRUE;
}

void CFavoriteTree::EditSelectedLabel() {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty()) {
        editItem(selected.front());
    }
}

const FAVORITE_RECORD* CFavoriteTree::RecordOf(const QTreeWidgetItem* item) {
    return item && item->type() == FavoriteItem::kType ? &static_cast<const FavoriteItem*>(item)->m_record
                                                       : nullptr;
}

void CFavoriteTree::OnLabelChanged(QTreeWidgetItem* item) {
    FavoriteItem* favorite = AsFavorite(item);
    if (!favorite) {
        return;
    }
    const QString text = item->text(0);
    // A changed group picture also raises itemChanged; the text then still equals the record's
    // name and there is nothing to store.
    if (text == platform::FromCp949(favorite->m_record.name)) {
        return;
    }
    // The editor limits characters, this limits bytes: 200 Hangul syllables pass the editor but
    // take 400 bytes in CP949 and are cut here.
    favorite->m_record.name = platform::TruncateDbcs(platform::ToCp949(text), kMaxLabel);
    // Showing the cut name would raise itemChanged again. Blocking the tree silences that signal,
    // while the model still tells the view to repaint.
    const QSignalBlocker block(this);
    item->setText(0, platform::FromCp949(favorite->m_record.name));
}

void CFavoriteTree::ExpandAll(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        child->setExpanded(true);
        // The expanded signal reports a change only, so an item that was already open gets its
        // picture here.
        UpdateGroupImage(child);
        ExpandAll(child);
    }
}

BOOL CFavoriteTree::MoveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    if (!RecordOf(dragged) || IsInside(target, dragged)) {
        return FALSE;
    }
    QTreeWidgetItem* oldParent = dragged->parent() ? dragged->parent() : invisibleRootItem();
    // Taken out before any index is worked out, because insertChild ignores an item that still has
    // a parent and an index past the end. With A, B, C at the root and A dropped on favourite C,
    // the rest is B, C, so C is at 1, A goes to 2 and the order becomes B, C, A. Counted before
    // the removal, the index would be 3 and A would be lost.
    oldParent->takeChild(oldParent->indexOfChild(dragged));
    QTreeWidgetItem* parent = invisibleRootItem();
    int index = parent->childCount();
    const FAVORITE_RECORD* at = RecordOf(target);
    if (at && at->IsGroup()) {
        parent = target;
        index = 0;
    } else if (at) {
        parent = target->parent() ? target->parent() : invisibleRootItem();
        index = parent->indexOfChild(target) + 1;
    }
    parent->insertChild(index, dragged);
    // The expanded state lives in the view and is lost when an item is taken out, so the receiving
    // group and then the moved branch are opened again.
    if (parent != invisibleRootItem()) {
        parent->setExpanded(true);
        UpdateGroupImage(parent);
    }
    // A drop on empty space opens the whole tree, one on an item what receives it.
    ExpandAll(at ? parent : invisibleRootItem());
    return TRUE;
}

QTreeWidgetItem* CFavoriteTree::HitTest(const QPoint& pos) const {
    QTreeWidgetItem* item = itemAt(pos);
    if (!item) {
        return nullptr;
    }
    // Right of the label is empty space, as the expand button and picture left of it are not.
    const QRect row = visualItemRect(item);
    // The row's rectangle starts after the indentation. With a left edge of 40, a 16 pixel picture
    // and a 50 pixel text the limit is 40 + 16 + 8 + 50 = 114: x 114 hits the item, x 115 is empty
    // space.
    const int labelRight =
        row.left() + iconSize().width() + 8 + fontMetrics().horizontalAdvance(item->text(0));
    return pos.x() <= labelRight ? item : nullptr;
}

void CFavoriteTree::GoTo(const std::string& goName) {
    const CWinApp* app = AfxGetApp();
    // Does nothing without an application object or when the main window is not a CMainFrame.
    if (auto* frame = app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr) {
        frame->GoTo(goName);
    }
}

BOOL CFavoriteTree::IsBusy() const {
    return g_pServiceManager && g_pServiceManager->IsBusy();
}

void CFavoriteTree::BeginDrag(QTreeWidgetItem* item, const QPoint& pos) {
    // Cleared before the grab, so that the drag picture does not show the selection colour.
    clearSelection();
    // Clipped to the visible part of the row. With nothing visible the picture is null and no drag
    // begins.
    const QPixmap image = viewport()->grab(visualItemRect(item).intersected(viewport()->rect()));
    if (image.isNull()) {
        return;
    }
    m_pDragImage = new QLabel(viewport());
    m_pDragImage->setPixmap(image);
    // The pixmap counts device pixels, the label logical ones: 200 pixels at a ratio of 2 make a
    // label 100 wide.
    m_pDragImage->resize(image.size() / image.devicePixelRatio());
    m_pDragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the picture on the pointer's height: for a label 20 high and y 100 its top is at 90.
    m_pDragImage->move(pos.x(), pos.y() - m_pDragImage->height() / 2);
    m_pDragImage->show();
    viewport()->setCursor(Qt::BlankCursor);
    m_pDragItem = item;
    m_bDragging = TRUE;
}

void CFavoriteTree::DragMove(const QPoint& pos) {
    if (m_pDragImage) {
        m_pDragImage->move(pos.x(), pos.y() - m_pDragImage->height() / 2);
    }
    // The drop target shows as the selection while the drag lasts.
    QTreeWidgetItem* target = HitTest(pos);
    if (target) {
        // Selecting through the model leaves the current item alone, which setCurrentItem would
        // move.
        selectionModel()->select(indexFromItem(target), QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
    }
}

// Ends the drag for a drop and for a cancel alike. The state is reset first and the item kept in a
// local, so the tree is no longer dragging when MoveItem rearranges it; pos is read only for a
// drop.
void CFavoriteTree::EndDrag(bool drop, const QPoint& pos) {
    QTreeWidgetItem* dragged = m_pDragItem;
    m_bDragging = FALSE;
    m_pDragItem = nullptr;
    viewport()->unsetCursor();
    delete m_pDragImage;
    if (drop) {
        MoveItem(dragged, HitTest(pos));
        Save();
    }
    clearSelection();
}

void CFavoriteTree::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = HitTest(pos);
    if (event->button() == Qt::RightButton) {
        if (!item) {
            clearSelection();
            return;
        }
        // Selected before the menu opens, so that its commands find this item as the selection.
        setCurrentItem(item);
        if (RecordOf(item) && !IsBusy() && m_onItemMenu) {
            m_onItemMenu(viewport()->mapToGlobal(pos));
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Null for a press on empty space, which keeps mouseMoveEvent from starting a drag.
        m_pPressed = item;
        m_pressPos = pos;
    }
    QTreeWidget::mousePressEvent(event);
}

void CFavoriteTree::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_bDragging) {
        DragMove(pos);
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && m_pPressed &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem* item = m_pPressed;
        // Cleared so that one press starts at most one drag.
        m_pPressed = nullptr;
        BeginDrag(item, pos);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CFavoriteTree::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    m_pPressed = nullptr;
    if (event->button() == Qt::LeftButton && m_bDragging) {
        EndDrag(true, pos);
        return;
    }
    // Qt selects a row even for a click right of its label, which HitTest treats as empty space,
    // so the selection is taken back here.
    if (event->button() == Qt::LeftButton && !HitTest(pos)) {
        clearSelection();
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void CFavoriteTree::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = HitTest(event->position().toPoint());
    if (const FAVORITE_RECORD* record = RecordOf(item); record && !record->IsGroup() && !IsBusy()) {
        GoTo(record->goName);
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CFavoriteTree::keyPressEvent(QKeyEvent* event) {
    // Space opens a favourite on its release; it selects nothing here.
    if (event->key() == Qt::Key_Space) {
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CFavoriteTree::keyReleaseEvent(QKeyEvent* event) {
    // A running drag swallows every key release, so Delete cannot free the item that m_pDragItem
    // points to.
    if (m_bDragging) {
        if (event->key() == Qt::Key_Escape) {
            EndDrag(false, {});
        }
        return;
    }
    // The editor closes on the key press and the focus returns to the tree, which then gets the
    // release. Without this, the Enter that confirms a rename would also open the favourite.
    if (m_bEditEnded) {
        m_bEditEnded = FALSE;
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        const FAVORITE_RECORD* record = selected.isEmpty() ? nullptr : RecordOf(selected.front());
        if (record && !record->IsGroup()) {
            GoTo(record->goName);
        }
        return;
    }
    case Qt::Key_Delete:
        DeleteSelected();
        Save();
        return;
    default:
        QTreeWidget::keyReleaseEvent(event);
    }
}
