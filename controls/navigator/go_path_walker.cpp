// go_path_walker.cpp: the walk of a go path, hop by hop, through the service-menu tree.
#include "controls/navigator/go_path_walker.h"

namespace navigator {

namespace {

// Follows the queued hops of a go path down the menu tree. Receive fills the queues and takes the
// first hop; Walk passes through menus that are already loaded and leaves the rest to OneStep,
// which adds placeholders or activates a node. NextHop resumes from m_walkNode once a menu text
// has ended. The hop in hand is kept in m_hopPage, m_hopTitle and m_hopRecipe, while m_hopsLeft
// counts those still queued, and SetState copies the progress to the activator.
CMenuItem* FindUnder(CMenuItem& node, const std::string& page) {
    return page.empty() ? nullptr : node.FindItemByPageName(page.c_str());
}

} // namespace

void GoPathWalker::SetState(bool running, int hopsLeft) {
    m_running = running;
    m_hopsLeft = hopsLeft;
    m_activator.SetGoPath(running, hopsLeft);
}

void GoPathWalker::Receive(const std::string& record, const std::function<void(const std::string&)>& box) {
    if (!GoPathHasWalk(record)) {
        m_events.ReleaseNavigatorSlot();
        return;
    }
    if (!ReadGoPath(record, m_queues, box))
        return;
    m_walkNode = &m_root;
    SetState(true, m_queues.pages.GetSize());
    if (m_hopsLeft == 0) {
        // Nothing to walk: end the path as a finished one would.
        SetState(false, 0);
        m_events.ReleaseNavigatorSlot();
        return;
    }
    TakeHop();
    Walk();
}

void GoPathWalker::TakeHop() {
    m_hopPage = m_queues.pages.GetHead();
    m_hopTitle = m_queues.titles.GetHead();
    m_hopRecipe = m_queues.recipes.GetHead();
    if (m_hopsLeft <= 0)
        return;
    SetState(m_running, m_hopsLeft - 1);
    // Taking the last hop already ends the run, before that hop is walked: with three pages the
    // count goes 3, 2, 1, 0 and the third take releases the slot. If that hop still needs a fetch,
    // OpenMenu takes the slot anew.
    if (m_hopsLeft == 0) {
        SetState(false, 0);
        m_events.ReleaseNavigatorSlot();
    }
}

void GoPathWalker::NextHop() {
    if (!m_running || m_walkNode == nullptr)
        return;
    TakeHop();
    Walk();
}

void GoPathWalker::Halt() {
    SetState(false, 0);
    m_queues.pages.Reset();
}

void GoPathWalker::Walk() {
    CMenuItem* node = FindUnder(*m_walkNode, m_hopPage);
    if (node == nullptr) {
        OneStep();
        return;
    }
    while (true) {
        if (!node->IsMenu()) {
            m_activator.Activate(node);
            return;
        }
        if (node->GetCount() == 0) {
            OneStep();
            return;
        }
        m_view.ExpandNode(node);
        node->SetOpen();
        m_view.SelectNode(node);
        // Only peeked at, because the hop in hand must stay node's own until the next page is
        // known to be in the tree.
        CMenuItem* next = FindUnder(*node, m_queues.pages.PeekHead());
        if (next == nullptr) {
            // The hop in hand still names node, so OneStep has to search from the parent to find
            // it again.
            m_walkNode = node->GetParent() != nullptr ? node->GetParent() : &m_root;
            OneStep();
            return;
        }
        TakeHop();
        m_walkNode = node;
        node = next;
    }
}

void GoPathWalker::OneStep() {
    while (!m_hopPage.empty()) {
        CMenuItem* found = FindUnder(*m_walkNode, m_hopPage);
        if (m_hopRecipe != "SKIP") {
            if (found == nullptr)
                return;
            m_walkNode = found;
            if (found == &m_root)
                return;
            // OpenMenu sets the node to open only when it requests a page, so it is set here for
            // every other outcome.
            m_activator.SetNodeToOpen(found);
            m_view.SelectNode(found);
            m_activator.Activate(found);
            return;
        }
        if (found == nullptr) {
            // The path cannot go on and the host may never halt it: end it here.
            if (m_running) {
                SetState(false, 0);
                m_events.ReleaseNavigatorSlot();
            }
            return;
        }
        m_walkNode = found;
        // The host was never asked for this menu, so the mark makes OpenMenu request it if it is
        // opened later.
        found->m_strRequestState = "NONREQUESTED";
        m_view.ExpandNode(found);
        auto* placeholder = new CMenuItem(found->m_nLevel + 1, FALSE);
        placeholder->m_strType = "M";
        // The placeholder is made for the following hop, which TakeHop then puts in hand. With A
        // marked SKIP and B marked REQ, B is added under A, found there on the next round and
        // activated.
        placeholder->m_strPage = m_queues.pages.PeekHead();
        placeholder->m_strTitle = m_queues.titles.PeekHead();
        found->AddItem(placeholder);
        placeholder->SetParent(found);
        m_view.PlaceholderAdded(placeholder);
        TakeHop();
    }
}

} // namespace navigator
