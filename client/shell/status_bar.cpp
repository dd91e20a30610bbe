// status_bar.cpp: pane layout and painting of the status bar.
#include "client/shell/status_bar.h"

#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "client/shell/window_styles.h"
#include "platform/text/cp949.h"

#include <QPainter>
#include <algorithm>

namespace {

// Keeps a list of panes and works out their rectangles afresh from the current width whenever they
// are needed. SetIndicators replaces the whole list; the other setters change one pane and ask for
// a repaint. PaneRects is the single source of the layout, used by both GetItemRect and
// paintEvent, so what is drawn and what callers place over a pane agree.
constexpr int kMargin = 2; // outside the first and last panes
constexpr int kGap = 2;    // between panes
constexpr int kEdge = 2;   // a pane's border and the space inside it, each side
constexpr int kTopBorder = 2;

} // namespace

CStatusBar::CStatusBar(QWidget* parent) : QWidget(parent) {}

BOOL CStatusBar::Create(QWidget* parent, DWORD style, UINT id) {
    setParent(parent);
    setObjectName(QString::number(id));
    // setParent hides a widget, so the visibility is set after it.
    setVisible(style & WS_VISIBLE);
    return TRUE;
}

// Collects the panes in a local list and swaps it in at the end: when a string is missing, the old
// panes stay as they were. A separator after the first position gets no stretch and a text width
// of 0, which makes a bordered pane 4 pixels wide.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    std::vector<Pane> panes;
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            if (!LoadResString(pane.id, pane.text)) {
                return FALSE;
            }
            pane.width = fontMetrics().horizontalAdvance(platform::FromCp949(pane.text));
        } else if (i == 0) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        }
        panes.push_back(pane);
    }
    m_panes = std::move(panes);
    updateGeometry();
    update();
    return TRUE;
}

// With duplicate ids the first pane wins; -1 when none has the id.
int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[i].id == id) {
            return i;
        }
    }
    return -1;
}

// An index out of range throws std::out_of_range here and in SetPaneInfo, while the text methods
// return FALSE or an empty string.
void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    const Pane& pane = m_panes.at(index);
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    Pane& pane = m_panes.at(index);
    pane.id = id;
    pane.style = style;
    pane.width = width;
    update();
}

// Leaves the pane's width alone, so a text too long for it is elided when painted.
BOOL CStatusBar::SetPaneText(int index, const std::string& text) {
    if (index < 0 || index >= GetCount()) {
        return FALSE;
    }
    m_panes[index].text = text;
    update(GetItemRect(index));
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].text : std::string();
}

// For a bar 400 wide with a stretching pane and two of text width 30 and 40, fixed is 34 + 44 =
// 78, the gaps take 4 and the margins 4, so 314 is spare. The panes start at 2, 318 and 354, and
// the last ends at the right margin, 398.
std::vector<QRect> CStatusBar::PaneRects() const {
    std::vector<QRect> rects(m_panes.size());
    const int top = kTopBorder;
    const int height = this->height() - kTopBorder - 1;
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH) {
            ++stretching;
        } else {
            fixed += pane.width + 2 * kEdge;
        }
    }
    const int gaps = m_panes.empty() ? 0 : kGap * static_cast<int>(m_panes.size() - 1);
    const int spare = std::max(0, width() - 2 * kMargin - gaps - fixed);
    int x = kMargin;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        // Several stretching panes share the spare width equally; the remainder of the division
        // stays empty at the right.
        const int outer =
            (pane.style & SBPS_STRETCH) ? spare / std::max(1, stretching) : pane.width + 2 * kEdge;
        rects[i] = QRect(x, top, outer, height);
        x += outer + kGap;
    }
    return rects;
}

QRect CStatusBar::GetItemRect(int index) const {
    const auto rects = PaneRects();
    return index >= 0 && index < static_cast<int>(rects.size()) ? rects[index] : QRect();
}

QSize CStatusBar::sizeHint() const {
    // The height undoes the subtraction in PaneRects, leaving each pane the font height plus an
    // edge above and below.
    return QSize(200, fontMetrics().height() + 2 * kEdge + kTopBorder + 1);
}

void CStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const auto rects = PaneRects();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        const QRect r = rects[i];
        if (!(pane.style & SBPS_NOBORDERS) && r.width() > 0) {
            // Dark lines at the top and left with light ones at the bottom and right make the pane
            // look sunken.
            painter.setPen(palette().dark().color());
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(palette().light().color());
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
        if (!(pane.style & SBPS_DISABLED) && !pane.text.empty()) {
            painter.setPen(palette().buttonText().color());
            painter.drawText(r.adjusted(kEdge, 0, -kEdge, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             fontMetrics().elidedText(platform::FromCp949(pane.text), Qt::ElideRight,
                                                      std::max(0, r.width() - 2 * kEdge)));
        }
    }
}
