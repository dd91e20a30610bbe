// list_ctrl_ex_draw.cpp: how CListCtrlEx draws a row when its style asks for owner drawing: the
// highlight from the label to the row's end (or the list's right edge), the state image and the
// item's image, each column's text with an ellipsis when cut, and the focus frame.
#include "client/shell/settings/list_ctrl_ex.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>

namespace {

// Paints the rows of lists that have the fixed owner-draw style and leaves other lists to
// QTreeWidget. drawRow prepares the painter and hands the row number to DrawItem, which fills the
// background, then lays images, texts and the focus frame over it. The pen chosen along with the
// background colours both the texts and the frame, so the fill has to come first.
Qt::Alignment ColumnAlignment(int nFormat) {
    switch (nFormat) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void DrawCellText(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment align) {
    if (rect.width() <= 0) {
        return;
    }
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

} // namespace

void CListCtrlEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    if (!(m_dwStyle & LVS_OWNERDRAWFIXED)) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    painter->save();
    // DrawItem measures spaces and cuts texts with the painter's font, so the font must be set
    // before the call.
    painter->setFont(option.font);
    DrawItem(painter, index.row());
    painter->restore();
}

void CListCtrlEx::DrawItem(QPainter* painter, int nItem) const {
    const QTreeWidgetItem* item = topLevelItem(nItem);
    const UINT state = GetItemState(nItem, ~0u);
    const int nImage = item->data(0, Qt::UserRole).toInt();
    const bool listHasFocus = hasFocus();
    const bool highlighted = (state & LVIS_DROPHILITED) ||
                             ((state & LVIS_SELECTED) && (listHasFocus || (m_dwStyle & LVS_SHOWSELALWAYS)));

    const QRect bounds = ItemBounds(nItem);
    const QRect label = ItemLabel(nItem);
    const QRect icon = ItemIcon(nItem);
    // The fill leaves out what lies left of the label. With the label at 40 and bounds from 0 to
    // 199, the width is 200 - 40 = 160; a viewport 300 wide then moves the right edge to 299.
    QRect highlight(label.left(), bounds.top(), bounds.left() + bounds.width() - label.left(),
                    bounds.height());
    if (m_bExtendHighlight) {
        highlight.setRight(std::max(highlight.right(), viewport()->width() - 1));
    }

    if (highlighted) {
        painter->fillRect(highlight, palette().color(QPalette::Active, QPalette::Highlight));
        painter->setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    } else {
        painter->fillRect(highlight, m_clrTextBk);
        painter->setPen(m_clrText);
    }

    // A state of 0x2000 gives 2 and picks m_stateImages[1]; 0, or a number past the last image,
    // draws nothing.
    const UINT stateImage = (state & LVIS_STATEIMAGEMASK) >> 12;
    if (stateImage > 0 && stateImage <= m_stateImages.size()) {
        painter->drawPixmap(bounds.topLeft(), m_stateImages[stateImage - 1]);
    }
    if (nImage >= 0 && static_cast<std::size_t>(nImage) < m_smallImages.size()) {
        painter->save();
        painter->setOpacity(highlighted ? 0.5 : 1.0);
        painter->drawPixmap(icon.topLeft(), m_smallImages[static_cast<std::size_t>(nImage)]);
        painter->restore();
    }

    // With 4-pixel spaces offset is 8: the label text starts 3 pixels in, and the other columns
    // keep 8 free on both sides. A column 16 wide then has no room left, and DrawCellText skips
    // it.
    const int offset = 2 * painter->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    DrawCellText(painter, label.adjusted(offset / 2 - 1, 0, -offset, 0), item->text(0), Qt::AlignLeft);
    int left = bounds.left() + header()->sectionSize(0);
    for (int nCol = 1; nCol < columnCount(); ++nCol) {
        const int width = header()->sectionSize(nCol);
        const QRect span(left, bounds.top(), width, bounds.height());
        DrawCellText(painter, span.adjusted(offset, 0, -offset, 0), item->text(nCol),
                     ColumnAlignment(m_columnFormats[static_cast<std::size_t>(nCol)]));
        left += width;
    }

    if ((state & LVIS_FOCUSED) && listHasFocus) {
        painter->setPen(QPen(painter->pen().color(), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the frame is
        // shrunk by one to stay on the fill.
        painter->drawRect(highlight.adjusted(0, 0, -1, -1));
    }
}
