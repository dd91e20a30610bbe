// animate_ctrl.cpp: clip loading, frame stepping on the window timer and painting.
#include "client/shell/toolbars/animate_ctrl.h"

#include <QPainter>

namespace {

constexpr UINT_PTR kFrameTimer = 1;

} // namespace

CAnimateCtrl::CAnimateCtrl(QWidget* parent) : QWidget(parent) {}

BOOL CAnimateCtrl::Open(const std::filesystem::path& file) {
    AviClip clip;
    if (!ReadUncompressedAvi(file, clip)) {
        return FALSE;
    }
    Stop();
    m_clip = std::move(clip);
    m_nFrame = 0;
    update();
    return TRUE;
}

void CAnimateCtrl::Close() {
    Stop();
    m_clip = AviClip();
    m_nFrame = 0;
    update();
}

BOOL CAnimateCtrl::Play(int from, int to, int repeat) {
    const int last = FrameCount() - 1;
    if (to == -1) {
        to = last;
    }
    if (last < 0 || from < 0 || from > last || to < from || to > last || repeat == 0) {
        return FALSE;
    }
    Stop();
    m_nFrom = from;
    m_nTo = to;
    m_nRepeat = repeat;
    m_nFrame = from;
    update();
    if (from == to && repeat == 1) {
        return TRUE;
    }
    m_bPlaying = true;
    SetTimer(kFrameTimer, static_cast<UINT>(m_clip.frameMs));
    return TRUE;
}

void CAnimateCtrl::Stop() {
    if (m_bPlaying) {
        KillTimer(kFrameTimer);
        m_bPlaying = false;
    }
}

LRESULT CAnimateCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER || wParam != kFrameTimer || !m_bPlaying) {
        return 0;
    }
    if (m_nFrame < m_nTo) {
        ++m_nFrame;
    } else if (m_nRepeat == -1 || --m_nRepeat > 0) {
        m_nFrame = m_nFrom;
    } else {
        Stop();
    }
    update();
    return 0;
}

void CAnimateCtrl::paintEvent(QPaintEvent*) {
    if (m_nFrame < 0 || m_nFrame >= FrameCount()) {
        return;
    }
    const QImage& frame = m_clip.frames[static_cast<std::size_t>(m_nFrame)];
    QPainter painter(this);
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}
