// kwd_ctrl_test.cpp: the keyword-search control (the real BOARDKIT.OCX) in the recording service
// host, offscreen, with the recording browser stand-in: each type's first request, the subject
// prompt, deletes under the host's limit, the fax dialog, the order page in the hosted browser view
// and the single text of type 28.
#include "controls/boardkit/kwd/faxsenddlg.h"
#include "controls/boardkit/kwd/kwd_texts.h"
#include "controls/boardkit/kwd/kwdctrl.h"
#include "controls/boardkit/tests/hosted_list_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/text/cp949.h"
#include "veskutil/picedit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using listtest::End;
using listtest::Rec;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected texts are CP949 bytes written as escapes, so they do not depend on the encoding of
// this source. Recorded prompts are compared with them byte for byte; texts in Qt widgets need
// FromCp949 or ToCp949 first.
const std::string kSubjectCaption = "\xC1\xD6\xC1\xA6\xBE\xEE\xB7\xCE \xC3\xA3\xB1\xE2";
// The digit in this text is the limit itself, so it fits only a test whose host record grants 5.
const std::string kLimitFive =
    "\xC7\xD1\xB9\xF8\xBF\xA1 \xC3\xD6\xB4\xEB 5\xB0\xB3 \xC7\xD7\xB8\xF1\xB1\xEE"
    "\xC1\xF6\xB8\xB8 \xBB\xE8\xC1\xA6\xC7\xD2 \xBC\xF6 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kNoAreaFile = "\xC6\xC4\xC0\xCF(telarean.txt)\xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 "
                                "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n";
const std::string kBadType = "\xBC\xAD\xBA\xF1\xBD\xBA \xC5\xB8\xC0\xD4 \xBF\xC0\xB7\xF9 .";
const std::string kSeoul = "\xBC\xAD\xBF\xEF 02"; // 서울 02

// Runs the keyword control in the hosted list fixture. A test usually opens a type, delivers host
// records with Deliver, and compares what the control sent through TakeRequests, which also
// empties the record, so each check sees only what came since the last one.
class KwdTest : public listtest::HostedListTest {
protected:
    boardkit::ListClass Class() const override { return boardkit::ListClass::Kwd; }

    // The cast is unchecked; it holds because Class() makes the fixture host this control.
    CKwdCtrl* Kwd() const { return static_cast<CKwdCtrl*>(host_->Control()); }

    // A list of the type with rows 30 down to 1, its header asked for directly.
    void OpenList(int type) {
        Open(type);
        TakeRequests();
        Deliver('L', listtest::Header());
        Deliver('L', listtest::RowRecords(30, 1));
        // The header makes the control ask for a page. That request is dropped here, so a test's
        // first TakeRequests shows only what its own command sent.
        TakeRequests();
    }

    // The command is posted, so it runs inside the pumping and not in this call. A test that
    // expects a dialog or a question must set up its answer before calling this.
    void Command(UINT id) {
        Kwd()->PostMessage(WM_COMMAND, id, 0);
        PumpFor(120);
    }

    // Tool-bar actions carry their id as object name. An id without an action counts as not
    // visible.
    bool Visible(CSvcToolBarCtrl* toolbar, int id) const {
        QAction* action = toolbar->findChild<QAction*>(QString::number(id));
        return action && action->isVisible();
    }

    std::size_t ExitEvents() const { return host_->EventsOf(lumo::test::kEventServiceExit).size(); }
};

TEST_F(KwdTest, EachTypeStartsWithItsOwnRequest) {
    // The first request depends on what the type must know first: 22 asks about the subject, 27
    // about delete permission, 28 for its text, while 23 and 26 go straight to the list header.
    const std::pair<int, std::string> cases[] = {
        {22, "U:SUBJECT|"}, {27, "U:CANDELETE|"}, {28, "U:RET|0|1|"}, {23, "L:H|1|1|"}, {26, "L:H|1|1|"}};
    for (const auto& [type, request] : cases) {
        SCOPED_TRACE(type);
        Open(type);
        EXPECT_THAT(TakeRequests(), ElementsAre(request));
        // The control is destroyed before the next type opens, so no late request of one type is
        // counted for another.
        host_->Destroy();
        Pump();
    }
    EXPECT_THAT(prompts_->Texts(), IsEmpty());
}

TEST_F(KwdTest, AnUnknownTypeSaysSoAndKeepsTheToolBarWhole) {
    // 30 lies outside the known types 22 to 28, so no list of hidden buttons applies and 151 to
    // 161 all stay.
    Open(30);
    EXPECT_THAT(prompts_->Texts(), Contains(kBadType));
    for (int id = 151; id <= 161; ++id) {
        EXPECT_TRUE(Visible(Kwd()->ListToolbar(), id)) << id;
    }
}

TEST_F(KwdTest, SubjectPromptShowsTheExplanationAndSendsTheWordThenReadsTheList) {
    Open(22);
    TakeRequests();
    std::string explanation;
    // The answer is set up before the record is delivered, because the record is what brings up
    // the prompt.
    Answer([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), platform::FromCp949(kSubjectCaption));
        explanation = platform::ToCp949(d->findChild<QPlainTextEdit*>("1006")->toPlainText());
        d->findChild<QLineEdit*>("204")->setText("apple");
        Press(d, 1);
    });
    Deliver('P', Rec("SUBJECT|Y|Y|5|Type a fruit|"));
    PumpFor(150);
    EXPECT_EQ(explanation, "Type a fruit");
    EXPECT_EQ(Kwd()->DeleteLimit(), 5u);
    EXPECT_TRUE(Kwd()->DeleteAllowed());
    EXPECT_FALSE(Kwd()->SubjectPromptPending());
    // The typed word goes back in the record's last field; the header is not asked for separately,
    // as the host's reply to this request is the header.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:SUBJECT|Y|apple|"));
    // The answer is the list header, then the first page.
    Deliver('L', listtest::Header());
    EXPECT_THAT(TakeRequests(), ElementsAre("L:L|1|1 |0|30|"));
    Deliver('L', listtest::RowRecords(30, 1));
    EXPECT_EQ(RowCount(), 30);
    EXPECT_EQ(ExitEvents(), 0u);
}

TEST_F(KwdTest, CancellingTheFirstSubjectPromptClosesTheService) {
    Open(22);
    TakeRequests();
    Answer([](QWidget* d) { Press(d, 2); });
    Deliver('P', Rec("SUBJECT|Y|Y|5|Type a fruit|"));
    PumpFor(200);
    EXPECT_THAT(TakeRequests(), IsEmpty());
    // No list has been read yet, so there is nothing to go back to and the service ends, exactly
    // once.
    EXPECT_EQ(ExitEvents(), 1u);
}

TEST_F(KwdTest, ATwoFieldSubjectAnswerAllowsKeywordSearchAndAsksForTheHeader) {
    Open(22);
    TakeRequests();
    Deliver('P', Rec("SUBJECT|N|"));
    EXPECT_TRUE(Kwd()->KeywordSearchAllowed());
    // The record says nothing about deletes. The control then reports them as allowed but with a
    // limit of 0, and a limit of 0 refuses each delete.
    EXPECT_TRUE(Kwd()->DeleteAllowed());
    EXPECT_EQ(Kwd()->DeleteLimit(), 0u);
    EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
}

TEST_F(KwdTest, DeletesStayWithinTheHostsLimitAndReloadAfterTheAnswer) {
    Open(27);
    TakeRequests();
    Deliver('P', Rec("CANDELETE|Y|5|"));
    EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
    Deliver('L', listtest::Header());
    Deliver('L', listtest::RowRecords(30, 1));
    TakeRequests();

    // Six rows under a limit of five: the message, nothing sent.
    Select({0, 1, 2, 3, 4, 5});
    // Six selected rows exceed the limit of 5. The check comes before any request, so the host
    // never sees the attempt.
    Command(153);
    EXPECT_EQ(prompts_->Texts().back(), kLimitFive);
    EXPECT_THAT(TakeRequests(), IsEmpty());

    // Two rows, confirmed.
    Select({0, 1});
    // The reply is queued first because the control asks for confirmation while the command runs.
    prompts_->QueueReply(platform::IDYES);
    Command(153);
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0], ::testing::StartsWith("U:DELETE|1|1|"));
    EXPECT_NE(sent[0].find("30"), std::string::npos);

    // The host's answer is shown and the first page asked for again.
    Deliver('P', Rec("DELETE|1|Two deleted.|"));
    EXPECT_EQ(prompts_->Texts().back(), "Two deleted.");
    // The old rows go as soon as the answer arrives, before the new page is there, so no deleted
    // row can still be selected.
    EXPECT_EQ(RowCount(), 0);
    // The reload is sent under 'U', unlike the first page after a header, which goes out under
    // 'L'.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|1 |0|30|"));
}

TEST_F(KwdTest, WithoutALimitEveryDeleteIsRefused) {
    Open(27);
    TakeRequests();
    // "lots" is no number and reads as limit 0, so even the single row selected below is too many,
    // although the permission itself is Y.
    Deliver('P', Rec("CANDELETE|Y|lots|"));
    Deliver('L', listtest::Header());
    Deliver('L', listtest::RowRecords(30, 1));
    TakeRequests();
    Select({0});
    Command(153);
    EXPECT_THAT(TakeRequests(), IsEmpty());
    // A refused delete permission hides the list's delete button.
    Deliver('P', Rec("CANDELETE|N|"));
    // Button visibility follows the idle update, so the test sends one by hand before looking.
    Kwd()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(Visible(Kwd()->ListToolbar(), 153));
}

TEST_F(KwdTest, FaxSendsTheAreaCodeAndNumberFromTheDialog) {
    // The file name is in upper case here and in lower case in the next test; the control has to
    // find both.
    std::ofstream(temp_.path() / "TELAREAN.TXT", std::ios::binary) << "Busan 051\r\n" << kSeoul << "\r\n";
    // The control looks for the area file in the folder this profile entry names, so the entry
    // must be set before the fax command runs.
    host_->profile[{"Path", "ExeDir"}] = temp_.path().string();
    OpenList(25);
    Select({0});
    Answer([&](QWidget* d) {
        auto* area = d->findChild<QComboBox*>("279");
        ASSERT_EQ(area->count(), 2);
        const int seoul = area->findText(platform::FromCp949(kSeoul));
        area->setCurrentIndex(seoul);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it to act as the member picking the entry.
        emit area->activated(seoul);
        auto* number = d->findChild<CPicEdit*>();
        // The field is given bare digits and its text comes out as 1234-5678. With the area code
        // taken from the chosen line, the request carries 02]1234-5678.
        number->SetData("12345678", 0, FALSE, FALSE);
        d->findChild<QLineEdit*>("280")->setText("kim");
        d->findChild<QLineEdit*>("281")->setText("price list");
        d->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/kwd_fax_dialog.png"));
        Press(d, 1);
    });
    Command(155);
    PumpFor(150);
    // The leading 30 is the key of row 0, since the rows were delivered from 30 down to 1.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:FAX|30|02]1234-5678|kim|price list|"));
}

// Receiver and title travel as fields of the '|' record: empty ones, and ones with a '|' or a
// control byte, are refused with the field's message and the dialog stays open.
TEST_F(KwdTest, FaxRefusesReceiversAndTitlesThatAreEmptyOrWouldBreakTheRecord) {
    // Each case spoils one field and keeps the other valid, so the message shows which check
    // fired. No fax number is entered, yet no other message is expected.
    const struct Case {
        const char* receiver;
        const char* title;
        const char* told;
    } cases[] = {
        {"", "price list", kwd_text::kNoReceiver},        {"kim|lee", "price list", kwd_text::kNoReceiver},
        {"kim\x1b", "price list", kwd_text::kNoReceiver}, {"kim", "", kwd_text::kNoTitle},
        {"kim", "price|list", kwd_text::kNoTitle},        {"kim", "price\x7flist", kwd_text::kNoTitle},
    };
    std::ofstream(temp_.path() / "telarean.txt") << kSeoul << "\n";
    host_->profile[{"Path", "ExeDir"}] = temp_.path().string();
    OpenList(25);
    Select({0});
    std::vector<bool> stayed;
    Answer([&](QWidget* d) {
        for (const Case& c : cases) {
            d->findChild<QLineEdit*>("280")->setText(QString::fromLatin1(c.receiver));
            d->findChild<QLineEdit*>("281")->setText(QString::fromLatin1(c.title));
            Press(d, 1);
            // Visibility is noted right after each press, while the dialog is still running; after
            // the handler it would tell nothing.
            stayed.push_back(d->isVisible());
        }
        // Cancel ends the dialog that the refused presses left open.
        Press(d, 2);
    });
    Command(155);
    PumpFor(150);
    std::vector<std::string> told;
    for (const Case& c : cases) {
        told.push_back(c.told);
    }
    // The whole list is compared in order: one message for each press and none besides.
    EXPECT_EQ(prompts_->Texts(), told);
    EXPECT_THAT(stayed, ::testing::Each(true));
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(KwdTest, AMissingAreaFileIsReportedAndNothingSent) {
    // The folder exists but holds no area file, so it is the file that is missing and not the
    // path.
    fs::create_directories(temp_.path() / "empty");
    host_->profile[{"Path", "ExeDir"}] = (temp_.path() / "empty").string();
    OpenList(25);
    Select({0});
    Command(155);
    EXPECT_EQ(prompts_->Texts().back(), kNoAreaFile);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(KwdTest, AnOrderPageLivesInTheBrowserViewUntilItExits) {
    OpenList(26);
    Select({0});
    Answer([](QWidget* d) {
        d->findChild<QLineEdit*>("210")->setText("3");
        Press(d, 1);
    });
    Command(157);
    PumpFor(100);
    ASSERT_NE(Kwd()->BrowserView(), nullptr);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:ORDER|1|1|30:3|"));
    EXPECT_TRUE(Kwd()->ReportList()->isHidden());
    const std::string node = std::to_string(reinterpret_cast<LPARAM>(&node_));
    // The start text is empty: its address is all the stand-in sees.
    EXPECT_THAT(TakeCalls(), ElementsAre("CHtml 1 put " + node, ::testing::StartsWith("CHtml 3 ")));
    Kwd()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/kwd_order_view.png"));

    // Host traffic, the edit verbs and the idle update go to the view.
    host_->Call(ListMethod::RecvMsg, LONG(WM_HOSTEVENT), LONG('P'), LONG(7), short(1));
    host_->Call(10);
    host_->Call(11);
    host_->Call(15);
    Kwd()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    Pump();
    EXPECT_THAT(TakeCalls(), ElementsAre("CHtml 2 1030 80 7 1", "CHtml msg 1030 80 7", "CHtml 10", "CHtml 11",
                                         "CHtml 15", "CHtml msg 867 0 0"));

    // Its events are the control's own; its exit brings the list back.
    const std::string status = "loaded";
    // The text travels as its address in a long, so the string has to outlive the call.
    Stand().Find("CHtml")->Raise(ServiceEvent::EventDispPane,
                                 {Variant(reinterpret_cast<long>(status.c_str()))});
    EXPECT_EQ(host_->EventsOf(lumo::test::kEventDispPane).size(), 1u);
    Stand().Find("CHtml")->Raise(ServiceEvent::EventServiceExit, {Variant(0L)});
    Pump();
    EXPECT_EQ(Kwd()->BrowserView(), nullptr);
    EXPECT_THAT(TakeCalls(), Contains("CHtml destroyed"));
    EXPECT_FALSE(Kwd()->ReportList()->isHidden());
    // The view's exit is consumed by the control. Passing it on to the host would end the whole
    // service along with the order page.
    EXPECT_EQ(ExitEvents(), 0u);
}

TEST_F(KwdTest, ACancelledOrSingleRowlessOrderLeavesTheControlAsItWas) {
    OpenList(26);
    Select({0, 1});
    // An order takes exactly one row. With two selected no view opens, and no dialog answer is set
    // up because the quantity is not asked for.
    Command(157);
    EXPECT_EQ(Kwd()->BrowserView(), nullptr);
    Select({0});
    Answer([](QWidget* d) { Press(d, 2); });
    Command(157);
    PumpFor(100);
    EXPECT_EQ(Kwd()->BrowserView(), nullptr);
    // This covers both attempts so far, the one with two rows and the cancelled one.
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_FALSE(Kwd()->ReportList()->isHidden());
    // A browser that cannot be created is reported and nothing is asked.
    Stand().refuseCreate = true;
    // Row 0 is still selected, so the refused browser is the only obstacle. No dialog answer is
    // set up here either: the command has to end before the quantity prompt.
    Command(157);
    EXPECT_EQ(Kwd()->BrowserView(), nullptr);
    EXPECT_THAT(TakeRequests(), IsEmpty());
    // The count covers the whole test; the browser that could not be created accounts for one of
    // the two messages.
    EXPECT_EQ(prompts_->Texts().size(), 2u);
}

TEST_F(KwdTest, TypeTwentyEightIsOneTextWithOnlyCaptureAndClose) {
    Open(28);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|0|1|"));
    Deliver('O', Rec("The whole document\r\n"), 'G');
    ASSERT_FALSE(Kwd()->IsListMode());
    std::vector<int> shown;
    // The loop walks the whole id range, so a button that wrongly appears fails the test as surely
    // as one that is missing.
    for (int id = 2; id <= 19; ++id) {
        if (Visible(Kwd()->TextToolbar(), id)) {
            shown.push_back(id);
        }
    }
    EXPECT_THAT(shown, ElementsAre(17, 19));
    // Going back tells the host the text is closed, and the single text ends the service.
    Command(19);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:TEXTCLOSE|"));
    // There is no list behind this text, so closing it ends the service as well, after the host
    // has been told.
    EXPECT_EQ(ExitEvents(), 1u);
}

TEST_F(KwdTest, TheHostsAnswerToAnOrderEndsTheOrdersHoldForTheView) {
    OpenList(26);
    Select({0});
    // The quantity is left as the dialog presets it; this test is only about the hold the order
    // places on the frame.
    Answer([](QWidget* d) { Press(d, 1); });
    Command(157);
    ASSERT_NE(Kwd()->BrowserView(), nullptr);
    // The hold must exist before its release can be tested; without this check the later ones
    // could pass for an order that never held anything.
    ASSERT_TRUE(host_->AnyLockHeld());
    // Other messages than host data leave the hold; the view's answer ends it, so that the view's
    // verbs, which wait for a free frame, work once its page has come.
    host_->Call(ListMethod::RecvMsg, LONG(WM_IDLEUPDATECMDUI), LONG(0), LONG(0), short(1));
    EXPECT_TRUE(Kwd()->IsBusy());
    // 'm' is host data, so it ends the hold, and it still reaches the view, recorded as 109.
    host_->Call(ListMethod::RecvMsg, LONG(WM_HOSTEVENT), LONG('m'), LONG(7), short(1));
    EXPECT_FALSE(Kwd()->IsBusy());
    EXPECT_FALSE(host_->AnyLockHeld());
    EXPECT_THAT(TakeCalls(), Contains("CHtml 2 1030 109 7 1"));
}

} // namespace
