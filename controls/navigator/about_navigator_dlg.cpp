// about_navigator_dlg.cpp: the about box's layout.
#include "controls/navigator/about_navigator_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

// Builds the whole about box in the constructor: a picture beside two text lines in a grid, with
// an OK button across both columns below.
CAboutNavigatorDlg::CAboutNavigatorDlg(QWidget* parent, const QPixmap& picture) : CDialog(parent) {
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("About Navigator Control"));
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(picture.scaled(32, 32));
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Navigator Control, Version 1.0"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Copyright (C) 1998"), this), 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box only emits accepted and closes nothing itself, so the signal is passed on to
    // OnOK.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    layout->addWidget(buttons, 2, 0, 1, 2);
}
