// sortlist_delegate.h: CSortListDelegate draws one cell of CSortListCtrl as its owner-drawn rows
// want it: the row image in column 0, the text shortened with "..." to the cell, aligned by the
// column's format when it fits, in the hit colour in the hit coloured column. The row's full-width
// fill and focus frame are the list's own (CSortListCtrl::drawRow).
#pragma once

#include <QAbstractItemDelegate>

class CSortListCtrl;

class CSortListDelegate final : public QAbstractItemDelegate {
public:
    explicit CSortListDelegate(const CSortListCtrl& list) : m_list(list) {}

    // option.state has State_Selected when the row is drawn highlighted.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CSortListCtrl& m_list;
};
