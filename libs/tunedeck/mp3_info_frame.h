// mp3_info_frame.h: the information frame an encoder may put before the audio ("Xing" in a
// variable-rate stream, "Info" in a constant-rate one). It is a valid Layer III frame of silence
// whose main data carries the stream's frame count, its byte count and a table of byte positions by
// percent of play time; the reader takes those for the estimates and for seeking, and never plays it.
#pragma once

#include <cstdint>

class CMP3BitStream;
class CMP3Header;

struct CMP3InfoFrame {
    bool present = false;
    bool variableRate = false; // "Xing": frame lengths vary, so seeks go by the table
    int32_t frames = 0;        // audio frames after the info frame; 0 when not given
    int32_t bytes = 0;         // bytes from the info frame's start to the stream's end; 0 when not given
    bool hasTable = false;
    uint8_t table[100] = {};

    // Reads the tag from the body of the frame `header` has just read; false when it holds none.
    static bool Parse(const CMP3BitStream& stream, const CMP3Header& header, CMP3InfoFrame& info);
    // Where `frame` lies, in bytes from the info frame's start: through the table when there is one,
    // else in proportion to the byte count. `audioBytes` stands in for a byte count not given.
    int64_t OffsetOf(int frame, int64_t audioBytes) const;
};
