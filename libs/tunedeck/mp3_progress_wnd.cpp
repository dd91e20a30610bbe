// mp3_progress_wnd.cpp: painting, the two buttons, the dragging by the caption strip, the busy
// cursor and the player's messages of the online-play progress window.
#include "tunedeck/mp3_progress_wnd.h"

#include "tunedeck/mp3_play.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// Paints the play window by hand and turns the download and playback reports into pixel positions
// on one bar. SetDownload yields the cyan width and WindowProc the marker position; both keep the
// pixel value and repaint only when it changes, so frequent reports cost little. Mouse handlers
// work in client coordinates, share their rectangles with the painting and call the player
// directly. The wrapper holds the widget through a QPointer, which turns null once the widget has
// deleted itself after WM_MP3_END, so later calls find no window.
QWidget* AsWidget(MessageWindow* window) {
    return dynamic_cast<QWidget*>(window);
}

} // namespace

CMP3ProgressWidget::CMP3ProgressWidget(QWidget* parent, HWND owner, CMP3Play& player)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner),
      m_player(player) {
    // paintEvent covers every pixel (the border, then the whole client area), so Qt need not erase
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The outer size includes the border: the client area is 98 by 30, and the bar, ending at x =
    // 95, leaves three pixels on its right.
    setFixedSize(100, 32);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    setFont(font);
    UpdateCursor();
}

void CMP3ProgressWidget::UpdateCursor() {
    if (m_downloadComplete)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::BusyCursor);
}

void CMP3ProgressWidget::SetDownload(unsigned long total, unsigned long received) {
    // The product is formed in 64 bits so that it cannot overflow where unsigned long has 32. With
    // 500000 of 1000000 bytes, 500000 * 69 / 1000000 gives 34 pixels; more bytes than the total
    // still give 69.
    const int width = total == 0 ? 0
                                 : static_cast<int>(std::min<unsigned long long>(
                                       static_cast<unsigned long long>(received) * kBar.width() / total,
                                       static_cast<unsigned long long>(kBar.width())));
    if (width != m_downloadWidth) {
        m_downloadWidth = width;
        RepaintClient(kBar);
    }
    // Completion latches: a later report can change the width but never brings the busy cursor
    // back.
    if (received >= total && !m_downloadComplete) {
        m_downloadComplete = true;
        UpdateCursor();
    }
}

LRESULT CMP3ProgressWidget::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MP3_POSITION) {
        const int total = m_player.GetTotalTime();
        // A total time of 0 puts the marker at the left end and avoids the division.
        const int position = total == 0 ? 0 : m_player.GetTickCount() * kBar.width() / total;
        if (position != m_playPosition) {
            m_playPosition = position;
            RepaintClient(kBar);
        }
    } else if (msg == WM_MP3_END) {
        // The message goes on with its parameters unchanged. It is posted, so the owner handles it
        // from its queue and not inside this call.
        if (m_owner)
            ::PostMessage(m_owner, msg, wParam, lParam);
        hide();
        // The deletion is deferred because this code still runs inside a method of the object.
        deleteLater();
    }
    return 0;
}

bool CMP3ProgressWidget::event(QEvent* event) {
    // The begin and end of a modal state.
    if (event->type() == QEvent::WindowBlocked)
        setEnabled(false);
    else if (event->type() == QEvent::WindowUnblocked)
        setEnabled(true);
    // The base class still gets both events; only the enabled state is added here.
    return QWidget::event(event);
}

QPoint CMP3ProgressWidget::ClientPoint(const QMouseEvent* event) {
    return event->position().toPoint() - QPoint(kBorder, kBorder);
}

void CMP3ProgressWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // From here on, the client-coordinate rectangles can be used as they are.
    painter.translate(kBorder, kBorder);
    const int clientWidth = width() - 2 * kBorder;
    const int clientHeight = height() - 2 * kBorder;
    painter.fillRect(QRect(0, 0, clientWidth, clientHeight), palette().color(QPalette::Button));
    // The Active colour group is named outright, so the strip keeps its colour when the window is
    // inactive or disabled.
    painter.fillRect(QRect(0, 0, clientWidth, 13), palette().color(QPalette::Active, QPalette::Highlight));
    painter.setPen(Qt::white);
    painter.drawText(QRect(5, 0, clientWidth - 5, 13), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("MP3 Player"));

    qDrawWinButton(&painter, kStopButton, palette(), m_stopPressed);
    painter.fillRect(kStopButton.adjusted(3, 3, -3, -3), Qt::black);

    qDrawWinButton(&painter, kPauseButton, palette(), m_paused);
    // The inner square is 6 by 6: two bars, each 2 wide and 5 high, with a one-pixel gap.
    const QRect inner = kPauseButton.adjusted(2, 2, -2, -2);
    painter.fillRect(QRect(inner.left(), inner.top(), 2, inner.height() - 1), Qt::black);
    painter.fillRect(QRect(inner.left() + 3, inner.top(), 2, inner.height() - 1), Qt::black);

    // The order matters: the blue ground, the cyan part, the marker over both, and the frame last
    // so that nothing covers it.
    painter.fillRect(kBar, QColor(0, 0, 255));
    painter.fillRect(QRect(kBar.left(), kBar.top(), m_downloadWidth, kBar.height()), QColor(0, 255, 255));
    // At the end of the track the position is 69; the limit of 66 keeps the three-pixel marker
    // inside the bar.
    const int marker = std::min(m_playPosition, kBar.width() - 3);
    painter.fillRect(QRect(kBar.left() + marker, kBar.top(), 3, kBar.height()), QColor(255, 0, 0));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(kBar.adjusted(0, 0, -1, -1));
}

void CMP3ProgressWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = ClientPoint(event);
    if (at.y() <= 13) {
        m_dragging = true;
        // Keeps the distance from the window's corner to the pointer, so that the grabbed point
        // stays under the pointer during the move.
        m_dragFrom = event->globalPosition().toPoint() - pos();
    } else if (kStopButton.contains(at)) {
        // Stop only arms here and acts on release. The grab keeps move and release events coming
        // when the pointer leaves this small window.
        m_stopPressed = m_tracking = true;
        grabMouse();
        RepaintClient(kStopButton);
    } else if (kPauseButton.contains(at)) {
        // Pause acts on the press itself. The flag flips first, since both the repaint and the
        // choice of call read it.
        m_paused = !m_paused;
        RepaintClient(kPauseButton);
        if (m_paused)
            m_player.DoPause();
        else
            m_player.DoPlay();
    }
}

void CMP3ProgressWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragFrom);
    } else if (m_tracking) {
        const bool over = kStopButton.contains(ClientPoint(event));
        // The button pops up when the pointer slides off it and sinks again when it returns.
        if (over != m_stopPressed) {
            m_stopPressed = over;
            RepaintClient(kStopButton);
        }
    }
}

void CMP3ProgressWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    if (!m_tracking)
        return;
    m_tracking = m_stopPressed = false;
    RepaintClient(kStopButton);
    releaseMouse();
    // Releasing outside the button cancels the stop. The call comes last, after the tracking state
    // and the grab are cleared, so nothing here touches the widget afterwards.
    if (kStopButton.contains(ClientPoint(event)))
        m_player.Reset();
}

void CMP3ProgressWidget::closeEvent(QCloseEvent* event) {
    // No close box: the window goes only with the end message.
    event->ignore();
}

void CMP3ProgressWnd::Create(MessageWindow* owner, CMP3Play& player) {
    // At most one window exists per object.
    Destroy();
    // An owner that is not a QWidget gives a null parent: the window then stands alone at its
    // default place, but the owner's handle still receives the end message.
    QWidget* parent = owner ? AsWidget(owner) : nullptr;
    auto* window = new CMP3ProgressWidget(parent, owner ? owner->GetSafeHwnd() : HWND(), player);
    if (parent)
        window->move(parent->window()->frameGeometry().topLeft());
    window->show();
    m_window = window;
}

void CMP3ProgressWnd::Destroy() {
    // Deleting null does nothing, and a direct delete also drops a deferred deletion that is still
    // waiting.
    delete m_window.data();
    m_window = nullptr;
}

void CMP3ProgressWnd::SetDownload(unsigned long total, unsigned long received) {
    if (m_window)
        m_window->SetDownload(total, received);
}
