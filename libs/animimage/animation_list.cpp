// animation_list.cpp: a window's animations, their frame timer and the painting of their frames.
#include "animimage/animation_list.h"

#include "animimage/animated_image_player.h"

#include <QPainter>
#include <QTransform>

namespace animimage {

// Runs a window's GIF animations from timer ticks. Add gives each entry a timer whose id is also
// the entry's id, so WindowProc can pass a tick straight to OnFrameTimer, which advances the
// playback one step and lets PaintFrame draw what changed. Remove leaves an emptied list in place,
// and its caller must follow with DeleteIfEmpty.
AnimationList& AnimationList::FindOrCreate(PictureWindow& window) {
    if (!window.animations_) {
        window.animations_ = std::make_unique<AnimationList>(window);
    }
    return *window.animations_;
}

void AnimationList::DeleteIfEmpty(PictureWindow& window) {
    if (window.animations_ && window.animations_->entries_.empty()) {
        window.animations_.reset();
    }
}

AnimationList::~AnimationList() {
    for (Entry& entry : entries_) {
        // Holders are kept as plain pointers, so each must outlive its entry. Unbinding them here
        // keeps a later Stop from reaching for a deleted list.
        entry.holder->animating = false;
        entry.holder->animationWindow = nullptr;
    }
}

int AnimationList::Add(PictureHolder& holder, std::unique_ptr<GifPlayback> playback,
                       const QRect& destination) {
    Entry& entry = entries_.emplace_back();
    // Ids are not reused while the list lives: after 112 and 113, removing 112 still makes the
    // next one 114.
    entry.id = nextId_++;
    entry.playback = std::move(playback);
    entry.destination = destination;
    entry.playing = true;
    entry.holder = &holder;
    SetTimer(static_cast<UINT_PTR>(entry.id), AnimatedImagePlayer::kFrameMs);
    return entry.id;
}

BOOL AnimationList::Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id == id) {
            KillTimer(static_cast<UINT_PTR>(id));
            it->holder->animating = false;
            it->holder->animationWindow = nullptr;
            entries_.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

void AnimationList::SetDestination(int id, const QRect& destination) {
    if (Entry* entry = Get(id)) {
        entry->destination = destination;
    }
}

AnimationList::Entry* AnimationList::Get(int id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

LRESULT AnimationList::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER) {
        OnFrameTimer(static_cast<int>(wParam));
    }
    return 0;
}

void AnimationList::OnFrameTimer(int id) {
    Entry* entry = Get(id);
    if (!entry || !entry->playing) {
        return;
    }
    GifPlayback& playback = *entry->playback;
    switch (playback.Step()) {
    case PlaybackState::kRendered:
        PaintFrame(*entry, playback.TakeUpdateArea());
        break;
    case PlaybackState::kWaitDelay: {
        // The wait ends once at most 100 ms of the delay are left, counted in ticks.
        const long long delay = playback.Delay();
        // More delay left than at the last tick means another frame's wait has begun, so the old
        // count is dropped.
        if (delay > entry->waited) {
            entry->waited = 0;
        }
        // Leaves how far the tick ran beyond 50 ms, which widens the limit of 100. From 200 to 150
        // left gives 0, and 150 > 100 waits on; from 200 to 120 gives 30, and 120 <= 130 ends the
        // wait.
        entry->waited -= delay + AnimatedImagePlayer::kFrameMs;
        if (delay <= entry->waited + 100) {
            playback.EndWait();
            PlaybackState state = playback.Step();
            // Stopping at kPreRender leaves the drawing of the new frame to the next tick.
            while (state != PlaybackState::kPreRender && state != PlaybackState::kEnded) {
                state = playback.Step();
            }
        }
        entry->waited = delay;
        break;
    }
    // An ended playback comes here on each tick, keeping its entry and timer until it is removed.
    default:
        break;
    }
}

void AnimationList::PaintFrame(Entry& entry, const QRect& canvasArea) {
    const QImage& canvas = entry.playback->Canvas();
    if (canvasArea.isEmpty() || entry.destination.isEmpty()) {
        return;
    }
    // The changed part of the canvas, where it lands in the (possibly scaled) destination.
    QTransform toWindow;
    toWindow.translate(entry.destination.x(), entry.destination.y());
    toWindow.scale(double(entry.destination.width()) / canvas.width(),
                   double(entry.destination.height()) / canvas.height());
    // Rounds outward so partly covered pixels are repainted: in a 100x50 canvas shown at (10,20)
    // in 200x100, a change at (10,5) of 20x10 lands at (30,30) as 40x20.
    const QRect area = toWindow.mapRect(QRectF(canvasArea)).toAlignedRect() & entry.destination;
    QPainter painter(&window_.Retained());
    painter.setClipRect(area);
    painter.drawImage(entry.destination, canvas);
    painter.end();
    window_.Flush(area);
}

} // namespace animimage
