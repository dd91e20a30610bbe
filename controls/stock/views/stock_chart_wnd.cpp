// stock_chart_wnd.cpp: the chart window's drawing, hit test and cursor.
#include "controls/stock/views/stock_chart_wnd.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/views/stock_chart_view.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "platform/text/cp949.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace {

// Draws daily values as dots joined by segments over volume bars, and turns mouse positions back
// into days. The view writes m_data, SetEmpty and SetHighlight schedule a repaint, and both
// paintEvent and PrintChart end in Draw, with a different rectangle and printing flag. Draw stores
// the x of each slot in m_position, where the mouse handlers look it up, so hit testing depends on
// an earlier Draw with data. Slot 0 is the oldest day, while row 0 of the list is the newest.
const QColor kBackground(255, 255, 250);
const QColor kGrid(128, 128, 128);
const QColor kLineColour(255, 51, 153);
const QColor kBarColour(0, 153, 255);
const QColor kHighlightColour(255, 0, 102);
constexpr int kHandCursor = 1701;

// The rectangle of GDI edges as Qt draws it.
QRect Box(int left, int top, int right, int bottom) {
    // QRect takes a width and a height, so the edges become differences: Box(8, 100, 12, 180) is 4
    // wide and 80 high.
    return QRect(left, top, right - left, bottom - top);
}

// A text drawn with its top left at (x, y), as the system's text output places it.
void TextAt(QPainter& painter, int x, int y, const std::string& text) {
    // drawText expects the baseline, not the top edge, so the ascent of the painter's current font
    // is added; the font has to be set before the first text.
    painter.drawText(x, y + painter.fontMetrics().ascent(), platform::FromCp949(text));
}

} // namespace

CStockChartWnd::CStockChartWnd(CStockCtrl& ctrl, CStockChartView* view, QWidget* parent)
    : QWidget(parent), m_pCtrl(&ctrl), m_pView(view) {
    const QPixmap hand = ctrl.CursorPicture(kHandCursor);
    // If the control has no picture, the system's pointing hand is used. The picture's hot spot is
    // at its top edge, 5 pixels from the left.
    m_hand = hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 5, 0);
    // Without tracking, Qt sends moves only while a button is down, and the hand would not appear
    // on hovering.
    setMouseTracking(true);
    InitLabels();
}

int CStockChartWnd::LastSlot() const {
    return ChartSlots(m_pCtrl->ScreenNumber()) - 1;
}

void CStockChartWnd::InitLabels() {
    m_data.dateLabels.fill("0");
    ClearData();
}

void CStockChartWnd::ClearData() {
    SetChartPlaceholders(m_pCtrl->ScreenNumber(), m_data);
    // Positions are pixels from the last drawing with data, so they are dropped together with that
    // data.
    for (int k = 0; k <= LastSlot(); ++k) {
        m_position[static_cast<std::size_t>(k)] = 0;
        m_highlight[static_cast<std::size_t>(k)] = 0;
    }
}

void CStockChartWnd::SetEmpty(bool empty) {
    m_bEmpty = empty;
    update();
}

void CStockChartWnd::SetHighlight(int slot) {
    // Writes the flag of each slot in one pass, so the earlier highlight goes out as the new one
    // is set; -1 equals no k.
    for (int k = 0; k <= LastSlot(); ++k) {
        m_highlight[static_cast<std::size_t>(k)] = k == slot ? 1 : 0;
    }
    update();
}

void CStockChartWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    Draw(painter, {0, 0, width(), height()}, false);
}

void CStockChartWnd::PrintChart(QPainter& painter, const QSize& page) {
    Draw(painter, {140, 60, page.width() - 270, page.height() / 3}, true);
}

void CStockChartWnd::Draw(QPainter& painter, const StockChartRect& r, bool printing) {
    const int screen = m_pCtrl->ScreenNumber();
    // When printing, the painter belongs to the caller: the pens, brushes and font changed below
    // are undone by the restore at the end.
    painter.save();
    if (!printing) {
        painter.setFont(CStockUtil::MakeFont(StockFace(), 9));
    }
    painter.setBackground(kBackground);
    const QPen axisPen(Qt::black, 2, Qt::SolidLine);
    const QPen gridPen(kGrid, 1, Qt::SolidLine);
    const QPen linePen(kLineColour, printing ? 3 : 2, Qt::SolidLine);
    const QPen barPen(kBarColour, printing ? 2 : 1, Qt::SolidLine);
    const QPen highlightPen(kHighlightColour, 1, Qt::SolidLine);
    const QPen textPen(Qt::black);

    // The plot lies 60 in from the left, 70 from the right and 30 from top and bottom, with the
    // labels in those margins. The 60 in dy and the 130 in dx are sums of these margins and have
    // to change with them.
    const int base = r.bottom - 30;
    painter.setPen(axisPen);
    painter.drawLine(r.left + 60, base, r.right - 70, base);
    painter.drawLine(r.left + 60, base, r.left + 60, r.top + 30);
    painter.drawLine(r.right - 70, base, r.right - 70, r.top + 30);

    // Unit captions, placed apart on screen and on paper.
    painter.setPen(textPen);
    TextAt(painter, printing ? r.right - 30 : r.right - 65, r.bottom - 25, "(\xC0\xCF)"); // (일)
    if (screen == 24) {
        TextAt(painter, r.left + 40, printing ? r.top - 20 : r.top + 10, "(\xBF\xF8)"); // (원)
        TextAt(painter, printing ? r.right - 45 : r.right - 75, printing ? r.top - 20 : r.top + 10,
               "(\xC1\xD6)"); // (주)
    } else if (screen == 30 || screen == 34) {
        TextAt(painter, printing ? r.left + 20 : r.left + 25, printing ? r.top - 20 : r.top + 10,
               "(\xC1\xF6\xBC\xF6)"); // (지수)
        TextAt(painter, printing ? r.right - 40 : r.right - 65, printing ? r.top - 20 : r.top + 10,
               "(\xC3\xB5\xC1\xD6)"); // (천주)
    }

    // A quarter of the plot height, rounded down. A window 460 high gives base 430 and dy 100, so
    // the grid lines lie at 330, 230, 130 and 30, and take labels 0 to 3 in that order.
    const int dy = (r.bottom - r.top - 60) / 4;
    for (int k = 1; k <= 4; ++k) {
        const int y = base - k * dy;
        painter.setPen(textPen);
        TextAt(painter, 8, y - 5, m_data.valueLabels[static_cast<std::size_t>(k - 1)]);
        TextAt(painter, r.right - 62, y - 5, m_data.volumeLabels[static_cast<std::size_t>(k - 1)]);
        painter.setPen(gridPen);
        painter.drawLine(r.left + 61, y, r.right - 70, y);
    }
    // A window 730 wide gives a day step of 25, and the five date marks, six steps apart, stand at
    // 60, 210, 360, 510 and 660, the last on the right axis.
    const int dx = (r.right - r.left - 130) / 24;
    for (int k = 0; k <= 4; ++k) {
        const int x = r.left + 60 + 6 * k * dx;
        painter.setPen(textPen);
        // The last label is moved further left, away from the volume labels; its grid line is left
        // out because the right axis stands there.
        TextAt(painter, k < 4 ? x - 2 : x - 22, r.bottom - 25,
               m_data.dateLabels[static_cast<std::size_t>(k)]);
        if (k < 4) {
            painter.setPen(gridPen);
            painter.drawLine(x, base, x, r.top + 29);
        }
    }

    if (!m_bEmpty) {
        // The scale comes from the label texts, not from the data: label 0 belongs to the line at
        // yb and label 3 to the line h above it. With yb 330, h 300 and labels 1000 and 1300, sv
        // is 1 and a value of 1150 lands at y 180.
        const int yb = base - dy;
        const int h = yb - (base - 4 * dy);
        const long long valueMin = CStockUtil::ParseNumber(m_data.valueLabels[0]);
        const long long valueMax = CStockUtil::ParseNumber(m_data.valueLabels[3]);
        const long long volumeMin = CStockUtil::ParseNumber(m_data.volumeLabels[0]);
        const long long volumeMax = CStockUtil::ParseNumber(m_data.volumeLabels[3]);
        // Equal or reversed labels give a scale of 0 instead of a division by zero, which puts the
        // points on the line yb.
        const double sv =
            valueMax - valueMin > 0 ? static_cast<double>(h) / static_cast<double>(valueMax - valueMin) : 0;
        const double sq = volumeMax - volumeMin > 0
                              ? static_cast<double>(h) / static_cast<double>(volumeMax - volumeMin)
                              : 0;
        // Zero means "missing" on screen 24 alone; elsewhere a zero volume or value is drawn like
        // any other number.
        const bool company = screen == 24;
        int previousY = 0;
        bool previousDrawn = false;
        for (int k = 0; k <= LastSlot(); ++k) {
            const std::size_t slot = static_cast<std::size_t>(k);
            const int x = r.left + 60 + k * dx;
            const int y = static_cast<int>(yb - (m_data.value[slot] - static_cast<double>(valueMin)) * sv);
            const int yq = static_cast<int>(yb - static_cast<double>(m_data.volume[slot] - volumeMin) * sq);
            // Stored before the test for a price, so a day without a dot can still be clicked.
            m_position[slot] = x;
            if (!company || m_data.volume[slot] != 0) {
                painter.setPen(barPen);
                painter.setBrush(kBarColour);
                painter.drawRect(printing ? Box(x - 3, yq, x + 3, base) : Box(x - 2, yq, x + 2, base));
            }
            // A day without a price (screen 24) has no dot, and no segment leads to or from it.
            const bool priced = !company || m_data.value[slot] != 0;
            if (!priced) {
                previousDrawn = false;
                continue;
            }
            if (!printing && m_highlight[slot] != 0) {
                painter.setPen(highlightPen);
                painter.setBrush(kHighlightColour);
                painter.drawEllipse(Box(x - 5, y - 5, x + 5, y + 5));
            } else {
                painter.setPen(linePen);
                painter.setBrush(kLineColour);
                painter.drawEllipse(printing ? Box(x - 5, y - 5, x + 5, y + 5)
                                             : Box(x - 2, y - 2, x + 2, y + 2));
            }
            // Starting at x - dx is right because previousDrawn holds only if the slot directly
            // before this one got a dot.
            if (k > 0 && previousDrawn) {
                painter.setPen(linePen);
                painter.drawLine(x - dx, previousY, x, y);
            }
            previousY = y;
            previousDrawn = true;
        }
    }
    painter.restore();
}

void CStockChartWnd::mousePressEvent(QMouseEvent* event) {
    // Height is ignored: a click at any height in a day's column counts if its x is within 5
    // pixels.
    const int x = event->position().toPoint().x();
    for (int k = 0; k <= LastSlot(); ++k) {
        const int position = m_position[static_cast<std::size_t>(k)];
        if (x - 5 <= position && position <= x + 5) {
            if (m_pView != nullptr && m_pView->List() != nullptr) {
                // List and chart run in opposite directions: with 20 slots, slot 19 is row 0 and
                // slot 0 is row 19. The search stops at the first match, so where columns lie
                // close together the older day wins.
                m_pView->List()->ClickRow(LastSlot() - k);
            }
            break;
        }
    }
    QWidget::mousePressEvent(event);
}

void CStockChartWnd::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    bool over = false;
    for (int k = 0; k <= LastSlot() && !over; ++k) {
        // The hand shows within 3 pixels, a narrower band than the 5 a click accepts.
        over = std::abs(m_position[static_cast<std::size_t>(k)] - x) <= 3;
    }
    if (over) {
        setCursor(m_hand);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}
