// switch_dialogs.h: the PPP switch's two dialogs. Their templates and icons belong to the driver's
// module, which hands the icons over through SetPppIconSource; without a source they show none.
// CPppWaitDlg (template 205) asks the member to wait while the modem is prepared; CPppConnectDlg is
// in ppp_connect_dlg.h.
#pragma once

#include <QDialog>
#include <QPixmap>

// The icons 104 to 107 (the dialling animation) and 108 (the connect dialog's own icon).
using PppIconSource = QPixmap (*)(int id);
void SetPppIconSource(PppIconSource source);
QPixmap LoadPppIcon(int id);

class CPppWaitDlg : public QDialog {
public:
    static constexpr int kTemplateId = 205;
    static constexpr int kTextId = 217;

    explicit CPppWaitDlg(QWidget* parent = nullptr);
    // Centred on the application's main window (the screen without one), then shown.
    void CenterAndShow();
};

// Centres a top-level window on the given window, or on the screen without one.
void CenterOn(QWidget& window, const QWidget* over);
