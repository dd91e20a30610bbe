// datefinddlg.cpp: the date dialog's fields, today's proposal and the month and day check.
#include "listwnd/datefinddlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "veskutil/picedit.h"

#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace {

// "날짜별 찾기" (find by date), "년" (year), "월" (month), "일" (day), "찾 기" (find),
// "취 소" (cancel), "안내" (information), "날짜 입력이 올바르지 못합니다." (the date is not right)
constexpr char kCaption[] = "\xB3\xAF\xC2\xA5\xBA\xB0 \xC3\xA3\xB1\xE2";
constexpr char kYear[] = "\xB3\xE2";
constexpr char kMonth[] = "\xBF\xF9";
constexpr char kDay[] = "\xC0\xCF";
constexpr char kFind[] = "\xC3\xA3 \xB1\xE2";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kBadDate[] = "\xB3\xAF\xC2\xA5 \xC0\xD4\xB7\xC2\xC0\xCC \xBF\xC3\xB9\xD9\xB8\xA3\xC1\xF6 "
                            "\xB8\xF8\xC7\xD5\xB4\xCF\xB4\xD9.";

// The dialog is the parent and so owns the field; the pointers kept in the members are valid as
// long as the dialog lives and need no delete.
CPicEdit* AddPicEdit(QWidget* dialog, const DialogUnits& du, int id, int x, int y) {
    auto* edit = new CPicEdit(dialog);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(du.Rect(x, y, 20, 12));
    return edit;
}

// atoi gives 0 for a text that does not start with a number, so an empty month or day fails the
// range check in OnOK, while an empty year counts as 00.
int FieldNumber(const CPicEdit* edit) {
    std::string text;
    edit->GetData(text, TRUE);
    return std::atoi(text.c_str());
}

} // namespace

// Lays out three pairs of field and label in one row, each 40 units after the last: the fields at
// 10, 50 and 90, their labels 22 units further on.
CDateFindDlg::CDateFindDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 150, 52);
    m_pYear = AddPicEdit(this, du, IDC_YEAR, 10, 10);
    listwnd::AddStatic(this, du, 0, kYear, 32, 12, 10, 8);
    m_pMonth = AddPicEdit(this, du, IDC_MONTH, 50, 10);
    listwnd::AddStatic(this, du, 0, kMonth, 72, 12, 10, 8);
    m_pDay = AddPicEdit(this, du, IDC_DAY, 90, 10);
    listwnd::AddStatic(this, du, 0, kDay, 112, 12, 10, 8);
    auto* find = listwnd::AddButton(this, du, platform::IDOK, kFind, 30, 32, 50, 14);
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 90, 32, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CDateFindDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    const std::tm today = platform::LocalNow();
    // tm_year counts from 1900 and tm_mon from 0: for 7 March 2024 they hold 124 and 2, which
    // gives {24, 3, 7}.
    const int values[] = {(today.tm_year + 1900) % 100, today.tm_mon + 1, today.tm_mday};
    // Same order as values, since the loop pairs the two arrays by index.
    CPicEdit* fields[] = {m_pYear, m_pMonth, m_pDay};
    for (int i = 0; i < 3; ++i) {
        fields[i]->SetMask("99");
        // to_string adds no leading zero, so March is handed over as "3"; the padding to two
        // digits is done in OnOK.
        fields[i]->SetData(std::to_string(values[i]), 0, FALSE, FALSE);
    }
    m_pYear->setFocus();
    return TRUE;
}

void CDateFindDlg::OnOK() {
    const int year = FieldNumber(m_pYear);
    const int month = FieldNumber(m_pMonth);
    const int day = FieldNumber(m_pDay);
    // Tests month and day each against its own fixed range; the year is taken as it is.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        // The icon bits are joined to MB_OK, so a caller can choose another icon through
        // m_nBadDateIcon before showing the dialog.
        platform::MessageBox(this, kBadDate, kInfo, platform::MB_OK | m_nBadDateIcon);
        // Returning without EndDialog keeps the dialog open for a correction and leaves m_strDate
        // as it was.
        return;
    }
    char date[16];
    // Pads each part to two digits, so 24, 3 and 7 become "240307" and the date keeps its six
    // places.
    std::snprintf(date, sizeof date, "%02d%02d%02d", year, month, day);
    m_strDate = date;
    EndDialog(platform::IDOK);
}
