// avi_writer.h: a silent AVI of uncompressed frames, the kind a simple animation control plays:
// one video stream of 24-bit bottom-up DIB frames ("00db" chunks) with an index.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace avi {

// Writes frames (all of one size) to path at one frame per frameMs. False on an empty list, mixed
// sizes or a write error.
bool WriteUncompressedAvi(const QString& path, const std::vector<QImage>& frames, int frameMs);

} // namespace avi
