// filter_edit.h: CFilterEdit, the edit inside the connect dialog's member-ID combo box
// (combo.setLineEdit(new CFilterEdit)). Enter presses the dialog's OK button; Tab moves on through
// the dialog as in any of its controls.
#pragma once

#include <QLineEdit>

class CFilterEdit : public QLineEdit {
public:
    explicit CFilterEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
