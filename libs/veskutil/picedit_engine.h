// picedit_engine.h: the editing rules of the masked edit (CPicEdit) without a window: typing, the
// keys it takes over, the clipboard and undo, each turned into what the window must do next (show
// the display, move the caret or selection, beep, pass the focus on). Positions are mask positions,
// which are also the character positions of the window's text.
#pragma once

#include "veskutil/picedit_mask.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

// A selection as the window holds it: the caret is the end that moves.
struct PicSelection {
    int anchor = 0;
    int caret = 0;

    static PicSelection At(int p) { return {p, p}; }
    int Start() const { return std::min(anchor, caret); }
    int End() const { return std::max(anchor, caret); }
    bool IsEmpty() const { return anchor == caret; }
    friend bool operator==(const PicSelection&, const PicSelection&) = default;
};

// What one editing step asks of the window.
struct PicEditResult {
    bool handled = false;       // a key the masked edit took (no character is typed for it)
    bool passToControl = false; // the edit control's own handling of the key (selection only)
    bool refresh = false;       // show the display again
    bool beep = false;          // warning beep
    std::optional<PicSelection> select;
    int advanceFocus = 0; // +1 next control, -1 previous control
};

// The keys with a meaning of their own, by their virtual-key numbers.
enum class PicKey {
    Back = 0x08,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Right = 0x27,
    Insert = 0x2D,
    Delete = 0x2E
};

class CPicEditEngine {
public:
    using Char = CPicMask::Char;

    CPicMask& Mask() { return m_mask; }
    const CPicMask& Mask() const { return m_mask; }

    // Parses the mask, empties every placeholder and puts the caret on the first one.
    PicEditResult SetMask(std::string_view mask);
    // Puts text in with CPicMask::SetData and asks for the display to be shown.
    PicEditResult SetData(std::string_view text, int start, bool insert, bool skipPrompt);

    PicEditResult TypeChar(Char c, PicSelection sel);
    // Backspace, Delete, End, Home, Left, Right and Insert; `handled` is FALSE for a key it leaves
    // to the control (Insert when insert mode is not allowed).
    PicEditResult KeyDown(PicKey key, bool shift, PicSelection sel);

    // The placeholders' characters inside the selection (prompts as blanks, no literals).
    std::string Copy(PicSelection sel) const { return m_mask.GetData(sel.Start(), sel.End(), false); }
    PicEditResult Paste(std::string_view text, PicSelection sel);
    // The removal half of cut; the window copies first.
    PicEditResult Cut(PicSelection sel);
    PicEditResult Clear(PicSelection sel) { return KeyDown(PicKey::Delete, false, sel); }
    PicEditResult Undo();
    bool CanUndo() const { return m_mask.HasUndo() && !m_bReadOnly; }
    void EmptyUndoBuffer() { m_mask.EmptyUndo(); }

    PicEditResult FocusIn(bool autoSelect) const;
    // A click at p with nothing selected: the caret for a click beyond the filled part, which then
    // starts mouse tracking.
    std::optional<int> ClickBeyondFilled(int p) const;

    // Backwards: onto the placeholder before p (none: with auto advance, the previous control).
    // Forwards: onto the placeholder after p (none: position 0 for p = -1, behind a placeholder p,
    // onto a literal p). `extra` characters are selected from there. The result is the new data
    // position or -1.
    int SetCursorPos(int p, bool forward, int extra, PicEditResult& r) const;

    void SetInsertModeCapable(bool on) { m_bInsertCapable = on; }
    void SetInsertMode(bool on) { m_bInsertMode = on; }
    bool GetInsertMode() const { return m_bInsertMode; }
    void SetReadOnly(bool on) { m_bReadOnly = on; }
    bool GetReadOnly() const { return m_bReadOnly; }
    void SetAutoAdvance(bool on) { m_bAutoAdvance = on; }

private:
    // Backspace and Delete over a selection: the selection's placeholders are removed.
    void RemoveSelection(PicSelection sel, bool saveUndo, bool behindLastWhenNone, PicEditResult& r);

    CPicMask m_mask;
    bool m_bAutoAdvance = false;
    bool m_bInsertCapable = false;
    bool m_bInsertMode = false;
    bool m_bReadOnly = false;
    int m_iLastKey = 0; // the last key or character handled
};
