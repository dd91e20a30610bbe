// animate_ctrl.h: CAnimateCtrl, the animation control: it opens a silent uncompressed AVI clip and
// shows one frame centred in its window, playing a range of frames on the process clock a number
// of times or without end. Opening a new clip or closing stops playback.
#pragma once

#include "client/shell/toolbars/avi_reader.h"

#include "platform/core/messages.h"

#include <QWidget>

class CAnimateCtrl : public QWidget, public MessageWindow {
public:
    explicit CAnimateCtrl(QWidget* parent = nullptr);

    // FALSE, keeping what was open, when the file is missing or not a clip the control plays.
    BOOL Open(const std::filesystem::path& file);
    void Close();
    BOOL IsOpen() const { return !m_clip.frames.empty(); }
    // Plays frames from..to (to = -1: the last) repeat times (-1: without end). Showing one frame
    // is Play(n, n, 1).
    BOOL Play(int from, int to, int repeat);
    BOOL Seek(int frame) { return Play(frame, frame, 1); }
    void Stop();

    bool IsPlaying() const { return m_bPlaying; }
    int CurrentFrame() const { return m_nFrame; }
    int FrameCount() const { return static_cast<int>(m_clip.frames.size()); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AviClip m_clip;
    int m_nFrame = 0;
    int m_nFrom = 0;
    int m_nTo = 0;
    int m_nRepeat = 0;
    bool m_bPlaying = false;
};
