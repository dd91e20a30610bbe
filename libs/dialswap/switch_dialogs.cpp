// switch_dialogs.cpp: the wait dialog, the icon source and window placement.
#include "libs/dialswap/switch_dialogs.h"

#include "libs/dialswap/switch_texts.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Supplies the switch's wait dialog, its icons and the placement of its windows. Icons come from a
// function the driver's module registers, and LoadPppIcon gives a null pixmap until then. The wait
// dialog fixes its size in the constructor, which CenterOn relies on when it places the dialog
// before it is shown.
PppIconSource g_iconSource = nullptr;

} // namespace

void SetPppIconSource(PppIconSource source) {
    g_iconSource = source;
}

QPixmap LoadPppIcon(int id) {
    return g_iconSource != nullptr ? g_iconSource(id) : QPixmap();
}

CPppWaitDlg::CPppWaitDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kTemplateId));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* text = new QLabel(platform::FromCp949(dialswap::kWaitText), this);
    text->setObjectName(QString::number(kTextId));
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(text);
    adjustSize();
}

void CPppWaitDlg::CenterAndShow() {
    CenterOn(*this, QApplication::activeWindow());
    show();
}

void CenterOn(QWidget& window, const QWidget* over) {
    QRect area;
    if (over != nullptr) {
        area = over->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With neither a window nor a screen the position stays as it was. A 200x100 window over an
    // 800x600 area at 0,0 moves to 399-99, 299-49, that is 300,250.
    if (area.isValid()) {
        window.move(area.center() - window.rect().center());
    }
}
