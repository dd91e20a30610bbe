// datefinddlg.h: CDateFindDlg (dialog 5005, "날짜별 찾기"), the list base's find-by-date prompt:
// year, month and day in three two-digit masked fields, proposed as today; after OK GetDate gives
// the six digits YYMMDD the host expects.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CPicEdit;

class CDateFindDlg : public CDialog {
public:
    static constexpr UINT IDD = 5005;
    static constexpr UINT IDC_YEAR = 206;
    static constexpr UINT IDC_MONTH = 208;
    static constexpr UINT IDC_DAY = 209;

    explicit CDateFindDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    const std::string& GetDate() const { return m_strDate; }

    // The icon of the message for a month or day out of range (MB_ICONINFORMATION unless changed).
    UINT m_nBadDateIcon = 0x40;

private:
    CPicEdit* m_pYear;
    CPicEdit* m_pMonth;
    CPicEdit* m_pDay;
    std::string m_strDate;
};
