// listbase_item_test.cpp: reading items through the list base: the item text in pieces into both
// panes, the cache with its notice, combined items, stepping at the ends, deleting, downloads with
// the viewer hand-over, the voice prompts and the files the control leaves behind.
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <gmock/gmock.h>

namespace listtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Fixture for reading items: ReadItem plays both the member who opens a row and the host that
// answers. The other helpers read back the two panes and the silent sound sink, or make a wave
// file in the temporary folder.
class ItemTest : public ListBaseTest {
protected:
    // Opens row `row` and delivers its text in the given pieces, the last with 'G'.
    void ReadItem(int row, const std::vector<std::string>& pieces) {
        // The selection comes first because OnListOpen asks for whatever rows are selected at that
        // moment.
        Select({row});
        Ctrl()->OnListOpen();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Every piece but the last goes with 'E', so three pieces arrive as E, E, G. With an
            // empty vector nothing is delivered and the item stays asked for.
            Deliver('O', pieces[i], i + 1 == pieces.size() ? 'G' : 'E');
        }
    }
    std::string HeaderText() const { return Ctrl()->HeaderPane()->toPlainText().toStdString(); }
    std::string BodyText() const { return Ctrl()->TextPane()->toPlainText().toStdString(); }
    // The wave files the silent sink was asked to play.
    std::vector<std::string> Played() const { return sounds_->Lines(); }
    // A wave file the prompts can name.
    std::string Wave(const char* name) {
        // The length is given explicitly because the header holds zero bytes; without it the
        // string would end at the first of them. The header ends with a data length of zero, so
        // the file holds no samples.
        const std::string riff(
            "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\0\0\0\0",
            44);
        return temp_.Write(std::string("voice/") + name, riff).string();
    }
};

TEST_F(ItemTest, TextWithTheMarkerSplitAcrossPiecesFillsBothPanes) {
    OpenWithRows();
    // Two joins are tested at once: the marker is cut after its fourth character, and the CR and
    // LF that end "line one" arrive in different pieces. Handling each piece alone would miss the
    // marker or count the line end twice.
    ReadItem(0, {"Title\r\nWriter\r\n&#/~", "$};&\r\nline one\r", "\nline two"});
    EXPECT_FALSE(Ctrl()->IsListMode());
    // Each complete line is shown with a leading blank. The marker's own line leaves an empty one
    // behind, hence the third line with nothing but its blank.
    EXPECT_EQ(HeaderText(), " Title\n Writer\n \n");
    // The last line, shown as the remainder, has no blank of its own.
    EXPECT_EQ(BodyText(), " line one\nline two");
    // A lock still held after the last piece would leave the host blocked, so reading has to give
    // back what it took.
    EXPECT_FALSE(host_->AnyLockHeld());
    const std::vector<std::string> requests = TakeRequests();
    EXPECT_THAT(requests, ElementsAre("U:RET|IMG|1|30|"));
    // The status pane said the text was asked for and then that it arrived.
    const auto panes = host_->EventsOf(9);
    ASSERT_GE(panes.size(), 2u);
}

TEST_F(ItemTest, AnItemReadAgainComesFromTheCacheWithOnlyTheNotice) {
    OpenWithRows();
    // The text ends with a line feed, so there is no remainder and both body lines get their
    // leading blank, also when they are shown again from the cache.
    ReadItem(0, {"Head\n&#/~$};&\nbody one\nbody two\n"});
    // Drops the request for key 30, so that the next check sees only what the step asks for.
    TakeRequests();
    // Step to the next item: the one left is cached under its key.
    Ctrl()->RequestItem(+1);
    // Keys fall as rows go down, so one step forward from key 30 asks for 29.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|IMG|1|29|"));
    EXPECT_TRUE(fs::exists(temp_.path() / "TOP.BBS2_1_30.TXT"));
    // The second item is completed before stepping back, so the control is not left waiting for
    // text when it turns to the cached one.
    Deliver('O', "other\n", 'G');
    Ctrl()->RequestItem(-1);
    // The lone "5:" is the notice. A further "U:RET" here would mean that the cache was not used.
    EXPECT_THAT(TakeRequests(), ElementsAre("5:"));
    EXPECT_EQ(HeaderText(), " Head\n \n");
    EXPECT_EQ(BodyText(), " body one\n body two\n");
}

TEST_F(ItemTest, SeveralRowsAreAskedAsOneKeyListAndNeverCached) {
    OpenWithRows();
    Select({0, 1, 2});
    Ctrl()->OnListOpen();
    // Keys 30, 29 and 28 are adjacent and are folded into the range 30-28. Unlike the request for
    // a single item, this one has no IMG field.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|1|30-28|"));
    Deliver('O', "a\n&#/~$};&\ncombined\n", 'G');
    // Leaving the item is the step after which a cache file could be there, so the folder is
    // checked only afterwards.
    Ctrl()->BackToList();
    EXPECT_TRUE(Ctrl()->IsListMode());
    EXPECT_FALSE(fs::exists(temp_.path() / "TOP.BBS2_1_28.TXT"));
    // The check by name covers just one key. The loop also catches a combined text stored under
    // some other name.
    for (const auto& entry : fs::directory_iterator(temp_.path())) {
        EXPECT_NE(entry.path().extension(), ".TXT") << entry.path();
    }
}

TEST_F(ItemTest, SteppingPastEitherEndAsksOrSays) {
    OpenWithRows(3, 1);
    ReadItem(2, {"last\n"});
    TakeRequests();
    // The last row: the member is asked whether to fetch the next list.
    prompts_->QueueReply(platform::IDNO);
    Ctrl()->RequestItem(+1);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kListEndAsk);
    EXPECT_THAT(TakeRequests(), IsEmpty());
    ReadItem(0, {"first\n"});
    TakeRequests();
    // At the first row the member is only told, so no reply is queued here.
    Ctrl()->RequestItem(-1);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kListStart);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(ItemTest, DeleteThenTheHostsAnswerClearsTheCacheAndReloads) {
    OpenWithRows();
    // One file belongs to the deleted key 30 and one to key 7, which is not selected. Both have to
    // go, since the host's answer clears the cache of the whole page.
    temp_.Write("TOP.BBS2_1_30.TXT", "x");
    temp_.Write("TOP.BBS2_1_7.TXT", "x");
    Select({0});
    prompts_->QueueReply(platform::IDYES);
    Ctrl()->OnCommandId(152);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kDeleteSelectedAsk);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:D|1|30|"));
    Deliver('K', Rec("D|1|"));
    EXPECT_FALSE(fs::exists(temp_.path() / "TOP.BBS2_1_30.TXT"));
    EXPECT_FALSE(fs::exists(temp_.path() / "TOP.BBS2_1_7.TXT"));
    // The list is asked for again after the host confirms, and the rows stay empty until it
    // arrives.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|1 |0|30|"));
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(ItemTest, DownloadNowHandsTheFileToTheViewerAndTheBasketDoesNot) {
    const fs::path down = temp_.path() / "down";
    fs::create_directories(down);
    host_->profile[{"Path", "DownDir"}] = down.string();
    host_->profile[{"Prompt Voice", "Use"}] = "1";
    const std::string downWave = Wave("down.wav");
    const std::string errorWave = Wave("error.wav");
    host_->profile[{"Prompt Voice", "File Download Wave File"}] = downWave;
    host_->profile[{"Prompt Voice", "File UpDown Error Wave File"}] = errorWave;
    const std::string file = temp_.Write("down/game.zip", "zip").string();
    OpenWithRows();
    Select({1});
    // Accepting the dialog untouched takes its preset choice, which is to download now.
    WithModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); },
              [&] { Ctrl()->OnCommandId(153); });
    EXPECT_THAT(TakeRequests(), ElementsAre("U:DOWN|1|29|"));
    const auto shows = std::count_if(host_->sent.begin(), host_->sent.end(),
                                     [](const auto& m) { return m.msg == long(WM_SHOWTRANSFERDLG); });
    EXPECT_EQ(shows, 1);
    Deliver('M', Rec("T|" + file + "|"));
    // This has to be an ASSERT: the next lines treat wParam as a pointer, which holds only for the
    // viewer message.
    ASSERT_EQ(host_->sent.back().msg, long(WM_VIEWEROPEN));
    char* path = reinterpret_cast<char*>(host_->sent.back().wParam);
    EXPECT_EQ(std::string(path), fs::canonical(file).string());
    // The path travels as an array made with new[], and whoever receives the message owns it. The
    // test stands in for the viewer and so has to free it.
    delete[] path;
    EXPECT_THAT(Played(), ElementsAre("wave " + host_->profile[{"Prompt Voice", "File Download Wave File"}] +
                                      " async"));

    // Into the basket: the basket flag, no transfer window, no viewer.
    sounds_->Clear();
    Select({2});
    WithModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("211")->click(); },
              [&] { Ctrl()->OnCommandId(153); });
    EXPECT_THAT(TakeRequests(), ElementsAre("U:DTOBAG|1|28|"));
    ASSERT_FALSE(host_->EventsOf(13).empty());
    // The count is taken after the request, so any message added later can only come from the
    // finished transfer.
    const std::size_t sent = host_->sent.size();
    Deliver('M', Rec("T|" + file + "|"));
    EXPECT_EQ(host_->sent.size(), sent);
    // The sink was cleared before this part, so the one entry is the basket's own: the prompt is
    // still played although no viewer opens.
    EXPECT_EQ(Played().size(), 1u);

    // A failed transfer plays the error prompt; a path outside the download folders opens nothing.
    WithModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); },
              [&] { Ctrl()->OnCommandId(153); });
    Deliver('M', Rec("F|" + file + "|"));
    EXPECT_EQ(Played().back(), "wave " + errorWave + " async");
    TakeRequests();
    WithModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); },
              [&] { Ctrl()->OnCommandId(153); });
    TempFolder elsewhere;
    const fs::path outside = elsewhere.Write("elsewhere.zip", "x");
    // The viewer message of the first download is still in the list, so only messages after this
    // point are searched.
    const std::size_t before = host_->sent.size();
    Deliver('M', Rec("T|" + outside.string() + "|"));
    for (std::size_t i = before; i < host_->sent.size(); ++i) {
        EXPECT_NE(host_->sent[i].msg, long(WM_VIEWEROPEN));
    }
}

TEST_F(ItemTest, PromptsFollowTheUseSwitch) {
    const std::string wave = Wave("show.wav");
    for (const char* use : {"0", "", "1"}) {
        sounds_->Clear();
        // Each round gets a fresh host whose profile is filled before the control opens, so no
        // setting from the round before carries over.
        host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
        host_->profile[{"Path", "TempDir"}] = temp_.path().string();
        host_->profile[{"Prompt Voice", "Use"}] = use;
        host_->profile[{"Prompt Voice", "Content Display Wave File"}] = wave;
        // The count belongs to the old host's request list; kept, it would skip the first requests
        // of the new one.
        requestsSeen_ = 0;
        OpenWithRows(3, 1);
        ReadItem(0, {"x\n"});
        // Only "1" turns the prompts on; an empty entry counts as off, just like "0".
        EXPECT_EQ(Played().size(), std::string(use) == "1" ? 1u : 0u) << "Use '" << use << "'";
    }
}

TEST_F(ItemTest, DestructionDeletesOnlyThePagesFilesAndEnablesTheFrame) {
    OpenWithRows();
    temp_.Write("TOP.BBS2_1_5.TXT");
    temp_.Write("_TOP.BBS2_1.IDX");
    temp_.Write("OTHER_1_5.TXT");
    temp_.Write("_OTHER_1.IDX");
    TempFolder outside;
    // A link inside the folder carries a name that matches the page, but its target lies outside.
    // Cleaning up must not reach through it.
    fs::create_symlink(outside.Write("TOP.BBS2_9_9.TXT"), temp_.path() / "TOP.BBS2_9_9.TXT");
    auto& sent = host_->sent;
    host_->Destroy();
    Pump();
    EXPECT_FALSE(fs::exists(temp_.path() / "TOP.BBS2_1_5.TXT"));
    EXPECT_FALSE(fs::exists(temp_.path() / "_TOP.BBS2_1.IDX"));
    EXPECT_TRUE(fs::exists(temp_.path() / "OTHER_1_5.TXT"));
    EXPECT_TRUE(fs::exists(temp_.path() / "_OTHER_1.IDX"));
    EXPECT_TRUE(fs::exists(outside.path() / "TOP.BBS2_9_9.TXT"));
    ASSERT_FALSE(sent.empty());
    // The frame is enabled as the very last message, with 1 in wParam, so that it does not stay
    // disabled once the control is gone.
    EXPECT_EQ(sent.back().target, 2);
    EXPECT_EQ(sent.back().msg, long(WM_ENABLEFRAME));
    EXPECT_EQ(sent.back().wParam, 1u);
}

TEST_F(ItemTest, HostNamesThatCouldLeaveTheFolderAreNeverCached) {
    // The page name becomes part of the cache file's name, so it is set to one with a parent step
    // and a wildcard before the control opens.
    node_.m_strPage = "../x*";
    OpenWithRows();
    ReadItem(0, {"a\n"});
    Ctrl()->BackToList();
    EXPECT_TRUE(fs::is_empty(temp_.path()));
    // With the name used as it stands, "../x*" and key 30 would give a file one level above the
    // temporary folder.
    EXPECT_FALSE(fs::exists(temp_.path().parent_path() / "x*_1_30.TXT"));
}

} // namespace
} // namespace listtest
