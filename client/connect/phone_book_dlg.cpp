// phone_book_dlg.cpp: the phone-book dialog's controls (laid out in dialog units), its filling from
// the phone book, and the result it hands back.
#include "client/connect/phone_book_dlg.h"

#include "client/connect/phone_dialog_parts.h"
#include "client/connect/phone_dir.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// "Veskaro 접속 전화 번호부" (access phone book), "확인" (OK), "취소" (Cancel)
constexpr char kCaption[] = "Veskaro \xC1\xA2\xBC\xD3 \xC0\xFC\xC8\xAD \xB9\xF8\xC8\xA3\xBA\xCE";

// The number's CP949 bytes ride in the item, so that what goes back is exactly what the file says.
constexpr int kBytesRole = Qt::UserRole;

} // namespace

CPhoneBookDlg::CPhoneBookDlg(std::string& result, const std::string& programFolder, QWidget* parent)
    : QDialog(parent), m_strResult(result), m_strPhoneBook(PhoneDirPath(programFolder)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    const DialogUnits du(font());

    m_pArea = new QComboBox(this);
    m_pArea->setObjectName(QString::number(IDC_AREA));
    m_pArea->setGeometry(du.Rect(10, 10, 160, 12));
    connect(m_pArea, &QComboBox::activated, this, [this] { OnSelEndOkArea(); });

    m_pNumbers = new QListWidget(this);
    m_pNumbers->setObjectName(QString::number(IDC_NUMBERS));
    m_pNumbers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pNumbers->setGeometry(du.Rect(10, 28, 160, 92));
    connect(m_pNumbers, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });

    AddOkCancelButtons(*this, du, 36, 94, 128, [this] { OnOK(); });

    setFixedSize(du.X(180), du.Y(150));
}

int CPhoneBookDlg::DoModal() {
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

BOOL CPhoneBookDlg::OnInitDialog() {
    FillPhoneAreas(*m_pArea, m_strPhoneBook);
    FillNumbers(0);
    CentreOverOwner(*this);
    return TRUE;
}

void CPhoneBookDlg::OnSelEndOkArea() {
    FillNumbers(m_pArea->currentIndex());
}

void CPhoneBookDlg::FillNumbers(int area) {
    m_pNumbers->clear();
    if (area < 0) {
        return;
    }
    for (const std::string& number : ReadPhoneNumbers(m_strPhoneBook, area)) {
        auto* item = new QListWidgetItem(platform::FromCp949(number), m_pNumbers);
        item->setData(kBytesRole, QByteArray::fromStdString(number));
    }
}

void CPhoneBookDlg::OnOK() {
    m_strResult.clear();
    for (const QListWidgetItem* item : m_pNumbers->selectedItems()) {
        m_strResult += item->data(kBytesRole).toByteArray().toStdString() + "|";
    }
    done(QDialog::Accepted);
}

void CPhoneBookDlg::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
