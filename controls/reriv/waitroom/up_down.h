// up_down.h: CUpDown, the small up-down arrow pair beside a dialog's number edit: a range and a
// position that the arrows step by one within the range, the new position reported to the dialog.
#pragma once

#include <QWidget>
#include <functional>
#include <utility>

class QToolButton;

namespace reriv {

class CUpDown : public QWidget {
public:
    CUpDown(QWidget* parent, int id);
    void SetRange(int low, int high);
    void SetPos(int pos);
    int Pos() const { return pos_; }
    // Called with the new position after an arrow changed it.
    void OnChanged(std::function<void(int)> changed) { changed_ = std::move(changed); }
    // One arrow press: +1 up, -1 down.
    void Step(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    int low_ = 0;
    int high_ = 100;
    int pos_ = 0;
    std::function<void(int)> changed_;
};

} // namespace reriv
