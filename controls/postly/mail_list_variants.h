// mail_list_variants.h: the mail control's own versions of the shared list windows, each a small
// subclass that changes only what the mail control does differently: the letter list's keys
// (Enter reads the selected letter, Delete marks letters, Ctrl+A selects every row, Alt+C pauses the
// capture), the text viewer's Tab and focus notices for the composer, the narrower search prompt and the date
// prompt's warning.
#pragma once

#include "listwnd/datefinddlg.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"

#include <functional>
#include <string>
#include <vector>

// Commands the mail windows post to their owner.
constexpr UINT ID_MAIL_READ = 151;
constexpr UINT ID_MAIL_CAPTURE_PAUSE = 32780;
constexpr UINT ID_MAIL_DELETE_SELECTED = 32801;
// A composer field takes (lParam -1) or hands on (lParam 0) the focus; wParam the field number.
constexpr UINT WM_FIELDFOCUS = 1102;

class CMailListCtrl : public CSortListCtrl {
public:
    // Selects every row, not exclusively.
    void SelectAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CMailTextViewWnd : public CTextViewWnd {
public:
    // In the composer, dropped files become attachments (CP949 paths) instead of the text.
    std::function<void(const std::vector<std::string>& paths)> onFilesDropped;

protected:
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};

// Dialog 719 of the mail control: "굴림" 9, 230 dialog units wide, the explanation box 1002.
class CMailSearchDlg : public CSearchDlg {
public:
    static constexpr UINT IDC_MAIL_EXPLANATION = 1002;

    explicit CMailSearchDlg(QWidget* parent = nullptr);
    BOOL OnInitDialog() override;
};

// The date prompt whose message for a bad month or day shows the warning icon.
class CMailDateFindDlg : public CDateFindDlg {
public:
    explicit CMailDateFindDlg(QWidget* parent = nullptr);
};
