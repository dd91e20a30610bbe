// name_dialog_layout.h: the favourites' naming dialogs (add a favourite, new group) share one face:
// the name edit on the left and, stacked at its right, OK (the default button, accepting) and
// Cancel (rejecting).
#pragma once

class QDialog;
class QLineEdit;

// Adds the buttons to the dialog, which must own the edit, and lays the three out.
void LayOutNameDialog(QDialog& dialog, QLineEdit* edit);
