// splash.h: CSplashWnd, the borderless start picture (start.jpg in the image folder) shown while the
// frame is being created, for 1,500 ms or until the first key or mouse-button press anywhere in
// the application, which it swallows. At most one exists; it deletes itself when it closes.
#pragma once

#include "platform/core/messages.h"

#include <QImage>
#include <QWidget>

class QEvent;

class CSplashWnd : public QWidget, public MessageWindow {
public:
    // The command line's show-splash flag.
    static void EnableSplashScreen(BOOL enable);
    // Shows the splash over frame unless the flag is off, one is shown already, or the picture
    // cannot be loaded.
    static void ShowSplashScreen(QWidget* frame);
    // TRUE when a splash is shown and the event is a key press or a left, right or middle button
    // press: the splash closes and the event is consumed.
    static BOOL PreTranslateAppMessage(const QEvent* event);
    // The splash shown, or null.
    static CSplashWnd* Current() { return c_pSplashWnd; }

    void HideSplashScreen();
    // Brings the picture above its owner and paints it at once, as soon as the window is on the
    // screen.
    void UpdateWindow();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWnd(QWidget* frame);
    ~CSplashWnd() override;
    BOOL Create(QWidget* frame);

    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kShowMs = 1500;
    static constexpr int kExposeWaitMs = 500;

    QImage m_picture;
    static BOOL c_bShowSplashWnd;
    static CSplashWnd* c_pSplashWnd;
};
