// menuitem.h: the service-menu tree. The navigator builds it from the host's menu text; the main
// client and the service controls receive raw pointers to its nodes and read their fields directly,
// so the fields below keep their order and types. A node owns its children and advertisement
// entries; receivers of node pointers never free them.
#pragma once

#include "platform/archive/archive.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <vector>

// One advertisement entry of a node: its three values in menu-text order.
class CAdItem {
public:
    virtual ~CAdItem() = default;
    virtual void Serialize(CArchive& ar);

    std::string m_strValue1;
    std::string m_strValue2;
    std::string m_strValue3;
};

enum EMenuType {
    MENUTYPE_MENU = 0,  // "M"
    MENUTYPE_LIST = 1,  // "L"
    MENUTYPE_AB = 2,    // "A" or "B"
    MENUTYPE_OTHER = 8, // anything else
};

class CMenuItem {
public:
    CMenuItem() = default;
    // Every text empty, the given level and open state, the other values at their defaults.
    CMenuItem(int level, BOOL open);
    virtual ~CMenuItem();
    CMenuItem(const CMenuItem&) = delete;
    CMenuItem& operator=(const CMenuItem&) = delete;

    // Stores or loads the node and its subtree, depth first. Loading throws CArchiveException on
    // short or malformed data; the children loaded so far stay attached.
    virtual void Serialize(CArchive& ar);

    // A new node one level down whose parent is this one; the caller owns it until it is attached.
    CMenuItem* CreateSubItem();
    // Both take ownership of child. AddItem ignores null and gives a child of level -1 this node's
    // level plus one; InsertItem inserts before index, or stores at index leaving empty positions
    // when index is not below the count (a negative index counts as 0).
    void AddItem(CMenuItem* child);
    void InsertItem(int index, CMenuItem* child);
    CMenuItem* GetItem(int index) const;
    int GetCount() const { return static_cast<int>(m_arrChildren.size()); }
    void SetParent(CMenuItem* parent) { m_pParent = parent; }
    CMenuItem* GetParent() const { return m_pParent; }
    int GetLevel() const { return m_nLevel; }
    // Deletes the subtree and the advertisement entries; the node becomes unattached and closed.
    void DeleteAll();

    void SetOpen() { m_bOpen = TRUE; }
    void SetClose() { m_bOpen = FALSE; }
    BOOL IsOpened() const { return m_bOpen; }
    void Close() { BroadCastOpenState(FALSE); }
    void BroadCastOpenState(BOOL open);
    void SetOpenFlagToKids(BOOL open) { BroadCastOpenState(open); }
    int GetTotalCountsOfKids() const;
    // Nodes shown below this one: every child, plus what an open child shows.
    int GetTotalInsertCounts() const;
    BOOL IsEndRequestMenu() const { return m_nMenuId == m_nRequestedMenuId ? TRUE : FALSE; }
    void BuildData() { m_strRequestState = m_strTitle; }
    void DispInfo() const {}
    void Dump(int) const {}

    // Each upper-cases m_strType in place first.
    BOOL IsMenu();
    BOOL IsList();
    BOOL IsA();
    BOOL IsB();
    BOOL IsD();
    BOOL IsH();
    BOOL IsP(); // "P" or "N"
    EMenuType GetMenuType();

    // Depth first, a matching leaf before the inner node above it; null when nothing matches. A page
    // "first.middle.last" is also found by "first.last".
    CMenuItem* FindItemByPageName(const char* name);
    // This node first, then the children in order, each searched the same way.
    CMenuItem* FindItemByScriptName(const char* name);

    int m_nMenuId = -1;
    int m_nRequestedMenuId = 0;
    int m_nLevel = -1;
    void* m_hTreeItem = nullptr; // the navigator's tree item, opaque here
    LPARAM m_nItemData = 0;      // the service control that shows the node; not archived
    std::string m_strType;
    std::string m_strPage;
    std::string m_strTitle;
    std::string m_strScript;
    std::string m_strHeader;
    std::string m_strMenuValue1 = "0";
    std::string m_strMenuValue2 = "1";
    std::string m_strPageCode = "12";
    std::string m_strItemValue4 = "0";
    std::string m_strItemValue5 = "0";
    std::string m_strItemValue6;
    std::string m_strItemValue7;
    std::string m_strGoName;
    std::string m_strBackValue1 = "1";
    std::string m_strBackImage1 = "jbdef.bmp";
    std::string m_strBackValue3;
    std::string m_strBackImage2 = "jldef.bmp";
    std::string m_strBackValue5;
    std::string m_strAdMode = "0";
    int m_nAdCount = 0;
    int m_nAdValue = 0;
    std::vector<CAdItem> m_arrAds;
    std::string m_strTtsAd;
    std::string m_strCtText0;
    std::string m_strCtText1;
    std::string m_strItFlag = "0";
    std::string m_strItText;
    std::string m_strRequestState;
    std::string m_strCategory;
    int m_nMenuKind = 0;
    BOOL m_bHasGoName = FALSE;
    BOOL m_bOpen = FALSE;
    BOOL m_nNaviFlag = TRUE;
    CMenuItem* m_pParent = nullptr;
    std::vector<std::unique_ptr<CMenuItem>> m_arrChildren; // may hold empty positions

private:
    // Children before the first empty position: the ones every walk visits.
    int WalkCount() const;
    bool MatchesPage(const char* name) const;
    BOOL TypeIs(const char* letter);
};

// The root of the tree: level 0, open, type "M", page and title "TOP", script "TOP.ZVS".
class CMenuItemTop : public CMenuItem {
public:
    CMenuItemTop();
};
