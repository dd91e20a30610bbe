// level_bar.h: CLevelBar, the karaoke dialog's small horizontal level display (key, tempo, volume):
// a framed grey bar divided into steps, filled green up to the position. Clicks do nothing.
#pragma once

#include <QColor>
#include <QWidget>

namespace singbox2 {

class CLevelBar : public QWidget {
public:
    CLevelBar(QWidget* parent, int id, const QRect& rect, int minimum = 0, int maximum = 10);

    // TRUE (and repainted at once) when p is new and within the range.
    bool SetPosition(int p);
    int position() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int minimum_;
    int maximum_;
    int position_;
    int steps_;
    QColor frame_{Qt::black};
    QColor background_{120, 120, 120};
    QColor fill_{0, 128, 0};
};

} // namespace singbox2
