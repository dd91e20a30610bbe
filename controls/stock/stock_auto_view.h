// stock_auto_view.h: the auto-view settings sheet ("자동보기", 3002): on its first page one code per
// kind in five drop-down boxes, on its second up to four companies. OK checks both pages before
// anything is written, then writes the "Code" section that the control reads at its next start.
#pragma once

#include "controls/stock/stock_multi_select.h"

#include <QComboBox>
#include <QDialog>
#include <array>
#include <memory>
#include <string>

class CStockCtrl;
class QTabWidget;

// A company or KOSDAQ box: opening its list with 2 to 25 bytes typed selects the first item whose
// name token begins with them.
class CStockCodeCombo : public QComboBox {
public:
    CStockCodeCombo(QWidget* parent, int codeKind);
    void showPopup() override;

private:
    int m_nCodeKind;
};

class CStockAutoCodePage : public QWidget {
public:
    CStockAutoCodePage(CStockCtrl* owner, QWidget* sheet);
    // The box of key ("comp", "type", "group", "price", "kosdaq").
    QComboBox* Box(const std::string& key) const;
    // Checks every box; shows a warning for each invalid one and returns false; on success the
    // values to write are ready.
    bool CheckCodes();
    void WriteCodes();

private:
    struct Entry {
        const char* key;
        int codeKind;
        const char* invalid;
        QComboBox* box;
        std::vector<std::string> items;
        std::string value;
    };
    CStockCtrl* m_pOwner;
    std::array<Entry, 5> m_entries;
};

class CStockAutoMultiPage : public QWidget {
public:
    CStockAutoMultiPage(CStockCtrl* owner, QWidget* sheet);
    CStockCompanyPicker& Picker() { return m_picker; }
    int AddCompany(int index) { return m_picker.AddCompany(index); }
    int RemoveCompany(int index) { return m_picker.RemoveCompany(index); }
    void FindCompany(const std::string& text) { m_picker.FindCompany(text); }
    bool CheckCompanies();
    void WriteCompanies();

private:
    CStockCtrl* m_pOwner;
    CStockCompanyPicker m_picker;
};

class CStockAutoViewSheet : public QDialog {
public:
    explicit CStockAutoViewSheet(CStockCtrl* owner);
    QTabWidget* Tabs() const { return m_pTabs; }
    CStockAutoCodePage* CodePage() const { return m_pCodePage; }
    CStockAutoMultiPage* MultiPage() const { return m_pMultiPage; }
    // Command 33311: check both pages, write, tell the member and close.
    void OnSave();

private:
    CStockCtrl* m_pOwner;
    QTabWidget* m_pTabs;
    CStockAutoCodePage* m_pCodePage;
    CStockAutoMultiPage* m_pMultiPage;
};
