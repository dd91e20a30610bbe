// list_views.cpp: shared columns, widths and row texts of report lists.
#include "chatcommon/list_views.h"

#include "chatcommon/list_layout.h"
#include "platform/text/cp949.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace chatcommon {

namespace {

// Sets up report lists and reads their texts back as CP949. SetColumns creates the columns at
// width 0, so SetColumnWidths has to follow before they can be seen. Both text getters go through
// ItemText, which answers a missing item or column with an empty string.
constexpr std::size_t kTextBytes = 1023;

std::string ItemText(const QTreeWidgetItem* item, int column) {
    if (!item || column < 0 || column >= item->columnCount()) {
        return {};
    }
    // Cut after the conversion, so the limit counts CP949 bytes, not QString characters.
    return platform::TruncateDbcs(platform::ToCp949(item->text(column)), kTextBytes);
}

} // namespace

void SetColumns(QTreeWidget& list, std::span<const char* const> titles) {
    list.setColumnCount(static_cast<int>(titles.size()));
    QStringList headings;
    for (const char* title : titles) {
        headings << platform::FromCp949(title);
    }
    list.setHeaderLabels(headings);
    for (int i = 0; i < list.columnCount(); ++i) {
        // Column 0 is asked to be centred, but a report list keeps its first column left-aligned.
        list.headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        list.setColumnWidth(i, 0);
    }
    // Otherwise the header would stretch the last column over the width set for it.
    list.header()->setStretchLastSection(false);
}

void SetColumnWidths(QTreeWidget& list, int total, std::span<const int> weights) {
    if (list.columnCount() == 0) {
        return;
    }
    // Surplus weights are dropped before the sum: two columns with weights 1, 1, 2 and total 100
    // get 50 and 45. With too few weights, the remaining columns keep their width.
    const std::vector<int> widths = ColumnWidths(
        total,
        weights.first(std::min<std::size_t>(weights.size(), static_cast<std::size_t>(list.columnCount()))));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A small total can make the last width negative: 3 over weights 1 and 1 gives 1 and -3,
        // which is set as 0.
        list.setColumnWidth(static_cast<int>(i), std::max(widths[i], 0));
    }
}

std::string GetColumnText(const QTreeWidget& list, int row, int column) {
    // topLevelItem returns null for a row out of range, which ItemText turns into "".
    return ItemText(list.topLevelItem(row), column);
}

std::string GetSelectedItemText(const QTreeWidget& list, int column) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? std::string() : ItemText(selected.front(), column);
}

} // namespace chatcommon
