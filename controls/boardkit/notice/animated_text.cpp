// animated_text.cpp: the animated text window (animated_text.h).
#include "controls/boardkit/notice/animated_text.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// MotionRect's right and bottom lie one past the last pixel, while QRect stores inclusive corners,
// hence the minus one: left 0, right 10 covers pixels 0 to 9. A rectangle with no width or height
// comes out invalid, which Draw uses to tell that there is no strip to erase.
QRect ToQRect(const notice::MotionRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

} // namespace

CAnimatedText::CAnimatedText(QWidget* parent) : QWidget(parent) {
    m_clrText = palette().color(QPalette::WindowText);
    m_clrBack = palette().color(QPalette::Base);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CAnimatedText::~CAnimatedText() {
    KillTimer(kMoveTimer);
    KillTimer(kBlinkTimer);
}

BOOL CAnimatedText::Create(QWidget* parent, int id, const QRect& rect, const std::string& text, DWORD,
                           int moveInterval, int direction, BOOL blink, int blinkInterval, QColor textColour,
                           QColor backColour, const LOGFONT& font) {
    if (parent && parentWidget() != parent) {
        setParent(parent);
    }
    setObjectName(QStringLiteral("CAnimatedText"));
    m_nId = id;
    m_clrText = textColour;
    m_clrBack = backColour;
    m_bBlinkOn = blink != FALSE;
    // Font, colours and direction are set before the geometry and text, because SetText and a
    // resize event both measure and draw with them.
    m_font = QFontFromLogFont(font);
    m_motion.SetDirection(direction);
    setGeometry(rect);
    // Built here as well as in resizeEvent, since Qt holds back the resize event of a hidden
    // widget until it is shown and SetText already draws.
    m_canvas = QImage(std::max(1, rect.width()), std::max(1, rect.height()), QImage::Format_RGB32);
    m_canvas.fill(m_clrBack);
    m_motion.SetClientSize(rect.width(), rect.height());
    SetText(text);
    show();
    SetMoveInterval(moveInterval);
    SetBlinkInterval(blinkInterval);
    return TRUE;
}

void CAnimatedText::SetText(const std::string& text) {
    m_strText = text;
    if (!m_strText.empty() && m_strText.back() == '\n') {
        m_strText.pop_back();
    }
    // One trailing line break was dropped above, so "ab\ncdef\n" counts 2 lines and its longest is
    // "cdef".
    m_nLineCount = 1 + static_cast<int>(std::count(m_strText.begin(), m_strText.end(), '\n'));
    m_strLongest.clear();
    std::size_t start = 0;
    while (start <= m_strText.size()) {
        std::size_t end = m_strText.find('\n', start);
        if (end == std::string::npos) {
            end = m_strText.size();
        }
        // Length is in CP949 bytes, so a Hangul syllable counts as two; of equally long lines the
        // first is kept.
        if (end - start > m_strLongest.size()) {
            m_strLongest = m_strText.substr(start, end - start);
        }
        start = end + 1;
    }
    Layout();
    // The old text's place is cleared with the new layout.
    m_canvas.fill(m_clrBack);
    Draw();
}

void CAnimatedText::Layout() {
    const QFontMetrics metrics(m_font);
    // The text block is as wide as the longest line and one line spacing high per line: 3 lines at
    // 16 pixels make 48.
    m_motion.SetTextSize(metrics.horizontalAdvance(platform::FromCp949(m_strLongest)),
                         metrics.lineSpacing() * m_nLineCount);
}

void CAnimatedText::SetMoveInterval(int ms) {
    KillTimer(kMoveTimer);
    m_nMoveInterval = ms;
    // Zero or less stops the movement: the text is laid out again and redrawn on a cleared canvas,
    // and no timer is started.
    if (ms <= 0) {
        Layout();
        m_canvas.fill(m_clrBack);
        Draw();
        return;
    }
    SetTimer(kMoveTimer, static_cast<UINT>(ms));
}

void CAnimatedText::SetBlinkInterval(int ms) {
    KillTimer(kBlinkTimer);
    m_nBlinkInterval = ms;
    if (ms <= 0) {
        // Stopping in the black phase would otherwise leave the text black.
        m_bBlinkPhase = false;
        Draw();
        return;
    }
    SetTimer(kBlinkTimer, static_cast<UINT>(ms));
}

void CAnimatedText::SetDirection(int direction) {
    if (m_motion.SetDirection(direction)) {
        // Draw clears just the text's current rectangle, so pixels at an earlier place need the
        // full fill.
        m_canvas.fill(m_clrBack);
        Draw();
    }
}

void CAnimatedText::SetBlink(BOOL on) {
    // The blink timer is left alone; while this flag is off, WindowProc ignores its ticks.
    m_bBlinkOn = on != FALSE;
    m_bBlinkPhase = false;
}

void CAnimatedText::SetTextColour(QColor colour) {
    // Shows at the next Draw; a SetBackColour call afterwards draws both colours.
    m_clrText = colour;
}

void CAnimatedText::SetBackColour(QColor colour) {
    m_clrBack = colour;
    m_canvas.fill(m_clrBack);
    Draw();
}

void CAnimatedText::SetHoverCursor(std::optional<QCursor> cursor) {
    m_cursor = std::move(cursor);
    if (m_cursor) {
        setCursor(*m_cursor);
    } else {
        unsetCursor();
    }
}

void CAnimatedText::SetClickMessage(UINT message) {
    m_nClickMessage = message;
}

LRESULT CAnimatedText::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER) {
        return 0;
    }
    if (wParam == kBlinkTimer) {
        if (m_bBlinkOn) {
            // Two ticks make one full blink, so an interval of 500 ms repeats once a second.
            m_bBlinkPhase = !m_bBlinkPhase;
            Draw();
        }
    } else if (wParam == kMoveTimer && m_nMoveInterval > 0) {
        // Step runs before Draw reads TextRect, so the text is drawn at its new place and the
        // returned strip is erased.
        Draw(m_motion.Step());
    }
    return 0;
}

void CAnimatedText::Draw(const notice::MotionRect& erase) {
    // Setters may run before Create has made the canvas; they then just store their values.
    if (m_canvas.isNull()) {
        return;
    }
    QPainter painter(&m_canvas);
    painter.setFont(m_font);
    const QRect text = ToQRect(m_motion.TextRect());
    painter.fillRect(text, m_clrBack);
    painter.setPen(m_bBlinkPhase ? QColor(Qt::black) : m_clrText);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     platform::FromCp949(m_strText));
    const QRect strip = ToQRect(erase);
    if (strip.isValid()) {
        painter.fillRect(strip, m_clrBack);
    }
    painter.end();
    update();
}

void CAnimatedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_clrBack);
    painter.drawImage(0, 0, m_canvas);
}

void CAnimatedText::resizeEvent(QResizeEvent*) {
    // At least one pixel each way, because a QImage of zero size is null and Draw would skip it.
    m_canvas = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    m_canvas.fill(m_clrBack);
    m_motion.SetClientSize(width(), height());
    Layout();
    Draw();
}

void CAnimatedText::mousePressEvent(QMouseEvent* event) {
    // Posting needs a parent that is also a MessageWindow and a non-zero click message; otherwise
    // the press gets Qt's default handling.
    auto* parent = dynamic_cast<MessageWindow*>(parentWidget());
    if (event->button() == Qt::LeftButton && m_nClickMessage != 0 && parent) {
        parent->PostMessage(m_nClickMessage, static_cast<WPARAM>(m_nId), 0);
        return;
    }
    QWidget::mousePressEvent(event);
}
