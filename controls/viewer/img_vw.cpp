// img_vw.cpp: the picture view: decoding the named file, painting it, and the keys it reports.
#include "controls/viewer/img_vw.h"

#include "animimage/picture_file.h"
#include "veskutil/draw3d.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Virtual-key codes of the keys the picture window acts on.
int VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        // Qt's codes for A to Z equal the virtual-key codes 65 to 90, so they pass unchanged.
        // Other unlisted keys give 0, which keyPressEvent does not report.
        return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? qtKey : 0;
    }
}

} // namespace

CImgVw::CImgVw(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(kControlId));
    // A plain QWidget takes no focus by click or Tab, and key events need it.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

bool CImgVw::SetFileName(const std::string& path) {
    // The name is kept even when loading fails; the null image then replaces the earlier picture
    // and only the edge is painted.
    m_strFile = path;
    m_image = animimage::LoadPicture(path);
    update();
    return !m_image.isNull();
}

QSize CImgVw::PictureSize(const std::string& path) {
    const auto bytes = animimage::ReadFileBytes(path);
    if (!bytes) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Callers can test isEmpty(), which also holds for a default QSize.
    return size.isValid() ? size : QSize();
}

void CImgVw::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_image.isNull()) {
        // Keeps a large picture off the edge. The clip is lifted again because the edge lies
        // outside it.
        painter.setClipRect(rect().adjusted(kEdge, kEdge, -kEdge, -kEdge));
        painter.drawImage(kEdge, kEdge, m_image);
        painter.setClipping(false);
    }
    Draw3DRect(painter, rect(), kEdge, k3DSunken);
}

void CImgVw::keyPressEvent(QKeyEvent* event) {
    if (const int key = VirtualKey(event->key()); key != 0 && onKeyDown) {
        onKeyDown(key);
    }
    // One stroke can report twice: A gives key 65 and then character 97. Arrow keys carry no text,
    // and control characters such as Escape's 27 stop here.
    const QString text = event->text();
    if (text.size() == 1 && text.front().unicode() >= 0x20 && onKeyPress) {
        onKeyPress(text.front().unicode());
    }
}
