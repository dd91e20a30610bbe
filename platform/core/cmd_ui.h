// cmd_ui.h: CCmdUI, one command's state as its update rule leaves it. A frame runs the rule of a
// command id (CMainFrame::UpdateCmdUI) whenever a menu opens or a tool bar refreshes its buttons,
// and the menu item or button takes the result: enabled, check state and, when the rule set one,
// a new text (CP949).
#pragma once

#include "platform/core/wintypes.h"

#include <string>

struct CCmdUI {
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(BOOL enable = TRUE) { m_bEnabled = enable; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(const std::string& text) {
        m_strText = text;
        m_bTextSet = TRUE;
    }

    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    std::string m_strText;
    BOOL m_bTextSet = FALSE;
};
