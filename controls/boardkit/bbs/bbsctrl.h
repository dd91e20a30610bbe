// bbsctrl.h: CBbsCtrl, the list control of the service's bulletin boards (BOARDKIT.BbsCtrl.3) and
// the base of the forum and notice controls. On the list base it adds the board's own work: the
// permission the host grants for one write or mail reply ("PERM|", "RPERM|"), the write form of
// each board kind with its "W" request and the upload of the written text (and an attached file),
// the reply by mail to an item's writer, the mailing-list commands, the numbered tips, its nine-
// button list tool bar, the text tool bar of each kind and its menus. The board kind is the
// service code (11 text, 12 general, 13 opinion, 14 application, 15 addressed, 16 question and
// answer). Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "listwnd/infoboxdlg.h"
#include "listwnd/tipdlg.h"

#include <QPointer>

class CWriteDlgBase;

class CBbsCtrl : public CListBaseCtrl {
public:
    static constexpr UINT WM_TIPNOTIFY = 1111;
    static constexpr UINT ID_JOIN_MAILING = 32818;
    static constexpr UINT ID_DROP_MAILING = 32819;

    CBbsCtrl();
    ~CBbsCtrl() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The list base's operations the board overrides.
    BOOL OnCommandId(UINT id) override;
    void ReplyByMail() override;
    void GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void RequestHeader() override;
    void AdjustTextToolbar() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;
    void UpdateToolbars() override;
    // Its own: code 1 asks for tip value, code 2 the tip window closed.
    virtual LRESULT OnTipNotify(WPARAM code, LPARAM value);

    // Command 152: the permission first, then the form of the board kind.
    void OnWriteCommand();
    void JoinMailingList();
    void DropMailingList();
    // The tip window of a derived control, made modeless with the last tip number.
    void OpenTipWindow();

    // State the tests read.
    bool Permission() const { return m_bPermission; }
    bool MailReplyPending() const { return m_bMailReplyPending; }
    const std::string& PendingText() const { return m_strPendingText; }
    const std::string& TempFile() const { return m_strTempFile; }
    CTipDlg* TipWindow() const { return m_pTipWnd; }
    int LastTipNumber() const { return m_nLastTip; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnInitMenuPopup(QMenu& menu) override;

    QPointer<CTipDlg> m_pTipWnd;
    QPointer<CInfoBoxDlg> m_pSideWnd;
    int m_nLastTip = 0;

private:
    // The shown item's text quoted for the form, when the member wants it; whether it was.
    bool QuoteShownText(CWriteDlgBase& dialog);
    // The form runs modally while the control knows it for a panic save; the head and tail words go
    // in before and come back after.
    int RunWriteForm(CWriteDlgBase& dialog);
    void WriteGeneral();
    void WriteApplication();
    void WriteAddressed();
    void WriteQuestion();
    // The "W" request and its upload list.
    void SendWrite(const std::string& request, const std::string& uploads, const std::string& tempFile);
    // The current row: the last selected in list mode, the shown item's in text mode.
    int WorkingRow();
};
