// star_edit.cpp: the byte limit, the star painting and the refused clipboard of the password fields.
#include "client/shell/widgets/star_edit.h"

#include "platform/text/cp949.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

namespace {

constexpr char kStar = '*';
// Stars that stand for a composition of the input method, whatever it holds.
constexpr int kCompositionStars = 2;

// Refuses any edit that would make the text longer than the field's byte limit.
class ByteLimitValidator final : public QValidator {
public:
    explicit ByteLimitValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override {
        return platform::ToCp949(input).size() <= CStarEdit::kMaxBytes ? Acceptable : Invalid;
    }
};

} // namespace

CStarEdit::CStarEdit(QWidget* parent) : QLineEdit(parent) {
    // Password echo keeps the text from input methods' surrounding text and from the clipboard;
    // the input method itself stays on, so that Korean can be typed.
    setEchoMode(QLineEdit::Password);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setInputMethodHints(inputMethodHints() | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                        Qt::ImhNoPredictiveText);
    setValidator(new ByteLimitValidator(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrame(false);
}

std::string CStarEdit::GetCp949Text() const {
    return platform::ToCp949(text());
}

void CStarEdit::SetCp949Text(const std::string& text) {
    setText(platform::FromCp949(platform::TruncateDbcs(text, kMaxBytes)));
}

int CStarEdit::ByteOffset(int position) const {
    return static_cast<int>(platform::ToCp949(text().left(position)).size());
}

QVariant CStarEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor:
        return QString();
    default:
        return QLineEdit::inputMethodQuery(query);
    }
}

void CStarEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(QLatin1Char(kStar));
    const int h = metrics.height();

    const int n = ByteOffset(static_cast<int>(text().size()));
    int start = n, end = n;
    if (hasSelectedText()) {
        start = ByteOffset(selectionStart());
        end = ByteOffset(selectionEnd());
    }
    const int caret = ByteOffset(cursorPosition());
    auto stars = [&](int from, int count, QPalette::ColorRole fore, QPalette::ColorRole back) {
        if (count <= 0) {
            return;
        }
        const QRect area(from * w, 0, count * w, h);
        painter.fillRect(area, colours.color(back));
        painter.setPen(colours.color(fore));
        // Star by star, so each lands in its own cell whatever the font's fractional advance.
        for (int i = 0; i < count; ++i) {
            painter.drawText(QRect((from + i) * w, 0, w, h), Qt::AlignCenter, QString(QLatin1Char(kStar)));
        }
    };

    int caretX = caret * w;
    if (m_bComposing) {
        // The stars before the caret, the composition's two, then the rest.
        const int composed = kCompositionStars;
        stars(0, caret, QPalette::Text, QPalette::Base);
        stars(caret, composed, QPalette::Text, QPalette::Base);
        painter.drawLine(caret * w, h - 1, (caret + composed) * w - 1, h - 1);
        stars(caret + composed, n - caret, QPalette::Text, QPalette::Base);
        caretX += composed * w;
    } else {
        stars(0, start, QPalette::Text, QPalette::Base);
        stars(start, end - start, QPalette::HighlightedText, QPalette::Highlight);
        stars(end, n - end, QPalette::Text, QPalette::Base);
    }
    if (hasFocus()) {
        painter.fillRect(QRect(caretX, 0, 1, h), colours.color(QPalette::Text));
    }
}

void CStarEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    update();
}

void CStarEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    update();
}

void CStarEdit::focusOutEvent(QFocusEvent* event) {
    DropSelection();
    update();
    if (m_hOwner) {
        ::SendMessage(m_hOwner, WM_PASSWORDEDITED, 0, 0);
    }
    QLineEdit::focusOutEvent(event);
}

void CStarEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    update();
}

void CStarEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    update();
}

void CStarEdit::inputMethodEvent(QInputMethodEvent* event) {
    QLineEdit::inputMethodEvent(event);
    m_bComposing = !event->preeditString().isEmpty();
    update();
}
