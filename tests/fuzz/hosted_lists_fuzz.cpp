// hosted_lists_fuzz.cpp: host deliveries through the list controls that host another control: the
// keyword control's 'P' answers ("SUBJECT", "CANDELETE", "DELETE", others), the review's menu script
// 'A' and replay start 'O', and the song list's delivery 'M' and start 'i'. No hosted control's class
// is registered here, so a start meets the creation failure. The input is a control selector, then
// a run of deliveries, each a letter selector, a sub-code bit, a two-byte length and that many
// bytes. The split records also go through the keyword control's widget-free rules.
#include "controls/boardkit/kwd/kwd_records.h"
#include "controls/boardkit/kwd/kwdctrl.h"
#include "controls/boardkit/reriv/rerivreviewctrl.h"
#include "controls/boardkit/singbox/singboxctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/prompt.h"
#include "veskutil/bufferparser.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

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
        case ServiceEvent::EventGetProfileString:
            // The download folder of the song list: the working folder.
            if (std::string(reinterpret_cast<const char*>(Arg<LPARAM>(args, 1))) == "DownDir") {
                *reinterpret_cast<std::string*>(Arg<LPARAM>(args, 3)) = ".";
            }
            break;
        default:
            break;
        }
        return S_OK;
    }

    std::string ring;
    char subCode = 'G';

private:
    template <typename T> static T Arg(std::span<Variant> args, std::size_t index) {
        T value{};
        if (index < args.size()) {
            args[index].Get(&value);
        }
        return value;
    }
};

std::unique_ptr<CListBaseCtrl> MakeControl(std::uint8_t selector) {
    switch (selector % 3) {
    case 0:
        return std::make_unique<CKwdCtrl>();
    case 1:
        return std::make_unique<CRerivReviewCtrl>();
    default:
        return std::make_unique<CSingboxCtrl>();
    }
}

} // namespace

// Font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "hosted_lists_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDNO; });
        return new QApplication(argc, argv);
    }();
    (void)app;
    if (size < 1) {
        return 0;
    }
    static constexpr char kLetters[] = "PPPPAAOOMMiiL6K";
    QWidget parent;
    Sink sink;
    std::unique_ptr<CListBaseCtrl> control = MakeControl(data[0]);
    if (FAILED(control->Activate(&parent, QRect(0, 0, 640, 400), true, &sink))) {
        return 0;
    }
    // The keyword control's types, the review's and the song list's codes.
    control->CmdLineMsg(data[0] % 3 == 0 ? 22 + (data[0] >> 2) % 7 : 3 + (data[0] >> 2) % 8);
    std::size_t at = 1;
    int deliveries = 0;
    while (at + 4 <= size && deliveries++ < 64) {
        const char letter = kLetters[data[at] % (sizeof kLetters - 1)];
        sink.subCode = (data[at + 1] & 1) ? 'G' : 'E';
        const std::size_t length = std::min<std::size_t>(data[at + 2] | (data[at + 3] << 8), size - at - 4);
        const std::string bytes(reinterpret_cast<const char*>(data + at + 4), length);
        sink.ring.append(bytes);
        at += 4 + length;
        CBufferParser parser;
        parser.DoParsing(bytes.data(), static_cast<int>(bytes.size()), '|');
        std::vector<std::string> fields;
        for (int i = 0; i < parser.GetCount(); ++i) {
            fields.push_back(parser.GetAt(i));
        }
        kwd::ParseSubject(fields);
        kwd::ParseCanDelete(fields);
        const LPARAM lParam = static_cast<LPARAM>((length << 16) | static_cast<unsigned char>(sink.subCode));
        control->SendMessage(WM_HOSTEVENT, static_cast<WPARAM>(static_cast<unsigned char>(letter)), lParam);
        if (sink.ring.size() > 1 << 20) {
            sink.ring.clear();
        }
    }
    control->Deactivate();
    return 0;
}
