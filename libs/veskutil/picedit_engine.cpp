// picedit_engine.cpp: typing, keys, clipboard and undo of the masked edit as steps on its text model.
#include "veskutil/picedit_engine.h"

// Applies each editing step to m_mask and describes the visible outcome in a PicEditResult,
// without touching a window. The caller passes the current selection in and must carry the result
// out, as the engine keeps no caret of its own. Between steps it keeps the mask text with its undo
// state, the mode flags and m_iLastKey, which lets a run of the same deleting key save undo only
// at its start. Caret moves mostly go through SetCursorPos, which skips literals.
PicEditResult CPicEditEngine::SetMask(std::string_view mask) {
    m_mask.ParseMaskString(mask);
    PicEditResult r;
    r.refresh = true;
    SetCursorPos(-1, true, 0, r);
    return r;
}

int CPicEditEngine::SetCursorPos(int p, bool forward, int extra, PicEditResult& r) const {
    const int length = m_mask.GetLength();
    const auto select = [&](int at) { r.select = PicSelection{at, std::min(at + extra, length)}; };
    if (!forward) {
        const int q = m_mask.GetPrevDataPos(p);
        if (q >= 0) {
            select(q);
        } else if (m_bAutoAdvance) {
            r.advanceFocus = -1;
        }
        return q;
    }
    const int q = m_mask.GetNextDataPos(p);
    if (q >= 0) {
        select(std::min(q, length));
        return q;
    }
    // No placeholder follows. With the mask "99" and p = 1 the caret goes to 2, behind the last
    // placeholder; p = -1 has to be tested first, as it is no mask position.
    const int at = p == -1 ? 0 : m_mask.IsMaskLiteral(p) ? p : p + 1;
    select(std::clamp(at, 0, length));
    return -1;
}

PicEditResult CPicEditEngine::TypeChar(Char c, PicSelection sel) {
    PicEditResult r;
    if (m_bReadOnly) {
        return r;
    }
    // Recorded even if the character is then refused, so the next Backspace starts a new run and
    // saves undo again.
    m_iLastKey = c;
    int target = -1;
    if (sel.IsEmpty()) {
        // A caret on a literal moves to the next placeholder, and stays there even when the
        // character is refused below.
        target = m_mask.GetDataPosFrom(sel.caret);
        if (target >= 0) {
            r.select = PicSelection::At(target);
        }
    } else if (m_mask.IsMaskLiteral(sel.Start())) {
        target = m_mask.GetNextDataPos(sel.Start());
        // The selection must contain a placeholder. In "(999) 999-9999" a selection from 4 to 6
        // covers only literals; the next placeholder is 6, which is not below End(), so the
        // character is refused.
        if (target < 0 || target >= sel.End()) {
            r.beep = true;
            return r;
        }
    } else {
        target = sel.Start();
    }
    Char value = c;
    // Checked before anything is removed, so a refused character leaves the selected text intact.
    if (target < 0 || !m_mask.IsCharValid(target, value)) {
        r.beep = true;
        return r;
    }
    const bool replacesSelection = !sel.IsEmpty();
    if (replacesSelection) {
        m_mask.PullChar(sel.End(), sel.Start(), true);
        r.refresh = true;
    }
    // Over a selection the character takes the selection's place: overwriting after the removal
    // would destroy the character that moved into the target.
    if (m_bInsertMode || replacesSelection) {
        if (!m_mask.PushChar(target, value)) {
            r.beep = true;
            return r;
        }
        r.refresh = true;
        const int next = m_mask.GetNextDataPos(target);
        r.select = PicSelection::At(next >= 0 ? next : target + 1);
        if (next < 0 && m_bAutoAdvance) {
            r.advanceFocus = 1;
        }
        return r;
    }
    m_mask.SetCharAt(target, value);
    r.refresh = true;
    // A negative result means the last placeholder was just filled; the caret is then behind it
    // and auto advance may move on.
    if (SetCursorPos(target, true, 0, r) < 0 && m_bAutoAdvance) {
        r.advanceFocus = 1;
    }
    return r;
}

void CPicEditEngine::RemoveSelection(PicSelection sel, bool saveUndo, bool behindLastWhenNone,
                                     PicEditResult& r) {
    m_mask.PullChar(sel.End(), sel.Start(), saveUndo);
    r.refresh = true;
    // The caret goes to the first placeholder from the selection's start on. If only literals
    // follow, as at 2 in "99-", Delete puts it behind the last placeholder (2) and Backspace on it
    // (1).
    int at = m_mask.GetDataPosFrom(sel.Start());
    if (at < 0) {
        const int last = m_mask.GetLastDataPos();
        at = last < 0 ? sel.Start() : behindLastWhenNone ? last + 1 : last;
    }
    r.select = PicSelection::At(at);
}

PicEditResult CPicEditEngine::KeyDown(PicKey key, bool shift, PicSelection sel) {
    PicEditResult r;
    r.handled = true;
    const int length = m_mask.GetLength();
    switch (key) {
    case PicKey::Back:
        if (m_bReadOnly) {
            // handled stays true, so the control does not get the key and cannot change the text
            // itself.
            break;
        }
        if (!sel.IsEmpty()) {
            RemoveSelection(sel, m_iLastKey != static_cast<int>(PicKey::Back), false, r);
        } else if (const int q = m_mask.GetPrevDataPos(sel.caret); q >= 0) {
            // The text from the caret on moves back to the placeholder before it, across literals:
            // in "(999) 999-9999" Backspace at 6 pulls the text to 3.
            m_mask.PullChar(sel.caret, q, m_iLastKey != static_cast<int>(PicKey::Back));
            r.refresh = true;
            r.select = PicSelection::At(q);
        }
        break;
    case PicKey::Delete:
        if (m_bReadOnly) {
            break;
        }
        if (!sel.IsEmpty()) {
            RemoveSelection(sel, m_iLastKey != static_cast<int>(PicKey::Delete), true, r);
        } else if (!m_mask.IsMaskLiteral(sel.caret)) {
            const int next = m_mask.GetNextDataPos(sel.caret);
            // On the last placeholder nothing follows to move in, so the source is the mask's end
            // and the placeholder is just emptied.
            m_mask.PullChar(next < 0 ? length : next, sel.caret,
                            m_iLastKey != static_cast<int>(PicKey::Delete));
            r.refresh = true;
            r.select = PicSelection::At(sel.caret);
        }
        break;
    case PicKey::End:
        r.select =
            shift ? PicSelection{sel.caret, length} : PicSelection::At(m_mask.FindLastFilledDataPos(length));
        break;
    case PicKey::Home:
        // The lower limit 0 serves a mask without placeholders, where the search gives a negative
        // position.
        r.select =
            shift ? PicSelection{sel.caret, 0} : PicSelection::At(std::max(m_mask.GetDataPosFrom(0), 0));
        break;
    case PicKey::Left:
    case PicKey::Right:
        if (shift) {
            r.passToControl = true;
        } else {
            // With a selection, both directions start from its end.
            SetCursorPos(sel.IsEmpty() ? sel.caret : sel.End(), key == PicKey::Right, 0, r);
        }
        break;
    case PicKey::Insert:
        if (!m_bInsertCapable || m_bReadOnly) {
            // Returning here also leaves m_iLastKey unchanged, as the key was not taken.
            r.handled = false;
            return r;
        }
        m_bInsertMode = !m_bInsertMode;
        break;
    }
    m_iLastKey = static_cast<int>(key);
    return r;
}

PicEditResult CPicEditEngine::Paste(std::string_view text, PicSelection sel) {
    PicEditResult r;
    const int start = sel.Start();
    if (m_bReadOnly || text.empty() || start >= m_mask.GetLength()) {
        return r;
    }
    if (!sel.IsEmpty()) {
        m_mask.PullChar(sel.End(), start, false);
    }
    m_mask.SaveUndo();
    m_mask.SetData(text, start, true, true);
    r.refresh = true;
    const int next = m_mask.GetNextDataPos(start);
    // The caret stays where the text was put in, not behind it; if that is a literal, it moves to
    // the next placeholder.
    r.select = PicSelection::At(m_mask.IsMaskLiteral(start) && next >= 0 ? next : start);
    return r;
}

PicEditResult CPicEditEngine::Cut(PicSelection sel) {
    PicEditResult r;
    if (!m_bReadOnly && !sel.IsEmpty()) {
        const std::vector<Char> before = m_mask.GetDisplay();
        m_mask.PullChar(sel.End(), sel.Start(), true);
        // Cutting only empty placeholders changes nothing, and without a refresh the window does
        // not set its modified flag.
        r.refresh = m_mask.GetDisplay() != before;
    }
    r.select = PicSelection::At(sel.Start());
    return r;
}

PicEditResult CPicEditEngine::Undo() {
    PicEditResult r;
    // An empty result asks nothing of the window, so undo on a read-only edit does nothing.
    if (!CanUndo()) {
        return r;
    }
    m_mask.SwapUndo();
    r.refresh = true;
    r.select = PicSelection{0, m_mask.GetLength()};
    return r;
}

PicEditResult CPicEditEngine::FocusIn(bool autoSelect) const {
    PicEditResult r;
    if (autoSelect) {
        r.select = PicSelection{0, m_mask.GetLength()};
    } else {
        SetCursorPos(-1, true, 0, r);
    }
    return r;
}

std::optional<int> CPicEditEngine::ClickBeyondFilled(int p) const {
    const int at = m_mask.FindLastFilledDataPos(p);
    // Only a position before p counts as a click too far right; otherwise the caret stays where
    // the click put it.
    if (at < p) {
        return at;
    }
    return std::nullopt;
}
