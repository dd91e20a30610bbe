// list_protocol_fuzz.cpp: host deliveries through the list base. The input is a run of deliveries,
// each a letter selector, a sub-code bit, a two-byte length and that many bytes; each delivery goes
// into the service-data ring and to the control as WM_HOSTEVENT, as the main client hands it over.
// A small sink in place of the main client answers the ring, the lock and the profile (a cache
// folder of the fuzzer's own). Headers, rows, 'K', 'L' searches, 'M' results, item text, item
// information, operator answers and the picture and media records 'N', 'j' and 'o' all meet
// arbitrary bytes. A delivery of the selector 'F' is not a letter: its bytes grow the picture file
// the driver would be writing, and an '@' in a record stands for that folder, so that 'N' records
// can name the file.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/prompt.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class FuzzList final : public CListBaseCtrl {
public:
    int OnCreate() override {
        CListBaseCtrl::OnCreate();
        const std::vector<std::string> labels{"a", "b", "c", "d"};
        return CreateListWindows(5, this, 259, 4, -1, labels, labels, 0, 0, TRUE) ? 0 : -1;
    }
};

class Sink final : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
        switch (id) {
        case ServiceEvent::EventGetSvcData: {
            std::size_t length = ring.size();
            const short option = Arg<short>(args, 2);
            const std::size_t zero = ring.find('\0');
            if (option == 2) {
                length = zero == std::string::npos ? 0 : zero + 1;
            } else if (option != 1 && zero != std::string::npos) {
                length = zero + 1;
            }
            *reinterpret_cast<char**>(Arg<LPARAM>(args, 0)) = length ? ring.data() : nullptr;
            *reinterpret_cast<LONG*>(Arg<LPARAM>(args, 1)) = static_cast<LONG>(length);
            break;
        }
        case ServiceEvent::EventUpdateSvcData:
            ring.erase(0, std::min<std::size_t>(static_cast<std::size_t>(std::max(Arg<LONG>(args, 0), 0)),
                                                ring.size()));
            break;
        case ServiceEvent::EventServiceStatus:
            if (Arg<LONG>(args, 0) == 6 && Arg<LONG>(args, 1) == 3) {
                *reinterpret_cast<std::int32_t*>(Arg<LPARAM>(args, 2)) = 0;
            } else if (Arg<LONG>(args, 0) == 103) {
                *reinterpret_cast<unsigned char*>(Arg<LPARAM>(args, 2)) = static_cast<unsigned char>(subCode);
            }
            break;
        case ServiceEvent::EventGetProfileString: {
            const char* section = reinterpret_cast<const char*>(Arg<LPARAM>(args, 0));
            const char* key = reinterpret_cast<const char*>(Arg<LPARAM>(args, 1));
            const char* fallback = reinterpret_cast<const char*>(Arg<LPARAM>(args, 2));
            auto* out = reinterpret_cast<std::string*>(Arg<LPARAM>(args, 3));
            if (out && section && key) {
                *out = std::string(section) == "Path" && std::string(key) == "TempDir"
                           ? folder
                           : (fallback ? fallback : "");
            }
            break;
        }
        case ServiceEvent::EventSendMsg:
            if (Arg<LONG>(args, 1) == static_cast<LONG>(WM_VIEWEROPEN)) {
                delete[] reinterpret_cast<char*>(Arg<WPARAM>(args, 2));
            }
            break;
        default:
            break;
        }
        return S_OK;
    }

    std::string ring;
    char subCode = 'G';
    std::string folder;

private:
    template <typename T> static T Arg(std::span<Variant> args, std::size_t index) {
        T value{};
        if (index < args.size()) {
            args[index].Get(&value);
        }
        return value;
    }
};

} // namespace

// Font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "list_protocol_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDNO; });
        return new QApplication(argc, argv);
    }();
    (void)app;
    static const std::filesystem::path root = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("list-protocol-fuzz-" + std::to_string(getpid()));
        std::atexit([] {
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("list-protocol-fuzz-" + std::to_string(getpid())));
        });
        return path;
    }();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    static constexpr char kLetters[] = "6LLLKMOOPPjNNoFFZ";
    QWidget parent;
    Sink sink;
    sink.folder = root.string();
    auto* control = new FuzzList;
    if (FAILED(control->Activate(&parent, QRect(0, 0, 640, 400), true, &sink))) {
        delete control;
        return 0;
    }
    std::size_t at = 0;
    int deliveries = 0;
    while (at + 4 <= size && deliveries++ < 64) {
        const char letter = kLetters[data[at] % (sizeof kLetters - 1)];
        sink.subCode = (data[at + 1] & 1) ? 'G' : 'E';
        const std::size_t length = std::min<std::size_t>(data[at + 2] | (data[at + 3] << 8), size - at - 4);
        std::string bytes(reinterpret_cast<const char*>(data + at + 4), length);
        at += 4 + length;
        if (letter == 'F') {
            std::ofstream(root / "PIC.JPG", std::ios::binary | std::ios::app) << bytes;
            continue;
        }
        for (std::size_t sign = bytes.find('@'); sign != std::string::npos;
             sign = bytes.find('@', sign + 1)) {
            bytes.replace(sign, 1, sink.folder + "/");
            sign += sink.folder.size();
        }
        sink.ring.append(bytes);
        const LPARAM lParam = static_cast<LPARAM>((length << 16) | static_cast<unsigned char>(sink.subCode));
        control->SendMessage(WM_HOSTEVENT, static_cast<WPARAM>(static_cast<unsigned char>(letter)), lParam);
        // What the control leaves in the ring stays for the next letter, as in the client; bounded.
        if (sink.ring.size() > 1 << 20) {
            sink.ring.clear();
        }
    }
    control->Deactivate();
    delete control;
    return 0;
}
