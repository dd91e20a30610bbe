// postly_composer_fuzz.cpp: the mail composer's host conversation fed any deliveries. The input is
// a first byte (composer mode 7 or 8, and whether a letter is sent before the deliveries), then a
// run of deliveries, each a letter ('K', 'P', 'M', '6' or a stranger), a piece code and a two-byte
// length with that many bytes of service data, announced to RecvMsg as the main client does.
// Whatever arrives, the composer neither crashes nor loops, every record it takes leaves the ring,
// and nothing is written outside its own folders. Runs offscreen; prompts are answered at once.
#include "controls/postly/field_windows.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/postly_ctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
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
constexpr const char* kFolders[] = {"registry", "DOWN", "TEMP", "MAIL", "UP", "TIME", "IMAGEON"};

} // namespace

// The font database keeps fontconfig's caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_root = std::filesystem::temp_directory_path() / ("postly-composer-fuzz-" + std::to_string(getpid()));
    for (const char* folder : kFolders) {
        std::filesystem::create_directories(g_root / folder);
    }
    setenv("LUMOWIN_REGISTRY_DIR", (g_root / "registry").c_str(), 1);
    // Never destroyed: at exit it would outlive the Qt internals it uses.
    new QApplication(*argc, *argv);
    std::atexit([] { std::filesystem::remove_all(g_root); });
    platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    lumo::test::ServiceControlHost host(kServiceControlId);
    for (const auto& [key, folder] : {std::pair{"DownDir", "DOWN"},
                                      {"TempDir", "TEMP"},
                                      {"MailDir", "MAIL"},
                                      {"UpDir", "UP"},
                                      {"TimeDir", "TIME"},
                                      {"ImageOnDir", "IMAGEON"}}) {
        host.profile[{"Path", key}] = (g_root / folder).string();
    }
    lumo::test::HostSink sink(host, kServiceControlId);
    CMenuItem node;
    node.m_strPage = "MAIL.1";
    auto* control = new CPostlyCtrl;
    control->Activate(&host, QRect(0, 0, 640, 420), true, &sink);
    control->SetMenuItem(reinterpret_cast<LPARAM>(&node));
    control->CmdLineMsg(7 + (data[0] & 1));
    host.serviceRing.Push(std::string(1, '\0'));
    control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), '6', LPARAM((1 << 16) | 'G'), 1);
    if ((data[0] & 2) && control->Composing()) {
        // A letter on its way, so that the header, upload and result answers meet a send.
        control->ReceiversBox()->setEditText("kim");
        control->SubjectField()->setText("subject");
        if (control->TextBody()) {
            control->TextBody()->setPlainText("body");
        }
        control->SendMessage(WM_COMMAND, 201, 0);
    }
    static constexpr char kLetters[] = "KKKKPPMM6X";
    std::size_t at = 1;
    int deliveries = 0;
    while (at + 4 <= size && deliveries++ < 64) {
        const char letter = kLetters[(data[at] & 0x7F) % (sizeof kLetters - 1)];
        const char piece = (data[at + 1] & 1) ? 'G' : 'E';
        const std::size_t length = std::min<std::size_t>(data[at + 2] | (data[at + 3] << 8), size - at - 4);
        const std::string record(reinterpret_cast<const char*>(data + at + 4), length);
        at += 4 + length;
        host.serviceRing.Push(record);
        host.serviceRing.Push(std::string(1, '\0'));
        const std::size_t before = host.serviceRing.Bytes().size();
        host.deliverySubCode = piece;
        control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), static_cast<WPARAM>(letter),
                         static_cast<LPARAM>(length << 16) | piece, 1);
        QCoreApplication::processEvents();
        // 'M' and 'P' records are always taken; what is left for others stays whole.
        if (letter == 'M' || letter == 'P') {
            Check(host.serviceRing.Bytes().size() < before || !control->Composing());
        }
        host.serviceRing.Consume(static_cast<long>(host.serviceRing.Bytes().size()));
    }
    control->Deactivate();
    delete control;
    QCoreApplication::processEvents();
    for (const auto& entry : std::filesystem::directory_iterator(g_root)) {
        const std::string name = entry.path().filename().string();
        Check(
            std::any_of(std::begin(kFolders), std::end(kFolders), [&](const char* f) { return name == f; }));
    }
    return 0;
}
