// toolbar_base.h: CToolBarBase, the client's tool bar: a tool-bar control filled from a table of
// buttons (command, label, hidden or not) and one bitmap strip, with the two label modes of the
// band bar (labelled buttons, small buttons without labels). CToolBarCmdUI carries the frame's
// update rule of one command onto one button, and UpdateButtons runs the rules over the bar.
#pragma once

#include "client/shell/toolbars/toolbar_ctrl.h"
#include "platform/core/cmd_ui.h"

#include <functional>
#include <vector>

struct ToolBarButtonDef {
    UINT id;
    const char* label; // CP949; empty for none
    bool hidden = false;
};

struct ToolBarDef {
    UINT bitmapId;
    QSize bitmapSize;
    QSize buttonSize;
    std::vector<ToolBarButtonDef> buttons;
};

class CToolBarBase : public CToolBarCtrl {
public:
    explicit CToolBarBase(ToolBarDef def);

    // Creates the control, adds the bitmap as one image per button and the labels, sets the bitmap
    // and button sizes and adds the buttons in table order.
    virtual BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    virtual void SetMaxTextRows(int rows);
    virtual void SetButtonWidth(int minimum, int maximum);
    // The button height; width and height through the pointers that are given.
    virtual int GetButtonSize(int* width, int* height) const;

    // One label row, buttons 0 to 128 wide.
    void ShowLabels();
    // No label rows, buttons 0 to 22 wide.
    void HideLabels();

    // Offers every button's command to the update rule and applies the result, as the idle update
    // does for a bar that is shown.
    void UpdateButtons(const std::function<void(CCmdUI&)>& updater);

    const ToolBarDef& Definition() const { return m_def; }

private:
    ToolBarDef m_def;
};

// The update object of one button (the bar and the button's index).
class CToolBarCmdUI {
public:
    CToolBarCmdUI(CToolBarCtrl& bar, int index) : m_bar(bar), m_nIndex(index) {}

    // Sets or clears the enabled bit.
    void Enable(BOOL on);
    // A check-style button: checked for 1, indeterminate for 2, neither otherwise. Any other
    // button shows pressed for 1.
    void SetCheck(int check);
    // Buttons keep their labels.
    void SetText(const std::string&) {}
    // The rule's result: enabled state, then check state, then text.
    void Apply(const CCmdUI& ui);

private:
    CToolBarCtrl& m_bar;
    int m_nIndex;
};
