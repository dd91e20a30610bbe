// list_ctrl_ex.h: CListCtrlEx, the main client's report list for its settings dialogs. Made
// through Create it draws its rows itself: the whole row highlighted in its own colours, out to
// the right edge of the list. It lays a title tip over a cell whose text its column cuts, tells its
// owner after every key press and click, and starts editing an item's label on Alt+click. Texts
// are CP949.
#pragma once

#include "client/shell/settings/title_tip.h"
#include "platform/core/wintypes.h"

#include <QColor>
#include <QPixmap>
#include <QTreeWidget>
#include <string>
#include <vector>

// The list styles the control reads, with the values the platform gives them.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;

// Column formats.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// Item states; the state image index (1-based, 0 for none) sits in bits 12 to 15.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_DROPHILITED = 0x0008;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) {
    return index << 12;
}

// GetNextItem's relations.
constexpr int LVNI_ALL = 0;
constexpr int LVNI_FOCUSED = 1;
constexpr int LVNI_SELECTED = 2;

// Image lists.
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

class CListCtrlEx : public QTreeWidget {
    Q_OBJECT
public:
    struct NotifyHeader {
        CListCtrlEx* hwndFrom;
        UINT idFrom;
        UINT code;
    };
    // The code of the notification after every key press and click.
    static constexpr UINT kOwnerNotifyCode = 4096;

    // The list as a dialog template gives it: its style stays as the template has it, and it does
    // not widen its painting or redraw rows on focus changes.
    CListCtrlEx(QWidget* parent, UINT nID, DWORD dwStyle);
    ~CListCtrlEx() override;
    // A list made through this class: report view drawn by the control (the small-icon bit is
    // cleared, the report and fixed owner-draw bits set).
    static CListCtrlEx* Create(DWORD dwStyle, const QRect& rect, QWidget* parent, UINT nID);

    DWORD GetStyle() const { return m_dwStyle; }
    BOOL IsOwnerDrawnReport() const { return m_bOwnerDrawReport; }
    UINT GetDlgCtrlID() const { return m_nID; }

    // nWidth < 0 leaves the width to the header. Returns the column's index.
    int InsertColumn(int nCol, const std::string& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    // Returns the new item's index; nImage indexes the small image list (-1: none).
    int InsertItem(int nItem, const std::string& text, int nImage = -1);
    BOOL SetItemText(int nItem, int nSubItem, const std::string& text);
    std::string GetItemText(int nItem, int nSubItem) const;
    int GetItemCount() const { return topLevelItemCount(); }
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // The next item after nItem (-1: from the first) that has all the states nFlags names.
    int GetNextItem(int nItem, int nFlags) const;
    // Opens the label editor of the item; the edited text comes back through EndLabelEdit and
    // becomes the label only when the owner sets it.
    void EditLabel(int nItem);

    void SetImageList(std::vector<QPixmap> images, int nImageListType);

    // Colours: what the list draws its text in, what it fills rows behind text with, and what it
    // fills the rest of its area with.
    void SetTextColor(const QColor& color);
    void SetTextBkColor(const QColor& color);
    void SetBkColor(const QColor& color);
    QColor GetTextColor() const { return m_clrText; }
    QColor GetTextBkColor() const { return m_clrTextBk; }
    QColor GetBkColor() const { return m_clrBk; }

    // The item and column under a point of the list's client area (viewport), both or -1.
    int HitTestEx(const QPoint& point, int* pCol) const;
    // A cell in client coordinates, cut at the client area's right edge; empty when there is none.
    QRect GetCellRect(int nItem, int nCol) const;

    CTitleTip& GetTitleTip() { return m_titleTip; }

signals:
    void OwnerNotify(const CListCtrlEx::NotifyHeader& header);
    void EndLabelEdit(int nItem, const std::string& text);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    BOOL IsReportView() const { return (m_dwStyle & LVS_TYPEMASK) == LVS_REPORT; }
    QModelIndex ItemIndex(int nItem, int nCol = 0) const;
    QRect ItemBounds(int nItem) const;
    QRect ItemIcon(int nItem) const;
    QRect ItemLabel(int nItem) const;
    void DrawItem(QPainter* painter, int nItem) const;
    void RedrawRows();
    // The row from its label to its right end, or to the client area's edge when highlights reach it.
    void UpdateRow(int nItem);
    void ShowTipAt(const QPoint& point);
    void NotifyOwner();

    UINT m_nID;
    DWORD m_dwStyle;
    BOOL m_bOwnerDrawReport = FALSE;
    BOOL m_bExtendHighlight = TRUE;
    QColor m_clrText;
    QColor m_clrTextBk;
    QColor m_clrBk;
    std::vector<int> m_columnFormats;
    std::vector<QPixmap> m_smallImages;
    std::vector<QPixmap> m_stateImages;
    CTitleTip m_titleTip;
};
