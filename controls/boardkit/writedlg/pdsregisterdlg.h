// pdsregisterdlg.h: CPdsRegisterDlg (dialog 224, "자료 등록"), the file room's register dialog: a
// title, a keyword, the data file to upload (chosen or dropped) and its description. A text data
// file clears the binary flag.
#pragma once

#include "controls/boardkit/writedlg/writedlgbase.h"

class CPdsRegisterDlg : public CWriteDlgBase {
public:
    static constexpr UINT IDD = 224;
    static constexpr UINT IDC_KEYWORD = 226;
    static constexpr UINT IDC_DATA_PATH = 228;
    static constexpr UINT IDC_FIND_DATA = 221;

    explicit CPdsRegisterDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDropFile(const std::string& path) override;
    void ExchangeFields(BOOL save) override;
    // "등록할 자료찾기" (221).
    void ChooseDataFile();

    std::string m_strKeyword;
    std::string m_strDataPath;
    int m_nBinary = 1;
    int m_nSecondNumber = 0;
};
