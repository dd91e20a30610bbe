// modem_search_dlg.h: CModemSearchDlg (dialog 226), which finds the port of a modem by trying COM1
// to COM9 in turn: each port that opens is reset with "ATZ\r" and answers "OK" when a modem sits
// there. The modem page and the settings-change dialog open it from their "모뎀 찾기" buttons.
//
//     CModemSearchDlg search(this);
//     if (search.DoModal() == platform::IDOK && search.GetPort() <= 9) { /* use search.GetPort() */ }
#pragma once

#include "platform/core/messages.h"
#include "platform/serial/serial_api.h"

#include <QDialog>
#include <string>

class QLabel;

class CModemSearchDlg : public QDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 226;
    static constexpr UINT IDC_PORT = 1232;
    static constexpr UINT_PTR kSearchTimer = 7997;
    // GetPort after a search that found nothing.
    static constexpr int kNoModem = 10;

    explicit CModemSearchDlg(QWidget* parent = nullptr);
    ~CModemSearchDlg() override;

    // IDCANCEL when the member cancelled; otherwise IDOK with the port where a modem answered (1 to
    // 9), or kNoModem.
    int DoModal();
    int GetPort() const { return m_nPort; }
    // "COM" and the last port tried.
    const std::string& GetPortText() const { return m_strPort; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCancel();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { OnCancel(); }

private:
    void SearchStep();
    // Resets the modem on the open port; true when it answered "OK".
    bool ProbeModem();
    void NextPort();

    QLabel* m_pPortLabel;
    std::string m_strPort;
    int m_nPort = 1;
    HANDLE m_hPort = INVALID_HANDLE_VALUE;
    bool m_bTimer = false;
    bool m_bStarted = false;
    DCB m_dcb{};
};
