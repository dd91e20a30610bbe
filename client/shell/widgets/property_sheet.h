// property_sheet.h: CPropertySheet and CPropertyPage, the tabbed settings dialog and the wizard of
// the main program's dialogs. A sheet shows one page at a time: in normal mode under a row of tabs
// with OK and Cancel (Apply and Help as its header flags ask), in wizard mode with Back, Next or
// Finish, and Cancel. Pages belong to their caller, not to the sheet; a page's window (its
// "created" state) exists from its first activation until the sheet ends or drops it, and only
// created pages take part in OK, Apply and Cancel.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

class CPropertySheet;
class QFrame;
class QPushButton;
class QStackedWidget;
class QTabBar;

// Header flags of a sheet (m_psh.dwFlags), with the platform's numbers.
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_WIZARD = 0x00000020;

// Wizard buttons (SetWizardButtons).
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

// Buttons for PressButton.
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// Control ids of the sheet's buttons (kept as their object names).
constexpr UINT IDHELP = 9;
constexpr UINT ID_APPLY_NOW = 12321;
constexpr UINT ID_WIZBACK = 12323;
constexpr UINT ID_WIZNEXT = 12324;
constexpr UINT ID_WIZFINISH = 12325;

class CPropertyPage : public QWidget {
public:
    // caption: the tab's text (CP949). The page's size is the one it gives itself (setFixedSize),
    // else its size hint.
    explicit CPropertyPage(UINT nIDTemplate, const std::string& caption = {});
    ~CPropertyPage() override;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    const std::string& GetCaption() const { return m_strCaption; }
    // The page's window exists: it has been activated since the sheet started or took it.
    BOOL IsCreated() const { return m_bCreated; }
    // The sheet holding the page, or null.
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // Marks the page changed; the Apply button is enabled while any page is.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }

    // Once per window, at the page's first activation, before OnSetActive.
    virtual BOOL OnInitDialog() { return TRUE; }
    // The page becomes current; FALSE refuses it (a wizard then moves on in the same direction).
    virtual BOOL OnSetActive() { return TRUE; }
    // The page is left (another page, Back, Next, OK, Apply); FALSE keeps it.
    virtual BOOL OnKillActive() { return TRUE; }
    // Apply or OK: by default OnOK; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // Cancel asked; FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel() { return TRUE; }
    // 0: the neighbouring page; -1: stay; otherwise the template id of the page to go to.
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish() { return TRUE; }
    // The page's window goes: the sheet ended or dropped the page.
    virtual void OnDestroy() {}

private:
    friend class CPropertySheet;

    UINT m_nIDTemplate;
    std::string m_strCaption;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bCreated = FALSE;
    BOOL m_bModified = FALSE;
};

struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
};

class CPropertySheet : public QDialog {
public:
    // caption CP949; the page at iSelectPage is shown first.
    explicit CPropertySheet(const std::string& caption, QWidget* parent = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    // Drops a page: its window goes (OnDestroy); the active page is replaced by a neighbour.
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // Before the sheet runs: the first page. While it runs: leaves the current page (OnKillActive)
    // and activates the new one; FALSE when either refuses.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    // Which wizard buttons are enabled, and whether Finish replaces Next.
    void SetWizardButtons(DWORD flags);
    DWORD GetWizardButtons() const { return m_dwWizButtons; }

    // Runs the sheet: IDOK or IDCANCEL, ID_WIZFINISH for a finished wizard; or what a subclass
    // ends it with (EndDialog).
    int DoModal();
    // Shows the sheet without waiting; it ends as DoModal's run would. FALSE without pages.
    BOOL Create();
    // Ends the run with a result; every created page loses its window.
    void EndDialog(int result);
    // The result of the last run (0 while it runs).
    int GetResult() const { return m_nResult; }
    // As if the member pressed the button.
    void PressButton(int button);
    // A button of the sheet by control id (IDOK, IDCANCEL, IDHELP, ID_APPLY_NOW, ID_WIZ...).
    QPushButton* GetButton(UINT id) const;

    PROPSHEETHEADER m_psh;

protected:
    // A button (by control id), Enter (the default button) or Escape (IDCANCEL). TRUE when done.
    virtual BOOL OnCommand(UINT id);
    // The sheet's window now exists with its buttons, before the first page is shown.
    virtual void OnCreated() {}
    // The system close command; by default Cancel.
    virtual void OnSysClose();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override;

private:
    BOOL Prepare();
    void ForgetPage(CPropertyPage* page);
    void BuildWindow();
    void SyncTab();
    void LayOut();
    QPushButton* MakeButton(UINT id, const char* text);
    // Shows index; in a wizard a page that refuses is skipped by step (0: no skipping).
    BOOL Activate(int index, int step);
    void CreatePage(CPropertyPage* page);
    void DestroyPage(CPropertyPage* page);
    void DestroyPages();
    void UpdateApply();
    void OnTabChanging(int index);
    void DoOk(BOOL close);
    void DoCancel();
    void DoWizardStep(BOOL forward);
    void DoFinish();

    friend class CPropertyPage;

    std::string m_strCaption;
    std::vector<QPointer<CPropertyPage>> m_pages;
    int m_nActive = -1;
    int m_nStartPage;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    int m_nResult = 0;
    bool m_bBuilt = false;
    bool m_bRunning = false;
    QTabBar* m_pTabs = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QFrame* m_pLine = nullptr;
    std::vector<QPushButton*> m_buttons;
};
