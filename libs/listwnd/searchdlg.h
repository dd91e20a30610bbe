// searchdlg.h: CSearchDlg (dialog 719), the small modal prompt for one line of text that the list
// controls open to find by title, keyword, ID or read count, to rename a board or an item and to
// register a waiting item. The caller sets the title, the label, a starting text and, for the
// keyword control, an explanation from the host (plain text); an empty entry counts as cancel.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QLineEdit;
class QPlainTextEdit;

class CSearchDlg : public CDialog {
public:
    static constexpr UINT IDD = 719;
    static constexpr UINT IDC_TEXT = 204;
    static constexpr UINT IDC_LABEL = 201;
    static constexpr UINT IDC_EXPLANATION = 1006;

    explicit CSearchDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The entered text after IDOK.
    const std::string& GetText() const { return m_strText; }

    // Set by the caller before DoModal (CP949).
    std::string m_strText;
    std::string m_strLabel;
    std::string m_strExplanation;
    std::string m_strTitle;
    BOOL m_bShowExplanation = FALSE;

private:
    QLineEdit* m_pText;
    QPlainTextEdit* m_pExplanation;
};
