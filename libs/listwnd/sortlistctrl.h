// sortlistctrl.h: CSortListCtrl, the report list of every list-service control and of the mail
// control. The owner fills it with columns and rows of CP949 cells; the list draws each row across
// the whole width, shortens cells with "...", colours a title by its read count, sorts by a click on
// a column title (an arrow marks the sorted column), shows a clipped cell whole in a hover tip, and
// searches its rows through the shared find dialog. It tells its owner (the parent widget, a
// message window) by posted messages carrying its control id: more rows wanted, Escape, a single
// right click, capture start and stop; a right double click is its signal rightDoubleClicked.
// User-interface thread only.
#pragma once

#include "listwnd/sortlist_model.h"
#include "platform/core/messages.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

class CHoverTipWnd;
class CKeywordFindDlg;
class CSortListDelegate;

// Window styles of a report list that change its behaviour.
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;

class CSortListCtrl : public QTreeView, public MessageWindow {
    Q_OBJECT

public:
    static constexpr UINT_PTR kRightClickTimer = 1;

    CSortListCtrl();
    ~CSortListCtrl() override;

    // Makes the list a child of parent with the control id and style, in the font (the
    // application's when null), with its hover tip. FALSE when parent is null.
    BOOL Create(QWidget* parent, UINT id, DWORD style, const QFont* font);
    UINT GetDlgCtrlID() const { return m_nId; }

    // -1 when column or format is negative, else the new column's index.
    int InsertColumn(int column, int format, const std::string& title, int width);
    // The owner's deletion of a column; ForgetColumn then lowers the count.
    BOOL DeleteColumn(int column);
    void ForgetColumn();
    BOOL SetColumnText(int column, const std::string& text);
    // Empty when the column is out of range.
    std::string GetColumnText(int column) const;
    int GetColumnFormat(int column) const;
    int GetColumnCount() const { return m_nColumnCount; }
    int GetColumnWidth(int column) const;

    int GetItemCount() const;
    // Splits the record at '|' and sets the row's cells in turn: cells beyond the columns are
    // ignored, a new row's missing cells are empty. The row's index (the end of the list when row lies beyond
    // it), or -1 for a negative row.
    int SetRow(int row, const std::string& record, int image);
    // Column 0 replaces a row's text or inserts the row; other columns set the cell of an existing
    // row.
    BOOL SetCell(int row, int column, const std::string& text, int image);
    // Empty when the row or the column is out of range.
    std::string GetCellText(int row, int column) const;
    // Every cell in column order, each followed by '|' (bars) or a blank.
    std::string GetRowText(int row, BOOL bars) const;
    BOOL SetItemImage(int row, int subItem, int image, const std::string* text = nullptr);
    int GetItemImage(int row) const;
    BOOL DeleteAllItems();

    // The row images: a strip of imageWidth-wide pictures; pixels of the mask colour are clear.
    BOOL CreateImageList(const QPixmap& strip, int imageWidth, int grow, QColor mask, BOOL showImages);
    void SetImageList(int drawWidth, int drawHeight);

    BOOL IsRowSelected(int row) const;
    int GetFirstSelected() const;
    int GetLastSelected() const;
    BOOL SelectRow(int row, BOOL exclusive);
    int ScrollRowToLine(int row, int line);
    int GetTopIndex() const;

    void SetColors(QColor text, QColor background, BOOL redraw);
    void SetListFont(const QFont& font);
    void SetHitThresholds(const int* values, int count);
    void SetHitValueColumn(int column) { m_look.hitValueColumn = column; }
    void SetHitColoredColumn(int column) { m_look.hitColoredColumn = column; }

    void SortByColumn(int column);
    void ClearSortMark();
    int SortedColumn() const { return m_nSortedColumn; }
    BOOL IsAscending() const { return m_bAscending; }

    virtual void OnFindCommand(WPARAM kind, LPARAM detail);
    CKeywordFindDlg* FindDialog() const { return m_pFindDlg.get(); }

    // The list's drawing state, for its delegate.
    struct Look {
        QColor text, rowBack;
        bool showImages = false;
        QPixmap images;
        int imageWidth = 0;
        int drawWidth = 0;
        int drawHeight = 0;
        int hitValueColumn = -1;
        int hitColoredColumn = -1;
        int thresholds[3] = {10000, 5000, 3000};
        QColor hitColors[3] = {QColor(255, 0, 0), QColor(255, 0, 255), QColor(0, 0, 255)};
        DWORD style = 0;
    };
    const Look& GetLook() const { return m_look; }
    // The hit colour of the row's hit coloured column, invalid when it has none.
    QColor HitColor(int row) const;
    const listwnd::CSortListModel& Model() const { return m_model; }
    CHoverTipWnd* HoverTip() const { return m_pTip.get(); }
    int TipRow() const { return m_nTipRow; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

signals:
    // A right double click anywhere in the list (it is no single right click).
    void rightDoubleClicked();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PostToOwner(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnRightButtonDown();
    void OnDownKey();
    void OnScrollAction(int action);
    void UpdateTip(QPoint viewportPos);
    void FindNext();
    void ReplayClick(UINT msg, LPARAM lParam);

    listwnd::CSortListModel m_model;
    std::unique_ptr<CSortListDelegate> m_pDelegate;
    std::unique_ptr<CHoverTipWnd> m_pTip;
    std::unique_ptr<CKeywordFindDlg> m_pFindDlg;
    Look m_look;
    UINT m_nId = 0;
    int m_nColumnCount = 0;
    BOOL m_bRightPending = FALSE;
    int m_nDoubleClickTime = 400;
    int m_nLastRow = -1;
    int m_nLastScroll = -1;
    int m_nRepeat = 0;
    int m_nScrollMark = -1;
    BOOL m_bAscending = FALSE;
    int m_nSortedColumn = -1;
    int m_nTipRow = -1;
    std::string m_strLastSearch;
    int m_nSearchPos = 0;
};
