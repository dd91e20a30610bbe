// profile_layout.h: placing the controls of the profile dialogs and pages by id in dialog units, with
// their CP949 texts. Every control is named by its id, so that tests and the code find it alike.
#pragma once

#include "veskutil/dialogunits.h"

#include <QRect>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace profile_layout {

// A control without an id (0) stays unnamed.
QLabel* Label(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect);
QGroupBox* Group(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect);
QPushButton* Button(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect);
QCheckBox* Check(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect);
// A radio button that a click always leaves checked; unchecking the others of its group is left to
// the dialog (the button is not exclusive on its own).
QRadioButton* Radio(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect);
// maxChars 0: no limit.
QLineEdit* Edit(QWidget* parent, const DialogUnits& du, int id, int maxChars, QRect rect);
// A drop-down list (not editable).
QComboBox* DropList(QWidget* parent, const DialogUnits& du, int id, QRect rect);
QListWidget* List(QWidget* parent, const DialogUnits& du, int id, QRect rect);
// The dialog's OK (the default button, running onOk) at x okX and Cancel (rejecting) at cancelX, both
// 50 by 14 on row y.
void OkCancel(QDialog* dialog, const DialogUnits& du, int okX, int cancelX, int y,
              std::function<void()> onOk);

// Letters typed into the edit become capitals.
void MakeUpperCase(QLineEdit* edit);
// Only digits can be typed into the edit.
void MakeDigitsOnly(QLineEdit* edit);

} // namespace profile_layout
