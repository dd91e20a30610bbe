// muscroll.cpp: the MUSCROLL module: the "MicroScroll" arrow window and its two exported functions.
#include "veskutil/muscroll/muscroll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <type_traits>

namespace {

// Draws an up and a down arrow, one above the other, and turns each left press into a single
// WM_VSCROLL for an associated window. The associate arrives through WindowProc as
// MSM_SETASSOCIATE, and until then presses only change the drawing. m_pressed links the mouse
// handlers to painting: they set it and ask for a repaint, and DrawArrow sinks the half it names.
class MicroScrollWindow : public QWidget {
public:
    MicroScrollWindow(QWidget* parent, MicroScrollSendProc send) : QWidget(parent), m_send(send) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) {
        if (msg == MSM_SETASSOCIATE) {
            m_associate = wParam;
        }
        // MSM_SETRANGE is taken and needs nothing here: the arrows keep no value of their own,
        // the associate steps its number within the range.
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawArrow(painter, SB_LINEUP, QStyle::PE_IndicatorArrowUp);
        DrawArrow(painter, SB_LINEDOWN, QStyle::PE_IndicatorArrowDown);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // Splits the height as Half does, so the arrow drawn sunken is the one under the pointer.
        m_pressed = event->position().y() < height() / 2 ? SB_LINEUP : SB_LINEDOWN;
        update();
        if (m_associate && m_send) {
            m_send(m_associate, WM_VSCROLL, static_cast<WPARAM>(m_pressed), 0);
        }
    }

    void mouseReleaseEvent(QMouseEvent*) override {
        // -1 equals neither scroll code, so both halves are drawn raised again.
        m_pressed = -1;
        update();
    }

private:
    QRect Half(WORD code) const {
        const int top = code == SB_LINEUP ? 0 : height() / 2;
        // The lower half takes the odd pixel: a height of 21 gives 10 rows above and 11 below.
        return QRect(0, top, width(), code == SB_LINEUP ? height() / 2 : height() - top);
    }

    void DrawArrow(QPainter& painter, WORD code, QStyle::PrimitiveElement arrow) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = Half(code);
        button.state |= m_pressed == code ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption mark;
        mark.initFrom(this);
        mark.rect = button.rect.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(arrow, &mark, &painter, this);
    }

    MicroScrollSendProc m_send;
    std::uint64_t m_associate = 0;
    int m_pressed = -1;
};

} // namespace

extern "C" __attribute__((visibility("default"))) QWidget* MicroScrollCreate(QWidget* parent, DWORD,
                                                                             MicroScrollSendProc send) {
    auto* window = new MicroScrollWindow(parent, send);
    // Qt leaves a child hidden when it is added to a parent that is already visible, hence the
    // explicit call.
    window->show();
    return window;
}

extern "C" __attribute__((visibility("default"))) LRESULT MicroScrollWndProc(QWidget* window, UINT msg,
                                                                             WPARAM wParam, LPARAM lParam) {
    // The cast is unchecked, so window must be one that MicroScrollCreate returned.
    return static_cast<MicroScrollWindow*>(window)->WindowProc(msg, wParam, lParam);
}

// C linkage keeps parameter types out of the symbol names, so a signature that drifts from the
// header's pointer types is stopped here, at compile time.
static_assert(std::is_same_v<decltype(&MicroScrollCreate), MicroScrollCreateProc>);
static_assert(std::is_same_v<decltype(&MicroScrollWndProc), MicroScrollWndProcType>);
