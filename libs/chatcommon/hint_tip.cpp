// hint_tip.cpp: the quick-phrase bars' tip.
#include "chatcommon/hint_tip.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace chatcommon {

namespace {

// Half the height of the system's 32-pixel cursor: the tip stays clear of the pointer.
constexpr int kHalfCursor = 16;

} // namespace

// Draws a one-line tip as a child widget of the owning window. ShowAt fixes size and place from a
// measuring font, while paintEvent uses the font set here, so the two may differ.
CChatHintTip::CChatHintTip(QWidget& window, int id, std::string text, const QFont& paintFont)
    : QWidget(&window), text_(std::move(text)) {
    setObjectName(QString::number(id));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(paintFont);
}

std::pair<int, int> CChatHintTip::Measure(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

void CChatHintTip::ShowAt(QPoint screen, const QFont& measureFont) {
    const auto [charWidth, lineHeight] = Measure(measureFont);
    // A child's geometry is in its parent's coordinates, so the screen position is mapped first.
    const QPoint at = parentWidget()->mapFromGlobal(screen) + QPoint(0, kHalfCursor);
    // Bytes are counted, so a two-byte Korean character gets two average widths.
    setGeometry(at.x(), at.y(), charWidth * static_cast<int>(text_.size()), lineHeight);
    show();
    raise();
}

void CChatHintTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 223));
    // A one-pixel outline reaches one pixel past its rectangle; shrinking it keeps the right and
    // bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, platform::FromCp949(text_));
}

} // namespace chatcommon
