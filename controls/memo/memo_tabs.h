// memo_tabs.h: CMemoTabCtrl (control 1012), the messenger's tabs: tab 0 "메모" with the main list
// and up to 14 one-to-one tabs, each with its own list and its partner's icon; a talk tab's text is
// "[1:1대화] " and the partner's ID. Showing another tab rearranges the window (the messenger does
// that); while a talk runs the member cannot leave its talk tab with the mouse. Texts are CP949.
#pragma once

#include <QTabBar>
#include <string>
#include <vector>

class CMemoListBox;
class CMessengerDlg;

class CMemoTabCtrl : public QTabBar {
public:
    static constexpr int kMaxTabs = 15; // tab 0 and 14 partners

    CMemoTabCtrl(CMessengerDlg& window, QWidget* parent);

    void Init(CMemoListBox* mainList);
    // 1 when a tab was added.
    int OpenTab(const std::string& id, int icon, bool talk);
    void CloseTab(int index);
    void ShowTab(int index, bool alreadySelected);
    int FindTab(const std::string& id) const;
    bool IsTalkTab(int index) const;
    std::string TabText(int index) const;
    // The partner of a tab (its text without the talk mark).
    std::string Partner(int index) const;
    void AddTabLine(int index, const std::string& text, bool partner);
    void DeleteTabLists();
    CMemoListBox* ListOf(int index) const;
    int Shown() const { return m_nShown; }

private:
    CMessengerDlg& m_window;
    std::vector<CMemoListBox*> m_lists; // by tab; tab 0 is the window's main list
    std::vector<int> m_icons;           // by tab
    int m_nShown = 0;
    bool m_bChanging = false;
};
