// def_action.cpp: default-action lists, their stream form (always seven slot groups) and running them
// through the frame.
#include "zvscore/def_action.h"

#include "zvscore/frame_obj.h"
#include "zvscore/zvml_archive.h"

// Keeps an ordered action list per event slot and runs a slot's entries through the frame's
// DoDefAction. InitDefAction has to create the slots first, since AddDefAction and the run calls
// refuse a slot that does not exist. Errors are -2 for a bad slot, -4 for a bad index and -1 for
// no frame. Loading and assignment both append through AddDefAction, so they add to the entries
// already there.
int CDefAction::InitDefAction(int n) {
    if (n <= 0) {
        return 1;
    }
    // Without this, resize would keep the entries of slots that already exist.
    Reset();
    m_Lists.resize(static_cast<std::size_t>(n));
    return 1;
}

void CDefAction::Reset() {
    m_Lists.clear();
}

int CDefAction::AddDefAction(int slot, int code, const std::string& arg) {
    if (!ValidSlot(slot)) {
        return -2;
    }
    // Only the low byte of the code is kept: 257 is stored as 1.
    m_Lists[slot].push_back(tagDEFACTION{static_cast<unsigned char>(code), arg});
    return 1;
}

int CDefAction::InsertDefAction(int slot, int after, int code, const std::string& arg) {
    if (!ValidSlot(slot)) {
        return -2;
    }
    ActionList& list = m_Lists[slot];
    // With two entries, after may be -1 (in front), 0 or 1 (at the end); 2 is refused.
    if (after < -1 || after >= static_cast<int>(list.size())) {
        return -4;
    }
    list.insert(list.begin() + (after + 1), tagDEFACTION{static_cast<unsigned char>(code), arg});
    return 1;
}

int CDefAction::GetDefAction(int slot, int index, int& code, const char*& arg) const {
    if (!ValidSlot(slot)) {
        return -2;
    }
    const ActionList& list = m_Lists[slot];
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return -4;
    }
    code = list[index].code;
    // The pointer aims into the list entry, so it holds only until the list changes.
    arg = list[index].arg.empty() ? nullptr : list[index].arg.c_str();
    return 1;
}

const CDefAction::ActionList* CDefAction::GetActionList(int slot) const {
    return ValidSlot(slot) ? &m_Lists[slot] : nullptr;
}

int CDefAction::DefActionProc(CZVMLObj* obj, CFrameObj* frame, int slot) {
    if (!ValidSlot(slot)) {
        return -2;
    }
    if (frame == nullptr) {
        return -1;
    }
    // An action may change the lists while they run: the slot is re-read at every step, and a copy
    // of the entry is handed on.
    int run = 0;
    for (std::size_t i = 0; ValidSlot(slot) && i < m_Lists[slot].size(); ++i, ++run) {
        const tagDEFACTION action = m_Lists[slot][i];
        frame->DoDefAction(obj, action.code, action.arg.empty() ? nullptr : action.arg.c_str());
    }
    return run;
}

int CDefAction::DefActionProcOneStep(CZVMLObj* obj, CFrameObj* frame, int slot, int index) {
    if (!ValidSlot(slot)) {
        return -2;
    }
    if (frame == nullptr) {
        return -1;
    }
    if (index < 0 || index >= static_cast<int>(m_Lists[slot].size())) {
        return -4;
    }
    const tagDEFACTION action = m_Lists[slot][index];
    frame->DoDefAction(obj, action.code, action.arg.empty() ? nullptr : action.arg.c_str());
    return 1;
}

int CDefAction::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        for (int slot = 0; slot < kSlots; ++slot) {
            WORD count = 0;
            ar >> count;
            // Each action takes at least a code and a length byte.
            ar.Require(static_cast<std::size_t>(count) * 3);
            for (WORD i = 0; i < count; ++i) {
                WORD code = 0;
                std::string arg;
                ar >> code >> arg;
                // A slot that was not created refuses the entry, but its bytes have been read, so
                // the next group still starts in the right place.
                AddDefAction(slot, code, arg);
            }
        }
        return 1;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const ActionList* list = GetActionList(slot);
        const std::size_t count = list ? list->size() : 0;
        // The count is stored in 16 bits: 65536 would be written as 0.
        if (count > 0xFFFF) {
            throw CZVMLArchiveException();
        }
        ar << static_cast<WORD>(count);
        for (std::size_t i = 0; i < count; ++i) {
            ar << static_cast<WORD>((*list)[i].code) << (*list)[i].arg;
        }
    }
    return 1;
}

CDefAction& CDefAction::operator=(const CDefAction& other) {
    // Appending a list to itself would grow it while the loop walks it.
    if (this == &other) {
        return *this;
    }
    for (int slot = 0; slot < other.GetSlotNum(); ++slot) {
        for (const tagDEFACTION& action : other.m_Lists[slot]) {
            // Fails when this object lacks the slot; entries appended before the throw stay.
            if (AddDefAction(slot, action.code, action.arg) != 1) {
                throw CCopyObjException(3);
            }
        }
    }
    return *this;
}
