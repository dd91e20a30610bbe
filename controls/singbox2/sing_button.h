// sing_button.h: the karaoke dialog's owner-drawn bitmap buttons: an "up" and a "down" picture
// from the module's resources, the button sized to the picture. A click posts WM_COMMAND with the
// button's id to the dialog.
#pragma once

#include "platform/core/messages.h"

#include <QAbstractButton>
#include <QImage>

namespace singbox2 {

class CSingButton : public QAbstractButton {
public:
    CSingButton(QWidget* parent, HWND dialog, int id, const QRect& rect, const QImage& up,
                const QImage& down);
    int id() const { return id_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    QImage up_;
    QImage down_;
};

} // namespace singbox2
