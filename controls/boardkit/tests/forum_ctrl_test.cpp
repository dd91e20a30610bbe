// forum_ctrl_test.cpp: the forum controls (the real BOARDKIT.OCX) in the recording service host,
// offscreen, the host's side played into the service-data ring: the room list and an open room,
// permissions with their keys, deletes (and the row after a delete while reading), the operator
// mode, the upper focus redirecting copy and deletes, the focus forum, the forum log's tool bars and
// menus, purpose texts after their marker, the splitter, the waiting forum's vote with its opinion,
// supporters in pieces, the answers that reload the room list, and the multi-board control's kinds,
// writes and votes.
#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/forum/forumwaitctrl.h"
#include "controls/boardkit/multibbs/multibbsctrl.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/tipdlg.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

using listtest::End;
using listtest::Rec;

// Room columns "번호", "토론실", "의장", "주제"; opinion columns "번호", "제목", "등록자".
const std::string kRoomTitles =
    "\xB9\xF8\xC8\xA3|\xC5\xE4\xB7\xD0\xBD\xC7|\xC0\xC7\xC0\xE5|\xC1\xD6\xC1\xA6|";
// Parts the host's own text from the purpose that follows it. The tests put it both at the end of
// one delivery and in the middle of another, and expect nothing up to it in what the member sees.
const std::string kPurposeMarker = "&#/~$};&";

// Four records in the order the control reads them. The level is the sixth field of the first; the
// tests that use operator commands pass 3, the others mostly keep 2.
std::string Header(const std::string& titles, int level = 2) {
    return Rec("H|0|0|0|0|" + std::to_string(level) + "|0|") + Rec("12|30|") + Rec("5|20|8|20|") +
           Rec(titles);
}

// Keys run downwards and include both ends, so Rooms(9, 7) puts room 9 in row 0, room 8 in row 1
// and room 7 in row 2. The expected requests below count on that order.
std::string Rooms(int first, int last) {
    std::string rows = Rec("L|1|0 |0|30|");
    for (int key = first; key >= last; --key) {
        rows += Rec(std::to_string(key) + "|Room " + std::to_string(key) + "|chair" + std::to_string(key) +
                    "|topic|");
    }
    return rows + End();
}

// Plays both sides of a forum control: Command and the clicks act as the member, Deliver as the
// host, and TakeRequests hands over what the control has sent since it was last called. Dialogs
// are answered from a queue by a timer, because the call that opens one may not return before it
// is closed.
class ForumTest : public listtest::ListBaseTest {
protected:
    std::string ModulePath() const override { return lumo::test::StagedModule("BOARDKIT.OCX"); }

    void SetUp() override {
        ListBaseTest::SetUp();
        host_->profile[{"MailHead", "AutoHeadAppend"}] = "0";
        host_->profile[{"MailHead", "AutoBodyAppend"}] = "0";
        modals_.setInterval(20);
        QObject::connect(&modals_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                return;
            }
            // One answer goes to one dialog: while the answered dialog is still the active one,
            // later ticks must not spend the next answer on it. The answer leaves the queue before
            // it runs, so the queue is already right when its click lets other code go on.
            if (modal != answered_ && !answers_.empty()) {
                answered_ = modal;
                stuck_ = 0;
                auto answer = answers_.front();
                answers_.pop_front();
                answer(modal);
            } else if (++stuck_ > 100) {
                // A dialog nobody answers (or that refused its answer) is closed, not waited for.
                ADD_FAILURE() << "a dialog stayed open: " << modal->objectName().toStdString();
                // Reached when the count passes 100, about two seconds at 20 ms a tick. Starting
                // again from zero reports a dialog that will not close once per such span and not
                // on every tick.
                stuck_ = 0;
                modal->close();
            }
        });
        modals_.start();
    }

    void TearDown() override {
        // Stopped before the base fixture takes the host down, so that no tick looks for dialogs
        // or runs a leftover answer during the teardown.
        modals_.stop();
        ListBaseTest::TearDown();
    }

    // An unchecked cast: the test must have created one of the forum classes first. Ask again
    // after a Destroy, since an earlier pointer belongs to the old control.
    CForumBase* Forum() const { return static_cast<CForumBase*>(host_->Control()); }

    // Creates the control of the class, started with the code, and opens the page.
    void OpenForum(boardkit::ListClass which, int code) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // failures may only follow from this one.
        ASSERT_EQ(host_->Create(boardkit::ClassOf(which).clsid, QRect(0, 0, 640, 480)), S_OK);
        std::array<Variant, 1> item{Variant(reinterpret_cast<LPARAM>(&node_))};
        // The control gets the address of the menu node as a number, so the node has to outlive
        // it. It is set before the start code arrives.
        ASSERT_EQ(host_->Site().Invoke(ListMethod::pMenuItem, DISPATCH_PROPERTYPUT, item, nullptr), S_OK);
        // The code picks the form within a class: ForumOpen started with 18 has a room list above
        // the opinions, with 19 it has none.
        host_->Call(ListMethod::CmdLineMsg, LONG(code));
        Deliver('6', "");
    }

    // The open forum with rooms 9..7 listed and room 8 open with opinions 5..1.
    void OpenRoom(int level = 2) {
        OpenForum(boardkit::ListClass::ForumOpen, 18);
        Deliver('L', Header(kRoomTitles, level));
        Deliver('L', Rooms(9, 7));
        // Row 1 of rooms 9 to 7 is room 8, which is why the requests in these tests carry board 8.
        Forum()->UpperList()->SelectRow(1, TRUE);
        Command(251);
        Deliver('L', Header(listtest::kTitles, level));
        Deliver('L', listtest::RowRecords(5, 1));
        // The requests of the opening are dropped here, so a test compares just those its own
        // steps cause.
        TakeRequests();
    }

    void Command(int id) {
        // Posted, not sent: the command runs from the event loop in Pump, and what it requests at
        // once can be taken when this returns.
        Forum()->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        Pump();
    }

    // Runs posted work until the modal answers are used or the time passes.
    void Settle(int ms = 1500) {
        // Waits in steps of 10 ms and stops early once the queue of answers is empty. With no
        // answer queued it just pumps once. Running out of time is not reported here; the caller's
        // checks have to notice the missing request.
        for (int waited = 0; waited < ms && !answers_.empty(); waited += 10) {
            Pump();
            QTimer timer;
            // A loop of its own keeps events flowing during the step, which is what lets the modal
            // timer find the dialog.
            timer.start(10);
            QEventLoop loop;
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            loop.exec();
        }
        Pump();
    }

    void Answer(std::function<void(QWidget*)> answer) { answers_.push_back(std::move(answer)); }

    // Finds the field by its control id, kept as the object name, and takes either a one-line or a
    // many-line edit. The text is CP949. An id that matches neither is passed over without a
    // failure.
    static void Fill(QWidget* dialog, int id, const std::string& text) {
        if (auto* edit = dialog->findChild<QLineEdit*>(QString::number(id))) {
            edit->setText(platform::FromCp949(text));
        } else if (auto* body = dialog->findChild<QPlainTextEdit*>(QString::number(id))) {
            body->setPlainText(platform::FromCp949(text));
            // Qt marks a document unmodified when its whole text is replaced, so the flag is set
            // by hand to make the text count as typed.
            body->document()->setModified(true);
        }
    }
    // The button must exist, as the result of the search is used unchecked. The tests press id 1
    // to accept a form.
    static void Press(QWidget* dialog, int id) {
        dialog->findChild<QPushButton*>(QString::number(id))->click();
    }

    // A right click on the list with the id; the context menu is dismissed.
    void RightClick(UINT id) {
        // The hook picks nothing, so what remains of the click is the focus: the upper list's id
        // turns UpperFocus on, the report list's id turns it off. The earlier hook is put back for
        // tests that set their own.
        platform::PopupMenuHook previous = platform::SetPopupMenuHook([](QMenu&, QPoint) { return nullptr; });
        Forum()->SendMessage(WM_VIEWRCLICK, id, 0);
        platform::SetPopupMenuHook(previous);
    }

    // False for a hidden button and also for one the tool bar does not have, so an expected false
    // does not tell the two apart.
    bool ButtonVisible(CSvcToolBarCtrl* toolbar, int id) {
        QAction* action = toolbar->findChild<QAction*>(QString::number(id));
        return action && action->isVisible();
    }

    QTimer modals_;
    // Used from the front, one for each new dialog; Settle takes an empty queue as the sign that
    // the dialogs were dealt with.
    std::deque<std::function<void(QWidget*)>> answers_;
    // Cleared when the answered dialog goes: the next may be made at the same address.
    QPointer<QWidget> answered_;
    int stuck_ = 0;
};

TEST_F(ForumTest, RoomListThenAnOpenRoomWithItsOpinions) {
    OpenForum(boardkit::ListClass::ForumOpen, 18);
    // The first number after the letter tells the lists apart: 0 stands for the rooms and 1 for
    // the opinions of the board named next. The header is asked for first, and its arrival
    // triggers the request for the rows.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|0|0|"}));
    Deliver('L', Header(kRoomTitles));
    // The room list's second field is the digit 0 and a single blank.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|0 |0|0|C|"}));
    Deliver('L', Rooms(9, 7));
    ASSERT_EQ(Forum()->UpperList()->GetItemCount(), 3);
    EXPECT_EQ(Forum()->UpperList()->GetCellText(0, 1), "Room 9");
    // The room list fills the upper list alone; the opinions wait until a room is opened.
    EXPECT_EQ(RowCount(), 0);

    Forum()->UpperList()->SelectRow(1, TRUE);
    Command(251);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|1|8|"}));
    EXPECT_EQ(Forum()->BoardNumber(), 8);
    Deliver('L', Header(listtest::kTitles));
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|1 |8|0|C|"}));
    Deliver('L', listtest::RowRecords(5, 1));
    EXPECT_EQ(RowCount(), 5);
    EXPECT_EQ(Forum()->UpperList()->GetItemCount(), 3);

    // Reading an opinion asks for it with the room; its pictures come as a bare-name list.
    Select({1});
    Command(151);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:RET|1|8|4|C|"}));
    // No names are known yet, so the step asks the host for them and does not move to a picture.
    Forum()->StepPicture(-1);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:SEE|1|8|4|1|"}));
    Deliver('P', Rec("IMG|Y|3|a.jpg|../x.jpg|b.gif|"));
    // The name with a path in it is dropped although the record counts three; the others keep
    // their order.
    EXPECT_EQ(Forum()->PictureNames(), (std::vector<std::string>{"a.jpg", "b.gif"}));
}

TEST_F(ForumTest, DeleteAsksPermissionWithTheKeysAndConfirmsOnlyAfterTheGrant) {
    OpenRoom();
    // Rows 0 and 1 hold opinions 5 and 4, and the request joins their keys in row order as "5-4".
    Select({0, 1});
    Command(158);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:PERM|1|8|5-4|DEL|"}));
    EXPECT_TRUE(prompts_->Texts().empty());
    // Queued before the grant is delivered, because the confirmation comes up while the grant is
    // being handled.
    prompts_->QueueReply(platform::IDYES);
    Deliver('P', Rec("PERM|DEL|OK|"));
    ASSERT_EQ(prompts_->Texts().size(), 1U);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:DEL|1|8|5-4|C|"}));

    // On the upper list: mark '0' and board 0, the room keys.
    RightClick(CForumBase::IDC_UPPER_LIST);
    ASSERT_TRUE(Forum()->UpperFocus());
    Forum()->UpperList()->SelectRow(2, TRUE);
    Command(32811);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:PERM|0|0|7|DEL|"}));
    prompts_->QueueReply(platform::IDYES);
    Deliver('P', Rec("PERM|DEL|OK|"));
    // The room's key stands in the board's place with 0 behind it, while the permission request
    // above had board 0 and the key third. For opinions both requests keep board 8 and then the
    // keys.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:DEL|0|7|0|C|"}));
    // Its success reloads the room list.
    Deliver('P', Rec("DEL|SUCCESS|"));
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|0 |0|0|C|"}));

    // A refusal shows the host's text and sends nothing.
    RightClick(IDC_REPORT_LIST);
    Select({0});
    Command(158);
    // Takes the permission request away, so that the empty result below shows the refusal itself
    // sent nothing.
    TakeRequests();
    Deliver('P', Rec("PERM|DEL|NO|not yours|"));
    EXPECT_EQ(prompts_->Texts().back(), "not yours");
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(ForumTest, AfterADeleteWhileReadingTheRowBeforeIsCurrent) {
    OpenRoom();
    Select({2});
    Command(151);
    ASSERT_FALSE(Forum()->IsListMode());
    EXPECT_EQ(Forum()->CurrentRow(), 2);
    Deliver('P', Rec("DEL|SUCCESS|"));
    // The request for reading the opinion was not taken and still stands first, so the last one is
    // compared.
    EXPECT_EQ(TakeRequests().back(), "U:L|1 |8|0|C|");
    // The row moves from 2 to 1 at once, before any reloaded list has been delivered.
    EXPECT_EQ(Forum()->CurrentRow(), 1);
}

TEST_F(ForumTest, OperatorModeDisablesTheLowerPartAndListsIntoTheUpperList) {
    OpenRoom(3);
    Command(32814);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:SYSOP|1|"}));
    Deliver('P', Rec("SYSOP|SUCCESS|"));
    EXPECT_TRUE(Forum()->OperatorMode());
    EXPECT_FALSE(Forum()->ReportList()->isEnabled());
    EXPECT_FALSE(Forum()->ListToolbar()->isEnabled());
    // The mode's own header is asked for as board 1 with mark 1, yet the rows are then requested
    // with mark 0 and land in the upper list.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|1|1|"}));
    Deliver('L', Header(kRoomTitles, 3));
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|0 |0|0|C|"}));
    Deliver('L', Rooms(3, 1));
    EXPECT_EQ(Forum()->UpperList()->GetItemCount(), 3);

    // In operator mode a room's purpose shows only what follows the marker and one more byte.
    Forum()->UpperList()->SelectRow(0, TRUE);
    // The command that opens a room in the normal mode asks for the room's purpose here. Row 0 of
    // rooms 3 to 1 is room 3.
    Command(251);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:OBJ|0|0|3|C|"}));
    CTipDlg* tip = Forum()->TipWindow();
    ASSERT_NE(tip, nullptr);
    // The marker ends the first piece and the line end to be skipped starts the second, so the
    // control has to remember between pieces that it has passed the marker.
    Deliver('O', Rec("host part" + kPurposeMarker), 'A');
    Deliver('O', Rec("\nthe purpose"), 'G');
    EXPECT_EQ(platform::ToCp949(tip->findChild<QPlainTextEdit*>()->toPlainText()), "the purpose");
    // While it is open the control takes no command.
    Command(256);
    EXPECT_TRUE(TakeRequests().empty());

    // Records from the host are still handled while the purpose window holds back the commands.
    Deliver('P', Rec("USER|FAIL|not now|"));
    EXPECT_EQ(prompts_->Texts().back(), "not now");
}

TEST_F(ForumTest, UpperFocusRedirectsCopyAndPutsUpperRowsFirst) {
    OpenRoom();
    Forum()->UpperList()->SelectRow(0, TRUE);
    Select({4});
    // Without the upper focus the copy takes the selected rows of both lists, the room first, with
    // a blank between the columns.
    host_->Call(11);
    const std::string copied = platform::GetClipboardCp949();
    EXPECT_EQ(copied.find("9 Room 9"), 0U) << copied;
    EXPECT_NE(copied.find("1 Title 1"), std::string::npos);

    RightClick(CForumBase::IDC_UPPER_LIST);
    Command(32803);
    EXPECT_EQ(platform::GetClipboardCp949().find("Title"), std::string::npos);
    Command(32808);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:SEQ|0|"}));
    // Gives up the upper focus without a click, so the same command goes from mark 0 to mark 1.
    Command(32826);
    EXPECT_FALSE(Forum()->UpperFocus());
    Command(32808);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:SEQ|1|"}));
}

TEST_F(ForumTest, UpperFocusRedirectsBackupMoveAndRetitle) {
    // A member below the operator level retitles a room by its title alone.
    OpenRoom(2);
    // One run of the loop below: which list has the focus, the command, the answer to its dialog
    // and the start of the request it must send.
    struct Case {
        bool upper;
        int command;
        std::function<void(QWidget*)> answer;
        std::string sent;
    };
    auto forward = [](const std::string& second) {
        return [second](QWidget* dialog) {
            Fill(dialog, 1023, second);
            Press(dialog, 1);
        };
    };
    auto retitle = [](QWidget* dialog) {
        Fill(dialog, 204, "renamed");
        Press(dialog, 1);
    };
    // The selection is the same in all runs, room 8 above and opinion 5 below, so the differences
    // come from the focus. Move and retitle of a room send board 0 and key 8; its backup sends 8
    // in the board's place and 0 as the key.
    const std::vector<Case> cases = {
        {true, 32824, forward("1"), "U:MV|0|0|8|1|"},      {false, 32824, forward("1"), "U:MV|1|8|5|1|"},
        {true, 32813, retitle, "U:CHG|0|0|8|renamed||||"}, {false, 32813, retitle, "U:CHG|1|8|5|renamed||||"},
        {true, 32809, forward("8"), "U:BAT|0|8|0|"},       {false, 32809, forward("5"), "U:BAT|1|8|5|"},
    };
    for (const Case& c : cases) {
        Forum()->UpperList()->SelectRow(1, TRUE);
        Select({0});
        // Done in each run, because the cases alternate between the lists and the focus would
        // otherwise stay where the run before left it.
        RightClick(c.upper ? CForumBase::IDC_UPPER_LIST : IDC_REPORT_LIST);
        ASSERT_EQ(Forum()->UpperFocus(), c.upper);
        Answer(c.answer);
        Forum()->PostMessage(WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        Settle();
        const std::vector<std::string> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1U) << c.command;
        // A backup names today's file after its keys.
        EXPECT_EQ(sent[0].rfind(c.sent, 0), 0U) << sent[0];
    }
}

TEST_F(ForumTest, UpperSearchListsRoomsEvenWithARoomOpen) {
    OpenRoom();
    // Chooses the menu entry by its command id as a member's click would. If the entry were
    // absent, no search dialog would open and the queued answer would stay unused.
    platform::PopupMenuHook previous = platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == 32776) {
                return action;
            }
        }
        return nullptr;
    });
    Answer([](QWidget* dialog) {
        Fill(dialog, 204, "kim");
        Press(dialog, 1);
    });
    Command(253);
    Settle();
    platform::SetPopupMenuHook(previous);
    // The search word is sent in capitals after the digit 5, and the board is 0 although room 8 is
    // open, so the search covers the rooms and not the opinions.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|5 KIM|0|0|C|"}));
}

TEST_F(ForumTest, TheFocusForumHasNoUpperListAndOpensRoomOne) {
    OpenForum(boardkit::ListClass::ForumOpen, 19);
    EXPECT_EQ(Forum()->UpperList(), nullptr);
    // With no room list to choose from, the control asks for board 1 by itself as soon as the page
    // opens.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|1|1|"}));
    Deliver('L', Header(listtest::kTitles));
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|1 |1|0|C|"}));
    Deliver('L', listtest::RowRecords(3, 1));
    EXPECT_EQ(RowCount(), 3);
    // The opinions take the space from the very top, as no upper list or splitter stands above
    // them.
    EXPECT_EQ(Forum()->ReportList()->geometry().top(), 0);
}

TEST_F(ForumTest, TheForumLogHidesWritingAndOperatorEntries) {
    OpenForum(boardkit::ListClass::ForumLog, 20);
    EXPECT_FALSE(ButtonVisible(Forum()->UpperToolbar(), 252));
    for (const int id : {154, 157, 159}) {
        EXPECT_FALSE(ButtonVisible(Forum()->ListToolbar(), id)) << id;
    }
    EXPECT_TRUE(ButtonVisible(Forum()->ListToolbar(), 151));
    // Level 3 is the one the operator tests use, so entries missing from the menu below are not
    // missing for want of a level.
    Deliver('L', Header(kRoomTitles, 3));
    Deliver('L', Rooms(3, 1));
    std::vector<int> offered;
    platform::PopupMenuHook previous = platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
        // Collects the command ids of the whole menu, going down into submenus. Entries without a
        // positive id, such as separators, are left out.
        std::function<void(QMenu&)> walk = [&](QMenu& m) {
            for (QAction* action : m.actions()) {
                if (action->menu()) {
                    walk(*action->menu());
                } else if (action->data().toInt() > 0) {
                    offered.push_back(action->data().toInt());
                }
            }
        };
        walk(menu);
        return nullptr;
    });
    Forum()->UpperList()->SelectRow(0, TRUE);
    Forum()->SendMessage(WM_VIEWRCLICK, CForumBase::IDC_UPPER_LIST, 0);
    platform::SetPopupMenuHook(previous);
    // The absence checks below would all pass on an empty collection, so first make sure the menu
    // came with entries.
    ASSERT_FALSE(offered.empty());
    for (const int removed : {32814, 32815, 32816, 32825, 32813}) {
        EXPECT_EQ(std::count(offered.begin(), offered.end(), removed), 0) << removed;
    }
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 32811), 1);
}

TEST_F(ForumTest, SplitterStopsAtItsBoundsAndKeepsItsHeight) {
    OpenRoom();
    const QRect band = Forum()->BandRect();
    ASSERT_FALSE(band.isNull());
    // As Qt reports it, a move names no button of its own and carries the held one only in the
    // button state.
    auto mouse = [this](QEvent::Type type, int y, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(100, y), Forum()->mapToGlobal(QPointF(100, y)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Forum(), &event);
    };
    mouse(QEvent::MouseButtonPress, band.center().y(), Qt::LeftButton);
    ASSERT_NE(Forum()->findChild<QWidget*>(QStringLiteral("bandOverlay")), nullptr);
    mouse(QEvent::MouseMove, 20, Qt::LeftButton);
    // A position out of bounds is ignored, not pulled to the nearest bound: after 20 and after 470
    // in a control 480 high, the band is still where it began.
    EXPECT_EQ(Forum()->BandRect().top(), band.top());
    mouse(QEvent::MouseMove, 470, Qt::LeftButton);
    EXPECT_EQ(Forum()->BandRect().top(), band.top());
    mouse(QEvent::MouseMove, 200, Qt::LeftButton);
    EXPECT_EQ(Forum()->BandRect().top(), 200);
    mouse(QEvent::MouseButtonRelease, 200, Qt::NoButton);
    // The kept height is the band's top plus 9, so 200 gives 209. The release writes it to the
    // profile, which belongs to the host and so survives the control's destruction below.
    EXPECT_EQ(Forum()->UpperHeight(), 209);
    EXPECT_EQ(host_->profile.at({"List Control", "List Height"}), "209");
    // A new control reads it back.
    host_->Destroy();
    OpenForum(boardkit::ListClass::ForumOpen, 18);
    EXPECT_EQ(Forum()->UpperHeight(), 209);
}

TEST_F(ForumTest, WritesAndAnswersThatReloadTheRoomList) {
    OpenRoom();
    Command(154);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:PERM|1|8||WRITE|"}));
    // The form opens in response to the grant, so its answer must be waiting before the grant is
    // delivered.
    Answer([](QWidget* dialog) {
        Fill(dialog, 223, "my opinion");
        Fill(dialog, 287, "body text");
        Press(dialog, 1);
    });
    Deliver('P', Rec("PERM|WRITE|OK|"));
    Settle();
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].rfind("U:WRITE|1|8|my opinion|ALL|", 0), 0U) << sent[0];
    Deliver('P', Rec("WRITE|SUCCESS|"));
    const std::vector<std::string> upload = TakeRequests();
    // The request before carried the form's fields; the text itself goes up only after this first
    // success, as an upload starting with "R:1|".
    ASSERT_EQ(upload.size(), 1U);
    EXPECT_EQ(upload[0].rfind("R:1|", 0), 0U) << upload[0];

    // "SBBS" success reloads the room list without the upper focus; "PERM" of two fields is the board's.
    Deliver('P', Rec("SBBS|SUCCESS|made|"));
    EXPECT_EQ(prompts_->Texts().back(), "made");
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|0 |0|0|C|"}));
    Deliver('P', Rec("PERM|N|"));
    EXPECT_FALSE(static_cast<CBbsCtrl*>(Forum())->Permission());
}

TEST_F(ForumTest, AnApplicationTooLongIsRefusedWholeAndAFittingOneIsUploaded) {
    OpenRoom();
    Command(252);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:PERM|0|0||S|"}));
    Answer([](QWidget* dialog) {
        Fill(dialog, 223, std::string(300, 'x'));
        Fill(dialog, 287, "why");
        Press(dialog, 1);
    });
    Deliver('P', Rec("PERM|S|OK|"));
    Settle();
    // The title of 300 characters is not cut to fit: the member gets a message and the host hears
    // nothing.
    EXPECT_TRUE(TakeRequests().empty());
    ASSERT_FALSE(prompts_->Texts().empty());

    Command(252);
    TakeRequests();
    Answer([](QWidget* dialog) {
        Fill(dialog, 223, "new room");
        Fill(dialog, 287, "why");
        Press(dialog, 1);
    });
    Deliver('P', Rec("PERM|S|OK|"));
    Settle();
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:S|0|new room|veskwrite.tmp|"}));
    Deliver('P', Rec("S|SUCCESS|"));
    // The success without a text asks for the upload, as with an opinion, while the failure below
    // ends the matter with the host's words.
    EXPECT_EQ(TakeRequests().at(0).rfind("R:1|", 0), 0U);
    Deliver('P', Rec("S|FAIL|full|"));
    EXPECT_EQ(prompts_->Texts().back(), "full");
}

TEST_F(ForumTest, TheOperatorChangesARoomFromItsPurposeText) {
    OpenRoom(3);
    Command(32814);
    Deliver('P', Rec("SYSOP|SUCCESS|"));
    Deliver('L', Header(kRoomTitles, 3));
    Deliver('L', Rooms(3, 1));
    TakeRequests();
    Forum()->UpperList()->SelectRow(0, TRUE);
    RightClick(CForumBase::IDC_UPPER_LIST);
    // In operator mode the change starts by fetching the purpose, and its form opens only when
    // that text has come. Below the operator level the same command opens a title form at once.
    Command(32813);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:OBJ|0|0|3|C|"}));
    std::string content;
    Answer([&content](QWidget* dialog) {
        // Read before the form is filled in and accepted, because the dialog is gone when the test
        // compares it.
        content = platform::ToCp949(dialog->findChild<QPlainTextEdit*>(QStringLiteral("287"))->toPlainText());
        Fill(dialog, 223, "new subject");
        Press(dialog, 1);
    });
    // The line end after the marker is widened to CR LF, both bytes then skipped.
    Deliver('O', Rec("host" + kPurposeMarker + "\nthe purpose"), 'G');
    Settle();
    EXPECT_EQ(content, "the purpose");
    // The board field still holds 8, the room opened before the operator mode, while 3 is the key
    // of the changed room. The untouched fields go out empty.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:CHG|0|8|3|new subject||||"}));
}

// Adds the start of the waiting forum, which has one list and works on board 1 without a room
// being opened.
class WaitForumTest : public ForumTest {
protected:
    CForumWaitCtrl* Wait() const { return static_cast<CForumWaitCtrl*>(host_->Control()); }

    void OpenWaiting() {
        OpenForum(boardkit::ListClass::ForumWait, 21);
        EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|1|1|"}));
        Deliver('L', Header(listtest::kTitles));
        Deliver('L', listtest::RowRecords(5, 1));
        TakeRequests();
    }
};

TEST_F(WaitForumTest, AVoteWithItsOpinionMovesOnAfterTheUpload) {
    OpenWaiting();
    EXPECT_EQ(Wait()->UpperList(), nullptr);
    Select({1});
    Command(151);
    TakeRequests();
    Command(156);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:PERM|1|1||V|"}));
    Deliver('P', Rec("PERM|V|OK|"));
    // The vote takes four exchanges: permission, the vote with its key, the same vote with the
    // file of the opinion, then the upload. Row 1 of opinions 5 to 1 gives key 4.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:V|1|4|"}));
    Answer([](QWidget* dialog) {
        Fill(dialog, 287, "I support it");
        Press(dialog, 1);
    });
    Deliver('P', Rec("V|OK|"));
    Settle();
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], "U:V|1|4|veskwrite.tmp|");
    Deliver('P', Rec("V|SUCCESS|"));
    EXPECT_EQ(TakeRequests().at(0).rfind("R:1|", 0), 0U);
    // The same word with a text after it means the vote is finished: the text is shown, the list
    // reloaded and the current row moves from 1 to 2. Without a text it only started the upload.
    Deliver('P', Rec("V|SUCCESS|thanks|"));
    EXPECT_EQ(prompts_->Texts().back(), "thanks");
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|1 |1|0|C|"}));
    EXPECT_EQ(Wait()->CurrentRow(), 2);

    // "NOK" holds "NO": the vote ends with the host's text.
    Deliver('P', Rec("V|NOK|voted already|"));
    EXPECT_EQ(prompts_->Texts().back(), "voted already");
}

TEST_F(WaitForumTest, SupportersArriveInPiecesAndWithoutTheWindowAreDropped) {
    OpenWaiting();
    // Nothing has asked for supporters yet, so there is no window to take the names, and they must
    // not turn into a message either.
    Deliver('P', Rec("VDIR|1|nobody asked|"));
    EXPECT_TRUE(prompts_->Texts().empty());
    Select({0});
    Command(157);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:VDIR|1|5|"}));
    CTipDlg* tip = Wait()->TipWindow();
    ASSERT_NE(tip, nullptr);
    Deliver('P', Rec("VDIR|1|kim lee |"), 'A');
    Deliver('P', Rec("VDIR|1|park|"), 'G');
    // The pieces are joined as they come, with no separator added; the blank before "park" is the
    // one that ended the first piece.
    EXPECT_EQ(platform::ToCp949(tip->findChild<QPlainTextEdit*>()->toPlainText()), "kim lee park");
    // Commands still work while it is open.
    Command(159);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|1 |1|0|C|"}));
}

TEST_F(ForumTest, MultiBoardKindsSetItsToolBarAndItsWrite) {
    // The service window starts it with its own code; it stays a notice board without a write
    // button until the host names the board's kind.
    OpenForum(boardkit::ListClass::MultiBbs, 17);
    EXPECT_EQ(Forum()->ServiceType(), 12);
    EXPECT_FALSE(ButtonVisible(Forum()->ListToolbar(), 154));
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|0|0|"}));
    Deliver('L', Header(kRoomTitles));
    Deliver('L', Rooms(9, 7));
    Forum()->UpperList()->SelectRow(1, TRUE);
    Command(251);
    // The first request is left from the room list's header. Choosing a board then asks for its
    // kind, not yet for its header, since the kind decides the tool bar.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:L|0 |0|0|C|", "U:MULTIBBS|0|8|"}));
    // Sent in small letters on purpose of the check: the control accepts the record name and the
    // kind in either case, as the capitals further down show.
    Deliver('P', Rec("multibbs|0|word|"));
    EXPECT_EQ(Forum()->ServiceType(), 13);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:H|1|8|"}));
    Deliver('L', Header(listtest::kTitles));
    Deliver('L', listtest::RowRecords(5, 1));
    TakeRequests();
    CSvcToolBarCtrl* tools = Forum()->ListToolbar();
    EXPECT_FALSE(ButtonVisible(tools, 156));
    Select({0});
    Command(151);
    // Reading on a word board shows the votes.
    EXPECT_TRUE(ButtonVisible(tools, 156));
    EXPECT_TRUE(ButtonVisible(tools, 157));
    EXPECT_FALSE(ButtonVisible(tools, 151));
    TakeRequests();
    Command(157);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:NO|1|8|5|"}));

    // A notice board hides the write button; a record of two fields is consumed and the next read.
    Deliver('P', Rec("MULTIBBS|0|NOTICE|"));
    EXPECT_FALSE(ButtonVisible(tools, 154));
    TakeRequests();
    // Both records come in one delivery. The refusal appearing proves that the short record was
    // stepped over, and the type staying 12 that it changed nothing.
    Deliver('P', Rec("MULTIBBS|0|") + Rec("PERM|DEL|NO|refused|"));
    EXPECT_EQ(prompts_->Texts().back(), "refused");
    EXPECT_EQ(Forum()->ServiceType(), 12);

    // On an open board three selected rows address the write to everyone.
    Deliver('P', Rec("MULTIBBS|0|OPEN|"));
    Deliver('L', Header(listtest::kTitles));
    Deliver('L', listtest::RowRecords(5, 1));
    // An opinion was still open from the word board, and the selection of several rows below is
    // made in list mode.
    Forum()->BackToList();
    TakeRequests();
    Select({0, 1, 2});
    Command(154);
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:PERM|1|8||WRITE|"}));
    std::string receiver;
    Answer([&receiver](QWidget* dialog) {
        // Taken before the form is accepted: it is the receiver the control put in from the three
        // selected rows, not something the test typed.
        receiver = dialog->findChild<QLineEdit*>(QStringLiteral("282"))->text().toStdString();
        Fill(dialog, 223, "to all");
        Fill(dialog, 287, "body");
        Press(dialog, 1);
    });
    Deliver('P', Rec("PERM|WRITE|OK|"));
    Settle();
    EXPECT_EQ(receiver, "ALL");
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], "U:WRITE|1|8|to all|ALL|veskwrite.tmp|N||");
}

} // namespace
