// dir_conf.cpp: the search-tools page's check boxes, the program search and the file dialog.
#include "client/shell/settings/dir_conf.h"

#include "client/shell/settings/chosen_folder.h"
#include "client/shell/settings/page_controls.h"
#include "client/shell/winapp.h"
#include "platform/prompt/file_dialog.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Edits two program paths, each with a check box, a find button and an edit, where an empty stored
// path means off. kRows ties the controls of a row to its profile section, so wiring, loading and
// saving run over the same table. A find button goes through Find, which starts a search in the
// background; its callback passes the result to ChooseProgram, which opens the file dialog. The
// chosen path goes no further than the edit until OnOK stores it. Both rows share m_search, so one
// search runs at a time, and its busy cursor must be taken off once, by the callback or by
// StopSearch.
constexpr char kCaption[] = "\xB0\xCB\xBB\xF6\xB5\xB5\xB1\xB8"; // 검색도구
// "웹브라우저 선택" (choose a web browser)
constexpr char kBrowserTitle[] = "\xC0\xA5\xBA\xEA\xB6\xF3\xBF\xEC\xC0\xFA \xBC\xB1\xC5\xC3";
// "RealAudio Player 선택"
constexpr char kRealAudioTitle[] = "RealAudio Player \xBC\xB1\xC5\xC3";
constexpr char kFindFile[] = "\xC6\xC4\xC0\xCF\xC3\xA3\xB1\xE2..."; // 파일찾기...

// The ids of one row's controls and the profile section whose "Tool" key holds its path.
struct Row {
    UINT check;
    UINT button;
    UINT edit;
    const char* section;
};
constexpr Row kRows[] = {
    {CDirConf::IDC_USEBROWSER, CDirConf::IDC_FINDBROWSER, CDirConf::IDC_BROWSER, "Web Browser"},
    {CDirConf::IDC_USEREALAUDIO, CDirConf::IDC_FINDREALAUDIO, CDirConf::IDC_REALAUDIO, "Ra Browser"},
};

// Either separator counts: "/usr/bin/firefox" gives "firefox". A path without one is returned
// whole, and one that ends in a separator gives an empty name.
std::string BaseName(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

} // namespace

CDirConf::CDirConf() : CPropertyPage(IDD, kCaption) {
    PageControls controls(this, 230, 140);
    controls.Check(IDC_USEBROWSER,
                   "\xBA\xB0\xB5\xB5 \xC0\xA5\xBA\xEA\xB6\xF3\xBF\xEC\xC0\xFA \xC1\xF6\xC1\xA4", 15, 17, 100,
                   10); // 별도 웹브라우저 지정
    controls.Button(IDC_FINDBROWSER, kFindFile, 150, 15, 65, 14);
    controls.Edit(IDC_BROWSER, 25, 34, 190, 12);
    controls.Check(IDC_USEREALAUDIO, "RealAudio \xBC\xB3\xC1\xA4", 15, 67, 100, 10); // RealAudio 설정
    controls.Button(IDC_FINDREALAUDIO, kFindFile, 150, 65, 65, 14);
    controls.Edit(IDC_REALAUDIO, 25, 84, 190, 12);

    for (const Row& row : kRows) {
        // clicked comes from the user and not from setChecked, so OnInitDialog has to set the
        // enabled states itself.
        connect(PageItem<QCheckBox>(this, row.check), &QCheckBox::clicked, this, [this, row](bool on) {
            PageItem<QPushButton>(this, row.button)->setEnabled(on);
            PageItem<QLineEdit>(this, row.edit)->setEnabled(on);
        });
    }
    connect(PageItem<QPushButton>(this, IDC_FINDBROWSER), &QPushButton::clicked, this,
            &CDirConf::OnFindBrowser);
    connect(PageItem<QPushButton>(this, IDC_FINDREALAUDIO), &QPushButton::clicked, this,
            &CDirConf::OnFindRealAudio);
}

CDirConf::~CDirConf() {
    StopSearch();
}

void CDirConf::OnDestroy() {
    StopSearch();
}

// Qt keeps override cursors on a stack. Restoring only when Cancel returns true pairs the pop with
// the push in Find; an extra pop would remove a cursor set by other code.
void CDirConf::StopSearch() {
    if (m_search.Cancel()) {
        QApplication::restoreOverrideCursor();
    }
}

BOOL CDirConf::OnInitDialog() {
    for (const Row& row : kRows) {
        const std::string tool = AfxGetApp()->GetProfileString(row.section, "Tool");
        // There is no separate on/off key: a nonempty path is what checks the box.
        const bool on = !tool.empty();
        PageItem<QCheckBox>(this, row.check)->setChecked(on);
        PageItem<QPushButton>(this, row.button)->setEnabled(on);
        auto* edit = PageItem<QLineEdit>(this, row.edit);
        edit->setEnabled(on);
        edit->setText(platform::FromCp949(tool));
    }
    return TRUE;
}

void CDirConf::OnFindBrowser() {
    // The platform's browsers, in order of preference.
    Find({IDC_USEBROWSER, IDC_FINDBROWSER, IDC_BROWSER, kBrowserTitle}, {"firefox", "chromium"});
}

void CDirConf::OnFindRealAudio() {
    Find({IDC_USEREALAUDIO, IDC_FINDREALAUDIO, IDC_REALAUDIO, kRealAudioTitle}, {"realplay"});
}

void CDirConf::Find(const Choice& choice, std::vector<std::string> names) {
    // The other row's button stays enabled during a search, and clicking the check box can enable
    // this one again, so a second request is turned away here.
    if (m_search.IsRunning()) {
        return;
    }
    // The cursor and the button change before Start, so that the callback has both to undo.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    PageItem<QPushButton>(this, choice.button)->setEnabled(false);
    m_search.Start(this, std::move(names), [this, choice](std::optional<std::string> found) {
        QApplication::restoreOverrideCursor();
        // The check box is read again because the user may have cleared it while the search ran;
        // the button then stays disabled.
        PageItem<QPushButton>(this, choice.button)
            ->setEnabled(PageItem<QCheckBox>(this, choice.check)->isChecked());
        // Kept before the file dialog opens, so GetFoundPath already answers while the dialog is
        // up.
        m_foundPath = found;
        ChooseProgram(choice, found);
    });
}

void CDirConf::ChooseProgram(const Choice& choice, const std::optional<std::string>& found) {
    platform::FileOpenRequest request;
    request.title = choice.title;
    request.defaultExt = "*.exe";
    request.filter = "*.EXE|*.EXE|*.*|*.*|";
    // A found "/usr/bin/firefox" opens the dialog in "/usr/bin" with "firefox" as the file name;
    // with nothing found it opens in the profile's "Path"/"SysDir" folder.
    if (found) {
        request.initialDir = FolderOfChosenFile(*found);
        request.fileName = BaseName(*found);
    } else {
        request.initialDir = AfxGetApp()->GetProfileString("Path", "SysDir");
    }
    // A cancelled dialog returns no value, and the edit keeps its text.
    if (const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, request)) {
        PageItem<QLineEdit>(this, choice.edit)->setText(platform::FromCp949(*chosen));
    }
}

void CDirConf::OnOK() {
    for (const Row& row : kRows) {
        const bool on = PageItem<QCheckBox>(this, row.check)->isChecked();
        // An unchecked row stores an empty path even if its edit still shows one. A checked row
        // with an empty edit stores the same, so it loads as off next time.
        const std::string tool = on ? platform::ToCp949(PageItem<QLineEdit>(this, row.edit)->text()) : "";
        AfxGetApp()->WriteProfileString(row.section, "Tool", tool.c_str());
    }
}
