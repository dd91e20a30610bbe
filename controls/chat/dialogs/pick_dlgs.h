// pick_dlgs.h: three small dialogs that ask the member for something the chat control then acts on:
// CChatFindRoomDlg 2091 (a member ID, a room title or a room number for a room search),
// CChatPictureSelectDlg 3074 (one of twenty character pictures, with a preview following the
// focus) and CChatPhraseDlg 3011 (the ten quick phrases of Alt+1 to Alt+0).
#pragma once

#include "controls/chat/dialogs/command_dialog.h"

#include <QImage>
#include <QPushButton>
#include <array>

class QLabel;

class CChatFindRoomDlg : public CChatCommandDialog {
public:
    static constexpr int kTemplate = 2091;
    static constexpr unsigned kOkCommand = 33337;
    static constexpr unsigned kCloseCommand = 33338;
    CChatFindRoomDlg(CChatCtrl& owner, int mode);
    // 1822 by ID, 1825 by title, 1826 by room number.
    void SetMode(int mode);
    int Mode() const { return mode_; }
    chat_request::CommandFields Fields() const override { return {entered_, {}, true, mode_}; }
    QLineEdit* Edit() const { return edit_; }
    std::string Hint() const;
    void OnOK() override;
    void OnCancel() override { PostCommand(kCloseCommand); }

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    int mode_ = 1822;
    std::string entered_;
    QLabel* prompt_;
    QLabel* hint_;
    QLineEdit* edit_;
};

// A picture button (3075-3094) or the preview (3095): white, then the picture scaled over it.
class CChatPictureButton : public QPushButton {
public:
    // owner: asked for its fixed palette before every drawing (true-colour painting needs none).
    CChatPictureButton(CChatCtrl& owner, QWidget* parent, const QImage& picture)
        : QPushButton(parent), owner_(owner), picture_(picture) {}
    void SetPicture(const QImage& picture) {
        picture_ = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CChatCtrl& owner_;
    QImage picture_;
};

class CChatPictureSelectDlg : public CChatCommandDialog {
public:
    static constexpr int kTemplate = 3074;
    static constexpr int kPictures = 20;
    static constexpr unsigned kOkCommand = 33361;
    static constexpr unsigned kCloseCommand = 33362;
    explicit CChatPictureSelectDlg(CChatCtrl& owner);
    // Loads the twenty pictures from the image folder and picture 0 into the preview.
    void LoadPictures();
    // mode: the chosen index 0-19 (picture letter 'A' + index).
    chat_request::CommandFields Fields() const override { return {chosenPath_, {}, true, chosen_}; }
    int ChosenIndex() const { return chosen_; }
    bool IsLoaded(int i) const { return !pictures_[static_cast<std::size_t>(i)].isNull(); }
    const QImage& Preview() const { return preview_; }
    CChatPictureButton* Button(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    void OnOK() override { PostClose(kOkCommand); }
    void OnCancel() override { PostClose(kCloseCommand); }

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    // A loaded picture's button took the focus: it becomes the choice and the preview follows.
    void Choose(int i);

    std::array<CChatPictureButton*, kPictures> buttons_{};
    std::array<QImage, kPictures> pictures_;
    std::array<std::string, kPictures> paths_;
    CChatPictureButton* previewButton_;
    QImage preview_;
    std::string chosenPath_;
    int chosen_ = 0;
};

class CChatPhraseDlg : public CChatCommandDialog {
public:
    static constexpr int kTemplate = 3011;
    static constexpr unsigned kOkCommand = 33361;
    static constexpr unsigned kCloseCommand = 33362;
    explicit CChatPhraseDlg(CChatCtrl& owner);
    std::vector<std::string> Phrases() const override { return phrases_; }
    QLineEdit* Edit(int i) const { return edits_[static_cast<std::size_t>(i)]; }
    void OnOK() override;
    void OnCancel() override { PostClose(kCloseCommand); }
    void OnFocusStep() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    std::array<QLineEdit*, 10> edits_{};
    std::vector<std::string> phrases_;
};
