// singbox2_ctrl_test.cpp: the karaoke control module in a container that does what the song list
// does with it: it answers the profile and palette events, sends each EventPutSvcData text to the
// host as a 'U' request, and on EventServiceExit destroys the control and sends the result text.
// Whole songs are sung on the test clock, which runs while no question is up.
#include "controls/singbox2/again_dlg.h"
#include "controls/singbox2/singbox2_interface.h"
#include "karaoke_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/registry/registry.h"
#include "service_host.h"

#include <QKeyEvent>
#include <QPushButton>
#include <gmock/gmock.h>

namespace singbox2::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

constexpr UINT kSongListControlId = 300;

// What the song list does with the karaoke control's events.
class SongListStandIn : public lumo::test::ServiceControlHost {
public:
    SongListStandIn() : ServiceControlHost(kSongListControlId) {}

    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override {
        const HRESULT result = ServiceControlHost::OnControlEvent(controlId, id, args);
        LPARAM text = 0;
        args[0].Coerce(&text);
        if (id == 602) {
            long length = 0;
            args[1].Coerce(&length);
            lengths.push_back(length);
            sentToHost.push_back(reinterpret_cast<const char*>(text));
        } else if (id == 8) {
            const std::string ending = reinterpret_cast<const char*>(text);
            Destroy();
            sentToHost.push_back(ending);
            exited = true;
        }
        return result;
    }

    std::vector<std::string> sentToHost; // the 'U' requests, in order
    std::vector<long> lengths;
    bool exited = false;
};

class Singbox2CtrlTest : public KaraokeTest {
protected:
    void SetUp() override {
        KaraokeTest::SetUp();
        // A registry of the test's own.
        setenv("LUMOWIN_REGISTRY_DIR", (root.path() / "registry").c_str(), 1);
        platform::ResetRegistryForTests();
        ASSERT_EQ(platform::RegisterServer(lumo::test::StageRoot() + "/BIN/SINGBOX2.so"), S_OK);
        list.profile[{"SingBox Image", "ImagePath"}] = pictures.string();
        list.profile[{"Path", "DownDir"}] = down.string();
        list.profile[{"Path", "ExeDir"}] = lumo::test::StageRoot() + "/BIN";
        QObject::connect(&driver, &QTimer::timeout, [this] {
            if (!dynamic_cast<CAgainDlg*>(QApplication::activeModalWidget())) {
                clock.Advance(100);
                if (during) {
                    during();
                }
            }
        });
    }
    void TearDown() override {
        driver.stop();
        list.Destroy();
        CoFreeUnusedLibraries();
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
        KaraokeTest::TearDown();
    }

    // Creates the control as the song list does and hands it the song's path; the modal dialog runs
    // (with the clock driven) until the control has ended.
    void Sing(const std::string& path) {
        ASSERT_EQ(list.Create(CLSID_Singbox2Ctrl, QRect(), true), S_OK);
        songPath = path;
        list.Call(dispidSingbox2CmdLineMsg, reinterpret_cast<LPARAM>(songPath.c_str()));
        driver.start(1);
        for (int i = 0; i < 200000 && !list.exited; ++i) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        driver.stop();
    }
    static QWidget* SingDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "213" && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    SongListStandIn list;
    QTimer driver;
    std::function<void()> during;
    std::string songPath;
};

TEST_F(Singbox2CtrlTest, AWholeSongSungToTheEndReportsTheScore) {
    list.profile[{"SingBox Image", "ImagePath"}] = lumo::test::StageRoot() + "/IMAGE/SINGBOX";
    const std::string path = WriteSong(TestSong(185));
    bool shot = false;
    during = [&] {
        if (!shot && GetTickCount() - platform::TestClock::kDefaultStartTick > 21000) {
            if (QWidget* dialog = SingDialog()) {
                Screenshot(*dialog, "karaoke-song.png");
                shot = true;
            }
        }
    };
    onModal = [](QWidget* modal) {
        if (auto* question = dynamic_cast<CAgainDlg*>(modal)) {
            question->OkButton()->click();
        }
    };
    Sing(path);
    ASSERT_TRUE(list.exited);
    EXPECT_TRUE(shot);
    // The image folder and the palette are asked for before the dialog runs.
    ASSERT_GE(list.events.size(), 2u);
    EXPECT_EQ(list.events[0].id, 3);
    EXPECT_EQ(list.events[1].id, 2);
    // A keep-alive every 10 s of the 185 s song, then the result.
    ASSERT_EQ(list.sentToHost.size(), 19u);
    EXPECT_THAT(std::vector<std::string>(list.sentToHost.begin(), list.sentToHost.end() - 1),
                Each(std::string("BANG_ACK|")));
    EXPECT_THAT(list.lengths, Each(10));
    EXPECT_EQ(list.sentToHost.back(), "BANG_RESULT|100|");
    EXPECT_EQ(list.Control(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(SingDialog(), nullptr);
}

TEST_F(Singbox2CtrlTest, TheClosingKeyCancels) {
    bool closed = false;
    during = [&] {
        if (!closed && GetTickCount() - platform::TestClock::kDefaultStartTick > 3000) {
            if (QWidget* dialog = SingDialog()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(dialog, &escape);
                closed = true;
            }
        }
    };
    const std::string path = WriteSong(TestSong(60));
    Sing(path);
    ASSERT_TRUE(closed);
    EXPECT_THAT(list.sentToHost, ElementsAre("BANG_CANCEL|"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Singbox2CtrlTest, APathOutsideTheDownloadFolderIsRefusedAndLeftAlone) {
    const auto outside = root.Write("elsewhere/song.mid", TestSong());
    const auto escaping = down / ".." / "elsewhere" / "song.mid";
    for (const std::string& path : {outside.string(), escaping.string(), (down / "missing.mid").string()}) {
        SCOPED_TRACE(path);
        list.exited = false;
        list.sentToHost.clear();
        platform::PromptRecorder shown;
        Sing(path);
        EXPECT_THAT(shown.Texts(), ElementsAre(K("노래방 음악화일 열기를 실패했습니다")));
        EXPECT_THAT(list.sentToHost, ElementsAre("BANG_CANCEL|"));
        EXPECT_TRUE(std::filesystem::exists(outside));
    }
}

TEST_F(Singbox2CtrlTest, TheContainerMayDestroyTheControlDuringTheSong) {
    bool destroyed = false;
    during = [&] {
        if (!destroyed && SingDialog() && GetTickCount() - platform::TestClock::kDefaultStartTick > 5000) {
            list.Destroy();
            destroyed = true;
            list.exited = true;
        }
    };
    const std::string path = WriteSong(TestSong(60));
    Sing(path);
    ASSERT_TRUE(destroyed);
    QApplication::processEvents();
    EXPECT_EQ(SingDialog(), nullptr);
    EXPECT_TRUE(list.sentToHost.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(list.Control(), nullptr);
}

TEST_F(Singbox2CtrlTest, AboutBox) {
    ASSERT_EQ(list.Create(CLSID_Singbox2Ctrl, QRect(), true), S_OK);
    list.Call(dispidSingbox2AboutBox);
    EXPECT_THAT(prompts.Texts(), ElementsAre("Singbox2 Control, Version 1.0"));
    EXPECT_EQ(prompts.Shown().front().caption, "About Singbox2 Control");
    EXPECT_EQ(list.Control()->geometry(), QRect(0, 30, 0, 0));
}

} // namespace
} // namespace singbox2::test
