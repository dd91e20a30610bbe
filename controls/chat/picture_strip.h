// picture_strip.h: CChatPictureStrip, the row of up to ten participants above a room's
// conversation: each CChatPictureDlg shows a participant's character picture (or photo) with the
// nickname under it, highlights the current speaker, plays an action's smiley picture as a short
// zoom (six views 70 ms apart, then the whole picture for five seconds), and opens the action menu
// (on the picture) or the participant's user menu (on the name). Participants fill the windows
// from the left in the order they were added; removing one shifts the rest left.
#pragma once

#include "platform/core/messages.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <string>

class CChatCtrl;
class CChatPictureStrip;
class QMenu;

class CChatPictureDlg : public QWidget, public MessageWindow {
public:
    static constexpr int kTemplate = 2301;
    static constexpr UINT_PTR kTimer = 525;
    static constexpr UINT kStepMs = 70;
    static constexpr UINT kHoldMs = 5000;
    static constexpr int kInsetX = 30;
    static constexpr int kInsetY = 24;

    CChatPictureDlg(CChatPictureStrip& strip, CChatCtrl& owner);

    void SetPerson(const std::string& id, const std::string& nickname, const std::string& letter);
    void SetNickname(const std::string& nickname);
    void ReloadPicture(const std::string& id, const std::string& letter);
    void ReleasePicture();
    void PlayAction(int command);
    void SetSpeaking(bool speaking);

    const std::string& Id() const { return id_; }
    const std::string& Nickname() const { return nickname_; }
    const std::string& Letter() const { return letter_; }
    const std::string& PicturePath() const { return path_; }
    bool IsLoaded() const { return !picture_.isNull(); }
    bool IsSpeaking() const { return speaking_; }
    bool IsAnimating() const { return animating_; }
    // The part of the picture drawn during the zoom.
    QRect ClipRect() const { return clip_; }

    // The menus a click opens: the action menu 1951 on the picture, 1881 (own) or 1901 on the name.
    void FillActionMenu(QMenu& menu) const;
    void FillUserMenu(QMenu& menu) const;
    void RunMenuCommand(int command);
    // A click on the picture (true) or the name; does nothing while the control is busy.
    void Clicked(bool onPicture);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LoadPicture(const std::string& path);
    QRect PictureRect() const;
    QRect NameRect() const;

    CChatPictureStrip& strip_;
    CChatCtrl& owner_;
    std::string id_;
    std::string nickname_;
    std::string letter_;
    std::string path_;
    QImage picture_;
    bool speaking_ = false;
    bool menuShown_ = false;
    bool animating_ = false;
    QRect clip_;
    int insetX_ = kInsetX;
    int insetY_ = kInsetY;
};

class CChatPictureStrip : public QWidget {
public:
    static constexpr int kWindows = 10;

    CChatPictureStrip(CChatCtrl& owner, unsigned id);

    void AddPerson(const std::string& nickname, const std::string& id, const std::string& letter);
    void RenameById(const std::string& id, const std::string& nickname);
    void ReloadPictureById(const std::string& id, const std::string& letter);
    void RemoveById(const std::string& id);
    void HighlightSpeaker(const std::string& nickname);
    void PlayActionOf(const std::string& nickname, int command);
    int FindById(const std::string& id) const;
    int FindByNickname(const std::string& nickname) const;

    int Used() const { return used_; }
    CChatPictureDlg& Window(int index) { return *windows_[static_cast<std::size_t>(index)]; }
    // The height the room's layout gives the strip.
    int StripHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CChatCtrl& owner_;
    std::array<CChatPictureDlg*, kWindows> windows_{};
    int used_ = 0;
    int speaker_ = -1;
};
