// title_tip.h: CTitleTip, the small borderless top-most window that CListCtrlEx lays over a cell
// whose text is wider than its column, showing the whole text. While shown it holds the mouse:
// leaving the cell, a key or a click hides it and hands the event on to the list (or to the window
// under the pointer), so the tip never gets in the member's way.
#pragma once

#include "platform/core/wintypes.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractItemView;

class CTitleTip : public QWidget {
public:
    CTitleTip();
    ~CTitleTip() override;

    // Remembers the list whose cells the tip shows.
    BOOL Create(QAbstractItemView* pListCtrl);

    // rectTitle is the cell in the list's client (viewport) coordinates; the text starts
    // xoffset pixels into it. Shown only when some window of the application has the focus and the
    // text does not fit the cell.
    void Show(QRect rectTitle, const QString& text, int xoffset);
    void Hide();

    void SetOpaque(BOOL bOpaque) { m_bOpaque = bOpaque; }
    void SetBkColor(const QColor& color) { m_clrBk = color; }
    void SetTextColor(const QColor& color) { m_clrText = color; }

    // In the tip's client coordinates (inside its one-pixel border).
    const QRect& HotRect() const { return m_rectHot; }
    const QString& Text() const { return m_strText; }

    static constexpr int kMargin = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The widget under a screen point that should receive what reached the tip: the list when it
    // is the tip itself; null outside the application's windows.
    QWidget* TargetAt(const QPointF& globalPos) const;
    void PassButton(QMouseEvent* event);

    QPointer<QAbstractItemView> m_pListCtrl;
    QRect m_rectHot;
    BOOL m_bOpaque = FALSE;
    QColor m_clrBk;
    QColor m_clrText;
    QString m_strText;
};
