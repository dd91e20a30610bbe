// memo_line_tip.cpp: the popup of a memo line too wide for its list.
#include "controls/memo/memo_line_tip.h"

#include "controls/memo/memo_icons.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QCursor>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Paints one list line in a frameless window over the list and hands a click back to it. ShowLine
// stores the look and the place, and paintEvent draws from that stored copy. The timer is set
// once, in the constructor, and its ticks hide the popup when the cursor is outside it.
constexpr UINT_PTR kTimer = 1;

} // namespace

CMemoLineTip::CMemoLineTip(QListWidget& list)
    : QWidget(&list, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_list(list) {
    // Showing the popup must not take activation from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(list.font());
    hide();
    SetTimer(kTimer, kCheckMs);
}

void CMemoLineTip::ShowLine(const QRect& globalRect, const Look& look) {
    m_look = look;
    setGeometry(globalRect);
    show();
    update();
}

LRESULT CMemoLineTip::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kTimer && isVisible() && !geometry().contains(QCursor::pos())) {
        hide();
    }
    return 0;
}

void CMemoLineTip::mousePressEvent(QMouseEvent* event) {
    // The click belongs to the line beneath.
    const QPoint at = m_list.viewport()->mapFromGlobal(event->globalPosition().toPoint());
    hide();
    // The press is rebuilt because the original event's position is relative to this popup, while
    // the viewport expects its own coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, at, m_list.viewport()->mapToGlobal(at), event->button(),
                      event->buttons(), event->modifiers());
    QApplication::sendEvent(m_list.viewport(), &press);
}

void CMemoLineTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& palette = m_list.palette();
    painter.fillRect(rect(), m_look.selected ? palette.highlight().color() : m_look.background);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(m_look.selected ? palette.highlightedText().color() : m_look.textColour);
    int left = 0;
    int top = 2;
    if (m_look.icons) {
        const int size = m_look.large ? 32 : 16;
        if (m_look.icon != 0) {
            painter.drawPixmap(4, 1, MemoIcon(m_look.icon).pixmap(size, size));
        }
        // The icon's column is kept even when the line has no icon (0), so texts stay aligned: 24
        // pixels beside 16-pixel pictures, 40 beside 32-pixel ones.
        left = m_look.large ? 40 : 24;
        top = m_look.large ? 14 : 2;
    }
    painter.drawText(QRect(left, top, width() - left, height() - top), Qt::AlignLeft | Qt::AlignTop,
                     platform::FromCp949(m_look.text));
    if (m_look.focused) {
        painter.setPen(QPen(Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
