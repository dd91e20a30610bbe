// pick_dlgs.h: two modeless dialogs of the lobby's "설정" menu: CPictureSelectDlg (3571 "그림선택"),
// twenty character pictures of the image folder's "reriv" folder (MAN01-10 the letters 'A' to 'J',
// WOMAN01-10 'K' to 'T') with a preview of the chosen one, and CPhraseEditDlg (3501 "상용어구
// 등록"), the ten quick phrases that Alt+1 .. Alt+0 send. "확인" posts 33391 to the lobby, which
// applies the choice; "취소" and the close box post 33392. Texts are CP949.
#pragma once

#include "controls/reriv/lobbydlgs/lobby_dialog.h"

#include <QImage>
#include <QPushButton>
#include <array>
#include <string>

class QLineEdit;

namespace reriv {

class CPictureSelectDlg;

// An owner-drawn picture button: white, with its picture when one is loaded.
class CPictureButton : public QPushButton {
public:
    CPictureButton(CPictureSelectDlg& dialog, int index, QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CPictureSelectDlg& dialog_;
    int index_;
    QImage picture_;
};

class CPictureSelectDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3571;
    static constexpr int kFirstButton = 3572;
    static constexpr int kPreviewId = 3592;
    static constexpr int kPictures = 20;

    explicit CPictureSelectDlg(CWaitRoomWnd& owner);
    // Loads the twenty pictures and the preview (picture 0).
    void LoadPictures();
    void FreePictures();
    // A loaded picture drawn selected or focused becomes the choice and the preview.
    void Select(int index);
    int SelectedIndex() const { return selected_; }
    const std::string& SelectedPath() const { return selectedPath_; }
    const std::string& PicturePath(int index) const { return paths_[static_cast<std::size_t>(index)]; }
    bool IsLoaded(int index) const { return !buttons_[static_cast<std::size_t>(index)]->Picture().isNull(); }
    const QImage& Preview() const { return preview_->Picture(); }
    CPictureButton* PictureButton(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    std::array<CPictureButton*, kPictures> buttons_{};
    std::array<std::string, kPictures> paths_;
    CPictureButton* preview_;
    bool previewLoaded_ = false;
    int selected_ = 0;
    std::string selectedPath_;
};

class CPhraseEditDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3501;
    static constexpr int kFirstEdit = 3502;
    static constexpr int kPhrases = 10;
    // A phrase's limit in CP949 bytes, as the edit's text limit counts.
    static constexpr int kPhraseBytes = 255;

    explicit CPhraseEditDlg(CWaitRoomWnd& owner);
    // The ten texts read by "확인".
    const std::array<std::string, kPhrases>& Phrases() const { return texts_; }
    QLineEdit* Edit(int index) const { return edits_[static_cast<std::size_t>(index)]; }
    void OnOK() override;
    void OnCancel() override;
    // Tab: the next phrase, from the tenth back to the first.
    void OnTabKey() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    std::array<QLineEdit*, kPhrases> edits_{};
    std::array<std::string, kPhrases> texts_;
};

} // namespace reriv
