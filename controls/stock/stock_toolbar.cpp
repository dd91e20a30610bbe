// stock_toolbar.cpp: the tool bar's buttons, their enabling, tips and sizes.
#include "controls/stock/stock_toolbar.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_strings.h"
#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QMouseEvent>
#include <QToolButton>

// Builds a row of tool buttons and turns their clicks into WM_COMMAND messages for the owner.
// Create comes first, since the first id and count it stores drive the later steps;
// LoadButtonTexts then fills the labels, and AddButtons combines them with the image strip.
// EnableButtons and SetButtonSize act on the buttons present at that moment, so both are needed
// again after AddButtons has rebuilt them.
CStockToolBar::CStockToolBar(const QCursor& hand) {
    setCursor(hand);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

bool CStockToolBar::Create(CStockCtrl* owner, int firstId, int count) {
    m_pOwner = owner;
    m_nFirstId = firstId;
    m_nCount = count;
    if (count == 0) {
        platform::MessageBox(owner, stock_text::kNoButtons, kStockDefaultCaption, platform::MB_OK);
        return false;
    }
    setParent(owner);
    setObjectName(QString::number(firstId));
    setGeometry(0, 0, 0, 0);
    show();
    return true;
}

void CStockToolBar::LoadButtonTexts(int firstStringId) {
    for (int i = 0; i < m_nCount; ++i) {
        m_texts.emplace_back(LoadStockString(static_cast<UINT>(firstStringId + i)));
    }
}

bool CStockToolBar::AddButtons(const QPixmap& strip) {
    // The old buttons go first, and m_buttons is emptied with them so that Button cannot return a
    // deleted pointer. This happens before the strip is measured, so a refused strip leaves the
    // bar empty; 8 commands need a width of at least 128.
    for (QToolButton* button : m_buttons) {
        delete button;
    }
    m_buttons.clear();
    clear();
    if (strip.width() < 16 * m_nCount) {
        return false;
    }
    for (int i = 0; i < m_nCount; ++i) {
        // The first id itself belongs to the bar: with 33301, button 0 sends 33302 and button 1
        // sends 33303.
        const int command = m_nFirstId + 1 + i;
        auto* button = new QToolButton(this);
        button->setObjectName(QString::number(command));
        button->setIcon(QIcon(strip.copy(16 * i, 0, 16, 15)));
        button->setIconSize(QSize(16, 15));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        if (static_cast<std::size_t>(i) < m_texts.size()) {
            button->setText(platform::FromCp949(m_texts[static_cast<std::size_t>(i)]));
        }
        button->setToolTip(platform::FromCp949(TipText(command)));
        // The command is captured by value because each button needs its own, while the owner is
        // read at the time of the click.
        connect(button, &QToolButton::clicked, this, [this, command] {
            if (m_pOwner != nullptr) {
                m_pOwner->PostMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
            }
        });
        addWidget(button);
        m_buttons.push_back(button);
    }
    return true;
}

void CStockToolBar::EnableButtons(bool busy, int inputKind) {
    for (int command = 33302; command <= 33309; ++command) {
        // Busy turns every command off. Otherwise inputKind 10 leaves 33303 and 33306 on and 33304
        // off, while inputKind 0 leaves 33304 on and the other two off.
        bool on = !busy;
        if (command == 33303) {
            on = on && inputKind != 0 && inputKind != 6 && inputKind != 7 && inputKind != 11;
        } else if (command == 33304) {
            on = on && inputKind != 10 && inputKind != 11;
        } else if (command == 33306) {
            on = on && (inputKind == 10 || inputKind == 11);
        }
        // An id in the fixed range that has no button on this bar is passed over.
        if (QToolButton* button = Button(command)) {
            button->setEnabled(on);
        }
    }
}

void CStockToolBar::SetButtonSize(QSize size) {
    for (QToolButton* button : m_buttons) {
        button->setFixedSize(size);
        button->setToolButtonStyle(size.height() < 30 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    }
}

std::string CStockToolBar::TipText(int command) {
    return command == 0 ? std::string() : std::string(LoadStockString(static_cast<UINT>(command - 28980)));
}

QToolButton* CStockToolBar::Button(int command) const {
    // Reverses the numbering of AddButtons; the bar's own id gives -1 and so null.
    const int index = command - m_nFirstId - 1;
    return index >= 0 && index < static_cast<int>(m_buttons.size())
               ? m_buttons[static_cast<std::size_t>(index)]
               : nullptr;
}

void CStockToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QToolBar::mouseDoubleClickEvent(event);
    if (event->button() == Qt::RightButton && m_pOwner != nullptr) {
        m_pOwner->PostMessage(WM_COMMAND, ID_STOCK_TOOLBARSIZE, 0);
    }
}
