// phone_dialog_parts.h: what the phone-number dialogs share: their OK and Cancel buttons, the area
// box filled from the phone book, and opening centred over the owner's window.
#pragma once

#include <functional>
#include <string>

class DialogUnits;
class QComboBox;
class QDialog;

// OK (the default button, running onOk) at dialog-unit x okX and Cancel (rejecting) at cancelX,
// both 50 by 14 on row y.
void AddOkCancelButtons(QDialog& dialog, const DialogUnits& du, int okX, int cancelX, int y,
                        std::function<void()> onOk);
// The phone book's area titles, the first one selected.
void FillPhoneAreas(QComboBox& box, const std::string& phoneBook);
// Centres the dialog over its owner's window, when it has an owner.
void CentreOverOwner(QDialog& dialog);
