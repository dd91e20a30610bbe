// phone_numbers.cpp: the number list box of the phone-number page and the settings-change dialog.
#include "client/connect/profiles/phone_numbers.h"

#include "client/connect/phone_book_dlg.h"
#include "client/connect/phone_edit_dlg.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QListWidget>

namespace {

// Carries a profile's phone numbers between text separated by "|" and the rows of a list box, and
// runs the dialogs that add or change them. The box is the working copy: ShowProfileNumbers fills
// it, the phone book and the edit dialog alter it, and StoreProfileNumbers writes it back. Rows
// are made by MakeRow and read by NumberAt, which pass the number's bytes unchanged. The limit of
// three applies when splitting and storing, so the box itself can hold more rows.
constexpr std::size_t kMaxNumbers = 3;
// The number's CP949 bytes ride in the row, so that what goes back into the profile is exactly what
// the profile, the phone book or the edit gave.
constexpr int kBytesRole = Qt::UserRole;

// The row has no owner until the caller hands it to a box with addItem or insertItem.
QListWidgetItem* MakeRow(const std::string& number) {
    auto* item = new QListWidgetItem(platform::FromCp949(number));
    item->setData(kBytesRole, QByteArray::fromStdString(number));
    return item;
}

// A prefix is enough: with "01421" in a row, "014" counts as present, but with only "014" there,
// "01421" does not. An empty number would match any row, so the caller rules it out first.
bool RowBeginsWith(const QListWidget& box, const std::string& number) {
    for (int row = 0; row < box.count(); ++row) {
        const std::string text = NumberAt(box, row);
        if (text.size() >= number.size() && platform::EqualsNoCase(text.substr(0, number.size()), number)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> SplitPhoneList(const char* list) {
    std::vector<std::string> numbers;
    const std::string text(list);
    std::size_t start = 0;
    // Only text closed by a bar counts. "014||015|016" gives "014" and "015": the empty piece is
    // skipped and the unclosed end is dropped.
    for (std::size_t bar = text.find('|'); bar != std::string::npos && numbers.size() < kMaxNumbers;
         bar = text.find('|', start)) {
        if (bar > start) {
            numbers.push_back(text.substr(start, bar - start));
        }
        start = bar + 1;
    }
    return numbers;
}

std::string ShowProfileNumbers(QListWidget& box, const CONNECTION_PROFILE& profile) {
    std::string selected = profile.szSelectedPhone;
    box.clear();
    for (const std::string& number : SplitPhoneList(profile.szPhoneList)) {
        box.addItem(MakeRow(number));
    }
    // The first row's number takes the place of the profile's selected one, which is returned only
    // when the list is empty.
    if (box.count() > 0) {
        selected = NumberAt(box, 0);
    }
    box.setCurrentRow(0);
    return selected;
}

std::string NumberAt(const QListWidget& box, int row) {
    // Row -1, the "nothing selected" result of SelectedNumberRow, gives an empty string.
    const QListWidgetItem* item = row >= 0 ? box.item(row) : nullptr;
    return item ? item->data(kBytesRole).toByteArray().toStdString() : std::string();
}

int SelectedNumberRow(const QListWidget& box) {
    const QList<QListWidgetItem*> selected = box.selectedItems();
    return selected.isEmpty() ? -1 : box.row(selected.front());
}

void AddNumbersFromPhoneBook(QListWidget& box, QWidget* parent, const std::string& programFolder) {
    std::string chosen;
    CPhoneBookDlg book(chosen, programFolder, parent);
    if (book.DoModal() != platform::IDOK) {
        return;
    }
    std::size_t start = 0;
    for (std::size_t bar = chosen.find('|'); bar != std::string::npos; bar = chosen.find('|', start)) {
        const std::string number = chosen.substr(start, bar - start);
        start = bar + 1;
        if (!number.empty() && !RowBeginsWith(box, number)) {
            box.addItem(MakeRow(number));
        }
    }
}

void EditSelectedNumber(QListWidget& box, QWidget* parent) {
    const int row = SelectedNumberRow(box);
    std::string number = NumberAt(box, row);
    CPhoneEditDlg edit(parent);
    edit.SetText(number);
    if (edit.DoModal() != platform::IDOK) {
        return;
    }
    // With nothing selected, the entered number becomes a new first row and the others move down.
    if (row < 0) {
        box.insertItem(0, MakeRow(number));
        box.setCurrentRow(0);
        return;
    }
    // takeItem gives up ownership, so the old row is deleted here. The new one goes in at the same
    // position and is selected again, because removing a row moves the selection.
    delete box.takeItem(row);
    box.insertItem(row, MakeRow(number));
    box.setCurrentRow(row);
}

void StoreProfileNumbers(const QListWidget& box, CONNECTION_PROFILE& profile) {
    std::string list;
    for (int row = 0; row < box.count() && row < static_cast<int>(kMaxNumbers); ++row) {
        // The last number gets its bar too, since SplitPhoneList ignores an unclosed one: two rows
        // give "014|015|".
        list += NumberAt(box, row) + "|";
    }
    SetProfileText(profile.szPhoneList, list);
    const int selected = SelectedNumberRow(box);
    // Without a selection the first row's number is stored, or an empty string when the box is
    // empty.
    SetProfileText(profile.szSelectedPhone, NumberAt(box, selected >= 0 ? selected : 0));
}
