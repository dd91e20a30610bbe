// navigator_host.h: what the navigator asks of the two sides it sits between. NavigatorHost is the
// main client as the control's events reach it (the menu ring, host requests, service requests, the
// status table and its modal lock) together with the message loop the control runs in; NaviView is
// the tree view that mirrors the service-menu tree. The control implements the first, its tree view
// the second; tests and fuzz targets put recorders in their place.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>

class CMenuItem;

namespace navigator {

// The menu ring's read options: up to and including the first NUL (else everything), everything.
constexpr short kMenuReadRecord = 0;
constexpr short kMenuReadAll = 1;

class NavigatorHost {
public:
    virtual ~NavigatorHost() = default;

    // The menu ring (EventGetMenuData, EventUpdateMenuData): the pending bytes by read option, empty
    // when nothing is pending; they stay pending until consumed.
    virtual std::string_view GetMenuData(short option) = 0;
    virtual void UpdateMenuData(long count) = 0;
    // A host command with that letter (EventSendMsg(1, WM_HOSTCOMMAND, letter, 0, 0)).
    virtual void SendHostCommand(char letter) = 0;
    // The record of the next host command (EventPutSvcData, with its terminating zero).
    virtual void PutSvcData(const std::string& text) = 0;
    virtual void DoSendMoveIfDiff(const std::string& page) = 0;
    virtual void SetExeMenuItem(CMenuItem* node) = 0;
    virtual void CreateService(long type, const std::string* text, CMenuItem* node) = 0;
    virtual void SetWaitingLock(bool locked) = 0;
    // The top menu's advertisement text, or null when it had none.
    virtual void NotifyAdvs(const std::string* text) = 0;
    virtual void NotifyCategory(const std::string& category) = 0;
    // The status table (EventServiceStatus): the logged-in flag, the owner slots of the modal lock.
    virtual bool IsLoggedIn() = 0;
    virtual void SetLoggedIn() = 0;
    virtual void TakeSlot(int slot) = 0;
    virtual void ReleaseSlot(int slot) = 0;
    virtual bool AnyLockHeld() = 0;
    // A developer's message box: shown through the prompt hook and logged.
    virtual void DeveloperBox(const std::string& text) = 0;
    // How long a menu open waits for a service to confirm its start ("MENU NAVIGATOR" setting).
    virtual DWORD StartWaitLimitMs() = 0;
    // A host letter that could not be served now goes back to the control's window.
    virtual void PostLetter(char letter, LPARAM lParam) = 0;

    // The message loop, for the reader and the wait: one pass over what is pending, and a wait for
    // more that sleeps instead of spinning.
    virtual void PumpOnce() = 0;
    virtual void WaitForMore() = 0;
};

class NaviView {
public:
    virtual ~NaviView() = default;

    // The node's item goes last among its parent's items (the root's items are the top level), with
    // the node's title, the node as its data and the picture of its type; the parent's item gets its
    // open picture. A reused node's old items go first and its subtree's items are made again.
    virtual void PlaceNode(CMenuItem* node, bool reused) = 0;
    // A menu node's closed or open picture.
    virtual void SetMenuPicture(CMenuItem* node, bool open) = 0;
    virtual bool IsExpanded(CMenuItem* node) = 0;
    virtual void Expand(CMenuItem* node) = 0;
    // Collapses the node's branch: each item collapsed, its node marked closed, its closed picture.
    virtual void CollapseBranch(CMenuItem* node) = 0;
    // Collapses every branch of the tree.
    virtual void CollapseAll() = 0;
    virtual void EnsureVisible(CMenuItem* node) = 0;
    // Selects the node's item and gives it the drop highlight.
    virtual void Select(CMenuItem* node) = 0;
    // The caret and the drop highlight; toTop also scrolls the item to the top.
    virtual void Mark(CMenuItem* node, bool toTop) = 0;
    virtual void ClearMarks() = 0;
    virtual void SortChildren(CMenuItem* node) = 0;
    // Deletes every item; the nodes forget their items.
    virtual void Clear() = 0;
};

} // namespace navigator
