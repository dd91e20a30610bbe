// driver_wait_dlg.h: CDriverWaitDlg, the driver's small modeless box that asks the member to wait
// while a transfer is wound up or a download is being prepared; its one text is set by the caller.
#pragma once

#include <QDialog>
#include <string>

class QLabel;

class CDriverWaitDlg : public QDialog {
public:
    static constexpr int kTemplateId = 203;
    static constexpr int kTextId = 202;

    explicit CDriverWaitDlg(QWidget* parent = nullptr);

    void SetText(const std::string& cp949);
    std::string Text() const;
    // Centred on the parent window (the screen without one), then shown.
    void CenterAndShow();

private:
    QLabel* m_pText;
};

// Centres a top-level window on its parent's window, or on the screen without one.
void CenterWindow(QWidget& window);
