// zvs_default_menu.h: CZVSDefaultMenu, the page the presentation-service control shows for a menu
// node without a frame file of its own. The control fills in the texts and the entries of the
// node's children; GetDefaultZVSName writes a frame-definition text into the engine's frame-file
// folder (so the engine opens it without asking the host) and names it; MakingDefaultMenu makes the
// page's objects in the frame set before: title, its two pictures (a picture given as a path is
// copied into the picture cache), header, descriptions, button groups and list groups. An entry is a
// copy of its object unit's root object when the unit is loaded, else a text; either way a click asks
// the host for the entry's page code as a menu request.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CFrameObj;
class COCLUnit;

class CZVSDefaultMenu {
public:
    static constexpr int kNameRoom = 260;

    struct Entry {
        std::string title;
        std::string code;
        COCLUnit* unit = nullptr;
    };
    struct Group {
        bool named = false;
        std::string name;
        std::vector<Entry> entries;
    };

    CZVSDefaultMenu();
    ~CZVSDefaultMenu();
    CZVSDefaultMenu(const CZVSDefaultMenu&) = delete;
    CZVSDefaultMenu& operator=(const CZVSDefaultMenu&) = delete;

    // Empties the menu: texts, groups and entries.
    void Reset();
    // A new button group (name may be null) that later AddMenu calls name.
    Group* AddGroup(const char* name);
    int AddMenu(Group* group, const char* title, const char* code, COCLUnit* unit);
    // Starts a new list group (name may be null).
    int AddListGroupName(const char* name);
    int AddListMenu(const char* title, const char* code, COCLUnit* unit);
    // The frame file that shows the menu, written into the frame-file folder; 1, or 0 when out
    // has no room. Two names take turns, so that the engine opens a new menu as a new frame.
    int GetDefaultZVSName(char* out, int room);
    // Makes the menu's objects in m_pFrame (nothing without one); 1 when made.
    int MakingDefaultMenu();

    const std::vector<std::unique_ptr<Group>>& GetGroups() const { return m_Groups; }
    const std::vector<std::unique_ptr<Group>>& GetListGroups() const { return m_ListGroups; }

    std::string m_strTitle;
    std::string m_strHeader;
    std::string m_strComment1;
    std::string m_strComment2;
    std::string m_strImage1;
    std::string m_strImage2;
    // Replaced with ZVSUtil::CopyString.
    std::string m_strOption;
    CFrameObj* m_pFrame = nullptr;

private:
    int m_nBuilds = 0;
    std::vector<std::unique_ptr<Group>> m_Groups;
    std::vector<std::unique_ptr<Group>> m_ListGroups;
};
