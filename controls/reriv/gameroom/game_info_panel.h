// game_info_panel.h: CGameInfoPanel (child 2003 of the play view), the game room's information
// panel in template 2003's dialog units: title, room number and state, the two turn pictures,
// players, captured stones, clocks, status line, game date, the per-move stopwatch, remaining
// byo-yomi counts, move number, last move and message line. It shows what the reader extracted
// when the play view sends WM_PANEL_UPDATE or WM_PANEL_CLOCK. Texts are CP949.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <string>

class QLabel;

namespace reriv {

struct GameFields;
class CPlayView;

// An owner-drawn bitmap button: its up picture, or its down picture while pressed.
class CTurnButton : public QAbstractButton {
public:
    CTurnButton(QWidget* parent, int id);
    void SetBitmaps(int up, int down);
    int Up() const { return up_; }
    int Down() const { return down_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int up_ = 0;
    int down_ = 0;
    QPixmap upPicture_;
    QPixmap downPicture_;
};

class CGameInfoPanel : public QWidget {
public:
    static constexpr int kId = 2003;

    // A click on a turn picture or a key moves the focus to the view's input window; a left press
    // on the panel's left edge starts the view's divider drag.
    explicit CGameInfoPanel(CPlayView& view);
    // WM_PANEL_UPDATE: every text field and the two numbers.
    void ShowFields(const GameFields& fields);
    // WM_PANEL_CLOCK: the two clocks and the stopwatch.
    void ShowClocks(const GameFields& fields, int stopwatch);
    void SetTurnPictures(int blackUp, int blackDown, int whiteUp, int whiteDown);
    // The text of control id (CP949).
    std::string Text(int id) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetText(int id, const std::string& text);

    CPlayView& view_;
    CTurnButton* black_;
    CTurnButton* white_;
};

} // namespace reriv
