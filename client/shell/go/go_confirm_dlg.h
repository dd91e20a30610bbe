// go_confirm_dlg.h: CGoConfirmDlg (dialog 137), offered by the session dispatcher when the host
// does not know a Go name and proposes similar ones: the member picks one of the proposals (or
// edits it) and the dispatcher goes there. Texts are CP949; they become Qt text only in the widgets.
#pragma once

#include "libs/veskutil/bufferparser.h"

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

class CGoConfirmDlg : public QDialog {
public:
    // record: the host's answer split into fields; its proposals are the fields from 2 on, count of
    // them.
    CGoConfirmDlg(const CBufferParser& record, int count, QWidget* parent = nullptr);

    // After OK: the Go name in the edit box, as the member may have changed it.
    const std::string& GetGoName() const { return m_strGoName; }

    // Handlers of list 1007, as its notifications call them.
    void OnListSelChange();
    void OnListDblClk();
    void accept() override;

private:
    void OnInitDialog(const CBufferParser& record, int count);
    // The selected proposal's text up to its first blank; empty without a blank or a selection.
    std::string SelectedGoName() const;

    QListWidget* m_pList;
    QLineEdit* m_pEdit;
    std::vector<std::string> m_items;
    std::string m_strGoName;
};
