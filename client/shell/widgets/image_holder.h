// image_holder.h: CImageHolder, one picture loaded from a file and painted at a point; the connect
// dialog draws its background and its button pictures with it, the connection profile pages their
// page pictures. Pictures are held at 8 bits per pixel, as the dialogs' pictures are made.
#pragma once

#include <QImage>
#include <filesystem>

class QPainter;

class CImageHolder {
public:
    CImageHolder();
    virtual ~CImageHolder();

    // Loads a JPEG, GIF or BMP file, reduced to 8 bits per pixel (at most 256 colours); TRUE when
    // it loaded. A failed load leaves the holder empty.
    bool Load(const std::filesystem::path& file);
    // Forgets the picture.
    void Free();
    // Paints the whole picture with its top-left corner at (x, y); nothing while none is loaded.
    void Draw(QPainter& dc, int x, int y) const;
    // The picture's size; an empty holder is 1 by 1.
    int GetWidth() const { return m_bitmap.width(); }
    int GetHeight() const { return m_bitmap.height(); }
    bool IsLoaded() const { return m_bLoaded; }
    const QImage& GetBitmap() const { return m_bitmap; }

private:
    QImage m_bitmap;
    bool m_bLoaded = false;
};
