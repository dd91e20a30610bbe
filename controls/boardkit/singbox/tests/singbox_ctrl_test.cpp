// singbox_ctrl_test.cpp: the karaoke song list (the real BOARDKIT.OCX) with the recording player
// stand-in, offscreen: the song request, the delivered song inside the download folder only, the
// player started by 'i' with the path, its "BANG_ACK|" relayed, its result sent when it ends.
#include "controls/boardkit/singbox/singboxctrl.h"
#include "controls/boardkit/tests/hosted_list_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/svctoolbarctrl.h"

#include <QAction>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using listtest::Rec;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kNoPlayer = "\xB3\xEB\xB7\xA1\xB9\xE6 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB "
                              "\xBD\xC7\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

// The number is valid only while the string lives unchanged, so callers pass named strings and not
// temporaries.
long Address(const std::string& text) {
    return reinterpret_cast<long>(text.c_str());
}

class SingboxTest : public listtest::HostedListTest {
protected:
    boardkit::ListClass Class() const override { return boardkit::ListClass::Singbox; }

    void SetUp() override {
        HostedListTest::SetUp();
        downloads_ = temp_.path() / "down";
        fs::create_directories(downloads_);
        song_ = (downloads_ / "SONG0001.SBX").string();
        std::ofstream(song_) << "song";
        // The control reads this setting at each 'M' record, so it has to be in place before the
        // first one.
        host_->profile[{"Path", "DownDir"}] = downloads_.string();
    }

    CSingboxCtrl* Singbox() const { return static_cast<CSingboxCtrl*>(host_->Control()); }

    // Rows run from 30 down to 1, so row index 0 has key 30 and index 2 has key 28; the expected
    // RET requests rest on this.
    void OpenSongs(int type = 9) {
        Open(type);
        EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
        Deliver('L', listtest::Header());
        Deliver('L', listtest::RowRecords(30, 1));
        TakeRequests();
    }

    fs::path downloads_;
    std::string song_;
};

TEST_F(SingboxTest, ASongIsRequestedDeliveredAndSungThroughThePlayer) {
    OpenSongs();
    Select({0});
    Singbox()->PostMessage(WM_COMMAND, 151, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|1|30|"));
    Singbox()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/singbox_song_list.png"));

    Deliver('M', Rec("T|" + song_ + "|"));
    EXPECT_EQ(Singbox()->SongPath(), song_);
    Deliver('i', Rec("PLAY"));
    EXPECT_TRUE(host_->serviceRing.Bytes().empty());
    ASSERT_NE(Singbox()->Player(), nullptr);
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], ::testing::EndsWith("text '" + song_ + "'"));

    // The player's acknowledgement goes out with letter 'U'; its result once it is gone.
    RecordingControl* player = Stand().Find("CSingbox2");
    const std::string ack = "BANG_ACK|";
    // Length 10 is the nine characters of BANG_ACK| plus the terminating zero.
    player->Raise(ServiceEvent::EventPutSvcData, {Variant(Address(ack)), Variant(10L)});
    EXPECT_THAT(TakeRequests(), ElementsAre("U:BANG_ACK|"));
    const std::string result = "BANG_RESULT|87|";
    player->Raise(ServiceEvent::EventServiceExit, {Variant(Address(result))});
    // The event only posts the exit; pumping lets the control delete the player and send the
    // result.
    Pump();
    EXPECT_EQ(Singbox()->Player(), nullptr);
    EXPECT_THAT(TakeCalls(), ElementsAre("CSingbox2 destroyed"));
    EXPECT_THAT(TakeRequests(), ElementsAre("U:BANG_RESULT|87|"));
}

TEST_F(SingboxTest, OnlyARegularFileInsideTheDownloadFolderIsASong) {
    OpenSongs();
    const std::string outside = (temp_.path() / "outside.sbx").string();
    std::ofstream(outside) << "x";
    fs::create_symlink(outside, downloads_ / "link.sbx");
    // In order: a file outside, the same file reached through .., a link inside that points
    // outside, the folder itself, a file that does not exist, no path at all, and a good path
    // without the T.
    const std::string cases[] = {
        "T|" + outside + "|",
        "T|" + (downloads_ / ".." / "outside.sbx").string() + "|",
        "T|" + (downloads_ / "link.sbx").string() + "|",
        "T|" + downloads_.string() + "|",
        "T|" + (downloads_ / "missing.sbx").string() + "|",
        "T|",
        "F|" + song_ + "|",
    };
    for (const std::string& record : cases) {
        SCOPED_TRACE(record);
        // A good song is set first, so an empty path afterwards shows that the record cleared it.
        Deliver('M', Rec("T|" + song_ + "|"));
        ASSERT_EQ(Singbox()->SongPath(), song_);
        Deliver('M', Rec(record));
        EXPECT_EQ(Singbox()->SongPath(), "");
        // An 'i' without a song starts nothing, and its data do not stay in the ring.
        Deliver('i', Rec("PLAY"));
        EXPECT_EQ(Singbox()->Player(), nullptr);
        EXPECT_TRUE(host_->serviceRing.Bytes().empty());
    }
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(SingboxTest, APlayerThatCannotBeCreatedIsReported) {
    OpenSongs();
    // Creation fails after the path was accepted, so the message comes from StartPlayer.
    Stand().refuseCreate = true;
    Deliver('M', Rec("T|" + song_ + "|"));
    Deliver('i', Rec("PLAY"));
    EXPECT_EQ(Singbox()->Player(), nullptr);
    EXPECT_EQ(prompts_->Texts().back(), kNoPlayer);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(SingboxTest, TypeTenHidesTheSingButtonButEnterStillAsks) {
    OpenSongs(10);
    Singbox()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(Singbox()->ListToolbar()->findChild<QAction*>("151")->isVisible());
    Select({2});
    // Calls the list-open handler directly, past the hidden button; index 2 gives key 30 - 2 = 28.
    Singbox()->OnListOpen();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|1|28|"));
}

} // namespace
