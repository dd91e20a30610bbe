// access_number_dlg.cpp: the access-number dialog's controls (laid out in dialog units), its
// filling from the phone book, the in-place number edit and what OK puts into the profile.
#include "client/connect/access_number_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/phone_dialog_parts.h"
#include "client/connect/phone_dir.h"
#include "client/connect/phone_edit_dlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstring>

namespace {

// "접속 번호 선택" (choose the access number), "외부연결번호" (outside-line prefix), "확인" (OK),
// "취소" (Cancel)
constexpr char kCaption[] = "\xC1\xA2\xBC\xD3 \xB9\xF8\xC8\xA3 \xBC\xB1\xC5\xC3";
constexpr char kOutsideLine[] = "\xBF\xDC\xBA\xCE\xBF\xAC\xB0\xE1\xB9\xF8\xC8\xA3";

// The number's CP949 bytes ride in the item, so that what goes into the profile is exactly what
// the file or the edit gave.
constexpr int kBytesRole = Qt::UserRole;

std::string Bytes(const QListWidgetItem* item) {
    return item ? item->data(kBytesRole).toByteArray().toStdString() : std::string();
}

QListWidgetItem* MakeItem(const std::string& number) {
    auto* item = new QListWidgetItem(platform::FromCp949(number));
    item->setData(kBytesRole, QByteArray::fromStdString(number));
    return item;
}

template <std::size_t N> void SetText(char (&field)[N], const std::string& text) {
    const std::size_t length = platform::DbcsSafeLength(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), length);
}

} // namespace

CAccessNumberDlg::CAccessNumberDlg(const std::string& programFolder, QWidget* parent)
    : QDialog(parent), m_strPhoneBook(PhoneDirPath(programFolder)) {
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
    m_pNumbers->setGeometry(du.Rect(10, 28, 160, 80));
    // Watched on the viewport, so that a double click below the last item counts too.
    m_pNumbers->viewport()->installEventFilter(this);

    m_pOutsideCheck = new QCheckBox(platform::FromCp949(kOutsideLine), this);
    m_pOutsideCheck->setObjectName(QString::number(IDC_OUTSIDE_CHECK));
    m_pOutsideCheck->setGeometry(du.Rect(10, 115, 70, 10));
    connect(m_pOutsideCheck, &QCheckBox::clicked, this, [this] { OnOutsideLineCheck(); });

    m_pOutsideLine = new QLineEdit(this);
    m_pOutsideLine->setObjectName(QString::number(IDC_OUTSIDE_LINE));
    m_pOutsideLine->setMaxLength(kMaxOutsideLine);
    m_pOutsideLine->setGeometry(du.Rect(84, 114, 50, 12));

    AddOkCancelButtons(*this, du, 36, 94, 134, [this] { OnOK(); });

    setFixedSize(du.X(180), du.Y(156));
}

int CAccessNumberDlg::DoModal() {
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

BOOL CAccessNumberDlg::OnInitDialog() {
    FillPhoneAreas(*m_pArea, m_strPhoneBook);
    FillNumbers(0);
    if (m_pNumbers->count() > 0) {
        m_pNumbers->setCurrentRow(0);
    }
    m_pOutsideLine->setEnabled(false);
    CentreOverOwner(*this);
    return TRUE;
}

void CAccessNumberDlg::OnSelEndOkArea() {
    FillNumbers(m_pArea->currentIndex());
}

void CAccessNumberDlg::FillNumbers(int area) {
    m_pNumbers->clear();
    if (area < 0) {
        return;
    }
    for (const std::string& number : ReadPhoneNumbers(m_strPhoneBook, area)) {
        AddSorted(number);
    }
}

void CAccessNumberDlg::AddSorted(const std::string& number) {
    int row = 0;
    while (row < m_pNumbers->count() && platform::CompareNoCase(Bytes(m_pNumbers->item(row)), number) <= 0) {
        ++row;
    }
    m_pNumbers->insertItem(row, MakeItem(number));
}

void CAccessNumberDlg::OnOutsideLineCheck() {
    m_bOutsideLine = m_pOutsideCheck->isChecked() ? TRUE : FALSE;
    m_pOutsideLine->setEnabled(m_bOutsideLine != FALSE);
    m_pOutsideLine->setFocus();
}

void CAccessNumberDlg::OnDblClkNumbers() {
    const QList<QListWidgetItem*> selected = m_pNumbers->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_pNumbers->row(selected.front());
    std::string number = row < 0 ? std::string() : Bytes(selected.front());
    CPhoneEditDlg edit(this);
    edit.SetText(number);
    if (edit.DoModal() != platform::IDOK) {
        return;
    }
    // An edited number keeps the place of the one it replaces; a new one goes first.
    const int at = row < 0 ? 0 : row;
    delete m_pNumbers->takeItem(row);
    m_pNumbers->insertItem(at, MakeItem(number));
    m_pNumbers->setCurrentRow(at);
}

void CAccessNumberDlg::OnOK() {
    m_bOutsideLine = m_pOutsideCheck->isChecked() ? TRUE : FALSE;
    const QList<QListWidgetItem*> selected = m_pNumbers->selectedItems();
    const std::string number = selected.isEmpty() ? std::string() : Bytes(selected.front());
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        const std::string phone = platform::TruncateDbcs(number, sizeof profile->szSelectedPhone - 1);
        SetText(profile->szSelectedPhone, phone);
        SetText(profile->szPhoneList, phone + "|");
        SetText(profile->szOutsideLine,
                m_bOutsideLine
                    ? platform::TruncateDbcs(platform::ToCp949(m_pOutsideLine->text()), kMaxOutsideLine)
                    : std::string());
    }
    done(QDialog::Accepted);
}

void CAccessNumberDlg::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

bool CAccessNumberDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pNumbers->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnDblClkNumbers();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
