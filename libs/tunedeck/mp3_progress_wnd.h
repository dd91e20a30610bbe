// mp3_progress_wnd.h: the small always-on-top window of online play. It shows how much of the file
// has arrived (the cyan part of the bar) and where playback stands (the red marker), offers stop
// and pause, and receives the player's messages in place of the owner: it passes WM_MP3_END on to
// the owner and then goes. The object lives inside the player; the window exists from Create to
// that end message (or Destroy). It has a one-pixel border and no caption; the rectangles below
// are in client coordinates, inside the border. While a modal window blocks the application it is
// disabled.
#pragma once

#include "platform/core/messages.h"

#include <QPointer>
#include <QWidget>

class CMP3Play;

class CMP3ProgressWidget : public QWidget, public MessageWindow {
    Q_OBJECT
public:
    static constexpr QRect kStopButton{3, 17, 10, 10};
    static constexpr QRect kPauseButton{13, 17, 10, 10};
    static constexpr QRect kBar{26, 17, 69, 10};
    static constexpr int kBorder = 1;

    CMP3ProgressWidget(QWidget* parent, HWND owner, CMP3Play& player);

    void SetDownload(unsigned long total, unsigned long received);
    int DownloadWidth() const { return m_downloadWidth; }
    int PlayPosition() const { return m_playPosition; }
    bool DownloadComplete() const { return m_downloadComplete; }
    bool Paused() const { return m_paused; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateCursor();
    void RepaintClient(const QRect& area) { repaint(area.translated(kBorder, kBorder)); }
    static QPoint ClientPoint(const QMouseEvent* event);

    HWND m_owner;
    CMP3Play& m_player;
    bool m_paused = false;
    bool m_stopPressed = false;
    bool m_tracking = false;
    bool m_dragging = false;
    QPoint m_dragFrom;
    bool m_downloadComplete = false;
    int m_downloadWidth = 0;
    int m_playPosition = 0;
};

class CMP3ProgressWnd {
public:
    CMP3ProgressWnd() = default;
    ~CMP3ProgressWnd() { Destroy(); }
    CMP3ProgressWnd(const CMP3ProgressWnd&) = delete;
    CMP3ProgressWnd& operator=(const CMP3ProgressWnd&) = delete;

    // Shows the window at the top-left corner of the owner's top-level window. `owner` may be null.
    void Create(MessageWindow* owner, CMP3Play& player);
    // Destroys the window without passing anything on.
    void Destroy();
    void SetDownload(unsigned long total, unsigned long received);
    // Null when there is no window.
    CMP3ProgressWidget* Window() const { return m_window.data(); }
    HWND GetSafeHwnd() const { return m_window ? m_window->GetSafeHwnd() : HWND(); }

private:
    QPointer<CMP3ProgressWidget> m_window;
};
