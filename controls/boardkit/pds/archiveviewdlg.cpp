// archiveviewdlg.cpp: the archive-content dialog's controls, listing lines and request
// (archiveviewdlg.h).
#include "controls/boardkit/pds/archiveviewdlg.h"

#include "controls/boardkit/pds/pds_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstring>

using namespace pds_text;

// Shows an archive listing that the owner feeds in through window messages, and sends the member's
// choice back by posting to the owner. TakeLine() passes each line to the ArchiveListing state
// machine and puts the resulting text in the preamble, list or summary. The partial-download
// button starts disabled and is enabled by the summary. With an owner window the dialog doesn't
// close itself on OK or Cancel; it posts a message and leaves closing to the owner.
CArchiveViewDlg::CArchiveViewDlg(QWidget* owner) : CDialog(owner) {
    auto* window = dynamic_cast<MessageWindow*>(owner);
    // An owner that is null or not a MessageWindow leaves m_hOwner empty, which OnOK() and
    // OnCancel() take as the signal to end the dialog themselves.
    m_hOwner = window ? window->GetSafeHwnd() : HWND();
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kDialogCaption, 319, 218);
    // Rows are aligned by padding with blanks, so the column header, the list and the summary need
    // the same fixed-pitch font.
    const QFont fixed = listwnd::DialogFont(true, 9);
    m_pPreamble = listwnd::AddStatic(this, du, IDC_PREAMBLE, "", 10, 7, 299, 45);
    m_pPreamble->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPreamble->setFont(fixed);
    listwnd::AddStatic(this, du, 0, kColumnHeader, 10, 58, 299, 10)->setFont(fixed);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(IDC_LIST));
    m_pList->setGeometry(du.Rect(10, 70, 299, 100));
    m_pList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_pList->setFont(fixed);
    m_pSummary = listwnd::AddStatic(this, du, IDC_SUMMARY, "", 10, 176, 299, 15);
    m_pSummary->setFont(fixed);
    QPushButton* ok = listwnd::AddButton(this, du, platform::IDOK, kPartialDownload, 77, 196, 70, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    QPushButton* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 171, 196, 70, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CArchiveViewDlg::Create() {
    setModal(false);
    show();
    return TRUE;
}

BOOL CArchiveViewDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    Clear();
    // Stays disabled until TakeLine() sees the summary, so rows can't be requested while the
    // listing is still arriving.
    listwnd::Item(this, platform::IDOK)->setEnabled(false);
    return TRUE;
}

std::string CArchiveViewDlg::PreambleText() const {
    return platform::ToCp949(m_pPreamble->text());
}

std::string CArchiveViewDlg::SummaryText() const {
    return platform::ToCp949(m_pSummary->text());
}

void CArchiveViewDlg::Clear() {
    m_pPreamble->setText(platform::FromCp949(kWaiting));
    // The state machine is reset together with the list, otherwise the next listing's preamble
    // would be read in the state where the last one ended.
    m_listing.Clear();
    m_pList->clear();
}

void CArchiveViewDlg::TakeLine() {
    std::vector<std::string> fields;
    for (int i = 0; i < m_record.GetCount(); ++i) {
        fields.push_back(m_record.GetAt(i));
    }
    // The owner must set both m_record and m_strRawLine before the message: the fields drive the
    // state changes, and the raw line supplies the text.
    const pds::ArchiveListing::Effect effect = m_listing.Feed(fields, m_strRawLine);
    switch (effect.kind) {
    case pds::ArchiveListing::Effect::PreambleText:
        // setText() replaces the old content, so of several preamble lines the last one remains
        // visible.
        m_pPreamble->setText(platform::FromCp949(effect.text));
        break;
    case pds::ArchiveListing::Effect::Row:
        m_pList->addItem(platform::FromCp949(effect.text));
        break;
    case pds::ArchiveListing::Effect::SummaryText:
        m_pSummary->setText(platform::FromCp949(effect.text));
        listwnd::Item(this, platform::IDOK)->setEnabled(true);
        break;
    case pds::ArchiveListing::Effect::None:
        break;
    }
}

LRESULT CArchiveViewDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_ARCHIVELIST) {
        return 0;
    }
    switch (wParam) {
    case 0:
        TakeLine();
        break;
    case 1:
        Clear();
        break;
    case 2:
        raise();
        activateWindow();
        break;
    default:
        break;
    }
    return 0;
}

void CArchiveViewDlg::OnOK() {
    std::vector<int> rows;
    for (int row = 0; row < m_pList->count(); ++row) {
        if (m_pList->item(row)->isSelected()) {
            // The list counts from 0 and the request from 1, so the first row goes out as 1.
            rows.push_back(row + 1);
        }
    }
    if (rows.empty()) {
        platform::MessageBox(this, kNoRows, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    const std::optional<std::string> request = pds::PartialDownloadRequest(m_nBoard, m_nItem, rows);
    // Too many rows leave the dialog open with the selection intact, so the member can deselect
    // some and try again.
    if (!request) {
        platform::MessageBox(this, kTooManyRows, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (!m_hOwner) {
        CDialog::OnOK();
        return;
    }
    // The text must outlive this call because the message is handled later. The copy includes the
    // terminating zero, and the receiver frees it.
    char* text = new char[request->size() + 1];
    std::memcpy(text, request->c_str(), request->size() + 1);
    if (!::PostMessage(m_hOwner, WM_ARCHIVELIST, 1, reinterpret_cast<LPARAM>(text))) {
        // A message that was not posted has no receiver, so the buffer still belongs to this
        // method.
        delete[] text;
    }
}

void CArchiveViewDlg::OnCancel() {
    if (m_hOwner) {
        ::PostMessage(m_hOwner, WM_ARCHIVELIST, 2, 0);
        return;
    }
    CDialog::OnCancel();
}
