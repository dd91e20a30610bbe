// gif_playback.cpp: decoding the frames with Qt's GIF reader, and the playback's steps.
#include "animimage/gif_playback.h"

#include "animimage/gif_info.h"
#include "platform/core/clock.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace animimage {

namespace {

// Decodes a whole GIF into full-size canvases, then plays them as a state machine driven by the
// caller. Each frame also keeps the rectangle in which it differs from the one before, so a
// repaint can be limited to that. Step goes from kPreRender to kRendered and then stays in
// kWaitDelay until the wait is ended, when ChooseNextFrame prepares another frame or ends the
// playback. TakeUpdateArea hands over the area to paint and clears it.
QRect ChangedArea(const QImage& before, const QImage& after) {
    // The bounds start inverted, so right is still -1 if no pixel differs and the result is an
    // empty rectangle.
    int left = after.width(), top = after.height(), right = -1, bottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] != b[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

std::unique_ptr<GifPlayback> GifPlayback::Decode(const QByteArray& data) {
    const std::optional<GifScreen> screen = ReadGifScreen(data);
    if (!screen || screen->size.isEmpty()) {
        return nullptr;
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");

    std::unique_ptr<GifPlayback> playback(new GifPlayback);
    // Qt hands out each frame composed at the logical size, with disposal applied and transparent
    // where nothing has been drawn; the canvas shows the file's background there (black without one,
    // as a fresh bitmap would).
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        Frame composed;
        composed.canvas = QImage(screen->size, QImage::Format_RGB32);
        composed.canvas.fill(screen->background.value_or(qRgb(0, 0, 0)));
        QPainter painter(&composed.canvas);
        painter.drawImage(0, 0, frame);
        painter.end();
        // A negative delay becomes 0, since as a DWORD -1 would be a wait of about 49 days.
        composed.delayMs = static_cast<DWORD>(std::max(0, reader.nextImageDelay()));
        playback->frames_.push_back(std::move(composed));
    }
    // Frames read before a damaged part are kept; decoding fails only if there are none.
    if (playback->frames_.empty()) {
        return nullptr;
    }
    playback->loopCount_ = reader.loopCount();
    auto& frames = playback->frames_;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The first frame is compared with the last, as needed when the loop wraps: with 3 frames,
        // index 0 uses (0 + 3 - 1) % 3 = 2.
        const Frame& before = frames[(i + frames.size() - 1) % frames.size()];
        frames[i].changed = ChangedArea(before.canvas, frames[i].canvas);
    }
    return playback;
}

PlaybackState GifPlayback::Step() {
    switch (state_) {
    case PlaybackState::kEnded:
        break;
    case PlaybackState::kPreRender:
        shown_ = next_;
        // The first showing needs the whole canvas, as nothing is painted yet. Areas add up until
        // they are taken.
        updateArea_ |= renderedOnce_ ? frames_[shown_].changed : frames_[shown_].canvas.rect();
        renderedOnce_ = true;
        shownAt_ = GetTickCount();
        waitEnded_ = false;
        state_ = PlaybackState::kRendered;
        break;
    case PlaybackState::kRendered:
    case PlaybackState::kWaitDelay:
        state_ = waitEnded_ ? ChooseNextFrame() : PlaybackState::kWaitDelay;
        break;
    }
    return state_;
}

DWORD GifPlayback::Delay() const {
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const DWORD elapsed = GetTickCount() - shownAt_;
    const DWORD delay = frames_[shown_].delayMs;
    return elapsed >= delay ? 0 : delay - elapsed;
}

PlaybackState GifPlayback::ChooseNextFrame() {
    next_ = shown_ + 1;
    if (next_ == FrameCount()) {
        // The count is of repeats after the first pass: 0 plays once, 2 plays three times, and a
        // negative count never ends.
        if (loopCount_ >= 0 && loopsDone_ >= loopCount_) {
            return PlaybackState::kEnded;
        }
        ++loopsDone_;
        next_ = 0;
    }
    return PlaybackState::kPreRender;
}

QRect GifPlayback::TakeUpdateArea() {
    const QRect area = updateArea_;
    updateArea_ = QRect();
    return area;
}

} // namespace animimage
