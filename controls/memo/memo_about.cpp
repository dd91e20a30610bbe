// memo_about.cpp: the about box's layout and the property page's empty window.
#include "controls/memo/memo_about.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/memo_icons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Builds the box from a two-column grid: icon and text in the first row, the OK button across both
// columns below. The button's accepted signal is led to OnOK, so the box ends through CDialog like
// the other dialogs.
CMemoAboutDlg::CMemoAboutDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("About Memo Control"));
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(MemoIcon(memoid::kIconOwn).pixmap(32, 32));
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    auto* text = new QLabel(QStringLiteral("Memo Control, Version 1.0"), this);
    text->setObjectName(QStringLiteral("text"));
    layout->addWidget(text, 0, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    layout->addWidget(buttons, 1, 0, 1, 2);
}

// Returns a bare widget that carries just the template number as its name. The parent owns it
// through Qt; with a null parent the caller must delete it.
QWidget* CMemoPropPage::CreatePageWindow(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::number(kTemplateId));
    return page;
}
