// navigator.h: the navigator without its window. It owns the service-menu tree, serves the host's
// letters (menu text, go paths, the start of a service, clearing), carries out the control's
// dispatch members and what the tree view's clicks and keys ask for. It reads menu text as it
// arrives, pumping the message loop between lines, and waits for a started service the same way;
// either loop may see the control destroyed (the line lost), so the navigator is shared: the loops
// keep it alive, and once detached from its host and view it only unwinds, telling nobody.
#pragma once

#include "controls/navigator/go_path_walker.h"
#include "controls/navigator/item_activator.h"
#include "controls/navigator/menu_page_builder.h"
#include "controls/navigator/navigator_host.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace navigator {

// The modal-lock slot that belongs to the navigator.
constexpr int kNavigatorSlot = 11;
// Pending menu text this long without a line end can never become a line: the ring is full, or
// nearly so that no further frame fits. It is dropped.
constexpr std::size_t kMenuRingSize = 8192;
constexpr std::size_t kLongestPendingLine = kMenuRingSize - 1024;
// The reader's loop runs a pass of pending messages between lines at most this often (real time).
constexpr std::chrono::milliseconds kReaderPumpInterval{10};

class Navigator : public std::enable_shared_from_this<Navigator>,
                  private NavigatorEvents,
                  private MenuTreeSink,
                  private GoPathView {
public:
    Navigator();
    ~Navigator() override;
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    void Attach(NavigatorHost& host, NaviView& view);
    // The control is going: nothing more is asked of the host or the view, and running loops end.
    void Detach();
    bool Attached() const { return m_attached; }

    // A host letter (WM_HOSTEVENT).
    void OnHostEvent(char letter, LPARAM lParam);

    // The dispatch members. A node is used only when it belongs to this tree.
    void MenuDoAction(CMenuItem* node, bool open);
    CMenuItemTop* GetTopMenu() { return &m_top; }
    void SetActiveMenuItem(CMenuItem* node);
    void HaltGoProcess();
    void UpdateNavi(CMenuItem* node, bool open);

    // What the tree view's clicks, keys and pop-up ask for.
    void Activate(CMenuItem* node);
    void Deactivate(CMenuItem* node);
    // A single click opens or closes a menu branch, fetching a menu that was never loaded.
    void Toggle(CMenuItem* node);
    void SetNodeToOpen(CMenuItem* node) { m_activator.SetNodeToOpen(node); }
    CMenuItem* Current() const { return m_activator.Current(); }
    bool AnyLockHeld();
    // The node is the root or one of its descendants.
    bool IsNode(const CMenuItem* node) const;

    // State, for tests.
    const ItemActivator& Activator() const { return m_activator; }
    const GoPathWalker& Walker() const { return m_walker; }
    bool Parsing() const { return m_parsing; }
    bool LoadedByClick() const { return m_loadedByClick; }

private:
    // NavigatorEvents (the activator's and the walker's requests).
    void SendHostCommand(char letter) override { m_host->SendHostCommand(letter); }
    void PutSvcData(const std::string& page) override { m_host->PutSvcData(page); }
    void DoSendMoveIfDiff(const std::string& page) override { m_host->DoSendMoveIfDiff(page); }
    void SetExeMenuItem(CMenuItem* node) override { m_host->SetExeMenuItem(node); }
    void CreateService(long type, const std::string* text, CMenuItem* node) override {
        m_host->CreateService(type, text, node);
    }
    void TakeNavigatorSlot() override { m_host->TakeSlot(kNavigatorSlot); }
    void ReleaseNavigatorSlot() override { m_host->ReleaseSlot(kNavigatorSlot); }
    bool WaitForStart() override;
    void MarkNode(CMenuItem* node, bool toTop) override { m_view->Mark(node, toTop); }
    void ClearMarks() override { m_view->ClearMarks(); }
    // MenuTreeSink (the menu text's effects).
    void NodePlaced(CMenuItem* node, bool reused) override { m_view->PlaceNode(node, reused); }
    void NodeSelected(CMenuItem* node) override { m_view->Select(node); }
    void DeveloperBox(const std::string& text) override { m_host->DeveloperBox(text); }
    // GoPathView (the walk's marks).
    void ExpandNode(CMenuItem* node) override;
    void SelectNode(CMenuItem* node) override { m_view->Select(node); }
    void PlaceholderAdded(CMenuItem* node) override { m_view->PlaceNode(node, false); }

    enum class ReadEnd { End, Found, Gone };
    void ReadMenuText(char letter, LPARAM lParam);
    ReadEnd ReadLines(char letter);
    void OnPageEnd(char letter);
    // After the last line: the LF of its CR LF end, when it directly follows.
    void SwallowLineEnd(bool endedAtOneByte);
    // An 'S' header's node: activated at once, and what is pending is thrown away.
    void OnHeaderNode(bool expand);
    void OnGoPath(LPARAM lParam);
    void ConsumeAllPending();
    // Empties the tree and its view; full also clears the root's advertisement data and category and
    // the navigation state.
    void ClearTree(bool full);
    // A fetch of the node's menu when it was never loaded; a click asked for it.
    void LoadIfNeeded(CMenuItem* node);

    // Letters that arrive while a loop runs wait until both loops have ended.
    bool Busy() const { return m_parsing || m_waitDepth > 0; }
    void Defer(char letter, LPARAM lParam);
    void PostDeferred();

    CMenuItemTop m_top;
    ItemActivator m_activator{*this};
    MenuPageBuilder m_builder{m_top, *this};
    GoPathWalker m_walker{m_top, m_activator, *this, *this};
    NavigatorHost* m_host;
    NaviView* m_view;
    bool m_attached = false;
    bool m_parsing = false;
    bool m_loadedByClick = false;
    int m_waitDepth = 0;
    std::vector<std::pair<char, LPARAM>> m_deferred;
};

} // namespace navigator
