// stock_input_bar.h: the strip above the stock control's tool bar where the member types what the
// screen asks for: the prompt of the input kind, the input edit (at most 100 CP949 bytes) and, for
// the kinds with a code table, the code-search button. Enter checks the text against the kind's
// code file, stores the selection in the control, resets the screen and requests it.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <string>

class CStockCtrl;
class CStockInputBar;
class QToolButton;

class CStockInputEdit : public QLineEdit {
public:
    static constexpr int kMaxBytes = 100;
    CStockInputEdit(CStockCtrl* owner, CStockInputBar* bar);

    // The edit's text in CP949.
    std::string Text() const;
    void SetText(const std::string& text);
    void ClearText();
    // Returns the use-typed-text flag and clears it.
    bool TakeUseTypedText();
    // Enter, as the key handler runs it.
    void OnEnter();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Store(const struct StockInputResult& result);
    void Ask(const char* question);

    CStockCtrl* m_pOwner;
    CStockInputBar* m_pBar;
    bool m_bUseTyped = false;
};

class CStockInputBar : public QFrame {
public:
    explicit CStockInputBar(CStockCtrl* owner);

    CStockInputEdit* Edit() const { return m_pEdit; }
    QToolButton* Button() const { return m_pButton; }
    bool HasButton() const { return m_pButton != nullptr; }
    // The prompt of the owner's input kind (and time step), CP949.
    std::string Prompt() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CStockCtrl* m_pOwner;
    CStockInputEdit* m_pEdit;
    QToolButton* m_pButton = nullptr;
};
