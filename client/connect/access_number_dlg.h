// access_number_dlg.h: CAccessNumberDlg (dialog 225, "접속 번호 선택"), which the connect dialog runs
// at the first connection attempt: the member picks an access number from the phone book
// (phone_dir.h), may edit it, and may give an outside-line prefix; OK puts the choice into the
// selected connection profile (connection_records.h), which the caller then saves:
//
//     CAccessNumberDlg dialog(programFolder, this);
//     if (dialog.DoModal() == platform::IDOK) { SaveConnectionProfiles(); }
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CAccessNumberDlg : public CDialog {
public:
    static constexpr UINT IDD = 225;
    static constexpr UINT IDC_NUMBERS = 1273;
    static constexpr UINT IDC_AREA = 1274;
    static constexpr UINT IDC_OUTSIDE_CHECK = 1280;
    static constexpr UINT IDC_OUTSIDE_LINE = 1281;
    static constexpr int kMaxOutsideLine = 10;

    explicit CAccessNumberDlg(const std::string& programFolder, QWidget* parent = nullptr);

    // Runs when the dialog is first shown: the areas, the first area's numbers with the first
    // selected, the prefix edit disabled, centred on its parent.
    BOOL OnInitDialog() override;
    // CBN_SELENDOK: the list shows the chosen area's numbers.
    void OnSelEndOkArea();
    // The check box enables the prefix edit and puts the focus there, or disables it.
    void OnOutsideLineCheck();
    // A double click in the list edits the selected number in place, or with none selected adds a
    // new one first. The phone book file stays as it is.
    void OnDblClkNumbers();
    // The selected profile takes the choice, and DoModal answers IDOK; Cancel leaves the profile
    // untouched (IDCANCEL).
    void OnOK() override;

private:
    std::string m_strPhoneBook;
    QComboBox* m_pArea;
    QListWidget* m_pNumbers;
    QCheckBox* m_pOutsideCheck;
    QLineEdit* m_pOutsideLine;
    BOOL m_bOutsideLine = FALSE;
};
