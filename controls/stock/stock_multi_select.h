// stock_multi_select.h: choosing up to four companies from JONGCODE.DAT, as the multi-company
// select dialog (2009) and the second page of the auto-view sheet do it: the all-companies list, the
// chosen list, add and remove buttons, and the search edit (CStockSearchEdit) that selects the first
// company sorting after the typed text and adds it on Enter. Lines are CP949.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <array>
#include <string>
#include <vector>

class CStockCtrl;
class CStockUtil;
class QListWidget;
class QToolButton;

// The operations the search edit calls on its owner.
class CStockCompanyOwner {
public:
    virtual ~CStockCompanyOwner() = default;
    virtual int AddCompany(int index) = 0;
    virtual void FindCompany(const std::string& text) = 0;
    virtual int SelectedCompany() const = 0;
};

class CStockSearchEdit : public QLineEdit {
public:
    CStockSearchEdit(CStockCompanyOwner* owner, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CStockCompanyOwner* m_pOwner;
};

// The lists and arrays that both choosers share.
class CStockCompanyPicker : public CStockCompanyOwner {
public:
    CStockCompanyPicker(CStockCtrl* owner, QWidget* parent, const char* allId, const char* chosenId,
                        const char* addId, const char* removeId, const char* editId);

    void LoadAll(CStockUtil& util);
    void AddChosenLine(const std::string& line);
    int AddCompany(int index) override;
    int RemoveCompany(int index);
    void FindCompany(const std::string& text) override;
    int SelectedCompany() const override;

    static std::string ItemText(const std::string& line);

    QListWidget* AllList() const { return m_pAll; }
    QListWidget* ChosenList() const { return m_pChosen; }
    CStockSearchEdit* SearchEdit() const { return m_pEdit; }
    QToolButton* AddButton() const { return m_pAdd; }
    QToolButton* RemoveButton() const { return m_pRemove; }
    const std::vector<std::string>& ChosenLines() const { return m_chosenLines; }
    int Count() const { return static_cast<int>(m_chosenLines.size()); }
    // The page's widgets, laid out: edit and all list on the left, buttons, chosen list on the right.
    QWidget* Panel() const { return m_pPanel; }

private:
    QWidget* m_pParent;
    QWidget* m_pPanel;
    QListWidget* m_pAll;
    QListWidget* m_pChosen;
    CStockSearchEdit* m_pEdit;
    QToolButton* m_pAdd;
    QToolButton* m_pRemove;
    std::vector<std::string> m_allLines;
    std::vector<std::string> m_allItems;
    std::vector<std::string> m_chosenLines;
};

class CStockMultiSelectDlg : public QDialog {
public:
    explicit CStockMultiSelectDlg(CStockCtrl* owner);
    CStockCompanyPicker& Picker() { return m_picker; }
    int AddCompany(int index) { return m_picker.AddCompany(index); }
    int RemoveCompany(int index) { return m_picker.RemoveCompany(index); }
    void FindCompany(const std::string& text) { m_picker.FindCompany(text); }
    void accept() override;

private:
    CStockCtrl* m_pOwner;
    CStockCompanyPicker m_picker;
};
