// song_picture.cpp: loading with the busy cursor, stretched painting, the screen size.
#include "controls/singbox2/song_picture.h"

#include "platform/files/file_names.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace singbox2 {

namespace {

// Holds one decoded picture per object, scales it at paint time, and answers the screen size for
// the layouts. The static size here takes the place of the primary screen's while it is valid; a
// default QSize is not, so the real screen counts until one is set.
QSize& TestScreen() {
    static QSize size;
    return size;
}

} // namespace

bool CSongPicture::Load(const std::string& folder, const std::string& name) {
    // Cleared first, so that a failed load does not leave the former picture.
    image_ = QImage();
    const auto path = platform::FindFileNoCase(folder, name);
    if (!path) {
        return false;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QImageReader reader(QString::fromStdString(path->string()));
    image_ = reader.read();
    // Qt stacks override cursors, so the one set above is taken off before the result is tested.
    QGuiApplication::restoreOverrideCursor();
    return !image_.isNull();
}

void CSongPicture::Paint(QPainter& painter, const QRect& rect) const {
    if (!image_.isNull()) {
        painter.drawImage(rect, image_);
    }
}

QSize KaraokeScreenSize() {
    if (TestScreen().isValid()) {
        return TestScreen();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

void SetKaraokeScreenSize(QSize size) {
    TestScreen() = size;
}

} // namespace singbox2
