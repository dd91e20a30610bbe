// exposure_dlg.h: CBuddyExposureDlg (dialog 293, "버디 리스트 세부설정"): who may put the member into
// their buddy lists (five modes), with the allow and deny lists of up to ten IDs each, edited in
// place (CInlineIdEdit). OK sends the mode's record and waits for the host, whose answer either
// closes the dialog or names the IDs it refused. Texts are CP949 bytes.
#pragma once

#include "platform/dialog/dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <string>
#include <vector>

class CMessengerDlg;
class QListWidget;
class QPushButton;
class QRadioButton;

// The in-place editor over a list row (control 125): at most 8 characters, no punctuation or
// blanks; Enter with text accepts, Escape cancels.
class CInlineIdEdit : public QLineEdit {
public:
    explicit CInlineIdEdit(QWidget* parent);
    int Result() const { return m_nResult; } // 0 undecided, 1 accepted, 2 cancelled

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_nResult = 0;
};

class CBuddyExposureDlg : public CDialog {
public:
    static constexpr int kMaxRows = 10;

    CBuddyExposureDlg(int mode, const std::string& allow, const std::string& deny, CMessengerDlg& window,
                      QWidget* parent);
    ~CBuddyExposureDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The host's exposure record body.
    void OnAnswer(const std::string& body);
    int Mode() const { return m_nMode; }
    std::string AllowText() const;
    std::string DenyText() const;
    int ResultFlag() const { return m_nResultFlag; }
    // "+" and "-" of a list (0 allow, 1 deny); the editor of the row being added.
    void AddRow(int list);
    void DeleteRow(int list);
    CInlineIdEdit* Editor() const { return m_pEditor; }
    QListWidget& List(int list) const { return *m_pLists[list]; }
    void SetMode(int mode);

private:
    void EndEdit(int list);
    static std::vector<std::string> Rows(const std::string& text);
    std::string ListText(int list) const;

    CMessengerDlg& m_window;
    int m_nMode;
    std::string m_strAllow;
    std::string m_strDeny;
    int m_nResultFlag = 2;
    QRadioButton* m_pModes[5];
    QListWidget* m_pLists[2];
    QPushButton* m_pButtons[4]; // 252 "+", 253 "-", 254 "+", 255 "-"
    QPointer<CInlineIdEdit> m_pEditor;
    int m_nPrevious = -1;
};
