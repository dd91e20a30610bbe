// sortlist_delegate.cpp: the drawing of a cell.
#include "listwnd/sortlist_delegate.h"

#include "listwnd/fit_text.h"
#include "listwnd/sortlistctrl.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

// Draws one cell by first settling its text, rectangle and colour, then making a single drawText
// call at the end. Column 0 may put a row image before its text, while the other columns take the
// hit colour and the column's alignment. CSortListCtrl::drawRow has already filled the row and set
// State_Selected, so no background is painted here. Look settings and cell bytes are read from the
// list on each call, and sizeHint derives the row height from the same settings.
void CSortListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const CSortListCtrl::Look& look = m_list.GetLook();
    const listwnd::CSortListModel& model = m_list.Model();
    const std::string& text = model.Cell(index.row(), index.column());
    const QRect cell = option.rect;
    const bool highlighted = option.state & QStyle::State_Selected;
    painter->setFont(option.font);
    QColor color = highlighted ? option.palette.color(QPalette::HighlightedText) : look.text;

    QRect textRect;
    std::string shown;
    bool shortened = false;
    if (index.column() == 0) {
        const bool withList = look.showImages && !look.images.isNull();
        QRect label = cell;
        if (withList) {
            label.setLeft(cell.left() + look.drawWidth);
            const int image = model.Image(index.row());
            // The image must lie wholly inside the strip: with 16-pixel images in a 48-pixel
            // strip, image 2 ends at 48 and is drawn, while image 3 would end at 64 and is
            // skipped.
            if (label.width() >= 2 && image >= 0 && (image + 1) * look.imageWidth <= look.images.width()) {
                const int top = cell.top() + (cell.height() - look.drawHeight) / 2;
                painter->drawPixmap(QRect(cell.left(), top, look.drawWidth, look.drawHeight), look.images,
                                    QRect(image * look.imageWidth, 0, look.imageWidth, look.images.height()));
            }
            textRect = label.adjusted(2, 0, -2, 0);
        } else if (look.showImages) {
            textRect = label.adjusted(6, 0, -6, 0);
        } else {
            textRect = label.adjusted(6, 0, -2, 0);
        }
        shown = listwnd::FitText(option.font, text, label.width() - 2, 0);
    } else {
        if (text.empty()) {
            return;
        }
        shown = listwnd::FitText(option.font, text, cell.width() - 4, 0);
        shortened = shown.size() != text.size();
        textRect = cell.adjusted(6, 0, -6, 0);
        // A highlighted row keeps the palette's highlighted text colour, so the hit colour applies
        // only to rows drawn without the highlight.
        if (!highlighted && index.column() == look.hitColoredColumn) {
            const QColor hit = m_list.HitColor(index.row());
            if (hit.isValid()) {
                color = hit;
            }
        }
    }
    // A cell 12 pixels wide or less has nothing left after the 6-pixel margins on both sides.
    if (textRect.width() <= 0) {
        return;
    }
    Qt::Alignment align = Qt::AlignLeft;
    // Shortened text stays left-aligned whatever the column's format, and so does column 0.
    if (index.column() > 0 && !shortened) {
        const int format = model.ColumnFormat(index.column()) & listwnd::LVCFMT_JUSTIFYMASK;
        align = format == listwnd::LVCFMT_RIGHT    ? Qt::AlignRight
                : format == listwnd::LVCFMT_CENTER ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    }
    painter->setPen(color);
    // Single line, centred vertically, no mnemonic prefixes, not clipped: plain text always.
    painter->drawText(textRect,
                      static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                      platform::FromCp949(shown));
}

QSize CSortListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics metrics(option.font);
    // The taller of text and image wins: a font height of 15 and an image of 16 give max(19, 18) =
    // 19.
    return QSize(0, std::max(metrics.height() + 4, m_list.GetLook().drawHeight + 2));
}
