// caret.h: the one text caret of the process, which the window holding it draws itself: a solid block
// of the given size at a position in that window's client area, shown or hidden, blinking every 530 ms
// on the process clock while shown. Making it for one window takes it from any other.
#pragma once

#include "zvscore/zvs_types.h"

#include "platform/core/messages.h"

#include <QPointer>
#include <QWidget>

class CCaret : public MessageWindow {
public:
    static constexpr UINT kBlinkMs = 530;

    static CCaret& Instance();

    // Creates the caret for the window (taking it from another), hidden at 0, 0.
    bool Create(QWidget* owner, int width, int height);
    // Destroys the caret when the window holds it; false otherwise.
    bool Destroy(QWidget* owner);
    bool IsOwner(const QWidget* owner) const { return owner != nullptr && m_pOwner == owner; }
    void Show(bool show);
    void SetPos(POINT pt);
    POINT GetPos() const { return m_Pos; }
    QRect Rect() const { return QRect(m_Pos.x, m_Pos.y, m_nWidth, m_nHeight); }
    // Whether the caret is drawn now (shown and in the visible blink phase).
    bool IsDrawn() const { return m_bShown && m_bPhase; }
    // Paints the caret (inverting what lies under it) when it is drawn in this window.
    void Paint(const QWidget* owner, QPainter& painter) const;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CCaret() = default;
    void Invalidate();
    void Restart();

    QPointer<QWidget> m_pOwner;
    int m_nWidth = 0;
    int m_nHeight = 0;
    POINT m_Pos;
    bool m_bShown = false;
    bool m_bPhase = true;
};
