// navigator_fakes.h: a recording host and view for the navigator without its window. The host keeps
// a menu ring that the test (or a pump hook) fills, answers the status table from a few flags and
// logs every request as a short line; the view logs what the tree view would do and keeps which
// nodes are expanded.
#pragma once

#include "controls/navigator/navigator.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace navtest {

using Log = std::vector<std::string>;

// A null node is logged as "null", so a test can tell a request without a node from one with an
// empty page name.
inline std::string PageOf(const CMenuItem* node) {
    return node ? node->m_strPage : std::string("null");
}

class FakeHost : public navigator::NavigatorHost {
public:
    // The result points into the ring itself. It is invalid once UpdateMenuData or a pump hook
    // changes the ring, so a caller must fetch it again after each pump.
    std::string_view GetMenuData(short option) override {
        if (ring.empty()) {
            return {};
        }
        // A record runs up to and including its first NUL: with "TOP\0abc" pending, 4 bytes are
        // returned. Without a NUL the whole ring is the record.
        if (option == navigator::kMenuReadRecord) {
            const std::size_t nul = ring.find('\0');
            return std::string_view(ring).substr(0, nul == std::string::npos ? ring.size() : nul + 1);
        }
        return ring;
    }
    void UpdateMenuData(long count) override {
        // The count is clamped at both ends: a negative one removes nothing, and one above the
        // ring's size empties it.
        ring.erase(0, std::min<std::size_t>(static_cast<std::size_t>(std::max(0L, count)), ring.size()));
    }
    void SendHostCommand(char letter) override { log.push_back(std::string("cmd ") + letter); }
    void PutSvcData(const std::string& text) override { log.push_back("put " + text); }
    void DoSendMoveIfDiff(const std::string& page) override { log.push_back("move " + page); }
    void SetExeMenuItem(CMenuItem* node) override { log.push_back("exe " + PageOf(node)); }
    // The text is optional and is logged only when given, so an open without text reads "create 1
    // TOP.BBS".
    void CreateService(long type, const std::string* text, CMenuItem* node) override {
        log.push_back("create " + std::to_string(type) + (text ? " " + *text : "") + " " + PageOf(node));
    }
    void SetWaitingLock(bool locked) override { log.push_back(locked ? "waitlock 1" : "waitlock 0"); }
    void NotifyAdvs(const std::string* text) override { log.push_back("advs " + (text ? *text : "null")); }
    void NotifyCategory(const std::string& category) override { log.push_back("category " + category); }
    bool IsLoggedIn() override { return loggedIn; }
    void SetLoggedIn() override { loggedIn = true; }
    void TakeSlot(int slot) override {
        heldSlots.insert(slot);
        log.push_back("take " + std::to_string(slot));
    }
    void ReleaseSlot(int slot) override {
        heldSlots.erase(slot);
        log.push_back("release " + std::to_string(slot));
    }
    // Only the numbered slots count here; the waiting lock is logged but does not make this true.
    bool AnyLockHeld() override { return !heldSlots.empty(); }
    void DeveloperBox(const std::string& text) override { boxes.push_back(text); }
    DWORD StartWaitLimitMs() override { return startLimitMs; }
    // The letter is recorded and not delivered again. A test that wants a deferred letter handled
    // must send it itself.
    void PostLetter(char letter, LPARAM) override { posted.push_back(letter); }
    void PumpOnce() override {
        ++pumps;
        if (onPump) {
            onPump();
        }
    }
    // This runs the same hook as PumpOnce, so a hook that counts its passes counts both kinds,
    // while pumps and waits keep them apart.
    void WaitForMore() override {
        ++waits;
        if (onPump) {
            onPump();
        }
    }

    // Only the requests, without the slot bookkeeping.
    Log Requests() const {
        Log out;
        for (const std::string& line : log) {
            // Only "waitlock 0" is dropped. Setting the lock, "waitlock 1", still shows among the
            // requests.
            if (line.rfind("take ", 0) != 0 && line.rfind("release ", 0) != 0 && line != "waitlock 0") {
                out.push_back(line);
            }
        }
        return out;
    }

    std::string ring;
    Log log;
    Log boxes;
    std::vector<char> posted;
    // A set, so taking a slot twice still needs one release only. Tests also insert slots here
    // directly, which leaves no line in the log.
    std::set<int> heldSlots;
    bool loggedIn = true;
    DWORD startLimitMs = 30000;
    int pumps = 0;
    int waits = 0;
    // The hook stands in for whatever arrives while the navigator pumps: text, letters, a closing
    // window or passing time. It may be called many times, so one-time actions need their own
    // guard.
    std::function<void()> onPump;
};

class FakeView : public navigator::NaviView {
public:
    void PlaceNode(CMenuItem* node, bool reused) override {
        log.push_back((reused ? "replace " : "place ") + PageOf(node));
    }
    void SetMenuPicture(CMenuItem* node, bool open) override {
        log.push_back((open ? "open " : "closed ") + PageOf(node));
    }
    bool IsExpanded(CMenuItem* node) override { return expanded.count(node) != 0; }
    void Expand(CMenuItem* node) override {
        expanded.insert(node);
        log.push_back("expand " + PageOf(node));
    }
    // Only this node leaves the set; expanded nodes below it stay in it. CollapseAll and Clear
    // empty the set.
    void CollapseBranch(CMenuItem* node) override {
        expanded.erase(node);
        log.push_back("collapse " + PageOf(node));
    }
    void CollapseAll() override {
        expanded.clear();
        log.push_back("collapse all");
    }
    void EnsureVisible(CMenuItem* node) override { log.push_back("visible " + PageOf(node)); }
    void Select(CMenuItem* node) override { log.push_back("select " + PageOf(node)); }
    void Mark(CMenuItem* node, bool toTop) override {
        log.push_back((toTop ? "top " : "mark ") + PageOf(node));
    }
    void ClearMarks() override { log.push_back("clear marks"); }
    void SortChildren(CMenuItem* node) override { log.push_back("sort " + PageOf(node)); }
    void Clear() override {
        expanded.clear();
        log.push_back("clear");
    }

    bool Logged(const std::string& line) const {
        for (const std::string& entry : log) {
            if (entry == line) {
                return true;
            }
        }
        return false;
    }

    Log log;
    // Nodes are kept by address and are not owned. This set is what IsExpanded answers from, so it
    // steers the navigator and is not just a record.
    std::set<CMenuItem*> expanded;
};

// The service-menu tree as lines "<indent>type page title", depth first.
inline void DumpTree(const CMenuItem& node, std::string& out, int depth = 0) {
    // The node passed in is not printed itself, so a root without children dumps as an empty
    // string.
    for (const auto& child : node.m_arrChildren) {
        if (!child) {
            continue;
        }
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + child->m_strType + " " +
               child->m_strPage + " " + child->m_strTitle + "\n";
        DumpTree(*child, out, depth + 1);
    }
}

} // namespace navtest
