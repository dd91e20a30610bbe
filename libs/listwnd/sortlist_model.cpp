// sortlist_model.cpp: the list's table of CP949 cells, shown to Qt as Unicode.
#include "listwnd/sortlist_model.h"

#include "platform/text/cp949.h"

#include <algorithm>

namespace listwnd {

// Stores the list's rows and columns and tells the attached view about each change through Qt's
// begin/end calls or change signals. Text stays as CP949 bytes and becomes Unicode only on the way
// out, in data and headerData. A row may hold fewer cells than there are columns: InsertRow starts
// it with one, SetCell pads it as needed and Cell answers empty for the rest. Most row and column
// arguments are not range-checked here, so callers must pass valid ones.
int CSortListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CSortListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant CSortListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return platform::FromCp949(Cell(index.row(), index.column()));
}

QVariant CSortListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return platform::FromCp949(m_columns[section].title);
    }
    if (role == Qt::TextAlignmentRole) {
        const int format = m_columns[section].format & LVCFMT_JUSTIFYMASK;
        const Qt::Alignment horizontal = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                         : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
        // A plain int: a flags type would register its meta type from inside the module that
        // asks first, and the registration would outlive that module when it is unloaded.
        return QVariant(static_cast<int>(horizontal | Qt::AlignVCenter));
    }
    return {};
}

int CSortListModel::InsertColumn(int column, const std::string& title, int format) {
    // Column 7 in a three-column table becomes 3. A negative column is not raised to 0, so the
    // caller has to reject it first.
    column = std::min(column, columnCount());
    beginInsertColumns(QModelIndex(), column, column);
    m_columns.insert(m_columns.begin() + column, Column{title, format});
    for (ListRow& row : m_rows) {
        // A row that ends before the new column needs no cell, as Cell already reads it as empty
        // there.
        if (static_cast<int>(row.cells.size()) > column) {
            row.cells.insert(row.cells.begin() + column, std::string());
        }
    }
    endInsertColumns();
    return column;
}

bool CSortListModel::DeleteColumn(int column) {
    if (column < 0 || column >= columnCount()) {
        return false;
    }
    beginRemoveColumns(QModelIndex(), column, column);
    m_columns.erase(m_columns.begin() + column);
    for (ListRow& row : m_rows) {
        // Only rows long enough to own this cell lose one, which keeps the later cells under their
        // columns.
        if (static_cast<int>(row.cells.size()) > column) {
            row.cells.erase(row.cells.begin() + column);
        }
    }
    endRemoveColumns();
    return true;
}

void CSortListModel::SetColumnTitle(int column, const std::string& title) {
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

const std::string& CSortListModel::Cell(int row, int column) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    const std::vector<std::string>& cells = m_rows[row].cells;
    return column < static_cast<int>(cells.size()) ? cells[column] : kEmpty;
}

void CSortListModel::SetCell(int row, int column, const std::string& text) {
    std::vector<std::string>& cells = m_rows[row].cells;
    if (static_cast<int>(cells.size()) <= column) {
        // Writing column 3 of a row with one cell grows it to four, leaving cells 1 and 2 empty.
        cells.resize(column + 1);
    }
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

int CSortListModel::InsertRow(int row, const std::string& text, int image) {
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(m_rows.begin() + row, ListRow{{text}, image});
    endInsertRows();
    return row;
}

void CSortListModel::SetImage(int row, int image) {
    m_rows[row].image = image;
    emit dataChanged(index(row, 0), index(row, 0));
}

void CSortListModel::DeleteAllRows() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// The order must name each former row exactly once, since rows are moved out of the old table. An
// order of {2, 0, 1} puts former row 2 on top. The model reset makes the view drop its selection,
// so a caller that wants to keep it must note it beforehand.
void CSortListModel::Reorder(const std::vector<int>& order) {
    beginResetModel();
    std::vector<ListRow> rows;
    rows.reserve(order.size());
    for (const int from : order) {
        rows.push_back(std::move(m_rows[from]));
    }
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace listwnd
