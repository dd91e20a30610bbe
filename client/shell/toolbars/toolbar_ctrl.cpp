// toolbar_ctrl.cpp: button layout, drawing, clicks and tips of the tool-bar control.
#include "client/shell/toolbars/toolbar_ctrl.h"

#include "client/shell/resource_strings.h"
#include "platform/text/cp949.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

// Space around a picture inside its button, and between picture and label.
constexpr int kPad = 3;
constexpr int kLabelGap = 2;

} // namespace

// Without mouse tracking Qt reports moves only while a button is held, and the raised look under
// the pointer would not follow it.
CToolBarCtrl::CToolBarCtrl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

// Nothing here shows the bar: Qt hides a widget that changes its parent, so under a parent already
// on screen the caller has to call show().
BOOL CToolBarCtrl::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id) {
    m_dwStyle = style;
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect);
    Relayout();
    return TRUE;
}

// Appends count entries even for a null strip, so the image indices of later strips do not shift.
// With 16-pixel images, image 2 is cut from x = 32.
int CToolBarCtrl::AddBitmap(int count, const QPixmap& strip) {
    const int first = static_cast<int>(m_images.size());
    for (int i = 0; i < count; ++i) {
        m_images.push_back(strip.isNull() ? QPixmap()
                                          : strip.copy(i * m_bitmapSize.width(), 0, m_bitmapSize.width(),
                                                       m_bitmapSize.height()));
    }
    return first;
}

int CToolBarCtrl::AddString(const std::string& text) {
    m_strings.push_back(text);
    return static_cast<int>(m_strings.size()) - 1;
}

// Refuses a size with a zero or negative side. Images already cut keep their old size, although
// painting places them by the new one.
BOOL CToolBarCtrl::SetBitmapSize(QSize size) {
    if (size.isEmpty()) {
        return FALSE;
    }
    m_bitmapSize = size;
    Relayout();
    return TRUE;
}

// This size is a minimum for labelled buttons below their pictures, and the exact size when there
// are neither labels nor a maximum width.
BOOL CToolBarCtrl::SetButtonSize(QSize size) {
    if (size.isEmpty()) {
        return FALSE;
    }
    m_buttonSize = size;
    Relayout();
    return TRUE;
}

// A null array is accepted for a count of 0. Image and string indices are not checked here; an
// index out of range simply draws no picture or label.
BOOL CToolBarCtrl::AddButtons(int count, const TBBUTTON* buttons) {
    if (count < 0 || (count > 0 && !buttons)) {
        return FALSE;
    }
    m_buttons.insert(m_buttons.end(), buttons, buttons + count);
    Relayout();
    return TRUE;
}

BOOL CToolBarCtrl::GetButton(int index, TBBUTTON* button) const {
    if (index < 0 || index >= GetButtonCount() || !button) {
        return FALSE;
    }
    *button = m_buttons[index];
    return TRUE;
}

// The first match wins, so of two buttons sharing a command only the first can be reached through
// the calls that take an id.
int CToolBarCtrl::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (static_cast<UINT>(m_buttons[i].idCommand) == id) {
            return i;
        }
    }
    return -1;
}

int CToolBarCtrl::GetState(UINT id) const {
    const int index = CommandToIndex(id);
    return index < 0 ? -1 : m_buttons[index].fsState;
}

BOOL CToolBarCtrl::SetState(UINT id, UINT state) {
    const int index = CommandToIndex(id);
    if (index < 0) {
        return FALSE;
    }
    // XOR leaves the hidden bit set only if old and new state differ in it: 0x04 to 0x0C gives
    // 0x08. Only that bit moves other buttons; the rest need just a repaint.
    const bool hiddenChanged = (m_buttons[index].fsState ^ state) & TBSTATE_HIDDEN;
    m_buttons[index].fsState = static_cast<BYTE>(state);
    if (hiddenChanged) {
        Relayout();
    }
    update();
    return TRUE;
}

BOOL CToolBarCtrl::HideButton(UINT id, BOOL hide) {
    const int state = GetState(id);
    if (state < 0) {
        return FALSE;
    }
    return SetState(id, hide ? (state | TBSTATE_HIDDEN) : (state & ~TBSTATE_HIDDEN));
}

BOOL CToolBarCtrl::EnableButton(UINT id, BOOL enable) {
    const int state = GetState(id);
    if (state < 0) {
        return FALSE;
    }
    return SetState(id, enable ? (state | TBSTATE_ENABLED) : (state & ~TBSTATE_ENABLED));
}

BOOL CToolBarCtrl::IsButtonEnabled(UINT id) const {
    const int state = GetState(id);
    // The sign test must come first: -1 has every bit set, so an unknown command would otherwise
    // count as enabled.
    return state >= 0 && (state & TBSTATE_ENABLED);
}

// All buttons share one size, so the left edge is that width times the number of visible buttons
// before this one. At width 23, button 3 with button 1 hidden starts at 46. Separators take a full
// width too.
BOOL CToolBarCtrl::GetItemRect(int index, QRect* rect) const {
    if (index < 0 || index >= GetButtonCount() || !rect || (m_buttons[index].fsState & TBSTATE_HIDDEN)) {
        return FALSE;
    }
    const QSize size = ButtonSize();
    int x = 0;
    for (int i = 0; i < index; ++i) {
        if (!(m_buttons[i].fsState & TBSTATE_HIDDEN)) {
            x += size.width();
        }
    }
    *rect = QRect(QPoint(x, 0), size);
    return TRUE;
}

// Zero turns labels off; any positive count has the same effect, since labels are drawn on one
// line.
void CToolBarCtrl::SetTextRows(int rows) {
    m_nTextRows = std::max(0, rows);
    Relayout();
}

// A maximum of 0 or less means no limit.
void CToolBarCtrl::SetWidthRange(int minimum, int maximum) {
    m_nMinWidth = minimum;
    m_nMaxWidth = maximum;
    Relayout();
}

// One label is enough: the whole bar then uses the labelled size, so its buttons stay equally
// high.
bool CToolBarCtrl::HasLabels() const {
    if (m_nTextRows == 0) {
        return false;
    }
    return std::any_of(m_buttons.begin(), m_buttons.end(),
                       [this](const TBBUTTON& button) { return !Label(button).isEmpty(); });
}

QString CToolBarCtrl::Label(const TBBUTTON& button) const {
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    const auto index = static_cast<std::size_t>(button.iString);
    return index < m_strings.size() ? platform::FromCp949(m_strings[index]) : QString();
}

// Computes the one size shared by all buttons, from the font, the picture and the widest label.
// Hidden buttons count towards the widest label, so showing or hiding one does not resize the
// others. Layout, hit testing and painting all depend on this result.
QSize CToolBarCtrl::ButtonSize() const {
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const TBBUTTON& button : m_buttons) {
        widest = std::max(widest, metrics.horizontalAdvance(Label(button)));
    }
    const int maxWidth = m_nMaxWidth > 0 ? m_nMaxWidth : 0x7FFF;
    // In list style picture and label sit side by side, and the width follows the content alone,
    // without the width limits or the set button size.
    if (HasLabels() && (m_dwStyle & TBSTYLE_LIST)) {
        return QSize(m_bitmapSize.width() + kLabelGap + widest + 2 * kPad,
                     std::max(m_bitmapSize.height(), metrics.height()) + 2 * kPad);
    }
    if (HasLabels()) {
        // A widest label of 40 needs 46, which beats a button width of 23 and fits limits of 0 to
        // 128. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        const int width = std::clamp(std::max(m_buttonSize.width(), widest + 2 * kPad), m_nMinWidth,
                                     std::max(m_nMinWidth, maxWidth));
        return QSize(width, std::max(m_buttonSize.height(),
                                     m_bitmapSize.height() + kLabelGap + metrics.height() + 2 * kPad));
    }
    if (m_nMaxWidth > 0) {
        // Without labels the width limits fit the button to its picture.
        return QSize(
            std::clamp(m_bitmapSize.width() + 2 * kPad, m_nMinWidth, std::max(m_nMinWidth, maxWidth)),
            m_bitmapSize.height() + 2 * kPad);
    }
    return m_buttonSize;
}

QSize CToolBarCtrl::sizeHint() const {
    const QSize size = ButtonSize();
    const int shown = static_cast<int>(std::count_if(
        m_buttons.begin(), m_buttons.end(), [](const TBBUTTON& b) { return !(b.fsState & TBSTATE_HIDDEN); }));
    return QSize(shown * size.width(), size.height());
}

// Has to run after any change that affects button size or visibility. The minimum size keeps a
// layout from squeezing buttons out of view, and updateGeometry tells the parent's layout to ask
// for the new hint.
void CToolBarCtrl::Relayout() {
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

// Hidden buttons drop out because GetItemRect fails for them. Disabled ones are still found, so
// they can show tips; callers that act on a click test the enabled bit themselves.
int CToolBarCtrl::IndexAt(const QPoint& point) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        QRect rect;
        if (!(m_buttons[i].fsStyle & TBSTYLE_SEP) && GetItemRect(i, &rect) && rect.contains(point)) {
            return i;
        }
    }
    return -1;
}

void CToolBarCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool labels = HasLabels();
    const bool list = m_dwStyle & TBSTYLE_LIST;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const TBBUTTON& button = m_buttons[i];
        QRect rect;
        if ((button.fsStyle & TBSTYLE_SEP) || !GetItemRect(i, &rect)) {
            continue;
        }
        const bool enabled = button.fsState & TBSTATE_ENABLED;
        // A held button looks sunken only while the pointer is over it, so dragging off shows that
        // letting go there will not click. Checked and pressed states stay sunken regardless.
        const bool sunken = (button.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) ||
                            (enabled && i == m_nDown && i == m_nHot);
        const bool raised = !sunken && enabled && i == m_nHot;
        if (sunken || raised) {
            painter.setPen(sunken ? palette().dark().color() : palette().light().color());
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            painter.setPen(sunken ? palette().light().color() : palette().dark().color());
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        // Picture and label move one pixel down and right together with the sunken edge.
        const QPoint shift = sunken ? QPoint(1, 1) : QPoint();
        const QString label = labels ? Label(button) : QString();
        QRect picture(QPoint(), m_bitmapSize);
        QRect text;
        if (list) {
            picture.moveTopLeft(rect.topLeft() + QPoint(kPad, (rect.height() - m_bitmapSize.height()) / 2));
            // QRect::right() is the last pixel inside, hence the + 1. For a button 70 wide with a
            // 16-pixel picture, the picture ends at 18 and the text starts at 21 and is 49 wide,
            // ending at the button's edge, 69.
            text = QRect(picture.right() + 1 + kLabelGap, rect.top(),
                         rect.right() - picture.right() - kLabelGap, rect.height());
        } else {
            // Picture and label are centred as one block, while a button without a label centres
            // its picture alone, even in a labelled bar.
            const int contentHeight =
                m_bitmapSize.height() + (label.isEmpty() ? 0 : kLabelGap + fontMetrics().height());
            picture.moveTopLeft(QPoint(rect.left() + (rect.width() - m_bitmapSize.width()) / 2,
                                       rect.top() + (rect.height() - contentHeight) / 2));
            text = QRect(rect.left(), picture.bottom() + 1 + kLabelGap, rect.width(), fontMetrics().height());
        }
        const auto image = static_cast<std::size_t>(button.iBitmap);
        if (image < m_images.size() && !m_images[image].isNull()) {
            painter.setOpacity(enabled ? 1.0 : 0.35);
            painter.drawPixmap(picture.translated(shift), m_images[image]);
            // Opacity belongs to the painter, so it is restored before the label and the next
            // button are drawn.
            painter.setOpacity(1.0);
        }
        if (!label.isEmpty()) {
            painter.setPen(enabled ? palette().buttonText().color() : palette().dark().color());
            painter.drawText(text.translated(shift),
                             (list ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, label);
        }
    }
}

void CToolBarCtrl::TrackMouse(const QPoint& point, bool leftDown) {
    m_nHot = IndexAt(point);
    // This catches a release the bar did not receive. While the button is still held, m_nDown is
    // kept, so moving back onto the button sinks it again.
    if (!leftDown) {
        m_nDown = -1;
    }
    update();
}

void CToolBarCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int index = IndexAt(event->position().toPoint());
        // A press on a disabled button is not remembered, so its release does nothing.
        m_nDown = (index >= 0 && (m_buttons[index].fsState & TBSTATE_ENABLED)) ? index : -1;
        // Painting shows a press only where m_nDown and m_nHot agree, so the hot index is set here
        // without waiting for a move.
        m_nHot = index;
        update();
    }
}

void CToolBarCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int index = IndexAt(event->position().toPoint());
    // The press is cleared before the tests, so every way out leaves none pending. A click needs
    // the release on the same button, and the enabled bit is tested again because an update may
    // have cleared it meanwhile.
    const int down = m_nDown;
    m_nDown = -1;
    update();
    if (down < 0 || index != down || !(m_buttons[down].fsState & TBSTATE_ENABLED)) {
        return;
    }
    TBBUTTON& button = m_buttons[down];
    // The check is toggled before the command is posted, so the handler already finds the new
    // state. The posted id is cut to 16 bits.
    if (button.fsStyle & TBSTYLE_CHECK) {
        button.fsState ^= TBSTATE_CHECKED;
    }
    ::PostMessage(m_hOwner, WM_COMMAND, static_cast<WORD>(button.idCommand), 0);
}

void CToolBarCtrl::mouseMoveEvent(QMouseEvent* event) {
    TrackMouse(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

// A held press survives leaving the bar; the next move or release settles it.
void CToolBarCtrl::leaveEvent(QEvent*) {
    m_nHot = -1;
    update();
}

bool CToolBarCtrl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && (m_dwStyle & TBSTYLE_TOOLTIPS)) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = IndexAt(help->pos());
        std::string tip;
        if (index >= 0) {
            tip = LoadResString(static_cast<UINT>(m_buttons[index].idCommand));
            const auto lineBreak = tip.find('\n');
            // A string "Open a file\nOpen" gives the tip "Open"; one without a line break gives no
            // tip.
            tip = lineBreak == std::string::npos ? std::string() : tip.substr(lineBreak + 1);
        }
        if (tip.empty()) {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer the tip request to the parent widget.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), platform::FromCp949(tip), this);
        }
        return true;
    }
    return QWidget::event(event);
}
