// chat_toolbar.cpp: the chat tool bar's buttons, sizes, enable rules, menus and button commands.
#include "controls/chat/chat_toolbar.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_toolbar_texts.h"
#include "controls/chat/command_menu.h"
#include "controls/chat/dialogs/help_dlgs.h"
#include "controls/chat/find_room_menu.h"
#include "controls/chat/list_windows.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/settings_menu.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

// The values run on without gaps from 33302 to kLeave = 33312, in the order of the buttons on the
// bar. The constructor and Button() take the offset from kFirstCommand as an index, and the image
// strip, captions and tips are read by that same index, so a button added here also needs its
// place in those tables and a higher kButtons.
enum Button : unsigned {
    kCreate = 33302,
    kJoin,
    kInvite,
    kFindRoom,
    kRoomList,
    kNextPage,
    kCommands,
    kSearch,
    kSettings,
    kHelp,
    kLeave,
};
constexpr int kButtonBitmap = 1001;
// The button states are polled, so they can trail the control's state by about this long.
constexpr int kIdleMs = 100;
constexpr int kReportStart = 32890;
constexpr int kReportEnd = 32891;

// Both ends are included: 1822 to 1827 adds six ids. A first above last adds nothing.
void AddRange(std::vector<int>& items, int first, int last) {
    for (int id = first; id <= last; ++id) {
        items.push_back(id);
    }
}

// Only the chat kind matters here, not the room. 1828 is enabled for kind 3 alone, and an unknown
// kind leaves the whole menu gray.
std::vector<int> FindRoomItems(const ChatToolState& s) {
    std::vector<int> items;
    switch (s.chatKind) {
    case 0:
    case 2:
        AddRange(items, 1822, 1827);
        break;
    case 1:
        items = {1823, 1827};
        break;
    case 3:
        AddRange(items, 1822, 1828);
        break;
    default:
        break;
    }
    return items;
}

// Outside a room the kinds offer 1832 and 1833, except kind 1, where 1832 has to wait for a room.
// The order of the ids has no meaning, since FillMenu only looks up whether an id is present.
std::vector<int> CommandItems(const ChatToolState& s) {
    std::vector<int> items;
    switch (s.chatKind) {
    case 0:
        items = {1832, 1833};
        if (s.inRoom) {
            AddRange(items, 1834, 1842);
        }
        break;
    case 1:
        items = {1833};
        if (s.inRoom) {
            items.insert(items.end(), {1832, 1838, 1839, 1840, 1842});
        }
        break;
    case 2:
        items = {1832, 1833};
        if (s.inRoom) {
            // Within kind 2, 1834 depends on the sub kind; 1841 is left out for both sorts of
            // room.
            if (s.subKind == 1) {
                items.push_back(1834);
            }
            AddRange(items, 1835, 1840);
            items.push_back(1842);
        }
        break;
    case 3:
        items = {1832, 1833};
        if (s.inRoom) {
            // The audience seat loses 1835 to 1841 but keeps 1842 to 1844. Seated in a kind 3 room
            // with no recording, the result is 1832, 1833, 1842, 1843, 1844 and 32890.
            if (!s.audience) {
                AddRange(items, 1835, 1841);
            }
            AddRange(items, 1842, 1844);
        }
        break;
    default:
        // Returning here keeps the report item below from being added for an unknown kind.
        return items;
    }
    // The report pair: both gray outside a room, END only while recording.
    if (s.inRoom) {
        // Exactly one of the pair is added, so start and end are not enabled together.
        items.push_back(s.reportRecording ? kReportEnd : kReportStart);
    }
    return items;
}

// 1858 needs a room, and for kind 2 also sub kind 1; kinds 1 and 3 do not enable it at all.
std::vector<int> SearchItems(const ChatToolState& s) {
    std::vector<int> items;
    switch (s.chatKind) {
    case 0:
        AddRange(items, 1852, 1857);
        if (s.inRoom) {
            items.push_back(1858);
        }
        break;
    case 1:
        AddRange(items, 1852, 1857);
        break;
    case 2:
        AddRange(items, 1852, 1857);
        if (s.subKind == 1) {
            AddRange(items, 1859, 1861);
            if (s.inRoom) {
                items.push_back(1858);
            }
        }
        break;
    case 3:
        items = {1852, 1853, 1854, 1856, 1857, 1859, 1860};
        // The audience flag counts only inside a room: with audience set but inRoom false, 1855
        // stays enabled.
        if (!(s.inRoom && s.audience)) {
            items.push_back(1855);
        }
        break;
    default:
        break;
    }
    return items;
}

std::vector<int> SettingsItems(const ChatToolState& s) {
    std::vector<int> items;
    switch (s.chatKind) {
    case 0:
        AddRange(items, 1872, 1876);
        break;
    case 1:
        items = {1872, 1873, 1874, 1876};
        break;
    case 2:
        items = {1873, 1874, 1876};
        break;
    case 3:
        if (s.inRoom && s.audience) {
            // This list already holds 1877, so it returns before the common step below would add
            // it a second time.
            return {1875, 1876, 1877};
        }
        AddRange(items, 1872, 1876);
        break;
    default:
        return items;
    }
    if (s.inRoom) {
        // 1877 switches the scroll lock of the output view, so it is offered in a room only.
        items.push_back(1877);
    }
    return items;
}

// The bitmap holds one image per button side by side; its grey is transparent.
std::vector<QIcon> ButtonImages() {
    std::vector<QIcon> images;
    const QPixmap strip = ChatBitmap(kButtonBitmap);
    // The division drops leftover columns at the right end of the strip. A bitmap that failed to
    // load has width 0, so the loop does not run and the empty result leaves the buttons without
    // icons.
    const int w = strip.width() / CChatToolBar::kButtons;
    for (int i = 0; w > 0 && i < CChatToolBar::kButtons; ++i) {
        QPixmap image = strip.copy(i * w, 0, w, strip.height());
        // Only pixels of exactly this grey become transparent; a slightly different shade stays
        // visible.
        image.setMask(image.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
        images.emplace_back(image);
    }
    return images;
}

// Gives the command and CP949 text pairs in display order, whether enabled or not; FillMenu joins
// them with the ids from EnabledMenuItems. A kind other than the first three falls to the settings
// texts.
std::vector<std::pair<int, std::string>> MenuEntries(int kind) {
    std::vector<std::pair<int, std::string>> entries;
    switch (kind) {
    case chat_toolbar::kFindMenu:
        return CChatFindRoomMenu::MenuItems();
    case chat_toolbar::kCommandMenu:
        for (const auto& item : chat_toolbar_text::kCommandMenu) {
            entries.emplace_back(item.command, item.text);
        }
        break;
    case chat_toolbar::kSearchMenu:
        for (const auto& item : chat_toolbar_text::kSearchMenu) {
            entries.emplace_back(item.command, item.text);
        }
        break;
    default:
        for (const auto& item : chat_toolbar_text::kSettingsMenu) {
            entries.emplace_back(item.command, item.text);
        }
        break;
    }
    return entries;
}

} // namespace

namespace chat_toolbar {

bool ButtonEnabled(unsigned command, const ChatToolState& s) {
    // Busy is tested before the command, so it grays every button, help and leave included.
    if (s.busy) {
        return false;
    }
    switch (command) {
    case kFindRoom:
        return !(s.chatKind == 1 && !s.inRoom);
    case kInvite:
        return !(s.chatKind == 1 && !s.inRoom) && !(s.chatKind == 3 && s.inRoom && s.audience);
    case kNextPage:
        // The next page exists only for the lobby's room list. For kind 0 in the lobby,
        // roomListSetting 0 enables the button and 1 grays it; kinds 1 and 2 keep it gray whatever
        // the setting.
        return !s.inRoom && s.chatKind != 1 && s.chatKind != 2 &&
               !((s.chatKind == 0 || s.chatKind == 3) && s.roomListSetting == 1);
    default:
        return true;
    }
}

std::vector<int> EnabledMenuItems(int kind, const ChatToolState& state) {
    switch (kind) {
    case kFindMenu:
        return FindRoomItems(state);
    case kCommandMenu:
        return CommandItems(state);
    case kSearchMenu:
        return SearchItems(state);
    case kSettingsMenu:
        return SettingsItems(state);
    default:
        return {};
    }
}

} // namespace chat_toolbar

// Builds the buttons as children of the bar, so Qt deletes them with it. The bar is itself a child
// of the control and keeps a reference to it, so it must not outlive the control.
CChatToolBar::CChatToolBar(CChatCtrl& owner) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setCursor(ChatCursor(1701, Qt::PointingHandCursor));
    const std::vector<QIcon> images = ButtonImages();
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QToolButton(this);
        const auto index = static_cast<std::size_t>(i);
        // The image list can be empty, in which case the button keeps its caption and tip without
        // an icon.
        if (index < images.size()) {
            button->setIcon(images[index]);
        }
        const unsigned command = kFirstCommand + static_cast<unsigned>(i);
        button->setObjectName(QString::number(command));
        button->setText(platform::FromCp949(chat_toolbar_text::kButtons[index]));
        button->setToolTip(platform::FromCp949(chat_toolbar_text::kTips[index]));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, command] { OnButton(command); });
        buttons_[index] = button;
    }
    // This must follow the loop: sizing walks the whole button array and placing measures the
    // first button, so no entry may still be null.
    SetButtonSize(owner_.IsSmallToolbar());
    idle_ = new QTimer(this);
    connect(idle_, &QTimer::timeout, this, [this] { EnableButtons(owner_.IsBusy()); });
    idle_->start(kIdleMs);
}

LRESULT CChatToolBar::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND) {
        // The command id is in the low 16 bits of wParam; the high bits are dropped before the
        // range check.
        const auto command = static_cast<unsigned>(wParam & 0xFFFF);
        if (command >= kFirstCommand && command < kFirstCommand + kButtons) {
            OnButton(command);
        }
    }
    return 0;
}

// Returns null for a command outside 33302 to 33312, so callers must check the result.
QToolButton* CChatToolBar::Button(unsigned command) const {
    if (command < kFirstCommand || command >= kFirstCommand + kButtons) {
        return nullptr;
    }
    return buttons_[command - kFirstCommand];
}

// Gives all buttons one size, which lets BarHeight and PlaceButtons measure the first one for the
// rest. The bar's own height is not changed here, although the height it needs may be; BarHeight
// gives the new value.
void CChatToolBar::SetButtonSize(bool small) {
    const QSize size = small ? QSize(24, 22) : QSize(55, 36);
    QFont font = this->font();
    font.setPixelSize(small ? 9 : 12);
    for (QToolButton* button : buttons_) {
        button->setFixedSize(size);
        button->setFont(font);
        // A small button has room for its image only; the text stays in the tip.
        button->setToolButtonStyle(small ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        button->setIconSize(small ? QSize(18, 16) : QSize(22, 20));
    }
    PlaceButtons();
}

int CChatToolBar::BarHeight() const {
    const QSize size = buttons_[0]->size();
    // The 4 pixels are the margins of 2 on both sides, matching PlaceButtons. The minimum of 1
    // keeps a bar narrower than a button from dividing by zero on the next line.
    const int perRow = std::max((width() - 4) / size.width(), 1);
    // Rounds up. At width 400 large buttons fit 396 / 55 = 7 to a row, giving (11 + 6) / 7 = 2
    // rows and a height of 2 * 36 + 4 = 76; small ones fit 16, giving one row and 26.
    const int rows = (kButtons + perRow - 1) / perRow;
    return rows * size.height() + 4;
}

void CChatToolBar::PlaceButtons() {
    // The bar wraps: as many buttons to a row as its width holds.
    const QSize size = buttons_[0]->size();
    int x = 2;
    int y = 2;
    for (QToolButton* button : buttons_) {
        // The test on x keeps the first button of a row in place even if the bar is too narrow for
        // it; otherwise a narrow bar would begin with an empty row.
        if (x + size.width() > width() - 2 && x > 2) {
            x = 2;
            y += size.height();
        }
        button->move(x, y);
        x += size.width();
    }
}

void CChatToolBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlaceButtons();
}

ChatToolState CChatToolBar::State() const {
    // The values fill ChatToolState by position, so their order must follow the order of its
    // fields.
    return {owner_.GetChatKind(), owner_.GetSubKind(),      owner_.IsInRoom(), owner_.IsAudience(),
            owner_.IsBusy(),      owner_.RoomListSetting(), reportRecording_};
}

void CChatToolBar::EnableButtons(bool busy) {
    ChatToolState state = State();
    // The caller's flag replaces the one State() has just read.
    state.busy = busy;
    for (int i = 0; i < kButtons; ++i) {
        const unsigned command = kFirstCommand + static_cast<unsigned>(i);
        buttons_[static_cast<std::size_t>(i)]->setEnabled(chat_toolbar::ButtonEnabled(command, state));
    }
}

// Clicks and WM_COMMAND messages both end here.
void CChatToolBar::OnButton(unsigned command) {
    switch (command) {
    case kCreate:
        if (owner_.GetChatKind() >= 0 && owner_.GetChatKind() <= 3) {
            owner_.Dialogs().OpenCreateDialog();
        }
        break;
    case kJoin:
        owner_.Dialogs().OpenJoinDialog();
        break;
    case kFindRoom:
        ShowMenu(chat_toolbar::kFindMenu);
        break;
    case kRoomList:
        OnRoomList();
        break;
    case kNextPage:
        OnNextPage();
        break;
    case kCommands:
        ShowMenu(chat_toolbar::kCommandMenu);
        break;
    case kSearch:
        ShowMenu(chat_toolbar::kSearchMenu);
        break;
    case kSettings:
        ShowMenu(chat_toolbar::kSettingsMenu);
        break;
    case kHelp:
        OnHelp();
        break;
    case kLeave:
        // Posted rather than run directly, so the close is not handled inside the click of a
        // button that goes away with the bar.
        owner_.PostMessage(WM_CLOSE);
        break;
    case kInvite:
        OnInvite();
        break;
    default:
        break;
    }
}

// Works from one snapshot of the state, and sets the two changing texts on a copy so the tables
// stay as they are.
void CChatToolBar::FillMenu(QMenu& menu, int kind) const {
    const ChatToolState state = State();
    const std::vector<int> enabled = chat_toolbar::EnabledMenuItems(kind, state);
    for (const auto& [command, text] : MenuEntries(kind)) {
        std::string shown = text;
        // The text names the size the item switches to, so a small bar shows the large text.
        if (command == 1876) {
            shown =
                owner_.IsSmallToolbar() ? chat_toolbar_text::kLargeToolbar : chat_toolbar_text::kSmallToolbar;
        } else if (command == 1877 && state.inRoom && owner_.OutputView()) {
            // Likewise the action to come: a locked view offers release, an unlocked one hold.
            shown = owner_.OutputView()->IsScrollLocked() ? chat_toolbar_text::kScrollRelease
                                                          : chat_toolbar_text::kScrollHold;
        }
        QAction* action = menu.addAction(platform::FromCp949(shown));
        // ShowMenu reads the chosen command back from this data.
        action->setData(command);
        action->setEnabled(std::find(enabled.begin(), enabled.end(), command) != enabled.end());
    }
}

void CChatToolBar::ShowMenu(int kind) {
    // Not cleared when the menu closes, so OpenMenuKind() gives the kind dropped last.
    openMenu_ = kind;
    QMenu menu(this);
    FillMenu(menu, kind);
    const QAction* chosen = platform::TrackPopupMenu(menu, QCursor::pos());
    // The action belongs to the local menu, so its id is copied out here. 0 means the menu was
    // dismissed, which is why no item may use 0 as its command.
    const int command = chosen ? chosen->data().toInt() : 0;
    owner_.update();
    if (command) {
        OnMenuCommand(command);
    }
}

// Routes an item by its number range to the object that carries it out; an unknown number does
// nothing.
void CChatToolBar::OnMenuCommand(int command) {
    if (command >= 1822 && command <= 1828) {
        owner_.FindRoomMenu().RunCommand(command);
    } else if (command >= 1832 && command <= 1843) {
        CChatCommandMenu::Of(owner_).Run(command);
    } else if (command >= 1852 && command <= 1861) {
        owner_.RunSearchMenuCommand(command);
    } else if (command == 1844) {
        // 1844 lies just past the command menu's range above: it records choice 13 first and then
        // posts the command that follows it.
        owner_.SetCommandChoice(13);
        owner_.PostCommand(33341);
    } else if (command == kReportStart) {
        // Starting only sends the request; the recording flag is set through SetReportRecording.
        // Ending clears it at once, so the next menu offers the start item again.
        owner_.SendToHost(1, "SAVE|");
    } else if (command == kReportEnd) {
        owner_.SendToHost(1, "END|");
        reportRecording_ = false;
    } else if (command == 1872) {
        owner_.ListWindows().OpenPictureSelect();
    } else if (command == 1873) {
        owner_.ListWindows().OpenPhrases();
    } else if (command == 1874 || command == 1875) {
        CChatSettingsMenu::Of(owner_).Run(command);
    } else if (command == 1876) {
        owner_.Session().ToggleToolbarSize();
    } else if (command == 1877) {
        // The view can be null, so the item then has no effect.
        if (CChatOutputView* view = owner_.OutputView()) {
            view->ToggleScrollLock();
        }
    }
}

// In the lobby the windows are torn down, rebuilt and laid out in that order, and the command is
// posted only once the new ones stand. In a room a separate dialog shows the list and the room's
// windows are left alone.
void CChatToolBar::OnRoomList() {
    if (!owner_.IsInRoom()) {
        owner_.DestroyLobbyWindows();
        owner_.CreateLobbyWindows();
        owner_.LayoutLobby();
        owner_.PostCommand(33339);
        return;
    }
    owner_.OpenRoomListDialog();
}

void CChatToolBar::OnNextPage() {
    // With no further rooms, the notice replaces the request, and the user list and pending kind
    // stay untouched.
    if (owner_.NoMoreRooms()) {
        platform::MessageBox(&owner_, chat_toolbar_text::kNoMoreRooms, chat_toolbar_text::kChatRoom,
                             platform::MB_ICONEXCLAMATION);
        return;
    }
    if (CChatRoomUserView* users = owner_.RoomUserView()) {
        users->Clear();
    }
    // Set before sending, so the kind is already in place when an answer arrives.
    owner_.SetPendingKind(24);
    // The request string is a temporary that lives only until this call ends, so the pointer must
    // not be kept.
    owner_.SendToHost(1, owner_.Session().NextRoomRangeRequest().c_str());
    // The next idle update grays the whole bar, which holds back a second page request.
    owner_.SetBusy(true);
    owner_.ShowWait();
}

// Keeps to one invite window: an open one is brought up again. A new one is entered in the
// control's slot before it is activated, and that slot is how the next click finds it, since the
// bar keeps no pointer.
void CChatToolBar::OnInvite() {
    if (IChatCommandWindow* invite = owner_.CommandWindow(ChatWindow::Invite)) {
        invite->Activate();
        return;
    }
    auto* dialog = new CChatInviteDlg(owner_);
    owner_.SetCommandWindow(ChatWindow::Invite, dialog);
    dialog->Activate();
}

void CChatToolBar::OnHelp() {
    if (IChatCommandWindow* help = owner_.CommandWindow(ChatWindow::Help)) {
        // An open help window is only activated; nothing is requested from the host again.
        help->Activate();
        return;
    }
    auto* dialog = new CChatHelpDlg(owner_);
    owner_.SetCommandWindow(ChatWindow::Help, dialog);
    dialog->Activate();
    // The window is registered and the help state and pending kind are set before the request goes
    // out, so all three are ready for the reply.
    owner_.SetHelpState(1);
    owner_.SetPendingKind(72);
    owner_.SendToHost(1, "H|");
    owner_.ShowWait();
}

void CChatToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Takes the same path as menu item 1876.
        owner_.Session().ToggleToolbarSize();
    }
}
