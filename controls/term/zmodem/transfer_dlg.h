// transfer_dlg.h: CTransferDlg (dialog 204, "파일 전송"), the modeless window that shows a running
// transfer and is its monitor: the path, the file's and the batch's percentage bars, times, rate and
// byte counts, refreshed every second and between headers, and Cancel, which the transfer sees at
// its next check. The view creates one per transfer and destroys it afterwards.
#pragma once

#include "controls/term/zmodem/le_transfer_monitor.h"
#include "platform/core/messages.h"

#include <QDialog>

class CStaticProgress;
class QLabel;
class QPushButton;

class CTransferDlg : public QDialog, public MessageWindow, public term::LETransferMonitor {
public:
    static constexpr int kTemplateId = 204;
    static constexpr int kPathId = 210;
    static constexpr int kFileTimeId = 212;
    static constexpr int kFileBytesId = 213;
    static constexpr int kBatchTimeId = 208;
    static constexpr int kBatchBytesId = 209;
    static constexpr int kFileFrameId = 214;
    static constexpr int kBatchFrameId = 215;
    static constexpr UINT_PTR kTimerId = 1;

    explicit CTransferDlg(QWidget* parent = nullptr);
    ~CTransferDlg() override;

    void Update(int force) override;
    void NewFile() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The Cancel button: the transfer ends with -901 at its next check; the dialog stays.
    void OnCancel();
    void reject() override { OnCancel(); }

    CStaticProgress* FileBar() const { return fileBar_; }
    CStaticProgress* BatchBar() const { return batchBar_; }

private:
    QLabel* AddLabel(int id, const QRect& rect, const char* text);
    void OnInitDialog();

    QLabel* path_ = nullptr;
    QLabel* fileTime_ = nullptr;
    QLabel* fileBytes_ = nullptr;
    QLabel* batchTime_ = nullptr;
    QLabel* batchBytes_ = nullptr;
    CStaticProgress* fileBar_ = nullptr;
    CStaticProgress* batchBar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
