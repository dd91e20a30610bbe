// faxsenddlg.h: CFaxSendDlg (dialog 245, "팩스 보내기"), the keyword control's fax prompt: the
// receiver's area code chosen from the area-code file "telarean.txt" of the program folder, the fax
// number in a masked edit ("9999-9999"), the receiver and the title. Texts are CP949.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CPicEdit;
class CProfileEvents;
class QComboBox;

class CFaxSendDlg : public CDialog {
public:
    static constexpr UINT IDD = 245;
    static constexpr UINT IDC_AREA = 279;
    static constexpr UINT IDC_NUMBER = 270;
    static constexpr UINT IDC_RECEIVER = 280;
    static constexpr UINT IDC_TITLE = 281;

    CFaxSendDlg(CProfileEvents& owner, QWidget* parent);

    // Without the area-code file: its message, and IDCANCEL without showing the dialog.
    int DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strAreaCode;
    std::string m_strFaxNumber;
    std::string m_strReceiver;
    std::string m_strTitle;

private:
    void OnAreaChosen(int index);
    // The folder of the area-code file: the host's "Path"/"ExeDir", else the module's folder.
    std::string ProgramFolder() const;

    CProfileEvents& m_owner;
    CPicEdit* m_pNumber;
    QComboBox* m_pArea;
};
