// downloadchoicedlg.h: CDownloadChoiceDlg (dialog 215, "파일 받기"): download the chosen files now
// (IDOK) or put them into the download basket (211).
#pragma once

#include "platform/dialog/dialog.h"

class CDownloadChoiceDlg : public CDialog {
public:
    static constexpr UINT IDD = 215;
    static constexpr int IDC_BASKET = 211;

    explicit CDownloadChoiceDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
};
