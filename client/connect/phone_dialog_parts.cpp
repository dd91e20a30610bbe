// phone_dialog_parts.cpp: the shared buttons, area box, number list and placement of the phone-number
// dialogs.
#include "client/connect/phone_dialog_parts.h"

#include "client/connect/phone_dir.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {

// Builds and fills the controls that the phone-number dialogs share. The Add functions create
// children owned by the dialog, named by their control number and placed in dialog units, and
// report clicks through the given callbacks. The Fill functions reread the phone book at each call
// and replace what was shown. A number goes into the list through MakePhoneItem and comes out
// through PhoneItemNumber, so the two must agree on the data role.
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";     // 확인
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2"; // 취소

// Holds the number's original CP949 bytes beside the shown text, so reading it back needs no
// conversion from Unicode.
constexpr int kBytesRole = Qt::UserRole;

} // namespace

void AddOkCancelButtons(QDialog& dialog, const DialogUnits& du, int okX, int cancelX, int y,
                        std::function<void()> onOk) {
    auto* ok = new QPushButton(platform::FromCp949(kOk), &dialog);
    ok->setObjectName(QString::number(platform::IDOK));
    ok->setDefault(true);
    ok->setGeometry(du.Rect(okX, y, 50, 14));
    QObject::connect(ok, &QPushButton::clicked, &dialog, std::move(onOk));

    auto* cancel = new QPushButton(platform::FromCp949(kCancel), &dialog);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    cancel->setGeometry(du.Rect(cancelX, y, 50, 14));
    // Goes straight to reject, without a callback, so the OK handler does not run.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

QComboBox* AddPhoneAreaBox(QDialog& dialog, const DialogUnits& du, UINT id,
                           std::function<void()> onSelEndOk) {
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QString::number(id));
    box->setGeometry(du.Rect(10, 10, 160, 12));
    // Emitted for a choice by the member, even of the same area again, but not when FillPhoneAreas
    // sets the index.
    QObject::connect(box, &QComboBox::activated, &dialog, std::move(onSelEndOk));
    return box;
}

QListWidget* AddPhoneNumberList(QDialog& dialog, const DialogUnits& du, UINT id, int height) {
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setGeometry(du.Rect(10, 28, 160, height));
    return list;
}

void FillPhoneAreas(QComboBox& box, const std::string& phoneBook) {
    box.clear();
    for (const std::string& title : ReadPhoneAreas(phoneBook)) {
        box.addItem(platform::FromCp949(title));
    }
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

void CentreOverOwner(QDialog& dialog) {
    if (QWidget* owner = dialog.parentWidget()) {
        // Centre minus half the dialog's size gives its top left corner: an owner centred at (500,
        // 400) puts a 360 by 300 dialog at (321, 251), as the rectangle's centre is (179, 149).
        dialog.move(owner->window()->frameGeometry().center() - dialog.rect().center());
    }
}

void FillPhoneNumbers(QListWidget& list, const std::string& phoneBook, int area, PhoneOrder order) {
    list.clear();
    // An empty area box has index -1; the list is already cleared and stays empty.
    if (area < 0) {
        return;
    }
    std::vector<std::string> numbers = ReadPhoneNumbers(phoneBook, area);
    if (order == PhoneOrder::kSorted) {
        // Stable, so numbers that differ only in case keep their order from the file.
        std::stable_sort(numbers.begin(), numbers.end(), [](const std::string& a, const std::string& b) {
            return platform::CompareNoCase(a, b) < 0;
        });
    }
    for (const std::string& number : numbers) {
        list.addItem(MakePhoneItem(number));
    }
}

// The new item belongs to no list yet; adding it to one hands over ownership.
QListWidgetItem* MakePhoneItem(const std::string& number) {
    auto* item = new QListWidgetItem(platform::FromCp949(number));
    item->setData(kBytesRole, QByteArray::fromStdString(number));
    return item;
}

std::string PhoneItemNumber(const QListWidgetItem* item) {
    return item ? item->data(kBytesRole).toByteArray().toStdString() : std::string();
}
