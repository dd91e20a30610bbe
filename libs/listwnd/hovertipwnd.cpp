// hovertipwnd.cpp: the tip's window, painting, cursor check and click hand-over.
#include "listwnd/hovertipwnd.h"

#include "listwnd/mouse_messages.h"
#include "platform/text/cp949.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

// Shows a text in a small top-level window and gives the mouse back to its owner. Create ties the
// tip to an owner and starts the timer, SetTip sets place and text, and ShowTip makes them
// visible. From then on the tip goes away by itself, either when a timer tick finds the cursor
// outside or when a press is passed on. The owner is held weakly, so it may be destroyed before
// the tip.
QFont DefaultTipFont() {
    QFont font;
    // "굴림체", for which the Nanum coding face stands in.
    font.setFamilies(
        {platform::FromCp949("\xB1\xBC\xB8\xB2\xC3\xBC"), QString::fromLatin1("NanumGothicCoding")});
    font.setPixelSize(12);
    return font;
}

} // namespace

// The window has no Qt parent, so no other widget deletes it; whoever creates it has to.
CHoverTipWnd::CHoverTipWnd()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

CHoverTipWnd::~CHoverTipWnd() = default;

BOOL CHoverTipWnd::Create(QWidget* owner, int itemValue, const QFont* font, QColor text, QColor background) {
    // The owner must also be a MessageWindow because PassClick posts to its handle. On refusal
    // nothing is stored and no timer runs.
    if (!owner || !dynamic_cast<MessageWindow*>(owner)) {
        return FALSE;
    }
    m_pOwner = owner;
    m_nItemValue = itemValue;
    setFont(font ? *font : DefaultTipFont());
    m_crText = text.isValid() ? text : palette().color(QPalette::WindowText);
    m_crBack = background.isValid() ? background : palette().color(QPalette::Base);
    setGeometry(0, 0, 0, 0);
    m_nTimer = SetTimer(kCheckTimer, kCheckMs);
    return TRUE;
}

void CHoverTipWnd::SetTip(int left, int top, int right, int bottom, const std::string& text) {
    // For left 100, right 180, top 20 and bottom 36 the tip is 90 pixels wide and 17 high.
    setGeometry(left, top, right - left + 10, bottom - top + 1);
    m_strText = text;
}

void CHoverTipWnd::ShowTip() {
    show();
    // show() does nothing on a tip that is already visible, so a text changed by SetTip needs this
    // repaint request.
    update();
}

void CHoverTipWnd::HideTip() {
    hide();
}

LRESULT CHoverTipWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // The timer keeps running while the tip is hidden, hence the visibility test. The geometry of
    // a top-level window is in screen coordinates, as is the cursor position, so the two can be
    // compared directly.
    if (msg == WM_TIMER && wParam == m_nTimer && isVisible() && !geometry().contains(QCursor::pos())) {
        HideTip();
    }
    return 0;
}

void CHoverTipWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_crBack);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. Taking one
    // off each keeps the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(m_crText);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Plain text at (1, 2): host text is never markup.
    painter.drawText(QPoint(1, 2 + metrics.ascent()), platform::FromCp949(m_strText));
}

// The position goes from screen to owner coordinates, so the owner sees the press as if the tip
// had not been there. If the owner is gone, the tip just hides.
void CHoverTipWnd::PassClick(UINT msg, QPointF globalPos) {
    HideTip();
    auto* owner = m_pOwner ? dynamic_cast<MessageWindow*>(m_pOwner.data()) : nullptr;
    if (owner) {
        const QPoint point = m_pOwner->mapFromGlobal(globalPos.toPoint());
        ::PostMessage(owner->GetSafeHwnd(), msg, 0, listwnd::PointToLParam(point));
    }
}

void CHoverTipWnd::mousePressEvent(QMouseEvent* event) {
    const UINT msg = event->button() == Qt::RightButton    ? WM_RBUTTONDOWN
                     : event->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                           : WM_LBUTTONDOWN;
    PassClick(msg, event->globalPosition());
}

void CHoverTipWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: the owner gets it as one.
    PassClick(event->button() == Qt::LeftButton ? WM_LBUTTONDBLCLK : WM_RBUTTONDOWN, event->globalPosition());
}
