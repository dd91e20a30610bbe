// image_holder.cpp: loading, reducing and painting a dialog picture.
#include "client/shell/widgets/image_holder.h"

#include "animimage/picture_file.h"

#include <QPainter>

namespace {

// A real 1 by 1 image rather than a null one, so an empty holder still has a valid bitmap and
// size.
QImage EmptyBitmap() {
    QImage empty(1, 1, QImage::Format_Mono);
    empty.fill(0);
    return empty;
}

} // namespace

CImageHolder::CImageHolder() : m_bitmap(EmptyBitmap()) {}

CImageHolder::~CImageHolder() = default;

bool CImageHolder::Load(const std::filesystem::path& file) {
    const QImage picture = animimage::LoadPicture(file);
    m_bLoaded = !picture.isNull();
    // The previous picture is replaced even when loading fails.
    m_bitmap = m_bLoaded ? picture.convertToFormat(QImage::Format_Indexed8) : EmptyBitmap();
    return m_bLoaded;
}

void CImageHolder::Free() {
    m_bitmap = EmptyBitmap();
    m_bLoaded = false;
}

void CImageHolder::Draw(QPainter& dc, int x, int y) const {
    // Without this test an empty holder would paint its one placeholder pixel.
    if (m_bLoaded) {
        dc.drawImage(x, y, m_bitmap);
    }
}
