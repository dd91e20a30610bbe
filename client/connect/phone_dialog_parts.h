// phone_dialog_parts.h: what the phone-number dialogs share: their OK and Cancel buttons, the area
// box and the number list filled from the phone book, and opening centred over the owner's window.
// A number's CP949 bytes ride in its list item, so that what the dialogs hand on is exactly what the
// file or the edit gave.
#pragma once

#include "platform/core/wintypes.h"

#include <functional>
#include <string>

class DialogUnits;
class QComboBox;
class QDialog;
class QListWidget;
class QListWidgetItem;

// OK (the default button, running onOk) at dialog-unit x okX and Cancel (rejecting) at cancelX,
// both 50 by 14 on row y.
void AddOkCancelButtons(QDialog& dialog, const DialogUnits& du, int okX, int cancelX, int y,
                        std::function<void()> onOk);
// The area box (a drop-down list) at the dialog's top left, running onSelEndOk when an area is
// chosen, and below it the single-selection number list, height dialog units high.
QComboBox* AddPhoneAreaBox(QDialog& dialog, const DialogUnits& du, UINT id, std::function<void()> onSelEndOk);
QListWidget* AddPhoneNumberList(QDialog& dialog, const DialogUnits& du, UINT id, int height);

// The phone book's area titles, the first one selected.
void FillPhoneAreas(QComboBox& box, const std::string& phoneBook);
// The list shows the numbers of the area (none for -1), in the file's order or sorted by
// CompareNoCase.
enum class PhoneOrder { kFile, kSorted };
void FillPhoneNumbers(QListWidget& list, const std::string& phoneBook, int area, PhoneOrder order);
// A list item showing the number, and the number an item holds (empty for none).
QListWidgetItem* MakePhoneItem(const std::string& number);
std::string PhoneItemNumber(const QListWidgetItem* item);
// Centres the dialog over its owner's window, when it has an owner.
void CentreOverOwner(QDialog& dialog);
