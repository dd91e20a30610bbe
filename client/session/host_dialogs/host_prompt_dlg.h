// host_prompt_dlg.h: CHostPromptDlg, the small forms the host asks the member to fill in (caption
// "안내"): a prompt text, one to five labelled one-line fields, in the templates 241 to 245 also a
// multi-line field under its own label, and two buttons captioned by the host. One class serves
// the ten templates (166 and 237 to 245); the field count and the multi-line field choose the
// template. Only the two buttons end the form (Enter, Escape and the close box do nothing): DoModal
// gives 1297 (button 1) or 1298 (button 2), the values then in m_strValues. Texts are CP949.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CHostPromptDlg : public CDialog {
public:
    static constexpr UINT IDC_BUTTON1 = 1297;
    static constexpr UINT IDC_BUTTON2 = 1298;
    static constexpr UINT IDC_PROMPT = 1066;
    static constexpr int kMaxFields = 5;
    // Input limits in characters.
    static constexpr int kFieldLimit = 100;
    static constexpr int kMultiLineLimit = 300;

    // fields: 1 to 5 one-line fields (clamped); multiLine: with the multi-line field. Without a
    // parent the main window owns the form.
    CHostPromptDlg(int fields, BOOL multiLine, QWidget* parent = nullptr);

    // The template: 166, 237 to 240 without the multi-line field, 241 to 245 with it.
    UINT TemplateId() const;
    // The captions that are not empty replace "button1" and "button2"; labels and prompt are shown.
    BOOL OnInitDialog() override;
    void OnButton1();
    void OnButton2();

    void OnOK() override {}
    void OnCancel() override {}

    // The one-line fields' values in order, then the multi-line field's.
    std::vector<std::string> m_strValues;
    std::string m_strPrompt;
    // One label per field, the multi-line field's last.
    std::vector<std::string> m_strLabels;
    std::string m_strButton1;
    std::string m_strButton2;

private:
    void TakeValues();

    int m_nFields;
    bool m_bMultiLine;
    QPushButton* m_pButton1;
    QPushButton* m_pButton2;
    QLabel* m_pPrompt;
    std::vector<QLabel*> m_labels;
    std::vector<QLineEdit*> m_edits;
    QPlainTextEdit* m_pMultiLine = nullptr;
};
