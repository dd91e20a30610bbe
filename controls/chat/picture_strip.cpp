// picture_strip.cpp: the picture strip's windows, pictures, zoom and menus.
#include "controls/chat/picture_strip.h"

#include "animimage/imaging.h"
#include "chatcommon/common_texts.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_dialogs.h"
#include "controls/chat/chat_texts.h"
#include "controls/chat/chat_ui_texts.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/picture_paths.h"
#include "controls/chat/slash_command.h"
#include "controls/chat/slash_records.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/popup_menu.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The menu items of the action menu 1951 (commands 1952-1975), three to a submenu.
constexpr const char* kActionItems[] = {
    "\xB1\xE2\xBB\xDD",         "\xBF\xF4\xC0\xBD",         "\xC0\xAE\xC5\xA9",
    "\xBB\xE7\xB6\xFB",         "\xC7\xE0\xBA\xB9",         "\xC8\xAD\xB3\xB2",
    "\xBC\xD2\xB8\xAE\xC4\xA7", "\xBA\xF3\xC1\xA4\xB4\xEF", "\xB9\xCC\xBE\xC8",
    "\xB4\xE7\xC8\xB2",         "\xBC\xF6\xC1\xDD\xC0\xBD", "\xC8\xB2\xB4\xE7",
    "\xBD\xBD\xC7\xC4",         "\xB4\xAB\xB9\xB0",         "\xB9\xAB\xBC\xAD\xBF\xF2",
    "\xB0\xC6\xC1\xA4",         "\xB3\xEE\xB6\xF7",         "\xC1\xF6\xB7\xE7\xC7\xD4",
    "\xC4\xA7\xB9\xAC",         "\xBD\xE4\xB7\xB7\xC7\xD4", "\xBE\xE0\xBF\xC3\xB8\xB2",
    "\xB1\xBA\xC4\xA7",         "\xC1\xD7\xC0\xBA\xC3\xBC", "\xC0\xE5\xB9\xCC"};
// "행동"
constexpr char kActionMenu[] = "\xC7\xE0\xB5\xBF";
// "그림 선택"
constexpr char kMenuPicture[] = "\xB1\xD7\xB8\xB2 \xBC\xB1\xC5\xC3";
// "메시지 수신거부 (EX)", "메시지 수신거부 해제 (EX r)"
constexpr char kMenuRefuse[] = "\xB8\xDE\xBD\xC3\xC1\xF6 \xBC\xF6\xBD\xC5\xB0\xC5\xBA\xCE (EX)";
constexpr char kMenuRefuseOff[] =
    "\xB8\xDE\xBD\xC3\xC1\xF6 \xBC\xF6\xBD\xC5\xB0\xC5\xBA\xCE \xC7\xD8\xC1\xA6 (EX r)";
// "내가속한 대화방 (W my)"
constexpr char kMenuMyRooms[] = "\xB3\xBB\xB0\xA1\xBC\xD3\xC7\xD1 \xB4\xEB\xC8\xAD\xB9\xE6 (W my)";

// Sizes in dialog units: a window is 44 wide and 34 + 10 = 44 high, with the picture above the
// name.
constexpr int kNameHeightDu = 10;
constexpr int kPictureHeightDu = 34;
constexpr int kWidthDu = 44;

// Dialog units depend on the font, so this must be the font paintEvent uses for the name;
// otherwise the name area would no longer fit its text.
DialogUnits Units() {
    return DialogUnits(listwnd::DialogFont(true, 9));
}

QAction* AddItem(QMenu& menu, int command, const char* text) {
    QAction* action = menu.addAction(platform::FromCp949(text));
    action->setData(command);
    return action;
}

} // namespace

// CChatPictureDlg.

CChatPictureDlg::CChatPictureDlg(CChatPictureStrip& strip, CChatCtrl& owner)
    : QWidget(&strip), strip_(strip), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = Units();
    setFixedSize(du.X(kWidthDu), du.Y(kPictureHeightDu + kNameHeightDu));
}

QRect CChatPictureDlg::PictureRect() const {
    return QRect(0, 0, width(), Units().Y(kPictureHeightDu));
}

// Takes whatever height is left below the picture instead of converting its own 10 units, so
// rounding cannot leave a gap or an overlap.
QRect CChatPictureDlg::NameRect() const {
    const int top = Units().Y(kPictureHeightDu);
    return QRect(0, top, width(), height() - top);
}

// An empty path gives a null image. The rest of the class reads a null image as "nothing to show":
// paintEvent leaves the area white and Clicked opens no menu.
void CChatPictureDlg::LoadPicture(const std::string& path) {
    path_ = path;
    picture_ = path.empty() ? QImage() : animimage::LoadBitmap(path, 8);
}

// Does not stop a running action or reset the speaking mark, so it expects a fresh or released
// window. AddPerson takes the first free window, and RemoveById releases windows before filling
// them again.
void CChatPictureDlg::SetPerson(const std::string& id, const std::string& nickname,
                                const std::string& letter) {
    id_ = id;
    nickname_ = nickname;
    letter_ = letter;
    LoadPicture(
        chat_pictures::PicturePath(owner_.Session().GetImageDir(), owner_.Session().GetUpDir(), id, letter));
    update();
}

void CChatPictureDlg::SetNickname(const std::string& nickname) {
    nickname_ = nickname;
    update(NameRect());
}

// Ends a running action and returns to the participant's own picture. The new letter is stored,
// but id is used just for the path, so it must be the ID this window already holds.
void CChatPictureDlg::ReloadPicture(const std::string& id, const std::string& letter) {
    KillTimer(kTimer);
    animating_ = false;
    insetX_ = kInsetX;
    insetY_ = kInsetY;
    letter_ = letter;
    LoadPicture(
        chat_pictures::PicturePath(owner_.Session().GetImageDir(), owner_.Session().GetUpDir(), id, letter));
    update(PictureRect());
}

// Returns the window to its unoccupied state. The timer has to stop as well, or a later tick would
// reload a picture for an ID that has been cleared.
void CChatPictureDlg::ReleasePicture() {
    KillTimer(kTimer);
    animating_ = false;
    picture_ = QImage();
    path_.clear();
    menuShown_ = false;
    id_.clear();
    nickname_.clear();
    letter_.clear();
    speaking_ = false;
    update();
}

void CChatPictureDlg::SetSpeaking(bool speaking) {
    speaking_ = speaking;
    update(NameRect());
}

// Shows an action picture that opens from the middle outwards. id_ and letter_ stay untouched,
// because WindowProc needs them to bring back the participant's picture. A second action during
// the first starts again from the full inset.
void CChatPictureDlg::PlayAction(int command) {
    KillTimer(kTimer);
    picture_ = QImage();
    insetX_ = kInsetX;
    insetY_ = kInsetY;
    LoadPicture(chat_pictures::ActionPicturePath(owner_.Session().GetImageDir(), command));
    animating_ = !picture_.isNull();
    if (animating_) {
        // An invalid clip makes paintEvent draw the whole picture until the first timer step sets
        // a real one.
        clip_ = QRect();
        SetTimer(kTimer, kStepMs);
    }
    if (CTts* speech = owner_.Tts()) {
        speech->TextToSpeechStop();
    }
    update(PictureRect());
}

// One timer serves two phases, told apart by animating_: while it is true each tick widens the
// visible part, and afterwards a single tick ends the hold time and restores the participant's
// picture.
LRESULT CChatPictureDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER || wParam != kTimer) {
        return 0;
    }
    if (!animating_) {
        // The action picture has been shown long enough: the participant's own picture returns.
        KillTimer(kTimer);
        ReloadPicture(id_, letter_);
        return 0;
    }
    // QRect counts both corners as inside, hence the - 1. For a picture 80 wide and an inset of
    // 20, the part runs from 20 to 59, which is 40 pixels; the next step, with an inset of 15,
    // shows 15 to 64.
    clip_ = QRect(QPoint(insetX_, insetY_),
                  QPoint(picture_.width() - insetX_ - 1, picture_.height() - insetY_ - 1));
    insetX_ -= 5;
    insetY_ -= 4;
    // Both insets must be used up. Clearing animating_ makes the coming repaint draw the whole
    // picture instead of the clip just computed.
    if (insetX_ <= 0 && insetY_ <= 0) {
        animating_ = false;
        KillTimer(kTimer);
        insetX_ = kInsetX;
        insetY_ = kInsetY;
        // The same timer id is started again with the hold time, so the next tick takes the branch
        // that reloads the picture.
        SetTimer(kTimer, kHoldMs);
    }
    update(PictureRect());
    return 0;
}

void CChatPictureDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect pictureRect = PictureRect();
    painter.fillRect(pictureRect, Qt::white);
    if (!picture_.isNull()) {
        const QRect whole(QPoint(0, 0), picture_.size());
        // The target is limited to the picture area in each direction; a smaller picture keeps its
        // size and sits in the upper left corner.
        const QRect placed(pictureRect.topLeft(), picture_.size().boundedTo(pictureRect.size()));
        if (animating_ && clip_.isValid()) {
            // clip_ is in picture coordinates, so it is moved by the corner of the placed picture
            // to get the matching spot in the window.
            const QRect part(placed.topLeft() + clip_.topLeft(), clip_.size());
            animimage::PaintBitmap(painter, picture_, clip_, part);
        } else {
            animimage::PaintBitmap(painter, picture_, whole, placed);
        }
    }
    const QRect name = NameRect();
    QColor background(208, 215, 208);
    // An open menu takes precedence over the speaking colour, which comes back once the menu
    // closes if the mark is still set.
    if (menuShown_) {
        background = QColor(196, 196, 255);
    } else if (speaking_) {
        background = QColor(255, 255, 144);
    }
    painter.fillRect(name, background);
    // A window without a participant shows an empty name bar.
    if (!id_.empty()) {
        painter.setPen(Qt::black);
        painter.setFont(listwnd::DialogFont(true, 9));
        painter.drawText(name, Qt::AlignCenter | Qt::TextSingleLine, platform::FromCp949(nickname_));
    }
}

void CChatPictureDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Clicked(PictureRect().contains(event->position().toPoint()));
    }
}

// Eight submenus of three, each titled with its own first item. The position in kActionItems fixes
// the command: group 1 with i = 1 is index 4, command 1956, which ActionPicturePath turns into
// SMILEY05. Reordering the table would therefore pair texts with other pictures.
void CChatPictureDlg::FillActionMenu(QMenu& menu) const {
    menu.setObjectName(QStringLiteral("1951"));
    menu.setTitle(platform::FromCp949(kActionMenu));
    for (int group = 0; group < 8; ++group) {
        QMenu* sub = menu.addMenu(platform::FromCp949(kActionItems[group * 3]) + QStringLiteral(" ..."));
        for (int i = 0; i < 3; ++i) {
            const int index = group * 3 + i;
            AddItem(*sub, 1952 + index, kActionItems[index]);
        }
    }
}

void CChatPictureDlg::FillUserMenu(QMenu& menu) const {
    const bool own = id_ == owner_.ChatId();
    menu.setObjectName(own ? QStringLiteral("1881") : QStringLiteral("1901"));
    // The heading shows the ID and carries a command number that RunMenuCommand does not handle,
    // so choosing it does nothing.
    QAction* head = menu.addAction(QStringLiteral("ID : %1").arg(platform::FromCp949(id_)));
    head->setData(own ? 1882 : 1902);
    menu.addSeparator();
    if (own) {
        AddItem(menu, 1883, chat_ui::kMenuUserInfoPf);
        AddItem(menu, 1884, kMenuPicture);
        AddItem(menu, 1885, chat_ui::kMenuMemoMemo);
        AddItem(menu, 1886, kMenuMyRooms);
        AddItem(menu, 1887, chat_ui::kMenuNewNickname);
        AddItem(menu, 1888, chat_ui::kMenuInviteAllow);
        AddItem(menu, 1889, chat_ui::kMenuInviteDeny);
        AddItem(menu, 1890, chat_ui::kMenuEchoOn);
        AddItem(menu, 1891, chat_ui::kMenuEchoOff);
        return;
    }
    AddItem(menu, 1903, chat_ui::kMenuUserInfoPf);
    AddItem(menu, 1904, chat_ui::kMenuNickSearch);
    AddItem(menu, 1905, chat_ui::kMenuMemoMemo);
    AddItem(menu, 1906, chat_ui::kMenuKick);
    AddItem(menu, 1907, chat_ui::kMenuWhisperOn);
    AddItem(menu, 1908, chat_ui::kMenuWhisperOff);
    AddItem(menu, 1909, kMenuRefuse);
    AddItem(menu, 1910, kMenuRefuseOff);
}

// Handles both menus, as their command ranges do not overlap. Commands about a person go to the
// participant of this window, some by ID and some by nickname, so the two must not be swapped.
void CChatPictureDlg::RunMenuCommand(int command) {
    CChatSlashCommand slash(owner_);
    using namespace chat_slash;
    if (command >= 1952 && command <= 1975) {
        slash.SendAction(owner_.OwnNickname(), nickname_, command);
        return;
    }
    switch (command) {
    case 1883:
    case 1903:
        slash.SendCommand(kUserInfo, id_);
        break;
    case 1884:
        // The choice is set before the message, because SendMessage runs the command before it
        // returns.
        owner_.SetSettingsChoice(1);
        owner_.SendMessage(WM_COMMAND, 33345, 0);
        break;
    case 1885:
        // One's own menu sends the memo command without a recipient, while 1905 below names the
        // participant's ID.
        slash.SendCommand(kMemo, "");
        break;
    case 1886:
        owner_.SetFindRoomChoice(2);
        owner_.SendMessage(WM_COMMAND, 33337, 0);
        break;
    case 1887:
        // Hands over to the command menu's own nickname item; without that window nothing happens.
        if (IChatCommandWindow* menu = owner_.CommandWindow(ChatWindow::CommandMenu)) {
            menu->RunCommand(1832);
        }
        break;
    case 1888:
        slash.SendCommand(kInviteAllow);
        break;
    case 1889:
        slash.SendCommand(kInviteDeny);
        break;
    case 1890:
        slash.SendCommand(kEcho);
        break;
    case 1891:
        slash.SendCommand(kEchoRelease);
        break;
    case 1904:
        slash.SendCommand(kNickSearch, nickname_);
        break;
    case 1905:
        slash.SendCommand(kMemo, id_);
        break;
    case 1906:
        slash.SendCommand(kKick, id_);
        break;
    case 1907:
        slash.SendCommand(kWhisperSet, nickname_);
        break;
    case 1908:
        slash.SendCommand(kWhisperRelease);
        break;
    case 1909:
        slash.SendCommand(kRefuse, id_);
        break;
    case 1910:
        slash.SendCommand(kRefuseRelease);
        break;
    default:
        break;
    }
}

// Checks in a fixed order before opening a menu: a busy control ignores the click, and an open
// input box or list window is brought to the front instead. The list here is longer than the
// phrase bar's, as it also includes the minutes and club user windows.
void CChatPictureDlg::Clicked(bool onPicture) {
    if (owner_.IsBusy()) {
        return;
    }
    if (CChatInputBoxDlg* input = owner_.Dialogs().InputBox()) {
        input->raise();
        input->activateWindow();
        input->Edit()->setFocus();
        return;
    }
    for (const ChatWindow list :
         {ChatWindow::UserList, ChatWindow::ExpressionList, ChatWindow::Minutes, ChatWindow::ClubUsers}) {
        if (IChatCommandWindow* window = owner_.CommandWindow(list)) {
            window->Activate();
            return;
        }
    }
    // Covers both an unoccupied window and a participant whose picture could not be loaded.
    if (picture_.isNull()) {
        return;
    }
    QMenu menu(this);
    if (onPicture) {
        FillActionMenu(menu);
    } else {
        FillUserMenu(menu);
    }
    // Set around the menu call so that the name bar is coloured for exactly as long as the menu is
    // open; the repaint is requested before the call because it returns only after the menu has
    // closed.
    menuShown_ = true;
    update(NameRect());
    QAction* chosen = platform::TrackPopupMenu(menu, QCursor::pos());
    menuShown_ = false;
    update(NameRect());
    // The chosen action belongs to the local menu, so its command is read while that menu still
    // exists; null means the menu was dismissed.
    if (chosen) {
        RunMenuCommand(chosen->data().toInt());
    }
}

// CChatPictureStrip.

CChatPictureStrip::CChatPictureStrip(CChatCtrl& owner, unsigned id) : QWidget(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    // The windows are made once and reused. The first used_ of them hold the participants in order
    // of arrival without gaps, and the rest are empty; the search functions and AddPerson depend
    // on this. As child widgets they are deleted by Qt along with the strip.
    for (auto& window : windows_) {
        window = new CChatPictureDlg(*this, owner);
    }
}

int CChatPictureStrip::StripHeight() const {
    return windows_[0]->height();
}

void CChatPictureStrip::AddPerson(const std::string& nickname, const std::string& id,
                                  const std::string& letter) {
    // With all windows taken the participant is not shown, and the nickname and photo steps below
    // are skipped too.
    if (used_ >= kWindows) {
        return;
    }
    windows_[static_cast<std::size_t>(used_)]->SetPerson(id, nickname, letter);
    ++used_;
    // The member's own entry also tells the control which nickname is its own, which
    // RunMenuCommand later uses as the sender of an action.
    if (id == owner_.ChatId()) {
        owner_.SetOwnNickname(nickname);
    }
    // The same test for 'Z' as in PicturePath, so the notice goes with the letter that asks for a
    // photo.
    if (letter.find('Z') != std::string::npos) {
        owner_.ShowShortNotice(nickname + chatcommon_text::kPhotoWithdrawn);
    }
}

// Searches the occupied windows alone and compares exactly, including case. The first match wins,
// and -1 means no such participant.
int CChatPictureStrip::FindById(const std::string& id) const {
    for (int i = 0; i < used_; ++i) {
        if (windows_[static_cast<std::size_t>(i)]->Id() == id) {
            return i;
        }
    }
    return -1;
}

int CChatPictureStrip::FindByNickname(const std::string& nickname) const {
    for (int i = 0; i < used_; ++i) {
        if (windows_[static_cast<std::size_t>(i)]->Nickname() == nickname) {
            return i;
        }
    }
    return -1;
}

void CChatPictureStrip::RenameById(const std::string& id, const std::string& nickname) {
    if (const int k = FindById(id); k >= 0) {
        Window(k).SetNickname(nickname);
    }
}

void CChatPictureStrip::ReloadPictureById(const std::string& id, const std::string& letter) {
    if (const int k = FindById(id); k >= 0) {
        Window(k).ReloadPicture(id, letter);
    }
}

// Closes the gap by moving later participants forward one window. With four in use and k = 1,
// windows 2 and 3 are copied, 1 to 3 are released, the copies go into 1 and 2, and used_ becomes
// 3. Actions running in the moved windows end with the release.
void CChatPictureStrip::RemoveById(const std::string& id) {
    const int k = FindById(id);
    if (k < 0) {
        return;
    }
    // The speaking mark belongs to a window, not a person, so it is cleared before the move;
    // otherwise it could end up on a neighbour.
    for (int i = 0; i < used_; ++i) {
        Window(i).SetSpeaking(false);
    }
    speaker_ = -1;
    struct Person {
        std::string id, nickname, letter;
    };
    std::vector<Person> after;
    // Copies are taken first because ReleasePicture clears the ID, nickname and letter.
    for (int i = k + 1; i < used_; ++i) {
        after.push_back({Window(i).Id(), Window(i).Nickname(), Window(i).Letter()});
    }
    for (int i = k; i < used_; ++i) {
        Window(i).ReleasePicture();
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        Window(k + static_cast<int>(i)).SetPerson(after[i].id, after[i].nickname, after[i].letter);
    }
    --used_;
}

// An unknown nickname leaves the earlier speaker marked. The old mark is removed before the new
// one is set, so a speaker who talks twice in a row stays marked.
void CChatPictureStrip::HighlightSpeaker(const std::string& nickname) {
    const int k = FindByNickname(nickname);
    if (k < 0) {
        return;
    }
    if (speaker_ >= 0 && speaker_ < used_) {
        Window(speaker_).SetSpeaking(false);
    }
    speaker_ = k;
    Window(k).SetSpeaking(true);
}

void CChatPictureStrip::PlayActionOf(const std::string& nickname, int command) {
    if (const int k = FindByNickname(nickname); k >= 0) {
        Window(k).PlayAction(command);
    }
}

void CChatPictureStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(207, 200, 207));
}

// Positions do not depend on the strip's size: with windows 88 pixels wide they start at 3, 94 and
// 185, and those past the right edge are cut off.
void CChatPictureStrip::resizeEvent(QResizeEvent*) {
    int x = 3;
    for (CChatPictureDlg* window : windows_) {
        window->move(x, 2);
        x += window->width() + 3;
    }
}
