// pdsctrl.h: CPdsCtrl, the list control of the file rooms (BOARDKIT.PdsCtrl.3). On the list base
// (and its board selector for the service codes 1 to 3) it adds the file room's work: registering
// a file after the host's permission ("PERM|", the register dialog, the two "W" records and the
// upload of the description and the data file), the view of an archive's contents with a partial
// download ("V", the archive dialog, "SDOWN"), the copy into the member's FTP area ("TOFTP"), the
// change of an item's title, keyword, file name and description ("SYS|..|CHG|" and its upload),
// the download, and its menus. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/pds/archiveviewdlg.h"

#include <QPointer>

class CPdsCtrl : public CListBaseCtrl {
public:
    CPdsCtrl();
    ~CPdsCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The list base's operations the file room overrides.
    BOOL OnCommandId(UINT id) override;
    void GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;
    void Download() override;

    // Its commands.
    void Register();
    void ViewArchive();
    void CopyToFtp();
    void ChangeTitle();

    // State the tests read.
    CArchiveViewDlg* ArchiveDialog() const { return m_pArchiveDlg.data(); }
    bool UploadPermitted() const { return m_bUploadPermitted; }
    int BoardNumber() const { return m_nBoardNumber; }
    const std::string& PendingUpload() const { return m_strPendingText; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnInitMenuPopup(QMenu& menu) override;

private:
    // Letter 'P' while the archive dialog is open: the listing lines into the dialog.
    void ReadArchiveRows();
    // WM_ARCHIVELIST from the dialog: 1 the request in lParam, 2 cancelled.
    void OnArchiveDialog(WPARAM code, LPARAM request);
    void DestroyArchiveDialog();
    // The selected row's "형태" cell; empty when the list has no such column.
    std::string TypeCell(int row) const;
    // The item's text while it is shown, else empty.
    std::string ShownText();

    QPointer<CArchiveViewDlg> m_pArchiveDlg;
    bool m_bUploadPermitted = false;
};
