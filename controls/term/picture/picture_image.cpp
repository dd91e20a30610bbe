// picture_image.cpp: the bitmap and progressive load of a picture window (picture_image.h).
#include "controls/term/picture/picture_image.h"

namespace term {

bool CPictureImage::StartLoad(RowsHandler onRows) {
    load_ = std::make_unique<animimage::JpegRowDecoder>(decoded_, std::move(onRows));
    return true;
}

bool CPictureImage::Feed(const std::uint8_t* bytes, int count) {
    if (!load_ || count == 0) {
        return false;
    }
    return load_->Push(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

bool CPictureImage::StopLoad() {
    if (!load_) {
        return false;
    }
    load_->End();
    load_.reset();
    return true;
}

} // namespace term
