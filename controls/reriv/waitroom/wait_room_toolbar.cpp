// wait_room_toolbar.cpp: the lobby tool bar's buttons, sizes, enabling and menus.
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/find_room_menu.h"
#include "controls/reriv/waitroom/game_request_dlgs.h"
#include "controls/reriv/waitroom/join_room_dlg.h"
#include "controls/reriv/waitroom/lobby_layout.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/phrase_bar.h"
#include "controls/reriv/waitroom/record_dialogs.h"
#include "controls/reriv/waitroom/settings_wnd.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace reriv {

namespace {

// Builds the lobby's row of command buttons and turns clicks into work for the lobby window. A
// click goes to OnButton, which opens a popup menu, opens a dialog, posts a message to the owner
// or calls it directly. A menu choice comes back through ShowMenu to OnMenuCommand, which shares
// the IDs out among the find-room window, the lookups, and the command and settings windows.
// Dialogs are made on first use, and a null pointer means closed, so the Close methods must clear
// what they delete. Size, visibility and width changes all end in PlaceButtons.
enum Button : unsigned {
    kRecords = 33342,
    kGameRequest,
    kJoin,
    kInvite,
    kFindRoom,
    kRoomList,
    kNextList,
    kCommands,
    kSearch,
    kSettings,
    kHelp,
    kExit,
};
// Passed on as a plain int through ShowMenu and FillMenu to EntriesOf.
enum MenuKind { kFindMenu = 1, kCommandMenu, kSearchMenu, kSettingsMenu };
constexpr int kButtonImages = 1051;

// A kind outside the first three cases gets the settings table, so there is no failure result. The
// reriv_ui:: prefix is needed because the enumerators above share the tables' names.
std::span<const reriv_ui::MenuEntry> EntriesOf(int kind) {
    switch (kind) {
    case kFindMenu:
        return reriv_ui::kFindMenu;
    case kCommandMenu:
        return reriv_ui::kCommandMenu;
    case kSearchMenu:
        return reriv_ui::kSearchMenu;
    default:
        return reriv_ui::kSettingsMenu;
    }
}

} // namespace

// The buttons are children of the bar, so Qt deletes them with it and buttons_ needs no cleanup.
CWaitRoomToolBar::CWaitRoomToolBar(CWaitRoomWnd& owner) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setCursor(RerivHandCursor());
    const std::vector<QIcon> images = RerivIconStrip(kButtonImages, QColor(192, 192, 192));
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QToolButton(this);
        // An image strip shorter than twelve leaves the later buttons without an icon instead of
        // reading past its end.
        if (static_cast<std::size_t>(i) < images.size()) {
            button->setIcon(images[static_cast<std::size_t>(i)]);
        }
        // Index and command run in step: i = 2 gives 33344, which is kJoin. The image strip,
        // kButtonTexts and kButtonTips must therefore keep the order of the Button enum.
        const unsigned command = kFirstCommand + static_cast<unsigned>(i);
        button->setObjectName(QString::number(command));
        button->setText(platform::FromCp949(reriv_ui::kButtonTexts[i]));
        button->setToolTip(platform::FromCp949(reriv_ui::kButtonTips[i]));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, command] { OnButton(command); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    // Has to follow the loop, because it goes through every pointer in buttons_.
    SetButtonSize(false);
}

// Each closer deletes its pointer, and deleting null does nothing, so it doesn't matter which of
// these windows were ever opened.
CWaitRoomToolBar::~CWaitRoomToolBar() {
    CloseFindMenu();
    CloseJoinDialog();
    CloseRecordBrowse();
    CloseGameRequest();
}

// Clearing the pointer is what lets the next OnJoin build a fresh dialog; left set, it would point
// at freed memory.
void CWaitRoomToolBar::CloseJoinDialog() {
    delete joinDlg_;
    joinDlg_ = nullptr;
}

void CWaitRoomToolBar::OnJoin() {
    if (!joinDlg_) {
        joinDlg_ = new CJoinRoomDlg(owner_, this);
    }
    chatcommon::Present(joinDlg_);
}

void CWaitRoomToolBar::OnRecords() {
    if (!browseDlg_) {
        browseDlg_ = new CRecordBrowseDlg(owner_, this);
    }
    chatcommon::Present(browseDlg_);
}

void CWaitRoomToolBar::CloseRecordBrowse() {
    delete browseDlg_;
    browseDlg_ = nullptr;
}

// While a form is open it is just raised and the opponent argument is not applied; the preset goes
// to a newly made form.
void CWaitRoomToolBar::OpenGameRequest(const std::string& opponent) {
    if (requestDlg_) {
        requestDlg_->raise();
        return;
    }
    requestDlg_ = new CGameRequestDlg(owner_, this);
    requestDlg_->show();
    requestDlg_->activateWindow();
    if (!opponent.empty()) {
        requestDlg_->PresetOpponent(opponent);
    }
}

void CWaitRoomToolBar::CloseGameRequest() {
    delete requestDlg_;
    requestDlg_ = nullptr;
}

void CWaitRoomToolBar::CloseFindMenu() {
    delete findMenu_;
    findMenu_ = nullptr;
}

// Accepts 33342 to 33353. For example, 33345 gives index 3, while 33354 gives null, so callers
// must be ready for null.
QToolButton* CWaitRoomToolBar::Button(unsigned command) const {
    if (command < kFirstCommand || command >= kFirstCommand + kButtons) {
        return nullptr;
    }
    return buttons_[command - kFirstCommand];
}

void CWaitRoomToolBar::SetButtonSize(bool small) {
    small_ = small;
    const QSize size = small ? QSize(24, 22) : QSize(55, 36);
    QFont font = this->font();
    font.setPixelSize(small ? 9 : 12);
    for (QToolButton* button : buttons_) {
        button->setFixedSize(size);
        button->setFont(font);
        // The small buttons have room for their image only; the text stays in the tip.
        button->setToolButtonStyle(small ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(16, 15));
    }
    // Positions depend on the button size, so they are worked out again. The bar's own height is
    // not set here; whoever lays the bar out takes it from BarHeight.
    PlaceButtons();
}

// Counts the wrapped rows at the present width, so the width must be set before the height is
// asked for. With large buttons, 11 of them shown and a width of 400, 396 / 55 gives 7 to a row,
// hence 2 rows and 2 * 36 + 4 = 76. This arithmetic has to agree with the wrapping in
// PlaceButtons.
int CWaitRoomToolBar::BarHeight() const {
    const QSize size = buttons_[0]->size();
    int shown = 0;
    for (const QToolButton* button : buttons_) {
        // isHidden tells whether the button itself was hidden, so the count is right even before
        // the bar appears on screen.
        shown += button->isHidden() ? 0 : 1;
    }
    // The minimum of 1 prevents a division by zero when the bar is narrower than one button.
    const int perRow = std::max((width() - 4) / size.width(), 1);
    const int rows = std::max((shown + perRow - 1) / perRow, 1);
    return rows * size.height() + 4;
}

void CWaitRoomToolBar::PlaceButtons() {
    // A wrapping row of buttons from the left, as many to a row as the width holds.
    const QSize size = buttons_[0]->size();
    int x = 2;
    int y = 2;
    for (QToolButton* button : buttons_) {
        if (button->isHidden()) {
            continue;
        }
        // The x > 2 test keeps the first button of a row in place even if it doesn't fit, which
        // would otherwise leave an empty row. At width 400 with large buttons, the eighth would
        // start at 387 and end at 442, past 398, so it wraps.
        if (x + size.width() > width() - 2 && x > 2) {
            x = 2;
            y += size.height();
        }
        button->move(x, y);
        x += size.width();
    }
}

void CWaitRoomToolBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlaceButtons();
}

// Called again on idle updates, so it must stay cheap: the buttons are moved just when one of them
// appeared or vanished.
void CWaitRoomToolBar::EnableCommands(bool busy) {
    const bool inRoom = owner_.InRoom();
    bool visibilityChanged = false;
    for (int i = 0; i < kButtons; ++i) {
        const unsigned command = kFirstCommand + static_cast<unsigned>(i);
        QToolButton* button = buttons_[static_cast<std::size_t>(i)];
        button->setEnabled(ToolbarButtonEnabled(command, busy, inRoom, owner_.ListDestination()));
        const bool shown = ToolbarButtonShown(command, inRoom);
        // Equal values mean the button's present state is the opposite of the wanted one.
        if (button->isHidden() == shown) {
            button->setVisible(shown);
            visibilityChanged = true;
        }
    }
    if (visibilityChanged) {
        PlaceButtons();
    }
}

void CWaitRoomToolBar::OnButton(unsigned command) {
    switch (command) {
    case kFindRoom:
        ShowMenu(kFindMenu);
        break;
    case kCommands:
        ShowMenu(kCommandMenu);
        break;
    case kSearch:
        ShowMenu(kSearchMenu);
        break;
    case kSettings:
        ShowMenu(kSettingsMenu);
        break;
    case kRoomList:
        OnRoomList();
        break;
    case kNextList:
        OnNextList();
        break;
    case kHelp:
        OnHelp();
        break;
    case kJoin:
        OnJoin();
        break;
    case kExit:
        // Posted, not called, because closing can destroy the window and with it this bar while
        // the button's click is still being handled.
        owner_.PostMessage(WM_CLOSE);
        break;
    case kInvite:
        owner_.OpenInvite();
        break;
    case kRecords:
        OnRecords();
        break;
    case kGameRequest:
        OpenGameRequest("");
        break;
    default:
        break;
    }
}

void CWaitRoomToolBar::FillMenu(QMenu& menu, int kind) const {
    const bool inRoom = owner_.InRoom();
    for (const reriv_ui::MenuEntry& entry : EntriesOf(kind)) {
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        const char* text = entry.text;
        // The item names the size a choice will switch to, not the current one.
        if (entry.id == 1876) {
            text = owner_.IsSmallToolbar() ? reriv_ui::kLargeToolbar : reriv_ui::kSmallToolbar;
        } else if (entry.id == 1877 && inRoom) {
            text = owner_.OutputScrollLocked() ? reriv_ui::kScrollOff : reriv_ui::kScrollOn;
        }
        QAction* action = menu.addAction(platform::FromCp949(text));
        // ShowMenu reads this ID back to learn which command was chosen.
        action->setData(entry.id);
        // Entries marked grayed in the table become usable inside a room; the others are enabled
        // in both faces.
        action->setEnabled(!entry.grayed || inRoom);
    }
}

// The chosen action belongs to the local menu, so its ID has to be read before this method
// returns. The window is repainted even when nothing was chosen.
void CWaitRoomToolBar::ShowMenu(int kind) {
    QMenu menu(this);
    FillMenu(menu, kind);
    const QAction* chosen = platform::TrackPopupMenu(menu, QCursor::pos());
    owner_.RepaintControl();
    if (chosen) {
        OnMenuCommand(chosen->data().toInt());
    }
}

void CWaitRoomToolBar::OnMenuCommand(int command) {
    switch (command) {
    case 1822:
    case 1823:
    case 1824:
    case 1825:
    case 1826:
        // Made by the first find command and reused until CloseFindMenu deletes it.
        if (!findMenu_) {
            findMenu_ = new CFindRoomMenuWnd(owner_);
        }
        findMenu_->OnMenuCommand(command);
        break;
    case 1852:
    case 1853:
    case 1854:
    case 1855:
    case 1856:
    case 1857:
    case 1858:
        owner_.Lookups()->OnSearchMenu(command);
        break;
    case 1832:
    case 1833:
    case 1834:
    case 1835:
    case 1836:
    case 1837:
    case 1838:
    case 1839:
        owner_.CommandWnd().OnMenuCommand(command);
        break;
    case 1872:
    case 1873:
    case 1874:
    case 1875:
        owner_.SettingsWnd().OnMenuCommand(command);
        break;
    case 1876:
        owner_.ToggleToolbarSize();
        break;
    case 1877:
        // Without a phrase bar there is nothing to scroll-lock, and the command does nothing.
        if (CChatPhraseBar* bar = owner_.PhraseBar()) {
            bar->ToggleScrollLock();
        }
        break;
    default:
        break;
    }
}

void CWaitRoomToolBar::OnRoomList() {
    if (!owner_.InRoom()) {
        owner_.RebuildLobbyFace();
        owner_.PostMessage(WM_COMMAND, LobbyCommand::RoomList);
        return;
    }
    switch (owner_.ListDestination()) {
    case 1:
        // The find kind is stored before the command is posted, so it is in place when the command
        // is handled.
        owner_.SetFindKind(6);
        owner_.PostMessage(WM_COMMAND, LobbyCommand::Find);
        break;
    default:
        // The room list dialog shows the answer; it points the request tag at itself.
        owner_.Lookups()->OpenRoomList(owner_.ListDestination());
        owner_.PostMessage(WM_COMMAND, LobbyCommand::RoomList);
        break;
    }
}

// Asks for the next range of the list. Once the end is reached it shows a notice and sends
// nothing, leaving the request tag and busy flag as they were.
void CWaitRoomToolBar::OnNextList() {
    if (owner_.EndOfRooms()) {
        platform::MessageBox(&owner_, reriv_ui::kNoMoreRooms, reriv_text::kWaitingRoom,
                             platform::MB_ICONEXCLAMATION);
        return;
    }
    if (CRoomMemberListView* members = owner_.RoomMemberList()) {
        members->Clear();
    }
    // The tag tells the lobby which request an answer belongs to, so it is set before the request
    // goes out.
    owner_.SetRequestTag(21);
    owner_.SendRequest(1, owner_.Session().NextRangeRequest().c_str());
    owner_.SetBusy(true);
    owner_.ShowWaitNotice();
}

void CWaitRoomToolBar::OnHelp() {
    owner_.OpenHelp();
}

void CWaitRoomToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        owner_.ToggleToolbarSize();
    }
}

} // namespace reriv
