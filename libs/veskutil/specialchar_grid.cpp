// specialchar_grid.cpp: drawing the cells, and the grid's keys and mouse.
#include "veskutil/specialchar_grid.h"

#include "platform/text/cp949.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <optional>
#include <string>

namespace {

// Shows one category's characters and turns keys and mouse into a new selection or a signal.
// SetCategory decodes the texts of the cells ahead of time, so paintEvent only reads m_texts,
// CellRect and m_iCell; changes to the texts or the selection end in update(), which leads to a
// later repaint. Keys and mouse both select through SelectCell, which keeps m_iCell within 0 to
// 47, the range that CellRect and MoveGridCell rely on without checking.
constexpr int kCellUnits = 9;

// The character of a code, or empty where the code page has none (a few codes inside the
// categories' runs are unassigned).
QString CharText(WORD code) {
    // The lead byte must come first: code 0xA1CF becomes the bytes A1 CF.
    const std::string bytes{static_cast<char>(HIBYTE(code)), static_cast<char>(LOBYTE(code))};
    const QString text = platform::FromCp949(bytes);
    // A lone replacement character means the code did not decode; the empty text makes paintEvent
    // skip the cell.
    return text == QString(QChar::ReplacementCharacter) ? QString() : text;
}

std::optional<GridMove> GridMoveOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Home:
        return GridMove::Home;
    case Qt::Key_End:
        return GridMove::End;
    case Qt::Key_Left:
        return GridMove::Left;
    case Qt::Key_Right:
        return GridMove::Right;
    case Qt::Key_Up:
        return GridMove::Up;
    case Qt::Key_Down:
        return GridMove::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

CSpecialCodeGrid::CSpecialCodeGrid(QWidget* parent) : QWidget(parent), m_units(QApplication::font()) {
    setObjectName(QString::number(kId));
    setFont(QApplication::font());
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(PlaceInDialog());
}

void CSpecialCodeGrid::SetCategory(int category) {
    // The index is not checked, so callers must pass 0 to 30.
    const SpecialCharCategory& cat = kSpecialCharCategories[static_cast<std::size_t>(category)];
    for (int cell = 0; cell < kSpecialCharCells; ++cell) {
        const WORD code = cat.CodeAt(cell);
        // Cells past the end of the run are overwritten too, or the previous category would show
        // through: 0xA2D0 to 0xA2E5 is 22 codes, so cells 22 to 47 become empty.
        m_texts[static_cast<std::size_t>(cell)] = code ? CharText(code) : QString();
    }
    update();
}

void CSpecialCodeGrid::SelectCell(int cell) {
    // A drag outside the grid arrives here as -1 and leaves the last selected cell in place.
    if (cell < 0 || cell >= kSpecialCharCells || cell == m_iCell) {
        return;
    }
    m_iCell = cell;
    update();
}

int CSpecialCodeGrid::CellAt(QPoint point) const {
    // Pixel 0 is the frame line. Negative points must also go here, because integer division would
    // round a small negative coordinate to row or column 0.
    if (point.x() <= 0 || point.y() <= 0) {
        return -1;
    }
    const int row = point.y() / m_units.Y(kCellUnits);
    const int column = point.x() / m_units.X(kCellUnits);
    if (row >= kSpecialCharRows || column >= kSpecialCharColumns) {
        return -1;
    }
    return row * kSpecialCharColumns + column;
}

QRect CSpecialCodeGrid::CellRect(int cell) const {
    const int column = cell % kSpecialCharColumns;
    const int row = cell / kSpecialCharColumns;
    return m_units.Rect(column * kCellUnits, row * kCellUnits, kCellUnits, kCellUnits);
}

// True means the key was used, even if the selection did not change; keyPressEvent passes the rest
// on.
bool CSpecialCodeGrid::HandleKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit sendRequested();
        return true;
    case Qt::Key_PageUp:
        emit categoryStepped(-1);
        return true;
    case Qt::Key_PageDown:
        emit categoryStepped(1);
        return true;
    default:
        break;
    }
    if (const std::optional<GridMove> move = GridMoveOf(qtKey)) {
        SelectCell(MoveGridCell(m_iCell, *move));
        return true;
    }
    return false;
}

void CSpecialCodeGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor grey(128, 128, 128);
    const int width = m_units.X(kSpecialCharColumns * kCellUnits);
    const int height = m_units.Y(kSpecialCharRows * kCellUnits);
    painter.fillRect(rect(), QColor(192, 192, 192));

    // Each inner border is a grey line with a white one a pixel after it. The loop starts at 1
    // because the frame covers the outer edge.
    for (int column = 1; column < kSpecialCharColumns; ++column) {
        const int x = m_units.X(column * kCellUnits);
        painter.setPen(grey);
        painter.drawLine(x, 0, x, height - 1);
        painter.setPen(Qt::white);
        painter.drawLine(x + 1, 0, x + 1, height - 1);
    }
    for (int row = 1; row < kSpecialCharRows; ++row) {
        const int y = m_units.Y(row * kCellUnits);
        painter.setPen(grey);
        painter.drawLine(0, y, width - 1, y);
        painter.setPen(Qt::white);
        painter.drawLine(0, y + 1, width - 1, y + 1);
    }
    // Sunken 3-D frame around the cells.
    painter.setPen(grey);
    painter.drawLine(0, 0, width - 1, 0);
    painter.drawLine(0, 0, 0, height - 1);
    painter.setPen(Qt::white);
    painter.drawLine(0, height - 1, width - 1, height - 1);
    painter.drawLine(width - 1, 0, width - 1, height - 1);

    painter.setPen(Qt::black);
    for (int cell = 0; cell < kSpecialCharCells; ++cell) {
        const QString& text = m_texts[static_cast<std::size_t>(cell)];
        if (!text.isEmpty()) {
            const QRect box = CellRect(cell);
            painter.drawText(box.adjusted(m_units.X(1), m_units.Y(1), 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             text);
        }
    }
    // The selected cell is inverted.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(CellRect(m_iCell).adjusted(2, 2, -1, -1), Qt::white);
}

void CSpecialCodeGrid::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event->key())) {
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void CSpecialCodeGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int cell = CellAt(event->position().toPoint());
    if (cell >= 0) {
        SelectCell(cell);
        // Only a press on a cell starts a drag, so moves and releases that began elsewhere select
        // nothing.
        m_bTracking = true;
    }
}

void CSpecialCodeGrid::mouseMoveEvent(QMouseEvent* event) {
    if (m_bTracking) {
        SelectCell(CellAt(event->position().toPoint()));
    }
}

void CSpecialCodeGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool wasTracking = m_bTracking;
    m_bTracking = false;
    const int cell = CellAt(event->position().toPoint());
    // Releasing outside the cells ends the drag without sending, but keeps the cell selected last.
    if (wasTracking && cell >= 0) {
        SelectCell(cell);
        emit sendRequested();
    }
}
