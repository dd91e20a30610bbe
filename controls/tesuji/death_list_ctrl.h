// death_list_ctrl.h: CDeathListCtrl, the list of one level's problems in the control pad, filled page
// by page from the host's "DEATHLIST" records and sorted by a clicked column; a row opens its problem
// from the cache or asks the host for the file. CDeathTipWnd shows a cell whose text does not fit.
// Texts are kept as the host's CP949 bytes and turned into Qt text only for the widget.
#pragma once

#include <QTimer>
#include <QTreeWidget>
#include <string>

namespace tesuji {

class CDeathHostWnd;
class CDeathListCtrl;

class CDeathTipWnd : public QWidget {
public:
    explicit CDeathTipWnd(CDeathListCtrl& list);
    // Over the cell's rectangle (global), with its text, the icon for column 0 and its selection.
    void ShowTip(const QRect& cell, const QString& text, bool icon, bool selected);
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CDeathListCtrl& m_list;
    QString m_text;
    bool m_bIcon = false;
    bool m_bSelected = false;
    QTimer m_leaveTimer;
};

class CDeathListCtrl : public QTreeWidget {
public:
    CDeathListCtrl(CDeathHostWnd& host, int id, const char* section, int levelCode, QWidget* parent);
    ~CDeathListCtrl() override;

    int LevelCode() const { return m_nLevelCode; }
    int RowCount() const { return topLevelItemCount(); }
    bool HasColumns() const { return m_bColumns; }
    void MakeColumns(const std::string titles[3]);
    int AddProblemRow(const std::string& c0, const std::string& c1, const std::string& c2,
                      const std::string& file);
    // The row's text of column 0-2, or 3 for its file name (CP949).
    std::string RowText(int row, int column) const;
    int CurrentRow() const { return m_nCurrentRow; }
    void SelectRow(int row);
    void OpenRow(int row);
    // The next page after the last row; nothing with fewer than two rows.
    void RequestNextList();
    void SortBy(int column);
    int SortColumn() const { return m_nSortColumn; }
    int SortDirection(int column) const { return m_nSortDirection[column]; }
    void ReadPrevSel();
    int PrevSel() const { return m_nPrevSel; }
    bool NextPagePending() const { return m_bNextPagePending; }
    CDeathTipWnd& Tip() { return m_tip; }
    // The tip for the cell under the list's viewport position.
    void TrackTip(QPoint viewportPos);

protected:
    bool viewportEvent(QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    int CompareRows(QTreeWidgetItem* a, QTreeWidgetItem* b) const;

    CDeathHostWnd& m_host;
    int m_nCurrentRow = -1;
    std::string m_strCurrentNumber;
    int m_nSortColumn = 0;
    int m_nSortDirection[3] = {0, 0, 0};
    int m_nColumnWidth[3] = {40, 57, 0};
    std::string m_strSection;
    CDeathTipWnd m_tip;
    int m_nLevelCode;
    int m_nPrevSel = 0;
    bool m_bNextPagePending = false;
    bool m_bColumns = false;
};

} // namespace tesuji
