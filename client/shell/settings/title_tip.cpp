// title_tip.cpp: the title tip's placement, drawing and hand-over of the mouse and keys.
#include "client/shell/settings/title_tip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The border the window style gives the tip around its client area.
constexpr int kBorder = 1;

} // namespace

// Starts the tip with the highlight colours, which paintEvent uses only while m_bOpaque is set;
// otherwise the palette's tooltip colours are drawn. Create must follow before the first Show,
// which returns at once while no list is set.
CTitleTip::CTitleTip() {
    setObjectName(QStringLiteral("ZTitleTip"));
    m_clrBk = palette().color(QPalette::Active, QPalette::Highlight);
    m_clrText = palette().color(QPalette::Active, QPalette::HighlightedText);
}

// Gives back a mouse grab the tip may still hold before the widget goes.
CTitleTip::~CTitleTip() {
    Hide();
}

BOOL CTitleTip::Create(QAbstractItemView* pListCtrl) {
    m_pListCtrl = pListCtrl;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(0, 0);
    // Losing the application's focus altogether takes the tip away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) {
            Hide();
        }
    });
    return TRUE;
}

// Measures the text in the list's own font, so the width compared is the one the tip will draw.
void CTitleTip::Show(QRect rectTitle, const QString& text, int xoffset) {
    if (!m_pListCtrl || !QApplication::focusWidget()) {
        return;
    }
    // The hot area has the size of the cell, not of the wider tip, and starts left of the tip's
    // client area. With an offset of 4 and a cell 100 wide it spans x -4 to 95, so a move to 96
    // hides the tip even if its text reaches further.
    m_rectHot = QRect(-xoffset, 0, rectTitle.width(), rectTitle.height());
    const QPoint screenTopLeft = m_pListCtrl->viewport()->mapToGlobal(rectTitle.topLeft());
    const QFont font = m_pListCtrl->font();
    const int textWidth = QFontMetrics(font, this).horizontalAdvance(text);
    // With a cell 100 wide and an offset of 4 the limit is 90: a text of 90 pixels shows no tip,
    // one of 91 gives a tip 97 wide.
    if (textWidth <= rectTitle.width() - 2 * xoffset - 2) {
        return;
    }
    m_strText = text;
    setFont(font);
    setGeometry(screenTopLeft.x() + xoffset - kMargin, screenTopLeft.y(), textWidth + 2 * kMargin + 2,
                rectTitle.height());
    show();
    raise();
    update();
    // Only a visible widget can grab the mouse, so this comes after show(). The grab brings moves
    // outside the tip to mouseMoveEvent too.
    grabMouse();
}

// Releases the mouse only when the tip itself is the grabber, so another widget's grab is left
// alone.
void CTitleTip::Hide() {
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
    hide();
}

void CTitleTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect client = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    painter.fillRect(client, m_bOpaque ? m_clrBk : palette().color(QPalette::Active, QPalette::ToolTipBase));
    painter.setPen(m_bOpaque ? m_clrText : palette().color(QPalette::Active, QPalette::ToolTipText));
    painter.setFont(font());
    // drawText at a point takes the baseline, hence the ascent added to the top.
    painter.drawText(QPoint(client.left() + kMargin, client.top() + QFontMetrics(font()).ascent()),
                     m_strText);
}

QWidget* CTitleTip::TargetAt(const QPointF& globalPos) const {
    QWidget* target = QApplication::widgetAt(globalPos.toPoint());
    if (target == this) {
        return m_pListCtrl ? m_pListCtrl->viewport() : nullptr;
    }
    return target;
}

void CTitleTip::mouseMoveEvent(QMouseEvent* event) {
    const QPoint client = event->position().toPoint() - QPoint(kBorder, kBorder);
    if (m_rectHot.contains(client)) {
        return;
    }
    // Hidden before TargetAt is asked, so that the lookup finds the window beneath and not the
    // tip.
    Hide();
    QWidget* target = TargetAt(event->globalPosition());
    if (!target) {
        return;
    }
    QApplication::postEvent(
        target, new QMouseEvent(QEvent::MouseMove, target->mapFromGlobal(event->globalPosition()),
                                event->globalPosition(), Qt::NoButton, event->buttons(), event->modifiers()));
}

// Delivers the click at once and leaves the tip up unless the receiver hides it. The grab is taken
// again only if it was lost meanwhile and nobody else holds it.
void CTitleTip::PassButton(QMouseEvent* event) {
    QWidget* target = TargetAt(event->globalPosition());
    if (!target) {
        // Outside the application's windows: nothing of ours receives the click.
        Hide();
        return;
    }
    QMouseEvent passed(event->type(), target->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(target, &passed);
    if (isVisible() && !QWidget::mouseGrabber()) {
        grabMouse();
    }
}

void CTitleTip::mousePressEvent(QMouseEvent* event) {
    PassButton(event);
}

void CTitleTip::mouseReleaseEvent(QMouseEvent* event) {
    PassButton(event);
}

void CTitleTip::mouseDoubleClickEvent(QMouseEvent* event) {
    PassButton(event);
}

void CTitleTip::keyPressEvent(QKeyEvent* event) {
    Hide();
    if (m_pListCtrl) {
        // The event queue takes ownership of a posted event, so the key is copied to the heap.
        QApplication::postEvent(m_pListCtrl,
                                new QKeyEvent(event->type(), event->key(), event->modifiers(), event->text(),
                                              event->isAutoRepeat(), static_cast<ushort>(event->count())));
    }
}
