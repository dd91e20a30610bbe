// board_view.cpp: the board's drawing, mouse and printing. Screen stones are painted as the
// original pictures are meant to be, the mask ANDed and the stone ORed; a printer takes no raster
// operations, so printed stones are the stone picture with the mask as its transparency.
#include "controls/reriv/gameroom/board_view.h"

#include "controls/reriv/gameroom/play_texts.h"
#include "controls/reriv/reriv_resources.h"
#include "platform/print/print_device.h"
#include "platform/prompt/prompt.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace reriv {

namespace {

// Keeps a full picture of the board in canvas_ and copies from it in paintEvent, so a redraw has
// two steps: Redraw renders the changed part into canvas_, then repaint or update brings it to the
// screen. Render serves both screen and printer, with sizes taken from GeometryFor. The cells are
// read through a pointer; mouse input goes to the owner as a move line or a SetPoint call and
// writes no cell here.
constexpr int kBlackToMove = 1001;
constexpr int kBlack = 1002;
constexpr int kWhiteToMove = 1003;
constexpr int kWhite = 1004;
constexpr int kBoardCursor = 1702;
constexpr int kPressedCursor = 1703;
constexpr int kBoardOpenedWave = 515;
constexpr int kDividerStrip = 4;

// The stone picture transparent where its mask is white (outside the stone).
QImage MaskedPicture(const QImage& mask, const QImage& picture) {
    // ARGB32 gives each pixel an alpha byte and lets a scan line be addressed as QRgb values.
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height() && y < mask.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width() && x < mask.width(); ++x) {
            if (qGray(mask.pixel(x, y)) > 127) {
                row[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return masked;
}

// NearestPoint is not clamped, so a point must pass this test before it may index the cells.
bool OnBoard(QPoint point) {
    return point.x() >= 0 && point.x() < CBoardView::kLines && point.y() >= 0 &&
           point.y() < CBoardView::kLines;
}

// The first and last line whose picture, side pixels from origin + line * cell, meets the pixels
// from to through; first > last when none does.
std::pair<int, int> LinesMeeting(int from, int to, int origin, int cell, int side) {
    int first = CBoardView::kLines;
    int last = -1;
    for (int i = 0; i < CBoardView::kLines; ++i) {
        const int start = origin + i * cell;
        if (start <= to && start + side > from) {
            first = std::min(first, i);
            last = i;
        }
    }
    return {first, last};
}

} // namespace

CBoardView::Geometry CBoardView::GeometryFor(int height) {
    Geometry geometry;
    geometry.cell = height / kLines;
    // The pixels left over by the division are shared between both edges: height 700 gives cell 36
    // and margin (700 - 648) / 2 = 26.
    geometry.margin = (height - (kLines - 1) * geometry.cell) / 2;
    return geometry;
}

CBoardView::CBoardView(QWidget* parent, CBoardOwner& owner, const std::string& imageDir, int displayWidth)
    : QWidget(parent), owner_(owner) {
    setObjectName(QString::number(kId));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    tileNumber_ = StoredTileNumber();
    PlayRerivWave(kBoardOpenedWave, true);
    stoneSize_ = StoneSizeFor(displayWidth);
    wideScreen_ = displayWidth > 1024;
    pictures_ = LoadBoardPictures(imageDir, stoneSize_);
    for (auto& colour : pictures_.stones) {
        for (QImage& picture : colour) {
            // The raster operations in DrawStone combine colour bits, so the stones get the same
            // RGB32 layout as the canvas.
            picture = picture.convertToFormat(QImage::Format_RGB32);
        }
    }
    boardCursor_ = RerivCursor(kBoardCursor, QPoint(7, 7), Qt::CrossCursor);
    pressedCursor_ = RerivCursor(kPressedCursor, QPoint(7, 7), Qt::ClosedHandCursor);
}

int CBoardView::Cell(int x, int y) const {
    // Column-major and unchecked: point (3, 15) is index 3 * 19 + 15 = 72, and both coordinates
    // must lie in 0 to 18.
    return (*cells_)[static_cast<std::size_t>(x * kLines + y)];
}

void CBoardView::SetTile(int number) {
    // Tile() indexes the ten pictures with this number without a check of its own.
    tileNumber_ = number >= 0 && number <= 9 ? number : 0;
}

void CBoardView::ToggleCoordinates() {
    coordinates_ = !coordinates_;
    RepaintBoard();
}

QRect CBoardView::StoneRect(const Geometry& g, int x, int y, int side) {
    // The half cell is rounded as in NearestPoint, so a press inside a point's cell square finds
    // that same point.
    return QRect(g.margin + x * g.cell - g.cell / 2, g.margin + y * g.cell - g.cell / 2, side, side);
}

QRect CBoardView::PointArea(int x, int y) const {
    const Geometry g = GeometryFor(height());
    // The square grown by one pixel right and down, and a stone larger than the cell.
    return StoneRect(g, x, y, g.cell + 1) | StoneRect(g, x, y, StoneSide(g, false));
}

QPoint CBoardView::NearestPoint(QPoint pos) const {
    const Geometry g = GeometryFor(height());
    // A view less than 19 pixels high has cell 0, which would divide by zero below; (-1, -1) fails
    // OnBoard.
    if (g.cell <= 0) {
        return {-1, -1};
    }
    // At height 703 (cell 37, margin 18) the position (100, 50) gives 100 / 37 = 2 and 50 / 37 =
    // 1.
    return {(pos.x() + g.cell / 2 - g.margin) / g.cell, (pos.y() + g.cell / 2 - g.margin) / g.cell};
}

int CBoardView::StoneSide(const Geometry& g, bool printing) const {
    const QImage& mask = pictures_.stones[0][0];
    // Stones keep their picture's own size only in this one layout; otherwise they are scaled to
    // the cell. The black mask's height stands for the other stone pictures as well.
    if (!printing && !layoutDragged_ && !wideScreen_ && owner_.DialogMaximized() && !mask.isNull()) {
        return mask.height();
    }
    return g.cell;
}

void CBoardView::RepaintPoint(int x, int y) {
    RedrawPoint(x, y);
    ShowTurn(Cell(x, y));
}

void CBoardView::RedrawPoint(int x, int y) {
    const QRect area = PointArea(x, y);
    Redraw(area);
    repaint(area);
}

void CBoardView::InvalidatePoint(int x, int y) {
    const QRect area = PointArea(x, y);
    // The canvas is changed at once, but update() leaves the copy to the screen to the next paint
    // event, unlike repaint() in RedrawPoint.
    Redraw(area);
    update(area);
}

void CBoardView::RepaintBoard() {
    Redraw(rect());
    repaint();
    // A dump may have moved the turn: the last just-played stone in drawing order shows it.
    for (auto cell = cells_->rbegin(); cell != cells_->rend(); ++cell) {
        // Going backwards through x * 19 + y reverses Render's drawing order, so the first hit is
        // the last one drawn.
        if (*cell == 2 || *cell == -2) {
            ShowTurn(*cell);
            break;
        }
    }
}

void CBoardView::ShowTurn(int value) {
    // turn_ starts at 0, so the first just-played stone sets the pictures; later ones do so only
    // when the colour changes.
    if ((value != 2 && value != -2) || value == turn_) {
        return;
    }
    turn_ = value;
    if (value == 2) {
        // After a black stone, the up pictures are the plain black one and the white one marked as
        // to move.
        owner_.SetTurnPictures(kBlack, kBlackToMove, kWhiteToMove, kWhite);
    } else {
        owner_.SetTurnPictures(kBlackToMove, kBlack, kWhite, kWhiteToMove);
    }
}

void CBoardView::Redraw(const QRect& area) {
    if (canvas_.size() != size()) {
        canvas_ = QImage(size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels. After a size change the whole board is drawn,
        // whatever area was asked for.
        canvas_.fill(Qt::white);
        QPainter painter(&canvas_);
        Render(painter, size(), rect(), false);
        return;
    }
    QPainter painter(&canvas_);
    // Render draws whole pieces even when they only touch area. Without the clip, stones would be
    // combined again with pixels outside it that were not covered by fresh tiles first.
    painter.setClipRect(area);
    Render(painter, size(), area, false);
}

void CBoardView::paintEvent(QPaintEvent* event) {
    if (canvas_.size() != size()) {
        Redraw(rect());
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_, event->rect());
    if (!paintedOnce_) {
        // The first paint also opens the way for hover frames, as mouseMoveEvent ignores moves
        // until this flag is set.
        paintedOnce_ = true;
        setCursor(boardCursor_);
    }
}

void CBoardView::DrawTiles(QPainter& painter, const QRect& area) {
    const QImage& tile = Tile();
    // The width is the loop step below and must not be zero; without a usable tile a plain wood
    // colour is filled in.
    if (tile.isNull() || tile.width() <= 0) {
        painter.fillRect(area, QColor(222, 178, 104));
        return;
    }
    // Tiles stand at steps of the tile's width from the top-left corner; the kept image cuts the
    // last row and column to their top-left part.
    const int step = tile.width();
    // Rounding down to a multiple of the step keeps a partial redraw on the same tile pattern: top
    // 150 with step 64 starts at 128.
    for (int y = area.top() / step * step; y <= area.bottom(); y += step) {
        for (int x = area.left() / step * step; x <= area.right(); x += step) {
            painter.drawImage(x, y, tile);
        }
    }
}

void CBoardView::Render(QPainter& painter, QSize size, const QRect& area, bool printing) {
    const Geometry g = GeometryFor(size.height());
    if (!printing) {
        DrawTiles(painter, area & QRect(QPoint(0, 0), size));
    }
    // Each piece that reaches into area is drawn whole, in the full board's order; the painter's
    // clip keeps the rest of the image as it is.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    const int last = g.margin + (kLines - 1) * g.cell;
    for (int i = 0; i < kLines; ++i) {
        const int at = g.margin + i * g.cell;
        if (at >= area.top() && at <= area.bottom()) {
            // Horizontal lines stop one pixel short; the last vertical line supplies that pixel
            // column.
            painter.drawLine(g.margin, at, last - 1, at);
        }
        if (at >= area.left() && at <= area.right()) {
            painter.drawLine(at, g.margin, at, last);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int sx : {3, 9, 15}) {
        for (int sy : {3, 9, 15}) {
            const QRect star(g.margin + sx * g.cell - 2, g.margin + sy * g.cell - 2, 5, 5);
            // The test box is one pixel larger on each side, so a star at the very edge of area is
            // still drawn.
            if (star.adjusted(-1, -1, 1, 1).intersects(area)) {
                painter.drawEllipse(star);
            }
        }
    }
    painter.setBrush(Qt::NoBrush);
    // Neighbours' stones larger than the cell reach into the area too.
    const int side = StoneSide(g, printing);
    // This must match the top-left corner used by StoneRect, or LinesMeeting would pick the wrong
    // stones.
    const int origin = g.margin - g.cell / 2;
    const auto [left, right] = LinesMeeting(area.left(), area.right(), origin, g.cell, side);
    const auto [top, bottom] = LinesMeeting(area.top(), area.bottom(), origin, g.cell, side);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            DrawStone(painter, StoneRect(g, x, y, side), Cell(x, y), printing);
        }
    }
    if (!coordinates_) {
        return;
    }
    // A label may spill out of its rectangle, never by half a cell past the margin.
    const int band = g.margin + g.cell / 2;
    painter.setPen(Qt::black);
    for (int j = 0; j < kLines && area.top() < band; ++j) {
        // A QRect made from two points includes both corners, hence the - 1 on the right. The
        // letters run from A to S without leaving out I.
        const QRect letter(QPoint(g.margin / 2 + j * g.cell, 1),
                           QPoint(g.margin / 2 + (j + 1) * g.cell - 1, g.margin - 2));
        painter.drawText(letter, Qt::AlignCenter, QString(QChar('A' + j)));
    }
    for (int j = 0; j < kLines && area.left() < band; ++j) {
        const QRect number(QPoint(1, g.margin / 2 + j * g.cell),
                           QPoint(g.margin - 2, g.margin / 2 + (j + 1) * g.cell - 2));
        painter.drawText(number, Qt::AlignCenter, QString::number(j + 1));
    }
}

void CBoardView::DrawStone(QPainter& painter, const QRect& target, int value, bool printing) {
    if (value == 0) {
        return;
    }
    // The sign chooses the colour and the magnitude the picture: -2 takes stones[1][2], 1 takes
    // stones[0][1].
    const auto& colour = pictures_.stones[value > 0 ? 0 : 1];
    const QImage& stone = colour[value == 2 || value == -2 ? 2 : 1];
    if (printing) {
        painter.drawImage(target, MaskedPicture(colour[0], stone));
    } else {
        // White mask pixels keep the board and black ones clear it to zero, so the OR that follows
        // can put the stone's colours there unchanged.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(target, colour[0]);
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.drawImage(target, stone);
        // The mode stays with the painter, so it is put back for the labels drawn afterwards.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void CBoardView::DrawHoverFrame(int x, int y) {
    const Geometry g = GeometryFor(height());
    const QRect frame = StoneRect(g, x, y, StoneSide(g, false));
    {
        // The frame goes straight into the canvas and stays until the point is redrawn. The inner
        // scope ends this painter before repaint copies the canvas.
        QPainter painter(&canvas_);
        painter.setPen(QPen(Qt::darkGray, 0));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the -
        // 1; the second rectangle makes the frame two pixels thick.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.drawRect(frame.adjusted(1, 1, -2, -2));
    }
    repaint(frame);
}

void CBoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!paintedOnce_ || canvas_.size() != size()) {
        return;
    }
    QPoint point = NearestPoint(event->position().toPoint());
    point.setX(std::clamp(point.x(), 0, kLines - 1));
    point.setY(std::clamp(point.y(), 0, kLines - 1));
    if (point == hover_) {
        return;
    }
    // The old point is redrawn first, because its area reaches one pixel into its neighbours and
    // would wipe part of a new frame beside it.
    RedrawPoint(hover_.x(), hover_.y());
    DrawHoverFrame(point.x(), point.y());
    hover_ = point;
}

void CBoardView::mouseReleaseEvent(QMouseEvent* event) {
    setCursor(boardCursor_);
    // In mode 0 the move is sent on release; in the other modes the press has already done the
    // work.
    if (event->button() != Qt::LeftButton || owner_.PlayMode() != 0) {
        return;
    }
    // The host judges the move; a press beyond the lines names no point and sends nothing.
    const QPoint point = NearestPoint(event->position().toPoint());
    if (!OnBoard(point)) {
        return;
    }
    char move[16];
    // Point (3, 15) is sent as "d 16" and a line feed: letters count from a, numbers from 1.
    std::snprintf(move, sizeof move, "%c %d\n", 'a' + point.x(), point.y() + 1);
    owner_.WriteLine(move);
}

void CBoardView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        return;
    }
    setCursor(pressedCursor_);
    if (owner_.PlayMode() == 0) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    // The strip is tested before the stones, so a left press there places none. At width 700 it
    // covers x from 696 to 699.
    if (event->button() == Qt::LeftButton && pos.x() >= width() - kDividerStrip) {
        owner_.DividerPress(mapToParent(pos));
        return;
    }
    const QPoint point = NearestPoint(pos);
    if (OnBoard(point)) {
        PlaceStudyStone(point, event->button() == Qt::LeftButton);
    }
}

void CBoardView::PlaceStudyStone(QPoint point, bool black) {
    if (Cell(point.x(), point.y()) != 0) {
        owner_.SetPoint(point.x(), point.y(), 0);
        return;
    }
    if (studyPlaced_) {
        const int previous = Cell(study_.x(), study_.y());
        // One study stone at a time carries the just-played mark: halving turns 2 into 1 and -2
        // into -1. If that stone was removed meanwhile, its 0 is written back as it is.
        owner_.SetPoint(study_.x(), study_.y(), previous == 2 || previous == -2 ? previous / 2 : previous);
    }
    // Setting the point repaints it, which shows the turn.
    owner_.SetPoint(point.x(), point.y(), black ? 2 : -2);
    studyPlaced_ = true;
    study_ = point;
}

void CBoardView::keyPressEvent(QKeyEvent* event) {
    // The board takes the focus when clicked, so typed keys are passed on to reach the input.
    owner_.KeyToInput(event->key(), event->text());
}

void CBoardView::PrintBoard(const std::string& device, const std::string& driver, const std::string& port,
                            int copies) {
    std::unique_ptr<platform::PrintDevice> printer = platform::PrintDevice::Create(driver, device, port);
    if (!printer) {
        platform::MessageBox(this, reriv_text::kNoPrintDevice, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    for (int copy = 0; copy < copies; ++copy) {
        if (!printer->StartDoc(reriv_text::kPrintDocument)) {
            // A document that cannot be started loses this copy only; the next one is still tried.
            continue;
        }
        printer->StartPage();
        if (QPainter* painter = printer->Painter()) {
            // The board is a square as wide as the page, so its geometry follows the paper and not
            // the window.
            const int side = printer->PageSize().width();
            Render(*painter, QSize(side, side), QRect(0, 0, side, side), true);
        }
        printer->EndPage();
        printer->EndDoc();
    }
}

} // namespace reriv
