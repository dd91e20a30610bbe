// mp3_tables.h: the frame header's tables of MPEG audio: sample rates, bit rates and the
// milliseconds per frame, for MPEG-1 and the MPEG-2 low sampling frequencies (LSF).
#pragma once

namespace mp3tables {

// Sample rate in Hz by version (1 MPEG-1, 0 LSF) and sample-rate index 0..2.
int SampleRate(int version, int sampleRateIndex);
// Bit rate in kbit/s by version, layer (1..3) and bit-rate index 1..14; 0 for indexes 0 and 15.
int BitRate(int version, int layer, int bitRateIndex);
// Milliseconds per frame by layer and sample-rate index; the same values serve both versions.
float MillisecondsPerFrame(int layer, int sampleRateIndex);

} // namespace mp3tables
