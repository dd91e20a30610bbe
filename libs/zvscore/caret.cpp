// caret.cpp: the process caret and its blink.
#include "zvscore/caret.h"

#include <QPainter>

CCaret& CCaret::Instance() {
    static CCaret caret;
    return caret;
}

bool CCaret::Create(QWidget* owner, int width, int height) {
    if (owner == nullptr) {
        return false;
    }
    // Destroy must run while m_pOwner still names the old window, since it refuses any other
    // window and repaints the old rectangle there.
    if (m_pOwner != nullptr && m_pOwner != owner) {
        Destroy(m_pOwner);
    }
    m_pOwner = owner;
    m_nWidth = width > 0 ? width : 1;
    m_nHeight = height > 0 ? height : 1;
    m_Pos = POINT{};
    m_bShown = false;
    m_bPhase = true;
    return true;
}

bool CCaret::Destroy(QWidget* owner) {
    if (owner == nullptr || m_pOwner != owner) {
        return false;
    }
    Invalidate();
    KillTimer(1);
    m_pOwner = nullptr;
    m_bShown = false;
    return true;
}

// A repeated request returns early, so showing a caret that is already shown does not restart its
// blink.
void CCaret::Show(bool show) {
    if (m_pOwner == nullptr || show == m_bShown) {
        return;
    }
    m_bShown = show;
    if (show) {
        Restart();
    } else {
        KillTimer(1);
    }
    Invalidate();
}

void CCaret::SetPos(POINT pt) {
    if (m_pOwner == nullptr) {
        return;
    }
    // The old rectangle is invalidated before m_Pos changes and the new one after; without the
    // first, the old block would stay on screen.
    Invalidate();
    m_Pos = pt;
    if (m_bShown) {
        Restart();
    }
    Invalidate();
}

void CCaret::Restart() {
    // The visible phase comes first, so a caret just shown or moved is seen at once.
    m_bPhase = true;
    SetTimer(1, kBlinkMs);
}

void CCaret::Invalidate() {
    if (m_pOwner != nullptr) {
        m_pOwner->update(Rect());
    }
}

void CCaret::Paint(const QWidget* owner, QPainter& painter) const {
    if (!IsOwner(owner) || !IsDrawn()) {
        return;
    }
    painter.save();
    // XOR with white inverts each colour channel: 0 becomes 255 and 200 becomes 55.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(Rect(), Qt::white);
    painter.restore();
}

LRESULT CCaret::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == 1 && m_pOwner != nullptr) {
        m_bPhase = !m_bPhase;
        Invalidate();
    }
    return 0;
}
