// board_pattern_dlg.cpp: the pattern dialog in dialog units of 9-point "굴림체"; its pictures are
// loaded on opening and freed on closing.
#include "controls/reriv/gameroom/board_pattern_dlg.h"

#include "controls/reriv/gameroom/board_pictures.h"
#include "controls/reriv/gameroom/board_view.h"
#include "controls/reriv/gameroom/play_texts.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_resources.h"
#include "listwnd/dialog_layout.h"

#include <QLabel>
#include <QPushButton>

namespace reriv {

// Builds the pattern window once and reuses it for each opening. Open loads the pictures and picks
// the stored pattern; a thumbnail click goes through Choose, which changes the selection and the
// preview and leaves the board alone. OnOK is the step that hands the selection to the board and
// the profile. Closing ends in reject, which drops the pictures until the next Open.
CBoardPatternDlg::CBoardPatternDlg(QWidget* playView, CBoardView& board)
    : QDialog(playView, Qt::Dialog), board_(board) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), reriv_text::kPatternCaption, 221, 178);
    QLabel* hint = listwnd::AddStatic(this, du, -1, reriv_text::kPatternHint, 24, 11, 120, 30);
    hint->setWordWrap(true);
    preview_ = new QPushButton(this);
    preview_->setObjectName(QString::number(kPreview));
    preview_->setGeometry(du.Rect(152, 7, 49, 34));
    listwnd::AddGroup(this, du, reriv_text::kPatternGroup, 7, 47, 207, 101);
    constexpr int kColumns[] = {18, 56, 94, 132, 170};
    for (int i = 0; i < 10; ++i) {
        QPushButton* button = new QPushButton(this);
        button->setObjectName(QString::number(kFirstButton + i));
        // The column comes from i % 5 and the row from i < 5: button 7 stands at column 94 in the
        // lower row at 103.
        button->setGeometry(du.Rect(kColumns[i % 5], i < 5 ? 65 : 103, 33, 34));
        connect(button, &QPushButton::clicked, this, [this, i] { Choose(i); });
        buttons_[i] = button;
    }
    QPushButton* ok = listwnd::AddButton(this, du, 2019, reriv_text::kOk, 48, 156, 50, 15);
    QPushButton* cancel = listwnd::AddButton(this, du, 2002, reriv_text::kCancel, 124, 156, 50, 15);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    setModal(false);
}

void CBoardPatternDlg::Open() {
    if (isVisible()) {
        return;
    }
    for (int i = 0; i < 10; ++i) {
        const QPixmap picture = RerivBitmap(kFirstBitmap + i);
        buttons_[i]->setIcon(picture);
        buttons_[i]->setIconSize(buttons_[i]->size() - QSize(6, 6));
    }
    // Starting from the profile discards a choice that was previewed earlier but not confirmed;
    // StoredTileNumber keeps it within the ten pictures.
    Choose(StoredTileNumber());
    show();
    raise();
}

void CBoardPatternDlg::Choose(int pattern) {
    selection_ = pattern;
    preview_->setIcon(RerivBitmap(kFirstBitmap + pattern));
    preview_->setIconSize(preview_->size() - QSize(6, 6));
}

void CBoardPatternDlg::OnOK() {
    // The tile must be set before RepaintBoard, which redraws the kept image with the board's
    // current tile.
    board_.SetTile(selection_);
    StoreTileNumber(selection_);
    board_.RepaintBoard();
    // QDialog turns closing a visible dialog into reject(), so the pictures are freed on this path
    // too.
    close();
}

void CBoardPatternDlg::FreePictures() {
    for (QPushButton* button : buttons_) {
        button->setIcon(QIcon());
    }
    preview_->setIcon(QIcon());
}

void CBoardPatternDlg::reject() {
    FreePictures();
    QDialog::reject();
}

} // namespace reriv
