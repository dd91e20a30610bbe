// go_path_walker.h: walks a go path through the service-menu tree. Hops whose menus are loaded are
// passed through, hops marked "SKIP" get a placeholder node without asking the host, and a hop
// marked "REQ" is activated, which asks the host for its menu; when that menu text ends the
// navigator calls NextHop. The walk releases the navigator's modal-lock slot when its last hop is
// done.
#pragma once

#include "controls/navigator/go_path.h"
#include "controls/navigator/item_activator.h"

#include <string>

namespace navigator {

// The tree view's share of the walk.
class GoPathView {
public:
    virtual ~GoPathView() = default;
    // Expand the node's item, give it its open picture and make it visible.
    virtual void ExpandNode(CMenuItem* node) = 0;
    // Select and highlight the node's item.
    virtual void SelectNode(CMenuItem* node) = 0;
    // A placeholder node was appended to its parent: give it a tree item at the end.
    virtual void PlaceholderAdded(CMenuItem* node) = 0;
};

class GoPathWalker {
public:
    GoPathWalker(CMenuItemTop& root, ItemActivator& activator, NavigatorEvents& events, GoPathView& view)
        : m_root(root), m_activator(activator), m_events(events), m_view(view) {}

    // The 'I' record as read from the menu ring.
    void Receive(const std::string& record, const std::function<void(const std::string&)>& box);
    // A menu text ended while the path runs: the next hop follows.
    void NextHop();
    // The host halted the path: nothing more is walked (the queues other than pages keep content).
    void Halt();

    bool Running() const { return m_running; }
    int HopsLeft() const { return m_hopsLeft; }
    GoPathQueues& Queues() { return m_queues; }

private:
    void TakeHop();
    void Walk();
    void OneStep();
    void SetState(bool running, int hopsLeft);

    CMenuItemTop& m_root;
    ItemActivator& m_activator;
    NavigatorEvents& m_events;
    GoPathView& m_view;
    GoPathQueues m_queues;
    CMenuItem* m_walkNode = nullptr;
    std::string m_hopPage;
    std::string m_hopTitle;
    std::string m_hopRecipe;
    bool m_running = false;
    int m_hopsLeft = 0;
};

} // namespace navigator
