// page_obj.cpp: pages and backs, their records and the back's fill.
#include "zvscore/page_obj.h"

#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/image_paint.h"
#include "zvscore/image_resource.h"
#include "zvscore/zvml_archive.h"

#include <QPainter>

// Supplies what pages and backs add to the common container: their attributes, their stream
// records and the painting of a back. Both classes handle their own fields first and then pass on
// to CContainerObj, in serialization as in assignment. A back is painted in layers, from fill
// colour through picture to child objects.
CPageObj::CPageObj() {
    SetObjType(ZVML_PAGE);
}

int CPageObj::SetDispType(int n) {
    // The type occupies bits 3 to 6 and the other bits are kept. With the default 0x80, n = 5
    // gives 0xA8; values above 15 lose their high bits, so 18 is stored as 2.
    m_dwPageAttr = (m_dwPageAttr & ~(15u << 3)) | (static_cast<DWORD>(n & 15) << 3);
    return 0;
}

LRESULT CPageObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CContainerObj::WindowProc(msg, wParam, lParam);
    // Once the page's content is ready the frame window sets the cursor for the object under the
    // mouse; that needs the frame's window.
    return 0;
}

// Attributes travel as one byte, which is enough for the display type and the flag in bit 7. This
// part must stay ahead of the container's data, in the same order for reading and writing.
int CPageObj::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        BYTE attr = 0;
        ar >> attr >> m_strText;
        m_dwPageAttr = attr;
    } else {
        ar << static_cast<BYTE>(m_dwPageAttr) << m_strText;
    }
    return CContainerObj::Serialization(ar);
}

CZVMLObj& CPageObj::operator=(CZVMLObj& other) {
    // A source of another class contributes its container part alone, and self-assignment skips
    // the copying here.
    if (auto* page = dynamic_cast<CPageObj*>(&other); page != nullptr && page != this) {
        m_dwPageAttr = page->m_dwPageAttr;
        m_strText = page->m_strText;
    }
    return CContainerObj::operator=(other);
}

CBackObj::CBackObj() {
    SetObjType(ZVML_BACK);
}

// The result tells the caller whether anything changed: 0 for the same colour, 1 for a new one.
int CBackObj::SetBackColor(COLORREF color) {
    if (color == m_crBack) {
        return 0;
    }
    m_crBack = color;
    return 1;
}

int CBackObj::SetBackImgTile(int tile) {
    // The lowest bit of the argument decides, so 3 switches tiling on and 2 switches it off.
    const DWORD attr = (m_dwBackAttr & ~0x80u) | ((tile & 1) ? 0x80u : 0u);
    if (attr == m_dwBackAttr) {
        return 0;
    }
    m_dwBackAttr = attr;
    return 1;
}

int CBackObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    // Filling just the clip box is enough, and it has to come first because the picture and the
    // children are painted over it.
    dc->GetPainter()->fillRect(ToQRect(dc->GetClipBox()), ToQColor(m_crBack));
    DrawBackImage(dc);
    return DrawChildren(dc);
}

void CBackObj::DrawBackImage(CDC* dc) {
    COnLineAttr* online = GetOnLineAttr();
    // The picture lives in slot 1, so two slots are needed. A slot without a resource still holds
    // -100 and is turned away here.
    if (online == nullptr || online->GetResourceNum() < 2 || online->GetOnLineResourceGUID(1) < 0) {
        return;
    }
    const int state = online->GetOnLineState(1);
    const auto* image = reinterpret_cast<const tagIMAGEHANDLE*>(online->GetOnLineResourceHandle(1));
    if (state < 2 || state > 6 || image == nullptr) {
        return;
    }
    if (!IsBackImgTile()) {
        RECT whole{};
        if (CFrameObj* frame = GetFrameObj()) {
            const RECT* area = frame->GetFrameArea();
            // The frame's area is shifted to the origin: 10, 20, 610, 355 becomes 0, 0, 600, 335.
            whole = RECT{0, 0, area->right - area->left, area->bottom - area->top};
        }
        PaintImageBitmap(dc, image, &whole, 0, 0, 0);
        return;
    }
    const long w = image->Width();
    const long h = image->Height();
    // The sizes are divisors in the loops below, so zero must not get through.
    if (w <= 0 || h <= 0) {
        return;
    }
    // Through the column and row that the clip box's far edge rounds up to.
    const RECT& clip = dc->GetClipBox();
    for (long row = clip.top / h; row <= (clip.bottom + h - 1) / h; ++row) {
        // Tiles are counted from the origin and not from the clip box, so the pattern stays in
        // place when a different part is repainted. With a width of 100 and a clip from 150 to
        // 250, columns 1 to 3 are drawn.
        for (long column = clip.left / w; column <= (clip.right + w - 1) / w; ++column) {
            const RECT tile{static_cast<LONG>(column * w), static_cast<LONG>(row * h),
                            static_cast<LONG>((column + 1) * w), static_cast<LONG>((row + 1) * h)};
            PaintImageBitmap(dc, image, &tile, 0, 0, 0);
        }
    }
}

int CBackObj::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        BYTE attr = 0;
        ar >> attr >> m_crBack;
        m_dwBackAttr = attr;
    } else {
        ar << static_cast<BYTE>(m_dwBackAttr) << m_crBack;
    }
    return CContainerObj::Serialization(ar);
}

CZVMLObj& CBackObj::operator=(CZVMLObj& other) {
    // The page count is not copied: it belongs to this back and changes through AddPage and
    // DelPage.
    if (auto* back = dynamic_cast<CBackObj*>(&other); back != nullptr && back != this) {
        m_dwBackAttr = back->m_dwBackAttr;
        m_crBack = back->m_crBack;
    }
    return CContainerObj::operator=(other);
}
