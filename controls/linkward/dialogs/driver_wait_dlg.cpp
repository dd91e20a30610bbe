// driver_wait_dlg.cpp: the wait box's layout and placement.
#include "controls/linkward/dialogs/driver_wait_dlg.h"

#include "controls/linkward/dialogs/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// Lays out a fixed-size box with one centred label, whose text goes in and out as CP949, and
// centres it before showing. The font is set first because the dialog units are measured from it.
CDriverWaitDlg::CDriverWaitDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kTemplateId));
    setFont(ProgressDialogFont());
    const DialogUnits units(font());
    setFixedSize(units.Rect(0, 0, 186, 32).size());
    m_pText = new QLabel(this);
    m_pText->setObjectName(QString::number(kTextId));
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setGeometry(units.Rect(7, 11, 172, 10));
}

void CDriverWaitDlg::SetText(const std::string& cp949) {
    m_pText->setText(platform::FromCp949(cp949));
}

std::string CDriverWaitDlg::Text() const {
    return platform::ToCp949(m_pText->text());
}

void CDriverWaitDlg::CenterAndShow() {
    CenterWindow(*this);
    show();
}

void CenterWindow(QWidget& window) {
    QRect area;
    if (const QWidget* parent = window.parentWidget()) {
        // The parent may be a child control, so its top-level window is used, in screen
        // coordinates.
        area = parent->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        // An area centre of (500, 400) and a 300 by 60 window, whose own centre is (149, 29), give
        // a top left of (351, 371).
        window.move(area.center() - window.rect().center());
    }
}
