// list_ctrl_ex.cpp: CListCtrlEx's items, columns, states, colours, geometry and its handling of
// focus, keys and the mouse. The row drawing is in list_ctrl_ex_draw.cpp.
#include "client/shell/settings/list_ctrl_ex.h"

#include "platform/text/cp949.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The item's image index and the states the selection model does not keep.
constexpr int kImageRole = Qt::UserRole;
// Both roles are kept on column 0, whatever column is being drawn or asked about.
constexpr int kStateRole = Qt::UserRole + 1;
constexpr UINT kStoredStates = LVIS_DROPHILITED | LVIS_STATEIMAGEMASK;

// Hands an edited label to the owner instead of writing it into the item.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    explicit LabelEditDelegate(CListCtrlEx* list) : QStyledItemDelegate(list), m_list(list) {}

    // Runs when Qt commits an editor. The model parameter is left unnamed because nothing is
    // written to it: the item keeps its old text unless SetItemText is called with the new one.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (const auto* edit = qobject_cast<QLineEdit*>(editor)) {
            emit m_list->EndLabelEdit(index.row(), platform::ToCp949(edit->text()));
        }
    }

private:
    CListCtrlEx* m_list;
};

} // namespace

// Turns a tree widget into a flat report list: no branches, no indentation and no expanding, with
// whole rows selected. The colours are copied from the active palette as starting values for the
// setters and the title tip.
CListCtrlEx::CListCtrlEx(QWidget* parent, UINT nID, DWORD dwStyle)
    : QTreeWidget(parent), m_nID(nID), m_dwStyle(dwStyle) {
    setObjectName(QString::number(nID));
    setColumnCount(0);
    setRootIsDecorated(false);
    setIndentation(0);
    // Lets Qt take one row's height for all of them instead of measuring each row.
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode((dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    // Qt starts no edit by itself; EditLabel is the way in, and the Alt click in mousePressEvent
    // uses it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LabelEditDelegate(this));
    // Columns keep the widths they were given, and the area right of the last one stays free for
    // an extended highlight.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Without tracking, Qt sends move events only while a button is down, and mouseMoveEvent shows
    // the tip only when none is.
    setMouseTracking(true);
    m_clrText = palette().color(QPalette::Active, QPalette::Text);
    m_clrTextBk = palette().color(QPalette::Active, QPalette::Base);
    m_clrBk = m_clrTextBk;
    m_titleTip.Create(this);
    m_titleTip.SetOpaque(TRUE);
}

CListCtrlEx::~CListCtrlEx() = default;

// Forces the report view whatever view the caller asked for. In the Win32 values LVS_REPORT is 1,
// LVS_SMALLICON 2 and LVS_LIST 3, so clearing bit 2 and setting bit 1 turns each of them into 1.
// The parent owns the new list; without a parent the caller does.
CListCtrlEx* CListCtrlEx::Create(DWORD dwStyle, const QRect& rect, QWidget* parent, UINT nID) {
    const DWORD style = (dwStyle & ~LVS_SMALLICON) | LVS_REPORT | LVS_OWNERDRAWFIXED;
    auto* list = new CListCtrlEx(parent, nID, style);
    list->m_bOwnerDrawReport = TRUE;
    list->setGeometry(rect);
    return list;
}

// topLevelItem returns null for a row out of range, so callers get an invalid index and can test
// for that alone.
QModelIndex CListCtrlEx::ItemIndex(int nItem, int nCol) const {
    const QTreeWidgetItem* item = topLevelItem(nItem);
    return item ? indexFromItem(item, nCol) : QModelIndex();
}

int CListCtrlEx::InsertColumn(int nCol, const std::string& heading, int nFormat, int nWidth) {
    // A position past the end appends and a negative one inserts in front, so the returned index
    // can differ from the one passed in.
    nCol = std::clamp(nCol, 0, columnCount());
    model()->insertColumn(nCol);
    headerItem()->setText(nCol, platform::FromCp949(heading));
    const Qt::Alignment align = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                                : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    headerItem()->setTextAlignment(nCol, align | Qt::AlignVCenter);
    // m_columnFormats runs parallel to the columns, so the format goes in at the same position;
    // otherwise the later columns would take their neighbours' alignment.
    m_columnFormats.insert(m_columnFormats.begin() + nCol, nFormat);
    // A negative width leaves the header's default width in place.
    if (nWidth >= 0) {
        header()->resizeSection(nCol, nWidth);
    }
    return nCol;
}

int CListCtrlEx::InsertItem(int nItem, const std::string& text, int nImage) {
    // As with columns, the position is clamped: 100 in a list of three items inserts at 3 and
    // returns 3.
    nItem = std::clamp(nItem, 0, GetItemCount());
    auto* item = new QTreeWidgetItem;
    // Qt's edit() refuses an item without this flag, so EditLabel depends on it.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setText(0, platform::FromCp949(text));
    item->setData(0, kImageRole, nImage);
    item->setData(0, kStateRole, 0u);
    insertTopLevelItem(nItem, item);
    return nItem;
}

BOOL CListCtrlEx::SetItemText(int nItem, int nSubItem, const std::string& text) {
    QTreeWidgetItem* item = topLevelItem(nItem);
    // The column is checked here because QTreeWidgetItem would accept text for a column the list
    // does not have.
    if (!item || nSubItem < 0 || nSubItem >= columnCount()) {
        return FALSE;
    }
    item->setText(nSubItem, platform::FromCp949(text));
    return TRUE;
}

// An unknown row or column gives an empty string, which looks the same as an empty cell.
std::string CListCtrlEx::GetItemText(int nItem, int nSubItem) const {
    const QTreeWidgetItem* item = topLevelItem(nItem);
    return item ? platform::ToCp949(item->text(nSubItem)) : std::string();
}

// Puts the state together from three places: the stored bits on the item, Qt's selection, and Qt's
// current item for focus. An unknown row has no states.
UINT CListCtrlEx::GetItemState(int nItem, UINT nMask) const {
    const QTreeWidgetItem* item = topLevelItem(nItem);
    if (!item) {
        return 0;
    }
    UINT state = item->data(0, kStateRole).toUInt();
    if (item->isSelected()) {
        state |= LVIS_SELECTED;
    }
    if (currentItem() == item) {
        state |= LVIS_FOCUSED;
    }
    return state & nMask;
}

// Changes the states named in nMask and leaves the others alone, sending each to the place
// GetItemState reads it from.
BOOL CListCtrlEx::SetItemState(int nItem, UINT nState, UINT nMask) {
    QTreeWidgetItem* item = topLevelItem(nItem);
    if (!item) {
        return FALSE;
    }
    if (nMask & LVIS_SELECTED) {
        selectionModel()->select(
            ItemIndex(nItem),
            ((nState & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                QItemSelectionModel::Rows);
    }
    // Focus is given here but not taken away: a mask with LVIS_FOCUSED and a clear state bit
    // leaves the current row as it is. NoUpdate moves the focus without changing the selection.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED)) {
        selectionModel()->setCurrentIndex(ItemIndex(nItem), QItemSelectionModel::NoUpdate);
    }
    if (nMask & kStoredStates) {
        const UINT stored = item->data(0, kStateRole).toUInt();
        // Clears the masked bits, then sets the new ones. With stored 0x1000, mask
        // LVIS_STATEIMAGEMASK (0xF000) and state 0x2000 the result is 0x2000, and a drop highlight
        // outside the mask survives.
        item->setData(0, kStateRole, (stored & ~(nMask & kStoredStates)) | (nState & nMask & kStoredStates));
        UpdateRow(nItem);
    }
    return TRUE;
}

// Searches below nItem, so -1 starts at the first row. A row must have all the wanted states;
// flags other than focused and selected are dropped, and with none left the next row matches.
int CListCtrlEx::GetNextItem(int nItem, int nFlags) const {
    const UINT wanted = static_cast<UINT>(nFlags) & (LVIS_FOCUSED | LVIS_SELECTED);
    for (int i = std::max(nItem + 1, 0); i < GetItemCount(); ++i) {
        if (GetItemState(i, wanted) == wanted) {
            return i;
        }
    }
    return -1;
}

void CListCtrlEx::EditLabel(int nItem) {
    const QModelIndex index = ItemIndex(nItem);
    if (index.isValid()) {
        edit(index);
    }
}

void CListCtrlEx::SetImageList(std::vector<QPixmap> images, int nImageListType) {
    (nImageListType == LVSIL_STATE ? m_stateImages : m_smallImages) = std::move(images);
    viewport()->update();
}

void CListCtrlEx::SetTextColor(const QColor& color) {
    // The colour is kept twice: the member supplies the title tip, the palette supplies Qt's own
    // drawing. setPalette also brings about the repaint.
    m_clrText = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

void CListCtrlEx::SetTextBkColor(const QColor& color) {
    // This colour has no palette entry of its own, so the repaint has to be asked for.
    m_clrTextBk = color;
    viewport()->update();
}

void CListCtrlEx::SetBkColor(const QColor& color) {
    m_clrBk = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

int CListCtrlEx::HitTestEx(const QPoint& point, int* pCol) const {
    *pCol = -1;
    // The column is already -1 at this point, so a miss on any path leaves both results at -1.
    if (!IsReportView()) {
        return -1;
    }
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        return -1;
    }
    // Columns are walked from the left of the content, not of the client area, so that a list
    // scrolled sideways still finds the column under the point.
    int x = point.x() + horizontalOffset();
    // Takes off widths in the order shown until x goes negative. With columns of 50 and 80,
    // scrolled by 20, a point at 40 starts as 60, leaves 10 after the first and -70 after the
    // second, so it is in the second column.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        x -= header()->sectionSize(logical);
        if (x < 0) {
            *pCol = logical;
            return index.row();
        }
    }
    return -1;
}

// The whole row in viewport coordinates. When the list is scrolled sideways the left edge is
// negative; the width is that of all columns together, not of the visible part.
QRect CListCtrlEx::ItemBounds(int nItem) const {
    const QModelIndex index = ItemIndex(nItem);
    if (!index.isValid() || columnCount() == 0) {
        return QRect();
    }
    const QRect cell = visualRect(index);
    return QRect(-horizontalOffset(), cell.top(), header()->length(), cell.height());
}

// The icon follows the state image. The first image of each list stands for the width of all of
// them, and an empty list takes no room.
QRect CListCtrlEx::ItemIcon(int nItem) const {
    const QRect bounds = ItemBounds(nItem);
    const int stateWidth = m_stateImages.empty() ? 0 : m_stateImages.front().width();
    const int iconWidth = m_smallImages.empty() ? 0 : m_smallImages.front().width();
    return QRect(bounds.left() + stateWidth, bounds.top(), iconWidth, bounds.height());
}

// The label is what remains of column 0 after the images: with a state image and an icon of 16
// each and a column of 100, it runs from 32 to 100 and is 68 wide.
QRect CListCtrlEx::ItemLabel(int nItem) const {
    const QRect icon = ItemIcon(nItem);
    const int right = header()->sectionViewportPosition(0) + header()->sectionSize(0);
    return QRect(icon.left() + icon.width(), icon.top(), right - icon.left() - icon.width(), icon.height());
}

QRect CListCtrlEx::GetCellRect(int nItem, int nCol) const {
    if (!IsReportView() || nCol < 0 || nCol >= columnCount()) {
        return QRect();
    }
    const QRect bounds = ItemBounds(nItem);
    if (bounds.isNull()) {
        return QRect();
    }
    int left = bounds.left();
    // Adds up the columns shown before this one, in visual order, because a logical index need not
    // match its place on screen.
    for (int visual = 0; visual < header()->visualIndex(nCol); ++visual) {
        left += header()->sectionSize(header()->logicalIndex(visual));
    }
    // The cell ends at the viewport's edge: a column of 100 that starts at 180 in a viewport of
    // 240 is reported 60 wide.
    const int right = std::min(left + header()->sectionSize(nCol), viewport()->width());
    return QRect(left, bounds.top(), right - left, bounds.height());
}

// Repaints the rows whose look depends on the keyboard focus: the focused row, and selected rows
// unless LVS_SHOWSELALWAYS keeps their highlight the same with or without it.
void CListCtrlEx::RedrawRows() {
    for (int nItem = 0; nItem < GetItemCount(); ++nItem) {
        const UINT state = GetItemState(nItem, LVIS_FOCUSED | LVIS_SELECTED);
        if ((state & LVIS_FOCUSED) || ((state & LVIS_SELECTED) && !(m_dwStyle & LVS_SHOWSELALWAYS))) {
            UpdateRow(nItem);
        }
    }
}

// Starts at the label, since state image and icon lie left of it, and reaches to the viewport's
// edge when the highlight is drawn past the last column. Stopping at the columns would leave old
// highlight there.
void CListCtrlEx::UpdateRow(int nItem) {
    const QRect label = ItemLabel(nItem);
    const QRect bounds = ItemBounds(nItem);
    int right = bounds.left() + bounds.width();
    if (m_bOwnerDrawReport && m_bExtendHighlight) {
        right = std::max(right, viewport()->width());
    }
    viewport()->update(QRect(label.left(), label.top(), right - label.left(), label.height()));
}

void CListCtrlEx::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeWidget::selectionChanged(selected, deselected);
    for (const QItemSelection& rows : {selected, deselected}) {
        // indexes() lists each cell, so a row comes up once per column; Qt merges the repeated
        // requests into one paint.
        for (const QModelIndex& index : rows.indexes()) {
            UpdateRow(index.row());
        }
    }
}

void CListCtrlEx::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeWidget::currentChanged(current, previous);
    for (const QModelIndex& index : {current, previous}) {
        // Either index can be invalid, as when the first row becomes current or the list is
        // emptied.
        if (index.isValid()) {
            UpdateRow(index.row());
        }
    }
}

void CListCtrlEx::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    if (m_bOwnerDrawReport) {
        RedrawRows();
    }
}

void CListCtrlEx::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    m_titleTip.Hide();
    // The focus has already moved on: a label editor inside the list keeps the rows as they are.
    const QWidget* now = QApplication::focusWidget();
    // A focus window outside the list, or none at all, means the list has really lost the focus.
    if (m_bOwnerDrawReport && (!now || !isAncestorOf(now))) {
        RedrawRows();
    }
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
    // The base class moves focus and selection first, so an owner that reads the states on the
    // notification sees the result of the key.
    QTreeWidget::keyPressEvent(event);
    m_titleTip.Hide();
    NotifyOwner();
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Alt with the left button on a cell edits the row's label. The base class is skipped, so the
    // selection stays as it is and the owner is not notified; off the cells it is an ordinary
    // click.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::AltModifier)) {
        int nCol = -1;
        const int nItem = HitTestEx(point, &nCol);
        if (nItem >= 0 && nCol >= 0) {
            setFocus(Qt::MouseFocusReason);
            // Queued so that the editor opens after this mouse press has been handled, when the
            // focus has settled.
            QMetaObject::invokeMethod(
                this, [this, nItem] { EditLabel(nItem); }, Qt::QueuedConnection);
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
    // Comes after the base class has updated the selection, because the tip takes its colours from
    // the row's selected state.
    ShowTipAt(point);
    NotifyOwner();
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event) {
    // No tip while dragging or with a modifier key held.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier) {
        ShowTipAt(event->position().toPoint());
    }
    QTreeWidget::mouseMoveEvent(event);
}

// Offers the text of the cell under the point to the title tip, in the colours of its row. A point
// off the cells returns early and leaves the tip as it is.
void CListCtrlEx::ShowTipAt(const QPoint& point) {
    int nCol = -1;
    const int nItem = HitTestEx(point, &nCol);
    if (nItem < 0) {
        return;
    }
    QRect cell = GetCellRect(nItem, nCol);
    if (header()->visualIndex(nCol) == 0) {
        // setLeft and setTop move one edge and keep the opposite one, so the rectangle grows: by 2
        // pixels on the left for the first column shown, and by 1 at the top for all columns.
        cell.setLeft(cell.left() - 2);
    }
    cell.setTop(cell.top() - 1);
    if (GetItemState(nItem, LVIS_SELECTED)) {
        m_titleTip.SetBkColor(palette().color(QPalette::Active, QPalette::Highlight));
        m_titleTip.SetTextColor(palette().color(QPalette::Active, QPalette::HighlightedText));
    } else {
        m_titleTip.SetBkColor(m_clrTextBk);
        m_titleTip.SetTextColor(m_clrText);
    }
    m_titleTip.Show(cell, topLevelItem(nItem)->text(nCol), 5);
}

// Sends one signal for key and mouse presses alike, without saying which; the list pointer and id
// tell the receiver where it came from, and it must query the list for what changed.
void CListCtrlEx::NotifyOwner() {
    emit OwnerNotify(NotifyHeader{this, m_nID, kOwnerNotifyCode});
}
