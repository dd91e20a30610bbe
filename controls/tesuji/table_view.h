// table_view.h: CTableView, the Go board of the problem window: lays out a 19 x 19 board to fit the
// pane, paints it from the picture files of the "Reriv" folder (background tile, one of ten board
// textures, stones at three sizes with masks) into a retained board image, draws the stones of its
// points with move numbers and the last-move mark, maps mouse positions to points and highlights
// the point under the mouse. Pictures that cannot be loaded are drawn in plain colours. What the
// points hold and which moves are played is its subclass's (Stones(), NumbersShown()).
#pragma once

#include "goboard/go_board.h"
#include "platform/core/messages.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <string>

namespace tesuji {

class CRerivFrame;

class CTableView : public QWidget, public MessageWindow {
public:
    explicit CTableView(QWidget* parent);
    ~CTableView() override;

    void SetFrame(CRerivFrame* frame) { m_pFrame = frame; }
    CRerivFrame* Frame() const { return m_pFrame; }

    // Lays out and redraws everything; FALSE until the view knows its problem window.
    virtual BOOL LayoutBoard();

    BOOL HitTest(QPoint point, int& column, int& row) const;
    BOOL PointRect(int column, int row, QRect& rect) const;
    void HighlightPoint(QPoint point, bool allowed);
    // Draws the stone of the point into the board image and repaints it.
    void DrawStone(int column, int row, int number, int state);
    // The point's square restored from the clean board, then its stone drawn again.
    void RedrawPoint(int column, int row);
    BOOL SetBoardPattern(int pattern);
    int BoardPattern() const { return m_nPattern; }

    int ScreenClass() const { return m_nScreenClass; }
    int LineSpacing() const { return m_nV; }
    QRect BoardSquare() const { return m_square; }
    QRect StoneRect() const { return m_stoneRect; }
    QPoint FirstLine() const { return {m_nFirstX, m_nFirstY}; }
    const QImage& BoardImage() const { return m_board; }
    QRect HighlightBox() const { return m_highlight; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual const goboard::GoBoard& Stones() const = 0;
    virtual bool NumbersShown() const = 0;

    // A picture of the "Reriv" folder of the image folder, as an RGB32 image; null when missing.
    static QImage LoadPicture(const std::string& name);
    // The board image's rectangle restored from the clean board and repainted.
    void Restore(const QRect& rect);
    QImage& Board() { return m_board; }

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadStones();
    void DrawAllStones();

    QImage m_background;
    QImage m_stones[2][3]; // [black, white][mask, stone, stone with mark]
    QFont m_numberFont;
    QImage m_board;
    QImage m_clean;
    QRect m_stoneRect;
    int m_nScreenClass = -1;
    int m_nV = 0;
    QRect m_square;
    int m_nFirstX = 0;
    int m_nFirstY = 0;
    CRerivFrame* m_pFrame = nullptr;
    int m_nPattern = 0;
    QRect m_highlight;
    int m_nHighlightColumn = -1;
    int m_nHighlightRow = -1;
};

// The picture size of a screen class: stones 22, 28 or 37; outcome pictures 640, 800 or 1024.
int StoneSizeOf(int screenClass);
int OutcomeSizeOf(int screenClass);
// 0 for a screen at most 640 pixels wide, 1 at most 800, 2 at most 1,024, else 3.
int ScreenClassOf(int width);

} // namespace tesuji
