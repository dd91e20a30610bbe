// reference_decoder.h: libmpg123 as the reference the decoder is measured against: float output at
// full scale 1.0, gapless trimming off, every frame's samples as it decodes them.
#pragma once

#include <string>
#include <vector>

struct ReferenceDecode {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    int frames = 0;             // frames that gave samples
    std::vector<float> samples; // interleaved
};

ReferenceDecode DecodeWithMpg123(const std::string& path);
