// memo_dialogs.h: the memo control's small modal dialogs: the talk-ID prompt (dialog 292), the keep
// dialog for undelivered memos (dialog 267) and the talk-request question (dialog 294), with the
// module routines that run them. Texts are CP949 bytes.
#pragma once

#include "controls/memo/core/memo_records.h"
#include "platform/dialog/dialog.h"

#include <QLineEdit>
#include <string>
#include <vector>

class CMessengerDlg;
class QCheckBox;
class QLabel;
class QTabBar;

// Edit 243: keys are taken while the text is shorter than 8 characters (Backspace always); Enter
// with a text is OK.
class CTalkIdEdit : public QLineEdit {
public:
    explicit CTalkIdEdit(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Dialog 292 "1:1 대화할 ID를 입력하세요.".
class CTalkIdDlg : public CDialog {
public:
    explicit CTalkIdDlg(QWidget* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    const std::string& TypedId() const { return m_strId; }
    CTalkIdEdit& Edit() { return *m_pEdit; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CTalkIdEdit* m_pEdit;
    std::string m_strId;
};

// Dialog 267 "메모 보관": one tab per undelivered memo, its reason, and whether to keep it.
class CMemoKeepDlg : public CDialog {
public:
    CMemoKeepDlg(const std::string& body, CMessengerDlg& window);
    BOOL OnInitDialog() override;
    void OnOK() override;
    std::vector<memo::KeepEntry>& Entries() { return m_entries; }
    QTabBar& Tabs() { return *m_pTabs; }
    QCheckBox& KeepBox() { return *m_pKeep; }
    std::string ReasonShown() const;

private:
    void ShowEntry(int index);

    CMessengerDlg& m_window;
    std::vector<memo::KeepEntry> m_entries;
    QTabBar* m_pTabs;
    QLabel* m_pReason;
    QCheckBox* m_pKeep;
};

// Answers a "PUT" record: at once with keep for every entry when the auto-keep option is on, else
// through the keep dialog (nothing is sent when it is closed without OK).
void RunKeepDialog(CMessengerDlg& window, const std::string& body);

// Dialog 294: "%s님이 1:1 대화를 요청하고 있습니다." with the check box "1:1 대화에 응함".
class CTalkRequestDlg : public CDialog {
public:
    CTalkRequestDlg(const std::string& id, QWidget* parent);
    BOOL OnInitDialog() override;
    bool Accepts() const;
    QCheckBox& AcceptBox() { return *m_pAccept; }
    std::string Text() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_strText;
    QCheckBox* m_pAccept;
};

// The accept answer when the dialog closed with "확인", else false.
bool AskTalkRequest(const std::string& id, QWidget* owner);
