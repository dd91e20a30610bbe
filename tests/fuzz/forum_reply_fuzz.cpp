// forum_reply_fuzz.cpp: host deliveries through the forum controls: the forum's 'P' answer table
// (permissions, write, delete and change answers, operator modes, "IMG" picture lists), the waiting
// forum's votes, applications and "VDIR" supporters, the multi-board's "MULTIBBS" kinds, and 'O'
// purpose chunks while a purpose window waits for them. The input is a control selector (open forum,
// waiting forum, multi-board; a bit opens the pop-up text window), then a run of deliveries, each a
// letter selector (its high bit sets the write-upload state), a sub-code bit, a two-byte length and
// that many bytes. Forms a grant opens are posted or queued work, which never runs here. The split
// records also go through the widget-free rules.
#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/forum/forumwaitctrl.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/multibbs/multibbs_records.h"
#include "controls/boardkit/multibbs/multibbsctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/prompt.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

template <class Base> class Fuzzed final : public Base {
public:
    void SetWriteUpload(bool on) { this->m_bWriteUpload = on; }
    void OpenWindow() { this->m_pTipWnd = new CTipDlg(this); }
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
    static char name[] = "forum_reply_fuzz";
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
    static constexpr char kLetters[] = "PPPPPOOLK6";
    QWidget parent;
    Sink sink;
    CForumBase* control = nullptr;
    std::function<void(bool)> setUpload;
    std::function<void()> openWindow;
    switch (data[0] % 3) {
    case 0: {
        auto* open = new Fuzzed<CForumOpenCtrl>;
        setUpload = [open](bool on) { open->SetWriteUpload(on); };
        openWindow = [open] { open->OpenWindow(); };
        control = open;
        break;
    }
    case 1: {
        auto* wait = new Fuzzed<CForumWaitCtrl>;
        setUpload = [wait](bool on) { wait->SetWriteUpload(on); };
        openWindow = [wait] { wait->OpenWindow(); };
        control = wait;
        break;
    }
    default: {
        auto* multi = new Fuzzed<CMultiBbsCtrl>;
        setUpload = [multi](bool on) { multi->SetWriteUpload(on); };
        openWindow = [multi] { multi->OpenWindow(); };
        control = multi;
        break;
    }
    }
    if (FAILED(control->Activate(&parent, QRect(0, 0, 640, 400), true, &sink))) {
        delete control;
        return 0;
    }
    if (data[0] & 0x80) {
        openWindow();
    }
    std::size_t at = 1;
    int deliveries = 0;
    while (at + 4 <= size && deliveries++ < 64) {
        const char letter = kLetters[(data[at] & 0x7F) % (sizeof kLetters - 1)];
        const bool upload = (data[at] & 0x80) != 0;
        const bool windowOpen = (data[at + 1] & 2) != 0;
        setUpload(upload);
        sink.subCode = (data[at + 1] & 1) ? 'G' : 'E';
        const std::size_t length = std::min<std::size_t>(data[at + 2] | (data[at + 3] << 8), size - at - 4);
        const std::string bytes(reinterpret_cast<const char*>(data + at + 4), length);
        sink.ring.append(bytes);
        at += 4 + length;
        // The same bytes as one record through the widget-free rules.
        const std::vector<std::string> fields = listbase::SplitFields(bytes.substr(0, bytes.find('\0')));
        const forum::ForumAnswer answer = forum::ParseForumAnswer(fields, upload);
        for (const std::string& picture : answer.pictures) {
            if (!forum::BarePictureName(picture)) {
                std::abort();
            }
        }
        forum::ParseWaitAnswer(fields, bytes, upload, windowOpen);
        const multibbs::MultiBbsAnswer kind = multibbs::ParseMultiBbs(fields);
        if (kind.kind && !kind.threeFields) {
            std::abort();
        }
        forum::PurposeShown(bytes, upload);
        forum::ChangeContent(bytes);
        const LPARAM lParam = static_cast<LPARAM>((length << 16) | static_cast<unsigned char>(sink.subCode));
        control->SendMessage(WM_HOSTEVENT, static_cast<WPARAM>(static_cast<unsigned char>(letter)), lParam);
        if (sink.ring.size() > 1 << 20) {
            sink.ring.clear();
        }
    }
    control->Deactivate();
    delete control;
    return 0;
}
