// phone_book_dlg.cpp: the phone-book dialog's controls (laid out in dialog units), its filling from
// the phone book, and the result it hands back.
#include "client/connect/phone_book_dlg.h"

#include "client/connect/phone_dialog_parts.h"
#include "client/connect/phone_dir.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// "Veskaro 접속 전화 번호부" (access phone book)
constexpr char kCaption[] = "Veskaro \xC1\xA2\xBC\xD3 \xC0\xFC\xC8\xAD \xB9\xF8\xC8\xA3\xBA\xCE";

} // namespace

// The constructor only builds the controls and connects their signals; OnInitDialog fills them,
// and each area choice refills the numbers. The box's index serves as the area number in the phone
// book, so its order must stay that of the areas read. The choice leaves through the caller's
// string, which is written only in OnOK.
CPhoneBookDlg::CPhoneBookDlg(std::string& result, const std::string& programFolder, QWidget* parent)
    : CDialog(parent), m_strResult(result), m_strPhoneBook(PhoneDirPath(programFolder)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    const DialogUnits du(font());

    m_pArea = AddPhoneAreaBox(*this, du, IDC_AREA, [this] { OnSelEndOkArea(); });
    m_pNumbers = AddPhoneNumberList(*this, du, IDC_NUMBERS, 92);
    connect(m_pNumbers, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });

    AddOkCancelButtons(*this, du, 36, 94, 128, [this] { OnOK(); });

    setFixedSize(du.X(180), du.Y(150));
}

BOOL CPhoneBookDlg::OnInitDialog() {
    FillPhoneAreas(*m_pArea, m_strPhoneBook);
    // Area 0 is the one the box starts on; filling the box from code does not emit its activated
    // signal.
    FillPhoneNumbers(*m_pNumbers, m_strPhoneBook, 0, PhoneOrder::kFile);
    CentreOverOwner(*this);
    return TRUE;
}

void CPhoneBookDlg::OnSelEndOkArea() {
    FillPhoneNumbers(*m_pNumbers, m_strPhoneBook, m_pArea->currentIndex(), PhoneOrder::kFile);
}

void CPhoneBookDlg::OnOK() {
    // Cleared first so that the caller's earlier text does not remain: picking 01410 gives
    // "01410|".
    m_strResult.clear();
    for (const QListWidgetItem* item : m_pNumbers->selectedItems()) {
        m_strResult += PhoneItemNumber(item) + "|";
    }
    CDialog::OnOK();
}
