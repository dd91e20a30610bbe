// def_action.h: CDefAction, an object's default actions: for each of seven mouse events an ordered
// list of action codes with a text argument, which the frame carries out without a script.
#pragma once

#include <string>
#include <vector>

class CFrameObj;
class CZVMLArchive;
class CZVMLObj;

struct tagDEFACTION {
    unsigned char code = 0;
    std::string arg; // empty: no argument
};

class CDefAction {
public:
    // Event slots: left down, left up, right down, right up, mouse move, enter, leave.
    static constexpr int kSlots = 7;
    using ActionList = std::vector<tagDEFACTION>;

    int InitDefAction(int n);
    void Reset();
    int AddDefAction(int slot, int code, const std::string& arg);
    int InsertDefAction(int slot, int after, int code, const std::string& arg);
    int GetDefAction(int slot, int index, int& code, const char*& arg) const;
    const ActionList* GetActionList(int slot) const;
    int GetSlotNum() const { return static_cast<int>(m_Lists.size()); }
    int DefActionProc(CZVMLObj* obj, CFrameObj* frame, int slot);
    int DefActionProcOneStep(CZVMLObj* obj, CFrameObj* frame, int slot, int index);
    int Serialization(CZVMLArchive& ar);
    // Appends the other object's entries slot by slot.
    CDefAction& operator=(const CDefAction& other);

private:
    bool ValidSlot(int slot) const { return slot >= 0 && slot < GetSlotNum(); }

    std::vector<ActionList> m_Lists;
};
