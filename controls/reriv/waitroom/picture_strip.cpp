// picture_strip.cpp: the member boxes, their pictures, the smiley's growth and the strip's row.
#include "controls/reriv/waitroom/picture_strip.h"

#include "animimage/imaging.h"
#include "chatcommon/common_texts.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/picture_paths.h"
#include "controls/reriv/waitroom/record_dialogs.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/popup_menu.h"
#include "platform/sound/wave_play.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <span>
#include <vector>

namespace reriv {
namespace {

// Shows a row of ten boxes, each a picture over a nickname, and turns clicks on them into lobby
// actions. The strip looks a box up by ID or nickname among the first count_ boxes and passes the
// call on; the box keeps the member's strings, loads the image and paints itself. A smiley only
// borrows the box's image: ID and letter stay as they were, so that the timer messages which grow
// and hold the smiley can end by loading the member's picture from them again. A menu command is
// either handled in the lobby or sent to the host as a '|' request through the owner window.
constexpr int kWidthDu = 44;
constexpr int kPictureHeightDu = 41;
constexpr int kNameHeightDu = 12;
constexpr int kGap = 3;

// The text is CP949 bytes and goes through FromCp949 before Qt shows it. The command travels as
// the menu action's data and comes back in RunMenuCommand, so a number added to a table needs a
// case there.
struct MenuItem {
    int command;
    const char* text;
};
// The member's own box: "회원 정보 (PF)", "그림 선택", "메모 (MEMO)", "내가 속한 대화방 (W my)",
// "새 대화명 입력 (N)", "대화초대 허용 (ME y)", "대화초대 불가 (ME n)", "메아리 설정 (E)", "메아리 해제
// (NE)".
constexpr MenuItem kOwnItems[] = {
    {1903, "\xC8\xB8\xBF\xF8 \xC1\xA4\xBA\xB8 (PF)"},
    {1904, "\xB1\xD7\xB8\xB2 \xBC\xB1\xC5\xC3"},
    {1905, "\xB8\xDE\xB8\xF0 (MEMO)"},
    {1906, "\xB3\xBB\xB0\xA1 \xBC\xD3\xC7\xD1 \xB4\xEB\xC8\xAD\xB9\xE6 (W my)"},
    {1907, "\xBB\xF5 \xB4\xEB\xC8\xAD\xB8\xED \xC0\xD4\xB7\xC2 (N)"},
    {1908, "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xC7\xE3\xBF\xEB (ME y)"},
    {1909, "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xBA\xD2\xB0\xA1 (ME n)"},
    {1910, "\xB8\xDE\xBE\xC6\xB8\xAE \xBC\xB3\xC1\xA4 (E)"},
    {1911, "\xB8\xDE\xBE\xC6\xB8\xAE \xC7\xD8\xC1\xA6 (NE)"},
};
// Another member's box: "대국신청 (S)", "이용자 정보 (PF)", "대화명 검색 (U)", "메모 (MEMO)", "귓속말 설정
// (O)", "귓속말 해제 (O r)".
constexpr MenuItem kOtherItems[] = {
    {1923, "\xB4\xEB\xB1\xB9\xBD\xC5\xC3\xBB (S)"},
    {1924, "\xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8 (PF)"},
    {1925, "\xB4\xEB\xC8\xAD\xB8\xED \xB0\xCB\xBB\xF6 (U)"},
    {1926, "\xB8\xDE\xB8\xF0 (MEMO)"},
    {1927, "\xB1\xD3\xBC\xD3\xB8\xBB \xBC\xB3\xC1\xA4 (O)"},
    {1928, "\xB1\xD3\xBC\xD3\xB8\xBB \xC7\xD8\xC1\xA6 (O r)"},
};
// The row that shows the ID. RunMenuCommand has no case for this number, so choosing the row ends
// in its default branch and sends nothing.
constexpr int kIdItem = 1877;

// A box's size and both of its parts are computed from these units; another font in one place
// would make the parts disagree with the box.
DialogUnits Units() {
    return DialogUnits(listwnd::DialogFont(true, 9));
}

} // namespace

// CChatPictureDlg.

CChatPictureDlg::CChatPictureDlg(CChatPictureStrip& strip, CWaitRoomWnd& owner)
    : QWidget(&strip), owner_(owner), handCursor_(RerivHandCursor()), pictureCursor_(RerivPictureCursor()) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = Units();
    setFixedSize(du.X(kWidthDu), du.Y(kPictureHeightDu + kNameHeightDu));
    // Without tracking, Qt reports mouse moves only while a button is held, and the cursor would
    // not change on a plain hover.
    setMouseTracking(true);
}

QRect CChatPictureDlg::PictureRect() const {
    return QRect(0, 0, width(), Units().Y(kPictureHeightDu));
}

// Starts where PictureRect ends and takes all the height that is left, so rounding of dialog units
// leaves no gap between the two.
QRect CChatPictureDlg::NameRect() const {
    const int top = Units().Y(kPictureHeightDu);
    return QRect(0, top, width(), height() - top);
}

// The path is kept even when the image fails to load; an empty path gives a null image, which
// paintEvent leaves as a white area.
void CChatPictureDlg::Load(const std::string& path) {
    path_ = path;
    picture_ = path.empty() ? QImage() : animimage::LoadBitmap(path, 8);
}

// Besides ending the timer this puts the steps back to 30 and 24. Otherwise a smiley cut short
// after two ticks would leave 20 and 16, and the next one would start larger.
void CChatPictureDlg::StopAnimation() {
    KillTimer(kTimer);
    animating_ = false;
    stepX_ = kStepX;
    stepY_ = kStepY;
}

// Overwrites the whole box, whoever was in it. A smiley still running is stopped first, or its
// timer would go on working on the new member's picture.
void CChatPictureDlg::SetMember(const std::string& id, const std::string& nickname,
                                const std::string& letter) {
    StopAnimation();
    id_ = id;
    nickname_ = nickname;
    letter_ = letter;
    CChatSession& session = owner_.Session();
    Load(MemberPicturePath(session.GetImageDir(), session.GetUpDir(), id, letter));
    update();
}

void CChatPictureDlg::SetNickname(const std::string& nickname) {
    nickname_ = nickname;
    update(NameRect());
}

// Ends a running smiley at once, then loads the picture for the new letter. An empty box stays
// empty, because a picture there would make it answer clicks. The timer also comes here, with the
// box's own ID and letter, to bring the picture back after a smiley.
void CChatPictureDlg::ChangePicture(const std::string& id, const std::string& letter) {
    StopAnimation();
    if (id_.empty()) {
        return;
    }
    letter_ = letter;
    CChatSession& session = owner_.Session();
    Load(MemberPicturePath(session.GetImageDir(), session.GetUpDir(), id, letter));
    update(PictureRect());
}

// Leaves highlight_ alone; RemoveMember switches the highlights off itself before it clears boxes.
void CChatPictureDlg::Clear() {
    StopAnimation();
    picture_ = QImage();
    path_.clear();
    id_.clear();
    nickname_.clear();
    letter_.clear();
    update();
}

void CChatPictureDlg::SetHighlight(bool on) {
    highlight_ = on;
    update(NameRect());
}

// Replaces only the image and its path. letter_ must stay untouched, since WindowProc reloads the
// member's own picture from it when the smiley is over.
void CChatPictureDlg::PlaySmiley(int command) {
    StopAnimation();
    if (id_.empty()) {
        return;
    }
    CChatSession& session = owner_.Session();
    std::string picture;
    std::string sound;
    SmileyFiles(session.GetImageDir(), session.GetVoiceDir(), command, picture, sound);
    Load(picture);
    if (!picture_.isNull()) {
        animating_ = true;
        // An empty rectangle is not valid, so paintEvent shows plain white until the first tick,
        // 70 ms later, sets a real one.
        animation_ = QRect();
        SetTimer(kTimer, kStepMs);
    }
    // Speech in progress is stopped before the smiley's sound starts, so the two are not heard
    // together.
    if (CTts* speech = owner_.Tts()) {
        speech->TextToSpeechStop();
    }
    if (!sound.empty()) {
        platform::PlayWaveFromFile(sound, false);
    }
    update(PictureRect());
}

// One timer ID serves two phases, told apart by animating_: while it is true each tick grows the
// smiley, and the first tick after it turns false ends the five-second hold.
LRESULT CChatPictureDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER || wParam != kTimer) {
        return 0;
    }
    if (!animating_) {
        // The smiley has been shown long enough: the member's own picture returns.
        KillTimer(kTimer);
        ChangePicture(id_, letter_);
        return 0;
    }
    // QRect takes its lower right corner as inclusive, hence the -1. For a picture of 100 by 100
    // the first tick gives 30 to 69 across and 24 to 75 down, which is 40 by 52 pixels from the
    // middle.
    animation_ =
        QRect(QPoint(stepX_, stepY_), QPoint(picture_.width() - stepX_ - 1, picture_.height() - stepY_ - 1));
    stepX_ -= 5;
    stepY_ -= 4;
    // The steps run 30, 25, 20, 15, 10, 5 and reach 0 on the sixth tick, together with 24 going
    // down by 4. As animating_ is cleared on that tick, its repaint already shows the whole
    // picture, and the same timer is started again for the hold.
    if (stepX_ <= 0 && stepY_ <= 0) {
        KillTimer(kTimer);
        animating_ = false;
        stepX_ = kStepX;
        stepY_ = kStepY;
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
        // A picture narrower or lower than twice the step gives an invalid rectangle, and the area
        // stays white for that tick: at 60 pixels wide the first one would run from 30 to 29.
        if (animating_ && animation_.isValid()) {
            // The part of the picture shown so far, stretched as the whole picture is.
            const double sx = double(pictureRect.width()) / picture_.width();
            const double sy = double(pictureRect.height()) / picture_.height();
            // Source and target are scaled alike, so the part sits where it will be in the full
            // picture. With an area 88 wide and a picture 100 wide, left 30 and width 40 become 26
            // and 35.
            const QRect target(int(animation_.left() * sx), int(animation_.top() * sy),
                               int(animation_.width() * sx), int(animation_.height() * sy));
            animimage::PaintBitmap(painter, picture_, animation_, target);
        } else if (!animating_) {
            animimage::PaintBitmap(painter, picture_, whole, pictureRect);
        }
    }
    QColor background(208, 215, 208);
    // The pressed colour wins over the highlight, so the box whose menu is open stands out even if
    // its member spoke last.
    if (pressed_) {
        background = QColor(196, 196, 255);
    } else if (highlight_) {
        background = QColor(255, 255, 144);
    }
    const QRect name = NameRect();
    painter.fillRect(name, background);
    if (!id_.empty()) {
        painter.setPen(Qt::black);
        painter.setFont(listwnd::DialogFont(true, 9));
        painter.drawText(name, Qt::AlignCenter | Qt::TextSingleLine, platform::FromCp949(nickname_));
    }
}

void CChatPictureDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (NameRect().contains(at)) {
        setCursor(handCursor_);
    } else if (PictureRect().contains(at)) {
        setCursor(pictureCursor_);
    } else {
        unsetCursor();
    }
}

void CChatPictureDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Clicked(PictureRect().contains(event->position().toPoint()));
    }
}

// The checks run in order of precedence: a busy lobby swallows the click, then an open input box
// or list comes forward, and only then does the box act. A box without a loaded picture, such as
// an empty one, does nothing.
void CChatPictureDlg::Clicked(bool onPicture) {
    if (owner_.IsBusy()) {
        return;
    }
    if (CRerivInputDlg* input = owner_.InputBox()) {
        input->raise();
        input->activateWindow();
        return;
    }
    // An open record list (for the name only), user list or expression list comes forward instead.
    if (QWidget* records = onPicture ? nullptr : owner_.RecordList()) {
        records->raise();
        records->activateWindow();
        return;
    }
    if (owner_.Lookups() && owner_.Lookups()->ForwardPagedList()) {
        return;
    }
    if (picture_.isNull()) {
        return;
    }
    // On the member's own picture the game request opens with an empty opponent, as nobody is
    // chosen yet.
    const bool own = id_ == owner_.MemberId();
    if (onPicture) {
        OpenGameRequest(own ? std::string() : id_);
        return;
    }
    QMenu menu(this);
    QAction* idItem = menu.addAction(QStringLiteral("ID : %1").arg(platform::FromCp949(id_)));
    idItem->setData(kIdItem);
    for (const MenuItem& item :
         own ? std::span<const MenuItem>(kOwnItems) : std::span<const MenuItem>(kOtherItems)) {
        menu.addAction(platform::FromCp949(item.text))->setData(item.command);
    }
    // Set only while the menu is up, so the name area shows which box the menu belongs to; both
    // changes need a repaint of their own.
    pressed_ = true;
    update(NameRect());
    QAction* chosen = platform::TrackPopupMenu(menu, QCursor::pos());
    pressed_ = false;
    update(NameRect());
    if (chosen) {
        RunMenuCommand(chosen->data().toInt());
    }
}

// Cases that break have built a request, which is sent at the end and marks the lobby busy; cases
// that return are handled in the lobby and must not reach that end with an empty request.
void CChatPictureDlg::RunMenuCommand(int command) {
    std::string request;
    switch (command) {
    case 1903:
    case 1924:
        request = "PF|" + id_ + "|";
        break;
    case 1905:
        owner_.DoMemo({});
        return;
    case 1926:
        owner_.DoMemo(id_);
        return;
    case 1904:
        owner_.Lookups()->OpenSettingsDialog(1);
        return;
    case 1907:
        owner_.CommandWnd().OnMenuCommand(1832);
        return;
    case 1923:
        OpenGameRequest(id_);
        return;
    case 1906:
        // The lobby's find-room command looks up the member's own room.
        owner_.SetFindKind(2);
        owner_.PostMessage(WM_COMMAND, LobbyCommand::Find);
        return;
    case 1908:
        request = "ME|Y|";
        break;
    case 1909:
        request = "ME|N|";
        break;
    case 1910:
        request = "E|";
        break;
    case 1911:
        request = "NE|";
        break;
    case 1925:
        request = "U|" + nickname_ + "|";
        break;
    case 1927:
        request = "O|S|" + nickname_ + "|";
        break;
    case 1928:
        request = "O|R|";
        break;
    default:
        return;
    }
    owner_.SendRequest(1, request.c_str());
    owner_.SetBusy(true);
}

void CChatPictureDlg::OpenGameRequest(const std::string& opponent) {
    if (CWaitRoomToolBar* toolbar = owner_.ToolBar()) {
        toolbar->OpenGameRequest(opponent);
    }
}

// CChatPictureStrip.

CChatPictureStrip::CChatPictureStrip(CWaitRoomWnd& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    // The strip is each box's Qt parent and deletes it, so the array holds plain pointers.
    for (auto& box : boxes_) {
        box = new CChatPictureDlg(*this, owner);
    }
}

// With all ten boxes taken a further member is dropped and count_ stays at 10, which keeps Box
// within the array.
void CChatPictureStrip::AddMember(const std::string& id, const std::string& nickname,
                                  const std::string& letter) {
    if (count_ >= kBoxes) {
        return;
    }
    Box(count_).SetMember(id, nickname, letter);
    if (!id.empty() && id == owner_.MemberId()) {
        owner_.SetOwnNickname(nickname);
    }
    if (letter.find('Z') != std::string::npos) {
        owner_.ShowShortNotice(nickname + chatcommon_text::kPhotoWithdrawn);
    }
    ++count_;
}

// Looks only at the first count_ boxes, so an empty ID cannot match an unused box. With duplicates
// the leftmost one is found.
int CChatPictureStrip::IndexById(const std::string& id) const {
    for (int i = 0; i < count_; ++i) {
        if (boxes_[static_cast<std::size_t>(i)]->Id() == id) {
            return i;
        }
    }
    return -1;
}

int CChatPictureStrip::IndexByNickname(const std::string& nickname) const {
    for (int i = 0; i < count_; ++i) {
        if (boxes_[static_cast<std::size_t>(i)]->Nickname() == nickname) {
            return i;
        }
    }
    return -1;
}

void CChatPictureStrip::SetNickname(const std::string& id, const std::string& nickname) {
    if (const int k = IndexById(id); k >= 0) {
        Box(k).SetNickname(nickname);
    }
}

void CChatPictureStrip::ChangePicture(const std::string& id, const std::string& letter) {
    if (const int k = IndexById(id); k >= 0) {
        Box(k).ChangePicture(id, letter);
    }
}

// Closes the gap by copying the members to the right, clearing and refilling. With five members
// and k = 1, boxes 2 to 4 are copied, 1 to 4 cleared, 1 to 3 refilled, and box 4 stays empty.
void CChatPictureStrip::RemoveMember(const std::string& id) {
    const int k = IndexById(id);
    if (k < 0) {
        return;
    }
    for (CChatPictureDlg* box : boxes_) {
        box->SetHighlight(false);
    }
    struct Member {
        std::string id, nickname, letter;
    };
    // These must be copies: Clear empties the very strings that Id, Nickname and Letter refer to.
    std::vector<Member> after;
    for (int i = k + 1; i < count_; ++i) {
        after.push_back({Box(i).Id(), Box(i).Nickname(), Box(i).Letter()});
    }
    for (int i = k; i < count_; ++i) {
        Box(i).Clear();
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Goes to the box directly, not through AddMember, which would raise count_ and show the
        // photo notice again. A smiley running in a moved box ends here.
        Box(k + static_cast<int>(i)).SetMember(after[i].id, after[i].nickname, after[i].letter);
    }
    --count_;
}

void CChatPictureStrip::Highlight(const std::string& nickname) {
    const int k = IndexByNickname(nickname);
    if (k < 0) {
        return;
    }
    // Off comes before on: when the same member speaks twice both calls reach one box, and the
    // other order would leave it dark.
    Box(highlighted_).SetHighlight(false);
    Box(k).SetHighlight(true);
    highlighted_ = k;
}

void CChatPictureStrip::PlaySmiley(const std::string& nickname, int command) {
    if (const int k = IndexByNickname(nickname); k >= 0) {
        Box(k).PlaySmiley(command);
    }
}

void CChatPictureStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(207, 200, 207));
}

// Each box starts 3 pixels after the one before it; boxes 88 wide would stand at 3, 94 and 185.
// The strip's own width is not considered.
void CChatPictureStrip::resizeEvent(QResizeEvent*) {
    int x = kGap;
    for (CChatPictureDlg* box : boxes_) {
        box->move(x, kGap);
        x += box->width() + kGap;
    }
}

} // namespace reriv
