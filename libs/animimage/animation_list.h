// animation_list.h: AnimationList, the running animations of one window. It exists while at least one
// animation runs, owned by the window's PictureWindow; it is a message window of its own whose
// timers, one per animation, step the animations and paint their frames into the window.
#pragma once

#include "animimage/gif_playback.h"
#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "platform/core/messages.h"

#include <list>
#include <memory>

namespace animimage {

class AnimationList final : public MessageWindow {
public:
    // The window's list, or null.
    static AnimationList* Find(PictureWindow& window) { return window.animations_.get(); }
    static AnimationList& FindOrCreate(PictureWindow& window);
    // Deletes the window's list when no animation is left in it.
    static void DeleteIfEmpty(PictureWindow& window);

    explicit AnimationList(PictureWindow& window) : window_(window) {}
    // Unbinds the holders of the animations still running.
    ~AnimationList() override;

    // Starts playing on a new timer; the new animation's id.
    int Add(PictureHolder& holder, std::unique_ptr<GifPlayback> playback, const QRect& destination);
    // Kills the animation's timer and deletes it; FALSE when there is none with that id.
    BOOL Remove(int id);
    void SetDestination(int id, const QRect& destination);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Entry {
        int id = 0;
        std::unique_ptr<GifPlayback> playback;
        QRect destination;
        bool playing = false;
        // The delay counter of the frame timer, in milliseconds.
        long long waited = 0;
        PictureHolder* holder = nullptr;
    };

    Entry* Get(int id);
    void OnFrameTimer(int id);
    void PaintFrame(Entry& entry, const QRect& canvasArea);

    PictureWindow& window_;
    int nextId_ = 112;
    std::list<Entry> entries_;
};

} // namespace animimage
