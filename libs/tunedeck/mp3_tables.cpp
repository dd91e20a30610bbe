// mp3_tables.cpp: the header tables.
#include "tunedeck/mp3_tables.h"

namespace mp3tables {

// Looks up the numbers that a frame header gives only as indexes. The functions are independent,
// keep no state and check their indexes first, answering 0 for an index outside their tables, so a
// caller must test for 0 before dividing by a result.
int SampleRate(int version, int sampleRateIndex) {
    static const int kRates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
    if (version < 0 || version > 1 || sampleRateIndex < 0 || sampleRateIndex > 2)
        return 0;
    return kRates[version][sampleRateIndex];
}

int BitRate(int version, int layer, int bitRateIndex) {
    static const int kMpeg1[3][15] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    static const int kLsf[3][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    // Column 0 of the tables is not reached, as index 0 is refused here. Layer II at index 8 gives
    // 128 for version 1 and 64 otherwise.
    if (layer < 1 || layer > 3 || bitRateIndex < 1 || bitRateIndex > 14)
        return 0;
    return version == 1 ? kMpeg1[layer - 1][bitRateIndex] : kLsf[layer - 1][bitRateIndex];
}

float MillisecondsPerFrame(int layer, int sampleRateIndex) {
    static const float kLayer1[3] = {8.707483f, 8.0f, 12.0f};
    static const float kLayer23[3] = {26.12245f, 24.0f, 36.0f};
    if (sampleRateIndex < 0 || sampleRateIndex > 2)
        return 0.0f;
    // The values are samples over rate: 1152 / 44100 Hz is 26.122 ms, and Layer I's 384 / 44100 Hz
    // is 8.707 ms.
    return layer == 1 ? kLayer1[sampleRateIndex] : kLayer23[sampleRateIndex];
}

} // namespace mp3tables
