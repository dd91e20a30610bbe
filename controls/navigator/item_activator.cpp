// item_activator.cpp: type letters to service requests, menu opens and the wait for start.
#include "controls/navigator/item_activator.h"

namespace navigator {

namespace {

// Turns the picking of a tree node into calls on NavigatorEvents. Activate reads the type letter
// and sends menus to OpenMenu and services to Start. OpenMenu requests a page that is not loaded
// yet and shows one that is. Opening a service can set m_waitingForStart, and the next menu to be
// shown first sits out that wait in WaitIfWaiting. The go-path values from SetGoPath decide who
// handles the slot and whether an opened menu becomes current.
constexpr char kNotRequested[] = "NONREQUESTED";

std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The node's kind letter, upper-casing the stored type as the kind tests do; 0 outside the table.
char KindOf(CMenuItem& node) {
    node.m_strType = AsciiUpper(node.m_strType);
    static const std::string kKinds = "MLABPNDHT";
    if (node.m_strType.size() != 1 || kKinds.find(node.m_strType[0]) == std::string::npos)
        return 0;
    return node.m_strType[0];
}

} // namespace

void ItemActivator::Reset() {
    m_current = m_parentOfOpened = m_requestNode = m_nodeToOpen = m_highlighted = nullptr;
    m_waitingForStart = false;
    m_goPathRunning = false;
    m_hopsLeft = 0;
}

void ItemActivator::Activate(CMenuItem* node) {
    const char kind = KindOf(*node);
    if (kind == 'M') {
        // The flag is FALSE when the pick goes up to the parent of the current node and TRUE for
        // other menus; with no current node it keeps its value.
        if (m_current != nullptr)
            node->m_nNaviFlag = node == m_current->GetParent() ? FALSE : TRUE;
        OpenMenu(node);
    } else if (kind != 0) {
        // Picking the current service again first sends a move to its parent's page, then starts
        // it anew.
        if (node == m_current && node->GetParent() != nullptr && !node->GetParent()->m_strPage.empty())
            m_events.DoSendMoveIfDiff(node->GetParent()->m_strPage);
        Start(*node, kind);
        m_current = node;
        m_events.MarkNode(node, false);
        m_highlighted = node;
    }
    node->SetOpen();
}

void ItemActivator::Start(CMenuItem& node, char kind) {
    const bool onTop = node.m_strPage == "TOP";
    // A node whose page is "TOP" starts nothing unless its type is T; type D still gives the slot
    // back.
    if (onTop && kind != 'T') {
        if (kind == 'D')
            m_events.ReleaseNavigatorSlot();
        return;
    }
    switch (kind) {
    case 'L':
        Waiting(node, kServiceList, nullptr);
        return;
    case 'A':
    case 'B':
        StartScript(node);
        return;
    case 'P':
    case 'N':
        if (!Contains(AsciiUpper(node.m_strScript), ".EXE"))
            m_events.SetExeMenuItem(&node);
        return;
    case 'D':
        m_events.CreateService(kServiceBoard, nullptr, &node);
        return;
    case 'H':
        Waiting(node, kServiceWeb, &node.m_strScript);
        return;
    case 'T':
        m_events.CreateService(kServiceGoName, nullptr, &node);
        return;
    default:
        return;
    }
}

// The script name decides whether a start is awaited. "A.ZVS" and "###CHAT.EXE" wait,
// "###WWWPPP.EXE" opens without waiting, and "CHAT.EXE" without the leading "###" opens nothing.
void ItemActivator::StartScript(CMenuItem& node) {
    const std::string script = AsciiUpper(node.m_strScript);
    if (Contains(script, ".ZVS") || !Contains(script, ".EXE")) {
        Waiting(node, kServiceScript, nullptr);
    } else if (script.rfind("###", 0) != 0) {
        return;
    } else if (Contains(script, "WWWPPP.EXE") && !Contains(script, "CHAT.EXE") &&
               !Contains(script, "RERIV.EXE") && !Contains(script, "STOCK.EXE")) {
        // The web service confirms no start, so nothing waits for it.
        m_events.CreateService(kServiceScript, nullptr, &node);
    } else {
        Waiting(node, kServiceScript, nullptr);
    }
}

void ItemActivator::Waiting(CMenuItem& node, long type, const std::string* text) {
    // Set before the call, since a ServiceStarted arriving during CreateService would otherwise be
    // overwritten and the wait would never be cleared.
    m_waitingForStart = true;
    m_events.CreateService(type, text, &node);
}

void ItemActivator::RequestMenuPage(const CMenuItem& node) {
    if (node.m_strPage.empty())
        return;
    // The command letter carries no page, so the page has to be put first.
    m_events.PutSvcData(node.m_strPage);
    m_events.SendHostCommand('C');
}

bool ItemActivator::WaitIfWaiting(const CMenuItem& menu) {
    if (!m_waitingForStart)
        return true;
    m_events.DoSendMoveIfDiff(menu.m_strPage);
    if (m_events.WaitForStart())
        return true;
    // An abandoned start is forgotten here, or the next menu would wait for it again.
    m_waitingForStart = false;
    return false;
}

void ItemActivator::OpenMenu(CMenuItem* node) {
    // A negative m_nMenuId means no menu list has been read into the node; OnMenuList in the page
    // builder sets it.
    if (node->m_strRequestState == kNotRequested || node->m_nMenuId < 0) {
        if (node->m_strPage.empty())
            return;
        RequestMenuPage(*node);
        // During a go path the slot is left to the walker, which releases it when the path ends.
        if (!m_goPathRunning)
            m_events.TakeNavigatorSlot();
        node->SetOpen();
        m_events.MarkNode(node, true);
        m_requestNode = node;
        m_nodeToOpen = node;
        node->m_strRequestState.clear();
        return;
    }
    if (node == m_current)
        return;
    if (node->GetParent() == nullptr) {
        // Made current before the wait, so the menu stays current even if the wait is abandoned
        // and its page is not shown.
        m_current = node;
        if (!WaitIfWaiting(*node))
            return;
        m_events.CreateService(kServiceMenuPage, nullptr, node);
        m_events.ClearMarks();
        m_highlighted = node;
        return;
    }
    m_parentOfOpened = node->GetParent();
    // A menu passed while hops are left is only opened: it does not become current and its page is
    // not shown.
    if (m_hopsLeft == 0) {
        m_current = node;
        m_events.MarkNode(node, true);
        m_highlighted = node;
        if (!WaitIfWaiting(*node))
            return;
        m_events.CreateService(kServiceMenuPage, nullptr, node);
    }
    node->SetOpen();
}

// Closing a node leads back to its parent's page, with the flag cleared as for any move upwards. A
// node without a parent is just closed.
void ItemActivator::Deactivate(CMenuItem* node) {
    if (CMenuItem* parent = node->GetParent()) {
        parent->m_nNaviFlag = FALSE;
        OpenMenu(parent);
    }
    node->SetClose();
}

} // namespace navigator
