// keywordfinddlg.h: CKeywordFindDlg (dialog 298, "찾기"), the modeless find dialog of the report
// list and the text viewer. It holds the search text, a whole-word box and a match-case box and
// keeps the last 20 search texts as a drop-down history in the owning control's profile ("Search
// History"). It does not search: it posts WM_FINDCOMMAND to its view, (1, 2) for the next match and
// (2, 2) to close, and the view reads its text and boxes.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <string>

class CHistoryComboBox;
class CProfileEvents;
class QCheckBox;

class CKeywordFindDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 298;
    static constexpr UINT IDC_TEXT = 1023;
    static constexpr UINT IDC_WHOLE_WORD = 1077;
    static constexpr UINT IDC_MATCH_CASE = 1078;
    static constexpr int kMaxHistory = 20;

    // view: the window that receives the commands (a message window).
    explicit CKeywordFindDlg(QWidget* view);
    ~CKeywordFindDlg() override;

    // Shows the dialog modeless with the history of control (none kept without one).
    BOOL Create(QWidget* view, CProfileEvents* control);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void AddToHistory();
    void LoadHistory();
    void SaveHistory();

    // The fields as last read (UpdateData) or the current ones.
    std::string GetText() const;
    BOOL MatchCase() const;
    BOOL WholeWord() const;
    CHistoryComboBox* HistoryBox() const { return m_pHistory; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateData();

    HWND m_hView;
    CProfileEvents* m_pControl = nullptr;
    CHistoryComboBox* m_pHistory;
    QCheckBox* m_pWholeWord;
    QCheckBox* m_pMatchCase;
    std::string m_strText;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bWholeWord = FALSE;
};
