// zvshost_letters_fuzz.cpp: libFuzzer target for the presentation-service control (controls/zvshost)
// over the fake engine of its tests: the input is a script of host letters ('G', 'H', 'Q', 'b', 's'
// and others, with both sub-codes and bit 31) with the bytes they find in the service-data ring
// (the 'b' record reader included), engine requests with any stream id and text, download-queue
// changes and system-frame openings. Every letter releases what it pulled, slot 5 is held exactly
// while the control says it is busy, and nothing reaches the engine as a file outside its cache.
// Offscreen.
#include "controls/zvshost/tests/fake_zvs_engine.h"
#include "controls/zvshost/zvshost_ctrl.h"
#include "controls/zvshost/zvshost_interface.h"
#include "tests/support/service_host.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Ends the process with abort() on a broken rule, so libFuzzer saves the input as a crash. Unlike
// assert, it also works in a build with NDEBUG.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Stands between the control and the host: update notices in the id range, both ends included, are
// answered with S_OK and go no further. Other events reach the host under the service control's
// id.
class Sink : public IDispatch {
public:
    explicit Sink(lumo::test::ServiceControlHost& host) : host_(host) {}
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
        if (id >= ServiceEvent::EventOnUpdateToBackward && id <= ServiceEvent::EventOnUpdateAddFavorite) {
            return S_OK;
        }
        return host_.OnControlEvent(kServiceControlId, id, args);
    }

private:
    lumo::test::ServiceControlHost& host_;
};

// The state shared by all inputs of a process, because a QApplication can be made once and is
// costly. It has no destructor, so the application, host and sink live until the process exits.
struct World {
    World() {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
        // have to be static.
        static int argc = 1;
        static char name[] = "zvshost_letters_fuzz";
        static char* argv[] = {name, nullptr};
        // Must be set before the QApplication below, which picks its platform plugin while it is
        // constructed.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "zvshost_letters_fuzz";
        setenv("LUMOWIN_REGISTRY_DIR", (root / "registry").c_str(), 1);
        for (const char* folder : {"IMAGEON", "ZVS", "OCL", "IMAGE"}) {
            std::filesystem::create_directories(root / folder);
        }
        app = new QApplication(argc, argv);
        host = new lumo::test::ServiceControlHost(kServiceControlId);
        host->profile[{"Path", "ImageOnDir"}] = (root / "IMAGEON").string();
        host->profile[{"Path", "ZvsDir"}] = (root / "ZVS").string();
        host->profile[{"Path", "OclDir"}] = (root / "OCL").string();
        host->profile[{"Path", "ImageDir"}] = (root / "IMAGE").string();
        imageOn = (root / "IMAGEON").string();
        sink = new Sink(*host);
    }
    QApplication* app;
    lumo::test::ServiceControlHost* host;
    Sink* sink;
    std::string imageOn;
};

World& TheWorld() {
    static World world;
    return world;
}

const char kLetters[] = {'G', 'H', 'Q', 'b', 's', 'Z'};
const WORD kCodes[] = {300, 302, 303, 304, 305, 306, 307, 310, 400, 401, 999};

} // namespace

// Runs one input as a script: each pass takes an operation byte and its operands, drives the
// control once, then checks the rules. The engine state and the menu node are locals that outlive
// the control, which is deleted before they go.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    FakeZvsEngine::State engine;
    auto* ctrl = new CZvshostCtrl(std::make_unique<FakeZvsEngine>(engine));
    // The host survives from one input to the next. Locks or events left over would make a result
    // depend on earlier inputs, and a saved crash might not reproduce alone.
    world.host->locks.fill(0);
    world.host->events.clear();
    Check(ctrl->Activate(world.host, QRect(0, 0, 200, 100), false, world.sink) == S_OK, "created");
    CMenuItem node;
    node.m_strPage = "NEWS";
    for (int i = 0; i < 3; ++i) {
        CMenuItem* child = node.CreateSubItem();
        child->m_strPageCode = std::string(1, static_cast<char>('A' + i));
        child->m_strItemValue4 = std::to_string(i);
        node.AddItem(child);
    }
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(&node));

    std::size_t at = 0;
    // Past the end it yields 0 instead of reading on, so a script cut short still finishes its
    // last step.
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const auto bytes = [&](std::size_t count) {
        // `at` never passes `size`, so the subtraction can't wrap. A count larger than the rest is
        // cut to the rest.
        count = std::min(count, size - at);
        std::string out(reinterpret_cast<const char*>(data + at), count);
        at += count;
        return out;
    };
    while (at < size) {
        const std::uint8_t op = next();
        switch (op % 4) {
        case 0: {
            // Example: the bytes 0, 3, 2, 1, 'x' mean letter 'b' (3 % 6 = 3), flags 2 and a
            // one-byte ring "x". Bit 1 is set, so DMRecvServiceMsg gets it, with the sub-code 'E'
            // as bit 0 is clear.
            const char letter = kLetters[next() % sizeof kLetters];
            const std::uint8_t flags = next();
            std::string ring = bytes(next());
            // Random bytes would hardly ever spell the cache folder. This gives a record with a
            // path that starts there, while the input still chooses the rest, "../" included.
            if ((flags & 4) != 0) {
                ring = "A|" + world.imageOn + "/" + ring;
            }
            world.host->serviceRing.Push(ring);
            const LPARAM sub = (flags & 1) != 0 ? 'G' : 'E';
            if ((flags & 2) != 0) {
                ctrl->DMRecvServiceMsg(kZvsHostEvent, static_cast<unsigned char>(letter), sub, 1);
            } else {
                ctrl->RecvMsg(kZvsHostEvent, static_cast<unsigned char>(letter), sub, 1);
            }
            break;
        }
        case 1: {
            const WORD code = kCodes[next() % (sizeof kCodes / sizeof kCodes[0])];
            const WORD stream = next();
            const std::string text = bytes(next() % 40);
            // Cut at the first zero byte. The named string also keeps the characters alive while
            // WindowProc uses the pointer.
            const std::string terminated = text.substr(0, text.find('\0'));
            // Code 401 gets a plain 0 or 1 in place of a text pointer.
            const LPARAM value =
                code == 401 ? (text.empty() ? 0 : 1) : reinterpret_cast<LPARAM>(terminated.c_str());
            // The code is the low word and the stream id the high word: code 302 on stream 5 is 5
            // * 65536 + 302 = 327982. An even last byte sends 0, the null text.
            ctrl->WindowProc(WM_ZVS_HOSTREQUEST, MAKELONG(code, stream), (next() & 1) != 0 ? value : 0);
            break;
        }
        case 2:
            engine.queue = next() % 3;
            break;
        default:
            ctrl->DMOpenZVS(static_cast<short>(198 + next() % 6), next() & 1);
            break;
        }
        // Checked after every step, not just after letters, since requests, queue changes and
        // openings may change the busy state too.
        Check(world.host->LockHeld(5) == ctrl->IsBusy(), "slot 5 held exactly while busy");
        for (const std::string& call : engine.calls) {
            if (call.rfind("SendFileDataToClient 1 ", 0) == 0) {
                // The prefix is 23 characters long; one more character and a blank follow it, so
                // the path starts at 25 and runs to the next blank.
                const std::string path = call.substr(25, call.find(' ', 25) - 25);
                // The direct parent must equal the cache folder as written. A subfolder fails, and
                // so does "IMAGEON/../x", whose parent is "IMAGEON/..".
                Check(std::filesystem::path(path).parent_path() == world.imageOn, "a file inside the cache");
            }
        }
        engine.calls.clear();
        // What a letter left unread is not its own; the ring starts empty for the next.
        world.host->serviceRing.Consume(static_cast<long>(world.host->serviceRing.Bytes().size()));
    }
    // The control goes before the engine state, the node and their texts leave scope.
    ctrl->Deactivate();
    delete ctrl;
    return 0;
}
