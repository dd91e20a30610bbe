// death_list_ctrl.cpp: the problem list's rows, sorting, paging, opening and tip window.
#include "controls/tesuji/death_list_ctrl.h"

#include "chatcommon/chat_profile.h"
#include "controls/tesuji/death_host_wnd.h"
#include "controls/tesuji/death_list.h"
#include "controls/tesuji/reriv_frame.h"
#include "controls/tesuji/screen_area.h"
#include "controls/tesuji/tesuji_ctrl.h"
#include "controls/tesuji/tesuji_registry.h"
#include "controls/tesuji/tesuji_resources.h"
#include "listwnd/cell_text.h"
#include "platform/text/cp949.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace tesuji {

namespace {

// Lists one level's problems, sorts them, fetches further pages and opens the chosen problem. Each
// item keeps the host's CP949 bytes beside the displayed text, and sorting, requests and finding
// the selected row again work on those bytes. A scroll step at the bottom requests a page, whose
// rows come back through AddProblemRow. Opening tries the cached file first and asks the host only
// if that fails. A tip window covers cells whose text is cut off and hands its clicks back to the
// list.
constexpr int kTextRole = Qt::UserRole;     // the CP949 text of a column
constexpr int kFileRole = Qt::UserRole + 1; // the row's file name, CP949

QIcon RowIcon() {
    // Loaded on first use and then shared by the rows and the tip; a QPixmap cannot be made before
    // the application object exists, which rules out a namespace constant.
    static const QPixmap icon = TesujiIcon(201);
    return icon.isNull() ? QIcon() : QIcon(icon);
}

} // namespace

CDeathTipWnd::CDeathTipWnd(CDeathListCtrl& list)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_list(list) {
    setObjectName("DeathTip");
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The tip looks at the cursor five times a second and hides itself once the pointer is outside
    // it, since the list gets no mouse moves while the tip covers the cell.
    m_leaveTimer.setInterval(200);
    QObject::connect(&m_leaveTimer, &QTimer::timeout, this, [this] {
        if (!geometry().contains(QCursor::pos())) {
            hide();
            m_leaveTimer.stop();
        }
    });
}

void CDeathTipWnd::ShowTip(const QRect& cell, const QString& text, bool icon, bool selected) {
    m_text = text;
    m_bIcon = icon;
    m_bSelected = selected;
    setFont(m_list.font());
    // The extra width makes room for the icon, after which paintEvent starts the text at x 20.
    const int width = QFontMetrics(font()).horizontalAdvance(text) + (icon ? 24 : 6);
    QRect rect(cell.topLeft(), QSize(std::max(width, cell.width()), cell.height()));
    const QRect work = WorkArea();
    // Keeps the tip on the screen: with a work area from 0 to 1919, a tip 300 wide at 1800 moves
    // to 1619. The outer max lets the left edge win when the tip is wider than the area.
    rect.moveLeft(std::max(work.left(), std::min(rect.left(), work.right() - rect.width())));
    rect.moveTop(std::max(work.top(), std::min(rect.top(), work.bottom() - rect.height())));
    setGeometry(rect);
    show();
    update();
    m_leaveTimer.start();
}

void CDeathTipWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(m_bSelected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(m_bSelected ? QPalette::HighlightedText : QPalette::Text));
    int x = 1;
    if (m_bIcon) {
        RowIcon().paint(&painter, QRect(1, 1, 16, 16));
        x = 20;
    }
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

// The tip lies over the cell, so the press is mapped to the list and replayed there.
// setCurrentItem alone emits no itemClicked, and it is that signal's handler that records the
// current row.
void CDeathTipWnd::mousePressEvent(QMouseEvent* event) {
    hide();
    const QPoint at = m_list.viewport()->mapFromGlobal(event->globalPosition().toPoint());
    if (QTreeWidgetItem* item = m_list.itemAt(at)) {
        m_list.setCurrentItem(item);
        emit m_list.itemClicked(item, m_list.columnAt(at.x()));
    }
}

void CDeathTipWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = m_list.viewport()->mapFromGlobal(event->globalPosition().toPoint());
    if (QTreeWidgetItem* item = m_list.itemAt(at)) {
        // Reaches OpenRow through the list's own double-click handler.
        emit m_list.itemDoubleClicked(item, m_list.columnAt(at.x()));
    }
}

CDeathListCtrl::CDeathListCtrl(CDeathHostWnd& host, int id, const char* section, int levelCode,
                               QWidget* parent)
    : QTreeWidget(parent), m_host(host), m_strSection(section), m_tip(*this), m_nLevelCode(levelCode) {
    setObjectName(QString::number(id));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setFont(host.Font());
    // Without tracking, moves arrive only while a button is held, and hovering would never bring
    // up a tip.
    setMouseTracking(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft);
    setHeaderHidden(true);
    CChatProfile& profile = TesujiProfile();
    // The stored column is an index into m_nSortDirection, so it is forced into 0-2: a stored 9
    // becomes 2. Direction 1 is ascending, 2 descending and 0 unsorted. Rows are not sorted on
    // loading; the stored direction only decides which way the first click on that column sorts.
    m_nSortColumn = std::clamp(profile.GetProfileInt(m_strSection, "SortItem", 0), 0, 2);
    m_nSortDirection[m_nSortColumn] = std::clamp(profile.GetProfileInt(m_strSection, "SortType", 1), 0, 2);
    m_nColumnWidth[0] = profile.GetProfileInt(m_strSection, "W1", 40);
    m_nColumnWidth[1] = profile.GetProfileInt(m_strSection, "W2", 57);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column >= 0 && column < 3) {
            m_nColumnWidth[column] = size;
        }
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        m_nCurrentRow = indexOfTopLevelItem(item);
        // The number is remembered with the row because sorting changes row positions, and SortBy
        // finds the problem again by it.
        m_strCurrentNumber = RowText(m_nCurrentRow, 0);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OpenRow(indexOfTopLevelItem(item)); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        // Qt emits this signal before the value changes, so a value at the maximum means the list
        // was already at its end when the step down came. The pending flag stops repeated steps
        // from sending the same request; AddProblemRow clears it, so an answer without rows leaves
        // it set.
        if (action == QAbstractSlider::SliderSingleStepAdd && !m_bNextPagePending &&
            verticalScrollBar()->value() == verticalScrollBar()->maximum()) {
            m_bNextPagePending = true;
            RequestNextList();
        }
    });
}

CDeathListCtrl::~CDeathListCtrl() {
    CChatProfile& profile = TesujiProfile();
    profile.WriteProfileInt(m_strSection, "SortItem", m_nSortColumn);
    // One direction is enough to store, since SortBy sets those of the other columns to 0.
    profile.WriteProfileInt(m_strSection, "SortType", m_nSortDirection[m_nSortColumn]);
    profile.WriteProfileInt(m_strSection, "W1", m_nColumnWidth[0]);
    profile.WriteProfileInt(m_strSection, "W2", m_nColumnWidth[1]);
    profile.WriteProfileInt(m_strSection, "PrevSel", m_nPrevSel);
}

void CDeathListCtrl::ReadPrevSel() {
    m_nPrevSel = TesujiProfile().GetProfileInt(m_strSection, "PrevSel", 0);
}

void CDeathListCtrl::MakeColumns(const std::string titles[3]) {
    setColumnCount(3);
    setHeaderLabels(
        {platform::FromCp949(titles[0]), platform::FromCp949(titles[1]), platform::FromCp949(titles[2])});
    setHeaderHidden(false);
    // The widths can be applied only now that the columns exist. Column 2 has no stored width and
    // is sized by AddProblemRow.
    setColumnWidth(0, m_nColumnWidth[0]);
    setColumnWidth(1, m_nColumnWidth[1]);
    m_bColumns = true;
}

int CDeathListCtrl::AddProblemRow(const std::string& c0, const std::string& c1, const std::string& c2,
                                  const std::string& file) {
    auto* item = new QTreeWidgetItem(this);
    const std::string texts[3] = {c0, c1, c2};
    for (int column = 0; column < 3; ++column) {
        item->setText(column, platform::FromCp949(texts[column]));
        item->setData(column, kTextRole, QByteArray::fromStdString(texts[column]));
    }
    item->setData(0, kFileRole, QByteArray::fromStdString(file));
    item->setIcon(0, RowIcon());
    const int textWidth = fontMetrics().horizontalAdvance(item->text(2));
    if (textWidth > columnWidth(2)) {
        // Column 2 takes the space left by the others, or more if the text needs it. With a
        // viewport of 300 and columns of 40 and 57 the room is 201: a text 150 wide gives 201, one
        // 250 wide gives 260. A text that already fits changes nothing.
        const int room = viewport()->width() - columnWidth(0) - columnWidth(1) - 2;
        setColumnWidth(2, room < textWidth + 10 ? textWidth + 10 : room);
    }
    m_bNextPagePending = false;
    return indexOfTopLevelItem(item);
}

// Column 3 is not displayed; it stands for the row's file name. A row that does not exist, such as
// -1, gives an empty text.
std::string CDeathListCtrl::RowText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr || column < 0 || column > 3) {
        return {};
    }
    return column == 3 ? item->data(0, kFileRole).toByteArray().toStdString()
                       : item->data(column, kTextRole).toByteArray().toStdString();
}

void CDeathListCtrl::SelectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr) {
        return;
    }
    scrollToItem(item);
    // Set by hand because selecting from code emits no itemClicked.
    m_nCurrentRow = row;
    m_strCurrentNumber = RowText(row, 0);
    setCurrentItem(item);
}

void CDeathListCtrl::OpenRow(int row) {
    if (topLevelItem(row) == nullptr) {
        return;
    }
    // The number is set before the file is opened or requested, so it is already in place if the
    // file arrives later by notice.
    m_host.Problem().SetNumber(RowText(row, 0));
    const std::string file = RowText(row, 3);
    const std::string cache = ReadRegString("Path", "ImageOnDir");
    const auto path = CachedProblemPath(cache, file);
    CRerivFrame* frame = m_host.Frame();
    // A row whose file is no plain problem file name stays listed but opens nothing.
    if (path && !(frame && frame->OpenProblem(path->string()))) {
        // Reached when the problem window is gone or the cached file does not open. For level code
        // 3 the request reads "3|a.dtp|".
        m_host.Control().SendToHost('S', ProblemFileRequest(m_nLevelCode, file).c_str(), TRUE);
    }
    // Remembered even if nothing opened; the destructor stores it as the row to select next time.
    m_nPrevSel = row;
}

// Called by the scroll bar handler and by the level tab. An empty list gets its first page from
// SelectLevel instead, which asks from number 1.
void CDeathListCtrl::RequestNextList() {
    if (RowCount() < 2) {
        return;
    }
    const int last = listwnd::LeadingNumber(RowText(RowCount() - 1, 0));
    m_host.Control().SendToHost('U', DeathListRequest(m_nLevelCode, last + 1).c_str(), TRUE);
}

int CDeathListCtrl::CompareRows(QTreeWidgetItem* a, QTreeWidgetItem* b) const {
    const int direction = m_nSortDirection[m_nSortColumn];
    // With no direction all rows compare equal, and the stable sort leaves them as they are.
    if (direction == 0) {
        return 0;
    }
    const std::string left = a->data(m_nSortColumn, kTextRole).toByteArray().toStdString();
    const std::string right = b->data(m_nSortColumn, kTextRole).toByteArray().toStdString();
    int result = 0;
    // Column 0 compares by value, so 9 comes before 10, which a text comparison would reverse. The
    // other columns compare as text without regard to case.
    if (m_nSortColumn == 0) {
        const int x = listwnd::LeadingNumber(left);
        const int y = listwnd::LeadingNumber(right);
        result = x < y ? -1 : x > y ? 1 : 0;
    } else {
        result = platform::CompareNoCase(left, right);
    }
    return direction == 2 ? -result : result;
}

void CDeathListCtrl::SortBy(int column) {
    if (column < 0 || column > 2) {
        return;
    }
    // Read before the directions are cleared. Clicks on one column go ascending, descending,
    // ascending, while a column that was not the sorted one starts ascending.
    const int previous = m_nSortDirection[column];
    for (int& direction : m_nSortDirection) {
        direction = 0;
    }
    m_nSortDirection[column] = previous == 1 ? 2 : 1;
    m_nSortColumn = column;
    std::vector<QTreeWidgetItem*> items;
    // Items are taken out rather than copied, so their stored bytes and icons move with them.
    // Until they are added again the widget does not own them.
    while (topLevelItemCount() > 0) {
        items.push_back(takeTopLevelItem(0));
    }
    // Being stable, the sort keeps the former order among equal rows: sorting by number and then
    // by column 1 leaves equal texts in number order.
    std::stable_sort(items.begin(), items.end(),
                     [this](QTreeWidgetItem* a, QTreeWidgetItem* b) { return CompareRows(a, b) < 0; });
    for (QTreeWidgetItem* item : items) {
        addTopLevelItem(item);
    }
    // The old row index means nothing after the sort, so the selected problem is looked up by its
    // number. If it is not found, no row is current.
    m_nCurrentRow = -1;
    for (int row = 0; row < RowCount(); ++row) {
        if (!m_strCurrentNumber.empty() && RowText(row, 0) == m_strCurrentNumber) {
            m_nCurrentRow = row;
            setCurrentItem(topLevelItem(row));
            scrollToItem(topLevelItem(row));
            break;
        }
    }
}

void CDeathListCtrl::TrackTip(QPoint viewportPos) {
    // Hidden on every move, so the tip goes away when the pointer reaches a cell that needs none
    // or an empty part of the list.
    m_tip.hide();
    QTreeWidgetItem* item = itemAt(viewportPos);
    const int column = columnAt(viewportPos.x());
    if (item == nullptr || column < 0 || column > 2) {
        return;
    }
    const QRect cell = visualRect(indexFromItem(item, column));
    // The margin for column 0 includes the icon: a text 30 wide needs 54 and does not fit a column
    // of 40. A cell that runs past the right edge of the viewport counts as cut off even if its
    // column is wide enough.
    const int needed = fontMetrics().horizontalAdvance(item->text(column)) + (column == 0 ? 24 : 10);
    const bool fits = needed <= cell.width() && cell.right() <= viewport()->width();
    if (fits) {
        return;
    }
    // The tip is a window of its own, so the cell is given in screen coordinates.
    m_tip.ShowTip(QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size()), item->text(column),
                  column == 0, item->isSelected());
}

// Rows are drawn by the list itself: one fill for the whole row, the icon before column 0's label,
// and each text on one line, centred in height and clipped to its column.
void CDeathListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QTreeWidgetItem* item = itemFromIndex(index);
    if (item == nullptr) {
        return;
    }
    const bool selected = selectionModel()->isSelected(index);
    const QRect row = option.rect;
    painter->save();
    painter->fillRect(row, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(font());
    for (int column = 0; column < columnCount() && column < 3; ++column) {
        // columnViewportPosition takes horizontal scrolling into account, so the cells stay under
        // their headers.
        const QRect cell(columnViewportPosition(column), row.top(), columnWidth(column), row.height());
        int textLeft = cell.left() + 5;
        painter->setClipRect(cell);
        if (column == 0) {
            const QRect icon(cell.left() + 2, row.top() + (row.height() - 16) / 2, 16, 16);
            RowIcon().paint(painter, icon);
            // QRect::right() is the last column inside the icon, hence the + 1: in a cell starting
            // at 0 the icon covers 2 to 17 and the text begins at 21.
            textLeft = icon.right() + 1 + 3;
        }
        painter->drawText(QRect(textLeft, row.top(), cell.right() + 1 - textLeft, row.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->text(column));
    }
    // The focus frame goes round the whole row and would otherwise be cut to the last column
    // drawn.
    painter->setClipping(false);
    if (index.row() == currentIndex().row() && currentIndex().isValid()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = row;
        focus.backgroundColor = palette().color(selected ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

// The event still goes on to the base class after the tip check, so the list's own mouse handling
// keeps working.
bool CDeathListCtrl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        TrackTip(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QTreeWidget::viewportEvent(event);
}

} // namespace tesuji
