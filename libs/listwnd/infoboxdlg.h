// infoboxdlg.h: CInfoBoxDlg (dialog 234, "안내"), the modeless information box of the start page.
// The owner puts a text into m_strText and posts WM_POPUPNOTIFY (1, 1) to show it; when the
// member closes the box it posts WM_POPUPNOTIFY (2, 2) to the owner, which destroys it. Enter on
// its button closes it like Escape. The text is plain text.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <string>

class QLabel;

class CInfoBoxDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 234;
    static constexpr UINT IDC_TEXT = 239;

    // owner: a message window, or null (the box then closes itself).
    explicit CInfoBoxDlg(QWidget* owner);

    // Shows the box modeless.
    BOOL Create();
    BOOL OnInitDialog() override;
    void OnCancel() override;

    std::string m_strText;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HWND m_hOwner;
    QLabel* m_pText;
};
