// chat_dialogs_test.cpp: the chat control's commands, dialogs, input line and picture strip on the
// service-control test site: what each dialog checks and warns, the request the control sends when
// a dialog hands back its command (letter, option, pending request kind), the welcome's time-out,
// the notices' closing, typing in the input line, the strip's pictures and zoom on the test clock,
// and screenshots of every dialog.
#include "controls/chat/dialogs/dialog_texts.h"
#include "controls/chat/input_line.h"
#include "controls/chat/picture_strip.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"
#include "platform/prompt/popup_menu.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using chattest::Cp;
using namespace chat_dlg_text;

// A window of another chat part (a list dialog, the room search) as far as the commands read it.
class FakeWindow : public IChatCommandWindow {
public:
    // A test sets this before it sends a command. Fields() returns a copy, so a change made here
    // is seen by the next command that asks and not by an earlier one.
    chat_request::CommandFields fields;
    bool finished = false;
    bool active = false;
    // Destroy() does nothing but count, because the fake lives on the test's stack. One object can
    // therefore be registered again and its closing checked by number.
    int destroyed = 0;
    chat_request::CommandFields Fields() const override { return fields; }
    bool IsFinished() const override { return finished; }
    bool IsActive() const override { return active; }
    void Destroy() override { ++destroyed; }
};

// Sends commands into a control on the test site and reads what it sent from host.requests and
// what it warned from prompts. Each test calls Create itself, so the profile paths set in SetUp
// are in place before a control exists.
class ChatDialogsTest : public chattest::ChatCtrlTest {
protected:
    // The base runs first because host and files are used right after it. ImageDir points at the
    // staged pictures, while UpDir lies in the test's own folder; that folder is created here
    // because writing a file into it later would not create it.
    void SetUp() override {
        ChatCtrlTest::SetUp();
        host.profile[{"Path", "ImageDir"}] = lumo::test::StageRoot() + "/IMAGE";
        host.profile[{"Path", "UpDir"}] = (files.path() / "UP").string();
        std::filesystem::create_directories(files.path() / "UP");
    }
    // SendMessage returns after the command has been handled, so tests read the request straight
    // away. Checks that a dialog has gone come after a Pump.
    void Command(UINT command) { chat->SendMessage(WM_COMMAND, command, 0); }
    std::size_t Requests() const { return host.requests.size(); }
    // Needs at least one request, since back() has no value on an empty list. LastText() gives an
    // empty string in that case.
    const lumo::test::HostRequest& Last() const { return host.requests.back(); }
    std::string LastText() const { return host.requests.empty() ? "" : host.requests.back().text; }
    // The widget is shown and the events pumped before the grab, so that it is laid out and
    // painted. A picture that can't be saved fails the test but lets it go on.
    void Shot(QWidget* widget, const char* name) {
        widget->show();
        Pump();
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png")))
            << name;
    }
    // Controls carry their decimal id as object name. An id that is absent, or belongs to another
    // kind of widget, gives null, and the callers use the result without a check.
    static QLineEdit* Edit(QWidget* dialog, int id) {
        return dialog->findChild<QLineEdit*>(QString::number(id));
    }
    // Looks for QAbstractButton so that radio buttons and push buttons both work. click() has no
    // effect on a disabled button.
    static void Click(QWidget* dialog, int id) {
        dialog->findChild<QAbstractButton*>(QString::number(id))->click();
    }
};

// Each row opens the creation dialog of one chat kind, fills it and confirms. A row then expects
// either one warning, no request and the dialog still open, or the record sent, the control busy
// and the dialog gone.
TEST_F(ChatDialogsTest, CreationDialogsCheckTheirFieldsBeforeTheControlSendsTheRecord) {
    struct Case {
        const char* commandLine;
        int radio; // openness radio to click, 0 for none
        const char* keyword;
        const char* count;
        const char* warning; // null: the record is sent
        const char* record;
        // Compared in the rows that send a record; the 0 in the warning rows is not read.
        int pending;
    };
    // The same count can pass or fail by kind: "50" is refused for "0" and sent for "2". An empty
    // count is filled in, giving 10 in the record of "0" and 50 in that of "2". The row with 2007
    // has a valid count of 5, so its warning comes from the missing keyword alone.
    const Case cases[] = {
        {"0", 0, "", "3", kBadCount10, nullptr, 0},
        {"0", 0, "", "11", kBadCount10, nullptr, 0},
        {"0", 0, "", "50", kBadCount10, nullptr, 0},
        {"0", 0, "", "", nullptr, "C|O|fun|10|", 10},
        {"0", 2007, "", "5", kNeedKeyword, nullptr, 0},
        {"0", 2006, "ab12", "4", nullptr, "C|K|ab12|fun|4|", 10},
        {"2", 0, "", "50", nullptr, "C|O|fun|1|50|", 9},
        {"2", 0, "", "", nullptr, "C|O|fun|1|50|", 9},
        {"2", 2013, "", "", kPrivateNeedsKeyword, nullptr, 0},
        {"1", 0, "", "", kPrivateNeedsKeyword, nullptr, 0},
        {"1", 0, "qq", "", nullptr, "C|K|qq|", 11},
        {"3", 2022, "", "", kNeedKeyword, nullptr, 0},
        {"3", 0, "", "", nullptr, "C|O|fun|10|", 12},
    };
    // Every row gets a fresh control and destroys it at the end, so no pending kind, busy flag or
    // dialog passes to the next row. A failed ASSERT leaves the whole test, and later rows don't
    // run.
    for (const Case& c : cases) {
        Create(c.commandLine);
        CChatCreateDlg* dialog = chat->Dialogs().OpenCreateDialog();
        if (c.radio) {
            Click(dialog, c.radio);
        }
        // The dialog's edit fields differ by kind, so they are sorted by id: four ids take the
        // keyword, three take the count, and whatever is left gets "fun". setText also fills a
        // field that is disabled, so a row needs no particular radio for its text to arrive.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            const int id = field->objectName().toInt();
            if (id == 2008 || id == 2016 || id == 2020 || id == 2023) {
                field->setText(c.keyword);
            } else if (id == 2010 || id == 2018 || id == 2025) {
                field->setText(c.count);
            } else {
                field->setText("fun");
            }
        }
        // Cleared after the fields are filled, so that the prompts counted below come from OnOK.
        prompts.clear();
        const std::size_t before = Requests();
        dialog->OnOK();
        Pump();
        if (c.warning) {
            ASSERT_EQ(prompts.size(), 1u) << c.commandLine << c.count;
            EXPECT_EQ(prompts[0], c.warning);
            EXPECT_EQ(Requests(), before);
            EXPECT_NE(chat->Dialogs().CreateDialog(), nullptr) << "the dialog stays open";
        } else {
            EXPECT_TRUE(prompts.empty());
            EXPECT_EQ(LastText(), c.record);
            EXPECT_EQ(Last().letter, 'U');
            EXPECT_EQ(chat->PendingKind(), c.pending);
            // No answer from the host is played here, so the control is still waiting for one
            // after the record has gone.
            EXPECT_TRUE(chat->IsBusy());
            EXPECT_EQ(chat->Dialogs().CreateDialog(), nullptr);
        }
        Destroy();
    }
}

TEST_F(ChatDialogsTest, CreationFieldsHoldTheirLimitsAndPresets) {
    Create("0");
    CChatCreateDlg* dialog = chat->Dialogs().OpenCreateDialog();
    EXPECT_FALSE(Edit(dialog, 2008)->isEnabled()) << "a public room asks for no keyword";
    EXPECT_EQ(Edit(dialog, 2008)->maxLength(), 4);
    EXPECT_EQ(Edit(dialog, 2010)->maxLength(), 2);
    // Typed key by key because the field filters input as it is typed. A '|' inside a value would
    // read as a field border in the record.
    QTest::keyClicks(Edit(dialog, 2009), "a|b");
    EXPECT_EQ(Edit(dialog, 2009)->text(), "ab") << "'|' cannot be typed into a field of a record";
    // Preset both picks the openness and fills the keyword: "p" gives choice 2, which also enables
    // the keyword field that was disabled a moment ago.
    dialog->Preset("p", "kk");
    EXPECT_EQ(dialog->Choice(), 2);
    EXPECT_TRUE(Edit(dialog, 2008)->isEnabled());
    EXPECT_EQ(Edit(dialog, 2008)->text(), "kk");
    Command(33332);
    Pump();
    EXPECT_EQ(chat->Dialogs().CreateDialog(), nullptr);
}

// Goes through three ways to join: the command with no dialog open, the live dialog by room
// number, and the plain dialog confirmed with Enter. Each ends in a different record or pending
// kind.
TEST_F(ChatDialogsTest, JoinDialogsAndTheLiveChatsAudienceFallback) {
    Create("3");
    Command(33333);
    EXPECT_EQ(LastText(), "GR|") << "no dialog and no room chosen: the audience room";
    EXPECT_EQ(chat->PendingKind(), 14);
    chat->Dialogs().OpenJoinDialog();
    CChatJoinLiveDlg* live = chat->Dialogs().JoinLiveDialog();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->findChild<QRadioButton*>("2067")->isChecked());
    EXPECT_FALSE(Edit(live, 2069)->isEnabled());
    Shot(live, "chat_join_live_dialog");
    Click(live, 2068);
    EXPECT_TRUE(Edit(live, 2069)->isEnabled());
    prompts.clear();
    // The room number is chosen but still empty, so OnOK warns and leaves the dialog open; the
    // same pointer is used again below. After the second OnOK and the Pump it must not be used any
    // more.
    live->OnOK();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], kNoRoomNumber);
    Edit(live, 2069)->setText("12");
    live->OnOK();
    Pump();
    EXPECT_EQ(LastText(), "J|12|");
    EXPECT_EQ(chat->PendingKind(), 13);
    EXPECT_EQ(chat->Dialogs().JoinLiveDialog(), nullptr);
    Destroy();

    Create("0");
    chat->Dialogs().OpenJoinDialog();
    CChatJoinDlg* join = chat->Dialogs().JoinDialog();
    Shot(join, "chat_join_dialog");
    Edit(join, 2052)->setText("7");
    QTest::keyClick(Edit(join, 2052), Qt::Key_Return);
    Pump();
    EXPECT_EQ(LastText(), "J|7|");
    EXPECT_EQ(chat->Dialogs().JoinDialog(), nullptr);
}

// Both the chat kind and the seat decide: kind "3" opens the live dialog for an ordinary member,
// but the plain one once SetAudience(true) is set. The other kinds tested open the plain one.
TEST_F(ChatDialogsTest, TheJoinButtonOpensTheLiveDialogOnlyOutsideTheAudienceSeats) {
    struct Case {
        const char* chatKind;
        bool audience;
        bool live; // 2066, else 2051
    };
    const Case cases[] = {{"0", false, false}, {"2", false, false}, {"3", false, true}, {"3", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chatKind) + (c.audience ? " audience" : ""));
        Create(c.chatKind);
        chat->SetAudience(c.audience);
        Command(33303);
        Pump();
        // The two checks together show that exactly one of the dialogs opened, not both and not
        // neither.
        EXPECT_EQ(chat->Dialogs().JoinLiveDialog() != nullptr, c.live);
        EXPECT_EQ(chat->Dialogs().JoinDialog() != nullptr, !c.live);
        // The same cancel command closes whichever of the two is open.
        Command(33334);
        Pump();
        EXPECT_EQ(chat->Dialogs().JoinLiveDialog(), nullptr);
        EXPECT_EQ(chat->Dialogs().JoinDialog(), nullptr);
        Destroy();
    }
}

// Follows the search, list and stop commands in one control, so several checks compare with the
// record left by the step before.
TEST_F(ChatDialogsTest, FindRoomListAndStopCommands) {
    Create("0");
    chat->SetFindRoomChoice(7);
    Command(33337);
    EXPECT_EQ(LastText(), "W|GR|");
    EXPECT_EQ(chat->PendingKind(), 23);
    EXPECT_NE(chat->Dialogs().Wait(), nullptr);
    EXPECT_EQ(chat->SearchedId(), chat->ChatId());

    // The room search asks once at a time.
    FakeWindow search;
    chat->SetCommandWindow(ChatWindow::RoomSearch, &search);
    const std::size_t before = Requests();
    chat->SetFindRoomChoice(3);
    Command(33337);
    EXPECT_EQ(Requests(), before);
    // Taken out again because the fake is a local object, and because a registered search window
    // holds back further searches.
    chat->SetCommandWindow(ChatWindow::RoomSearch, nullptr);

    Command(33339);
    EXPECT_EQ(LastText(), "W|0|");
    EXPECT_TRUE(chat->IsBusy());

    // A list that has arrived whole needs no stop record; the busy flag clears either way.
    FakeWindow users;
    users.active = true;
    chat->SetCommandWindow(ChatWindow::UserList, &users);
    chat->SetInfoSearchChoice(2);
    users.finished = true;
    Command(33363);
    // "W|0|" is still the record of the list command above, so an unchanged last text means that
    // the stop sent nothing of its own.
    EXPECT_EQ(LastText(), "W|0|");
    EXPECT_FALSE(chat->IsBusy());
    EXPECT_EQ(users.destroyed, 1);
    chat->SetCommandWindow(ChatWindow::UserList, &users);
    users.finished = false;
    // The same stop with the list unfinished has to tell the host, which is the "A|S|" record with
    // pending kind 77.
    Command(33363);
    EXPECT_EQ(LastText(), "A|S|");
    EXPECT_EQ(chat->PendingKind(), 77);
}

// What a command window's text means depends on the choice set beside it: with choice 1 it is a
// nickname, with choice 11 the path of the file to write.
TEST_F(ChatDialogsTest, CommandMenuAndSettingsReadTheirWindowsFields) {
    Create("0");
    EnterRoom();
    FakeWindow menu;
    menu.fields.text = "newnick";
    chat->SetCommandWindow(ChatWindow::CommandMenu, &menu);
    chat->SetCommandChoice(1);
    Command(33341);
    EXPECT_EQ(LastText(), "N|newnick|");
    EXPECT_EQ(chat->SharedText(), "newnick") << "the new nickname is also copied into the shared buffer";
    EXPECT_EQ(chat->PendingKind(), 33);
    EXPECT_EQ(menu.destroyed, 1);

    // Saving the conversation on the PC sends nothing and leaves the busy flag alone.
    chat->SetBusy(false);
    const std::size_t before = Requests();
    menu.fields.text = (files.path() / "talk.txt").string();
    chat->SetCommandWindow(ChatWindow::CommandMenu, &menu);
    chat->SetCommandChoice(11);
    Command(33341);
    EXPECT_EQ(Requests(), before);
    EXPECT_FALSE(chat->IsBusy());
    EXPECT_TRUE(std::filesystem::exists(files.path() / "talk.txt"));
    // Without its dialog only the vote goes.
    chat->SetCommandChoice(1);
    // This is the choice that sent "N|newnick|" above. Now there is no window to read a name from,
    // and the number of requests stays the same.
    Command(33341);
    EXPECT_EQ(Requests(), before);
    chat->SetCommandChoice(13);
    Command(33341);
    EXPECT_EQ(LastText(), "VOTE|");

    // Room-list settings in a room are stored, and the room stays as it is.
    FakeWindow settings;
    settings.fields.text = "50";
    chat->SetCommandWindow(ChatWindow::Settings, &settings);
    chat->SetRoomListSetting(2);
    chat->SetSettingsChoice(7);
    const std::size_t sent = Requests();
    Command(33345);
    // The window's text is stored as RANGE, and the number from SetRoomListSetting as CONFIGDEST.
    // Both are read back through the profile and not from the control.
    EXPECT_EQ(CChatProfile("CHAT").GetProfileString("CHATINFO", "RANGE", ""), "50");
    EXPECT_EQ(CChatProfile("CHAT").GetProfileString("CHATINFO", "CONFIGDEST", ""), "2");
    EXPECT_TRUE(chat->IsInRoom());
    EXPECT_EQ(Requests(), sent);
    EXPECT_EQ(settings.destroyed, 1);
}

// The wording of the question selects the mode: this keyword prompt turns keyword mode on, and
// "name?" leaves it off. An answer goes out bare with letter 'V', while cancelling sends "Q|" with
// letter 'K' and option 1.
TEST_F(ChatDialogsTest, TheInputBoxAnswersOrCancelsTheHostsQuestion) {
    Create("0");
    chat->Dialogs().ShowInputBox(Cp("키워드를 입력하세요"));
    CChatInputBoxDlg* box = chat->Dialogs().InputBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsKeywordMode());
    Shot(box, "chat_input_box");
    // Seven keys are typed: the blank is dropped, the letters become capitals, and "e" and "f" no
    // longer fit after "ABCD".
    QTest::keyClicks(box->Edit(), "ab cdef");
    EXPECT_EQ(box->Edit()->text(), "ABCD") << "four capitals, no blanks";
    box->OnOK();
    Pump();
    EXPECT_EQ(LastText(), "ABCD");
    EXPECT_EQ(Last().letter, 'V');
    EXPECT_EQ(chat->Dialogs().InputBox(), nullptr);

    chat->Dialogs().ShowInputBox("name?");
    box = chat->Dialogs().InputBox();
    EXPECT_FALSE(box->IsKeywordMode());
    prompts.clear();
    box->OnOK();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], kNoData);
    // A kind other than 1 is planted first, so that the 1 expected after Esc shows a reset and not
    // a value that was there already.
    chat->SetPendingKind(50);
    QTest::keyClick(box->Edit(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(LastText(), "Q|");
    EXPECT_EQ(Last().letter, 'K');
    EXPECT_EQ(Last().option, 1);
    EXPECT_FALSE(chat->IsBusy());
    EXPECT_EQ(chat->PendingKind(), 1);
}

// The numbered lines of the vote's text set the range, here 1 to 2, so "3" is refused although it
// is a digit.
TEST_F(ChatDialogsTest, TheVoteTakesOnlyANumberAmongItsChoices) {
    Create("3");
    chat->Dialogs().ShowVote("Lunch?\r\n1 rice\r\n2 noodles\r\n");
    CChatVoteDlg* vote = chat->Dialogs().Vote();
    Shot(vote, "chat_vote");
    const std::pair<const char*, const char*> wrong[] = {
        {"3", kOutOfRange}, {"a", kDigitsOnly}, {"", kNoData}};
    for (const auto& [answer, warning] : wrong) {
        prompts.clear();
        vote->AnswerEdit()->setText(answer);
        // Esc does not get the member out of the vote: it runs into the same checks as OK and
        // leaves the dialog open, which is why each wrong answer can be tried on the same one.
        QTest::keyClick(vote->AnswerEdit(), Qt::Key_Escape);
        ASSERT_EQ(prompts.size(), 1u) << answer;
        EXPECT_EQ(prompts[0], warning);
    }
    vote->AnswerEdit()->setText("2");
    vote->OnOK();
    Pump();
    EXPECT_EQ(LastText(), "VOTE|2|");
    EXPECT_EQ(Last().letter, 'U');
    EXPECT_EQ(chat->Dialogs().Vote(), nullptr);
}

TEST_F(ChatDialogsTest, TheWelcomeTimesOutOnceAfterItsTwoHundredTicks) {
    Create("0");
    chat->ShowWelcome();
    CChatWelcomeDlg* welcome = chat->Dialogs().Welcome();
    Shot(welcome, "chat_welcome");
    // A tick is 200 ms, so this is 40,000 ms and exactly 200 ticks. Nothing has been said at that
    // point; the message comes within the five further ticks.
    clock.Advance(200 * 200);
    Pump();
    EXPECT_EQ(welcome->Ticks(), 200);
    EXPECT_TRUE(prompts.empty());
    clock.Advance(200 * 5);
    Pump();
    // Exactly one message after several more ticks shows that the time-out fires once and is not
    // repeated by each later tick. The welcome pointer is not used from here on, since the control
    // itself has ended.
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), Cp("통신 장애로 채팅서비스를 종료합니다")), 1);
    EXPECT_TRUE(alive.isNull()) << "the service ended";
}

// Shows each notice in turn and closes several of them by different means. The notices also treat
// their text differently: some join it, some trim it, and one turns line breaks into blanks.
TEST_F(ChatDialogsTest, NoticesCollectTheirTextsAndCloseWithTheirCommands) {
    Create("0");
    chat->Dialogs().ShowLongNotice("first notice\n");
    // A second long notice is added to the one already open. Nothing is put between the two texts;
    // the line break seen below is the one that ended the first.
    chat->Dialogs().ShowLongNotice("second notice");
    CChatLongNoticeDlg* notice = chat->Dialogs().LongNotice();
    EXPECT_EQ(notice->Text(), "first notice\nsecond notice");
    Shot(notice, "chat_long_notice");
    Click(notice, 1);
    Pump();
    EXPECT_EQ(chat->Dialogs().LongNotice(), nullptr);

    chat->Dialogs().ShowStartNotice(Cp("어서 오세요\n즐거운 대화 되세요"));
    Shot(chat->Dialogs().StartNotice(), "chat_start_notice");
    // The key goes to the child 2409 and not to the dialog, so Esc has to work while that child
    // has the focus.
    QTest::keyClick(chat->Dialogs().StartNotice()->findChild<QWidget*>("2409"), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(chat->Dialogs().StartNotice(), nullptr) << "Esc closes the start notice as OK does";

    chat->Dialogs().ShowNoticeBoard("  line one\nline two");
    EXPECT_EQ(chat->Dialogs().NoticeBoard()->Text(), "line one\nline two");
    Shot(chat->Dialogs().NoticeBoard(), "chat_notice_board");
    chat->Dialogs().NoticeBoard()->close();
    Pump();
    EXPECT_EQ(chat->Dialogs().NoticeBoard(), nullptr) << "the close box confirms the board";

    // The leading blanks go as on the notice board, but here the line break becomes a blank, so
    // the answer is a single line.
    chat->Dialogs().ShowShortNotice("  short\nanswer");
    EXPECT_EQ(chat->Dialogs().ShortNotice()->Text(), "short answer");
    Shot(chat->Dialogs().ShortNotice(), "chat_short_notice");
    chat->Dialogs().ShowSurveyNotice("survey starts");
    Shot(chat->Dialogs().SurveyNotice(), "chat_survey_notice");

    // The fourth field is the size in characters and the fifth the text. For "30,6" the window is
    // two cells larger each way, 32 wide and 8 high, measured with the popup's own character size
    // so that the check holds with any font.
    chat->Dialogs().ShowTextPopup("F|x|y|30,6|popup line 1\npopup line 2|");
    CChatTextPopupDlg* popup = chat->Dialogs().TextPopup();
    const QSize cell = popup->CharacterSize();
    EXPECT_EQ(popup->size(), QSize(32 * cell.width(), 8 * cell.height()));
    EXPECT_EQ(popup->Text(), "popup line 1\npopup line 2");
    Shot(popup, "chat_text_popup");

    chat->Dialogs().ShowFlashNote("entering");
    ASSERT_NE(chat->Dialogs().FlashNote(), nullptr);
    clock.Advance(1000);
    Pump();
    EXPECT_EQ(chat->Dialogs().FlashNote(), nullptr) << "the flash note goes after a second";
}

// Adds helpers for the input line. They are used after EnterRoom.
class ChatRoomPartsTest : public ChatDialogsTest {
protected:
    CChatInputLine* Line() { return chat->InputLine(); }
    void Type(const QString& text) { Line()->setPlainText(text); }
    // Lines count from 0. The caret lands at the start of the line, which is enough because Enter
    // sends the whole line and not the part before the caret.
    void CaretToLine(int block) {
        QTextCursor cursor(Line()->document()->findBlockByNumber(block));
        Line()->setTextCursor(cursor);
    }
};

TEST_F(ChatRoomPartsTest, TheInputLineSendsTheLineOfTheCaret) {
    Create("0");
    EnterRoom();
    Type("first\nsecond");
    CaretToLine(0);
    QTest::keyClick(Line(), Qt::Key_Return);
    EXPECT_EQ(LastText(), "first");
    EXPECT_EQ(Last().letter, 'V');
    EXPECT_EQ(Line()->toPlainText(), "first\n\nsecond") << "a new line starts below the sent one";

    // The count is taken after the first line has been sent, so an empty line that sent even an
    // empty record would show.
    const std::size_t before = Requests();
    Type("");
    QTest::keyClick(Line(), Qt::Key_Return);
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(Line()->toPlainText(), "") << "Enter on an empty line adds no line";

    // 125 double-byte characters (250 bytes), then one more ASCII byte: at most 180 bytes go,
    // never half a character.
    Type(QString(125, QChar(0xAC00)));
    QTest::keyClick(Line(), Qt::Key_Return);
    // 180 bytes hold exactly 90 of the two-byte characters, so nothing is lost to rounding here.
    EXPECT_EQ(LastText().size(), 180u);
    Type(QStringLiteral("x") + QString(125, QChar(0xAC00)));
    QTest::keyClick(Line(), Qt::Key_Return);
    // One byte for "x" and 89 characters make 179. The next character would need bytes 180 and
    // 181, so it is left out whole.
    EXPECT_EQ(LastText().size(), 179u);

    QTest::keyClick(Line(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(LastText(), chat->QuickPhrases()[0]);
    // Alt+1 is the first phrase, index 0; Alt+0 comes after Alt+9 and is the tenth, index 9.
    QTest::keyClick(Line(), Qt::Key_0, Qt::AltModifier);
    EXPECT_EQ(LastText(), chat->QuickPhrases()[9]);
}

TEST_F(ChatRoomPartsTest, TheAudienceInputMenuGreysSpecialCharactersAndHeaders) {
    Create("3");
    EnterRoom();
    // Both seats are tried on the same control, so the menu has to read the seat each time it is
    // filled.
    for (const bool audience : {false, true}) {
        chat->SetAudience(audience);
        QMenu menu;
        Line()->FillMenu(menu);
        const QList<QAction*> items = menu.actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_TRUE(items[0]->isEnabled());
        EXPECT_EQ(items[1]->isEnabled(), !audience);
        EXPECT_EQ(items[2]->isEnabled(), !audience);
    }
}

// Runs from adding people through a removal to an action's zoom. The picture setting is written
// before Create, and the clock is moved by hand, so every view of the zoom can be checked.
TEST_F(ChatRoomPartsTest, TheStripShowsPicturesShiftsOnRemovalAndZoomsAnAction) {
    WriteChatInfo("PIC_STATE", "1");
    Create("0");
    EnterRoom();
    CChatPictureStrip* strip = chat->PictureStrip();
    ASSERT_NE(strip, nullptr);
    strip->AddPerson(Cp("수지"), "kim", "K");
    strip->AddPerson("lee", "lee", "J");
    strip->AddPerson("park", "park", "Z");
    const auto endsWith = [](const std::string& path, const char* name) {
        // The length is compared first because the subtraction below is unsigned and would wrap
        // round for a path shorter than the name.
        return path.size() >= std::strlen(name) &&
               path.compare(path.size() - std::strlen(name), std::string::npos, name) == 0;
    };
    EXPECT_TRUE(endsWith(strip->Window(0).PicturePath(), "WOMAN01.BMP")) << strip->Window(0).PicturePath();
    EXPECT_TRUE(endsWith(strip->Window(1).PicturePath(), "MAN10.BMP"));
    EXPECT_TRUE(endsWith(strip->Window(2).PicturePath(), "MAN01.BMP")) << "no photo: the first man";
    EXPECT_TRUE(strip->Window(0).IsLoaded());
    ASSERT_NE(chat->Dialogs().ShortNotice(), nullptr) << "the photo is no longer in use";
    strip->HighlightSpeaker("lee");
    EXPECT_TRUE(strip->Window(1).IsSpeaking());
    Shot(chat, "chat_room_strip");

    // Taking out the first person moves lee from window 1 to 0 and park from 2 to 1, and empties
    // window 2. The speaker's mark does not move along: lee was speaking in window 1, but window 0
    // is not marked.
    strip->RemoveById("kim");
    EXPECT_EQ(strip->Used(), 2);
    EXPECT_EQ(strip->Window(0).Id(), "lee");
    EXPECT_EQ(strip->Window(1).Id(), "park");
    EXPECT_EQ(strip->Window(2).Id(), "");
    EXPECT_FALSE(strip->Window(2).IsLoaded());
    EXPECT_FALSE(strip->Window(0).IsSpeaking());

    // Taken after the removal, because the reference stands for the window's place in the strip
    // and not for the person.
    CChatPictureDlg& lee = strip->Window(0);
    strip->PlayActionOf("lee", 1960);
    EXPECT_TRUE(endsWith(lee.PicturePath(), "SMILEY09.BMP"));
    const int w = 60;
    const int h = 48;
    // Each 70 ms tick opens the view from the centre by 5 pixels on each side and 4 above and
    // below. Step 0 is an empty rectangle at (30,24), and step 4 runs from (10,8) to (49,39),
    // which is 40 by 32. The sixth tick ends the zoom, so no clip is compared for it.
    for (int step = 0; step < 6; ++step) {
        clock.Advance(70);
        if (step < 5) {
            EXPECT_EQ(lee.ClipRect(), QRect(QPoint(30 - 5 * step, 24 - 4 * step),
                                            QPoint(w - 30 + 5 * step - 1, h - 24 + 4 * step - 1)))
                << step;
        }
    }
    EXPECT_FALSE(lee.IsAnimating()) << "six views, then the whole picture";
    EXPECT_TRUE(endsWith(lee.PicturePath(), "SMILEY09.BMP"));
    // The five seconds count from the last view and not from the start of the action: at 4,990 ms
    // the smiley still stands, and 10 ms later it is gone.
    clock.Advance(4990);
    EXPECT_TRUE(endsWith(lee.PicturePath(), "SMILEY09.BMP"));
    clock.Advance(10);
    EXPECT_TRUE(endsWith(lee.PicturePath(), "MAN10.BMP"))
        << "five seconds later the participant's own picture";
    strip->PlayActionOf("park", 1961);
    EXPECT_TRUE(endsWith(strip->Window(1).PicturePath(), "SMILEY10.BMP"));
}

TEST_F(ChatRoomPartsTest, AParticipantsPhotoArrivesIsShownAndItsFileGoes) {
    WriteChatInfo("PIC_STATE", "1");
    Create("0");
    EnterRoom();
    chat->PictureStrip()->AddPerson("minsu", "minsu", "A");
    std::ifstream file(lumo::test::StageRoot() + "/IMAGE/SMILEY05.BMP", std::ios::binary);
    const std::string photo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Makes sure the file was read and is long enough to be cut into three real pieces.
    ASSERT_GT(photo.size(), 300u);
    // Delivers one piece as the host does. The bytes go into the ring before the message that
    // announces them. The message carries the size in its upper half and 'G' for the last piece or
    // 'E' for more to come: 15 bytes as a last piece give (15 << 16) | 'G'.
    const auto letter = [this](const std::string& piece, bool last) {
        host.serviceRing.Push(piece);
        chat->RecvMsg(1030, 'g', static_cast<long>((piece.size() << 16) | (last ? 'G' : 'E')), 1);
    };
    std::ofstream(files.path() / "UP" / "other.BMP") << "kept";
    // The length is given by hand because the record ends in a NUL: 14 characters and the NUL make
    // 15. Without it the string would stop before the NUL.
    letter(std::string("JPGminsu.BMP 1\0", 15), true);
    const std::size_t third = photo.size() / 3;
    letter(photo.substr(0, third), false);
    letter(photo.substr(third, third), false);
    // Takes everything from two thirds on, so the remainder of the division is not lost: 1,000
    // bytes would go as 333, 333 and 334.
    letter(photo.substr(2 * third), true);
    CChatPictureDlg& window = chat->PictureStrip()->Window(0);
    EXPECT_TRUE(window.IsLoaded());
    // The person was added with "A"; the letter changes to "Z" once the photo has arrived.
    EXPECT_EQ(window.Letter(), "Z");
    EXPECT_FALSE(std::filesystem::exists(files.path() / "UP" / "minsu.BMP")) << "deleted once shown";
    EXPECT_TRUE(std::filesystem::exists(files.path() / "UP" / "other.BMP"));
    // An empty ring shows that each announced size matched what the control took out.
    EXPECT_TRUE(host.serviceRing.Bytes().empty());
}

// The control's own id is set before anyone is added, so the entry "me" is recognised as the
// member, and its name becomes the nickname used in the action lines.
TEST_F(ChatRoomPartsTest, StripMenusSendTheParticipantsRequests) {
    WriteChatInfo("PIC_STATE", "1");
    Create("0");
    EnterRoom();
    chat->SetChatId("me");
    chat->SetBusy(false);
    CChatPictureStrip* strip = chat->PictureStrip();
    strip->AddPerson("myself", "me", "A");
    strip->AddPerson("kim", "kim", "B");
    EXPECT_EQ(chat->OwnNickname(), "myself");
    QMenu own;
    strip->Window(0).FillUserMenu(own);
    EXPECT_EQ(own.objectName(), "1881");
    EXPECT_EQ(own.actions().front()->text(), "ID : me");
    strip->Window(1).RunMenuCommand(1906);
    EXPECT_EQ(LastText(), "KICK|kim|");
    strip->Window(1).RunMenuCommand(1903);
    EXPECT_EQ(LastText(), "PF|kim|");
    EXPECT_EQ(chat->PendingKind(), 78);
    // The window the menu belongs to decides whom the line is about: on kim's picture it names
    // kim, on the member's own it speaks to everyone.
    strip->Window(1).RunMenuCommand(1955);
    EXPECT_EQ(LastText(), Cp("☆ myself님이 kim님을 사랑합니다(뽀뽀~~)"));
    strip->Window(0).RunMenuCommand(1953);
    EXPECT_EQ(LastText(), Cp("☆ myself님이 모든분에게 웃고있습니다(하하~~)"));

    // Busy, or with the input box open, a click opens no menu.
    int menus = 0;
    // Returning null stands for a menu closed without a choice, so the clicks are counted and no
    // command runs.
    const auto previous = platform::SetPopupMenuHook([&menus](QMenu&, QPoint) -> QAction* {
        ++menus;
        return nullptr;
    });
    chat->SetBusy(true);
    strip->Window(1).Clicked(true);
    EXPECT_EQ(menus, 0);
    chat->SetBusy(false);
    chat->Dialogs().ShowInputBox("q");
    strip->Window(1).Clicked(true);
    EXPECT_EQ(menus, 0);
    chat->Dialogs().CloseInputBox();
    // The same click with nothing in the way. Without it, the two zeros above could also mean that
    // the hook is never reached.
    strip->Window(1).Clicked(true);
    EXPECT_EQ(menus, 1);
    // The hook holds a reference to the local counter, so the former one has to be back before the
    // test returns.
    platform::SetPopupMenuHook(previous);
}

TEST_F(ChatDialogsTest, ScreenshotsOfTheCreationDialogs) {
    for (const char* kind : {"0", "1", "2", "3"}) {
        Create(kind);
        Shot(chat->Dialogs().OpenCreateDialog(), (std::string("chat_create_") + kind).c_str());
        Destroy();
    }
}

} // namespace
