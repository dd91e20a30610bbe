// archiveviewdlg.h: CArchiveViewDlg (dialog 222, "압축파일 보기"), the file room's modeless view of
// an archive's contents. The owner hands it the host's listing line by line (the line split at
// blanks and the line itself, then WM_ARCHIVELIST (0, 0)); the dialog shows the preamble, the file
// rows and the summary, lets the member pick rows and posts the partial-download request back to
// the owner (WM_ARCHIVELIST (1, request), a heap text the owner frees with delete[]) or its cancel
// (WM_ARCHIVELIST (2, 0)). Texts are CP949.
#pragma once

#include "controls/boardkit/pds/archive_listing.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"
#include "veskutil/bufferparser.h"

#include <string>

class QLabel;
class QListWidget;

// Between the file room and its archive dialog: to the dialog wParam 0 a listing line, 1 clear,
// 2 to the front; to the owner wParam 1 the request in lParam, 2 cancelled.
constexpr UINT WM_ARCHIVELIST = 1068;

class CArchiveViewDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 222;
    static constexpr UINT IDC_PREAMBLE = 213;
    static constexpr UINT IDC_LIST = 214;
    static constexpr UINT IDC_SUMMARY = 216;

    // owner: a message window, or null (the dialog then ends itself).
    explicit CArchiveViewDlg(QWidget* owner);

    // Shows the dialog modeless.
    BOOL Create();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Set by the owner before each line.
    CBufferParser m_record;
    std::string m_strRawLine;
    int m_nBoard = 0;
    int m_nItem = 0;

    // What the tests read.
    QListWidget* List() const { return m_pList; }
    std::string PreambleText() const;
    std::string SummaryText() const;
    pds::ArchiveListing::State ListingState() const { return m_listing.CurrentState(); }

private:
    void Clear();
    void TakeLine();

    HWND m_hOwner;
    pds::ArchiveListing m_listing;
    QLabel* m_pPreamble;
    QListWidget* m_pList;
    QLabel* m_pSummary;
};
