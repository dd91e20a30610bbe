// listbase_pictures_test.cpp: an item's pictures through the list base: the item information as the
// host sends it (confirmed, its text spooled, its picture count and sizes), stepping down through
// three pictures and past either end, a spool file that follows no link, a cached picture shown without a
// request, a picture that arrives after the member has left its item, and media names handed back and played.
#include "controls/boardkit/listbase/operator_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/textviewwnd.h"
#include "platform/core/messages.h"
#include "platform/files/program_starter.h"
#include "veskutil/bufferparser.h"

#include <QImage>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace listtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PictureTest : public ListBaseTest {
protected:
    void TearDown() override {
        platform::SetProgramStarter({});
        ListBaseTest::TearDown();
    }
    void ItemInformation(const std::string& record) {
        CBufferParser parser;
        parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        Ctrl()->OnReplyRecord(parser);
    }
};

TEST_F(PictureTest, ThreePicturesAreAskedDownwardsAndTheEndsSaySo) {
    OpenWithRows(3, 1);
    Select({1}); // key 2
    Ctrl()->OnListOpen();
    ItemInformation("Y|3|100 80|abc|-5 7|");
    TakeRequests();
    Ctrl()->PreviousPicture();
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kNoMorePictures);
    for (const int number : {3, 2, 1}) {
        Ctrl()->NextPicture();
        EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|2|" + std::to_string(number) + "|"));
    }
    const std::size_t shown = prompts_->Texts().size();
    Ctrl()->NextPicture();
    EXPECT_EQ(prompts_->Texts().size(), shown + 1);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kNoMorePictures);
    EXPECT_THAT(TakeRequests(), IsEmpty());
    Ctrl()->PreviousPicture();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|2|2|"));
}

// The host's 'P' record reaches the item information: the item is confirmed, its text spooled to the
// TXT file and shown from there, and the picture buttons follow the picture count.
TEST_F(PictureTest, ItemInformationConfirmsSpoolsTheTextAndOffersItsPictures) {
    const struct Case {
        int row;
        const char* key;
        const char* record;
        bool buttons;
    } cases[] = {{1, "2", "Y|0|", false}, {0, "3", "Y|2|40 30|", true}};
    OpenWithRows(3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Select({c.row});
        Ctrl()->OnListOpen();
        TakeRequests();
        Deliver('P', Rec(c.record));
        EXPECT_THAT(TakeRequests(), ElementsAre(std::string("U:RET|OK|1|") + c.key + "|"));
        EXPECT_FALSE(Ctrl()->IsListMode());
        const std::filesystem::path spool = temp_.path() / (std::string("TOP.BBS2_1_") + c.key + ".TXT");
        EXPECT_TRUE(std::filesystem::exists(spool));
        Deliver('O', "Head\r\n&#/~$};&\r\nfirst line\r\n", 'E');
        EXPECT_TRUE(Ctrl()->TextPane()->toPlainText().isEmpty()); // spooled, not shown yet
        Deliver('O', "second line\r\n", 'G');
        const std::string body = Ctrl()->TextPane()->toPlainText().toStdString();
        EXPECT_THAT(body, ::testing::HasSubstr("first line"));
        EXPECT_THAT(body, ::testing::HasSubstr("second line"));
        EXPECT_THAT(Ctrl()->HeaderPane()->toPlainText().toStdString(), ::testing::HasSubstr("Head"));
        EXPECT_FALSE(std::filesystem::exists(spool));
        EXPECT_EQ(Ctrl()->findChild<QPushButton*>("52") != nullptr, c.buttons);
        Ctrl()->BackToList();
    }
}

// A link planted where the item's text is spooled is replaced, never written through; the spool is
// the member's alone.
TEST_F(PictureTest, TheSpoolFileIsMadeAnewAndFollowsNoLink) {
    namespace fs = std::filesystem;
    TempFolder elsewhere;
    const fs::path victim = elsewhere.path() / "victim.txt";
    { std::ofstream(victim) << "keep"; }
    OpenWithRows(3, 1);
    const fs::path spool = temp_.path() / "TOP.BBS2_1_2.TXT";
    fs::create_symlink(victim, spool);
    Select({1});
    Ctrl()->OnListOpen();
    Deliver('P', Rec("Y|0|"));
    ASSERT_FALSE(fs::is_symlink(spool));
    EXPECT_EQ(fs::status(spool).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    Deliver('O', "Head\r\n&#/~$};&\r\nplanted\r\n", 'G');
    EXPECT_THAT(Ctrl()->TextPane()->toPlainText().toStdString(), ::testing::HasSubstr("planted"));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

TEST_F(PictureTest, AHugeCountIsCappedAndACachedPictureNeedsNoRequest) {
    OpenWithRows(3, 1);
    Select({0}); // key 3
    Ctrl()->OnListOpen();
    ItemInformation("Y|100000|1 2|3 4|");
    TakeRequests();
    temp_.Write("TOP.BBS2_3_256_255.JPG", "jpeg bytes");
    Ctrl()->NextPicture();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    Ctrl()->NextPicture();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|3|255|"));
}

// A picture asked for in item 2 that the driver completes only after the member has gone to item 3
// or back to the list with item 3 chosen: it is filed under item 2, and item 3 still asks the host.
TEST_F(PictureTest, ALatePictureIsFiledUnderTheItemItWasAskedFor) {
    const struct Case {
        const char* name;
        bool intoItem;
    } cases[] = {{"into another item", true}, {"back to the list", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        host_->profile[{"Path", "TempDir"}] = folder.path().string();
        OpenWithRows(3, 1);
        Select({1}); // key 2
        Ctrl()->OnListOpen();
        ItemInformation("Y|2|40 30|40 30|");
        Ctrl()->NextPicture();
        EXPECT_THAT(TakeRequests(), ::testing::Contains("U:RET|NEXT|2|2|"));

        if (c.intoItem) {
            Select({0}); // key 3
            Ctrl()->OnListOpen();
            ItemInformation("Y|2|40 30|40 30|");
        } else {
            Ctrl()->BackToList();
            Select({0});
        }
        const std::filesystem::path arriving = folder.path() / "stream.jpg";
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 40));
        ASSERT_TRUE(picture.save(QString::fromStdString(arriving.string()), "JPG"));
        Deliver('N', Rec("A|" + arriving.string() + "|1234|"));
        Deliver('N', Rec("B|" + arriving.string() + "|1234|"));

        EXPECT_TRUE(std::filesystem::exists(folder.path() / "TOP.BBS2_2_2_1.JPG"));
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("TOP.BBS2_3_")) << entry.path();
        }
        if (!c.intoItem) {
            Ctrl()->OnListOpen();
            ItemInformation("Y|2|40 30|40 30|");
        }
        TakeRequests();
        Ctrl()->NextPicture();
        EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|3|2|"));
        host_->Destroy();
        Pump();
    }
}

TEST_F(PictureTest, MediaNamesAreHandedBackAndPlayed) {
    OpenWithRows(3, 1);
    Deliver('j', Rec("1|A.TXT|"));
    ASSERT_FALSE(host_->sent.empty());
    EXPECT_EQ(host_->sent.back().msg, long(WM_HOSTEVENT));
    EXPECT_EQ(host_->sent.back().wParam, WPARAM('j'));

    Ctrl()->PlayMedia("SONG.RA");
    EXPECT_EQ(host_->sent.back().msg, long(RegisterWindowMessage("WM_EXECREALAUDIO")));

    std::vector<platform::ProgramStart> started;
    platform::SetProgramStarter([&](const platform::ProgramStart& start) {
        started.push_back(start);
        return 1;
    });
    Ctrl()->PlayMedia("CLIP.VIV"); // no player program installed: nothing starts
    EXPECT_THAT(started, IsEmpty());
    const std::string exeDir = temp_.Write("bin/Vivo", "#!").parent_path().string();
    host_->profile[{"Path", "ExeDir"}] = exeDir;
    Ctrl()->PlayMedia("CLIP.VIV");
    Ctrl()->PlayMedia("../CLIP.VIV");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, exeDir + "/Vivo");
    EXPECT_EQ(started[0].arguments.at(0), "-fCLIP.VIV");
}

} // namespace
} // namespace listtest
