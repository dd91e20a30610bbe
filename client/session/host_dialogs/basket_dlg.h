// basket_dlg.h: CBasketDlg (dialog 150, "장바구니"), the member's download basket as the host lists
// it: five heading lines, then one line per file. The member fetches all or some files (the fetch
// request is left for the caller, who sends it) or deletes some (the dialog asks the host and shows
// the list again). It runs as the message target; the host's list ('L'), replies ('K') and
// messages ('Q') are its own, other session events go on to the frame. Texts are CP949.
#pragma once

#include "client/session/host_dialogs/host_dialog_session.h"
#include "platform/dialog/dialog.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class CBasketDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 150;
    static constexpr UINT IDC_BASKET_LIST = 1035;
    static constexpr UINT IDC_RECEIVE = 1036;
    static constexpr UINT IDC_DELETE = 1037;
    // The host's heading lines at the top of the list.
    static constexpr int kHeadingLines = 5;

    explicit CBasketDlg(QWidget* parent = nullptr, CHostDialogSession& session = ProgramHostDialogSession());

    // IDOK: m_strFetchRequest holds the record to send ("DOWNBAG|..."); IDCANCEL: nothing to fetch.
    int DoModal() override;
    BOOL OnInitDialog() override;
    LRESULT OnHostEvent(WPARAM wParam, LPARAM lParam);
    void OnSelChange();
    void OnReceive();
    void OnDelete();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Enter does nothing; Escape is Cancel.
    void OnOK() override {}

    // Cleared by the caller before DoModal, filled by the receive button.
    std::string m_strFetchRequest;

protected:
    // The frame, which gets the session events this dialog does not handle.
    virtual HWND GetFrameHwnd() const;

private:
    void OnList();
    void OnHostMessage();
    void OnReply();
    void RequestList();
    void SetBusy(bool busy);
    // Indexes of the selected file lines, in list order.
    std::vector<int> SelectedFiles() const;

    CHostDialogSession& m_session;
    QListWidget* m_pList;
    QPushButton* m_pReceive;
    QPushButton* m_pDelete;
    // The lines as the host sent them.
    std::vector<std::string> m_lines;
    int m_nBusy = 0;
};
