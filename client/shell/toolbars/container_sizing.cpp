// container_sizing.cpp: dragging the band bar's lower edge. Down by 5 pixels or more below the bar
// adds a row (or, with small buttons, brings the labels back); up past the last row removes one
// (or, on a single row near the top, switches to small buttons). One step per mouse move.
#include "client/shell/toolbar_container.h"

#include "client/shell/toolbars/toolbar_ids.h"

#include <QMouseEvent>

namespace {

// The grip along the lower edge.
constexpr int kGripHeight = 3;
constexpr int kGrowDistance = 5;
constexpr int kSmallButtonsTop = 22;
constexpr UINT kPlainBand = RBBS_NOVERT | RBBS_FIXEDBMP;
constexpr UINT kRowBand = kPlainBand | RBBS_BREAK;

} // namespace

void CToolBarContainer::mousePressEvent(QMouseEvent* event) {
    // The press itself holds the mouse for the bar until the release.
    if (event->button() == Qt::LeftButton && event->position().y() >= height() - kGripHeight) {
        m_bSizing = TRUE;
    }
    CCoolBar::mousePressEvent(event);
}

void CToolBarContainer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_bSizing = FALSE;
    }
    CCoolBar::mouseReleaseEvent(event);
}

void CToolBarContainer::mouseMoveEvent(QMouseEvent* event) {
    const int y = static_cast<int>(event->position().y());
    if (m_bSizing) {
        SizeTo(y);
    }
    if (m_bSizing || y >= height() - kGripHeight) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void CToolBarContainer::SetBandStyle(int index, UINT style) {
    REBARBANDINFO info;
    info.fMask = RBBIM_STYLE;
    info.fStyle = style;
    SetBandInfo(index, info);
}

void CToolBarContainer::SizeTo(int y) {
    const int bottom = height();
    const int lastRow = GetRowHeight(GetRowCount() - 1);
    // From the last band down to band 1, the first that does (or does not) start a row, never the
    // logo band.
    const auto findBand = [this](bool startsRow) {
        for (int i = GetBandCount() - 1; i >= 1; --i) {
            REBARBANDINFO info;
            info.fMask = RBBIM_STYLE | RBBIM_ID;
            GetBandInfo(i, info);
            if (((info.fStyle & RBBS_BREAK) != 0) == startsRow && info.wID != ID_BAND_LOGO) {
                return i;
            }
        }
        return -1;
    };
    if (y < bottom - lastRow) {
        if (GetRowCount() <= 1) {
            if (!m_bSmallButtons && y <= kSmallButtonsTop) {
                UseSmallLogo();
                m_wndMainBar.HideLabels();
                m_wndWWWBar.HideLabels();
                m_bSmallButtons = TRUE;
                FitToolBarBand();
            }
        } else if (const int band = findBand(true); band >= 0) {
            SetBandStyle(band, kPlainBand);
        }
    } else if (y >= bottom + kGrowDistance) {
        if (m_bSmallButtons) {
            UseLargeLogo();
            m_wndMainBar.ShowLabels();
            m_wndWWWBar.ShowLabels();
            m_bSmallButtons = FALSE;
            FitToolBarBand();
        } else if (const int band = findBand(false); band >= 0) {
            SetBandStyle(band, kRowBand);
        }
    }
}
