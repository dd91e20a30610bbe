// phone_dialog_parts.cpp: the shared buttons, area box and placement of the phone-number dialogs.
#include "client/connect/phone_dialog_parts.h"

#include "client/connect/phone_dir.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

constexpr char kOk[] = "\xC8\xAE\xC0\xCE";     // 확인
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2"; // 취소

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
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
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
        dialog.move(owner->window()->frameGeometry().center() - dialog.rect().center());
    }
}
