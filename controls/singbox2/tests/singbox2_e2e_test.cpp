// singbox2_e2e_test.cpp: a song sung in the real client, headless, against the test host's karaoke
// service over loopback. The member logs in, the navigator (its recording stand-in) opens the
// karaoke page, and the service-window library creates the song list, here the recording list
// control, which this test drives as the song list does: the host's song file lands in the download
// folder and the driver names it to the list ('M' "T|path|"); on the host's 'i' the list starts the
// karaoke control with that path; the control's keep-alives and its result go back to the host as
// 'U' requests. MIDI is recorded and the microphone scripted; the song lasts 12 s.
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "controls/linkward/host_frame.h"
#include "controls/singbox2/singbox2_interface.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/control_site.h"
#include "platform/sound/recording_midi_out.h"
#include "scripted_wave_in.h"
#include "song_builder.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <memory>

namespace {

using singbox2::test::Bytes;

std::string K(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// Escapes only the quote and the backslash: a\b becomes "a\\b". Other characters pass unchanged,
// so the text must hold no control characters, which JSON does not allow inside a string.
std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
    return out + "\"";
}

Bytes TwelveSecondSong() {
    using namespace singbox2::test;
    LyricsBuilder lyrics;
    lyrics.Info1(K("제목")).Info2(K("가수"), 200);
    lyrics.Line({K("가"), K("나"), " ", K("다")}, {40, 40, 10, 40}, {0, 0, 0});
    lyrics.Line({"l", "a"}, {30, 30}, {10, 0});
    lyrics.End();
    TrackBuilder music;
    // The first note falls at tick 0 and the others 100 ticks apart, so the last one is at 2300:
    // 23 beats of 100 ticks, or 11.5 s at the default MIDI tempo of 120 beats a minute.
    for (int i = 0; i < 24; ++i) {
        music.NoteOn(i == 0 ? 0 : 100, 0, 60, 100);
    }
    return KaraokeSong({1, 2, 0, 0, 0, 0}, lyrics.Events(), Smf(100, {music.End().Chunk()}));
}

// The song list's part, played by the test on the recording list control.
class SongListPart : public platform::ControlEvents {
public:
    explicit SongListPart(RecordingControl& list) : list_(list) {}

    void OnHostEvent(WPARAM letter) {
        if (letter != 'M' && letter != 'i') {
            return;
        }
        // The data is pulled for both letters, though 'i' makes no use of it, because Pull also
        // releases it.
        const std::string record = Pull();
        if (letter == 'M') {
            // For "T|/a/song.mid|" the second bar is at 13, and 13 - 2 = 11 characters are the
            // path. A record of another kind empties path_, and a following 'i' then starts
            // nothing.
            path_ = record.starts_with("T|") ? record.substr(2, record.find('|', 2) - 2) : std::string();
            return;
        }
        if (path_.empty() || site_.GetControl()) {
            return;
        }
        ASSERT_EQ(site_.CreateControl(CLSID_Singbox2Ctrl, &list_, QRect(), true), S_OK);
        // The path is handed over as an address, so it must come from the member and not from a
        // string that ends with this method.
        Variant argument(reinterpret_cast<long>(path_.c_str()));
        site_.Invoke(dispidSingbox2CmdLineMsg, DISPATCH_METHOD, std::span<Variant>(&argument, 1), nullptr);
    }

    HRESULT OnControlEvent(UINT, DISPID id, std::span<Variant> args) override {
        if (id == 2 || id == 3) {
            return list_.Raise(id, std::vector<Variant>(args.begin(), args.end()));
        }
        LPARAM text = 0;
        args[0].Coerce(&text);
        if (id == 602) {
            long length = 0;
            args[1].Coerce(&length);
            Request(reinterpret_cast<const char*>(text), length);
        } else if (id == 8) {
            // Copied before the control is destroyed, since the text may go with it; everything
            // after works on the copy.
            const std::string ending = reinterpret_cast<const char*>(text);
            site_.DestroyControl();
            // The extra one counts the closing zero: "BANG_RESULT|100|" is 16 characters and is
            // sent as 17.
            Request(ending.c_str(), static_cast<long>(ending.size() + 1));
            // Set last, because the test waits for it: once it is filled, the request has been
            // raised.
            ended = ending;
        }
        return S_OK;
    }

    std::string path() const { return path_; }
    std::string ended;

private:
    // The pending service data, released once read.
    std::string Pull() {
        char* data = nullptr;
        LONG length = 0;
        list_.Raise(ServiceEvent::EventGetSvcData,
                    {Variant(reinterpret_cast<long>(&data)), Variant(reinterpret_cast<long>(&length)),
                     Variant(short(1))});
        // Copies by length before the release on the next line, after which the pointer must not
        // be used. No data gives an empty record.
        const std::string record = data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
        list_.Raise(ServiceEvent::EventUpdateSvcData, {Variant(int(length))});
        return record;
    }
    void Request(const char* text, long length) {
        // Two events make one request: first the bytes are put, then the command with the letter
        // 'U' sends them. The test makes the song's pick in the same way with 602 and 1.
        list_.Raise(ServiceEvent::EventPutSvcData,
                    {Variant(reinterpret_cast<long>(text)), Variant(int(length))});
        list_.Raise(ServiceEvent::EventSendMsg, {Variant(short(1)), Variant(int(WM_HOSTCOMMAND)),
                                                 Variant(WPARAM('U')), Variant(0L), Variant(short(0))});
    }

    RecordingControl& list_;
    platform::ControlSite site_{*this, 300};
    std::string path_;
};

class KaraokeRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        // The song list's class id is the program folder's stand-in's (when the list controls are
        // staged too, theirs is taken back).
        if (fs::exists(lumo::test::StagedModule("BOARDKIT.OCX"))) {
            ASSERT_EQ(platform::UnregisterServer(lumo::test::StagedModule("BOARDKIT.OCX")), S_OK);
        }
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        fs::copy(fs::path(lumo::test::StageRoot()) / "IMAGE" / "SINGBOX", root_ / "IMAGE" / "SINGBOX",
                 fs::copy_options::recursive);
        const Bytes song = TwelveSecondSong();
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the host can read it.
        std::ofstream(tmp_ / "song.mid", std::ios::binary)
            .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
        // The question after the song is modal and would wait for ever. This timer goes on firing
        // in the question's own event loop, saves a picture of the karaoke dialog (213) behind it
        // and presses button 1 of the question (211), which is OK.
        QObject::connect(&questionAnswerer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "211") {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (widget->objectName() == "213" && widget->isVisible()) {
                        EXPECT_TRUE(widget->grab().save(
                            QString::fromStdString(lumo::test::ScreenshotDir() + "/karaoke_e2e_score.png")));
                    }
                }
                modal->findChild<QPushButton*>("1")->click();
            }
        });
        questionAnswerer_.start(20);
    }
    void TearDown() override {
        questionAnswerer_.stop();
        HostRoadTest::TearDown();
    }
    std::string Script() const {
        // The raw text is broken once to insert the song's path, quoted by Json, as a backslash or
        // quote in it would otherwise spoil the script.
        return R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"karaoke": {"song": )" +
               Json((tmp_ / "song.mid").string()) + R"(, "name": "song.mid"}},
    {"serve": true}])";
    }

    platform::RecordingMidiOut midi_;
    singbox2::test::ScriptedWaveIn microphone_;
    QTimer questionAnswerer_;
    CMenuItem item_;
};

TEST_F(KaraokeRoadTest, ASongIsSungAndItsScoreGoesToTheHost) {
    linktest::TestHost host(hostframe::kConnTcp, Script());
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    StartFor(host);
    programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
    // The real service-window library goes beside recording builds of the two controls, and all of
    // them must be in place before the client connects and needs them.
    fs::create_directories(programFolder_);
    fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                  programFolder_ / install::kServiceWindowLibrary);
    for (const char* module : {"NAVIGATOR.OCX", "BOARDKIT.OCX"}) {
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / module,
                      programFolder_ / module);
    }
    ConnectAndWait(host);
    CloseNoticesAsTheyOpen();

    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !g_pServiceManager->IsBusy(); }, 20000)) << host.Diagnostics();

    RecordingState& lists = RecordingStateOf("BOARDKIT.OCX");
    std::unique_ptr<SongListPart> part;
    // Installed before the list exists; part is still null then, and the check lets messages pass
    // until it is made further on.
    lists.onMessage = [&](RecordingControl& list, UINT msg, WPARAM letter, LPARAM) {
        if (msg == WM_HOSTEVENT && part && &list == lists.Find("CSingbox")) {
            part->OnHostEvent(letter);
        }
    };
    item_.m_strType = "A";
    item_.m_strPage = "TOP.BANG";
    item_.m_strScript = "MBANG.ZVS";
    navigators.Find("CNavigator")
        ->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(item_.m_strPage.c_str())),
                      Variant(reinterpret_cast<long>(&item_))});
    ASSERT_TRUE(PumpUntil([&] { return lists.Find("CSingbox") != nullptr; }, 20000)) << host.Diagnostics();
    part = std::make_unique<SongListPart>(*lists.Find("CSingbox"));

    // The member picks a song: the host sends it and starts it; the song is sung to its end.
    const std::string pick("SING|1|\0", 8);
    RecordingControl* list = lists.Find("CSingbox");
    list->Raise(602, {Variant(reinterpret_cast<long>(pick.data())), Variant(int(pick.size()))});
    list->Raise(1, {Variant(short(1)), Variant(int(WM_HOSTCOMMAND)), Variant(WPARAM('U')), Variant(0L),
                    Variant(short(0))});
    ASSERT_TRUE(PumpUntil([&] { return !part->ended.empty(); }, 60000)) << host.Diagnostics();
    // Nothing fills the microphone here, so the score stays at its starting 1 of 1, or 100.
    EXPECT_EQ(part->ended, "BANG_RESULT|100|");
    EXPECT_EQ(fs::path(part->path()).parent_path(), fs::path(app_->GetProfileString("Path", "DownDir", "")));
    EXPECT_FALSE(fs::exists(part->path()));
    // The host logs in its own time, so its copy is waited for. The keep-alive was raised earlier,
    // at 10 s of the 12, and needs no wait.
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("KARAOKE RESULT BANG_RESULT|100|"); }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("KARAOKE REQUEST U BANG_ACK|"));
    EXPECT_TRUE(fs::exists(lumo::test::ScreenshotDir() + "/karaoke_e2e_score.png"));

    // The part refers to the list, so it goes first, while the client still runs. From then on
    // onMessage finds it null.
    part.reset();
    noticeCloser_.stop();
    Stop();
    app_.reset();
}

} // namespace
