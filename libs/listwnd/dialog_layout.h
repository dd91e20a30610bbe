// dialog_layout.h: the list windows' dialog fonts and the helpers that place their controls by id
// in dialog units. Texts are CP949; a control's id is its object name.
#pragma once

#include "veskutil/dialogunits.h"

#include <QFont>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace listwnd {

// "굴림" (proportional) or "굴림체" (fixed) at the point size; the Nanum faces stand in.
QFont DialogFont(bool fixed, int points);

// Sets the dialog's font and caption and its size in dialog units; the units of its font.
DialogUnits SetUpDialog(QWidget* dialog, const QFont& font, const char* caption, int width, int height);

// Centres the window on its parent, or on the screen without one.
void CenterWindow(QWidget* window);

// The widget named by id among dialog's descendants, or null.
QWidget* Item(const QWidget* dialog, int id);
template <typename T> T* ItemAs(const QWidget* dialog, int id) {
    return qobject_cast<T*>(Item(dialog, id));
}

QLabel* AddStatic(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                  int h);
QLineEdit* AddEdit(QWidget* dialog, const DialogUnits& du, int id, int x, int y, int w, int h);
QPushButton* AddButton(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                       int h);
QCheckBox* AddCheckBox(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                       int h);
QRadioButton* AddRadio(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                       int h);
QGroupBox* AddGroup(QWidget* dialog, const DialogUnits& du, const char* text, int x, int y, int w, int h);

} // namespace listwnd
