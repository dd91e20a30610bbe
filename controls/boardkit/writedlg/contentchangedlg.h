// contentchangedlg.h: CContentChangeDlg (dialog 104, "내용 변경"), an item's title, keyword, file
// name and, when "내용 변경" is ticked, a new description written into the private temporary file.
// The content-only mode keeps just the title and the description.
#pragma once

#include "listwnd/profile_events.h"
#include "platform/dialog/dialog.h"

#include <QRect>
#include <string>

class CContentChangeDlg : public CDialog {
public:
    static constexpr UINT IDD = 104;
    static constexpr UINT IDC_CHANGE = 283;
    static constexpr UINT IDC_KEYWORD = 226;
    static constexpr UINT IDC_TITLE = 223;
    static constexpr UINT IDC_FILE_NAME = 243;
    static constexpr UINT IDC_CONTENT = 287;
    static constexpr UINT IDC_KEYWORD_LABEL = 239;
    static constexpr UINT IDC_FILE_LABEL = 1014;
    static constexpr UINT IDC_CONTENT_LABEL = 1072;

    explicit CContentChangeDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChangeTicked();

    int m_nChange = 0;
    std::string m_strKeyword;
    std::string m_strTitle;
    std::string m_strFileName;
    std::string m_strContent;
    int m_nContentOnly = 0;
    std::string m_strContentPath;

private:
    // The text for the field, or a refusal with the focus on it.
    bool Checked(const std::string& text, UINT id);

    // Where the description goes in the content-only mode.
    QRect m_rcContentOnly;
};
