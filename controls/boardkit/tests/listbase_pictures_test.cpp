// listbase_pictures_test.cpp: an item's pictures through the list base: the counts and sizes of the
// item information, stepping down through three pictures and past either end, a cached picture shown
// without a request, and media names handed back and played.
#include "controls/boardkit/listbase/operator_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "platform/core/messages.h"
#include "platform/files/program_starter.h"
#include "veskutil/bufferparser.h"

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

TEST_F(PictureTest, AHugeCountIsCappedAndACachedPictureNeedsNoRequest) {
    OpenWithRows(3, 1);
    Select({0}); // key 3
    ItemInformation("Y|100000|1 2|3 4|");
    TakeRequests();
    temp_.Write("TOP.BBS2_3_256_255.JPG", "jpeg bytes");
    Ctrl()->NextPicture();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    Ctrl()->NextPicture();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|3|255|"));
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
    EXPECT_EQ(started[0].arguments.at(1), "CLIP.VIV");
}

} // namespace
} // namespace listtest
