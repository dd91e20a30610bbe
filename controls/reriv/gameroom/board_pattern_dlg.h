// board_pattern_dlg.h: CBoardPatternDlg (2046 "바둑판 무늬 선택"), the choice of one of the ten
// wood patterns for the game room's board: ten thumbnail buttons (2008-2017) and a preview (2018);
// "확인" sets the board view's tile, stores the choice under "TILE"/"TILENUM" and repaints the
// board. The object lives as long as the play view; its window opens and closes any number of
// times. Texts are CP949.
#pragma once

#include <QDialog>

class QPushButton;

namespace reriv {

class CBoardView;

class CBoardPatternDlg : public QDialog {
public:
    static constexpr int kTemplate = 2046;
    static constexpr int kFirstButton = 2008;
    static constexpr int kPreview = 2018;
    static constexpr int kFirstBitmap = 1008;

    CBoardPatternDlg(QWidget* playView, CBoardView& board);
    // Opens the window with the stored pattern chosen; nothing when it is open.
    void Open();
    int Selection() const { return selection_; }
    void Choose(int pattern);
    void OnOK();

protected:
    // Closing (the close box, Esc, "취소" and after "확인") frees the pictures.
    void reject() override;

private:
    void FreePictures();

    CBoardView& board_;
    int selection_ = 0;
    QPushButton* buttons_[10] = {};
    QPushButton* preview_;
};

} // namespace reriv
