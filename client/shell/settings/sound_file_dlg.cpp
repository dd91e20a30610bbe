// sound_file_dlg.cpp: the sound-file dialog's rows, its file choice and what OK writes.
#include "client/shell/settings/sound_file_dlg.h"

#include "client/shell/settings/dialog_font.h"
#include "client/shell/settings/list_ctrl_ex.h"
#include "client/shell/winapp.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/pathutil.h"

#include <QKeyEvent>
#include <QPushButton>
#include <iterator>

namespace {

// Edits a fixed table of sound files, one row per situation with its path in the second column.
// The constructor builds the widgets and fills m_entries with labels, OnInitDialog loads the paths
// from the profile and then inserts the rows, and ChooseFile changes one entry and its row
// together. Entry, list row and kSituations share one index, so their order must stay the same.
// The paths reach the profile when OnOK writes them back; Cancel drops the changes.
constexpr char kSection[] = "Prompt Voice";

// Ties the text shown in a row to the profile entry that holds its path.
struct Situation {
    const char* label; // CP949
    const char* key;
};

// A new line here adds a row, a key to read and a key to write, as the loops below run over kRows.
// A hex escape swallows any hex digit right after it, so a label with a digit or a letter A to F
// in that place needs its literal split in two.
constexpr Situation kSituations[] = {
    {"\xBD\xC3\xC0\xDB", "Start Wave File"},                                       // 시작
    {"\xC1\xA2\xBC\xD3", "Login Wave File"},                                       // 접속
    {"\xB8\xDE\xC0\xCF", "Mail Wave File"},                                        // 메일
    {"\xB8\xDE\xB8\xF0", "Memo Wave File"},                                        // 메모
    {"\xB3\xBB\xBF\xEB\xBA\xB8\xB1\xE2", "Content Display Wave File"},             // 내용보기
    {"\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2", "File Download Wave File"},              // 파일 받기
    {"\xC6\xC4\xC0\xCF \xBA\xB8\xB3\xBB\xB1\xE2", "File Upload Wave File"},        // 파일 보내기
    {"\xBC\xDB/\xBC\xF6\xBD\xC5 \xBF\xC0\xB7\xF9", "File UpDown Error Wave File"}, // 송/수신 오류
    {"\xB5\xE9\xBE\xEE\xB0\xA1\xB1\xE2", "Enter Wave File"},                       // 들어가기
    {"\xB3\xAA\xB0\xA1\xB1\xE2", "Leave Wave File"},                               // 나가기
    {"\xC1\xBE\xB7\xE1", "End Wave File"},                                         // 종료
};
constexpr std::size_t kRows = std::size(kSituations);

// "사운드 파일 지정" (choose the sound files)
constexpr char kCaption[] = "\xBB\xE7\xBF\xEE\xB5\xE5 \xC6\xC4\xC0\xCF \xC1\xF6\xC1\xA4";
// "상황" (situation) and "사운드 파일" (sound file)
constexpr char kSituationColumn[] = "\xBB\xF3\xC8\xB2";
constexpr char kFileColumn[] = "\xBB\xE7\xBF\xEE\xB5\xE5 \xC6\xC4\xC0\xCF";
// "웨이브 파일 선택" (choose a wave file)
constexpr char kFileDialogTitle[] = "\xBF\xFE\xC0\xCC\xBA\xEA \xC6\xC4\xC0\xCF \xBC\xB1\xC5\xC3";
// "확인" (OK) and "취소" (Cancel)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

QPushButton* AddButton(QDialog* dialog, int id, const char* text, const QRect& rect) {
    auto* button = new QPushButton(platform::FromCp949(text), dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(rect);
    return button;
}

} // namespace

CSoundFileDlg::CSoundFileDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    setFont(SettingsDialogFont());
    setFixedSize(566, 304);

    // The paths stay empty until OnInitDialog. One entry per situation is needed, because
    // OnInitDialog and OnOK index m_entries up to kRows.
    for (const Situation& situation : kSituations) {
        m_entries.push_back({situation.label, std::string()});
    }
    m_fileDialog.title = kFileDialogTitle;
    m_fileDialog.initialDir = AfxGetApp()->GetProfileString("Path", "VoiceDir");
    m_fileDialog.defaultExt = "*.WAV";
    // Pairs of shown text and pattern, divided by bars: wave files first, then all files.
    m_fileDialog.filter = "*.WAV|*.WAV|*.*|*.*|";

    m_pList = new CListCtrlEx(this, IDC_SOUNDLIST,
                              LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
    m_pList->setGeometry(10, 10, 546, 250);
    // Key presses go to the list while it has the focus, so the dialog has to watch the list to
    // see Enter first.
    m_pList->installEventFilter(this);
    connect(m_pList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { ChooseFile(index.row()); });
    connect(m_pList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ChooseFile(index.row()); });

    QPushButton* ok = AddButton(this, platform::IDOK, kOk, QRect(376, 270, 85, 24));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CSoundFileDlg::OnOK);
    connect(AddButton(this, platform::IDCANCEL, kCancel, QRect(471, 270, 85, 24)), &QPushButton::clicked,
            this, &QDialog::reject);
}

BOOL CSoundFileDlg::OnInitDialog() {
    // The paths come first, since the rows below are filled from m_entries.
    for (std::size_t i = 0; i < kRows; ++i) {
        m_entries[i].path = AfxGetApp()->GetProfileString(kSection, kSituations[i].key);
    }
    m_pList->InsertColumn(0, kSituationColumn, LVCFMT_LEFT, 120);
    m_pList->InsertColumn(1, kFileColumn, LVCFMT_LEFT, 420);
    for (std::size_t i = 0; i < m_entries.size() && i < kRows; ++i) {
        const int nItem = m_pList->InsertItem(static_cast<int>(i), m_entries[i].label);
        m_pList->SetItemText(nItem, 1, m_entries[i].path);
    }
    return TRUE;
}

void CSoundFileDlg::ChooseFile(int nItem) {
    // Covers a negative row, as an invalid model index gives, and a row past the last entry.
    if (nItem < 0 || static_cast<std::size_t>(nItem) >= m_entries.size()) {
        return;
    }
    const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, m_fileDialog);
    // A cancelled choice leaves the entry, the row and the start folder as they were.
    if (!chosen) {
        return;
    }
    m_fileDialog.initialDir = ExtractPath(chosen->c_str()) + "/";
    // Entry and cell change together: OnOK saves from the entry, not from the list's text.
    m_entries[static_cast<std::size_t>(nItem)].path = *chosen;
    m_pList->SetItemText(nItem, 1, *chosen);
}

void CSoundFileDlg::OnOK() {
    // Changed or not, each row is written, so an entry without a path stores an empty string under
    // its key.
    for (std::size_t i = 0; i < kRows; ++i) {
        AfxGetApp()->WriteProfileString(kSection, kSituations[i].key, m_entries[i].path.c_str());
    }
    CDialog::OnOK();
}

bool CSoundFileDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a selected row picks its file instead of closing the dialog.
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Searching from -1 takes in row 0. With no selection the result is negative, and the key
        // goes on to the base class.
        const int nItem = m_pList->GetNextItem(-1, LVNI_SELECTED);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && nItem >= 0) {
            ChooseFile(nItem);
            // Returning true ends the event here, so it reaches neither the list nor the default
            // button.
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}
