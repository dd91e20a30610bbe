// faxsenddlg.cpp: the fax dialog's fields, the area-code file and the OK checks.
#include "controls/boardkit/kwd/faxsenddlg.h"

#include "chatcommon/dialog_rules.h"
#include "controls/boardkit/kwd/kwd_records.h"
#include "controls/boardkit/kwd/kwd_texts.h"
#include "listwnd/dialog_layout.h"
#include "listwnd/profile_events.h"
#include "platform/com/module_resources.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/picedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kwd_text;

namespace {

// Collects an area code, fax number, receiver and title, and leaves them in members for the
// caller. DoModal must fill the area list from its file before the dialog is shown, and returns
// IDCANCEL without showing it if that fails. Choosing an area updates the code at once, but OnOK
// reads the box again and has the last word. The members are meant to be read only after IDOK,
// since OnOK stores them before its checks.
constexpr char kMask[] = "9999-9999";
constexpr int kReceiverBytes = 50;
constexpr char kAreaFile[] = "telarean.txt";

// Does nothing; its address lets ModuleFolderOf find the module that contains this code.
void Anchor() {}

} // namespace

CFaxSendDlg::CFaxSendDlg(CProfileEvents& owner, QWidget* parent) : CDialog(parent), m_owner(owner) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kFaxCaption, 159, 109);
    listwnd::AddStatic(this, du, 0, kAreaLabel, 10, 12, 40, 10);
    m_pArea = new QComboBox(this);
    m_pArea->setObjectName(QString::number(IDC_AREA));
    m_pArea->setEditable(true);
    // The box accepts typed text, but typing must not add entries to the list of areas.
    m_pArea->setInsertPolicy(QComboBox::NoInsert);
    m_pArea->setGeometry(du.Rect(55, 10, 94, 13));
    listwnd::AddStatic(this, du, 0, kNumberLabel, 10, 30, 40, 10);
    QLineEdit* number = listwnd::AddEdit(this, du, IDC_NUMBER, 55, 28, 94, 13);
    m_pNumber = new CPicEdit(this);
    m_pNumber->SubclassEdit(number);
    listwnd::AddStatic(this, du, 0, kReceiverLabel, 10, 48, 40, 10);
    listwnd::AddEdit(this, du, IDC_RECEIVER, 55, 46, 94, 13);
    listwnd::AddStatic(this, du, 0, kTitleLabel, 10, 66, 40, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 55, 64, 94, 13);
    auto* send = listwnd::AddButton(this, du, platform::IDOK, kSend, 25, 86, 50, 14);
    send->setDefault(true);
    connect(send, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 85, 86, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The activated signal comes from a choice by the user, so the setCurrentIndex call in DoModal
    // does not trigger OnAreaChosen.
    connect(m_pArea, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnAreaChosen(index); });
}

// The profile entry wins; the folder of this module is only the default.
std::string CFaxSendDlg::ProgramFolder() const {
    return m_owner.GetProfileString(
        "Path", "ExeDir", platform::ModuleFolderOf(reinterpret_cast<const void*>(&Anchor)).string());
}

int CFaxSendDlg::DoModal() {
    const std::optional<std::filesystem::path> file = platform::FindFileNoCase(ProgramFolder(), kAreaFile);
    // A file not found and a file that cannot be read both end as an empty optional and share one
    // message.
    const std::optional<std::vector<std::string>> areas =
        file ? kwd::ReadAreaFile(file->string()) : std::nullopt;
    if (!areas) {
        platform::MessageBox(parentWidget(), std::string(kNoAreaFile) + "\n", kNotice, platform::MB_OK);
        return platform::IDCANCEL;
    }
    // Without this, showing the same dialog object twice would list the areas twice.
    m_pArea->clear();
    for (const std::string& area : *areas) {
        m_pArea->addItem(platform::FromCp949(area));
    }
    // The list is sorted, as the area file need not be.
    m_pArea->model()->sort(0);
    // Qt selects the first entry when items are added to an empty box; this makes the dialog start
    // without an area.
    m_pArea->setCurrentIndex(-1);
    return CDialog::DoModal();
}

BOOL CFaxSendDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    m_pArea->setToolTip(platform::FromCp949(kAreaTip));
    m_pNumber->SetMask(kMask);
    return TRUE;
}

void CFaxSendDlg::OnAreaChosen(int index) {
    m_strAreaCode = kwd::AreaCodeOf(platform::ToCp949(m_pArea->itemText(index)));
    // A code of two or more digits, such as 02, sets the mask again; a shorter result leaves the
    // number field alone.
    if (m_strAreaCode.size() >= 2) {
        m_pNumber->SetMask(kMask);
    }
}

void CFaxSendDlg::OnOK() {
    // Read from the box's text and not from the chosen entry, so a typed code counts as well.
    m_strAreaCode = kwd::DigitsOf(platform::ToCp949(m_pArea->currentText()));
    m_strFaxNumber = m_pNumber->GetString();
    const auto field = [this](UINT id) {
        // The limit is in CP949 bytes and does not split a character: one ASCII letter followed by
        // 25 Hangul syllables is 51 bytes and is cut to 49. The title below is not cut.
        return platform::TruncateDbcs(
            platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, static_cast<int>(id))->text()),
            kReceiverBytes);
    };
    m_strReceiver = field(IDC_RECEIVER);
    m_strTitle = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_TITLE)->text());
    // Leaves the dialog open with the focus on the field to correct. The receiver is checked
    // first, so if both fields are bad only the receiver is reported.
    const auto refuse = [this](const char* text, UINT id) {
        QApplication::beep();
        platform::MessageBox(this, text, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        listwnd::Item(this, static_cast<int>(id))->setFocus();
    };
    // Both travel as fields of the '|' record: a '|' or a control byte is refused as an empty
    // field is.
    if (m_strReceiver.empty() || !chatcommon::IsRecordField(m_strReceiver)) {
        refuse(kNoReceiver, IDC_RECEIVER);
        return;
    }
    if (m_strTitle.empty() || !chatcommon::IsRecordField(m_strTitle)) {
        refuse(kNoTitle, IDC_TITLE);
        return;
    }
    EndDialog(platform::IDOK);
}
