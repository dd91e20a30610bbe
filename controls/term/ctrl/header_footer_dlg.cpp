// header_footer_dlg.cpp: the header and footer dialog (header_footer_dlg.h).
#include "controls/term/ctrl/header_footer_dlg.h"

#include "platform/text/cp949.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user edit two CP949 texts in line edits that hold Unicode. The constructor converts the
// given texts for display and lays out the labelled fields beside the OK and Cancel buttons;
// Header() and Footer() convert the current contents back. The dialog changes nothing outside
// itself, so the caller reads both texts after an accepted exec, while the dialog still exists.
CHeaderFooterDlg::CHeaderFooterDlg(QWidget* parent, const std::string& header, const std::string& footer)
    : QDialog(parent), header_(new QLineEdit(platform::FromCp949(header))),
      footer_(new QLineEdit(platform::FromCp949(footer))) {
    setObjectName(QStringLiteral("132"));
    setWindowTitle(platform::FromCp949("\xB5\xA1\xB8\xBB \xBC\xB3\xC1\xA4")); // 덧말 설정
    header_->setObjectName(QStringLiteral("2001"));
    footer_->setObjectName(QStringLiteral("2000"));
    auto* group = new QGroupBox(platform::FromCp949("\xBC\xB3\xC1\xA4"), this); // 설정
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(platform::FromCp949("\xB8\xD3\xB8\xAE\xB8\xBB"), group), 0, 0); // 머리말
    // Both edits were made without a parent. Adding them to the grid of the group box makes them
    // its children, which also settles who deletes them.
    grid->addWidget(header_, 0, 1);
    grid->addWidget(new QLabel(platform::FromCp949("\xB2\xBF\xB8\xAE\xB8\xBB"), group), 1, 0); // 꼬리말
    grid->addWidget(footer_, 1, 1);
    auto* ok = new QPushButton(platform::FromCp949("\xC8\xAE\xC0\xCE(&O)"), this); // 확인(&O)
    ok->setObjectName(QStringLiteral("1"));
    // Enter in either field acts as OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(platform::FromCp949("\xC3\xEB\xBC\xD2 [&C)"), this); // 취소 [&C)
    cancel->setObjectName(QStringLiteral("2"));
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The stretch gives spare width to the fields, not to the buttons.
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    header_->setMinimumWidth(220);
}

std::string CHeaderFooterDlg::Header() const {
    return platform::ToCp949(header_->text());
}

std::string CHeaderFooterDlg::Footer() const {
    return platform::ToCp949(footer_->text());
}
