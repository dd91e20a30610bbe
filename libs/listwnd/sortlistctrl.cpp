// sortlistctrl.cpp: the list's columns and rows, drawing, keys and mouse, end-of-list and
// right-click signals, sorting and the hover tip. The text search is in sortlist_find.cpp.
#include "listwnd/sortlistctrl.h"

#include "listwnd/cell_text.h"
#include "listwnd/hovertipwnd.h"
#include "listwnd/keywordfinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/mouse_messages.h"
#include "listwnd/owner_link.h"
#include "listwnd/sortlist_delegate.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <new>

namespace {

// "안내" (information)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
// "CreateImageList 함수를 먼저 실행해야 합니다." (run CreateImageList first)
constexpr char kNoImageList[] = "CreateImageList \xC7\xD4\xBC\xF6\xB8\xA6 \xB8\xD5\xC0\xFA "
                                "\xBD\xC7\xC7\xE0\xC7\xD8\xBE\xDF \xC7\xD5\xB4\xCF\xB4\xD9.";
// "메모리 부족으로 정렬할 수 없습니다." (not enough memory to sort)
constexpr char kNoMemoryToSort[] = "\xB8\xDE\xB8\xF0\xB8\xAE \xBA\xCE\xC1\xB7\xC0\xB8\xB7\xCE "
                                   "\xC1\xA4\xB7\xC4\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// The sort arrows "▲" and "▼", two bytes each.
constexpr char kArrowUp[] = "\xA1\xE3";
constexpr char kArrowDown[] = "\xA1\xE5";
// The sort code cuts this many bytes from the front of a marked title, so it must match the length
// of both arrows.
constexpr std::size_t kArrowBytes = 2;

} // namespace

CSortListCtrl::CSortListCtrl() : m_pDelegate(std::make_unique<CSortListDelegate>(*this)) {
    m_nDoubleClickTime = listwnd::ReadDoubleClickTime();
    setModel(&m_model);
    // The view does not take ownership of a delegate, so m_pDelegate keeps it alive.
    setItemDelegate(m_pDelegate.get());
    setRootIsDecorated(false);
    setIndentation(0);
    // The view may then take one row's height for all of them, which fits sizeHint as it does not
    // depend on the row.
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One scroll step per row, as the list's line arithmetic expects.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Qt's own sorting stays off; a header click goes to SortByColumn, which reorders the model
    // itself.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Without tracking, move events arrive only while a button is held, and the hover tip needs
    // them without one.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    const QPalette pal = palette();
    m_look.text = pal.color(QPalette::Text);
    m_look.rowBack = pal.color(QPalette::Base);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(action); });
}

CSortListCtrl::~CSortListCtrl() {
    // The find dialog goes first: it may still hold this list as its view.
    m_pFindDlg.reset();
    KillTimer(kRightClickTimer);
}

// Attaches the list to its parent and makes it visible. The final show is needed because setParent
// hides a widget. The font is set before the tip is created, so that the tip gets the final one.
BOOL CSortListCtrl::Create(QWidget* parent, UINT id, DWORD style, const QFont* font) {
    if (!parent) {
        return FALSE;
    }
    m_nId = id;
    m_look.style = style;
    setParent(parent);
    setObjectName(QString::number(id));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (font) {
        setFont(*font);
    }
    // The tip shows a cell in the font the list measured it with.
    const QFont listFont = this->font();
    m_pTip = std::make_unique<CHoverTipWnd>();
    m_pTip->Create(this, 0, &listFont, QColor(), QColor());
    show();
    return TRUE;
}

// Returns the real index, which is lower than the requested one when that lies beyond the end, or
// -1 for a negative column or format. m_nColumnCount is counted apart from the model's columns: it
// rises here and falls only in ForgetColumn.
int CSortListCtrl::InsertColumn(int column, int format, const std::string& title, int width) {
    if (column < 0 || format < 0) {
        return -1;
    }
    const int index = m_model.InsertColumn(column, title, format);
    header()->resizeSection(index, width);
    ++m_nColumnCount;
    return index;
}

// Leaves m_nColumnCount as it is. Deleting the sorted column also drops the sort mark, so a later
// sort does not try to strip an arrow from another title.
BOOL CSortListCtrl::DeleteColumn(int column) {
    if (column == m_nSortedColumn) {
        m_nSortedColumn = -1;
    }
    return m_model.DeleteColumn(column) ? TRUE : FALSE;
}

void CSortListCtrl::ForgetColumn() {
    m_nColumnCount = std::max(0, m_nColumnCount - 1);
}

BOOL CSortListCtrl::SetColumnText(int column, const std::string& text) {
    if (column < 0 || column >= m_model.columnCount()) {
        return FALSE;
    }
    m_model.SetColumnTitle(column, text);
    return TRUE;
}

std::string CSortListCtrl::GetColumnText(int column) const {
    return column >= 0 && column < m_model.columnCount() ? m_model.ColumnTitle(column) : std::string();
}

int CSortListCtrl::GetColumnFormat(int column) const {
    return column >= 0 && column < m_model.columnCount() ? m_model.ColumnFormat(column) : -1;
}

int CSortListCtrl::GetColumnWidth(int column) const {
    return header()->sectionSize(column);
}

int CSortListCtrl::GetItemCount() const {
    return m_model.rowCount();
}

// Splits a record at '|' and spreads it over the row's cells, overwriting an existing row or
// adding a new one. Fields beyond the last column are ignored. Returns the row actually used, or
// -1 for a negative row or a list without columns.
int CSortListCtrl::SetRow(int row, const std::string& record, int image) {
    if (row < 0) {
        return -1;
    }
    CBufferParser parser;
    // The length includes the terminating zero byte.
    parser.DoParsing(record.c_str(), static_cast<int>(record.size()) + 1, '|');
    const int cells = std::min(parser.GetCount(), m_model.columnCount());
    if (parser.GetCount() == 0) {
        return row;
    }
    if (cells == 0) {
        return -1;
    }
    // Column 0 has to come first because it is the one that creates a missing row.
    SetCell(row, 0, parser.GetAt(0), image);
    // A new row is placed at the end at the latest: asking for row 10 in a list of 4 adds row 4,
    // and min(10, 5 - 1) gives 4 for the remaining cells.
    const int placed = std::min(row, m_model.rowCount() - 1);
    for (int column = 1; column < cells; ++column) {
        SetCell(placed, column, parser.GetAt(column), image);
    }
    return placed;
}

// Only column 0 can add a row; any other column needs the row to exist and otherwise fails. The
// image counts only when a row is added, so changing the picture of an existing row takes
// SetItemImage.
BOOL CSortListCtrl::SetCell(int row, int column, const std::string& text, int image) {
    if (row < 0 || column < 0 || column >= m_model.columnCount()) {
        return FALSE;
    }
    if (column == 0) {
        if (row < m_model.rowCount()) {
            m_model.SetCell(row, 0, text);
        } else {
            m_model.InsertRow(row, text, image < 0 ? 0 : image);
        }
        return TRUE;
    }
    if (row >= m_model.rowCount()) {
        return FALSE;
    }
    m_model.SetCell(row, column, text);
    return TRUE;
}

std::string CSortListCtrl::GetCellText(int row, int column) const {
    if (row < 0 || row >= m_model.rowCount() || column < 0 || column >= m_model.columnCount()) {
        return {};
    }
    return m_model.Cell(row, column);
}

// The separator follows each cell, the last one included: cells "a" and "b" give "a|b|" with bars
// and "a b " without. FindNext searches the second form.
std::string CSortListCtrl::GetRowText(int row, BOOL bars) const {
    std::string text;
    if (row < 0 || row >= m_model.rowCount()) {
        return text;
    }
    for (int column = 0; column < m_model.columnCount(); ++column) {
        text += m_model.Cell(row, column);
        text += bars ? '|' : ' ';
    }
    return text;
}

// Images belong to the row and are drawn in column 0, so any other sub-item is refused. A negative
// image is stored as it is, and the delegate then draws none.
BOOL CSortListCtrl::SetItemImage(int row, int subItem, int image, const std::string* text) {
    if (subItem != 0 || row < 0 || row >= m_model.rowCount()) {
        return FALSE;
    }
    m_model.SetImage(row, image);
    if (text) {
        m_model.SetCell(row, 0, *text);
    }
    return TRUE;
}

int CSortListCtrl::GetItemImage(int row) const {
    return row >= 0 && row < m_model.rowCount() ? m_model.Image(row) : -1;
}

BOOL CSortListCtrl::DeleteAllItems() {
    m_model.DeleteAllRows();
    m_nTipRow = -1;
    return TRUE;
}

// Takes a strip of images lying side by side, each imageWidth wide. The size they are drawn at is
// set separately by SetImageList, which has to come afterwards.
BOOL CSortListCtrl::CreateImageList(const QPixmap& strip, int imageWidth, int, QColor mask, BOOL showImages) {
    if (strip.isNull() || imageWidth <= 0) {
        return FALSE;
    }
    QPixmap images = strip;
    if (mask.isValid()) {
        // Pixels of the mask colour become transparent, so the row's fill shows through them.
        images.setMask(strip.createMaskFromColor(mask, Qt::MaskInColor));
    }
    m_look.images = images;
    m_look.imageWidth = imageWidth;
    m_look.showImages = showImages;
    return TRUE;
}

void CSortListCtrl::SetImageList(int drawWidth, int drawHeight) {
    if (m_look.images.isNull()) {
        platform::MessageBox(this, kNoImageList, kInfo, platform::MB_OK);
        return;
    }
    m_look.drawWidth = drawWidth;
    m_look.drawHeight = drawHeight;
    // The drawing height feeds into the delegate's sizeHint, so the rows have to be laid out
    // again.
    doItemsLayout();
}

BOOL CSortListCtrl::IsRowSelected(int row) const {
    return row >= 0 && row < m_model.rowCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

int CSortListCtrl::GetFirstSelected() const {
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (IsRowSelected(row)) {
            return row;
        }
    }
    return -1;
}

int CSortListCtrl::GetLastSelected() const {
    for (int row = m_model.rowCount() - 1; row >= 0; --row) {
        if (IsRowSelected(row)) {
            return row;
        }
    }
    return -1;
}

// Also makes the row current, which moves the focus frame to it. Without exclusive, the rows
// selected before stay selected.
BOOL CSortListCtrl::SelectRow(int row, BOOL exclusive) {
    if (row < 0 || row >= m_model.rowCount()) {
        return FALSE;
    }
    const QModelIndex index = m_model.index(row, 0);
    auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (exclusive) {
        flags |= QItemSelectionModel::Clear;
    }
    selectionModel()->setCurrentIndex(index, flags);
    return TRUE;
}

int CSortListCtrl::GetTopIndex() const {
    // The point just inside the viewport's corner hits the topmost visible row; an empty list
    // gives 0.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CSortListCtrl::ScrollRowToLine(int row, int line) {
    if (row < 0 || row >= m_model.rowCount()) {
        return -1;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + (row - line - GetTopIndex()));
    return 0;
}

// The colours are kept twice: drawRow and the delegate read m_look, while the view's own painting
// uses the palette.
void CSortListCtrl::SetColors(QColor text, QColor background, BOOL redraw) {
    m_look.text = text;
    m_look.rowBack = background;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, background);
    setPalette(pal);
    if (redraw) {
        viewport()->repaint();
    }
}

void CSortListCtrl::SetListFont(const QFont& font) {
    setFont(font);
    if (m_pTip) {
        m_pTip->setFont(font);
    }
    doItemsLayout();
}

// More than three values are refused as a whole. Fewer replace only the first ones and leave the
// others unchanged.
void CSortListCtrl::SetHitThresholds(const int* values, int count) {
    if (!values || count > 3) {
        return;
    }
    std::copy(values, values + std::max(count, 0), m_look.thresholds);
}

// The first threshold reached decides, so they must be in descending order: with 1000, 500 and
// 100, a count of 600 takes the second colour. An invalid colour means none was reached, and the
// delegate then keeps the normal text colour.
QColor CSortListCtrl::HitColor(int row) const {
    if (m_look.hitValueColumn < 0 || m_look.hitColoredColumn < 0 || row < 0 || row >= m_model.rowCount()) {
        return {};
    }
    const std::string value = m_model.Cell(row, m_look.hitValueColumn).substr(0, 15);
    const int number = listwnd::LeadingNumber(value);
    for (int i = 0; i < 3; ++i) {
        if (number >= m_look.thresholds[i]) {
            return m_look.hitColors[i];
        }
    }
    return {};
}

// Paints in layers: the fill first, then the visible cells through the delegate, and the focus
// frame last so that nothing covers it.
void CSortListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const int row = index.row();
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    // A selected row loses its highlight when the list has no focus, unless the style asks to show
    // it always.
    const bool highlighted = selected && (hasFocus() || (m_look.style & LVS_SHOWSELALWAYS));
    // The area runs to the viewport's right edge, so the fill and the focus frame also cover the
    // space after the last column.
    const QRect area(option.rect.left(), option.rect.top(), viewport()->width() - option.rect.left(),
                     option.rect.height());
    painter->fillRect(area, highlighted ? palette().color(QPalette::Highlight) : m_look.rowBack);

    QStyleOptionViewItem cellOption = option;
    cellOption.font = font();
    cellOption.palette = palette();
    // The delegate goes by State_Selected alone, so the flag is set or cleared here to match the
    // fill just painted.
    cellOption.state =
        highlighted ? (option.state | QStyle::State_Selected) : (option.state & ~QStyle::State_Selected);
    for (int column = 0; column < m_model.columnCount(); ++column) {
        if (header()->isSectionHidden(column)) {
            continue;
        }
        cellOption.rect = QRect(header()->sectionViewportPosition(column), option.rect.top(),
                                header()->sectionSize(column), option.rect.height());
        itemDelegate()->paint(painter, cellOption, m_model.index(row, column));
    }
    if (currentIndex().row() == row && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area;
        focus.backgroundColor = highlighted ? palette().color(QPalette::Highlight) : m_look.rowBack;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
}

void CSortListCtrl::PostToOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
    listwnd::PostToOwner(this, msg, wParam, lParam);
}

// Asks the owner for more rows when a down key finds the same selection and scroll position as the
// one before, meaning that key moved nothing. In a list ending at row 9, the key that reaches row
// 9 recorded 8, the next records 9, and the one after that posts WM_NEEDMOREROWS.
void CSortListCtrl::OnDownKey() {
    const int last = GetLastSelected();
    const int scroll = verticalScrollBar()->value();
    if (last == m_nLastRow && scroll == m_nLastScroll) {
        ++m_nRepeat;
        if (m_nRepeat >= 1) {
            m_nRepeat = 0;
            PostToOwner(WM_NEEDMOREROWS, m_nId, 0);
        }
    } else {
        m_nLastRow = last;
        m_nLastScroll = scroll;
        m_nRepeat = 0;
    }
}

// Qt has already moved the slider position when it reports the action. At a maximum of 40, the
// step from 39 remembers 40; another step stays at 40, matches the mark and asks for more rows.
void CSortListCtrl::OnScrollAction(int action) {
    const int position = verticalScrollBar()->sliderPosition();
    if (action == QAbstractSlider::SliderSingleStepAdd && position == m_nScrollMark) {
        PostToOwner(WM_NEEDMOREROWS, m_nId, 0);
    }
    // Every scroll ends with the position remembered.
    m_nScrollMark = position;
}

void CSortListCtrl::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    if ((key == Qt::Key_Down || key == Qt::Key_PageDown) &&
        !(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
        OnDownKey();
    } else if (key == Qt::Key_Up || key == Qt::Key_PageUp) {
        // Moving up forgets the remembered state, so the next down key only records again and does
        // not ask for rows.
        m_nRepeat = 0;
        m_nLastRow = -1;
        m_nLastScroll = -1;
    }
    if (mods & Qt::AltModifier) {
        if (key == Qt::Key_L) {
            PostToOwner(WM_COMMAND, ID_CAPTURE_START, 0);
        } else if (key == Qt::Key_C) {
            PostToOwner(WM_COMMAND, ID_CAPTURE_STOP, 0);
        }
    }
    if (key == Qt::Key_Escape) {
        PostToOwner(WM_VIEWESCAPE, m_nId, 0);
    }
    if (key == Qt::Key_F && (mods & Qt::ControlModifier)) {
        // Comes back through WindowProc to OnFindCommand, where 1 and 1 mean opening the dialog.
        PostMessage(WM_FINDCOMMAND, 1, 1);
    }
    // Called last because OnDownKey must see the selection as it was before this key moves it.
    QTreeView::keyPressEvent(event);
}

// Tells a single right click from a double one. The first press sets the flag and starts the
// timer; a second press before it fires clears the flag, so the timer then reports nothing. Both
// press handlers must call this for the toggle to stay in step.
void CSortListCtrl::OnRightButtonDown() {
    m_bRightPending = !m_bRightPending;
    if (m_bRightPending) {
        KillTimer(kRightClickTimer);
        SetTimer(kRightClickTimer, static_cast<UINT>(m_nDoubleClickTime));
    }
}

void CSortListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        OnRightButtonDown();
    }
    QTreeView::mousePressEvent(event);
}

void CSortListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports a second press within its own double-click time as a double click.
    if (event->button() == Qt::RightButton) {
        OnRightButtonDown();
    }
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::RightButton) {
        emit rightDoubleClicked();
    }
}

void CSortListCtrl::mouseMoveEvent(QMouseEvent* event) {
    UpdateTip(event->position().toPoint());
    QTreeView::mouseMoveEvent(event);
}

void CSortListCtrl::UpdateTip(QPoint pos) {
    if (!m_pTip) {
        return;
    }
    m_pTip->HideTip();
    const QModelIndex hit = indexAt(pos);
    if (!hit.isValid()) {
        m_nTipRow = -1;
        return;
    }
    const int row = hit.row();
    if (row == m_nTipRow) {
        return;
    }
    const QFontMetrics metrics(font());
    const int columns = m_model.columnCount();
    // Starts left of the viewport when the list is scrolled sideways, so the column edges match
    // the mouse position.
    int left = -header()->offset();
    for (int column = 0; column < columns; ++column) {
        const bool last = column == columns - 1;
        // The last column counts as reaching the viewport's right edge, so the empty space beside
        // it belongs to it too.
        const int width = last ? std::max(header()->sectionSize(column), viewport()->width() - left)
                               : header()->sectionSize(column);
        if (pos.x() >= left && pos.x() < left + width) {
            const std::string& text = m_model.Cell(row, column);
            const int textWidth = metrics.horizontalAdvance(platform::FromCp949(text));
            // A first column 100 pixels wide with 16-pixel images leaves 100 - 6 - 16 = 78 for the
            // text. A text that fits gets no tip.
            const int room = width - 6 - (column == 0 ? m_look.drawWidth : 0);
            if (textWidth <= room) {
                m_nTipRow = -1;
                return;
            }
            const QRect rowRect = visualRect(hit);
            const int right = left + header()->sectionSize(column);
            int tipLeft = left + 5;
            if (column == 0) {
                tipLeft = left + m_look.drawWidth + 2;
            } else if ((m_model.ColumnFormat(column) & listwnd::LVCFMT_JUSTIFYMASK) ==
                       listwnd::LVCFMT_RIGHT) {
                // Right-aligned text is covered from its right end, so the tip extends to the left
                // over the neighbouring columns.
                tipLeft = right - 4 - textWidth;
            }
            const QPoint topLeft = viewport()->mapToGlobal(QPoint(tipLeft, rowRect.top()));
            m_pTip->SetTip(topLeft.x(), topLeft.y(), topLeft.x() + textWidth,
                           topLeft.y() + rowRect.height() - 1, text);
            m_pTip->ShowTip();
            m_nTipRow = row;
            return;
        }
        left += width;
    }
    m_nTipRow = -1;
}

// Turns a mouse message into Qt events. The position is relative to the list, frame included,
// while the events go to the viewport, hence the mapping. A press is always followed by its
// release, so the view is not left with a button held down.
void CSortListCtrl::ReplayClick(UINT msg, LPARAM lParam) {
    const QPoint pos = viewport()->mapFrom(this, listwnd::PointFromLParam(lParam));
    const QPointF global = viewport()->mapToGlobal(QPointF(pos));
    const Qt::MouseButton button = msg == WM_RBUTTONDOWN   ? Qt::RightButton
                                   : msg == WM_MBUTTONDOWN ? Qt::MiddleButton
                                                           : Qt::LeftButton;
    const QEvent::Type type =
        msg == WM_LBUTTONDBLCLK ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
    QMouseEvent press(type, QPointF(pos), global, button, button, QApplication::keyboardModifiers());
    QApplication::sendEvent(viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, button, Qt::NoButton,
                        QApplication::keyboardModifiers());
    QApplication::sendEvent(viewport(), &release);
}

// Sorts by the clicked column and shows the direction as an arrow in front of its title. The arrow
// is part of the stored title, so it has to be cut off before a new one is added.
void CSortListCtrl::SortByColumn(int column) {
    if (column < 0 || column >= m_model.columnCount()) {
        return;
    }
    std::string title = m_model.ColumnTitle(column);
    const bool numeric = listwnd::IsNumericTitle(title);
    if (column == m_nSortedColumn) {
        // A second click on the same column only turns the direction round.
        m_bAscending = !m_bAscending;
        title.erase(0, std::min(kArrowBytes, title.size()));
    } else {
        // A newly chosen column starts descending if it is numeric, with the largest values on
        // top, and ascending otherwise.
        m_bAscending = FALSE;
        if (m_nSortedColumn >= 0 && m_nSortedColumn < m_model.columnCount()) {
            std::string previous = m_model.ColumnTitle(m_nSortedColumn);
            previous.erase(0, std::min(kArrowBytes, previous.size()));
            m_model.SetColumnTitle(m_nSortedColumn, previous);
        }
        m_nSortedColumn = column;
        if (!numeric) {
            m_bAscending = TRUE;
        }
    }
    m_model.SetColumnTitle(column, (m_bAscending ? kArrowUp : kArrowDown) + title);

    // Read before Reorder, because the model reset clears the selection.
    const int lastSelected = GetLastSelected();
    std::vector<int> order;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::vector<std::string> cells(m_model.rowCount());
        for (int row = 0; row < m_model.rowCount(); ++row) {
            // Sorting works on copies of the cells; the model's rows are not moved until the order
            // is complete.
            cells[row] = m_model.Cell(row, column);
        }
        order = listwnd::SortedRowOrder(cells, numeric, m_bAscending);
    } catch (const std::bad_alloc&) {
        QApplication::restoreOverrideCursor();
        platform::MessageBox(this, kNoMemoryToSort, kInfo, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    m_model.Reorder(order);
    m_nTipRow = -1;
    if (lastSelected >= 0) {
        // The order lists former rows by new position, so the place where the old index is found
        // is the new row: with {2, 0, 1}, former row 0 is now row 1. Of several selected rows,
        // only the last one is selected again.
        const int now = static_cast<int>(std::find(order.begin(), order.end(), lastSelected) - order.begin());
        scrollTo(m_model.index(now, 0));
        SelectRow(now, TRUE);
        setFocus();
    }
    QApplication::restoreOverrideCursor();
}

// Removes the arrow and forgets the sorted column but leaves the rows in their present order. The
// next click on any column then counts as a first one.
void CSortListCtrl::ClearSortMark() {
    if (m_nSortedColumn >= 0 && m_nSortedColumn < m_model.columnCount()) {
        std::string title = m_model.ColumnTitle(m_nSortedColumn);
        title.erase(0, std::min(kArrowBytes, title.size()));
        m_model.SetColumnTitle(m_nSortedColumn, title);
    }
    m_nSortedColumn = -1;
    m_bAscending = FALSE;
}

LRESULT CSortListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kRightClickTimer && m_bRightPending) {
            // Cleared before posting, so a further timer message without a new press does nothing.
            m_bRightPending = FALSE;
            PostToOwner(WM_VIEWRCLICK, m_nId, 0);
        }
        return 0;
    case WM_FINDCOMMAND:
        OnFindCommand(wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ReplayClick(msg, lParam);
        return 0;
    default:
        return 0;
    }
}
