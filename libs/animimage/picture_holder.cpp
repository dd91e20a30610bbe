// picture_holder.cpp: a holder's end stops its animation and drops a load in course (without
// painting: its window may be gone by now).
#include "animimage/picture_holder.h"

#include "animimage/animated_image_player.h"
#include "animimage/progressive_load.h"

namespace animimage {

PictureHolder::PictureHolder() = default;

PictureHolder::~PictureHolder() {
    AnimatedImagePlayer::Stop(*this);
}

} // namespace animimage
