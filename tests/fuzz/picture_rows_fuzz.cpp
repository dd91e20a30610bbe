// picture_rows_fuzz.cpp: libFuzzer target for the row decoders of pictures that arrive from the host
// (libs/animimage): the GIF and JPEG decoders fed arbitrary bytes in pieces of arbitrary sizes. The
// first byte chooses the decoder and seeds the piece sizes. Reported rows must lie inside the picture
// the decoder made, and no picture may exceed the side limit.
#include "animimage/gif_row_decoder.h"
#include "animimage/jpeg_row_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kMaxSide = 2048;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    QImage picture;
    std::unique_ptr<animimage::RowDecoder> decoder;
    auto rows = [&picture](int first, int count) {
        if (first < 0 || count <= 0 || first + count > picture.height()) {
            std::abort();
        }
    };
    if ((data[0] & 1) != 0) {
        decoder = std::make_unique<animimage::GifRowDecoder>(picture, rows);
    } else {
        decoder = std::make_unique<animimage::JpegRowDecoder>(picture, rows);
    }
    decoder->SetMaxSide(kMaxSide);
    unsigned seed = data[0];
    std::size_t at = 1;
    while (at < size) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t piece = std::min<std::size_t>(size - at, 1 + (seed >> 16) % 512);
        if (!decoder->Push(reinterpret_cast<const char*>(data + at), piece)) {
            break;
        }
        if (picture.width() > kMaxSide || picture.height() > kMaxSide) {
            std::abort();
        }
        at += piece;
    }
    decoder->End();
    return 0;
}
