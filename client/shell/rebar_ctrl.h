// rebar_ctrl.h: CReBarCtrl, the band control that the frame's band bar is built on. It holds bands
// (a child window with an optional text, colours and background picture) in rows: a band starts a
// new row when it is the first or has the new-row style. A row that is too wide gives up width from
// its last band towards the first (never below a band's minimum); the rest of a row's width goes to
// its last band that is not of fixed size. The control sizes its own height to its rows and calls
// OnHeightChange whenever that height changes. The band record keeps the platform's fields and mask
// bits, so layouts that are saved as records read back the same.
#pragma once

#include "platform/core/wintypes.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

// Band styles.
constexpr UINT RBBS_BREAK = 0x01;
constexpr UINT RBBS_FIXEDSIZE = 0x02;
constexpr UINT RBBS_CHILDEDGE = 0x04;
constexpr UINT RBBS_HIDDEN = 0x08;
constexpr UINT RBBS_NOVERT = 0x10;
constexpr UINT RBBS_FIXEDBMP = 0x20;

// Which fields of a band record are given or asked for.
constexpr UINT RBBIM_STYLE = 0x001;
constexpr UINT RBBIM_COLORS = 0x002;
constexpr UINT RBBIM_TEXT = 0x004;
constexpr UINT RBBIM_IMAGE = 0x008;
constexpr UINT RBBIM_CHILD = 0x010;
constexpr UINT RBBIM_CHILDSIZE = 0x020;
constexpr UINT RBBIM_SIZE = 0x040;
constexpr UINT RBBIM_BACKGROUND = 0x080;
constexpr UINT RBBIM_ID = 0x100;

struct REBARBANDINFO {
    UINT fMask = 0;
    UINT fStyle = 0;
    QColor clrFore;
    QColor clrBack;
    std::string lpText; // CP949
    int iImage = -1;
    QWidget* hwndChild = nullptr;
    UINT cxMinChild = 0;
    UINT cyMinChild = 0;
    UINT cx = 0; // the band's width; 0 lets the band take what its text and child need
    QPixmap hbmBack;
    UINT wID = 0;
};

class CReBarCtrl : public QWidget {
public:
    explicit CReBarCtrl(QWidget* parent = nullptr);

    // The style bits the control honours: WS_BORDER, RBS_VARHEIGHT (rows as high as their bands,
    // else all rows as high as the highest) and RBS_BANDBORDERS (lines between bands and rows).
    void SetControlStyle(DWORD style);
    DWORD GetControlStyle() const { return m_dwStyle; }

    // index -1 appends. The child is re-parented to the control and shown while its band shows.
    BOOL InsertBand(int index, const REBARBANDINFO& info);
    // The child is hidden and given back to no band; it is not destroyed.
    BOOL DeleteBand(int index);
    // Fills the fields named by info.fMask.
    BOOL GetBandInfo(int index, REBARBANDINFO& info) const;
    // Changes the fields named by info.fMask.
    BOOL SetBandInfo(int index, const REBARBANDINFO& info);
    int GetBandCount() const { return static_cast<int>(m_bands.size()); }
    // -1 when no band has that id.
    int IdToIndex(UINT id) const;
    int GetRowCount() const;
    int GetRowHeight(int row) const;
    // The band's rectangle in the control; empty for a hidden or unknown band.
    QRect GetRect(int index) const;

protected:
    // The control's height has changed (the band control's height-change notification).
    virtual void OnHeightChange() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Band {
        REBARBANDINFO info;
        QPointer<QWidget> child;
        QRect rect;
        int row = 0;
    };

    void Store(Band& band, const REBARBANDINFO& info);
    int HeaderWidth(const Band& band) const;
    // Places every band and child; resizes the control and notifies when its height changed.
    void RecalcBands();

    std::vector<Band> m_bands;
    std::vector<int> m_rowHeights;
    DWORD m_dwStyle = 0;
    // The first layout only sets the height; later changes are notified.
    bool m_bLaidOut = false;
};
