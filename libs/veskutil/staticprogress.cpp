// staticprogress.cpp: the percent bar. The bar is laid over the white face and the blue number with
// an exclusive-or of yellow, so the filled part turns blue and the digits inside it white.
#include "veskutil/staticprogress.h"

#include <QPainter>

bool CStaticProgress::Create(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    setObjectName(QString::number(id));
    setFocusPolicy(Qt::TabFocus);
    setGeometry(rect);
    show();
    return true;
}

void CStaticProgress::SetPos(int percent) {
    if (percent < 0 || percent > 100) {
        return;
    }
    m_nPos = percent;
    Redraw();
}

QString CStaticProgress::MakePercentString() const {
    return QString::number(m_nPos) + QLatin1Char('%');
}

void CStaticProgress::paintEvent(QPaintEvent*) {
    if (m_image.size() != size()) {
        Redraw();
    }
    QPainter(this).drawImage(0, 0, m_image);
}

void CStaticProgress::resizeEvent(QResizeEvent*) {
    Redraw();
}

void CStaticProgress::Redraw() {
    if (size().isEmpty()) {
        return;
    }
    m_image = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&m_image);
    painter.setFont(font());
    const QRect rect(QPoint(0, 0), size());
    DrawPercentText(painter, rect);
    DrawProgressBar(painter, rect);
    painter.end();
    update();
}

void CStaticProgress::DrawPercentText(QPainter& painter, const QRect& rect) const {
    painter.fillRect(rect, Qt::white);
    painter.setPen(QColor(0, 0, 255));
    // Centred across; without single-line drawing the text keeps to the top, one pixel down.
    painter.drawText(rect.translated(0, 1), Qt::AlignHCenter | Qt::AlignTop, MakePercentString());
}

void CStaticProgress::DrawProgressBar(QPainter& painter, const QRect& rect) const {
    const int filled = rect.width() * m_nPos / 100;
    if (filled <= 0) {
        return;
    }
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(rect.x(), rect.y(), filled, rect.height()), QColor(255, 255, 0));
    painter.restore();
}
