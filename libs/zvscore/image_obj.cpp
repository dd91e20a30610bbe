// image_obj.cpp: the image object's drawing, its record and its resize to an animation's size.
#include "zvscore/image_obj.h"

#include "zvscore/dc.h"
#include "zvscore/image_paint.h"
#include "zvscore/image_resource.h"
#include "zvscore/zvml_archive.h"

#include <QPainter>

CImageObj::CImageObj() {
    SetObjType(ZVML_IMAGE);
    SetForeColor(0x02000000);
}

// Only bit 0 of on counts, so 2 means off. The result is 1 when the flag changed and 0 when it
// already had that value.
int CImageObj::SetFlag(DWORD bit, int on) {
    const bool want = (on & 1) != 0;
    if (want == ((m_Image.flags & bit) != 0)) {
        return 0;
    }
    m_Image.flags = want ? (m_Image.flags | bit) : (m_Image.flags & ~bit);
    return 1;
}

int CImageObj::SetShowFxImgType(int type) {
    // Keeps the low four bits of type in bits 8-11: type 3 turns flags 0x40 into 0x340. Unlike
    // SetFlag, the result is 0 even when the value changed.
    m_Image.flags = (m_Image.flags & ~0xF00u) | (static_cast<DWORD>(type & 15) << 8);
    return 0;
}

int CImageObj::SetHideFxImgType(int type) {
    m_Image.flags = (m_Image.flags & ~0xF000u) | (static_cast<DWORD>(type & 15) << 12);
    return 0;
}

const tagIMAGEHANDLE* CImageObj::Picture() {
    COnLineAttr* online = GetOnLineAttr();
    // The cast holds only while slot 0 carries an image handle; callers must expect null.
    return online ? reinterpret_cast<const tagIMAGEHANDLE*>(online->GetOnLineResourceHandle(0)) : nullptr;
}

int CImageObj::GetImageWidth() {
    const tagIMAGEHANDLE* image = Picture();
    return image ? image->Width() : -1;
}

int CImageObj::GetImageHeight() {
    const tagIMAGEHANDLE* image = Picture();
    return image ? image->Height() : -1;
}

int CImageObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    const RECT& area = GetArea();
    QPainter* painter = dc->GetPainter();
    COnLineAttr* online = GetOnLineAttr();
    // Without resource attributes the state is 0, so only the sunken frame is painted.
    const int state = online ? online->GetOnLineState(0) : 0;
    if (state != 6) {
        // The sunken frame: grey along the top and left, white along the bottom and right.
        const QRect r = ToQRect(area);
        // The grey lines stop one pixel short, leaving the top-right and bottom-left corners to
        // the white ones. In a 100 by 50 area at the origin the top line covers x 0 to 98 and the
        // right line stands at x 99.
        painter->fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), ToQColor(0x02808080));
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), ToQColor(0x02808080));
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ToQColor(0x02FFFFFF));
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), ToQColor(0x02FFFFFF));
    }
    // In states 2 to 5 the picture is painted over the frame just drawn; in state 6 it is painted
    // alone.
    if (state >= 2 && state <= 6) {
        PaintImageBitmap(dc, Picture(), &area, IsResizable() ? 1 : 0, IsTransparent() ? 1 : 0,
                         GetBackColor());
        if (IsBorder()) {
            const QPen pen = MakePen();
            if (pen.style() != Qt::NoPen) {
                QPainterPath outline(QPointF(area.left, area.top));
                // The area's right and bottom lie just outside it, hence the - 1: an area from x
                // 10 to 110 has its right border at 109.
                outline.lineTo(area.left, area.bottom - 1);
                outline.lineTo(area.right - 1, area.bottom - 1);
                outline.lineTo(area.right - 1, area.top);
                outline.lineTo(area.left, area.top);
                painter->strokePath(outline, pen);
            }
        }
    }
    return 1;
}

LRESULT CImageObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base handles each message first; its result is dropped and 0 is returned.
    CContentObj::WindowProc(msg, wParam, lParam);
    // An animation takes its own size once complete.
    if (msg == WM_NOTIFY && HIWORD(wParam) == ZVS_NOTIFY_RESOURCE && lParam == 6) {
        const tagIMAGEHANDLE* image = Picture();
        // Only a picture with playback data resizes the object; others keep their area. The
        // top-left corner stays, so a 64 by 48 animation at (10,20) gets the area (10,20)-(74,68).
        if (image != nullptr && image->playback != nullptr) {
            const RECT& area = GetArea();
            const RECT sized{area.left, area.top, area.left + image->Width(), area.top + image->Height()};
            SetArea(&sized);
        }
    }
    return 0;
}

int CImageObj::Serialization(CZVMLArchive& ar) {
    CContentObj::Serialization(ar);
    if (ar.IsLoading()) {
        WORD flags = 0;
        ar >> flags;
        // The 16 bits of the record hold all the flags, both effect types included, and replace
        // the default border flag.
        m_Image.flags = flags;
    } else {
        ar << static_cast<WORD>(m_Image.flags);
    }
    return 1;
}

CZVMLObj& CImageObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CImageObj*>(&other); source != nullptr && source != this) {
        // Only the flags are copied here; the base assignment below runs even for another type of
        // object.
        m_Image = source->m_Image;
    }
    return CContentObj::operator=(other);
}
