// animated_image_player.cpp: starting and stopping the animations of a window.
#include "animimage/animated_image_player.h"

#include "animimage/animation_list.h"
#include "animimage/picture_file.h"

namespace animimage {

int AnimatedImagePlayer::Start(PictureHolder& holder, PictureWindow& window,
                               const std::filesystem::path& file, const QRect& destination) {
    if (holder.animating) {
        return -1;
    }
    // The file is read before an id is taken, so a failed start leaves the window's ids and list
    // as they were.
    const std::optional<QByteArray> data = ReadFileBytes(file);
    std::unique_ptr<GifPlayback> playback = data ? GifPlayback::Decode(*data) : nullptr;
    if (!playback) {
        return -1;
    }
    const int id = AnimationList::FindOrCreate(window).Add(holder, std::move(playback), destination);
    holder.animationWindow = &window;
    holder.entryId = id;
    holder.animating = true;
    return id;
}

void AnimatedImagePlayer::Stop(PictureHolder& holder) {
    if (holder.animating && holder.animationWindow) {
        Stop(*holder.animationWindow, holder.entryId);
    }
    holder.animating = false;
}

void AnimatedImagePlayer::Stop(PictureWindow& window, int id) {
    if (AnimationList* list = AnimationList::Find(window)) {
        list->Remove(id);
        AnimationList::DeleteIfEmpty(window);
    }
}

void AnimatedImagePlayer::SetDestination(PictureHolder& holder, const QRect& destination) {
    if (holder.animating && holder.animationWindow) {
        if (AnimationList* list = AnimationList::Find(*holder.animationWindow)) {
            list->SetDestination(holder.entryId, destination);
        }
    }
}

} // namespace animimage
