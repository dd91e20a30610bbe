// memo_ctrl_fixture.h: the memo control in process, its events answered by MemoHost, a recording
// host with the memo control's own event numbers: the three rings (memo, buddy, talk) read with
// option 0 and consumed by the update events, the profile strings, the member ID, the requests
// (EventPutSvcData then EventSendMsg(1, 1031, letter)), notices handed back, and the main frame's
// enable state. The registry lives in a temporary folder, time on the test clock, sounds in a
// silent sink, speech in the recording engine, pictures from the stage root; modal notes and dialogs
// are answered by a hook.
#pragma once

#include "controls/memo/core/memo_settings.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/memo_modal.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/core/clock.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/sound/silent_sink.h"
#include "platform/speech/speech_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QPointer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace memotest {

// Korean literals in the tests are UTF-8, while the control takes and gives CP949 bytes, so
// expected texts and records pass through here before they are compared or delivered.
inline std::string Cp(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

struct Request {
    char letter;
    std::string text;
};

// Out parameters reach Invoke as addresses held in LPARAM arguments, and the answer is written
// through them to a std::string, a char* or a LONG. A wrong cast would overwrite the control's
// memory, so each type must match what the control passes for that event. Events without a case
// are still listed in ids and get S_OK.
class MemoHost : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
        ids.push_back(id);
        switch (id) {
        case MemoEvent::EventSendMsg: {
            short target = 0;
            LONG msg = 0;
            WPARAM wParam = 0;
            LPARAM lParam = 0;
            short send = 0;
            args[0].Get(&target);
            args[1].Get(&msg);
            args[2].Get(&wParam);
            args[3].Get(&lParam);
            args[4].Get(&send);
            // A request takes two events: the text was left in pending_ by EventPutSvcData, and
            // this one adds the letter from wParam. Clearing pending_ makes a send without a new
            // text record an empty string and not the previous request's text.
            if (target == 1 && msg == 1031) {
                requests.push_back({static_cast<char>(wParam), pending_});
                pending_.clear();
            } else {
                handedBack.push_back({target, msg, wParam, lParam, send});
            }
            break;
        }
        case MemoEvent::EventPutSvcData: {
            LPARAM text = 0;
            LONG length = 0;
            args[0].Get(&text);
            args[1].Get(&length);
            // The length counts the closing zero, so "hi" comes with 3 and two bytes are kept. The
            // max turns a length of 0 into an empty text; without it, -1 cast to size_t would ask
            // for a huge copy.
            pending_.assign(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(std::max<LONG>(length - 1, 0)));
            break;
        }
        case MemoEvent::EventGetProfileString: {
            LPARAM section = 0, key = 0, fallback = 0, out = 0;
            args[0].Get(&section);
            args[1].Get(&key);
            args[2].Get(&fallback);
            args[3].Get(&out);
            const auto found =
                profile.find({reinterpret_cast<const char*>(section), reinterpret_cast<const char*>(key)});
            *reinterpret_cast<std::string*>(out) =
                found != profile.end() ? found->second : std::string(reinterpret_cast<const char*>(fallback));
            break;
        }
        case MemoEvent::EventGetCurUserID: {
            LPARAM out = 0;
            args[0].Get(&out);
            *reinterpret_cast<std::string*>(out) = userId;
            break;
        }
        case MemoEvent::EventGetBuddyData:
        case MemoEvent::EventGetMemoData:
        case MemoEvent::EventGetTalkData: {
            lumo::test::HostRing& ring = Ring(id);
            short option = 0;
            LPARAM data = 0, length = 0;
            args[0].Get(&data);
            args[1].Get(&length);
            args[2].Get(&option);
            // The control gets the pointer that the ring returned, not a copy made here, and takes
            // the bytes out later with the matching update event.
            const auto [bytes, count] = ring.Read(option);
            *reinterpret_cast<char**>(data) = bytes;
            *reinterpret_cast<LONG*>(length) = static_cast<LONG>(count);
            // Counted per event, so a test can show that the control left a ring unread.
            ++reads[id];
            break;
        }
        case MemoEvent::EventUpdateBuddyData:
        case MemoEvent::EventUpdateMemoData:
        case MemoEvent::EventUpdateTalkData: {
            LONG count = 0;
            args[0].Get(&count);
            // This relies on each update event's number being one above that of its get event. If
            // that changed, Ring would fall through to the talk ring and the wrong bytes would be
            // consumed.
            Ring(id - 1).Consume(count);
            break;
        }
        case MemoEvent::EventEnableMainFrame: {
            LONG enable = 0;
            args[0].Get(&enable);
            frameEnabled.push_back(enable != 0);
            break;
        }
        default:
            break;
        }
        return S_OK;
    }

    // Any number other than the buddy or memo get event yields the talk ring.
    lumo::test::HostRing& Ring(DISPID getId) {
        return getId == MemoEvent::EventGetBuddyData  ? buddy
               : getId == MemoEvent::EventGetMemoData ? memoRing
                                                      : talk;
    }

    lumo::test::HostRing memoRing;
    lumo::test::HostRing buddy;
    lumo::test::HostRing talk;
    std::map<std::pair<std::string, std::string>, std::string> profile;
    std::string userId = "lumo01";
    std::vector<DISPID> ids;
    std::vector<Request> requests;
    std::vector<lumo::test::SentMessage> handedBack;
    std::vector<bool> frameEnabled;
    std::map<DISPID, int> reads;

private:
    std::string pending_;
};

// What a modal note or dialog showed, and how the hook answered it.
struct ShownDialog {
    std::string name; // the dialog's object name ("140" a note, "267", "292", "294", "283")
    std::string text; // a note's text
};

// SetUp prepares the registry, the pictures and the modal hook but does not build the control.
// Each test calls Create itself, after it has written the registry values or profile strings that
// the control should find at its start.
class MemoCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        platform::WriteRegistryString(HKEY_CURRENT_USER, memo::kServicesKey, memotext::kValueMemberId,
                                      memberId);
        parent.resize(640, 480);
        SetMemoResourceFolder(lumo::test::StageRoot() + "/BIN/res/MEMO");
        // The note's text is copied and the entry stored before answer runs, because an answer may
        // close the dialog or even destroy the control that owns it.
        previousHook = SetMemoModalHook([this](CDialog& dialog) {
            ShownDialog shown{dialog.objectName().toStdString(), {}};
            if (auto* note = dynamic_cast<CNoteDlg*>(&dialog)) {
                shown.text = note->Text();
            }
            dialogs.push_back(shown);
            if (answer) {
                answer(dialog);
            }
        });
    }
    // The control goes first, while the hook and the temporary registry are still in place, since
    // its end saves settings. Resetting the registry and dropping the variable earlier would let
    // that save land elsewhere.
    void TearDown() override {
        Destroy();
        SetMemoModalHook(previousHook);
        DestroyWaitBox();
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    void Create() {
        ctrl = new CMemoCtrl;
        alive = ctrl;
        // A failed ASSERT leaves Create but not the test that called it, so the test would run on
        // with a control that is not active.
        ASSERT_EQ(ctrl->Activate(&parent, QRect(0, 0, 0, 0), true, &host), S_OK);
        ctrl->ShowMemo(false);
    }
    void Destroy() {
        // The QPointer becomes null once the control is deleted, so a second call, such as
        // TearDown's after a test has destroyed the control itself, does nothing.
        if (alive) {
            alive->Deactivate();
            delete alive.data();
        }
    }
    CMessengerDlg& Messenger() { return *ctrl->Messenger(); }

    // The host's delivery of one piece under a letter with a sub-code.
    void Deliver(char letter, const std::string& bytes, char subCode = 'G', long sendOption = 0) {
        (letter == 'l' ? host.memoRing : letter == '_' ? host.buddy : host.talk).Push(bytes);
        // The bytes are already in the ring when the notice goes out, as the control fetches them
        // in response. The notice packs the piece's size in the high word and the sub-code in the
        // low byte: 10 bytes with 'G' (0x47) give 0x000A0047.
        ctrl->RecvMsg(1030, static_cast<WPARAM>(letter),
                      static_cast<LPARAM>((bytes.size() << 16) | static_cast<unsigned char>(subCode)),
                      sendOption);
        Pump();
    }
    // One whole memo-channel record (zero included) in its last piece.
    void Memo(const std::string& record) { Deliver('l', record + std::string(1, '\0'), 'H'); }
    void Talk(const std::string& record) { Deliver('?', record + std::string(1, '\0')); }
    void Buddy(const std::string& record) { Deliver('_', record + std::string(1, '\0')); }
    // Several passes are made so that work queued while one pass runs is done by a later one
    // before the test looks at the result.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Texts come in the order shown; dialogs other than notes are passed over, so a test that must
    // exclude those too checks dialogs itself.
    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        for (const ShownDialog& d : dialogs) {
            if (d.name == "140") {
                notes.push_back(d.text);
            }
        }
        return notes;
    }
    std::vector<std::string> RequestTexts(char letter) const {
        std::vector<std::string> texts;
        for (const Request& r : host.requests) {
            if (r.letter == letter) {
                texts.push_back(r.text);
            }
        }
        return texts;
    }
    void Shot(QWidget& widget, const std::string& name) {
        widget.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png"));
    }

    TempFolder registry;
    std::string memberId = "lumo01";
    platform::TestClock clock;
    platform::SilentSoundSink sounds;
    platform::RecordingSpeechEngine speech;
    QWidget parent;
    MemoHost host;
    CMemoCtrl* ctrl = nullptr;
    QPointer<CMemoCtrl> alive;
    std::vector<ShownDialog> dialogs;
    // When empty, a modal note or dialog is recorded and gets no further handling from the hook.
    std::function<void(CDialog&)> answer;
    MemoModalHook previousHook;
};

} // namespace memotest
