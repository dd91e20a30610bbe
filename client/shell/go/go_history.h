// go_history.h: CGoHistory, the back and forward history of the pages visited in this session,
// behind the frame's back and forward commands. It also gives the contents of their pop-up lists
// (the frame shows the menus) and steps to the entry chosen there. Names and titles are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct GoHistoryEntry {
    std::int32_t id = -1;
    std::string name;  // Go name, upper case
    std::string title; // the menu item's title
};

// One item of a history pop-up.
struct GoHistoryMenuItem {
    UINT id;
    std::string text; // "&<position from 1> <title>"
};

class CGoHistory {
public:
    static constexpr std::size_t kMaxEntries = 1024;
    // A pop-up lists at most this many entries.
    static constexpr std::size_t kMaxMenuItems = 32;

    // A name other than the current one becomes current; the old current entry, when there is one,
    // goes to the back list, the forward list is emptied and the result is TRUE.
    BOOL Visit(std::int32_t id, const std::string& name, const std::string& title);
    // The newest back entry becomes current, the current one goes forward. FALSE when there is none.
    BOOL Back(std::int32_t* id, std::string* name, std::string* title);
    BOOL Forward(std::int32_t* id, std::string* name, std::string* title);
    BOOL CanGoBack() const { return !m_back.empty(); }
    BOOL CanGoForward() const { return !m_forward.empty(); }
    void Clear();

    // The items of the back or forward pop-up, newest first.
    std::vector<GoHistoryMenuItem> BackMenuItems() const { return MenuItems(m_back); }
    std::vector<GoHistoryMenuItem> ForwardMenuItems() const { return MenuItems(m_forward); }
    // After an item of the pop-up was chosen: steps as far as that entry and gives its name.
    BOOL ChooseBackItem(UINT commandId, std::string* name);
    BOOL ChooseForwardItem(UINT commandId, std::string* name);
    // The entry behind a pop-up item's command id; FALSE beyond the list's end.
    BOOL GetBackEntry(UINT commandId, std::string* name, std::string* title) const;
    BOOL GetForwardEntry(UINT commandId, std::string* name, std::string* title) const;

    // kGoPopupBack or kGoPopupForward while that pop-up is open, else kGoPopupNone.
    int GetPopupMarker() const { return m_nPopupMenu; }
    void SetPopupMarker(int marker) { m_nPopupMenu = marker; }

    const GoHistoryEntry& Current() const { return m_current; }
    std::size_t BackCount() const { return m_back.size(); }
    std::size_t ForwardCount() const { return m_forward.size(); }

private:
    // Newest first.
    using EntryList = std::deque<GoHistoryEntry>;

    static void PushCapped(EntryList& list, GoHistoryEntry entry);
    static std::vector<GoHistoryMenuItem> MenuItems(const EntryList& list);
    static BOOL EntryAt(const EntryList& list, UINT commandId, std::string* name, std::string* title);
    // Takes the newest entry of from, moving the current one to the front of to.
    BOOL Step(EntryList& from, EntryList& to, std::int32_t* id, std::string* name, std::string* title);
    BOOL StepTo(EntryList& from, EntryList& to, UINT commandId, std::string* name);

    GoHistoryEntry m_current;
    EntryList m_back;
    EntryList m_forward;
    int m_nPopupMenu = -1;
};
