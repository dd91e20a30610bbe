// splitter_bar.h: CSplitterBar, the bar between the messenger's ID tree and its memo part (control
// 1019). It shows the splitter cursor; a drag draws a dotted vertical line that follows the mouse,
// and the release hands the new lead line to the window, which keeps it within its limits and lays
// the controls out again.
#pragma once

#include <QWidget>
#include <functional>

class CSplitterBar : public QWidget {
public:
    // moved gets the x of the release in the parent's client coordinates.
    CSplitterBar(QWidget* parent, std::function<void(int x)> moved);

    // The line drawn while dragging (hidden otherwise).
    QWidget* DragLine() const { return m_pLine; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MoveLine(int x);

    std::function<void(int)> m_moved;
    QWidget* m_pLine;
    bool m_bDragging = false;
};
