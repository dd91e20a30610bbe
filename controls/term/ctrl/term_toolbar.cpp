// term_toolbar.cpp: the terminal frame's tool bar (term_toolbar.h).
#include "controls/term/ctrl/term_toolbar.h"

#include "controls/term/ctrl/term_interface.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace {

// Builds a row of buttons with text under icons from one static table and keeps their state in
// step with the command handlers. LoadToolBar walks the table, cuts one image per entry from the
// strip and stores the command id in the action's data. UpdateButtons later reads that id back to
// ask for the button's state. The id also becomes the widget's object name, which is how ButtonOf
// finds it.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;

} // namespace

const std::vector<CTermToolBarCtrl::Button>& CTermToolBarCtrl::Buttons() {
    static const std::vector<Button> buttons = {
        {ID_SEND_FILE, "\xBC\xDB\xBD\xC5"},                       // 송신
        {ID_RECEIVE_FILE, "\xBC\xF6\xBD\xC5"},                    // 수신
        {ID_CHAT_BAR, "\xC3\xA4\xC6\xC3\xC3\xA2"},                // 채팅창
        {ID_EDIT_COPY, "\xBA\xB9\xBB\xE7"},                       // 복사
        {ID_EDIT_PASTE, "\xBA\xD9\xC0\xCC\xB1\xE2"},              // 붙이기
        {ID_PASTE_FROM_FILE, "\xC6\xC4\xC0\xCF\xBF\xA1\xBC\xAD"}, // 파일에서
        {ID_MACRO_BAR, "\xB4\xDC\xC3\xE0\xC5\xB0"},               // 단축키
        {ID_TERM_SETTINGS, "\xBC\xB3\xC1\xA4"},                   // 설정
        {ID_CAPTURE_MENU, "\xB0\xA5\xB9\xAB\xB8\xAE"},            // 갈무리
        {32799, "\xB4\xDD\xB1\xE2"},                              // 닫기
    };
    return buttons;
}

CTermToolBarCtrl::CTermToolBarCtrl(QWidget* parent) : QToolBar(parent) {
    setObjectName(QString::number(ID_TOOLBAR));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(kImageWidth, kImageHeight));
}

bool CTermToolBarCtrl::LoadToolBar(const std::string& stripPath, std::function<void(UINT)> onCommand) {
    const QImage strip(platform::FromCp949(stripPath));
    // The table's ten entries need a strip at least 10 x 16 = 160 pixels wide. The check runs
    // before anything is added, so a failed load leaves the bar empty.
    if (strip.isNull() || strip.width() < kImageWidth * static_cast<int>(Buttons().size())) {
        return false;
    }
    int image = 0;
    for (const Button& button : Buttons()) {
        // Images follow table order: the third entry has index 2 and takes x 32 to 47. Reordering
        // the table means reordering the strip.
        const QPixmap icon =
            QPixmap::fromImage(strip.copy(image++ * kImageWidth, 0, kImageWidth, kImageHeight));
        QAction* action = addAction(QIcon(icon), platform::FromCp949(button.label));
        action->setData(button.command);
        action->setCheckable(true); // a pressed button shows its command's check mark
        const UINT command = button.command;
        QObject::connect(action, &QAction::triggered, this, [onCommand, command, action] {
            // Qt has already flipped the check when triggered arrives, so flipping it again
            // restores what UpdateButtons last set.
            action->setChecked(!action->isChecked()); // the update pass, not the click, decides
            onCommand(command);
        });
        if (QWidget* widget = widgetForAction(action)) {
            widget->setObjectName(QString::number(command));
        }
    }
    return true;
}

void CTermToolBarCtrl::UpdateButtons(const std::function<void(CCmdUI&)>& update) {
    for (QAction* action : actions()) {
        CCmdUI ui(action->data().toUInt());
        update(ui);
        action->setEnabled(ui.m_bEnabled != FALSE);
        action->setChecked(ui.m_nCheck != 0);
    }
}

QToolButton* CTermToolBarCtrl::ButtonOf(UINT command) const {
    return findChild<QToolButton*>(QString::number(command));
}
