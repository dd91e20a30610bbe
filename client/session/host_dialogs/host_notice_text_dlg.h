// host_notice_text_dlg.h: CHostNoticeTextDlg (dialog 246, "안내"), the modeless window of read-only
// text that the host opens and the frame keeps until the member closes it. Its size is given in
// characters; a later text from the host resizes it and replaces its text. Escape or the close box
// ask the owner (WM_CLOSEHOSTWINDOW) to destroy it. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>
#include <string>

class QPlainTextEdit;

class CHostNoticeTextDlg : public QDialog {
public:
    static constexpr UINT IDD = 246;
    static constexpr UINT IDC_TEXT = 1305;

    CHostNoticeTextDlg();

    // Shows the window with the text, owned by owner (which is told when it closes).
    BOOL Create(QWidget* owner, const std::string& text);
    // Places the window with the top-left corner where its client area was, m_nColumns + 2 average
    // characters wide and m_nRows + 2 characters high; the text fills it.
    void Resize();
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_strText; }
    // Whether Create made the window and the member has not closed it.
    bool IsAlive() const { return m_bCreated && isVisible(); }

    int m_nColumns = 0;
    int m_nRows = 0;

    void accept() override {}
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    BOOL OnInitDialog();

    std::string m_strText;
    QPlainTextEdit* m_pEdit;
    HWND m_hOwner;
    bool m_bCreated = false;
};
