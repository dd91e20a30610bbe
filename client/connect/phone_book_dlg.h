// phone_book_dlg.h: CPhoneBookDlg (dialog 164, "Veskaro 접속 전화 번호부"), where the member picks an
// area of the access phone book (phone_dir.h) and one of its numbers; the profile pages add the
// number it returns to a profile's list.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QComboBox;
class QListWidget;

class CPhoneBookDlg : public CDialog {
public:
    static constexpr UINT IDD = 164;
    static constexpr UINT IDC_AREA = 1080;
    static constexpr UINT IDC_NUMBERS = 1168;

    // result (which must outlive the dialog) receives the choice; the phone book is read from the
    // program folder.
    CPhoneBookDlg(std::string& result, const std::string& programFolder, QWidget* parent = nullptr);

    // Runs when the dialog is first shown: the areas, the first area's numbers, centred on its
    // parent.
    BOOL OnInitDialog() override;
    // CBN_SELENDOK: the list shows the chosen area's numbers.
    void OnSelEndOkArea();
    // OK, and a double click in the list: the chosen number and "|" in the result (empty when none
    // was chosen), and DoModal answers IDOK; Cancel leaves the result untouched (IDCANCEL).
    void OnOK() override;

private:
    std::string& m_strResult;
    std::string m_strPhoneBook;
    QComboBox* m_pArea;
    QListWidget* m_pNumbers;
};
