// navigator.cpp: the host letters, the menu-text reader with the actions at a page's end, the wait
// for a started service, and the dispatch members of the navigator.
#include "controls/navigator/navigator.h"

#include "platform/core/clock.h"
#include "platform/core/nested_loop.h"

#include <chrono>

namespace navigator {

namespace {

// Turns the host's letters, dispatch calls and tree clicks into work for the activator, the page
// builder and the path walker, and passes their requests on through a host and a view pointer.
// Menu text is read line by line in a loop that pumps messages, and the wait for a started service
// pumps them too, so other calls can arrive in the middle of either. Letters that must not overlap
// such a loop are put aside and posted again once no loop runs. Detaching swaps both pointers for
// do-nothing objects and ends the loops. A pointer handed in from outside is looked up in the tree
// before it is used.
constexpr char kNotRequested[] = "NONREQUESTED";

// Where a detached navigator's requests go: nowhere. Reads find nothing pending.
class DetachedHost final : public NavigatorHost {
public:
    // Empty text makes the menu reader and the go-path reader return before they parse anything.
    std::string_view GetMenuData(short) override { return {}; }
    void UpdateMenuData(long) override {}
    void SendHostCommand(char) override {}
    void PutSvcData(const std::string&) override {}
    void DoSendMoveIfDiff(const std::string&) override {}
    void SetExeMenuItem(CMenuItem*) override {}
    void CreateService(long, const std::string*, CMenuItem*) override {}
    void SetWaitingLock(bool) override {}
    void NotifyAdvs(const std::string*) override {}
    void NotifyCategory(const std::string&) override {}
    bool IsLoggedIn() override { return true; }
    void SetLoggedIn() override {}
    void TakeSlot(int) override {}
    void ReleaseSlot(int) override {}
    bool AnyLockHeld() override { return false; }
    void DeveloperBox(const std::string&) override {}
    // A limit of zero ends the start wait at its first check.
    DWORD StartWaitLimitMs() override { return 0; }
    void PostLetter(char, LPARAM) override {}
    void PumpOnce() override {}
    void WaitForMore() override {}
};

class DetachedView final : public NaviView {
public:
    void PlaceNode(CMenuItem*, bool) override {}
    void SetMenuPicture(CMenuItem*, bool) override {}
    bool IsExpanded(CMenuItem*) override { return false; }
    void Expand(CMenuItem*) override {}
    void CollapseBranch(CMenuItem*) override {}
    void CollapseAll() override {}
    void EnsureVisible(CMenuItem*) override {}
    void Select(CMenuItem*) override {}
    void Mark(CMenuItem*, bool) override {}
    void ClearMarks() override {}
    void SortChildren(CMenuItem*) override {}
    void Clear() override {}
};

// One pair serves every navigator, since neither object holds state.
DetachedHost gDetachedHost;
DetachedView gDetachedView;

// Depth-first search that compares addresses only and never reads through the wanted pointer, so a
// node from outside can be tested before it is dereferenced. The cost grows with the size of the
// tree.
bool Holds(const CMenuItem& node, const CMenuItem* wanted) {
    if (&node == wanted) {
        return true;
    }
    for (const auto& child : node.m_arrChildren) {
        if (child && Holds(*child, wanted)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The host and view pointers are never null: before Attach, as after Detach, calls land in the
// do-nothing pair and need no check.
Navigator::Navigator() : m_host(&gDetachedHost), m_view(&gDetachedView) {
    // The session's first menu text fills the top level.
    m_activator.SetRequestNode(&m_top);
}

Navigator::~Navigator() = default;

// Only the addresses are kept, so the host and the view must stay alive until Detach.
void Navigator::Attach(NavigatorHost& host, NaviView& view) {
    m_host = &host;
    m_view = &view;
    m_attached = true;
}

// Running loops notice the cleared flag at their next check. The deferred letters go too, so that
// an unwinding loop has nothing left to post.
void Navigator::Detach() {
    m_host = &gDetachedHost;
    m_view = &gDetachedView;
    m_attached = false;
    m_deferred.clear();
}

bool Navigator::IsNode(const CMenuItem* node) const {
    return node != nullptr && Holds(m_top, node);
}

bool Navigator::AnyLockHeld() {
    return m_host->AnyLockHeld();
}

// Host letters.

void Navigator::OnHostEvent(char letter, LPARAM lParam) {
    switch (letter) {
    case '7':
        // Served even while a loop runs: this is what ends WaitForStart, and a deferred '7' would
        // leave that wait running until its limit.
        m_activator.ServiceStarted();
        return;
    case ':':
        if (Busy()) {
            Defer(letter, lParam);
            return;
        }
        ClearTree(false);
        return;
    case '>':
        if (Busy()) {
            Defer(letter, lParam);
            return;
        }
        ConsumeAllPending();
        m_host->SetWaitingLock(false);
        return;
    case 'F':
    case 'E':
    case 'S':
        ReadMenuText(letter, lParam);
        return;
    case 'I':
        OnGoPath(lParam);
        return;
    default:
        return;
    }
}

void Navigator::Defer(char letter, LPARAM lParam) {
    // The same letter with the same parameter is kept once: two 'E' letters with parameter 0 leave
    // one entry, while an 'E' with another parameter gets its own.
    for (const auto& [waiting, param] : m_deferred) {
        if (waiting == letter && param == lParam) {
            return;
        }
    }
    m_deferred.emplace_back(letter, lParam);
}

void Navigator::PostDeferred() {
    // A wait can end inside the reader, when a page's end activates a node. The letters then stay
    // put and the reader posts them when it is done.
    if (Busy()) {
        return;
    }
    std::vector<std::pair<char, LPARAM>> deferred;
    // The list is emptied before posting, so a letter deferred again later starts a fresh list and
    // is not mixed with the one being walked.
    deferred.swap(m_deferred);
    for (const auto& [letter, lParam] : deferred) {
        // A menu letter whose text the reader took has nothing left to read.
        const bool menuText = letter == 'E' || letter == 'F' || letter == 'S';
        if (!menuText || !m_host->GetMenuData(kMenuReadAll).empty()) {
            m_host->PostLetter(letter, lParam);
        }
    }
}

void Navigator::ConsumeAllPending() {
    const std::string_view pending = m_host->GetMenuData(kMenuReadAll);
    if (!pending.empty()) {
        m_host->UpdateMenuData(static_cast<long>(pending.size()));
    }
}

void Navigator::ClearTree(bool full) {
    // The view is emptied first because its items point at the nodes that the next line drops.
    m_view->Clear();
    m_top.m_arrChildren.clear();
    m_top.m_nMenuId = -1;
    m_top.m_nRequestedMenuId = 0;
    if (full) {
        m_top.m_arrAds.clear();
        m_top.m_nAdCount = 0;
        m_top.m_nAdValue = 0;
        m_top.m_strCategory.clear();
    }
    // Every node the state pointed at is gone: the navigation starts again at the root.
    m_activator.Reset();
    m_walker.Halt();
    // Left set, this would make the next page count as fetched by a click, and its node would not
    // be activated.
    m_loadedByClick = false;
    m_activator.SetRequestNode(&m_top);
}

// The menu-text reader.

void Navigator::ReadMenuText(char letter, LPARAM lParam) {
    if (!m_host->IsLoggedIn()) {
        m_host->SetLoggedIn();
    }
    if (Busy()) {
        // The running reader takes the text, or it is read once the loops have ended.
        Defer(letter, lParam);
        return;
    }
    // A pass of messages can destroy the control and with it the control's reference; this one
    // keeps the members valid until the function returns.
    const std::shared_ptr<Navigator> keep = shared_from_this();
    if (letter == 'F') {
        ClearTree(true);
    }
    m_parsing = true;
    m_builder.ClearItemsExpected();
    const std::string_view pending = m_host->GetMenuData(kMenuReadAll);
    if (pending.empty()) {
        m_parsing = false;
        return;
    }
    // The header is looked for once, in what is pending when the letter is served. Text without it
    // is dropped whole, and the waiting lock is lifted here because no page end will follow to do
    // it.
    if (pending.find("<HD>") == std::string_view::npos) {
        m_host->UpdateMenuData(static_cast<long>(pending.size()));
        m_builder.ClearParseNode();
        m_host->SetWaitingLock(false);
        m_parsing = false;
        return;
    }
    m_builder.Begin(letter, m_activator.RequestNode(), m_activator.NodeToOpen());
    const ReadEnd end = ReadLines(letter);
    // Cleared before the root is opened below; a wait started there still counts as busy through
    // its own depth counter.
    m_parsing = false;
    if (end == ReadEnd::Gone) {
        return;
    }
    if (letter == 'F') {
        MenuDoAction(&m_top, true);
        m_host->NotifyCategory(m_top.m_strCategory);
        m_host->ReleaseSlot(kNavigatorSlot);
    }
    PostDeferred();
}

Navigator::ReadEnd Navigator::ReadLines(char letter) {
    // The loop runs between lines, but only once the reader has had its interval since the last pass:
    // a pass lays the tree view out again, and a pass per line would make a long menu cost the
    // square of its length.
    std::chrono::steady_clock::time_point lastPass{};
    while (true) {
        if (std::chrono::steady_clock::now() - lastPass >= kReaderPumpInterval) {
            m_host->PumpOnce();
            lastPass = std::chrono::steady_clock::now();
        }
        // Checked after every pass or wait, before the text is touched. For a line that never
        // completes it is also the way out of the loop.
        if (!m_attached) {
            return ReadEnd::Gone;
        }
        const std::string_view pending = m_host->GetMenuData(kMenuReadAll);
        const MenuLine line = TakeMenuLine(pending);
        if (!line.complete) {
            // An unfinished line of 7168 bytes (8192 - 1024) or more is dropped, while 7167 bytes
            // still wait for their end.
            if (pending.size() >= kLongestPendingLine) {
                m_host->UpdateMenuData(static_cast<long>(pending.size()));
            } else {
                m_host->WaitForMore();
            }
            continue;
        }
        m_host->UpdateMenuData(static_cast<long>(line.consumed));
        switch (m_builder.Handle(ClassifyMenuLine(line.text))) {
        case MenuStep::Continue:
            continue;
        case MenuStep::End:
            // The leftover LF is removed before the page's actions, since these may activate a
            // node and run a wait. The comparison tells a one-byte line end: 10 characters with 11
            // bytes consumed may leave an LF behind, with 12 consumed nothing is looked for.
            SwallowLineEnd(line.text.size() + 1 == line.consumed);
            OnPageEnd(letter);
            return ReadEnd::End;
        case MenuStep::PageFound:
            OnHeaderNode(true);
            return ReadEnd::Found;
        case MenuStep::OpenAtOnce:
            OnHeaderNode(false);
            return ReadEnd::Found;
        }
    }
}

void Navigator::SwallowLineEnd(bool endedAtOneByte) {
    // The last line's end is CR LF: its LF (and a NUL after it) belongs to this text, not to the
    // record the next letter announces.
    const std::string_view pending = m_host->GetMenuData(kMenuReadAll);
    if (endedAtOneByte && !pending.empty() && pending[0] == '\n') {
        m_host->UpdateMenuData(pending.size() > 1 && pending[1] == '\0' ? 2 : 1);
    }
}

void Navigator::OnHeaderNode(bool expand) {
    CMenuItem* node = m_builder.Node();
    m_activator.Activate(node);
    // Asked only after Activate, which may run the start wait; a null node fails the test as well.
    if (expand && IsNode(node)) {
        m_view->Expand(node);
    }
    m_host->ReleaseSlot(kNavigatorSlot);
    m_builder.ClearParseNode();
    ConsumeAllPending();
}

void Navigator::OnPageEnd(char letter) {
    // Listeners get a null pointer when the top page carried no advertisement text, which differs
    // from an empty text.
    if (letter == 'E' && m_builder.HeaderPage() == "TOP") {
        if (m_builder.HasAdText()) {
            const std::string text = m_builder.TakeAdText();
            m_host->NotifyAdvs(&text);
        } else {
            m_host->NotifyAdvs(nullptr);
        }
    }
    m_host->SetWaitingLock(false);
    CMenuItem* node = m_builder.NodeToOpen();
    if (m_builder.ItemsExpected() <= 0 && IsNode(node)) {
        // A page without a child count is loaded all the same: opening it must not fetch it again.
        if (node->m_nMenuId < 0) {
            node->m_nMenuId = node->GetCount();
        }
        // A node marked not to open is still sorted and scrolled into view, but it is neither
        // expanded nor activated and keeps its picture.
        const bool marked = m_builder.NotToOpen();
        m_view->SortChildren(node);
        if (!marked) {
            m_view->Expand(node);
        }
        m_view->EnsureVisible(node);
        if (letter == 'S') {
            node->SetOpen();
        }
        if (!marked && node->IsMenu()) {
            m_view->SetMenuPicture(node, true);
        }
        // A page fetched by a click only opens its branch. During a walk the node is activated
        // only when no hops are left.
        if (m_walker.HopsLeft() == 0 && !m_loadedByClick && !marked) {
            m_activator.Activate(node);
        }
        // A running walk keeps the navigator's slot for its next page; otherwise the slot is given
        // back here.
        if (m_walker.Running()) {
            m_walker.NextHop();
        } else {
            m_host->ReleaseSlot(kNavigatorSlot);
        }
    } else if (m_walker.Running()) {
        m_walker.NextHop();
    }
    if (m_loadedByClick) {
        if (m_activator.Current() == nullptr) {
            m_host->SendHostCommand('W');
        }
        m_loadedByClick = false;
    }
}

// Go paths.

void Navigator::OnGoPath(LPARAM lParam) {
    if (Busy()) {
        Defer('I', lParam);
        return;
    }
    const std::shared_ptr<Navigator> keep = shared_from_this();
    const std::string_view pending = m_host->GetMenuData(kMenuReadRecord);
    if (pending.empty()) {
        m_host->ReleaseSlot(kNavigatorSlot);
        return;
    }
    // Copied before the buffer is released, because the view points into the host's memory. The
    // record ends at the first NUL, or is the whole text without one, yet all pending bytes are
    // consumed: "AB", NUL, "CD" gives "AB" and takes 5 bytes.
    const std::string record(pending.substr(0, pending.find('\0')));
    m_host->UpdateMenuData(static_cast<long>(pending.size()));
    m_walker.Receive(record, [this](const std::string& text) { m_host->DeveloperBox(text); });
}

void Navigator::ExpandNode(CMenuItem* node) {
    m_view->Expand(node);
    m_view->SetMenuPicture(node, true);
    m_view->EnsureVisible(node);
}

// The wait for a started service.

bool Navigator::WaitForStart() {
    const std::shared_ptr<Navigator> keep = shared_from_this();
    platform::CloseWatch closing;
    const DWORD start = GetTickCount();
    const DWORD limit = m_host->StartWaitLimitMs();
    bool started = true;
    // A counter and not a flag, since a message served during the wait may start another one; the
    // navigator stays busy until the outermost wait ends.
    ++m_waitDepth;
    while (m_activator.WaitingForStart()) {
        // The unsigned difference survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 it
        // gives 0x200, that is 512 ms.
        if (!m_attached || closing.Closing() || GetTickCount() - start >= limit) {
            started = false;
            break;
        }
        m_host->WaitForMore();
    }
    --m_waitDepth;
    PostDeferred();
    return started;
}

// Dispatch members.

void Navigator::MenuDoAction(CMenuItem* node, bool open) {
    if (!IsNode(node)) {
        return;
    }
    const std::shared_ptr<Navigator> keep = shared_from_this();
    if (open) {
        m_view->CollapseAll();
        m_activator.Activate(node);
    } else if (node == &m_top) {
        m_view->CollapseAll();
    } else {
        m_activator.Deactivate(node);
    }
}

void Navigator::SetActiveMenuItem(CMenuItem* node) {
    // Null is let through and clears the current node, while a node of another tree is ignored and
    // the current one stays.
    if (node == nullptr || IsNode(node)) {
        m_activator.SetCurrent(node);
    }
}

void Navigator::HaltGoProcess() {
    const std::shared_ptr<Navigator> keep = shared_from_this();
    m_walker.Halt();
    // Nothing waits for a start any more, so going back to the menu does not wait either.
    m_activator.ServiceStarted();
    if (CMenuItem* parent = m_activator.ParentOfOpened(); IsNode(parent)) {
        m_activator.Activate(parent);
    }
    m_host->ReleaseSlot(kNavigatorSlot);
    m_builder.ClearItemsExpected();
}

void Navigator::UpdateNavi(CMenuItem* node, bool open) {
    if (!IsNode(node)) {
        return;
    }
    const std::shared_ptr<Navigator> keep = shared_from_this();
    CMenuItem* parent = node->GetParent();
    // A top-level node's parent is the root, which is not scrolled to as a parent.
    const bool parentShown = parent != nullptr && parent != &m_top;
    if (!node->IsMenu()) {
        if (open) {
            m_activator.Activate(node);
        } else {
            m_activator.Deactivate(node);
        }
        m_view->EnsureVisible(open && parentShown ? parent : node);
        return;
    }
    if (!open) {
        m_activator.Deactivate(node);
        m_view->CollapseBranch(node);
        if (parentShown) {
            m_view->EnsureVisible(parent);
        }
        return;
    }
    // Both are read before Activate, which may change them. A folded menu without children is
    // remembered so that its page opens it on arrival; a folded one with children opens now; an
    // open one with children is only activated; an open one without children is left alone.
    const bool expanded = m_view->IsExpanded(node);
    const bool children = node->GetCount() > 0;
    if (!expanded && !children) {
        m_activator.Activate(node);
        m_activator.SetNodeToOpen(node);
    } else if (!expanded) {
        m_activator.Activate(node);
        m_view->Expand(node);
        m_view->EnsureVisible(node);
        m_view->SetMenuPicture(node, true);
    } else if (children) {
        m_activator.Activate(node);
    }
}

// The tree view's requests.

void Navigator::Activate(CMenuItem* node) {
    if (IsNode(node)) {
        const std::shared_ptr<Navigator> keep = shared_from_this();
        m_activator.Activate(node);
    }
}

void Navigator::Deactivate(CMenuItem* node) {
    if (IsNode(node)) {
        const std::shared_ptr<Navigator> keep = shared_from_this();
        m_activator.Deactivate(node);
    }
}

// Goes by the node's own open flag and not by the view's state. Closing a node brings its parent
// into view, and fetches the parent's page if that was never loaded.
void Navigator::Toggle(CMenuItem* node) {
    if (!IsNode(node)) {
        return;
    }
    if (node->IsOpened()) {
        node->SetClose();
        if (CMenuItem* parent = node->GetParent()) {
            LoadIfNeeded(parent);
            m_view->EnsureVisible(parent);
        }
    } else {
        node->SetOpen();
        LoadIfNeeded(node);
        m_view->EnsureVisible(node);
    }
}

void Navigator::LoadIfNeeded(CMenuItem* node) {
    // A node counts as loaded once its request state has changed and its id is not negative. The
    // page end replaces a negative id with the child count, so a page with 5 children gives 5 and
    // an empty one 0, and both stop a second fetch.
    if (node->m_strRequestState != kNotRequested && node->m_nMenuId >= 0) {
        return;
    }
    if (node->m_strPage.empty()) {
        return;
    }
    m_activator.RequestMenuPage(*node);
    // A running walk already accounts for the slot, and OnPageEnd leaves it alone until the walk
    // is over.
    if (!m_walker.Running()) {
        m_host->TakeSlot(kNavigatorSlot);
    }
    // The arriving text carries on from these fields: ReadMenuText hands the request node and the
    // node to open to the builder, and OnPageEnd uses the click flag to open the branch without
    // activating it.
    m_activator.SetRequestNode(node);
    m_loadedByClick = true;
    node->m_strRequestState.clear();
    node->SetOpen();
    m_activator.SetNodeToOpen(node);
}

} // namespace navigator
