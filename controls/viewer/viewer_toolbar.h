// viewer_toolbar.h: CViewerToolBar, the picture window's tool bar: previous, next and slide show
// (24 x 22 buttons, flat). Its enabled and pressed states follow the window's command-update rules.
// A right click away from the previous and next buttons asks for the interval dialog (32771); a
// left double click there is swallowed. The point tested is the click's own.
#pragma once

#include "platform/core/wintypes.h"

#include <QWidget>
#include <functional>

class QToolButton;

constexpr UINT ID_PREV_PICTURE = 32768;
constexpr UINT ID_NEXT_PICTURE = 32769;
constexpr UINT ID_SLIDE_SHOW = 32770;
constexpr UINT ID_OPTION_DIALOG = 32771;

class CViewerToolBar : public QWidget {
public:
    static constexpr int kButtonWidth = 24;
    static constexpr int kButtonHeight = 22;

    explicit CViewerToolBar(QWidget* parent);

    // The button pictures: a strip of three 16 x 16 images (bitmap 128 of the module's resources).
    // Without it the buttons carry short texts.
    void LoadPictures(const QString& stripPath);

    // A button's command, and the interval dialog's from a right click.
    std::function<void(UINT command)> onCommand;

    void UpdateButtons(bool previous, bool next, bool slide, bool slideOn);
    // The rectangle of button 0, 1 or 2, in tool-bar coordinates.
    QRect ButtonRect(int index) const;
    // True when the point (tool-bar coordinates) lies on the previous or the next button.
    bool OnStepButton(const QPoint& point) const;
    QToolButton* Button(int index) const { return m_buttons[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QToolButton* m_buttons[3];
};
