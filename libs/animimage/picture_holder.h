// picture_holder.h: PictureHolder, one shown picture of a window: the picture itself, the state of a
// progressive load into it, and the binding of its animation. The user of the player makes one per
// picture it shows; the player's functions (animated_image_player.h, progressive_load.h) work on it.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

namespace animimage {

class PictureWindow;
class ProgressiveLoad;

struct PictureHolder {
    PictureHolder();
    // Stops the holder's animation and ends a load in course.
    ~PictureHolder();
    PictureHolder(const PictureHolder&) = delete;
    PictureHolder& operator=(const PictureHolder&) = delete;

    QImage picture;

    // A progressive load in course (with its file), or null.
    std::unique_ptr<ProgressiveLoad> load;
    // Where rows that a load decodes are painted: the window, and the rectangle the whole picture
    // is fitted into (empty until the user sets it once the picture's size is known).
    PictureWindow* loadWindow = nullptr;
    QRect loadDestination;
    // Called when the first rows of a load have been decoded, before they are painted: the picture
    // has its size now, and the user sets loadDestination here.
    std::function<void(PictureHolder&)> loadSized;

    // The window whose animation list plays this picture, and the id of its entry there.
    PictureWindow* animationWindow = nullptr;
    int entryId = -1;
    bool animating = false;
};

} // namespace animimage
