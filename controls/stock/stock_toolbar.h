// stock_toolbar.h: CStockToolBar, the stock control's tool bar at its bottom: one button a command
// (first id + 1 + i), each with its image from a strip of 16 x 15 images and its text under it, a
// tip from the string table, the hand cursor, and the two button sizes that a right double-click
// switches between. A click sends the command to the owner.
#pragma once

#include <QCursor>
#include <QToolBar>
#include <string>
#include <vector>

class CStockCtrl;
class QToolButton;

class CStockToolBar : public QToolBar {
public:
    explicit CStockToolBar(const QCursor& hand);

    // Refuses a count of 0 with a message box; otherwise makes the bar a child of owner.
    bool Create(CStockCtrl* owner, int firstId, int count);
    void LoadButtonTexts(int firstStringId);
    // One button a command with image i of strip; false (no buttons) when the strip is too small.
    bool AddButtons(const QPixmap& strip);
    // Enables each command by the control's state.
    void EnableButtons(bool busy, int inputKind);
    void SetButtonSize(QSize size);
    // The tip of a command: string command - 28980; empty for 0.
    static std::string TipText(int command);

    QToolButton* Button(int command) const;
    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CStockCtrl* m_pOwner = nullptr;
    std::vector<std::string> m_texts;
    std::vector<QToolButton*> m_buttons;
    int m_nFirstId = 0;
    int m_nCount = 0;
};
