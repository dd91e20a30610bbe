// hovertipwnd.h: CHoverTipWnd, the small frameless tip that shows the whole text of a clipped cell
// of a report list while the cursor rests on it. It never takes the activation: a click on it is
// handed to its owner as the same mouse message at the same place, and it hides itself once the
// cursor has left it (checked every 200 ms on the process clock). The text is plain CP949 text.
#pragma once

#include "platform/core/messages.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <string>

class CHoverTipWnd : public QWidget, public MessageWindow {
public:
    static constexpr UINT_PTR kCheckTimer = 1;
    static constexpr UINT kCheckMs = 200;

    CHoverTipWnd();
    ~CHoverTipWnd() override;

    // FALSE when owner is null or receives no messages. Without a font, 12-pixel "굴림체"; an
    // invalid colour keeps the window text or window colour.
    BOOL Create(QWidget* owner, int itemValue, const QFont* font, QColor text, QColor background);
    // Moves the tip to (left, top) in screen coordinates, right - left + 10 wide and
    // bottom - top + 1 high, and keeps the text.
    void SetTip(int left, int top, int right, int bottom, const std::string& text);
    void ShowTip();
    void HideTip();

    const std::string& Text() const { return m_strText; }
    int ItemValue() const { return m_nItemValue; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PassClick(UINT msg, QPointF globalPos);

    QPointer<QWidget> m_pOwner;
    int m_nItemValue = 0;
    UINT_PTR m_nTimer = 0;
    QColor m_crText;
    QColor m_crBack;
    std::string m_strText;
};
