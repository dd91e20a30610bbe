// item_activator.h: what picking a node of the service-menu tree asks of the host. A node's type
// letter decides: a menu shows its page (or has it fetched first), a service node has its service
// window opened. It keeps the navigator's current node and the wait for a started service; the
// control supplies the events and the tree view's marks through NavigatorEvents.
#pragma once

#include "veskutil/menuitem.h"

#include <string>

namespace navigator {

// The service-window request types the navigator raises.
enum ServiceType : long {
    kServiceMenuPage = 0,
    kServiceList = 1,
    kServiceScript = 2,
    kServiceWeb = 4,
    kServiceBoard = 5,
    kServiceGoName = 7,
};

class NavigatorEvents {
public:
    virtual ~NavigatorEvents() = default;
    virtual void SendHostCommand(char letter) = 0;
    virtual void PutSvcData(const std::string& page) = 0;
    virtual void DoSendMoveIfDiff(const std::string& page) = 0;
    virtual void SetExeMenuItem(CMenuItem* node) = 0;
    virtual void CreateService(long type, const std::string* text, CMenuItem* node) = 0;
    virtual void TakeNavigatorSlot() = 0;
    virtual void ReleaseNavigatorSlot() = 0;
    // Serves messages until ServiceStarted() or an abandon; false when the open is abandoned.
    virtual bool WaitForStart() = 0;
    // Tree view marks: caret and drop highlight; a menu page also scrolls to the top.
    virtual void MarkNode(CMenuItem* node, bool toTop) = 0;
    virtual void ClearMarks() = 0;
};

class ItemActivator {
public:
    explicit ItemActivator(NavigatorEvents& events) : m_events(events) {}

    void Activate(CMenuItem* node);
    void Deactivate(CMenuItem* node);
    void OpenMenu(CMenuItem* node);
    // Sends the page of a menu that was never loaded; the host answers with menu text 'E'.
    void RequestMenuPage(const CMenuItem& node);

    // The host's '7' or a halt: the service asked for has started, or is no longer awaited.
    void ServiceStarted() { m_waitingForStart = false; }
    bool WaitingForStart() const { return m_waitingForStart; }

    CMenuItem* Current() const { return m_current; }
    void SetCurrent(CMenuItem* node) { m_current = node; }
    CMenuItem* ParentOfOpened() const { return m_parentOfOpened; }
    CMenuItem* RequestNode() const { return m_requestNode; }
    void SetRequestNode(CMenuItem* node) { m_requestNode = node; }
    CMenuItem* NodeToOpen() const { return m_nodeToOpen; }
    void SetNodeToOpen(CMenuItem* node) { m_nodeToOpen = node; }
    CMenuItem* Highlighted() const { return m_highlighted; }

    // The go path's share of the state: while it runs the navigator takes no slot of its own, and
    // while hops are left a menu open does not make the menu current.
    void SetGoPath(bool running, int hopsLeft) {
        m_goPathRunning = running;
        m_hopsLeft = hopsLeft;
    }
    // Forgets every node, as when the tree is emptied.
    void Reset();

private:
    void Start(CMenuItem& node, char kind);
    void StartScript(CMenuItem& node);
    void Waiting(CMenuItem& node, long type, const std::string* text);
    // Runs the wait for start when one is pending; false when the open was abandoned.
    bool WaitIfWaiting(const CMenuItem& menu);

    NavigatorEvents& m_events;
    CMenuItem* m_current = nullptr;
    CMenuItem* m_parentOfOpened = nullptr;
    CMenuItem* m_requestNode = nullptr;
    CMenuItem* m_nodeToOpen = nullptr;
    CMenuItem* m_highlighted = nullptr;
    bool m_waitingForStart = false;
    bool m_goPathRunning = false;
    int m_hopsLeft = 0;
};

} // namespace navigator
