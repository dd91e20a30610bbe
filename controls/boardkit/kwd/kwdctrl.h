// kwdctrl.h: CKwdCtrl, the keyword-search list control (BOARDKIT.KwdCtrl.3, service types 22 to
// 28). On the list base it adds the subject prompt before the first list ("SUBJECT"), the delete
// permission and its per-request limit ("CANDELETE", "DELETE"), the single text of type 28, the
// fax dialog ("FAX"), the sort orders of menu 246, and ordering an item ("ORDER"), whose order page
// the host shows in a browser view hosted inside the control until the view exits. The news
// control derives from it. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/kwd/html.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"

#include <memory>

class CKwdCtrl : public CListBaseCtrl {
public:
    static constexpr UINT IDC_BROWSER_VIEW = 301;

    CKwdCtrl();
    ~CKwdCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    BOOL OnCommandId(UINT id) override;
    void OrderItem() override;
    void DeleteShownItem() override;
    void BackToList() override;
    void GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void DeleteSelected(CSortListCtrl* list, BOOL multiple, int) override;
    void RequestHeader() override;
    void UpdateToolbars() override;
    void AdjustTextToolbar() override;
    void AdjustListToolbar() override;
    void FindBySubject() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;
    virtual void SendFax();

    // State the tests read.
    CHtml* BrowserView() const { return m_pBrowserView.get(); }
    bool DeleteAllowed() const { return m_bDeleteAllowed; }
    unsigned DeleteLimit() const { return m_nDeleteLimit; }
    bool KeywordSearchAllowed() const { return m_bKeywordSearch; }
    bool SubjectPromptPending() const { return m_bSubjectPending; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnInitMenuPopup(QMenu& menu) override;
    void resizeEvent(QResizeEvent* event) override;
    // Hides the buttons a service type does without; the type error's message for an unknown type.
    void HideButtons(CSvcToolBarCtrl* toolbar, const std::vector<int>& ids);
    bool CheckServiceType();

private:
    // The browser view's events: raised again as the control's own, its exit ends the view.
    HRESULT OnViewEvent(UINT controlId, DISPID id, std::span<Variant> args);
    void CloseOrderView();
    void OnSubjectAnswer(const std::vector<std::string>& fields);
    void OnCanDeleteAnswer(const std::vector<std::string>& fields);
    void OnDeleteAnswer(const std::vector<std::string>& fields);

    std::string m_strSubjectExplanation;
    bool m_bSubjectMode = false;
    bool m_bSubjectPending = false;
    bool m_bKeywordSearch = false;
    std::unique_ptr<CHtml> m_pBrowserView;
    bool m_bDeleteAllowed = true;
    unsigned m_nDeleteLimit = 0;
};
