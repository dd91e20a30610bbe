// progress_dlg.h: what the driver's four progress dialogs share: the WM_PROGRESSDLG entry (ignored
// while no file is under way), percent bars that only move forward, the reaction to being shown
// again with the driver's window, and Cancel and Next for the dialogs that have them.
#pragma once

#include "controls/linkward/dialogs/transfer_values.h"
#include "veskutil/dialogunits.h"

#include <QDialog>
#include <string>

class CStaticProgress;
class QCheckBox;

// Show status of a window shown because its parent is being restored.
constexpr UINT SW_PARENTOPENING = 3;

// A percent bar with the last percentage it showed.
class ForwardBar {
public:
    void Attach(CStaticProgress* bar) { m_pBar = bar; }
    // The bar moves to the percentage only when it is higher than the last one shown.
    void Advance(int percent);
    void Reset();
    int Last() const { return m_nLast; }
    CStaticProgress* Bar() const { return m_pBar; }

private:
    CStaticProgress* m_pBar = nullptr;
    int m_nLast = 0;
};

class CProgressDlgBase : public QDialog, public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Shown because the parent is restored while nothing is transferred: the driver hides the
    // dialogs. In every case the bars go back to 0.
    void OnShowWindow(bool show, UINT status);

protected:
    CProgressDlgBase(ProgressDialogOwner& owner, QWidget* parent, int templateId, const char* caption,
                     QSize sizeDu);

    // A command of WM_PROGRESSDLG while a file is under way.
    virtual void OnProgressCommand(WPARAM command) = 0;

    // The bar over the placeholder's rectangle shrunk by 2 pixels on every side.
    CStaticProgress* CreateBar(int placeholderId, QRect placeholderDu, int barId);
    // Cancel and Next: stop a download at the host, hide, and show the wait box.
    void StopTransfer(BYTE letter);
    // The framed pair of end-of-transfer boxes of the file dialogs, top edge at topDu: close after the
    // download, and power off, which starts unchecked and may be checked only while the first is.
    struct EndBox {
        QWidget* frame;
        QCheckBox* autoClose;
        QCheckBox* powerOff;
    };
    struct EndBoxIds {
        int frame;
        int autoClose;
        int powerOff;
    };
    EndBox AddEndOfTransferBox(const EndBoxIds& ids, int topDu, const char* powerOffText);
    void SetCaption(const char* cp949);
    void SetControlText(int id, const std::string& cp949);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    ProgressDialogOwner& m_owner;
    const DialogUnits m_units;
};
