// avi_reader.h: reads the silent AVI files that the band bar's logo plays: one video stream of
// uncompressed 24-bit DIB frames (bottom-up or top-down) in "00db" chunks. Other AVI files (with
// compression, other depths, no frames) are refused, as the animation control refuses them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <vector>

struct AviClip {
    std::vector<QImage> frames;
    // Time each frame shows.
    int frameMs = 100;
};

// From the file's bytes; false for anything but a well-formed uncompressed clip.
bool ParseUncompressedAvi(const QByteArray& data, AviClip& clip);
bool ReadUncompressedAvi(const std::filesystem::path& file, AviClip& clip);
