// phone_numbers.h: a profile's access numbers as the phone-number page and the settings-change
// dialog show them: the stored list ("number|number|..."), of which at most three are used, in a
// list box of numbers, with the phone book and the number edit dialog adding and changing them.
// Numbers are CP949 bytes; each row keeps its bytes beside its shown text.
#pragma once

#include "client/connect/connection_records.h"

#include <string>
#include <vector>

class QListWidget;
class QWidget;

// The first three non-empty numbers of a stored list; a piece after the last "|" is no number.
std::vector<std::string> SplitPhoneList(const char* list);

// The list box shows the profile's numbers; the number the profile will dial becomes the first row's
// (or the stored selection when the list is empty), which is returned. The first row is selected.
std::string ShowProfileNumbers(QListWidget& box, const CONNECTION_PROFILE& profile);
// The row's number (empty for none).
std::string NumberAt(const QListWidget& box, int row);
// The selected row, or -1.
int SelectedNumberRow(const QListWidget& box);

// "추가": the phone book of the program folder; each number it returns is appended unless a row
// already begins with it (letter case ignored).
void AddNumbersFromPhoneBook(QListWidget& box, QWidget* parent, const std::string& programFolder);
// "수정" and a double click: the number edit dialog on the selected row (replaced in place) or, with
// none selected, on an empty number (inserted first); the changed row is selected afterwards.
void EditSelectedNumber(QListWidget& box, QWidget* parent);

// What leaving the page or OK of the dialog stores: the first three rows, each followed by "|", and
// the number to dial (the selected row, else the first, else empty).
void StoreProfileNumbers(const QListWidget& box, CONNECTION_PROFILE& profile);
