// img_vw.h: CImgVw, the picture view of the picture window: it shows one named picture file at its
// own size inside a sunken client edge, from the top-left corner, and reports key-down (with the key's
// virtual-key code) and key-press (with the character) to its owner. A file that does not decode (".CMP" has
// no decoder here) shows nothing: a load failure.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

class CImgVw : public QWidget {
public:
    // The control id of the view in the picture window.
    static constexpr int kControlId = 8212;
    // The width of the view's sunken edge, the system's edge metric.
    static constexpr int kEdge = 2;

    explicit CImgVw(QWidget* parent);

    // Property 1: the file to show (CP949 path). FALSE when it cannot be shown.
    bool SetFileName(const std::string& path);
    const std::string& FileName() const { return m_strFile; }
    // Method 4: the palette to paint with; true-colour painting needs none.
    void SetPalette(long palette) { m_lPalette = palette; }
    bool HasPicture() const { return !m_image.isNull(); }

    // Event 2 (key down: key code) and event 3 (key pressed: character).
    std::function<void(int key)> onKeyDown;
    std::function<void(int character)> onKeyPress;

    // The size of the picture in the file, read from its header; empty when it cannot be read.
    static QSize PictureSize(const std::string& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string m_strFile;
    QImage m_image;
    long m_lPalette = 0;
};
