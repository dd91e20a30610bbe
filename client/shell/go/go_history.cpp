// go_history.cpp: the back and forward lists.
#include "client/shell/go/go_history.h"

#include "client/shell/go/go_ids.h"

#include <cstdio>

// The newest entry is at the front, so at 1025 entries the oldest one falls off the back.
void CGoHistory::PushCapped(EntryList& list, GoHistoryEntry entry) {
    list.push_front(std::move(entry));
    if (list.size() > kMaxEntries) {
        list.pop_back();
    }
}

BOOL CGoHistory::Visit(std::int32_t id, const std::string& name, const std::string& title) {
    // Visiting the current name again changes nothing, not even its id or title. The comparison is
    // case-sensitive.
    if (name == m_current.name) {
        return FALSE;
    }
    BOOL recorded = FALSE;
    // An id of -1 means there is no current page yet. The first visit therefore records nothing
    // and returns FALSE, although the page does become current.
    if (m_current.id != -1) {
        m_forward.clear();
        PushCapped(m_back, std::move(m_current));
        recorded = TRUE;
    }
    m_current = GoHistoryEntry{id, name, title};
    return recorded;
}

// With the back list B, A and the current page C, a step back makes B current, leaves A in the
// back list and puts C at the front of the forward list. When from is empty, the lists and the
// output values stay as they were.
BOOL CGoHistory::Step(EntryList& from, EntryList& to, std::int32_t* id, std::string* name,
                      std::string* title) {
    if (from.empty()) {
        return FALSE;
    }
    // Moved out first, because pop_front destroys the element.
    GoHistoryEntry taken = std::move(from.front());
    from.pop_front();
    *id = taken.id;
    *name = taken.name;
    *title = taken.title;
    // The old current entry has to be put away before the next line overwrites it.
    PushCapped(to, std::move(m_current));
    m_current = std::move(taken);
    return TRUE;
}

BOOL CGoHistory::Back(std::int32_t* id, std::string* name, std::string* title) {
    return Step(m_back, m_forward, id, name, title);
}

BOOL CGoHistory::Forward(std::int32_t* id, std::string* name, std::string* title) {
    return Step(m_forward, m_back, id, name, title);
}

void CGoHistory::Clear() {
    m_back.clear();
    m_forward.clear();
    m_current = GoHistoryEntry{};
}

// The item at index k gets the command id ID_GO_HISTORY_FIRST + k and the number k + 1. EntryAt
// and StepTo turn the id back into a position, so the list must not change while its menu is open.
std::vector<GoHistoryMenuItem> CGoHistory::MenuItems(const EntryList& list) {
    std::vector<GoHistoryMenuItem> items;
    for (std::size_t k = 0; k < list.size() && k < kMaxMenuItems; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "&%zu ", k + 1);
        items.push_back({static_cast<UINT>(ID_GO_HISTORY_FIRST + k), number + list[k].title});
    }
    return items;
}

BOOL CGoHistory::EntryAt(const EntryList& list, UINT commandId, std::string* name, std::string* title) {
    // The lower bound is tested first, since the unsigned subtraction would wrap round for a
    // smaller id.
    if (commandId < ID_GO_HISTORY_FIRST || commandId - ID_GO_HISTORY_FIRST >= list.size()) {
        return FALSE;
    }
    const GoHistoryEntry& entry = list[commandId - ID_GO_HISTORY_FIRST];
    *name = entry.name;
    *title = entry.title;
    return TRUE;
}

BOOL CGoHistory::GetBackEntry(UINT commandId, std::string* name, std::string* title) const {
    return EntryAt(m_back, commandId, name, title);
}

BOOL CGoHistory::GetForwardEntry(UINT commandId, std::string* name, std::string* title) const {
    return EntryAt(m_forward, commandId, name, title);
}

// Steps one entry at a time so that the pages passed over move to the other list in order. With
// the back list C, B, A and the current page D, choosing the second item makes B current, leaves A
// behind and gives the forward list C, D.
BOOL CGoHistory::StepTo(EntryList& from, EntryList& to, UINT commandId, std::string* name) {
    if (commandId < ID_GO_HISTORY_FIRST || commandId > ID_GO_HISTORY_LAST) {
        return FALSE;
    }
    std::int32_t id = -1;
    std::string title;
    for (UINT k = ID_GO_HISTORY_FIRST; k <= commandId; ++k) {
        // Each step overwrites name, so the last one leaves the chosen entry's name. If the list
        // runs out early the result is FALSE, but the steps already taken stay.
        if (!Step(from, to, &id, name, &title)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CGoHistory::ChooseBackItem(UINT commandId, std::string* name) {
    return StepTo(m_back, m_forward, commandId, name);
}

BOOL CGoHistory::ChooseForwardItem(UINT commandId, std::string* name) {
    return StepTo(m_forward, m_back, commandId, name);
}
