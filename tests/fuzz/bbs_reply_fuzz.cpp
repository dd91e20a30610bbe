// bbs_reply_fuzz.cpp: host deliveries through the board control: its 'P' records (grants with
// attachment kinds or categories, refusals, write answers, other reply records) and, while a mail
// reply is pending, the reply exchange of 'K', 'P' and 'M' and the letters it leaves unread. The input
// is a board kind, then a run of deliveries, each a letter selector (its high bit marks a mail reply
// pending), a sub-code bit, a two-byte length and that many bytes. The forms a grant opens are
// posted commands, which never run here. The split records also go through the widget-free rules.
#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/bbs/bbsctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/prompt.h"
#include "veskutil/bufferparser.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FuzzBoard final : public CBbsCtrl {
public:
    void SetMailReplyPending(bool pending) { m_bMailReplyPending = pending; }
    void SetKind(int kind) { m_nServiceType = kind; }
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
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "bbs_reply_fuzz";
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
    static constexpr char kLetters[] = "PPPPKKMLO6N";
    QWidget parent;
    Sink sink;
    auto* control = new FuzzBoard;
    if (FAILED(control->Activate(&parent, QRect(0, 0, 640, 400), true, &sink))) {
        delete control;
        return 0;
    }
    control->SetKind(11 + data[0] % 7);
    std::size_t at = 1;
    int deliveries = 0;
    while (at + 4 <= size && deliveries++ < 64) {
        const char letter = kLetters[(data[at] & 0x7F) % (sizeof kLetters - 1)];
        control->SetMailReplyPending((data[at] & 0x80) != 0);
        sink.subCode = (data[at + 1] & 1) ? 'G' : 'E';
        const std::size_t length = std::min<std::size_t>(data[at + 2] | (data[at + 3] << 8), size - at - 4);
        const std::string bytes(reinterpret_cast<const char*>(data + at + 4), length);
        sink.ring.append(bytes);
        at += 4 + length;
        // The same bytes as one record through the widget-free rules.
        CBufferParser parser;
        parser.DoParsing(bytes.data(), static_cast<int>(bytes.size()), '|');
        std::vector<std::string> fields;
        for (int i = 0; i < parser.GetCount(); ++i) {
            fields.push_back(parser.GetAt(i));
        }
        const bbs::PermReply reply = bbs::ParsePermReply(fields, data[0] & 1);
        bbs::PrepareQna(bbs::SplitCategories(reply.kinds), (data[0] & 2) != 0, reply.text, bytes);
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
