// svctoolbarctrl.cpp: the tool bar's buttons, separators, tips and right double click.
#include "listwnd/svctoolbarctrl.h"

#include "listwnd/listwnd_messages.h"
#include "listwnd/owner_link.h"
#include "platform/core/messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QToolTip>

namespace {

// "안내" (information), "CreatEx나 Create함수를 먼저 실행해야 합니다." (run CreateEx or Create first)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kCreateFirst[] = "CreatEx\xB3\xAA Create\xC7\xD4\xBC\xF6\xB8\xA6 \xB8\xD5\xC0\xFA "
                                "\xBD\xC7\xC7\xE0\xC7\xD8\xBE\xDF \xC7\xD5\xB4\xCF\xB4\xD9.";
// Key of the dynamic property that ties an action to its command id. AddButtons writes it, Layout
// and the tool tip branch of eventFilter read it back, so the three must use the same key.
const char kCommandProperty[] = "lumoCommand";

} // namespace

CSvcToolBarCtrl::CSvcToolBarCtrl() {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The automatic fill paints with the palette's Window role, so that role is given the Button
    // colour below; without the fill the new colour would not be painted by this setting.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
}

CSvcToolBarCtrl::~CSvcToolBarCtrl() = default;

// The style argument is ignored. With a null parent nothing is changed, so m_nBaseId stays -1 and
// AddButtons goes on refusing.
BOOL CSvcToolBarCtrl::Create(QWidget* parent, int baseId, DWORD) {
    if (!parent) {
        return FALSE;
    }
    m_nBaseId = baseId;
    setParent(parent);
    setObjectName(QString::number(baseId));
    // Needed because setParent hides a widget when it changes its parent.
    show();
    return TRUE;
}

BOOL CSvcToolBarCtrl::AddButtons(int count, const QPixmap& bitmap, const std::vector<std::string>* labels,
                                 const std::vector<int>& separators) {
    // -1 means that Create has not succeeded yet. Command ids are counted from the base id, so no
    // button can be made before it is known.
    if (m_nBaseId == -1) {
        platform::MessageBox(this, kCreateFirst, kInfo, platform::MB_OK);
        return FALSE;
    }
    if (count <= 0 || bitmap.isNull()) {
        return FALSE;
    }
    // From here the old buttons and separators are replaced. The checks above come first, so a
    // refused call leaves the bar as it was.
    m_nButtons = count;
    clear();
    // Whole-number division: a bitmap 100 pixels wide for 3 buttons gives slices of 33, and the
    // last pixel column is not used.
    const int imageWidth = bitmap.width() / count;
    std::size_t nextSeparator = 0;
    for (int i = 0; i < count; ++i) {
        // Ids start one above the base: with base 100, buttons 0, 1 and 2 get 101, 102 and 103.
        // GetTipText does the reverse sum, so both must change together.
        const int command = m_nBaseId + 1 + i;
        // A label list shorter than count is allowed; the buttons beyond its end get an empty
        // text.
        const QString text =
            labels && i < static_cast<int>(labels->size()) ? platform::FromCp949((*labels)[i]) : QString();
        QAction* action = addAction(QIcon(bitmap.copy(i * imageWidth, 0, imageWidth, bitmap.height())), text);
        action->setObjectName(QString::number(command));
        action->setProperty(kCommandProperty, command);
        // The command is captured by value, since each button needs its own id after the loop has
        // moved on.
        connect(action, &QAction::triggered, this,
                [this, command] { PostToParent(static_cast<UINT>(command)); });
        // Tool tip events go to the button and not to the bar, hence the filter on each one.
        if (QWidget* button = widgetForAction(action)) {
            button->installEventFilter(this);
        }
        // One cursor walks the list in step with the buttons, which is why the positions must
        // ascend. {1, 3} puts separators behind the second and fourth button; with {3, 1} the
        // cursor would wait at 1 after button 3 and add no more.
        if (nextSeparator < separators.size() && separators[nextSeparator] == i) {
            addSeparator();
            ++nextSeparator;
        }
    }
    return TRUE;
}

void CSvcToolBarCtrl::SetTips(const std::vector<std::string>& tips) {
    // The number of tips is compared with the number of buttons only at lookup, so this may be
    // called before or after AddButtons.
    m_arrTips = tips;
}

BOOL CSvcToolBarCtrl::GetTipText(int commandId, std::string& tip) const {
    // Valid ids run from base + 1 to base + m_nButtons. With base 100 and 3 buttons, 102 reads
    // m_arrTips[1], while 100 and 104 are refused. Too few tips refuse every button, which also
    // keeps the index below within the vector.
    if (commandId <= m_nBaseId || commandId > m_nBaseId + m_nButtons ||
        static_cast<int>(m_arrTips.size()) < m_nButtons) {
        return FALSE;
    }
    tip = platform::TruncateDbcs(m_arrTips[commandId - m_nBaseId - 1], kMaxTipBytes);
    return TRUE;
}

std::vector<int> CSvcToolBarCtrl::Layout() const {
    std::vector<int> items;
    for (const QAction* action : actions()) {
        items.push_back(action->isSeparator() ? 0 : action->property(kCommandProperty).toInt());
    }
    return items;
}

void CSvcToolBarCtrl::PostToParent(UINT id) {
    listwnd::PostToOwner(this, WM_COMMAND, id, 0);
}

bool CSvcToolBarCtrl::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && event->type() == QEvent::ToolTip) {
        std::string tip;
        // A button without a default action gives 0, which GetTipText refuses for any base id from
        // 0 up.
        const int command =
            button->defaultAction() ? button->defaultAction()->property(kCommandProperty).toInt() : 0;
        const auto* help = static_cast<QHelpEvent*>(event);
        if (GetTipText(command, tip)) {
            // Escaped, so that the tip shows its text as it is.
            QToolTip::showText(help->globalPos(), platform::FromCp949(tip).toHtmlEscaped(), button);
        } else {
            // Takes away a tip that may still be showing from another button.
            QToolTip::hideText();
        }
        // The event ends here. Passed on, it would let the button show its own default tip, which
        // Qt takes from the action's text.
        return true;
    }
    if (button && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PostToParent(ID_TOOLBAR_SWITCH);
    }
    return QToolBar::eventFilter(watched, event);
}

void CSvcToolBarCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QToolBar::mouseDoubleClickEvent(event);
    if (event->button() == Qt::RightButton) {
        PostToParent(ID_TOOLBAR_SWITCH);
    }
}
