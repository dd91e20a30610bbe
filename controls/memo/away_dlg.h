// away_dlg.h: CAwayMsgDlg (dialog 283, "잠깐만!"): the member's list of up to 20 away messages,
// each a title and one line, edited, saved and deleted here; "잠깐 실례" switches the away mode on
// (every memo that arrives is answered with the chosen message) and shrinks the dialog to that
// message and "다시 메모로". The default entry can be neither changed nor deleted. Texts are CP949.
#pragma once

#include "controls/memo/core/away_list.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

class CMessengerDlg;
class QComboBox;
class QLabel;
class QPushButton;

// Edits 227 and 228: '/', '|' and Enter are dropped, typed or pasted.
class CAwayMsgEdit : public QLineEdit {
public:
    explicit CAwayMsgEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CAwayMessageEdit : public QPlainTextEdit {
public:
    explicit CAwayMessageEdit(QWidget* parent) : QPlainTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class CAwayMsgDlg : public CDialog, public MessageWindow {
public:
    explicit CAwayMsgDlg(CMessengerDlg& window);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // "(부재중)" and the selected entry's message, or empty.
    std::string GetAwayReply() const;
    const std::vector<memo::AwayMessage>& Entries() const { return m_entries; }
    bool IsAway() const { return m_bAway; }

    // The buttons' work.
    void OnSave();
    void OnDelete();
    void OnAwayButton();
    void OnToggleEdit();
    void SelectEntry(int index);
    void SetEdits(const std::string& title, const std::string& message);
    void UpdateButtons();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FindTitle(const std::string& title) const;
    void Note(const std::string& text);

    CMessengerDlg& m_window;
    std::vector<memo::AwayMessage> m_entries;
    bool m_bAway = false;
    bool m_bEditShown = false;
    QComboBox* m_pList;
    QPushButton* m_pToggle;
    CAwayMsgEdit* m_pTitle;
    CAwayMessageEdit* m_pMessage;
    QPushButton* m_pSave;
    QPushButton* m_pDelete;
    QPushButton* m_pAwayButton;
    QLabel* m_pChosen;
    bool m_bModified = false;
};
