// picture_strip.cpp: the member boxes, their pictures, the smiley's growth and the strip's row.
#include "controls/reriv/waitroom/picture_strip.h"

#include "animimage/imaging.h"
#include "chatcommon/common_texts.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/picture_paths.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/sound/wave_play.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <QMouseEvent>
#include <QPainter>
#include <vector>

namespace reriv {
namespace {

constexpr int kWidthDu = 44;
constexpr int kPictureHeightDu = 41;
constexpr int kNameHeightDu = 12;
constexpr int kGap = 3;

DialogUnits Units() {
    return DialogUnits(listwnd::DialogFont(true, 9));
}

} // namespace

// CChatPictureDlg.

CChatPictureDlg::CChatPictureDlg(CChatPictureStrip& strip, CWaitRoomWnd& owner)
    : QWidget(&strip), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = Units();
    setFixedSize(du.X(kWidthDu), du.Y(kPictureHeightDu + kNameHeightDu));
    setMouseTracking(true);
}

QRect CChatPictureDlg::PictureRect() const {
    return QRect(0, 0, width(), Units().Y(kPictureHeightDu));
}

QRect CChatPictureDlg::NameRect() const {
    const int top = Units().Y(kPictureHeightDu);
    return QRect(0, top, width(), height() - top);
}

void CChatPictureDlg::Load(const std::string& path) {
    path_ = path;
    picture_ = path.empty() ? QImage() : animimage::LoadBitmap(path, 8);
}

void CChatPictureDlg::StopAnimation() {
    KillTimer(kTimer);
    animating_ = false;
    stepX_ = kStepX;
    stepY_ = kStepY;
}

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
        animation_ = QRect();
        SetTimer(kTimer, kStepMs);
    }
    if (CTts* speech = owner_.Tts()) {
        speech->TextToSpeechStop();
    }
    if (!sound.empty()) {
        platform::PlayWaveFromFile(sound, false);
    }
    update(PictureRect());
}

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
    animation_ =
        QRect(QPoint(stepX_, stepY_), QPoint(picture_.width() - stepX_ - 1, picture_.height() - stepY_ - 1));
    stepX_ -= 5;
    stepY_ -= 4;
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
        if (animating_ && animation_.isValid()) {
            // The part of the picture shown so far, stretched as the whole picture is.
            const double sx = double(pictureRect.width()) / picture_.width();
            const double sy = double(pictureRect.height()) / picture_.height();
            const QRect target(int(animation_.left() * sx), int(animation_.top() * sy),
                               int(animation_.width() * sx), int(animation_.height() * sy));
            animimage::PaintBitmap(painter, picture_, animation_, target);
        } else if (!animating_) {
            animimage::PaintBitmap(painter, picture_, whole, pictureRect);
        }
    }
    QColor background(208, 215, 208);
    if (highlight_) {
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
        setCursor(RerivHandCursor());
    } else if (PictureRect().contains(at)) {
        setCursor(RerivPictureCursor());
    } else {
        unsetCursor();
    }
}

// CChatPictureStrip.

CChatPictureStrip::CChatPictureStrip(CWaitRoomWnd& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    for (auto& box : boxes_) {
        box = new CChatPictureDlg(*this, owner);
    }
}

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
    std::vector<Member> after;
    for (int i = k + 1; i < count_; ++i) {
        after.push_back({Box(i).Id(), Box(i).Nickname(), Box(i).Letter()});
    }
    for (int i = k; i < count_; ++i) {
        Box(i).Clear();
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        Box(k + static_cast<int>(i)).SetMember(after[i].id, after[i].nickname, after[i].letter);
    }
    --count_;
}

void CChatPictureStrip::Highlight(const std::string& nickname) {
    const int k = IndexByNickname(nickname);
    if (k < 0) {
        return;
    }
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

void CChatPictureStrip::resizeEvent(QResizeEvent*) {
    int x = kGap;
    for (CChatPictureDlg* box : boxes_) {
        box->move(x, kGap);
        x += box->width() + kGap;
    }
}

} // namespace reriv
