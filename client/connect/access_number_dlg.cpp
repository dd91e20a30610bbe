// access_number_dlg.cpp: the access-number dialog's controls (laid out in dialog units), its
// filling from the phone book, the in-place number edit and what OK puts into the profile.
#include "client/connect/access_number_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/list_double_click.h"
#include "client/connect/phone_dialog_parts.h"
#include "client/connect/phone_dir.h"
#include "client/connect/phone_edit_dlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <cstring>

namespace {

// "접속 번호 선택" (choose the access number), "외부연결번호" (outside-line prefix)
constexpr char kCaption[] = "\xC1\xA2\xBC\xD3 \xB9\xF8\xC8\xA3 \xBC\xB1\xC5\xC3";
constexpr char kOutsideLine[] = "\xBF\xDC\xBA\xCE\xBF\xAC\xB0\xE1\xB9\xF8\xC8\xA3";

// At most N - 1 bytes are copied, with the cut placed so that a double-byte character is not
// split. Clearing the whole field first provides the terminating zero and removes the rest of a
// longer earlier value.
template <std::size_t N> void SetText(char (&field)[N], const std::string& text) {
    const std::size_t length = platform::DbcsSafeLength(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), length);
}

} // namespace

CAccessNumberDlg::CAccessNumberDlg(const std::string& programFolder, QWidget* parent)
    : CDialog(parent), m_strPhoneBook(PhoneDirPath(programFolder)) {
    // The control numbers become object names, so a control can be found by its number. The
    // constructor only creates and places the controls; OnInitDialog fills them.
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    const DialogUnits du(font());

    m_pArea = AddPhoneAreaBox(*this, du, IDC_AREA, [this] { OnSelEndOkArea(); });
    m_pNumbers = AddPhoneNumberList(*this, du, IDC_NUMBERS, 80);
    OnListDoubleClick(*m_pNumbers, [this] { OnDblClkNumbers(); });

    m_pOutsideCheck = new QCheckBox(platform::FromCp949(kOutsideLine), this);
    m_pOutsideCheck->setObjectName(QString::number(IDC_OUTSIDE_CHECK));
    m_pOutsideCheck->setGeometry(du.Rect(10, 115, 70, 10));
    // The clicked signal comes from a click and not from setChecked, so code that sets the box
    // itself has to call the handler as well.
    connect(m_pOutsideCheck, &QCheckBox::clicked, this, [this] { OnOutsideLineCheck(); });

    m_pOutsideLine = new QLineEdit(this);
    m_pOutsideLine->setObjectName(QString::number(IDC_OUTSIDE_LINE));
    m_pOutsideLine->setMaxLength(kMaxOutsideLine);
    m_pOutsideLine->setGeometry(du.Rect(84, 114, 50, 12));

    AddOkCancelButtons(*this, du, 36, 94, 134, [this] { OnOK(); });

    setFixedSize(du.X(180), du.Y(156));
}

BOOL CAccessNumberDlg::OnInitDialog() {
    FillPhoneAreas(*m_pArea, m_strPhoneBook);
    FillPhoneNumbers(*m_pNumbers, m_strPhoneBook, 0, PhoneOrder::kSorted);
    // A phone book without numbers leaves the list empty and nothing selected.
    if (m_pNumbers->count() > 0) {
        m_pNumbers->setCurrentRow(0);
    }
    m_pOutsideLine->setEnabled(false);
    CentreOverOwner(*this);
    return TRUE;
}

void CAccessNumberDlg::OnSelEndOkArea() {
    // The position in the combo box serves as the area's index in the phone book, so the combo
    // must keep the order in which FillPhoneAreas filled it.
    FillPhoneNumbers(*m_pNumbers, m_strPhoneBook, m_pArea->currentIndex(), PhoneOrder::kSorted);
}

void CAccessNumberDlg::OnOutsideLineCheck() {
    m_bOutsideLine = m_pOutsideCheck->isChecked() ? TRUE : FALSE;
    m_pOutsideLine->setEnabled(m_bOutsideLine != FALSE);
    // Qt ignores setFocus on a disabled widget, so unchecking the box doesn't move the focus into
    // the edit.
    m_pOutsideLine->setFocus();
}

void CAccessNumberDlg::OnDblClkNumbers() {
    const QList<QListWidgetItem*> selected = m_pNumbers->selectedItems();
    // A row of -1 stands for no selection and leads to an empty number and a new entry.
    const int row = selected.isEmpty() ? -1 : m_pNumbers->row(selected.front());
    std::string number = row < 0 ? std::string() : PhoneItemNumber(selected.front());
    CPhoneEditDlg edit(this);
    edit.SetText(number);
    if (edit.DoModal() != platform::IDOK) {
        return;
    }
    // An edited number keeps the place of the one it replaces; a new one goes first.
    const int at = row < 0 ? 0 : row;
    // takeItem hands the item over to the caller, hence the delete. For row -1 it returns null,
    // and deleting null does nothing. With row 3 selected, item 3 is removed and the new one goes
    // in at 3, so the order stays the same.
    delete m_pNumbers->takeItem(row);
    m_pNumbers->insertItem(at, MakePhoneItem(number));
    m_pNumbers->setCurrentRow(at);
}

void CAccessNumberDlg::OnOK() {
    // The box is read again here, so the stored flag is right even if its handler never ran.
    m_bOutsideLine = m_pOutsideCheck->isChecked() ? TRUE : FALSE;
    const QList<QListWidgetItem*> selected = m_pNumbers->selectedItems();
    const std::string number = selected.isEmpty() ? std::string() : PhoneItemNumber(selected.front());
    // With no selected profile nothing is stored, yet the dialog still closes with OK.
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        const std::string phone = platform::TruncateDbcs(number, sizeof profile->szSelectedPhone - 1);
        SetText(profile->szSelectedPhone, phone);
        // The list gets a single entry closed by a bar: "1234" becomes "1234|". With nothing
        // selected in the list the phone is empty and only the bar is stored.
        SetText(profile->szPhoneList, phone + "|");
        // The edit's limit of ten counts characters, while this cut counts CP949 bytes, so ten
        // Hangul syllables come down to five. An unchecked box stores an empty prefix even if text
        // is still in the edit.
        SetText(profile->szOutsideLine,
                m_bOutsideLine
                    ? platform::TruncateDbcs(platform::ToCp949(m_pOutsideLine->text()), kMaxOutsideLine)
                    : std::string());
    }
    CDialog::OnOK();
}
