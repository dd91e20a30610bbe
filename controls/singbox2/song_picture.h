// song_picture.h: a karaoke picture from the image folder (found without regard to case), loaded
// with the busy cursor showing and painted stretched over a rectangle. Our displays always have
// more than 8 bits a pixel, so no palette is ever set up.
#pragma once

#include <QImage>
#include <QRect>
#include <string>

class QPainter;

namespace singbox2 {

class CSongPicture {
public:
    // False, and no picture, when the file is missing or not a picture.
    bool Load(const std::string& folder, const std::string& name);
    void Free() { image_ = QImage(); }
    void Paint(QPainter& painter, const QRect& rect) const;
    bool IsLoaded() const { return !image_.isNull(); }

private:
    QImage image_;
};

// The screen size the karaoke layouts depend on: the primary screen's, unless a test set one.
QSize KaraokeScreenSize();
// An empty size restores the screen's own.
void SetKaraokeScreenSize(QSize size);

} // namespace singbox2
