// rebar_ctrl.cpp: band rows, their layout and painting.
#include "client/shell/rebar_ctrl.h"

#include "client/shell/window_styles.h"
#include "platform/text/cp949.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Keeps a list of bands and turns it into rows of child windows. Inserting, deleting or changing a
// band, a new style and a change of width all end in RecalcBands, which rebuilds the row heights,
// band rectangles and child positions from the stored records. Painting only reads those
// rectangles, so any change to a band must go through a new layout before it shows. Layout and
// painting share these pixel sizes, and HeaderWidth must reserve the same space that paintEvent
// draws into.
constexpr int kGripperWidth = 6;
constexpr int kTextGap = 4;
constexpr int kRowPadding = 2;
constexpr int kBorderLine = 2;

} // namespace

CReBarCtrl::CReBarCtrl(QWidget* parent) : QWidget(parent) {}

// The border, the gaps between bands and the row heights depend on the style, so everything is
// placed again.
void CReBarCtrl::SetControlStyle(DWORD style) {
    m_dwStyle = style;
    RecalcBands();
}

// Merges the masked fields into the band and leaves the others as they were, so a caller can
// change one property without knowing the rest.
void CReBarCtrl::Store(Band& band, const REBARBANDINFO& info) {
    REBARBANDINFO& to = band.info;
    if (info.fMask & RBBIM_STYLE) {
        to.fStyle = info.fStyle;
    }
    if (info.fMask & RBBIM_COLORS) {
        to.clrFore = info.clrFore;
        to.clrBack = info.clrBack;
    }
    if (info.fMask & RBBIM_TEXT) {
        to.lpText = info.lpText;
    }
    if (info.fMask & RBBIM_IMAGE) {
        to.iImage = info.iImage;
    }
    if (info.fMask & RBBIM_CHILDSIZE) {
        to.cxMinChild = info.cxMinChild;
        to.cyMinChild = info.cyMinChild;
    }
    if (info.fMask & RBBIM_SIZE) {
        to.cx = info.cx;
    }
    if (info.fMask & RBBIM_BACKGROUND) {
        to.hbmBack = info.hbmBack;
    }
    if (info.fMask & RBBIM_ID) {
        to.wID = info.wID;
    }
    if (info.fMask & RBBIM_CHILD) {
        // The replaced child is only hidden. It stays a Qt child of this control and is destroyed
        // with it unless someone gives it another parent.
        if (band.child && band.child != info.hwndChild) {
            band.child->hide();
        }
        band.child = info.hwndChild;
        to.hwndChild = info.hwndChild;
        if (band.child) {
            band.child->setParent(this);
        }
    }
    // The mask accumulates, so it tells which fields were ever given; layout tests it for the
    // width and painting for the colours.
    to.fMask |= info.fMask;
    if (band.child) {
        // Done on every call, not just for a new child: a style change may show or hide the band,
        // and Qt hides a widget when its parent changes.
        band.child->setVisible(!(to.fStyle & RBBS_HIDDEN));
    }
}

// An index equal to the band count is valid and appends, just as -1 does.
BOOL CReBarCtrl::InsertBand(int index, const REBARBANDINFO& info) {
    if (index < -1 || index > GetBandCount()) {
        return FALSE;
    }
    Band band;
    Store(band, info);
    m_bands.insert(index == -1 ? m_bands.end() : m_bands.begin() + index, std::move(band));
    RecalcBands();
    return TRUE;
}

BOOL CReBarCtrl::DeleteBand(int index) {
    if (index < 0 || index >= GetBandCount()) {
        return FALSE;
    }
    if (QWidget* child = m_bands[index].child) {
        child->hide();
    }
    m_bands.erase(m_bands.begin() + index);
    RecalcBands();
    return TRUE;
}

// Copies the whole stored record, whatever the mask asks for, then puts the caller's mask back in
// place of the accumulated one.
BOOL CReBarCtrl::GetBandInfo(int index, REBARBANDINFO& info) const {
    if (index < 0 || index >= GetBandCount()) {
        return FALSE;
    }
    const UINT mask = info.fMask;
    info = m_bands[index].info;
    info.fMask = mask;
    // Taken from the guarded pointer, which turns null when the child is destroyed; the plain
    // pointer in the record would still hold the old address.
    info.hwndChild = m_bands[index].child;
    return TRUE;
}

BOOL CReBarCtrl::SetBandInfo(int index, const REBARBANDINFO& info) {
    if (index < 0 || index >= GetBandCount()) {
        return FALSE;
    }
    Store(m_bands[index], info);
    RecalcBands();
    return TRUE;
}

// The first match wins. Bands inserted without an id have id 0, so looking for 0 finds the first
// of those.
int CReBarCtrl::IdToIndex(UINT id) const {
    for (int i = 0; i < GetBandCount(); ++i) {
        if (m_bands[i].info.wID == id) {
            return i;
        }
    }
    return -1;
}

int CReBarCtrl::GetRowCount() const {
    return static_cast<int>(m_rowHeights.size());
}

int CReBarCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? m_rowHeights[row] : 0;
}

QRect CReBarCtrl::GetRect(int index) const {
    return index >= 0 && index < GetBandCount() ? m_bands[index].rect : QRect();
}

// The space left of the child: the gripper, unless the band is of fixed size, then the text with a
// gap on both sides. A text 40 pixels wide needs 6 + 40 + 8 = 54, or 48 in a fixed band.
int CReBarCtrl::HeaderWidth(const Band& band) const {
    int width = (band.info.fStyle & RBBS_FIXEDSIZE) ? 0 : kGripperWidth;
    if (!band.info.lpText.empty()) {
        width += fontMetrics().horizontalAdvance(platform::FromCp949(band.info.lpText)) + 2 * kTextGap;
    }
    return width;
}

void CReBarCtrl::RecalcBands() {
    const int border = (m_dwStyle & WS_BORDER) ? 1 : 0;
    const int rowGap = (m_dwStyle & RBS_BANDBORDERS) ? kBorderLine : 0;

    // Rows first: their members and heights.
    std::vector<std::vector<Band*>> rows;
    for (Band& band : m_bands) {
        band.rect = QRect();
        // A hidden band is skipped before its RBBS_BREAK is looked at, so hiding the band that
        // opens a row lets the rest of that row join the row above.
        if (band.info.fStyle & RBBS_HIDDEN) {
            continue;
        }
        if (rows.empty() || (band.info.fStyle & RBBS_BREAK)) {
            rows.emplace_back();
        }
        rows.back().push_back(&band);
    }
    m_rowHeights.clear();
    for (const auto& row : rows) {
        int height = 0;
        for (const Band* band : row) {
            int content = static_cast<int>(band->info.cyMinChild);
            if (!band->info.lpText.empty()) {
                content = std::max(content, fontMetrics().height());
            }
            height = std::max(height, content + kRowPadding);
        }
        m_rowHeights.push_back(height);
    }
    // Without RBS_VARHEIGHT, rows of 24 and 30 pixels both become 30.
    if (!(m_dwStyle & RBS_VARHEIGHT) && !m_rowHeights.empty()) {
        const int highest = *std::max_element(m_rowHeights.begin(), m_rowHeights.end());
        std::fill(m_rowHeights.begin(), m_rowHeights.end(), highest);
    }

    // Then each band's place, left to right. A row wider than the control gives up width from its
    // last band towards the first, none below its minimum; a narrower one gives the rest to its last
    // band that is not of fixed size (or, with none, to its last band).
    const int right = width() - border;
    int y = border;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t count = rows[r].size();
        std::vector<int> widths(count);
        std::vector<int> minimums(count);
        int sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Band& band = *rows[r][i];
            minimums[i] = HeaderWidth(band) + static_cast<int>(band.info.cxMinChild);
            widths[i] = minimums[i];
            // The stored cx is never changed by the layout, so a row squeezed in a narrow control
            // gets its wanted widths back when the control grows.
            if ((band.info.fMask & RBBIM_SIZE) && band.info.cx > 0) {
                widths[i] = std::max(widths[i], static_cast<int>(band.info.cx));
            }
            sum += widths[i] + (i > 0 ? rowGap : 0);
        }
        const int available = right - border;
        // With 300 pixels for bands of 230 (minimum 50) and 150 (minimum 100) and no gap, 80 are
        // too many: the last gives 50, the first 30, leaving 200 and 100. If all reach their
        // minimum, the row runs past the right edge.
        for (std::size_t i = count; i-- > 0 && sum > available;) {
            const int give = std::min(sum - available, widths[i] - minimums[i]);
            widths[i] -= give;
            sum -= give;
        }
        if (sum < available && count > 0) {
            std::size_t grow = count - 1;
            for (std::size_t i = count; i-- > 0;) {
                if (!(rows[r][i]->info.fStyle & RBBS_FIXEDSIZE)) {
                    grow = i;
                    break;
                }
            }
            widths[grow] += available - sum;
        }
        int x = border;
        for (std::size_t i = 0; i < count; ++i) {
            Band& band = *rows[r][i];
            const int header = HeaderWidth(band);
            const int bandWidth = widths[i];
            band.row = static_cast<int>(r);
            band.rect = QRect(x, y, bandWidth, m_rowHeights[r]);
            if (band.child) {
                // A child with a minimum height gets exactly that and is centred: 22 pixels in a
                // row of 30 start 4 below its top. Without one it fills the row less the padding.
                const int childHeight = band.info.cyMinChild > 0 ? static_cast<int>(band.info.cyMinChild)
                                                                 : m_rowHeights[r] - kRowPadding;
                band.child->setGeometry(x + header, y + (m_rowHeights[r] - childHeight) / 2,
                                        std::max(0, bandWidth - header), childHeight);
            }
            x += bandWidth + rowGap;
        }
        y += m_rowHeights[r] + rowGap;
    }

    // Two rows of 24 with a border and band lines give 2 + 48 + 2 = 52.
    int total = 2 * border;
    for (int height : m_rowHeights) {
        total += height;
    }
    if (m_rowHeights.size() > 1) {
        total += rowGap * static_cast<int>(m_rowHeights.size() - 1);
    }
    const bool changed = height() != total;
    if (changed) {
        resize(width(), total);
    }
    update();
    // m_bLaidOut is set only after this test, so the first layout changes the height without a
    // notification.
    if (changed && m_bLaidOut) {
        OnHeightChange();
    }
    m_bLaidOut = true;
}

void CReBarCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // RecalcBands changes the height itself; reacting to that as well would start a second,
    // needless layout.
    if (event->oldSize().width() != width()) {
        RecalcBands();
    }
}

void CReBarCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const bool borders = m_dwStyle & RBS_BANDBORDERS;
    for (const Band& band : m_bands) {
        // Hidden bands have an empty rectangle from the layout and are left out here.
        if (band.rect.isEmpty()) {
            continue;
        }
        if ((band.info.fMask & RBBIM_COLORS) && band.info.clrBack.isValid()) {
            painter.fillRect(band.rect, band.info.clrBack);
        }
        if (!band.info.hbmBack.isNull()) {
            // A fixed background stays put while bands move; otherwise it moves with its band.
            const QPoint origin = (band.info.fStyle & RBBS_FIXEDBMP) ? band.rect.topLeft() : QPoint();
            painter.drawTiledPixmap(band.rect, band.info.hbmBack, origin);
        }
        int x = band.rect.left();
        if (!(band.info.fStyle & RBBS_FIXEDSIZE)) {
            painter.setPen(palette().light().color());
            painter.drawLine(x + 2, band.rect.top() + 2, x + 2, band.rect.bottom() - 2);
            painter.setPen(palette().dark().color());
            painter.drawLine(x + 3, band.rect.top() + 2, x + 3, band.rect.bottom() - 2);
            x += kGripperWidth;
        }
        if (!band.info.lpText.empty()) {
            const QString text = platform::FromCp949(band.info.lpText);
            painter.setPen(band.info.clrFore.isValid() ? band.info.clrFore : palette().buttonText().color());
            painter.drawText(QRect(x + kTextGap, band.rect.top(), fontMetrics().horizontalAdvance(text),
                                   band.rect.height()),
                             Qt::AlignVCenter | Qt::AlignLeft, text);
        }
        if (borders) {
            painter.setPen(palette().dark().color());
            // QRect's right() is the last pixel inside the band, so the dark line at +1 and the
            // light one at +2 fill the two-pixel gap that the layout leaves. The lower lines do
            // the same between rows.
            painter.drawLine(band.rect.right() + 1, band.rect.top(), band.rect.right() + 1,
                             band.rect.bottom());
            painter.drawLine(band.rect.left(), band.rect.bottom() + 1, band.rect.right(),
                             band.rect.bottom() + 1);
            painter.setPen(palette().light().color());
            painter.drawLine(band.rect.right() + 2, band.rect.top(), band.rect.right() + 2,
                             band.rect.bottom());
            painter.drawLine(band.rect.left(), band.rect.bottom() + 2, band.rect.right(),
                             band.rect.bottom() + 2);
        }
    }
    if (m_dwStyle & WS_BORDER) {
        painter.setPen(palette().dark().color());
        // Drawn last so that nothing covers it, and one pixel smaller because drawRect's outline
        // reaches one pixel beyond the given width and height.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
