// splash.cpp: loading, placing, timing and closing the splash window.
#include "client/shell/splash.h"

#include "client/shell/winapp.h"
#include "platform/files/file_names.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

// Shows one start picture at a time and removes it on a timer or on the first key or button press.
// EnableSplashScreen has to come before ShowSplashScreen, since the flag starts as FALSE.
// c_pSplashWnd is the shared state: ShowSplashScreen sets it, PreTranslateAppMessage reads it, and
// both HideSplashScreen and the destructor clear it.
BOOL CSplashWnd::c_bShowSplashWnd = FALSE;
CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;

void CSplashWnd::EnableSplashScreen(BOOL enable) {
    c_bShowSplashWnd = enable;
}

CSplashWnd::CSplashWnd(QWidget* frame) : QWidget(frame, Qt::SplashScreen | Qt::FramelessWindowHint) {}

// Compares first, because deletion is deferred after hiding: by then a newer splash may be the
// current one.
CSplashWnd::~CSplashWnd() {
    if (c_pSplashWnd == this) {
        c_pSplashWnd = nullptr;
    }
}

void CSplashWnd::ShowSplashScreen(QWidget* frame) {
    if (!c_bShowSplashWnd || c_pSplashWnd) {
        return;
    }
    c_pSplashWnd = new CSplashWnd(frame);
    if (!c_pSplashWnd->Create(frame)) {
        // The destructor clears c_pSplashWnd, so a later call can try again.
        delete c_pSplashWnd;
        return;
    }
    c_pSplashWnd->UpdateWindow();
}

void CSplashWnd::UpdateWindow() {
    // The start goes on without the message loop for a while: the picture is on the screen only
    // when it is painted once the desktop has mapped the window.
    QElapsedTimer waited;
    waited.start();
    // Waits in steps of up to 10 ms until the window is exposed, giving up after kExposeWaitMs.
    // User input stays queued for a later event loop.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Loads the picture before anything is shown, so a failure leaves no window and no timer behind.
BOOL CSplashWnd::Create(QWidget* frame) {
    const std::string imageDir = AfxGetApp()->GetProfileString("Path", "ImageDir");
    const auto file = platform::FindFileNoCase(imageDir, "start.jpg");
    if (!file || !m_picture.load(QString::fromStdString(file->string())) || m_picture.isNull()) {
        return FALSE;
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(m_picture.size());
    // Centred on the owner when it is visible, else on the screen.
    QRect area;
    if (frame && frame->isVisible()) {
        area = frame->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->geometry();
    }
    // On a 1024 x 768 screen at the origin, a 400 x 300 picture goes to (312, 234).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    show();
    SetTimer(kTimerId, kShowMs);
    return TRUE;
}

void CSplashWnd::HideSplashScreen() {
    KillTimer(kTimerId);
    hide();
    if (c_pSplashWnd == this) {
        // Cleared now rather than at the deferred deletion, so that the next key press is no
        // longer swallowed.
        c_pSplashWnd = nullptr;
    }
    deleteLater();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) {
        app->m_pMainWnd->update();
    }
}

LRESULT CSplashWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kTimerId) {
        HideSplashScreen();
    }
    return 0;
}

BOOL CSplashWnd::PreTranslateAppMessage(const QEvent* event) {
    if (!c_pSplashWnd) {
        return FALSE;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        // Both event types are delivered as QMouseEvent, which makes the cast valid. Other
        // buttons, such as back and forward, pass through and leave the splash open.
        const auto button = static_cast<const QMouseEvent*>(event)->button();
        if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
            return FALSE;
        }
        break;
    }
    default:
        return FALSE;
    }
    c_pSplashWnd->HideSplashScreen();
    return TRUE;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
