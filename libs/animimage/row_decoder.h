// row_decoder.h: RowDecoder, a picture decoder fed a file's bytes as they arrive, which decodes rows
// into its target picture as soon as their data is there and reports each batch of decoded rows.
#pragma once

#include <QImage>
#include <cstddef>
#include <functional>

namespace animimage {

class RowDecoder {
public:
    // A batch of rows, first row and count, has been decoded into the target.
    using RowsDecoded = std::function<void(int firstRow, int count)>;

    RowDecoder(QImage& target, RowsDecoded rowsDecoded)
        : target_(target), rowsDecoded_(std::move(rowsDecoded)) {}
    virtual ~RowDecoder() = default;
    RowDecoder(const RowDecoder&) = delete;
    RowDecoder& operator=(const RowDecoder&) = delete;

    // The next bytes of the file. FALSE when the decoder refuses them: the data is not a picture it
    // can decode, and nothing more will be decoded.
    virtual bool Push(const char* data, std::size_t size) = 0;
    // The file is complete (or abandoned): rows still held back are decoded if they can be.
    virtual void End() = 0;
    // Pictures wider or taller than this many pixels are refused before anything is allocated; 0 (the
    // default) sets no limit beyond the decoder's own.
    void SetMaxSide(int pixels) { maxSide_ = pixels; }

protected:
    bool TooLarge(int width, int height) const {
        return maxSide_ > 0 && (width > maxSide_ || height > maxSide_);
    }

    QImage& target_;
    RowsDecoded rowsDecoded_;
    int maxSide_ = 0;
};

} // namespace animimage
