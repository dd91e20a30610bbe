// animated_text.h: CAnimatedText, a small child window that shows a one- or several-line text
// centred in itself and can move it (wrapping round or bouncing, text_motion.h) on timer 1 and
// blink it on timer 2, both on the process clock. It draws at each tick into a retained image
// that its paint event copies, so an uncovered window shows the text at once. A left click posts
// the click message with the window's id to its parent. Texts are CP949.
#pragma once

#include "controls/boardkit/notice/text_motion.h"
#include "platform/core/messages.h"
#include "veskutil/log_font.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

class CAnimatedText : public QWidget, public MessageWindow {
public:
    static constexpr UINT_PTR kMoveTimer = 1;
    static constexpr UINT_PTR kBlinkTimer = 2;

    explicit CAnimatedText(QWidget* parent);
    ~CAnimatedText() override;

    // The window at rect of the parent, with its text, movement, blink, colours and font.
    BOOL Create(QWidget* parent, int id, const QRect& rect, const std::string& text, DWORD style,
                int moveInterval, int direction, BOOL blink, int blinkInterval, QColor textColour,
                QColor backColour, const LOGFONT& font);

    void SetText(const std::string& text);
    void SetMoveInterval(int ms);
    void SetBlinkInterval(int ms);
    void SetDirection(int direction);
    void SetBlink(BOOL on);
    void SetTextColour(QColor colour);
    void SetBackColour(QColor colour);
    void SetHoverCursor(std::optional<QCursor> cursor);
    void SetClickMessage(UINT message);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // What the tests read.
    const std::string& Text() const { return m_strText; }
    int LineCount() const { return m_nLineCount; }
    const std::string& LongestLine() const { return m_strLongest; }
    const notice::TextMotion& Motion() const { return m_motion; }
    int Id() const { return m_nId; }
    QColor TextColour() const { return m_clrText; }
    QColor BackColour() const { return m_clrBack; }
    int MoveInterval() const { return m_nMoveInterval; }
    bool BlinkPhase() const { return m_bBlinkPhase; }
    const QImage& Retained() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Layout();
    // Draws the text at its place and clears the strip the last step uncovered.
    void Draw(const notice::MotionRect& erase = {});

    int m_nId = -1;
    std::string m_strText;
    std::string m_strLongest;
    int m_nLineCount = 1;
    int m_nMoveInterval = 0;
    int m_nBlinkInterval = 0;
    bool m_bBlinkOn = false;
    bool m_bBlinkPhase = false;
    QColor m_clrText;
    QColor m_clrBack;
    QFont m_font;
    notice::TextMotion m_motion;
    std::optional<QCursor> m_cursor;
    UINT m_nClickMessage = 0;
    QImage m_canvas;
};
