// go_confirm_dlg.cpp: the Go-name confirmation's controls and handlers.
#include "client/shell/go/go_confirm_dlg.h"

#include "client/shell/go/go_ids.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// "GO명 확인" (confirm the Go name)
constexpr char kCaption[] = "GO\xB8\xED \xC8\xAE\xC0\xCE";
// "선택하신 GO명이 없습니다.\n다음 목록에서 확인하십시오." (there is no such Go name; check the list
// below)
constexpr char kNotice[] = "\xBC\xB1\xC5\xC3\xC7\xCF\xBD\xC5 GO\xB8\xED\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF"
                           "\xB4\xD9.\n\xB4\xD9\xC0\xBD \xB8\xF1\xB7\xCF\xBF\xA1\xBC\xAD \xC8\xAE\xC0\xCE"
                           "\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.";
// "GO명 :" (Go name)
constexpr char kNameLabel[] = "GO\xB8\xED :";
constexpr char kGo[] = "GO !";
// "취소" (cancel)
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

// The first field holding a proposal.
constexpr int kFirstProposal = 2;

// "NEWS daily" gives "NEWS". An item without a blank, or one that starts with a blank, gives an
// empty name.
std::string GoNameOf(const std::string& item) {
    const auto blank = item.find_first_of(" \t");
    return blank == std::string::npos ? std::string() : item.substr(0, blank);
}

} // namespace

CGoConfirmDlg::CGoConfirmDlg(const CBufferParser& record, int count, QWidget* parent)
    : QDialog(parent), m_pList(new QListWidget(this)), m_pEdit(new QLineEdit(this)) {
    // The control ids serve as Qt object names, so the dialog and its controls can be found by
    // number.
    setObjectName(QString::number(IDD_GO_CONFIRM));
    setWindowTitle(platform::FromCp949(kCaption));

    m_pList->setObjectName(QString::number(IDC_GO_LIST));
    m_pEdit->setObjectName(QString::number(IDC_GO_NAME_EDIT));

    auto* go = new QPushButton(platform::FromCp949(kGo), this);
    go->setObjectName(QString::number(platform::IDOK));
    go->setDefault(true);
    auto* cancel = new QPushButton(platform::FromCp949(kCancel), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Moving through the list by mouse or keyboard refreshes the edit box, which replaces what the
    // member typed there.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnListSelChange(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnListDblClk(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(platform::FromCp949(kNotice), this), 0, 0, 1, 2);
    layout->addWidget(new QLabel(platform::FromCp949(kNameLabel), this), 1, 0);
    layout->addWidget(m_pEdit, 1, 1);
    layout->addWidget(m_pList, 2, 0, 1, 2);
    layout->addLayout(buttons, 0, 2, 3, 1);

    // Filling comes after the connections, so that selecting the first row already runs the
    // selection handler.
    OnInitDialog(record, count);
}

void CGoConfirmDlg::OnInitDialog(const CBufferParser& record, int count) {
    // Fields past the record's end are empty and would be skipped anyway.
    const int last = kFirstProposal + std::clamp(count, 0, std::max(record.GetCount() - kFirstProposal, 0));
    // With 5 fields in the record and a count of 10, the count is cut to 3 and the loop reads
    // fields 2 to 4. A negative count reads none. The inner max keeps the upper bound of the clamp
    // from falling below 0 for a record of fewer than two fields.
    for (int field = kFirstProposal; field < last; ++field) {
        std::string item = record.GetAt(field);
        // Skipped here, before either container is touched: row n of the list must stay
        // m_items[n].
        if (item.empty()) {
            continue;
        }
        m_pList->addItem(platform::FromCp949(item));
        // Moved last, since the widget text above is still made from item.
        m_items.push_back(std::move(item));
    }
    if (!m_items.empty()) {
        m_pList->setCurrentRow(0);
    }
    // Set directly as well, so the box is also filled in, with an empty text, when there are no
    // proposals and no row was selected.
    m_pEdit->setText(platform::FromCp949(SelectedGoName()));
}

std::string CGoConfirmDlg::SelectedGoName() const {
    const int row = m_pList->currentRow();
    // currentRow is -1 without a selection. The upper check covers a row whose text is not yet in
    // m_items.
    if (row < 0 || row >= static_cast<int>(m_items.size())) {
        return {};
    }
    // The name is cut from the kept CP949 bytes, not converted back from the widget's text.
    return GoNameOf(m_items[static_cast<std::size_t>(row)]);
}

void CGoConfirmDlg::OnListSelChange() {
    m_pEdit->setText(platform::FromCp949(SelectedGoName()));
}

// Takes the name from the row again before accepting, so a double click goes to the listed
// proposal even if the edit box was changed since the row was selected.
void CGoConfirmDlg::OnListDblClk() {
    OnListSelChange();
    accept();
}

// Both OK and a double click end here. The text is stored before the base class closes the dialog,
// untrimmed and possibly empty; after a cancel m_strGoName stays empty.
void CGoConfirmDlg::accept() {
    m_strGoName = platform::ToCp949(m_pEdit->text());
    QDialog::accept();
}
