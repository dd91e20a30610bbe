// gif_playback.h: the frames of a GIF file and their playback. The frames are decoded once, each
// composed over the file's background at its logical size; the playback steps through them with the
// disposal and the loop count the file gives. A shown frame waits until its wait is ended; its delay
// counts down on the process clock, and the animation list's 50 ms frame timer ends the wait from
// it.
#pragma once

#include "platform/core/wintypes.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

namespace animimage {

// What a step of the playback reports.
enum class PlaybackState {
    kEnded = 0,     // the last loop has been shown; the last frame stays on the canvas
    kPreRender = 2, // the next frame is chosen; the next step renders it
    kRendered = 4,  // a frame has been rendered into the canvas (see TakeUpdateArea)
    kWaitDelay = 6, // the frame is shown for its delay
};

class GifPlayback {
public:
    // Every frame of a GIF file; null when the data is not a GIF or no frame decodes.
    static std::unique_ptr<GifPlayback> Decode(const QByteArray& data);

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // The composed frame last rendered (the first frame before any step), at the logical size.
    const QImage& Canvas() const { return frames_[shown_].canvas; }

    PlaybackState Step();
    // What is left of the shown frame's delay, in milliseconds (0 once it has passed).
    DWORD Delay() const;
    // Ends the wait for the delay: the next step chooses the next frame.
    void EndWait() { waitEnded_ = true; }
    // The part of the canvas the steps changed since the last call (empty afterwards).
    QRect TakeUpdateArea();

private:
    struct Frame {
        QImage canvas;
        DWORD delayMs = 0;
        QRect changed; // against the frame before it (the last one for the first)
    };

    GifPlayback() = default;
    PlaybackState ChooseNextFrame();

    std::vector<Frame> frames_;
    int loopCount_ = 0; // further passes after the first; -1 for ever
    int loopsDone_ = 0;
    int shown_ = 0;
    int next_ = 0;
    bool renderedOnce_ = false;
    PlaybackState state_ = PlaybackState::kPreRender;
    DWORD shownAt_ = 0;
    bool waitEnded_ = false;
    QRect updateArea_;
};

} // namespace animimage
