// gif_writer.h: an animated GIF89a writer. The frames share one palette of at most 256 colours,
// chosen by median cut over all their pixels (exact when they hold no more colours than that);
// the animation loops without end.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace gif {

// Writes frames (all of one size, opaque) to path, each shown for frameMs. False on an empty list,
// mixed sizes or a write error.
bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames, int frameMs);

} // namespace gif
