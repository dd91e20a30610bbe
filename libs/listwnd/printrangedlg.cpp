// printrangedlg.cpp: the print-range dialog's controls and its range check.
#include "listwnd/printrangedlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// "리스트 프린트" (print the list), "범위" (range), "  전체 프린트" (print all),
// "  부분 프린트" (print a part), " 번부터" (from number), " 번까지" (to number), "확 인", "취 소",
// "안내" (information), "범위가 틀렸습니다." (the range is wrong)
constexpr char kCaption[] = "\xB8\xAE\xBD\xBA\xC6\xAE \xC7\xC1\xB8\xB0\xC6\xAE";
constexpr char kRangeGroup[] = "\xB9\xFC\xC0\xA7";
constexpr char kAll[] = "  \xC0\xFC\xC3\xBC \xC7\xC1\xB8\xB0\xC6\xAE";
constexpr char kPart[] = "  \xBA\xCE\xBA\xD0 \xC7\xC1\xB8\xB0\xC6\xAE";
constexpr char kFrom[] = " \xB9\xF8\xBA\xCE\xC5\xCD";
constexpr char kTo[] = " \xB9\xF8\xB1\xEE\xC1\xF6";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kWrongRange[] = "\xB9\xFC\xC0\xA7\xB0\xA1 \xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9.";

} // namespace

CPrintRangeDlg::CPrintRangeDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 200, 104);
    listwnd::AddGroup(this, du, kRangeGroup, 7, 5, 186, 62);
    auto* all = listwnd::AddRadio(this, du, IDC_ALL, kAll, 15, 17, 90, 10);
    // The clicked signal comes from a user's click, not from setChecked, so the setChecked calls
    // in OnInitDialog do not run OnAll or OnRange.
    connect(all, &QRadioButton::clicked, this, [this] { OnAll(); });
    auto* part = listwnd::AddRadio(this, du, IDC_RANGE, kPart, 15, 31, 90, 10);
    connect(part, &QRadioButton::clicked, this, [this] { OnRange(); });
    m_pFrom = listwnd::AddEdit(this, du, IDC_FROM, 22, 46, 50, 12);
    // The upper end fits an unsigned, so a number the validator accepts also converts in OnOK.
    m_pFrom->setValidator(new QIntValidator(0, 999999999, m_pFrom));
    listwnd::AddStatic(this, du, 0, kFrom, 73, 48, 30, 8);
    m_pTo = listwnd::AddEdit(this, du, IDC_TO, 106, 46, 50, 12);
    m_pTo->setValidator(new QIntValidator(0, 999999, m_pTo));
    listwnd::AddStatic(this, du, 0, kTo, 157, 48, 30, 8);
    listwnd::AddStatic(this, du, IDC_LABEL, "", 7, 72, 186, 10);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 83, 86, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 143, 86, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Copies the members into the fields. The other direction happens only in OnOK, so edits made
// since then are overwritten.
void CPrintRangeDlg::ShowBounds() {
    m_pFrom->setText(QString::number(m_nFrom));
    m_pTo->setText(QString::number(m_nTo));
}

BOOL CPrintRangeDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    // m_nFrom and m_nTo carry the limits in and the chosen range out. The limits are copied aside
    // first because OnOK overwrites both members, and OnAll needs the originals to restore them.
    m_nUpper = m_nFrom;
    m_nLower = m_nTo;
    listwnd::ItemAs<QLabel>(this, IDC_LABEL)->setText(platform::FromCp949(m_strLabel));
    ShowBounds();
    m_pFrom->setEnabled(false);
    m_pTo->setEnabled(false);
    listwnd::ItemAs<QRadioButton>(this, IDC_ALL)->setChecked(m_nChoice == 0);
    listwnd::ItemAs<QRadioButton>(this, IDC_RANGE)->setChecked(m_nChoice != 0);
    return TRUE;
}

// Throws away an edited range: both members and both fields return to the full limits, so the
// check in OnOK runs against the limits themselves.
void CPrintRangeDlg::OnAll() {
    m_nChoice = 0;
    m_nFrom = m_nUpper;
    m_nTo = m_nLower;
    ShowBounds();
    m_pFrom->setEnabled(false);
    m_pTo->setEnabled(false);
}

// Only unlocks the fields. They keep the numbers shown, so the member starts editing from the full
// range.
void CPrintRangeDlg::OnRange() {
    m_nChoice = 1;
    m_pFrom->setEnabled(true);
    m_pTo->setEnabled(true);
}

// Reads the fields for both choices; with the whole list chosen they show the limits. Example with
// limits 120 and 1: 80 and 30 are accepted, while 150 in either field is refused.
void CPrintRangeDlg::OnOK() {
    m_nFrom = m_pFrom->text().toUInt();
    m_nTo = m_pTo->text().toUInt();
    // Both ends are inclusive. An empty field converts to 0, which fails unless the lower limit is
    // 0.
    const bool fromFits = m_nLower <= m_nFrom && m_nFrom <= m_nUpper;
    const bool toFits = m_nLower <= m_nTo && m_nTo <= m_nUpper;
    if (fromFits && toFits) {
        EndDialog(platform::IDOK);
        return;
    }
    // The dialog stays open. m_nFrom and m_nTo already hold the refused numbers, but m_nUpper and
    // m_nLower are unchanged, so the next attempt is checked against the same limits.
    platform::MessageBox(this, kWrongRange, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
    m_pFrom->setFocus();
}
