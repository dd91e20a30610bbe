// staticprogress.h: CStaticProgress, a static control that shows a percentage as a bar with the
// number written across it; the communication driver's transfer windows use it.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class CStaticProgress : public QWidget {
public:
    CStaticProgress() = default;

    // Makes the control a child of parent at rect, named by its id, and shows it.
    virtual bool Create(const QRect& rect, QWidget* parent, int id);

    // 0..100; anything else is ignored. The control is redrawn at once.
    void SetPos(int percent);
    int GetPos() const { return m_nPos; }
    QString MakePercentString() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void DrawPercentText(QPainter& painter, const QRect& rect) const;
    void DrawProgressBar(QPainter& painter, const QRect& rect) const;

    int m_nPos = 0;
    QImage m_image; // what the control shows; every drawing path paints here first
};
