// page_obj.cpp: pages and backs, their records and the back's fill.
#include "zvscore/page_obj.h"

#include "zvscore/dc.h"
#include "zvscore/zvml_archive.h"

#include <QPainter>

CPageObj::CPageObj() {
    SetObjType(ZVML_PAGE);
}

int CPageObj::SetDispType(int n) {
    m_dwPageAttr = (m_dwPageAttr & ~(15u << 3)) | (static_cast<DWORD>(n & 15) << 3);
    return 0;
}

LRESULT CPageObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CContainerObj::WindowProc(msg, wParam, lParam);
    // Once the page's content is ready the frame window sets the cursor for the object under the
    // mouse; that needs the frame's window.
    return 0;
}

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
    if (auto* page = dynamic_cast<CPageObj*>(&other); page != nullptr && page != this) {
        m_dwPageAttr = page->m_dwPageAttr;
        m_strText = page->m_strText;
    }
    return CContainerObj::operator=(other);
}

CBackObj::CBackObj() {
    SetObjType(ZVML_BACK);
}

int CBackObj::SetBackColor(COLORREF color) {
    if (color == m_crBack) {
        return 0;
    }
    m_crBack = color;
    return 1;
}

int CBackObj::SetBackImgTile(int tile) {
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
    dc->GetPainter()->fillRect(ToQRect(dc->GetClipBox()), ToQColor(m_crBack));
    // The back image of slot 1 is painted here once its resource is loaded.
    return DrawChildren(dc);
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
    if (auto* back = dynamic_cast<CBackObj*>(&other); back != nullptr && back != this) {
        m_dwBackAttr = back->m_dwBackAttr;
        m_crBack = back->m_crBack;
    }
    return CContainerObj::operator=(other);
}
