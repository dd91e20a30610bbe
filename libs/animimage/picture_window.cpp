// picture_window.cpp: the retained image of a window that pictures are drawn into.
#include "animimage/picture_window.h"

#include "animimage/animation_list.h"

#include <QPainter>
#include <QWidget>

namespace animimage {

// Keeps an off-screen copy of the window's contents and brings it to the widget's current size
// whenever it is asked for; both the drawing code and the paint event reach it through Retained.
PictureWindow::PictureWindow(QWidget& widget) : widget_(widget) {}

PictureWindow::~PictureWindow() = default;

QImage& PictureWindow::Retained() {
    // An empty widget still gets a 1 x 1 image, because QPainter cannot paint on a null one.
    const QSize size = widget_.size().expandedTo(QSize(1, 1));
    if (retained_.size() != size) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(widget_.palette().color(widget_.backgroundRole()));
        if (!retained_.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, retained_);
        }
        retained_ = std::move(grown);
    }
    return retained_;
}

void PictureWindow::Flush(const QRect& area) {
    widget_.update(area);
}

void PictureWindow::PaintRetained(QPainter& painter, const QRect& area) {
    painter.drawImage(area, Retained(), area);
}

} // namespace animimage
