// toolbar_base.cpp: filling a tool bar from its table, its label modes and its command updating.
#include "client/shell/toolbars/toolbar_base.h"

#include "client/shell/resource_strings.h"

// The table is kept for the bar's whole life, but the control has no images, labels or buttons
// until Create reads it. After that the buttons change only through their state bits, which
// UpdateButtons rewrites from the frame's rules.
CToolBarBase::CToolBarBase(ToolBarDef def) : m_def(std::move(def)) {}

BOOL CToolBarBase::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id) {
    if (!CToolBarCtrl::Create(style, rect, parent, id)) {
        return FALSE;
    }
    const int count = static_cast<int>(m_def.buttons.size());
    // The bitmap size has to be set before AddBitmap, which cuts the strip at whatever size is
    // current and does not cut again later.
    SetBitmapSize(m_def.bitmapSize);
    AddBitmap(count, LoadResBitmap(m_def.bitmapId));
    std::vector<int> strings;
    for (const ToolBarButtonDef& def : m_def.buttons) {
        strings.push_back(*def.label ? AddString(def.label) : 0);
    }
    SetButtonSize(m_def.buttonSize);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button;
        button.iBitmap = i;
        button.idCommand = static_cast<int>(m_def.buttons[i].id);
        // A hidden button starts without the enabled bit, so after HideButton shows it, it stays
        // grey until EnableButton or an update pass enables it.
        button.fsState = m_def.buttons[i].hidden ? TBSTATE_HIDDEN : TBSTATE_ENABLED;
        button.fsStyle = TBSTYLE_BUTTON;
        button.iString = strings[i];
        if (!AddButtons(1, &button)) {
            return FALSE;
        }
    }
    return TRUE;
}

void CToolBarBase::SetMaxTextRows(int rows) {
    SetTextRows(rows);
}

void CToolBarBase::SetButtonWidth(int minimum, int maximum) {
    SetWidthRange(minimum, maximum);
}

int CToolBarBase::GetButtonSize(int* width, int* height) const {
    const QSize size = ButtonSize();
    if (width) {
        *width = size.width();
    }
    if (height) {
        *height = size.height();
    }
    return size.height();
}

// With these limits a label 140 pixels wide needs 146 with its padding and is held at 128, unless
// the bar has the list style, whose width ignores the limits.
void CToolBarBase::ShowLabels() {
    SetMaxTextRows(1);
    SetButtonWidth(0, 128);
}

// A 16-pixel picture with 3 pixels of padding on both sides gives exactly the 22 allowed here.
void CToolBarBase::HideLabels() {
    SetMaxTextRows(0);
    SetButtonWidth(0, 22);
}

void CToolBarBase::UpdateButtons(const std::function<void(CCmdUI&)>& updater) {
    if (isHidden() || !updater) {
        return;
    }
    for (int i = 0; i < GetButtonCount(); ++i) {
        TBBUTTON button;
        GetButton(i, &button);
        // Separators carry no command to update.
        if (button.fsStyle & TBSTYLE_SEP) {
            continue;
        }
        CCmdUI ui(static_cast<UINT>(button.idCommand));
        updater(ui);
        CToolBarCmdUI(*this, i).Apply(ui);
    }
}

void CToolBarCmdUI::Enable(BOOL on) {
    TBBUTTON button;
    if (!m_bar.GetButton(m_nIndex, &button)) {
        return;
    }
    // Only the enabled bit changes, so a hidden or checked button stays so.
    const UINT state = on ? (button.fsState | TBSTATE_ENABLED) : (button.fsState & ~TBSTATE_ENABLED);
    m_bar.SetState(static_cast<UINT>(button.idCommand), state);
}

void CToolBarCmdUI::SetCheck(int check) {
    TBBUTTON button;
    if (!m_bar.GetButton(m_nIndex, &button)) {
        return;
    }
    UINT state = button.fsState;
    if (button.fsStyle & TBSTYLE_CHECK) {
        // Both bits are cleared first because they exclude each other: state 0x05 (checked,
        // enabled) with check 2 becomes 0x04, then 0x14.
        state &= ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        if (check == 1) {
            state |= TBSTATE_CHECKED;
        } else if (check == 2) {
            state |= TBSTATE_INDETERMINATE;
        }
    } else if (check == 1) {
        state |= TBSTATE_PRESSED;
    } else {
        state &= ~TBSTATE_PRESSED;
    }
    m_bar.SetState(static_cast<UINT>(button.idCommand), state);
}

// Each step reads the button's state afresh, so SetCheck builds on the bit Enable has just
// written.
void CToolBarCmdUI::Apply(const CCmdUI& ui) {
    Enable(ui.m_bEnabled);
    SetCheck(ui.m_nCheck);
    if (ui.m_bTextSet) {
        SetText(ui.m_strText);
    }
}
