// reriv_intake_fuzz.cpp: the Go lobby's host intake fed any deliveries: the input is a sequence of
// deliveries, each a letter (one of the lobby's nine and a stranger), a piece code, a send option
// and up to 1,023 bytes of service data, announced to the control's RecvMsg as the main client
// does. Whatever arrives, the lobby neither crashes nor loops, its reassembly buffer stays within
// its bound, and a photo lands only in the upload folder. Runs offscreen with a registry and an
// upload folder of its own; prompts are answered at once.
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/prompt.h"
#include "tests/support/service_host.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::filesystem::path g_root;

} // namespace

// The font database keeps fontconfig's caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_root = std::filesystem::temp_directory_path() / ("reriv-intake-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_root / "registry");
    std::filesystem::create_directories(g_root / "up");
    setenv("LUMOWIN_REGISTRY_DIR", (g_root / "registry").c_str(), 1);
    // Never destroyed: at exit it would outlive the Qt internals it uses.
    new QApplication(*argc, *argv);
    std::atexit([] { std::filesystem::remove_all(g_root); });
    platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumo::test::ServiceControlHost host(kServiceControlId);
    host.profile[{"Path", "UpDir"}] = (g_root / "up").string();
    lumo::test::HostSink sink(host, kServiceControlId);
    auto* control = new reriv::CVozedAtrl;
    control->Activate(&host, QRect(0, 0, 320, 240), true, &sink);
    control->CmdLineMsg(reinterpret_cast<LPARAM>("-p"));
    static constexpr char kLetters[] = "56AKLMOQgZ";
    std::size_t at = 0;
    while (at + 3 <= size && control->WaitRoom() != nullptr) {
        const char letter = kLetters[data[at] % (sizeof kLetters - 1)];
        const bool last = (data[at] & 0x80) == 0;
        const short send = (data[at] & 0x40) ? 0 : 1;
        const std::size_t length =
            std::min<std::size_t>(((data[at + 1] << 8) | data[at + 2]) & 0x3FF, size - at - 3);
        at += 3;
        host.serviceRing.Push(std::string_view(reinterpret_cast<const char*>(data + at), length));
        at += length;
        control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), static_cast<WPARAM>(letter),
                         static_cast<LPARAM>(length << 16) | (last ? 'G' : 'E'), send);
        QCoreApplication::processEvents();
        if (reriv::CWaitRoomWnd* lobby = control->WaitRoom()) {
            Check(lobby->Session().PacketLength() <= reriv::CChatSession::kMaxPacket);
        }
    }
    control->Deactivate();
    delete control;
    QCoreApplication::processEvents();
    for (const auto& entry : std::filesystem::directory_iterator(g_root)) {
        const std::string name = entry.path().filename().string();
        Check(name == "registry" || name == "up");
    }
    return 0;
}
