// picture_strip.h: CChatPictureStrip, the row of ten member boxes above the Go lobby's room chat
// (child 557), and CChatPictureDlg, one box: the member's picture over its nickname. The box of
// the member who spoke last is highlighted; a smiley of a member replaces that member's picture
// with the smiley, grown in six steps 70 ms apart, held five seconds and then replaced by the
// member's own picture again, and plays its sound. Members fill the boxes from the left in the
// order they came; one who leaves closes the gap. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <array>
#include <string>

namespace reriv {

class CWaitRoomWnd;
class CChatPictureStrip;

class CChatPictureDlg : public QWidget, public MessageWindow {
public:
    static constexpr int kTemplate = 3301;
    static constexpr UINT_PTR kTimer = 511;
    static constexpr UINT kStepMs = 70;
    static constexpr UINT kHoldMs = 5000;
    static constexpr int kStepX = 30;
    static constexpr int kStepY = 24;

    CChatPictureDlg(CChatPictureStrip& strip, CWaitRoomWnd& owner);

    void SetMember(const std::string& id, const std::string& nickname, const std::string& letter);
    void SetNickname(const std::string& nickname);
    void ChangePicture(const std::string& id, const std::string& letter);
    void Clear();
    void PlaySmiley(int command);
    void SetHighlight(bool on);

    const std::string& Id() const { return id_; }
    const std::string& Nickname() const { return nickname_; }
    const std::string& Letter() const { return letter_; }
    const std::string& PicturePath() const { return path_; }
    bool IsLoaded() const { return !picture_.isNull(); }
    bool IsHighlighted() const { return highlight_; }
    bool IsAnimating() const { return animating_; }
    // The part of the picture drawn while the smiley grows.
    QRect AnimationRect() const { return animation_; }
    QRect PictureRect() const;
    QRect NameRect() const;

    // A click on the picture opens the game request (another member as the opponent); a click on the
    // name opens the member's menu (own or another member's), whose command runs.
    void Clicked(bool onPicture);
    void RunMenuCommand(int command);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Load(const std::string& path);
    void StopAnimation();
    void OpenGameRequest(const std::string& opponent);

    CWaitRoomWnd& owner_;
    // Made once: the cursor follows every mouse move.
    QCursor handCursor_;
    QCursor pictureCursor_;
    std::string id_;
    std::string nickname_;
    std::string letter_;
    std::string path_;
    QImage picture_;
    bool highlight_ = false;
    bool pressed_ = false;
    bool animating_ = false;
    QRect animation_;
    int stepX_ = kStepX;
    int stepY_ = kStepY;
};

class CChatPictureStrip : public QWidget {
public:
    static constexpr unsigned kId = 557;
    static constexpr int kBoxes = 10;

    explicit CChatPictureStrip(CWaitRoomWnd& owner);

    void AddMember(const std::string& id, const std::string& nickname, const std::string& letter);
    void SetNickname(const std::string& id, const std::string& nickname);
    void ChangePicture(const std::string& id, const std::string& letter);
    void RemoveMember(const std::string& id);
    void Highlight(const std::string& nickname);
    void PlaySmiley(const std::string& nickname, int command);
    int IndexById(const std::string& id) const;
    int IndexByNickname(const std::string& nickname) const;

    int Count() const { return count_; }
    CChatPictureDlg& Box(int index) { return *boxes_[static_cast<std::size_t>(index)]; }
    // The height the room face gives the strip's boxes.
    int BoxHeight() const { return boxes_[0]->height(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    std::array<CChatPictureDlg*, kBoxes> boxes_{};
    int count_ = 0;
    int highlighted_ = 0;
};

} // namespace reriv
