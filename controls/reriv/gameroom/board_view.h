// board_view.h: CBoardView (child 2005 of the play view), the game room's 19 x 19 board drawn from
// the reader's cells: wood tiles, grid, star points, masked stones, coordinates and a hover frame,
// painted into a kept image. A click in mode 0 sends the point's name to the host ("%c %d\n");
// in the other modes a press places or removes a local study stone, and a press on the rightmost
// four pixels starts the play view's divider drag. The view also prints the board. It never judges
// the game: a stone appears only when the host (or a study click) sets its cell.
#pragma once

#include "controls/reriv/gameroom/board_pictures.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>

namespace reriv {

// What the board view asks of its play view.
class CBoardOwner {
public:
    virtual ~CBoardOwner() = default;
    virtual int PlayMode() const = 0;
    virtual void WriteLine(std::string_view bytes) = 0;
    // Sets a cell as the reader does (sound, stopwatch, repaint).
    virtual void SetPoint(int x, int y, int value) = 0;
    // A left press on the divider strip, at pos in the play view's coordinates.
    virtual void DividerPress(QPoint pos) = 0;
    // A key pressed on the board goes to the input window.
    virtual void KeyToInput(int key, const QString& text) = 0;
    virtual bool DialogMaximized() const = 0;
    // The panel's turn pictures: the bitmaps of the black and white buttons, up and down.
    virtual void SetTurnPictures(int blackUp, int blackDown, int whiteUp, int whiteDown) = 0;
};

class CBoardView : public QWidget {
public:
    static constexpr int kId = 2005;
    static constexpr int kLines = 19;
    using Cells = std::array<int, kLines * kLines>;

    struct Geometry {
        int cell = 0;
        int margin = 0;
    };
    static Geometry GeometryFor(int height);

    // imageDir is the host's "Path"/"ImageDir"; displayWidth chooses the stone size.
    CBoardView(QWidget* parent, CBoardOwner& owner, const std::string& imageDir, int displayWidth);

    // The cells drawn (index x * 19 + y); they belong to the reader.
    void SetCells(const Cells* cells) { cells_ = cells; }
    int Cell(int x, int y) const;

    // Redraws the point's cell (its square grown by one pixel right and down, and its stone) and
    // shows it at once; a just-played stone there sets the turn pictures.
    void RepaintPoint(int x, int y);
    // Redraws the point's cell for the next paint (an emptied point).
    void InvalidatePoint(int x, int y);
    // Redraws the whole board and shows it at once (after a full-board dump); the last just-played
    // stone in drawing order sets the turn pictures.
    void RepaintBoard();

    void ToggleCoordinates();
    void SetLayoutDragged(bool dragged) { layoutDragged_ = dragged; }
    int StoneSize() const { return stoneSize_; }
    bool WideScreen() const { return wideScreen_; }
    // The current pattern (0 to 9) as the pattern dialog sets it.
    int TileNumber() const { return tileNumber_; }
    void SetTile(int number);
    const QImage& Tile() const { return pictures_.tiles[static_cast<std::size_t>(tileNumber_)]; }
    QPoint HoverPoint() const { return hover_; }
    // The kept image as last drawn.
    const QImage& Canvas() const { return canvas_; }

    // Prints the board on the printer of those names, one document per copy; a device that cannot
    // be made gives its warning and prints nothing.
    void PrintBoard(const std::string& device, const std::string& driver, const std::string& port,
                    int copies);

    // The nearest intersection of a point in the view (not clamped).
    QPoint NearestPoint(QPoint pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The picture rectangle of side at a point: top-left half a cell up and left of it.
    static QRect StoneRect(const Geometry& g, int x, int y, int side);
    // What a point's redraw covers.
    QRect PointArea(int x, int y) const;
    int StoneSide(const Geometry& g, bool printing) const;
    // Draws into painter, for a board of size, the pieces that reach into area (tiles unless
    // printing, grid, stars, stones, coordinates); a redraw on screen clips to area.
    void Render(QPainter& painter, QSize size, const QRect& area, bool printing);
    void DrawTiles(QPainter& painter, const QRect& area);
    // One point's stone: the mask, then the stone or just-played picture; 0 draws nothing.
    void DrawStone(QPainter& painter, const QRect& target, int value, bool printing);
    void Redraw(const QRect& area);
    void RedrawPoint(int x, int y);
    // The turn pictures for a just-played stone of value (+2 black, -2 white), when they change.
    void ShowTurn(int value);
    void DrawHoverFrame(int x, int y);
    void PlaceStudyStone(QPoint point, bool black);

    CBoardOwner& owner_;
    Cells empty_{};
    const Cells* cells_ = &empty_;
    BoardPictures pictures_;
    int tileNumber_ = 0;
    int stoneSize_ = 37;
    Geometry geometry_;
    QImage canvas_;
    bool coordinates_ = false;
    bool paintedOnce_ = false;
    bool layoutDragged_ = false;
    bool wideScreen_ = false;
    bool studyPlaced_ = false;
    int turn_ = 0;
    QPoint study_;
    QPoint hover_{0, 0};
    QCursor boardCursor_;
    QCursor pressedCursor_;
};

} // namespace reriv
