// stock_dialogs.h: the stock control's small modal dialogs: auto refresh (3027), code search (3701),
// code select (3731) and time input (3051). Each is made with the owning control, run modally by it,
// and stores what the member chose in the control.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class CStockCtrl;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

void CentreOnOwner(QDialog* dialog, QWidget* owner);
// The first entry whose first 14 bytes sort after text, or -1: the search of the company lists.
int FirstEntryAfter(const std::vector<std::string>& entries, const std::string& text);
// Selects row and scrolls the list so that the row two above it is the top one.
void ShowEntryAfter(QListWidget* list, int row);

class CStockAutoRefreshDlg : public QDialog {
public:
    explicit CStockAutoRefreshDlg(CStockCtrl* owner);
    QRadioButton* Yes() const { return m_pYes; }
    QRadioButton* No() const { return m_pNo; }
    QSpinBox* Minutes() const { return m_pMinutes; }
    QSpinBox* Seconds() const { return m_pSeconds; }
    void accept() override;

private:
    void UpdateEnabling();

    CStockCtrl* m_pOwner;
    QRadioButton* m_pYes;
    QRadioButton* m_pNo;
    QSpinBox* m_pMinutes;
    QSpinBox* m_pSeconds;
};

class CStockCodeSearchDlg : public QDialog {
public:
    explicit CStockCodeSearchDlg(CStockCtrl* owner);
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QListWidget* List() const { return m_pList; }
    // Selects the first entry whose first 14 bytes sort after text and scrolls it to the third line.
    void Search(const std::string& text);
    void accept() override;

private:
    CStockCtrl* m_pOwner;
    int m_nKind;
    QLineEdit* m_pSearch;
    QListWidget* m_pList;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_entries;
};

class CStockCodeSelectDlg : public QDialog {
public:
    explicit CStockCodeSelectDlg(CStockCtrl* owner);
    QListWidget* List() const { return m_pList; }
    QLabel* Heading() const { return m_pHeading; }
    void accept() override;

private:
    CStockCtrl* m_pOwner;
    QListWidget* m_pList;
    QLabel* m_pHeading;
    std::vector<std::string> m_lines;
};

class CStockTimeDlg : public QDialog {
public:
    explicit CStockTimeDlg(CStockCtrl* owner);
    QLineEdit* Edit() const { return m_pEdit; }
    void accept() override;

private:
    CStockCtrl* m_pOwner;
    QLineEdit* m_pEdit;
};
