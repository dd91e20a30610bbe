// picture_window.h: PictureWindow, the part of a window that the player draws into at any moment (an
// animation tick, a batch of rows of a picture that is still arriving), not only when Qt asks it to
// paint. The window keeps a retained image that every drawing path paints into and that its paint
// event copies to the screen; it also holds the list of its running animations, the slot the
// player keeps them in.
//
// A window class derives from QWidget (or a subclass) and from PictureWindow, constructed with
// itself, and calls PaintRetained from its paintEvent.
#pragma once

#include <QImage>
#include <QRect>
#include <memory>

class QPainter;
class QWidget;

namespace animimage {

class AnimationList;

class PictureWindow {
public:
    explicit PictureWindow(QWidget& widget);
    // Stops every animation still running in the window.
    virtual ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    QWidget& Widget() const { return widget_; }

    // The retained image, as large as the window: growing the window keeps what was drawn and
    // fills the new part with the window's background colour.
    QImage& Retained();
    // Shows the area of the retained image on the screen at the next paint.
    void Flush(const QRect& area);
    // For the paint event: copies the area of the retained image to the painter.
    void PaintRetained(QPainter& painter, const QRect& area);

    // How far the window's contents are scrolled down; pictures that load into it are painted that
    // much higher.
    virtual int VerticalScrollPos() const { return 0; }

private:
    friend class AnimationList;

    QWidget& widget_;
    QImage retained_;
    // The window's running animations; null while none runs.
    std::unique_ptr<AnimationList> animations_;
};

} // namespace animimage
