// animated_image_player.h: AnimatedImagePlayer, which plays a multi-frame (GIF) picture in a
// rectangle of a window. Each window keeps the list of its running animations; every animation has
// a timer of 50 ms on the process clock, whose id is also the animation's id: 112 for the first of a
// window, one more for each next, and 112 again once the window's list has emptied.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"

#include <filesystem>

namespace animimage {

class AnimatedImagePlayer {
public:
    static constexpr int kFirstId = 112;
    static constexpr unsigned kFrameMs = 50;

    // Plays the GIF file in destination (window coordinates) of the window, scaled to it, and binds
    // the animation to the holder. The animation's id, or -1 when the holder is animating already,
    // or the file cannot be read or is not a GIF picture.
    static int Start(PictureHolder& holder, PictureWindow& window, const std::filesystem::path& file,
                     const QRect& destination);
    // Stops the holder's animation, if it has one.
    static void Stop(PictureHolder& holder);
    // Stops the animation with that id in the window, if there is one.
    static void Stop(PictureWindow& window, int id);
    // Moves the holder's animation to another rectangle of its window (from its next frame on).
    static void SetDestination(PictureHolder& holder, const QRect& destination);
};

} // namespace animimage
