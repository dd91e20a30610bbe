// splitter_bar.cpp: the splitter's cursor, drag line and release.
#include "controls/memo/splitter_bar.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/memo_icons.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Two pixels wide, dotted in black over whatever lies below, as an inverted line reads on any colour.
class CDragLine : public QWidget {
public:
    explicit CDragLine(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("%1.line").arg(memoid::kSplitter));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

} // namespace

CSplitterBar::CSplitterBar(QWidget* parent, std::function<void(int x)> moved)
    : QWidget(parent), m_moved(std::move(moved)), m_pLine(new CDragLine(parent)) {
    setObjectName(QString::number(memoid::kSplitter));
    setCursor(MemoCursor(memoid::kSplitterCursor, Qt::SplitHCursor));
}

void CSplitterBar::MoveLine(int x) {
    const QWidget* window = parentWidget();
    x = std::clamp(x, 0, std::max(0, window->width() - 2));
    m_pLine->setGeometry(x, y(), 2, height());
}

void CSplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The press grabs the mouse until the release, as a capture would.
    m_bDragging = true;
    MoveLine(mapToParent(event->position().toPoint()).x());
    m_pLine->show();
    m_pLine->raise();
}

void CSplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_bDragging) {
        MoveLine(mapToParent(event->position().toPoint()).x());
    }
}

void CSplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging || event->button() != Qt::LeftButton) {
        return;
    }
    m_bDragging = false;
    m_pLine->hide();
    m_moved(mapToParent(event->position().toPoint()).x());
}

void CSplitterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().mid());
}
