// stock_list_ctrl.h: CStockListCtrl, the report list of every stock view: one row per quote line,
// drawn by the list itself (signed numbers in red and blue, per-screen cell tints, the selection
// band across the whole width), sorted by a click on a column title, and talking to its owner view
// and to the stock control only by posted commands. Cells and titles are CP949 bytes; the last
// column is an empty filler. User-interface thread only.
#pragma once

#include "controls/stock/stock_state.h"
#include "controls/stock/views/stock_list_rules.h"
#include "platform/core/messages.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTreeWidget>
#include <array>
#include <string>
#include <vector>

// Commands a list posts to its owner view.
constexpr UINT ID_STOCK_ROWSELECTED = 33321;
constexpr UINT ID_STOCK_LISTSORTED = 33322;
constexpr UINT ID_STOCK_ROWOPEN = 33323;

class CStockListCtrl : public QTreeWidget {
public:
    CStockListCtrl();
    ~CStockListCtrl() override;

    // A child of parent with the id; commands for the owner go to owner. 1 on success.
    int Create(CStockScreenState* ctrl, QWidget* parent, HWND owner, UINT id, int points, int align,
               bool sortable);
    // The one 16-by-16 row icon; 0 when the picture is empty (rows are then drawn without one).
    int CreateImageList(const QPixmap& icon);
    // False (and nothing changes) for more than kStockListMaxColumns titles.
    bool InsertColumns(const std::vector<std::string>& titles);
    int SetColumnWidths(int width, const std::vector<int>& weights);
    // columns - 1 cells; an empty cell is written as a blank.
    void AddRow(const std::vector<std::string>& cells);
    void SelectCurrentRow();
    void SetCurrentRow(int row);
    void EnsureRowsVisible();
    void ClickRow(int row);
    std::string GetCellText(int row, int column) const;
    // The cell as the list holds it: trailing blanks kept, an empty cell one blank.
    std::string GetItemText(int row, int column) const;
    std::string GetRowCountText() const { return std::to_string(m_nRows); }
    std::string GetColumnTitle(int column) const;
    // The title as shown, with its sort mark.
    std::string ColumnTitleText(int column) const;
    void Reset();
    int RowCount() const { return m_nRows; }
    int ColumnCount() const { return m_nColumns; }
    UINT GetDlgCtrlID() const { return m_nId; }

    // A column title was clicked.
    void OnColumnClick(int column);
    // A vertical scroll by code (SB_LINEDOWN ...) left the bar at position of limit.
    void OnVScroll(int code, int position, int limit);

    // Read by the owner after a row command; set directly by the views.
    std::string m_strSelected;
    int m_nAlign = 0;
    bool m_bSortable = false;
    bool m_bHighlight = false;
    bool m_bAutoScroll = false;
    int m_nCurrentRow = 0;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawItem(QPainter* painter, const QRect& bounds, int row, bool selected) const;
    bool Busy() const { return m_pCtrl != nullptr && m_pCtrl->Busy(); }
    void PostOwner(UINT id) const;
    void PostControl(UINT id) const;
    // The selected row's column-0 text into m_strSelected and the command to the owner.
    void NotifySelected(UINT id);
    void SetTitle(int column, const std::string& title);

    CStockScreenState* m_pCtrl = nullptr;
    QFont m_font;
    HWND m_hOwner;
    UINT m_nId = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    QPixmap m_icon;
    int m_nClientWidth = 0;
    std::array<bool, kStockListMaxColumns> m_bDescending{};
    int m_nSortColumn = -1;
    QColor m_crText;
    QColor m_crBack;
    std::vector<std::string> m_titles;
};
