// transfer_conf.h: CTransferConf, the settings page "파일전송 디렉토리" (template 152): the download
// and upload folders ("Path"/"DownDir", "Path"/"UpDir"), each chosen by picking a file or "*.*" in
// it, and a button that empties the temporary folder of its files.
#pragma once

#include "client/shell/widgets/property_sheet.h"

class CTransferConf : public CPropertyPage {
public:
    static constexpr UINT IDD = 152;
    static constexpr UINT IDC_CHOOSEDOWN = 1038;
    static constexpr UINT IDC_DOWNDIR = 1039;
    static constexpr UINT IDC_CHOOSEUP = 1040;
    static constexpr UINT IDC_UPDIR = 1041;
    static constexpr UINT IDC_CLEARTEMP = 1042;

    CTransferConf();

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnChooseDown();
    void OnChooseUp();
    // Deletes the files of "Path"/"TempDir"; its subfolders stay.
    void OnClearTemp();

private:
    void ChooseFolder(UINT edit, const char* key, const char* title);
};
