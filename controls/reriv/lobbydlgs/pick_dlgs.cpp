// pick_dlgs.cpp: the picture choice and the quick-phrase editor.
#include "controls/reriv/lobbydlgs/pick_dlgs.h"

#include "animimage/imaging.h"
#include "chatcommon/command_dlgs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lookup_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/picture_paths.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace reriv {

namespace {

using namespace reriv_lookup_text;

// An empty path gives a null image without calling the loader. The rest of the code reads a null
// image as "not loaded": the button paints plain white and IsLoaded answers false.
QImage LoadPicture(const std::string& path) {
    return path.empty() ? QImage() : animimage::LoadBitmap(path, 8);
}

} // namespace

// CPictureButton.

CPictureButton::CPictureButton(CPictureSelectDlg& dialog, int index, QWidget* parent)
    : QPushButton(parent), dialog_(dialog), index_(index) {
    // Qt lets a focused auto-default button take over the default role. Turning that off here
    // leaves it with the OK button.
    setAutoDefault(false);
    // The choice is made as the button goes down, not on release. The preview is built with index
    // -1, so pressing it reaches Select and is rejected there.
    connect(this, &QPushButton::pressed, this, [this] { dialog_.Select(index_); });
}

void CPictureButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

// The base class is not called, so no button frame or focus mark is drawn. The picture is
// stretched to the whole button, without keeping its proportions.
void CPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_.isNull()) {
        painter.drawImage(rect(), picture_);
    }
}

// Moving through the pictures with the keyboard also chooses them. A mouse press that brings the
// focus with it runs Select twice for the same index, which ends in the same choice.
void CPictureButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    dialog_.Select(index_);
}

// CPictureSelectDlg.

CPictureSelectDlg::CPictureSelectDlg(CWaitRoomWnd& owner)
    : CLobbyDialog(owner, kTemplate, kPictureCaption, 236, 232) {
    const DialogUnits& du = Units();
    QLabel* text = listwnd::AddStatic(this, du, 0, kPictureText, 7, 7, 150, 30);
    text->setWordWrap(true);
    // Twenty buttons in rows of four, in dialog units. Picture 5 falls in column 1, row 1, so it
    // sits at x = 7 + 38 = 45 and y = 42 + 36 = 78 and is named 3577.
    for (int i = 0; i < kPictures; ++i) {
        auto* button = new CPictureButton(*this, i, this);
        button->setObjectName(QString::number(kFirstButton + i));
        button->setGeometry(du.Rect(7 + (i % 4) * 38, 42 + (i / 4) * 36, 33, 34));
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    preview_ = new CPictureButton(*this, -1, this);
    preview_->setObjectName(QString::number(kPreviewId));
    preview_->setGeometry(du.Rect(164, 42, 64, 62));
    preview_->setFocusPolicy(Qt::NoFocus);
    QPushButton* ok = AddButton(1, reriv_text::kOk, 170, 186, 56, 14);
    QPushButton* cancel = AddButton(2, reriv_text::kCancel, 170, 206, 56, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    CentreOnLobby();
}

// The constructor does not call this, so the buttons stay white until it runs. The letter follows
// the index: 0 gives 'A', 10 gives 'K', 19 gives 'T'. A path is kept even when its picture fails
// to load. selected_ and selectedPath_ are left alone, as only Select writes them.
void CPictureSelectDlg::LoadPictures() {
    const CChatSession& session = Owner().Session();
    const std::string imageDir = session.GetImageDir();
    for (int i = 0; i < kPictures; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        paths_[static_cast<std::size_t>(i)] = MemberPicturePath(imageDir, {}, {}, letter);
        buttons_[static_cast<std::size_t>(i)]->SetPicture(LoadPicture(paths_[static_cast<std::size_t>(i)]));
    }
    preview_->SetPicture(LoadPicture(paths_[0]));
    previewLoaded_ = !preview_->Picture().isNull();
    update();
}

// With null images in place IsLoaded is false for each index, so Select ignores clicks until
// LoadPictures runs again. The paths and the last choice are kept and can still be read.
void CPictureSelectDlg::FreePictures() {
    for (CPictureButton* button : buttons_) {
        button->SetPicture(QImage());
    }
    preview_->SetPicture(QImage());
    previewLoaded_ = false;
}

void CPictureSelectDlg::Select(int index) {
    // The range is tested first because IsLoaded indexes the button array without a check. A
    // picture that did not load cannot be chosen, and the earlier choice then stands.
    if (index < 0 || index >= kPictures || !IsLoaded(index)) {
        return;
    }
    selected_ = index;
    selectedPath_ = paths_[static_cast<std::size_t>(index)];
    // A preview that never loaded stays white.
    if (previewLoaded_) {
        preview_->SetPicture(LoadPicture(selectedPath_));
    }
}

void CPictureSelectDlg::OnOK() {
    PostToLobby(LobbyCommand::PictureOrPhrases);
}

void CPictureSelectDlg::OnCancel() {
    PostToLobby(LobbyCommand::ClosePictureOrPhrases);
}

// CPhraseEditDlg.

CPhraseEditDlg::CPhraseEditDlg(CWaitRoomWnd& owner)
    : CLobbyDialog(owner, kTemplate, kPhraseCaption, 240, 200) {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, kPhraseHeading, 7, 6, 120, 9);
    for (int i = 0; i < kPhrases; ++i) {
        char label[8];
        // The modulo turns the tenth label into the 0 key: i = 0 gives ALT+1, i = 9 gives ALT+0.
        std::snprintf(label, sizeof label, "ALT+%d", (i + 1) % 10);
        listwnd::AddStatic(this, du, 0, label, 7, 20 + i * 15, 30, 9);
        QLineEdit* edit = listwnd::AddEdit(this, du, kFirstEdit + i, 40, 18 + i * 15, 193, 12);
        // The limit is in bytes, not characters. A Hangul syllable takes two bytes in CP949, so
        // 255 bytes hold at most 127 of them.
        chatcommon::LimitEditBytes(*edit, kPhraseBytes);
        edit->setText(platform::FromCp949(owner.Phrases()[static_cast<std::size_t>(i)]));
        new CKeyEdit(*this, 57, *edit);
        edits_[static_cast<std::size_t>(i)] = edit;
    }
    QPushButton* ok = AddButton(1, reriv_text::kOk, 64, 176, 50, 14);
    QPushButton* cancel = AddButton(2, reriv_text::kCancel, 126, 176, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    CentreOnLobby();
}

// The texts are copied before the command is posted, so Phrases() is already up to date when the
// lobby handles it. Cancel does not touch texts_.
void CPhraseEditDlg::OnOK() {
    for (int i = 0; i < kPhrases; ++i) {
        texts_[static_cast<std::size_t>(i)] = platform::ToCp949(edits_[static_cast<std::size_t>(i)]->text());
    }
    PostToLobby(LobbyCommand::PictureOrPhrases);
}

void CPhraseEditDlg::OnCancel() {
    PostToLobby(LobbyCommand::ClosePictureOrPhrases);
}

void CPhraseEditDlg::OnTabKey() {
    for (int i = 0; i < kPhrases; ++i) {
        if (edits_[static_cast<std::size_t>(i)]->hasFocus()) {
            // The return must follow the move: without it the loop would go on, find the newly
            // focused field and move again. From the last field, (9 + 1) % 10 leads back to 0. If
            // none of the fields has the focus, nothing happens.
            edits_[static_cast<std::size_t>((i + 1) % kPhrases)]->setFocus();
            return;
        }
    }
}

} // namespace reriv
