// table_view.cpp: the board's layout, drawing and hit testing.
#include "controls/tesuji/table_view.h"

#include "controls/tesuji/screen_area.h"
#include "controls/tesuji/tesuji_registry.h"
#include "controls/tesuji/tesuji_resources.h"
#include "platform/files/file_names.h"
#include "platform/text/cp949.h"
#include "veskutil/log_font.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <cstring>

namespace tesuji {

namespace {

// Lines counted from 0; every pairing of the three gives the nine star points, with (9, 9) in the
// centre.
constexpr int kStarLines[] = {3, 9, 15};
// Plain colours for pictures that cannot be loaded.
const QColor kPlainBackground(96, 64, 32);
const QColor kPlainBoard(220, 179, 92);

const char kPatternSection[] = "VozedAommon";

// Shared by the constructor and the destructor, so the pattern is read and written under the same
// name.
std::string PatternValue() {
    return platform::Utf8ToCp949("판종류");
}

} // namespace

int ScreenClassOf(int width) {
    return width <= 640 ? 0 : width <= 800 ? 1 : width <= 1024 ? 2 : 3;
}

// Classes 2 and 3 share the 37-pixel pictures; LayoutBoard treats the two differently when it
// chooses the drawn size.
int StoneSizeOf(int screenClass) {
    return screenClass == 0 ? 22 : screenClass == 1 ? 28 : 37;
}

int OutcomeSizeOf(int screenClass) {
    return screenClass == 0 ? 640 : screenClass == 1 ? 800 : 1024;
}

CTableView::CTableView(QWidget* parent) : QWidget(parent) {
    setObjectName("TableView");
    // Qt no longer clears the widget before painting, so paintEvent must cover the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, mouse moves arrive only while a button is held, and highlighting has to
    // follow the bare pointer.
    setMouseTracking(true);
    m_nPattern = ReadRegInt(kPatternSection, PatternValue(), 0);
    m_background = LoadPicture("BgPat.bmp");
}

CTableView::~CTableView() {
    // The pattern is stored only here; SetBoardPattern changes just the member.
    WriteRegInt(kPatternSection, PatternValue(), m_nPattern);
}

// A missing folder setting, a missing file and an undecodable picture all give a null image, so
// callers need one isNull() test before falling back to plain colours.
QImage CTableView::LoadPicture(const std::string& name) {
    const std::string imageDir = ReadRegString("Path", "ImageDir");
    if (imageDir.empty()) {
        return {};
    }
    const auto file = platform::ResolvePathNoCase(imageDir, "Reriv/" + name);
    if (!file) {
        return {};
    }
    QImage image(QString::fromStdString(file->string()));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// File names number the pictures from 1 and the array from 0: at size 22 the black mask is
// B22-1.bmp in m_stones[0][0], and the marked white stone is W22-3.bmp in m_stones[1][2].
void CTableView::LoadStones() {
    const int size = StoneSizeOf(m_nScreenClass);
    const char colours[2] = {'B', 'W'};
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 3; ++i) {
            m_stones[c][i] = LoadPicture(std::string(1, colours[c]) + std::to_string(size) + "-" +
                                         std::to_string(i + 1) + ".bmp");
        }
    }
}

// Rebuilds everything from the pane size in a fixed order: stone pictures, background, geometry,
// board and lines, stone size and font, the clean copy, and last the stones. The frame test also
// keeps early resize events from reaching Stones() before the view is set up.
BOOL CTableView::LayoutBoard() {
    if (!m_pFrame) {
        return FALSE;
    }
    const int screenClass = ScreenClassOf(ScreenWidth());
    // The class starts at -1, so the first layout always loads the pictures; later ones reload
    // them only when the class changes.
    if (screenClass != m_nScreenClass) {
        m_nScreenClass = screenClass;
        LoadStones();
    }
    // A QImage of zero width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    const QSize client = size().expandedTo(QSize(1, 1));
    // Both images are replaced together because Restore copies a rectangle between them at the
    // same coordinates.
    if (m_board.size() != client) {
        m_board = QImage(client, QImage::Format_RGB32);
        m_clean = QImage(client, QImage::Format_RGB32);
    }
    QPainter painter(&m_board);
    if (m_background.isNull()) {
        painter.fillRect(m_board.rect(), kPlainBackground);
    } else {
        for (int y = 0; y < client.height(); y += m_background.height()) {
            for (int x = 0; x < client.width(); x += m_background.width()) {
                painter.drawImage(x, y, m_background);
            }
        }
    }

    const int n = std::min(client.width(), client.height());
    int v = n / 18;
    // Finds the largest spacing whose square, 18 gaps plus a margin of v + v / 3, fits the shorter
    // side. For n = 600, v starts at 33 (638 needed), then 32 (618), and stops at 31 (599). A side
    // under 18 pixels leaves v at 0, which HitTest and PointRect refuse.
    while (v > 1 && 19 * v + v / 3 > n) {
        --v;
    }
    m_nV = v;
    const int margin = v + v / 3;
    const int side = 18 * v + margin;
    m_square = QRect((client.width() - side) / 2, (client.height() - side) / 2, side, side);
    // Half the margin lies before the first line: with v = 31 the margin is 41, so the lines start
    // 20 pixels inside the square.
    m_nFirstX = m_square.left() + margin / 2;
    m_nFirstY = m_square.top() + margin / 2;

    // Patterns past the ten offered draw no texture.
    if (m_nPattern < 10) {
        const QImage texture = LoadPicture("Tile" + std::to_string(m_nPattern) + ".bmp");
        painter.save();
        // Tiles at the right and bottom edges usually run past the square; the clip keeps them off
        // the background.
        painter.setClipRect(m_square);
        if (texture.isNull()) {
            painter.fillRect(m_square, kPlainBoard);
        } else {
            for (int y = m_square.top(); y < m_square.top() + side; y += texture.height()) {
                for (int x = m_square.left(); x < m_square.left() + side; x += texture.width()) {
                    painter.drawImage(x, y, texture);
                }
            }
        }
        painter.restore();
    }
    const int left = m_square.left();
    const int top = m_square.top();
    const int right = left + side;
    const int bottom = top + side;
    // Light lines at the top and left with black ones at the bottom and right make the board look
    // raised.
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(right - 1, top, left, top);
    painter.drawLine(left, top, left, bottom - 1);
    painter.setPen(Qt::black);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, bottom, right, top);
    for (int i = 0; i < 19; ++i) {
        painter.drawLine(m_nFirstX + i * v, m_nFirstY, m_nFirstX + i * v, m_nFirstY + 18 * v);
        painter.drawLine(m_nFirstX, m_nFirstY + i * v, m_nFirstX + 18 * v, m_nFirstY + i * v);
    }
    painter.setBrush(Qt::black);
    for (int cx : kStarLines) {
        for (int cy : kStarLines) {
            // A 5-pixel box starting 2 pixels before the crossing puts its middle pixel on the
            // crossing.
            painter.drawEllipse(QRect(m_nFirstX + cx * v - 2, m_nFirstY + cy * v - 2, 5, 5));
        }
    }
    painter.end();

    const int nominal = StoneSizeOf(m_nScreenClass);
    const int w = m_stones[0][0].isNull() ? nominal : m_stones[0][0].width();
    const int h = m_stones[0][0].isNull() ? nominal : m_stones[0][0].height();
    // Pictures keep their own size only when they fit the spacing; on class 3 the spacing must
    // also be exactly 6 more than the width, so 43 for 37-pixel stones. Otherwise they are scaled
    // to one pixel less than the spacing: v = 31 gives 30 x 30. Either way a stone is no wider
    // than the spacing.
    if (v < w || (m_nScreenClass == 3 && v != w + 6)) {
        m_stoneRect = QRect(0, 0, v - 1, v - 1);
    } else {
        m_stoneRect = QRect(0, 0, w, h);
    }
    LOGFONT lf;
    // A negative lfHeight asks for a character height in pixels, here half the stone: a 30-pixel
    // stone gives -15. Zero would mean a default height, hence the minimum of 1.
    lf.lfHeight = -std::max(1, m_stoneRect.width() / 2);
    lf.lfWeight = 400;
    const std::string face = platform::Utf8ToCp949("굴림");
    std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
    m_numberFont = QFontFromLogFont(lf);

    // Must be taken after the lines and before any stone, since Restore uses this copy to wipe
    // stones off the board.
    m_clean = m_board.copy();
    DrawAllStones();
    update();
    return TRUE;
}

void CTableView::DrawAllStones() {
    const goboard::GoBoard& stones = Stones();
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            DrawStone(c, r, stones.MoveNumber(c, r), stones.State(c, r));
        }
    }
}

// Draws over whatever the board image holds and erases nothing, so a point whose stone went away
// or lost its mark or number needs RedrawPoint instead.
void CTableView::DrawStone(int column, int row, int number, int state) {
    if (state == goboard::kEmpty || !m_pFrame || m_board.isNull() || !goboard::IsOnBoard(column, row)) {
        return;
    }
    const QRect rect = m_stoneRect.translated(m_nFirstX + column * m_nV - m_stoneRect.width() / 2,
                                              m_nFirstY + row * m_nV - m_stoneRect.height() / 2);
    const int colour = state <= goboard::kBlackLast ? 0 : 1;
    // Only the plain kBlack and kWhite states use the unmarked picture; other occupied states get
    // the one with the mark.
    const int picture = state == goboard::kBlack || state == goboard::kWhite ? 1 : 2;
    QPainter painter(&m_board);
    if (m_stones[colour][0].isNull() || m_stones[colour][picture].isNull()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(colour == 0 ? Qt::black : Qt::white);
        painter.drawEllipse(rect.adjusted(0, 0, -1, -1));
        // The mark of the plain drawing is a red dot with a radius of a sixth of the stone: 5
        // pixels for a 30-pixel one.
        if (picture == 2) {
            painter.setBrush(Qt::red);
            painter.drawEllipse(rect.center(), rect.width() / 6, rect.height() / 6);
        }
    } else {
        // The AND with the mask blackens the stone's shape and leaves the board where the mask is
        // white; the OR then fills in the stone. The other way round, the mask would wipe out the
        // stone just drawn.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(rect, m_stones[colour][0]);
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.drawImage(rect, m_stones[colour][picture]);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // A number of -1 means the stone has none, and a marked stone shows its mark instead of a
    // number.
    if (NumbersShown() && picture == 1 && number != -1) {
        painter.setFont(m_numberFont);
        painter.setPen(colour == 0 ? Qt::white : Qt::black);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number));
    }
    painter.end();
    update(rect);
}

void CTableView::Restore(const QRect& rect) {
    if (m_board.isNull()) {
        return;
    }
    QPainter painter(&m_board);
    painter.drawImage(rect.topLeft(), m_clean, rect);
    painter.end();
    update(rect);
}

// Takes the stone from Stones(), so the subclass must change its points before calling this; a
// point that is now empty is only wiped.
void CTableView::RedrawPoint(int column, int row) {
    if (!m_pFrame || m_board.isNull() || !goboard::IsOnBoard(column, row)) {
        return;
    }
    Restore(m_stoneRect.translated(m_nFirstX + column * m_nV - m_stoneRect.width() / 2,
                                   m_nFirstY + row * m_nV - m_stoneRect.height() / 2));
    DrawStone(column, row, Stones().MoveNumber(column, row), Stones().State(column, row));
}

// Tests the 361 point boxes, which adjoin without gaps. The outer rim of the square belongs to no
// point: with v = 31 the first box starts 5 pixels in. On FALSE, column and row are left
// unchanged.
BOOL CTableView::HitTest(QPoint point, int& column, int& row) const {
    if (!m_square.contains(point) || m_nV <= 0) {
        return FALSE;
    }
    for (int r = 0; r < goboard::kBoardSize; ++r) {
        for (int c = 0; c < goboard::kBoardSize; ++c) {
            QRect box;
            PointRect(c, r, box);
            if (box.contains(point)) {
                column = c;
                row = r;
                return TRUE;
            }
        }
    }
    return FALSE;
}

// The box is one spacing wide around the crossing, so v = 31 covers x - 15 to x + 15. On FALSE,
// rect is left unchanged.
BOOL CTableView::PointRect(int column, int row, QRect& rect) const {
    if (!goboard::IsOnBoard(column, row) || m_nV <= 0) {
        return FALSE;
    }
    const int x = m_nFirstX + column * m_nV;
    const int y = m_nFirstY + row * m_nV;
    // Right and bottom edges excluded: QRect's right() is left + width - 1.
    rect = QRect(x - m_nV / 2, y - m_nV / 2, m_nV, m_nV);
    return TRUE;
}

void CTableView::HighlightPoint(QPoint point, bool allowed) {
    int column = -1;
    int row = -1;
    // A disallowed move or a position off the points takes the old highlight away and forgets its
    // point, so coming back to that point draws it again.
    if (!allowed || !m_square.contains(point) || !HitTest(point, column, row)) {
        setCursor(Qt::ArrowCursor);
        if (!m_highlight.isNull()) {
            update(m_highlight.adjusted(-1, -1, 1, 1));
        }
        m_highlight = QRect();
        m_nHighlightColumn = m_nHighlightRow = -1;
        return;
    }
    const QPixmap cursor = TesujiCursor(214);
    setCursor(cursor.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(cursor));
    // Moving within the same box needs no repaint.
    if (column == m_nHighlightColumn && row == m_nHighlightRow) {
        return;
    }
    if (!m_highlight.isNull()) {
        // The old box is invalidated before m_highlight is overwritten, or its outline would stay
        // on the screen; the extra pixel on each side covers the edges.
        update(m_highlight.adjusted(-1, -1, 1, 1));
    }
    PointRect(column, row, m_highlight);
    m_nHighlightColumn = column;
    m_nHighlightRow = row;
    update(m_highlight.adjusted(-1, -1, 1, 1));
}

BOOL CTableView::SetBoardPattern(int pattern) {
    if (pattern == m_nPattern) {
        return FALSE;
    }
    // Stored before the layout, because LayoutBoard picks the texture file by this member.
    m_nPattern = pattern;
    LayoutBoard();
    update(m_square);
    return TRUE;
}

LRESULT CTableView::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

void CTableView::resizeEvent(QResizeEvent*) {
    LayoutBoard();
}

void CTableView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_board.isNull()) {
        painter.fillRect(event->rect(), kPlainBackground);
        return;
    }
    // The outline below is painted on the widget and never into m_board, so removing a highlight
    // takes only a repaint of its box.
    painter.drawImage(event->rect().topLeft(), m_board, event->rect());
    if (!m_highlight.isNull()) {
        const QRect& box = m_highlight;
        painter.setPen(Qt::white);
        // Measured from the spacing, as QRect's right() is one less than left plus width. With the
        // box at 100 and v = 31, right is 131 and the line falls on 129, just inside the last
        // pixel, 130.
        const int right = box.left() + m_nV;
        const int bottom = box.top() + m_nV;
        painter.drawPolyline(QPolygon({QPoint(box.left(), box.top()), QPoint(right - 2, box.top()),
                                       QPoint(right - 2, bottom - 2), QPoint(box.left(), bottom - 2),
                                       QPoint(box.left(), box.top())}));
    }
}

} // namespace tesuji
