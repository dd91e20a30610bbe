// transfer_conf.cpp: the transfer-folder page's folders and its temporary-file button.
#include "client/shell/settings/transfer_conf.h"

#include "client/shell/delete_files.h"
#include "client/shell/settings/chosen_folder.h"
#include "client/shell/settings/page_controls.h"
#include "client/shell/winapp.h"
#include "platform/prompt/file_dialog.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds a page with two folder fields and three buttons, and moves the folders between the fields
// and the "Path" section of the profile. OnInitDialog fills the fields, the choose buttons change
// only their field, and OnOK stores both, so a choice is not saved until then. Clearing the
// temporary folder takes effect at once. The profile holds CP949 text and the fields hold Qt
// strings, so each passage between them converts.
constexpr char kCaption[] =
    "\xC6\xC4\xC0\xCF\xC0\xFC\xBC\xDB \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE"; // 파일전송 디렉토리
// A hex escape takes in every hex digit after it, so the character following one must not be 0-9
// or a-f in either case; here a space or the end follows.
constexpr char kDownTitle[] = "Down \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE";   // Down 디렉토리
constexpr char kUpTitle[] = "Up \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE";       // Up 디렉토리

} // namespace

CTransferConf::CTransferConf() : CPropertyPage(IDD, kCaption) {
    PageControls controls(this, 230, 140);
    controls.Button(IDC_CHOOSEDOWN, "DOWN \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE \xC1\xF6\xC1\xA4...", 15, 12, 100,
                    14); // DOWN 디렉토리 지정...
    controls.Edit(IDC_DOWNDIR, 15, 30, 200, 12, true);
    controls.Button(IDC_CHOOSEUP, "UP \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE \xC1\xF6\xC1\xA4...", 15, 52, 100,
                    14); // UP 디렉토리 지정...
    controls.Edit(IDC_UPDIR, 15, 70, 200, 12, true);
    controls.Button(IDC_CLEARTEMP, "\xC0\xD3\xBD\xC3 \xC6\xC4\xC0\xCF \xC1\xF6\xBF\xEC\xB1\xE2", 15, 100, 100,
                    14); // 임시 파일 지우기

    // PageItem looks the buttons up by id, so the controls have to be created before these
    // connections.
    connect(PageItem<QPushButton>(this, IDC_CHOOSEDOWN), &QPushButton::clicked, this,
            &CTransferConf::OnChooseDown);
    connect(PageItem<QPushButton>(this, IDC_CHOOSEUP), &QPushButton::clicked, this,
            &CTransferConf::OnChooseUp);
    connect(PageItem<QPushButton>(this, IDC_CLEARTEMP), &QPushButton::clicked, this,
            &CTransferConf::OnClearTemp);
}

BOOL CTransferConf::OnInitDialog() {
    PageItem<QLineEdit>(this, IDC_DOWNDIR)
        ->setText(platform::FromCp949(AfxGetApp()->GetProfileString("Path", "DownDir")));
    PageItem<QLineEdit>(this, IDC_UPDIR)
        ->setText(platform::FromCp949(AfxGetApp()->GetProfileString("Path", "UpDir")));
    return TRUE;
}

void CTransferConf::OnChooseDown() {
    ChooseFolder(IDC_DOWNDIR, "DownDir", kDownTitle);
}

void CTransferConf::OnChooseUp() {
    ChooseFolder(IDC_UPDIR, "UpDir", kUpTitle);
}

void CTransferConf::ChooseFolder(UINT edit, const char* key, const char* title) {
    platform::FileOpenRequest request;
    request.title = title;
    // Starts from the stored folder, not from the field: a second choice before OnOK opens at the
    // old place again.
    request.initialDir = AfxGetApp()->GetProfileString("Path", key);
    request.fileName = "*.*";
    request.filter = "*.*|*.*|";
    // Without a chosen file the field keeps its text.
    if (const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, request)) {
        PageItem<QLineEdit>(this, edit)->setText(platform::FromCp949(FolderOfChosenFile(*chosen)));
    }
}

void CTransferConf::OnClearTemp() {
    // Override cursors stack, so this one needs its matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeleteFilesInFolder(AfxGetApp()->GetProfileString("Path", "TempDir"), "*.*");
    QApplication::restoreOverrideCursor();
}

// Writes both values even when neither field changed.
void CTransferConf::OnOK() {
    AfxGetApp()->WriteProfileString(
        "Path", "DownDir", platform::ToCp949(PageItem<QLineEdit>(this, IDC_DOWNDIR)->text()).c_str());
    AfxGetApp()->WriteProfileString("Path", "UpDir",
                                    platform::ToCp949(PageItem<QLineEdit>(this, IDC_UPDIR)->text()).c_str());
}
