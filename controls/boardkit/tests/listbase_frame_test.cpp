// listbase_frame_test.cpp: the list base's frame: the edit verbs, the tool bars under the frame's
// lock, the right-button menu by user level, the tool-bar size, the profile fonts, the service type
// that never leaves list mode, the right double click that closes, and screenshots of list mode, text mode
// and the menu.
#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>
#include <gmock/gmock.h>

namespace listtest {
namespace {

using ::testing::Contains;
using ::testing::Not;

long Number(const Variant& value) {
    // The verbs are expected to answer 0 or 1, so a value that Get leaves unwritten shows up as -1
    // and fails the comparison.
    long number = -1;
    value.Get(&number);
    return number;
}

void Save(QWidget* widget, const char* name) {
    widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
}

// The texts of a menu's entries, pop-ups included.
void Collect(QMenu* menu, std::vector<std::string>& texts) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // The expected texts are CP949 bytes, so the Qt text is converted before it is
            // compared. The suffix puts the enabled state into the text: a plain match proves the
            // entry is enabled, and one with " (grey)" that it is not.
            texts.push_back(platform::ToCp949(action->text()) + (action->isEnabled() ? "" : " (grey)"));
        }
        if (action->menu()) {
            Collect(action->menu(), texts);
        }
    }
}

class FrameTest : public ListBaseTest {
protected:
    // Opens the right-button menu, notes what it offers, saves a picture of it and closes it.
    std::vector<std::string> ContextMenu(const char* screenshot = nullptr) {
        std::vector<std::string> texts;
        // The timer is set before the menu opens, since it has to fire while ShowContextMenu is
        // still running: the lambda refers to the local texts and to the screenshot parameter. The
        // entries are read before the menu is closed.
        QTimer::singleShot(50, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                Collect(menu, texts);
                if (screenshot) {
                    Save(menu, screenshot);
                }
                menu->close();
            }
        });
        Ctrl()->ShowContextMenu();
        return texts;
    }
    bool ListButtonEnabled(int id) const {
        // The action is found by its object name, the command id in decimal, and used without a
        // null test, so id must belong to a button of the list's tool bar.
        return Ctrl()->ListToolbar()->findChild<QAction*>(QString::number(id))->isEnabled();
    }
};

TEST_F(FrameTest, EditVerbsFollowTheBusyState) {
    // The rows end at key 31 rather than 1, so there are keys left below them for the next page
    // requested further down.
    OpenWithRows(60, 31);
    for (const DISPID verb : {4, 10, 14}) {
        EXPECT_EQ(Number(host_->Call(verb)), 1) << verb;
    }
    for (const DISPID verb : {6, 8, 12, 16}) {
        EXPECT_EQ(Number(host_->Call(verb)), 0) << verb;
    }
    Ctrl()->OnCommandId(151); // next page: a request is out
    ASSERT_TRUE(Ctrl()->IsBusy());
    // The same three verbs that answered 1 on the idle list must now answer 0; no data is
    // delivered in between, so the open request alone makes the difference.
    for (const DISPID verb : {4, 10, 14}) {
        EXPECT_EQ(Number(host_->Call(verb)), 0) << verb;
    }
    // RecvMsg hands any message to the window and answers 0.
    EXPECT_EQ(Number(host_->Call(ListMethod::RecvMsg, LONG(WM_SVCREFRESH), LONG(0), LONG(0), short(0))), 0);
}

TEST_F(FrameTest, ToolBarsAreOffWhileTheFrameIsLocked) {
    OpenWithRows(60, 31);
    // The test sends the idle update itself, before each look at the buttons, instead of waiting
    // for an idle moment.
    Ctrl()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    for (int id = 151; id <= 154; ++id) {
        EXPECT_TRUE(ListButtonEnabled(id)) << id;
    }
    host_->locks[2] = 1; // another owner (the chat) locks the frame
    Ctrl()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    for (int id = 151; id <= 154; ++id) {
        EXPECT_FALSE(ListButtonEnabled(id)) << id;
    }
    // A request while another owner holds the frame: busy without taking slot 7, then unlocking it.
    Ctrl()->OnCommandId(151);
    EXPECT_TRUE(Ctrl()->IsBusy());
    EXPECT_FALSE(host_->LockHeld(7));
    // Slot 7 is set by hand because the control did not take it; without this, its being free
    // after the answer would prove nothing. Slot 2 must stay held, which shows that the control
    // gives up only its own slot.
    host_->locks[7] = 1;
    Deliver('L', RowRecords(0, 0));
    EXPECT_FALSE(host_->LockHeld(7));
    EXPECT_TRUE(host_->LockHeld(2));
}

TEST_F(FrameTest, TheOperatorMenuNeedsAUserLevelAboveTwo) {
    // The default header carries user level 2, the highest at which the operator menu is still
    // missing; the second half of the test uses 3, the first at which it appears.
    OpenWithRows();
    const std::string sysop = listbase_text::kOperatorMenu;
    std::vector<std::string> menu = ContextMenu();
    EXPECT_THAT(menu, Not(Contains(sysop)));
    // The writer's commands are there (the list has a writer column); download is for file rooms.
    EXPECT_THAT(menu, Contains(std::string("\xB8\xDE\xB8\xF0...")));                       // 메모...
    EXPECT_THAT(menu, Not(Contains(std::string("\xC0\xDA\xB7\xE1 \xB9\xDE\xB1\xE2...")))); // 자료 받기...
    EXPECT_THAT(menu, Contains(std::string(listbase_text::kBackScreen) + " (grey)"));

    // The second level is tried on a new control in a new host. The profile and the requests
    // belong to the host, so the temporary folder is entered again and the request index goes back
    // to 0.
    host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
    host_->profile[{"Path", "TempDir"}] = temp_.path().string();
    requestsSeen_ = 0;
    Open();
    // OpenWithRows sends the default header with level 2, so the opening is spelled out here to
    // pass level 3.
    Deliver('L', Header("5|30|8|", kTitles, 3));
    Deliver('L', RowRecords(30, 1));
    menu = ContextMenu("listbase_context_menu.png");
    EXPECT_THAT(menu, Contains(sysop));
    EXPECT_THAT(menu, Contains(std::string(
                          "\xB8\xF1\xB7\xCF \xC1\xA4\xB7\xC4\xC7\xCF\xB1\xE2 (SEQ)"))); // 목록 정렬하기
}

TEST_F(FrameTest, TheToolBarSizeIsKeptInTheProfile) {
    Open();
    EXPECT_EQ(Ctrl()->ButtonWidth(), 55);
    Ctrl()->OnCommandId(32807);
    EXPECT_EQ(Ctrl()->ButtonWidth(), 24);
    EXPECT_EQ((host_->profile[{"Toolbar Size", "IsSmall"}]), "1");
    // Copied before the host that owns it is replaced. The profile is all the test hands on to the
    // new host, so the width of 24 after the second Open has to come from the stored "1".
    const auto profile = host_->profile;
    host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
    host_->profile = profile;
    Open();
    EXPECT_EQ(Ctrl()->ButtonWidth(), 24);
    Ctrl()->OnCommandId(32807);
    EXPECT_EQ((host_->profile[{"Toolbar Size", "IsSmall"}]), "0");
}

TEST_F(FrameTest, FontsComeFromTheProfile) {
    // Negative heights count as pixels: -20 is expected back as a pixel size of 20, and -18 as 18.
    host_->profile[{"List Font", "HEIGHT"}] = "-20";
    host_->profile[{"Viewer Font", "HEIGHT"}] = "-18";
    host_->profile[{"Viewer Font", "WEIGHT"}] = "700";
    OpenWithRows();
    EXPECT_EQ(Ctrl()->ReportList()->font().pixelSize(), 20);
    // The viewer font is checked on the header pane, so an item is opened and its text delivered
    // first.
    Select({0});
    Ctrl()->OnListOpen();
    Deliver('O', "text\n", 'G');
    EXPECT_TRUE(Ctrl()->HeaderPane()->font().bold());
    EXPECT_EQ(Ctrl()->HeaderPane()->font().pixelSize(), 18);
}

TEST_F(FrameTest, ServiceType29NeverStaysInTextMode) {
    // The service type is the point here, so the opening is done step by step; OpenWithRows would
    // use type 5, with which the same 'O' answer switches to text mode, as the next test shows.
    Open(29);
    TakeRequests();
    Deliver('L', Header());
    Deliver('L', RowRecords(3, 1));
    Deliver('O', "text\n", 'G');
    EXPECT_TRUE(Ctrl()->IsListMode());
    Ctrl()->Close();
    ASSERT_EQ(host_->EventsOf(8).size(), 1u);
}

TEST_F(FrameTest, TextArrivingWhileTheListIsShownClosesTheServiceOnTheWayBack) {
    OpenWithRows();
    // No row was opened beforehand, so this text answers no request from the list. Going back with
    // command 19 then closes the service, seen as one event 8, instead of showing the list.
    Deliver('O', "opened straight into the text\n", 'G');
    EXPECT_FALSE(Ctrl()->IsListMode());
    EXPECT_EQ(Ctrl()->TextPane()->toPlainText().toStdString(), " opened straight into the text\n");
    Ctrl()->OnCommandId(19);
    EXPECT_EQ(host_->EventsOf(8).size(), 1u);
}

TEST_F(FrameTest, ARightDoubleClickOnTheListClosesTheService) {
    OpenWithRows();
    QWidget* rows = Ctrl()->ReportList()->viewport();
    const QPointF at(20, 5);
    // Qt reports the second press of a double click as MouseButtonDblClick, so the full gesture is
    // press, release, double click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // On a release the button is already up, so it is named as the cause of the event but not
        // among the buttons held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton;
        QMouseEvent event(type, at, rows->mapToGlobal(at), Qt::RightButton, held, Qt::NoModifier);
        QApplication::sendEvent(rows, &event);
    }
    EXPECT_TRUE(host_->EventsOf(8).empty()) << "closed only after the list's own handler";
    // sendEvent returns only after the handlers have run, and no event 8 exists by then; the close
    // waits in the queue until this pump.
    Pump();
    EXPECT_EQ(host_->EventsOf(8).size(), 1u);
}

TEST_F(FrameTest, Screenshots) {
    OpenWithRows();
    // The host has to be shown for the last check: isVisible is true only when the parents are
    // visible too.
    host_->show();
    Pump();
    Save(host_.get(), "listbase_list_mode.png");
    Select({2});
    Ctrl()->OnListOpen();
    // The marker line parts the item: Title and Writer belong to the header pane, and the two
    // lines after it to the text pane.
    Deliver('O',
            "Title: a test item\r\nWriter: lumo01\r\n&#/~$};&\r\nThe first line of the body.\r\nThe second "
            "line.\r\n",
            'G');
    Pump();
    Save(host_.get(), "listbase_text_mode.png");
    EXPECT_TRUE(Ctrl()->TextToolbar()->isVisible());
}

} // namespace
} // namespace listtest
