// go_dlg.cpp: the Go dialog's controls and its OK and delete rules.
#include "client/shell/go/go_dlg.h"

#include "client/session/go_name.h"
#include "client/shell/go/go_ids.h"
#include "client/shell/go/go_name_list.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "서비스 이동" (go to a service)
constexpr char kCaption[] = "\xBC\xAD\xBA\xF1\xBD\xBA \xC0\xCC\xB5\xBF";
// "GO명:" (Go name)
constexpr char kNameLabel[] = "GO\xB8\xED:";
// "확인" (OK)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
// "취소" (cancel)
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";
// "삭제" (delete)
constexpr char kDelete[] = "\xBB\xE8\xC1\xA6";
// "Go 명이 너무 깁니다." (the Go name is too long)
constexpr char kTooLong[] = "Go \xB8\xED\xC0\xCC \xB3\xCA\xB9\xAB \xB1\xE9\xB4\xCF\xB4\xD9.";
// "안내" (information)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";

// For "  NEWS " the first kept index is 2 and the last 5, so the length is 5 - 2 + 1 = 4. Once a
// first non-blank is found the search from the end must succeed as well, so its result needs no
// check.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// The dialog keeps a reference to the name list and changes it directly, so the list must outlive
// the dialog.
CGoDlg::CGoDlg(CGoNameList& names, QWidget* parent)
    : QDialog(parent), m_names(names), m_pCombo(new QComboBox(this)) {
    setObjectName(QString::number(IDD_GO));
    setWindowTitle(platform::FromCp949(kCaption));

    m_pCombo->setObjectName(QString::number(IDC_GO_LIST));
    m_pCombo->setEditable(true);
    // Keeps Enter from adding the typed text to the combo box by itself; names get into the list
    // through accept.
    m_pCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pCombo->setMinimumContentsLength(24);

    auto* ok = new QPushButton(platform::FromCp949(kOk), this);
    ok->setObjectName(QString::number(platform::IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(platform::FromCp949(kCancel), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    auto* remove = new QPushButton(platform::FromCp949(kDelete), this);
    remove->setObjectName(QString::number(IDC_GO_DELETE));
    // Otherwise the button would become the default one while it has the focus, and Enter would
    // delete a name instead of confirming.
    remove->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &CGoDlg::OnDelete);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(platform::FromCp949(kNameLabel), this));
    name->addWidget(m_pCombo, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(name, 1);
    layout->setAlignment(name, Qt::AlignTop);
    layout->addLayout(buttons);

    FillNames();
}

// Rebuilds the combo box from the name list, which is the authority. The first name is selected,
// or none (-1) when the list is empty; text typed so far is lost.
void CGoDlg::FillNames() {
    m_pCombo->clear();
    m_names.FillComboBox(m_pCombo, m_names.GetCount());
    m_pCombo->setCurrentIndex(m_pCombo->count() > 0 ? 0 : -1);
}

void CGoDlg::accept() {
    std::string text = TrimBlanks(platform::ToCp949(m_pCombo->currentText()));
    // Keeps the first word: "NEWS today" becomes "NEWS". Trimming had to come first, or a leading
    // space would leave nothing. Without a space find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find(' '));
    // Returning without calling QDialog::accept is what keeps the dialog open, here and in the
    // refusals below.
    if (text.empty()) {
        return;
    }
    const int kind = ClassifyGoName(text);
    // The length is counted in CP949 bytes, so a Hangul syllable counts as two: 259 bytes pass,
    // 260 are refused. Web addresses are not held to this limit.
    if (kind == kGoName && text.size() >= kMaxGoName) {
        MessageBeep();
        platform::MessageBox(this, kTooLong, kInfo, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // Refused without a message, unlike a name that is too long.
    if (kind != kGoName && kind != kGoInternetAddress) {
        return;
    }
    // The name is recorded and saved before the dialog closes, so it is kept whatever the caller
    // does next. The move into m_strGoName empties text and must follow Touch.
    m_names.Touch(text);
    m_names.Save();
    m_strGoName = std::move(text);
    QDialog::accept();
}

// Goes by the item at the current index, not by the text in the edit line. The change is saved at
// once, so a later cancel does not bring the name back.
void CGoDlg::OnDelete() {
    const int index = m_pCombo->currentIndex();
    if (index < 0) {
        return;
    }
    const std::string name = platform::ToCp949(m_pCombo->itemText(index));
    if (name.empty()) {
        return;
    }
    m_names.Remove(name);
    m_names.Save();
    FillNames();
}

// Virtual, so a derived class can replace the sound.
void CGoDlg::MessageBeep() {
    QApplication::beep();
}
