// forumchangedlg.h: CForumChangeDlg (dialog 297, "내용 변경"), a forum's title, chair and end date
// (eight digits, YYYYMMDD), preset by the caller and read back after IDOK.
#pragma once

#include "listwnd/profile_events.h"
#include "platform/dialog/dialog.h"

#include <string>

class CForumChangeDlg : public CDialog {
public:
    static constexpr UINT IDD = 297;
    static constexpr UINT IDC_TITLE = 1023;
    static constexpr UINT IDC_CHAIR = 282;
    static constexpr UINT IDC_END_DATE = 206;

    explicit CForumChangeDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strTitle;
    std::string m_strChair;
    std::string m_strEndDate;
};
