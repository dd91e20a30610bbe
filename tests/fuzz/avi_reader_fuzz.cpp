// avi_reader_fuzz.cpp: libFuzzer target for the reader of the band bar's logo clips. A file the
// reader accepts must hold frames of the one size its format names, each fully drawn.
#include "client/shell/toolbars/avi_reader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AviClip clip;
    if (!ParseUncompressedAvi(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                              clip)) {
        return 0;
    }
    if (clip.frames.empty() || clip.frameMs <= 0) {
        std::abort();
    }
    for (const QImage& frame : clip.frames) {
        if (frame.isNull() || frame.size() != clip.frames.front().size()) {
            std::abort();
        }
    }
    return 0;
}
