// jpeg_row_decoder.h: JpegRowDecoder, the JPEG decoder of progressive loading. It runs the JPEG
// library with a suspending data source: every Push decodes as far as the data goes, top row first,
// and resumes there when more data comes. A progressive (multi-scan) JPEG gives its rows only once
// its last scan is in.
#pragma once

#include "animimage/row_decoder.h"

#include <memory>

namespace animimage {

class JpegRowDecoder final : public RowDecoder {
public:
    JpegRowDecoder(QImage& target, RowsDecoded rowsDecoded);
    ~JpegRowDecoder() override;

    bool Push(const char* data, std::size_t size) override;
    void End() override {}

private:
    struct Library;
    // Runs the library as far as the data goes; FALSE once it has failed.
    bool Decode();

    std::unique_ptr<Library> lib_;
};

} // namespace animimage
