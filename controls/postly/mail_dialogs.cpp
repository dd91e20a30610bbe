// mail_dialogs.cpp: the letter password prompt and the attachment-list dialog.
#include "controls/postly/mail_dialogs.h"

#include "controls/postly/postly_texts.h"
#include "controls/postly/reading_records.h"
#include "controls/postly/reading_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

CMailPasswordDlg::CMailPasswordDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), postly::kPasswordCaption, 186, 62);
    listwnd::AddStatic(this, du, -1, postly::kPasswordLabel, 7, 12, 60, 10);
    m_pEdit = listwnd::AddEdit(this, du, IDC_PASSWORD, 70, 10, 108, 14);
    m_pEdit->setEchoMode(QLineEdit::Password);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, postly::kOkCaption, 70, 38, 50, 14);
    // As the default button it also answers the Enter key in the password field.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, postly::kCancelCaption, 128, 38, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Overwrites the expected password before its string is freed. The edit field still exists here,
// because Qt deletes child widgets later, in the base class destructor.
CMailPasswordDlg::~CMailPasswordDlg() {
    std::fill(m_strExpected.begin(), m_strExpected.end(), '\0');
    m_pEdit->clear();
}

BOOL CMailPasswordDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    m_pEdit->setFocus();
    return TRUE;
}

void CMailPasswordDlg::OnOK() {
    // The typed text is converted to CP949 because it is compared byte for byte with the expected
    // one, so upper and lower case differ.
    std::string typed = platform::ToCp949(m_pEdit->text());
    // The result must be kept before the next line, which wipes the typed copy.
    const bool same = typed == m_strExpected;
    std::fill(typed.begin(), typed.end(), '\0');
    // A wrong password leaves the dialog open with the typed text still in the field, and the
    // member may try again.
    if (!same) {
        platform::MessageBox(this, postly::kWrongPassword, postly::kInfoCaption, platform::MB_ICONWARNING);
        m_pEdit->setFocus();
        return;
    }
    EndDialog(platform::IDOK);
}

CAttachListDlg::CAttachListDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), postly::kAttachListCaption, 200, 150);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(IDC_NAMES));
    // In this mode a plain click switches a row on or off, so several files can be chosen without
    // holding a key.
    m_pList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_pList->setGeometry(du.Rect(7, 7, 186, 112));
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, postly::kDownloadNow, 7, 127, 58, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* basket = listwnd::AddButton(this, du, IDC_BASKET, postly::kToBasket, 71, 127, 58, 14);
    connect(basket, &QPushButton::clicked, this, [this] {
        // Makes the same check as OK but ends with another code, by which the caller can tell the
        // basket from a download.
        if (TakeChoice()) {
            EndDialog(IDC_BASKET);
        }
    });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, postly::kCancelAccel, 135, 127, 58, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CAttachListDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    // The list and m_positions are emptied and filled together, because a row number serves as the
    // index into m_positions.
    m_pList->clear();
    m_positions.clear();
    // Each shown entry keeps its own position in the full list; hidden names still count.
    for (const auto& [name, position] : postly::VisibleAttachNames(m_names, m_strExclusion)) {
        m_pList->addItem(platform::FromCp949(name));
        m_positions.push_back(position);
    }
    return TRUE;
}

// Gathers the selected rows in list order, not in the order of clicking. With nothing selected it
// shows a message and leaves m_strResult as it was.
bool CAttachListDlg::TakeChoice() {
    std::vector<int> chosen;
    for (int row = 0; row < m_pList->count(); ++row) {
        if (m_pList->item(row)->isSelected()) {
            // The row is translated back to the full list: with the second of three names hidden,
            // row 1 yields the position of the third name.
            chosen.push_back(m_positions[static_cast<std::size_t>(row)]);
        }
    }
    if (chosen.empty()) {
        platform::MessageBox(this, postly::kChooseFile, postly::kInfoCaption, platform::MB_ICONINFORMATION);
        return false;
    }
    m_strResult = postly::AttachPositions(chosen);
    return true;
}

void CAttachListDlg::OnOK() {
    // When nothing is chosen the dialog stays open, since TakeChoice has already told the member.
    if (TakeChoice()) {
        EndDialog(platform::IDOK);
    }
}
