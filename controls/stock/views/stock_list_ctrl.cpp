// stock_list_ctrl.cpp: the stock report list: its rows and titles, owner drawing, sorting and the
// commands posted for clicks, keys and scrolling.
#include "controls/stock/views/stock_list_ctrl.h"

#include "controls/stock/stock_fonts.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Keeps rows of CP949 cells in a tree widget, paints them itself and turns the member's input into
// posted commands. Painting, sorting and selection read the stored bytes back through GetCellText.
// m_nRows must follow the tree's real row count, since AddRow inserts at that index. m_nCurrentRow
// marks where the next page of rows begins. Create comes first, then InsertColumns, then rows;
// while Busy() holds, clicks, sorting and selection post nothing to the owner.
constexpr int kCellRole = Qt::UserRole;
constexpr UINT kCodeSearch = 33303;
constexpr int kIconWidth = 16;
constexpr int kIconHeight = 15;
constexpr int kCellMargin = 3;

QColor Rgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

CStockListCtrl::CStockListCtrl() {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    header()->setDefaultAlignment(Qt::AlignCenter);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepAdd) {
            // The bar moves after this signal; its position then is the one it will reach.
            QScrollBar* bar = verticalScrollBar();
            // The sum is held to the maximum so that the step reaching the end equals the limit:
            // value 9, step 1 and maximum 10 give 10. Paging and dragging do not come through
            // here.
            OnVScroll(SB_LINEDOWN, std::min(bar->value() + bar->singleStep(), bar->maximum()),
                      bar->maximum());
        }
    });
}

CStockListCtrl::~CStockListCtrl() = default;

// To be called once per list: a second call would connect the selection signal again and post each
// row change twice.
int CStockListCtrl::Create(CStockScreenState* ctrl, QWidget* parent, HWND owner, UINT id, int points,
                           int align, bool sortable) {
    m_pCtrl = ctrl;
    m_hOwner = owner;
    m_nId = id;
    setObjectName(QString::number(id));
    m_nAlign = align;
    m_bSortable = sortable;
    setParent(parent);
    m_font = CStockUtil::MakeFont(StockFace(), points);
    setFont(m_font);
    m_crText = palette().color(QPalette::HighlightedText);
    m_crBack = palette().color(QPalette::Highlight);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!Busy() && current.isValid()) {
                    // The text is stored before the command is posted, so it is ready when the
                    // owner handles it. Selections made by the program, such as SelectCurrentRow,
                    // come through here too.
                    m_strSelected = GetCellText(current.row(), 0);
                    PostOwner(ID_STOCK_ROWSELECTED);
                }
            });
    show();
    return 1;
}

int CStockListCtrl::CreateImageList(const QPixmap& icon) {
    // A null icon is accepted and gives 0. DrawItem still leaves its 16 pixels free, so the text
    // stays in place.
    m_icon = icon.isNull() ? QPixmap() : icon.scaled(kIconWidth, kIconWidth);
    return m_icon.isNull() ? 0 : 1;
}

bool CStockListCtrl::InsertColumns(const std::vector<std::string>& titles) {
    // The count is tested before anything changes, so a refused call leaves the present columns as
    // they were.
    if (titles.size() > static_cast<std::size_t>(kStockListMaxColumns)) {
        return false;
    }
    m_nColumns = static_cast<int>(titles.size());
    m_titles.assign(m_nColumns, std::string());
    setColumnCount(m_nColumns);
    for (int i = 0; i < m_nColumns; ++i) {
        m_bDescending[i] = false;
        SetTitle(i, titles[i]);
        // Columns stay closed until SetColumnWidths opens them.
        setColumnWidth(i, 0);
    }
    return true;
}

int CStockListCtrl::SetColumnWidths(int width, const std::vector<int>& weights) {
    const std::vector<int> widths = StockColumnWidths(m_nColumns, width, weights, this->width());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        setColumnWidth(static_cast<int>(i), widths[i]);
    }
    return widths.empty() ? 0 : 1;
}

void CStockListCtrl::AddRow(const std::vector<std::string>& cells) {
    auto* item = new QTreeWidgetItem();
    for (int column = 0; column < m_nColumns; ++column) {
        // The last column is a filler and gets a blank whatever the caller passes. With four
        // columns, three cells fill columns 0 to 2; missing or empty cells become a blank and
        // surplus ones are ignored.
        const bool filler = column == m_nColumns - 1;
        const bool given =
            !filler && static_cast<std::size_t>(column) < cells.size() && !cells[column].empty();
        const std::string text(given ? std::string_view(cells[column]) : std::string_view(" "));
        // The CP949 bytes are kept beside the Unicode text so that reading a cell back needs no
        // conversion.
        item->setData(column, kCellRole, QByteArray(text.data(), static_cast<int>(text.size())));
        item->setText(column, platform::FromCp949(text));
    }
    // A row holds the 16-pixel icon and the font's Korean glyphs whole.
    item->setSizeHint(0, QSize(0, std::max(kIconWidth, QFontMetrics(font()).height()) + 2));
    insertTopLevelItem(m_nRows, item);
    ++m_nRows;
}

// Selects the first row of the page just added, then moves the mark to the end. After a first page
// of 20 rows, row 0 is selected and the mark becomes 20; a second page then selects row 20. If no
// row was added, the selection stays.
void CStockListCtrl::SelectCurrentRow() {
    if (m_nCurrentRow >= 0 && m_nCurrentRow < m_nRows) {
        const QModelIndex index = model()->index(m_nCurrentRow, 0);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_nCurrentRow = m_nRows;
}

void CStockListCtrl::SetCurrentRow(int row) {
    m_nCurrentRow = row;
    SelectCurrentRow();
}

// Must run before SelectCurrentRow, which moves the mark past the last row. With 40 rows, 10
// visible and the mark at 20, scrolling to the last row puts row 30 on top; row 20 would be
// hidden, so it is scrolled to the top instead.
void CStockListCtrl::EnsureRowsVisible() {
    if (!m_bAutoScroll || m_nRows == 0) {
        return;
    }
    scrollToItem(topLevelItem(m_nRows - 1));
    const QModelIndex top = indexAt(QPoint(1, 1));
    if (m_nCurrentRow >= 0 && m_nCurrentRow < m_nRows && top.isValid() && top.row() > m_nCurrentRow) {
        scrollToItem(topLevelItem(m_nCurrentRow), QAbstractItemView::PositionAtTop);
    }
}

void CStockListCtrl::ClickRow(int row) {
    if (row >= 0 && row < m_nRows) {
        SetCurrentRow(row);
        scrollToItem(topLevelItem(row));
    }
}

std::string CStockListCtrl::GetCellText(int row, int column) const {
    const QTreeWidgetItem* item = row >= 0 && row < m_nRows ? topLevelItem(row) : nullptr;
    if (item == nullptr || column < 0 || column >= m_nColumns) {
        return {};
    }
    return ReadBackCell(GetItemText(row, column));
}

std::string CStockListCtrl::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = row >= 0 && row < m_nRows ? topLevelItem(row) : nullptr;
    if (item == nullptr || column < 0 || column >= m_nColumns) {
        return {};
    }
    const QByteArray bytes = item->data(column, kCellRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string CStockListCtrl::GetColumnTitle(int column) const {
    return StripSortMark(ColumnTitleText(column));
}

std::string CStockListCtrl::ColumnTitleText(int column) const {
    if (column < 0 || column >= m_nColumns) {
        return {};
    }
    return platform::TruncateDbcs(m_titles[column], kStockCellBuffer - 1);
}

void CStockListCtrl::SetTitle(int column, const std::string& title) {
    m_titles[column] = title;
    headerItem()->setText(column, platform::FromCp949(title));
    headerItem()->setTextAlignment(column, Qt::AlignCenter);
}

void CStockListCtrl::Reset() {
    clear();
    m_nRows = 0;
    m_bAutoScroll = false;
    m_bHighlight = false;
    m_nCurrentRow = 0;
    for (int i = 0; i < m_nColumns; ++i) {
        // The columns and their titles survive a reset; each title only loses its sort mark.
        SetTitle(i, GetColumnTitle(i));
        m_bDescending[i] = false;
    }
}

void CStockListCtrl::OnColumnClick(int column) {
    if (Busy() || !m_bSortable || column < 0 || column >= m_nColumns) {
        return;
    }
    std::vector<std::string> keys;
    for (int row = 0; row < m_nRows; ++row) {
        keys.push_back(GetCellText(row, column));
    }
    // The old mark goes first, so a second click on the same column marks a clean title.
    if (m_nSortColumn != -1 && m_nSortColumn < m_nColumns) {
        SetTitle(m_nSortColumn, GetColumnTitle(m_nSortColumn));
    }
    const bool descending = m_bDescending[column];
    SetTitle(column, MarkSortTitle(GetColumnTitle(column), descending));
    m_nSortColumn = column;
    // The title shows the direction used now, while the flag holds the one for the next click.
    // Each column keeps its own.
    m_bDescending[column] = !descending;

    // The result lists old row numbers in their new order: 2, 0, 1 puts old row 2 on top. The
    // cells are copied out before clear() deletes the items, without the filler, which AddRow
    // supplies again.
    const std::vector<int> order = StockSortOrder(keys, column != 0, descending);
    std::vector<std::vector<std::string>> rows;
    for (int row : order) {
        std::vector<std::string> cells;
        for (int c = 0; c + 1 < m_nColumns; ++c) {
            cells.push_back(GetCellText(row, c));
        }
        rows.push_back(std::move(cells));
    }
    {
        // The rebuild is no member's choice: it selects no row on the owner's behalf.
        const QSignalBlocker block(selectionModel());
        clear();
        // clear() leaves this count alone; without the zero AddRow would insert past the end of
        // the empty tree.
        m_nRows = 0;
        for (const auto& cells : rows) {
            AddRow(cells);
        }
    }
    m_nCurrentRow = 0;
    if (m_nRows > 0) {
        scrollToItem(topLevelItem(0));
    }
    // Signals are free again here, so the new top row is announced as selected before the sorted
    // command is posted. The mark ends up behind the last row, ready for a further page.
    SelectCurrentRow();
    PostOwner(ID_STOCK_LISTSORTED);
}

// Only a line-down step that reaches the end asks for more titles, and only on screens 73 and 74.
void CStockListCtrl::OnVScroll(int code, int position, int limit) {
    if (m_pCtrl == nullptr || code != SB_LINEDOWN || position != limit || Busy()) {
        return;
    }
    const int screen = m_pCtrl->ScreenNumber();
    if (screen == 73 || screen == 74) {
        PostControl(ID_STOCK_NEXTLIST);
    }
}

void CStockListCtrl::PostOwner(UINT id) const {
    ::PostMessage(m_hOwner, WM_COMMAND, id, 0);
}

void CStockListCtrl::PostControl(UINT id) const {
    if (m_pCtrl != nullptr) {
        ::PostMessage(m_pCtrl->CommandWindow(), WM_COMMAND, id, 0);
    }
}

void CStockListCtrl::NotifySelected(UINT id) {
    const QModelIndex current = currentIndex();
    // The current row must also be selected; a current row alone opens nothing.
    if (Busy() || !current.isValid() || !selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        return;
    }
    m_strSelected = GetCellText(current.row(), 0);
    PostOwner(id);
}

void CStockListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && m_pCtrl != nullptr &&
        InputKindTakesCodes(m_pCtrl->InputKind())) {
        // The right click ends here, so it opens the code search without moving the selection.
        PostControl(kCodeSearch);
        return;
    }
    if (event->button() == Qt::LeftButton && Busy()) {
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // The base class has already made the clicked row current. A click on the row that was
        // current raises no change signal, so the command is posted here; a click on another row
        // can post it twice, and the owner must accept that.
        NotifySelected(ID_STOCK_ROWSELECTED);
    }
}

void CStockListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Busy()) {
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        NotifySelected(ID_STOCK_ROWOPEN);
    }
}

void CStockListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        NotifySelected(ID_STOCK_ROWOPEN);
        return;
    }
    // Arrow keys move the current row in the base class, and the connection made in Create then
    // announces it.
    QTreeWidget::keyPressEvent(event);
}

void CStockListCtrl::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    m_nClientWidth = viewport()->width();
}

void CStockListCtrl::paintEvent(QPaintEvent* event) {
    // Every erase takes the system's window colours for unselected rows.
    m_crText = palette().color(QPalette::Text);
    m_crBack = palette().color(QPalette::Base);
    QTreeWidget::paintEvent(event);
}

void CStockListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = selectionModel()->isRowSelected(index.row(), QModelIndex()) ||
                          (currentIndex().isValid() && currentIndex().row() == index.row() && hasFocus());
    // The base drawRow is not called, so the tree's own item painting does not run and DrawItem
    // must paint the whole row.
    DrawItem(painter, option.rect, index.row(), selected);
}

void CStockListCtrl::DrawItem(QPainter* painter, const QRect& bounds, int row, bool selected) const {
    painter->save();
    const int left = header()->sectionViewportPosition(0);
    // The left edge turns negative when the list is scrolled sideways. Scrolled by 40 in a
    // 300-pixel view, the band starts at -40 and is 340 wide, so it still reaches the right edge.
    const QRect band(left, bounds.top(), std::max(m_nClientWidth, viewport()->width()) - left,
                     bounds.height());
    QColor text = selected ? palette().color(QPalette::HighlightedText) : m_crText;
    painter->fillRect(band, selected ? palette().color(QPalette::Highlight) : m_crBack);
    const int screen = m_pCtrl != nullptr ? m_pCtrl->ScreenNumber() : 0;
    // Fills a cell's background, so it must run before the cell's text is drawn. Selected rows
    // keep the highlight band.
    const auto tint = [&](const QRect& cell, int column) {
        if (selected || !m_bHighlight) {
            return;
        }
        const auto colour = StockCellTint(screen, column);
        painter->fillRect(cell, colour ? Rgb(*colour) : m_crBack);
    };
    painter->setFont(font());

    const int column0Width = header()->sectionSize(0);
    const QRect label(left + kIconWidth, bounds.top(), std::max(0, column0Width - kIconWidth),
                      bounds.height());
    tint(label, 0);
    if (!m_icon.isNull()) {
        // In a row 18 pixels high the 15-pixel icon starts 1 pixel down.
        const QRect place(left, bounds.top() + (bounds.height() - kIconHeight) / 2, kIconWidth, kIconHeight);
        painter->drawPixmap(place, m_icon);
        if (selected) {
            QColor blend = palette().color(QPalette::Highlight);
            blend.setAlpha(128);
            painter->fillRect(place, blend);
        }
    }
    painter->setPen(text);
    painter->drawText(label.adjusted(kCellMargin, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      platform::FromCp949(GetCellText(row, 0)));

    for (int column = 1; column < m_nColumns; ++column) {
        const QRect cell(header()->sectionViewportPosition(column), bounds.top(),
                         header()->sectionSize(column), bounds.height());
        const std::string value = GetCellText(row, column);
        if (!selected) {
            // The text colour carries over from column to column: Keep leaves the colour of the
            // cell before it, so such a cell after a red one is red too. Selected rows skip this
            // and stay in one colour.
            switch (SignColourOf(value)) {
            case StockSignColour::Red:
                text = QColor(255, 0, 0);
                break;
            case StockSignColour::Blue:
                text = QColor(0, 0, 255);
                break;
            case StockSignColour::Normal:
                text = m_crText;
                break;
            case StockSignColour::Keep:
                break;
            }
            tint(cell, column);
        }
        painter->setPen(text);
        int align = Qt::AlignVCenter | Qt::TextSingleLine;
        QRect area = cell.adjusted(0, 0, -kCellMargin, 0);
        if (m_nAlign == 1) {
            align |= Qt::AlignRight;
        } else if (m_nAlign == 0) {
            align |= Qt::AlignLeft;
        } else {
            align |= Qt::AlignHCenter;
            // Centred text uses the full cell; the right margin would shift it off centre.
            area = cell;
        }
        painter->drawText(area, align, platform::FromCp949(value));
    }
    painter->restore();
}
