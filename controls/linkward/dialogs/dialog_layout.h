// dialog_layout.h: the driver dialogs' font and the helpers that place their controls by id in
// dialog units.
#pragma once

#include "veskutil/dialogunits.h"

#include <QFont>
#include <QRect>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// 9-point "굴림", for which the Nanum faces stand in.
QFont ProgressDialogFont();

// Controls named by their ids; texts are CP949. Labels without an id are plain statics.
QLabel* AddStatic(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du);
QCheckBox* AddCheckBox(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du);
QPushButton* AddButton(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du);
QWidget* AddFrame(QWidget* dialog, const DialogUnits& units, int id, QRect du);
