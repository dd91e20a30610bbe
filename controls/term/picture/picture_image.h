// picture_image.h: CPictureImage, the bitmap of a picture window and its progressive load. The JPEG
// decoder writes into a scratch picture; the view puts each decoded block of rows into the shown
// bitmap, so that the part not yet decoded can show the window colour.
#pragma once

#include "animimage/jpeg_row_decoder.h"

#include <QImage>
#include <functional>
#include <memory>

namespace term {

class CPictureImage {
public:
    using RowsHandler = std::function<void(int firstRow, int count)>;

    // Starts a progressive load; onRows is called for every decoded block of rows.
    bool StartLoad(RowsHandler onRows);
    // Hands bytes to the running load; false when none runs or the decoder refuses them.
    bool Feed(const std::uint8_t* bytes, int count);
    // Ends the running load; false when none ran.
    bool StopLoad();

    // Set once the decoder has read the picture's size.
    bool Allocated() const { return !decoded_.isNull(); }
    int Width() const { return decoded_.width(); }
    int Height() const { return decoded_.height(); }
    // The rows decoded so far, and the bitmap the view shows.
    const QImage& Decoded() const { return decoded_; }
    QImage& Bitmap() { return bitmap_; }

private:
    QImage decoded_;
    QImage bitmap_;
    std::unique_ptr<animimage::JpegRowDecoder> load_;
};

} // namespace term
