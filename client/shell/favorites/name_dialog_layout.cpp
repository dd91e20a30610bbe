// name_dialog_layout.cpp: the buttons and the layout of the favourites' naming dialogs.
#include "client/shell/favorites/name_dialog_layout.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "확인" (OK)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
// "취소" (cancel)
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

} // namespace

// Creates the two buttons as children of the dialog, ties them to accept and reject, and names
// them by their command numbers so that they can be found by id.
void LayOutNameDialog(QDialog& dialog, QLineEdit* edit) {
    auto* ok = new QPushButton(platform::FromCp949(kOk), &dialog);
    ok->setObjectName(QString::number(platform::IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(platform::FromCp949(kCancel), &dialog);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Takes up the spare height, which keeps both buttons at the top beside the edit.
    buttons->addStretch();
    // Constructed on the dialog, so it becomes the dialog's layout and takes over the button
    // column.
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(edit, 1, Qt::AlignTop);
    layout->addLayout(buttons);
}
