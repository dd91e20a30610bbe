// sortlist_model.h: the rows and columns behind CSortListCtrl. Cells are CP949 bytes, kept whole;
// a row has a cell per column and an image index. The model is flat (a table): the view shows
// it as a report list.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace listwnd {

// Column formats: the alignment of a column's texts.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

struct ListRow {
    std::vector<std::string> cells;
    int image = 0;
};

class CSortListModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The new column's index (column, or the end when beyond it).
    int InsertColumn(int column, const std::string& title, int format);
    bool DeleteColumn(int column);
    const std::string& ColumnTitle(int column) const { return m_columns[column].title; }
    int ColumnFormat(int column) const { return m_columns[column].format; }
    void SetColumnTitle(int column, const std::string& title);

    // The cell's text; empty for a cell the row never got.
    const std::string& Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    // The new row's index (row, or the end when beyond it).
    int InsertRow(int row, const std::string& text, int image);
    int Image(int row) const { return m_rows[row].image; }
    void SetImage(int row, int image);
    void DeleteAllRows();
    // Puts the rows in a new order: row j takes the former row order[j].
    void Reorder(const std::vector<int>& order);

private:
    struct Column {
        std::string title;
        int format = LVCFMT_LEFT;
    };
    std::vector<Column> m_columns;
    std::vector<ListRow> m_rows;
};

} // namespace listwnd
