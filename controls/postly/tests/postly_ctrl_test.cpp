// postly_ctrl_test.cpp: the mail control as the frame meets it: POSTLY.OCX registered and created
// by class id in a recording host, driven through its dispatch ids with host deliveries played into
// the service-data ring. Modes and tool bars, the host lock, the open sequence with the banner, the
// tabs and delete marks, searches, the first page's cache files, closing, and the banner's picture.
#include "controls/postly/tests/postly_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace postly_test;

// Each case builds a fresh control in one mode and compares the whole tab row and, for the list
// modes 5 and 6, the exact set of visible buttons. Mode 6 differs from mode 5 in its first tab and
// in lacking buttons 153 to 156 and 158. Modes 7 and 8 must hide the letter list, the banner and
// the list tool bar.
TEST_F(PostlyCtrlTest, ModesShowTheirTabsAndListButtons) {
    const struct {
        int mode;
        std::vector<const char*> tabs;
        bool list;
        std::vector<int> buttons;
    } cases[] = {
        {5,
         {postly::kTabServiceNew, postly::kTabRead, postly::kTabReplied},
         true,
         {151, 152, 153, 154, 155, 156, 157, 158, 159, 160}},
        {6,
         {postly::kTabInternetNew, postly::kTabRead, postly::kTabReplied},
         true,
         {151, 152, 157, 159, 160}},
        {7, {postly::kTabServiceWrite, postly::kTabMultimedia}, false, {}},
        {8, {postly::kTabInternetWrite, postly::kTabMultimedia}, false, {}},
    };
    for (const auto& c : cases) {
        Create(c.mode);
        CMailTabCtrl* tabs = Ctrl().TabStrip();
        // This has to stop the test on a mismatch, because the loop below indexes c.tabs with the
        // control's own tab count.
        ASSERT_EQ(tabs->GetItemCount(), static_cast<int>(c.tabs.size())) << c.mode;
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            EXPECT_EQ(tabs->GetItemText(i), platform::FromCp949(c.tabs[static_cast<std::size_t>(i)]))
                << c.mode;
        }
        EXPECT_EQ(Ctrl().LetterList()->isVisible(), c.list) << c.mode;
        // The banner is called through in modes 7 and 8 as well, so there it must exist and be
        // hidden, not be null.
        EXPECT_EQ(Ctrl().Banner()->isVisible(), c.list) << c.mode;
        if (c.list) {
            EXPECT_EQ(VisibleButtons(), c.buttons) << c.mode;
            Ctrl().grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_mode" +
                                                      std::to_string(c.mode) + "_empty.png"));
        } else {
            EXPECT_FALSE(Ctrl().ListToolBar()->isVisible()) << c.mode;
        }
        // Create runs again on the next pass with another mode, so the control of this pass has to
        // go first.
        host.Destroy();
    }
}

TEST_F(PostlyCtrlTest, TheSmallToolBarIsReadAndTheSwitchIsWrittenBack) {
    // The setting is in the profile before Create, so the control comes up small. Each 32799
    // command then flips the size and writes the new state back: "1" to "0" to "1".
    host.profile[{"Boardkit Toolbar Size", "IsSmall"}] = "1";
    Create(5);
    EXPECT_EQ(Ctrl().ButtonSize(), QSize(24, 22));
    Ctrl().SendMessage(WM_COMMAND, 32799, 0);
    EXPECT_EQ(Ctrl().ButtonSize(), QSize(55, 36));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((host.profile[{"Boardkit Toolbar Size", "IsSmall"}]), "0");
    Ctrl().SendMessage(WM_COMMAND, 32799, 0);
    EXPECT_EQ(Ctrl().ButtonSize(), QSize(24, 22));
    EXPECT_EQ((host.profile[{"Boardkit Toolbar Size", "IsSmall"}]), "1");
}

// Follows lock 7 through one request and its reply. Buttons and printing must both follow the
// lock, being off between the two and on again once the reply is in.
TEST_F(PostlyCtrlTest, WhileTheLockIsHeldButtonsAndPrintingAreOff) {
    Create(5);
    Deliver('6');
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U ADIMGINFO|"}));
    EXPECT_TRUE(host.LockHeld(7));
    // The button states are checked after an idle update passed in through RecvMsg, both here and
    // after the reply. Without that step the test would look at the states of the last update.
    host.Call(dispidPostlyRecvMsg, LONG{WM_IDLEUPDATECMDUI}, WPARAM{0}, LPARAM{0}, short{1});
    for (int id = 151; id <= 160; ++id) {
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    }
    EXPECT_EQ(Int(host.Call(dispidPostlyIsPrintable)), 0);
    Deliver('P', {"AD||||"}); // the reply releases the lock
    EXPECT_FALSE(host.LockHeld(7));
    host.Call(dispidPostlyRecvMsg, LONG{WM_IDLEUPDATECMDUI}, WPARAM{0}, LPARAM{0}, short{1});
    EXPECT_TRUE(ButtonEnabled(151));
    EXPECT_EQ(Int(host.Call(dispidPostlyIsPrintable)), 1);
}

TEST_F(PostlyCtrlTest, TheFramesStopFreesTheButtonsOfARequestLeftUnanswered) {
    Create(5);
    Deliver('6');
    ASSERT_TRUE(host.LockHeld(7));
    host.Call(dispidPostlyRecvMsg, LONG{WM_IDLEUPDATECMDUI}, WPARAM{0}, LPARAM{0}, short{1});
    EXPECT_FALSE(ButtonEnabled(151));
    // Nothing is delivered to the control here. The next idle update and IsPrintable must
    // therefore take their answer from the host's lock, since a flag cleared by a reply would stay
    // set.
    host.locks = {}; // the frame's Stop frees every lock
    host.Call(dispidPostlyRecvMsg, LONG{WM_IDLEUPDATECMDUI}, WPARAM{0}, LPARAM{0}, short{1});
    EXPECT_TRUE(ButtonEnabled(151));
    EXPECT_EQ(Int(host.Call(dispidPostlyIsPrintable)), 1);
}

// Plays a full opening by hand, one host delivery at a time: banner notice, notices, columns, then
// letters split over two frames. The leading mark of a letter row picks its tab: none for tab 0,
// "*" for tab 1 and ">" for tab 2.
TEST_F(PostlyCtrlTest, AMailboxOpensInOrderAndSplitsItsRowsIntoTheTabs) {
    root.Write("IMAGEON/ad.jpg", Jpeg(QSize(320, 64), qRgb(200, 0, 0), false).toStdString());
    // The stored stamp 0012010000 is later than the 0011300000 that the notice below carries, so
    // the picture on disk counts as fresh and no picture request may appear in the transcript.
    root.Write("TIME/AD.TIM", "0012010000");
    Create(5);
    Deliver('6');
    Deliver('P', {"AD|MAIL.EVENT|ad.jpg|0011300000|"});
    // A fresh stored picture shows from the disk; the notices follow at once.
    EXPECT_EQ(Ctrl().Banner()->Picture().pixel(10, 10) & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFF);
    Deliver('L', {"L|A|1|0|30|", "|first notice|", "\x04"});
    // The header reply opens with a line that is no header and must not upset the parsing. Its "S"
    // line names three columns; the list ends up with four, as the status column comes before
    // them.
    Deliver('L', {"junk|", "H|1|x|x|x|x|x|", "5|0|", "1|5|8|20|",
                  "S|" + kNumber + "|" + kWriter + "|" + kSubject + "|"});
    // Rows over two frames: the first leaves the list as it was and keeps the lock.
    Deliver('L', {"|10|kim|new ten|", "*|9|lee|read nine|"}, 'E');
    EXPECT_EQ(Ctrl().LetterList()->GetItemCount(), 0);
    EXPECT_TRUE(host.LockHeld(7));
    Deliver('L', {">|7|choi|replied|", "|5|kang|new five|", "\x04"});
    EXPECT_FALSE(host.LockHeld(7));
    // Four requests in a fixed order: banner, notices, columns, letters. The comparison covers the
    // whole transcript, so an extra or repeated request fails it too.
    EXPECT_EQ(Transcript(),
              (std::vector<std::string>{"U ADIMGINFO|", "L L|A|1|0|30|", "L H|1|1|", "L L|1|1 |0|30|"}));
    EXPECT_EQ(Ctrl().NoticeList()->GetItemCount(), 1);
    EXPECT_EQ(Ctrl().NoticeList()->GetCellText(0, 1), "first notice");

    CMailListCtrl* list = Ctrl().LetterList();
    ASSERT_EQ(list->GetColumnCount(), 4);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetCellText(0, 1), "10");
    EXPECT_EQ(list->GetItemImage(0), 0);
    Ctrl().grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_list_mode5.png"));

    const struct {
        int tab;
        std::vector<std::string> keys;
        int image;
    } tabs[] = {{1, {"9"}, 1}, {2, {"7"}, 2}, {0, {"10", "5"}, 0}};
    // The tabs are visited as 1, 2, 0. Tab 0 is current at the start, and QTabBar reports no
    // change when set to the index it already has, so it is left and then returned to. Ending
    // there also puts letter 10 by kim back in row 0 for the writer lookup below.
    for (const auto& t : tabs) {
        Ctrl().TabStrip()->findChild<QTabBar*>()->setCurrentIndex(t.tab);
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(t.keys.size())) << t.tab;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            EXPECT_EQ(list->GetCellText(row, 1), t.keys[static_cast<std::size_t>(row)]) << t.tab;
            EXPECT_EQ(list->GetItemImage(row), t.image) << t.tab;
        }
    }
    // The writer's ID comes from the column titled "등록자".
    std::string id;
    EXPECT_TRUE(Ctrl().GetItemUserId(id));
    EXPECT_EQ(id, "kim");
}

// Marks are kept by letter number, not by row. Row 1 of tab 0 is letter 8, so its mark image 3
// must come back after the list has been refilled for another tab and back again.
TEST_F(PostlyCtrlTest, DeleteMarksTheSelectionAndTheMarkStaysAcrossTabs) {
    platform::PromptRecorder prompts;
    OpenMailbox();
    CMailListCtrl* list = Ctrl().LetterList();
    ASSERT_EQ(list->GetItemCount(), 4); // 10, 8, 5, 4
    SelectRows({1});
    QTest::keyClick(list, Qt::Key_Delete);
    Pump();
    EXPECT_EQ(list->GetItemImage(1), 3);
    EXPECT_TRUE(Ctrl().Protocol().Marks().Contains(8));
    Ctrl().TabStrip()->findChild<QTabBar*>()->setCurrentIndex(1);
    Ctrl().TabStrip()->findChild<QTabBar*>()->setCurrentIndex(0);
    EXPECT_EQ(list->GetItemImage(1), 3);
    // Delete again unmarks; Delete with nothing selected says so.
    SelectRows({1});
    QTest::keyClick(list, Qt::Key_Delete);
    Pump();
    EXPECT_FALSE(Ctrl().Protocol().Marks().Contains(8));
    EXPECT_EQ(list->GetItemImage(1), 0);
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_Delete);
    Pump();
    // Exactly one prompt in the whole test up to here: marking and unmarking ask nothing, and the
    // one Delete without a selection gives the message.
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{postly::kNoSelection}));
    // Ctrl+A selects every row; marking all marks the other tabs' letters too.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    for (int row = 0; row < list->GetItemCount(); ++row) {
        EXPECT_TRUE(list->IsRowSelected(row));
    }
    Ctrl().SendMessage(WM_COMMAND, 32802, 0);
    // The order is that of the tabs, not of the numbers: 10, 8, 5, 4 from tab 0, then 9 from tab 1
    // and 7 from tab 2.
    EXPECT_EQ(Ctrl().Protocol().Marks().Joined(), "10,8,5,4,9,7");
}

// Rows whose numbers fall by one are joined with a dash. From 10, 8, 5, 4 only 5 and 4 are one
// apart, which gives "10,8,5-4"; a single row stays a plain number.
TEST_F(PostlyCtrlTest, SelectedLetterNumbersJoinIntoRanges) {
    OpenMailbox();
    // Tab 0 holds 10, 8, 5, 4: 10 and 8 are no neighbours.
    SelectRows({0, 1, 2, 3});
    EXPECT_EQ(Ctrl().GetSelectedKeys(true), "10,8,5-4");
    SelectRows({2});
    EXPECT_EQ(Ctrl().GetSelectedKeys(true), "5");
    SelectRows({1, 3});
    // Rows 1 and 3 hold letters 8 and 4. The last row given to SelectRows is the current one, so
    // the answer is 4 although two rows are selected.
    EXPECT_EQ(Ctrl().GetSelectedKeys(false), "4") << "without several, the current row";
}

TEST_F(PostlyCtrlTest, SearchesAskTheHostAnewAndTheDateDialogWarns) {
    platform::PromptRecorder prompts;
    OpenMailbox();
    host.requests.clear();
    // The answer is set up before the command is sent, because the command runs the dialog and it
    // is this lambda that fills it in and closes it.
    AnswerDialog([](QWidget* dialog) {
        dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_search.png"));
        dialog->findChild<QLineEdit*>("204")->setText(QStringLiteral("hello"));
        static_cast<CDialog*>(dialog)->OnOK();
    });
    Ctrl().SendMessage(WM_COMMAND, 32781, 0);
    AnswerDialog([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("204")->setText(QStringLiteral("someone"));
        static_cast<CDialog*>(dialog)->OnOK();
    });
    Ctrl().SendMessage(WM_COMMAND, 32783, 0);
    AnswerDialog([](QWidget* dialog) { static_cast<CDialog*>(dialog)->OnCancel(); });
    Ctrl().SendMessage(WM_COMMAND, 32781, 0);
    // Three commands leave two requests, as the cancelled dialog sends nothing. The digit before
    // the text tells the kinds of search apart, 2 and 5 here, and the second one sends its text in
    // capitals.
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U L|1|2 hello|0|30|", "U L|1|5 SOMEONE|0|30|"}));
    // No reply has been delivered since the searches, so the list must have been emptied when they
    // were asked, not when an answer came.
    EXPECT_EQ(Ctrl().LetterList()->GetItemCount(), 0);

    // The date dialog: month 13 keeps it open with a warning; a good date searches by day.
    AnswerDialog([&prompts](QWidget* dialog) {
        dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_date.png"));
        const auto field = [dialog](const char* id) { return dialog->findChild<CPicEdit*>(id); };
        // A failing ASSERT in here leaves the lambda, not the test.
        ASSERT_NE(field("208"), nullptr);
        field("208")->SetData("13", 0, FALSE, FALSE);
        static_cast<CDialog*>(dialog)->OnOK();
        EXPECT_TRUE(dialog->isVisible());
        // The recorder has run since the start of the test, so a count of one also shows that the
        // text searches and the cancel raised no prompt.
        ASSERT_EQ(prompts.Shown().size(), 1u);
        EXPECT_EQ(prompts.Shown()[0].type & platform::MB_ICONMASK, platform::MB_ICONWARNING);
        // The dialog is still the same one. Year 98, month 07 and day 05 are joined to 980705 in
        // the request checked below.
        field("206")->SetData("98", 0, FALSE, FALSE);
        field("208")->SetData("07", 0, FALSE, FALSE);
        field("209")->SetData("05", 0, FALSE, FALSE);
        static_cast<CDialog*>(dialog)->OnOK();
    });
    Ctrl().SendMessage(WM_COMMAND, 32778, 0);
    EXPECT_EQ(host.requests.back().text, "L|1|6 980705|0|30|");
}

// Command 158 asks for the first page and clears its cache files from TEMP. Names are matched
// without regard to case, so mail2.txt goes along with MAIL1.TXT, MAIL.1_a.txt and MAIL.1_b.
// MAIL.2_a.htm belongs to another page's prefix and stays.
TEST_F(PostlyCtrlTest, TheFirstPageDeletesOnlyItsPagesCacheFiles) {
    OpenMailbox();
    host.requests.clear();
    const auto temp = root.path() / "TEMP";
    for (const char* name :
         {"MAIL1.TXT", "mail2.txt", "MAIL.1_a.txt", "MAIL.1_b", "MAIL.2_a.htm", "OTHER.TXT", "letter.htm"}) {
        root.Write(std::string("TEMP/") + name);
    }
    // The directory and the link both carry the MAIL.1_ prefix yet must survive: a matching name
    // alone is not enough, the entry has to be a regular file itself.
    std::filesystem::create_directories(temp / "MAIL.1_dir.d");
    const auto outside = root.Write("keep/MAIL.1_target.txt");
    std::filesystem::create_symlink(outside, temp / "MAIL.1_link.txt");
    Ctrl().SendMessage(WM_COMMAND, 158, 0);
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U L|1|1 |0|30|"}));
    // A directory iterator gives its entries in no fixed order, so the names go into a set before
    // they are compared.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp)) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{"MAIL.2_a.htm", "OTHER.TXT", "letter.htm", "MAIL.1_dir.d",
                                           "MAIL.1_link.txt"}));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

// Covers both answers to the delete question on closing. Yes sends the marked letters and holds
// the exit event back until the host has confirmed. No sends nothing, and the exit comes with a
// second close that runs from the message queue.
TEST_F(PostlyCtrlTest, ClosingWithMarksDeletesThemOnYesAndEndsOnTheSecondCloseAfterNo) {
    platform::PromptRecorder prompts(platform::IDYES);
    OpenMailbox();
    host.requests.clear();
    SelectRows({0, 1});
    Ctrl().SendMessage(WM_COMMAND, 157, 0);
    Ctrl().SendMessage(WM_COMMAND, 160, 0);
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U D|1|10,8|"}));
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
    // The confirmation of the delete is what lets the close go on. Before it there must be no exit
    // event, or the mailbox would end with its request still open.
    Deliver('K', {"D|1|OK||"});
    Pump();
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceExit).size(), 1u);
    host.Destroy();
    // The exit event of the first half would otherwise be counted again in the size check of the
    // second half.
    host.events.clear();

    platform::PromptRecorder noPrompts(platform::IDNO);
    OpenMailbox();
    host.requests.clear();
    SelectRows({2});
    Ctrl().SendMessage(WM_COMMAND, 157, 0);
    Ctrl().SendMessage(WM_COMMAND, 160, 0);
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
    Pump(); // the second close
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceExit).size(), 1u);
    // One question in all, so the second close must not ask again.
    EXPECT_EQ(noPrompts.Texts(), (std::vector<std::string>{postly::kConfirmDelete}));
}

// No picture or stamp is stored here, so the banner notice leads to a 'b' request for the file.
// The host then reports progress: "A" opens the file, "C" gives the offset reached so far, and "B"
// ends it, upon which the file is closed and the notices are asked for.
TEST_F(PostlyCtrlTest, AStaleBannerIsAskedForAndFedInBlocksAsItArrives) {
    Create(5);
    Deliver('6');
    Deliver('P', {"AD|MAIL.EVENT|big.jpg|0011300000|"});
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[1].letter, 'b');
    EXPECT_EQ(host.requests[1].text, "ADIMG|big.jpg");
    EXPECT_FALSE(host.LockHeld(7)) << "the picture request takes no lock";

    QByteArray bytes = Jpeg(QSize(320, 64), 0, true);
    // The picture must be larger than 4096 bytes so that both "C" offsets lie inside it and some
    // data is left for the "B" step. The height grows with the shortfall: at 4000 bytes it is 64 +
    // 2000 / 40 = 114 rows.
    while (bytes.size() < 6000) {
        bytes = Jpeg(QSize(320, 64 + static_cast<int>(6000 - bytes.size()) / 40), 0, true);
    }
    const auto file = root.Write("IMAGEON/big.jpg", bytes.toStdString());
    const std::string path = file.string();
    Deliver('b', {"A|" + path + "|0|"});
    // The whole file is on disk already, so these positions show that the control reads no further
    // than the offset each message names. A position of -1 means the file is not open.
    EXPECT_EQ(OpenFilePosition(file), 0);
    Deliver('b', {"C|" + path + "|2048|"});
    EXPECT_EQ(OpenFilePosition(file), 2048);
    Deliver('b', {"C|" + path + "|4096|"});
    EXPECT_EQ(OpenFilePosition(file), 4096);
    Deliver('b', {"B|" + path + "|" + std::to_string(bytes.size()) + "|"});
    EXPECT_EQ(OpenFilePosition(file), -1);
    EXPECT_FALSE(Ctrl().Banner()->Picture().isNull());
    EXPECT_EQ(host.requests.back().text, "L|A|1|0|30|");
    Ctrl().grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_banner_jpeg.png"));
}

// Two ways past the picture: a name with a path in it is never requested, and a delivered path
// outside the picture folder is never opened. In both cases the opening must carry on with the
// notices, or the mailbox would stay stuck at the banner.
TEST_F(PostlyCtrlTest, BannerNoticesOutsideThePictureFolderSkipTheBanner) {
    Create(5);
    Deliver('6');
    Deliver('P', {"AD|MAIL.EVENT|../x.jpg|0011300000|"});
    EXPECT_EQ(host.requests.back().text, "L|A|1|0|30|") << "a name that is no plain name asks no picture";
    EXPECT_EQ(Ctrl().Banner(), nullptr);

    host.Destroy();
    // The checks below look at the last request, so those of the first half are dropped to keep an
    // old one from passing as new.
    host.requests.clear();
    Create(5);
    Deliver('6');
    Deliver('P', {"AD|||0011300000|"});
    EXPECT_EQ(host.requests.back().text, "ADIMG|") << "an empty name asks with the keyword alone";
    const auto outside = root.Write("elsewhere/x.jpg", "data");
    Deliver('b', {"A|" + outside.string() + "|0|"});
    EXPECT_EQ(OpenFilePosition(outside), -1);
    EXPECT_EQ(host.requests.back().text, "L|A|1|0|30|");
}

TEST_F(PostlyCtrlTest, TheOldDefaultFoldersStandForTheInstallRootsFolders) {
    // With both profile entries gone the control falls back on its default folders. The file opens
    // only if the default picture folder resolves to the one holding the delivered path, so
    // position 0 after "A" is the proof.
    host.profile.erase({"Path", "ImageOnDir"});
    host.profile.erase({"Path", "TimeDir"});
    Create(5);
    Deliver('6');
    Deliver('P', {"AD|MAIL.EVENT|loginadv.gif|9901010000|"});
    // The picture folder is the install root's IMAGEON (the program folder's parent's).
    const std::filesystem::path picture = lumo::test::StageRoot() + "/IMAGEON/loginadv.gif";
    Deliver('b', {"A|" + picture.string() + "|0|"});
    EXPECT_EQ(OpenFilePosition(picture), 0);
    // The size given here is 0, and still the picture has to load as an animation, so the end of
    // the file is not taken from this field.
    Deliver('b', {"B|" + picture.string() + "|0|"});
    EXPECT_EQ(OpenFilePosition(picture), -1);
    ASSERT_NE(Ctrl().Banner(), nullptr);
    EXPECT_TRUE(Ctrl().Banner()->IsAnimated());
}

TEST_F(PostlyCtrlTest, AnAnimatedBannerStepsEvery50MsAndAClickGoesToItsPage) {
    std::vector<QImage> frames;
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        QImage frame(320, 64, QImage::Format_RGB32);
        frame.fill(colour);
        frames.push_back(frame);
    }
    const auto file = root.path() / "IMAGEON" / "anim.gif";
    ASSERT_TRUE(gif::WriteAnimatedGif(QString::fromStdString(file.string()), frames, 50));
    Create(5);
    Deliver('6');
    Deliver('P', {"AD|MAIL.EVENT|anim.gif|0011300000|"});
    Deliver('b', {"A|" + file.string() + "|0|"});
    Deliver('b', {"B|" + file.string() + "|0|"});
    CAdBannerWnd* banner = Ctrl().Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsAnimated());
    // Samples the middle of the 320 by 64 picture. The mask drops the alpha byte so that the value
    // compares with a plain RGB number.
    const auto colour = [banner] { return banner->grab().toImage().pixel(160, 32) & 0xFFFFFF; };
    // The first frame shows at once; the frames then follow on the 50 ms steps of the clock only.
    EXPECT_EQ(colour(), 0xFF0000u);
    // Handling pending messages without moving the clock must leave the first frame in place,
    // which shows that the animation runs on the test clock and not on real time.
    Pump();
    EXPECT_EQ(colour(), 0xFF0000u);
    int changes = 0;
    QRgb last = colour();
    for (int step = 0; step < 12; ++step) {
        clock.Advance(50);
        Pump();
        const QRgb now = colour();
        EXPECT_TRUE(now == 0xFF0000u || now == 0x0000FFu) << step;
        changes += now != last ? 1 : 0;
        last = now;
    }
    // Twelve steps of 50 ms allow up to twelve changes. The bound asks for just three, enough to
    // show red and blue taking turns more than once without tying the test to one change per step.
    EXPECT_GE(changes, 3);
    Ctrl().grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_banner_gif.png"));

    EXPECT_EQ(banner->cursor().shape(), Qt::BitmapCursor);
    // The page name is the second field of the "AD" notice.
    QTest::mouseClick(banner, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(host.goNames, (std::vector<std::string>{"MAIL.EVENT"}));
}

// A hidden banner child no longer takes the mouse, so the click reaches the control itself. It
// must go to the page named in the latest notice, and that replaces the normal exit event.
TEST_F(PostlyCtrlTest, AClickOnTheBannerAreaClosesTheMailboxTowardsItsPage) {
    OpenMailbox();
    Ctrl().Banner()->hide(); // the control's own area under the banner
    Deliver('P', {"AD|MAIL.EVENT|||"});
    const QPoint inside = Ctrl().BannerRect().center();
    QTest::mouseClick(&Ctrl(), Qt::LeftButton, Qt::NoModifier, inside);
    Pump();
    EXPECT_EQ(host.goNames, (std::vector<std::string>{"MAIL.EVENT"}));
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
}

TEST_F(PostlyCtrlTest, TheRightClickMenuGraysMemberCommandsInTheInternetMailbox) {
    Create(6);
    std::vector<std::pair<UINT, bool>> seen;
    // The hook looks at the menu in place of a user and returns no action, so no command is run.
    // An entry that is missing from the menu adds nothing to the list, and the comparison at the
    // end then fails on the length.
    const auto previous = platform::SetPopupMenuHook([&seen](QMenu& menu, QPoint) -> QAction* {
        for (const UINT command : {32795u, 32797u, 32798u, 32796u}) {
            if (QAction* action = postly::FindCommand(menu, command)) {
                seen.emplace_back(command, action->isEnabled());
            }
        }
        return nullptr;
    });
    Ctrl().SendMessage(WM_VIEWRCLICK, 110, 0);
    // The hook holds a reference to the local vector, so the previous one is put back before this
    // test ends.
    platform::SetPopupMenuHook(previous);
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, bool>>{
                        {32795, false}, {32797, false}, {32798, false}, {32796, true}}));
}

// Row 1 is letter 8 by park, and each of the three member commands must fire its own event once
// with that ID as first argument. Copying ignores the selection and takes the whole tab.
TEST_F(PostlyCtrlTest, MemberCommandsUseTheWritersIdAndCopyTakesTheRows) {
    platform::PromptRecorder prompts;
    OpenMailbox();
    SelectRows({1});
    // The row is made current and clicked as well as selected, so the commands find the same
    // writer whichever of these they go by.
    Ctrl().LetterList()->setCurrentIndex(Ctrl().LetterList()->model()->index(1, 0));
    QTest::mouseClick(Ctrl().LetterList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Ctrl().LetterList()->visualRect(Ctrl().LetterList()->model()->index(1, 0)).center());
    const struct {
        UINT command;
        DISPID event;
    } cases[] = {{32797, 613}, {32798, 614}, {32795, 612}};
    for (const auto& c : cases) {
        Ctrl().SendMessage(WM_COMMAND, c.command, 0);
        const auto fired = host.EventsOf(c.event);
        ASSERT_EQ(fired.size(), 1u) << c.command;
        std::u16string id;
        fired[0].args[0].Get(&id);
        EXPECT_EQ(id, u"park") << c.command;
    }
    EXPECT_TRUE(prompts.Texts().empty());

    Ctrl().SendMessage(WM_COMMAND, 32788, 0);
    // Every row, its cells each followed by a blank: the status cell is empty.
    EXPECT_EQ(platform::GetClipboardCp949(),
              " 10 kim new ten \r\n 8 park new eight \r\n 5 kang new five \r\n 4 yoon new four \r\n");
}

} // namespace
