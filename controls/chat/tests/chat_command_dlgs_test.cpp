// chat_command_dlgs_test.cpp: the room's command dialogs, the settings dialogs, help, invite and
// the report notice on the service-control test site: what each confirmed dialog sends, what each
// refuses with its warning, and how the menus open, preset and close them.
#include "chatcommon/chat_profile.h"
#include "chatcommon/dialog_texts.h"
#include "controls/chat/chat_toolbar.h"
#include "controls/chat/command_menu.h"
#include "controls/chat/dialogs/command_dlg_texts.h"
#include "controls/chat/dialogs/command_dlgs.h"
#include "controls/chat/dialogs/help_dlgs.h"
#include "controls/chat/dialogs/settings_dlgs.h"
#include "controls/chat/list_windows.h"
#include "controls/chat/settings_menu.h"
#include "controls/chat/slash_command.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"
#include "listwnd/dialog_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;

// Each test starts inside a room of chat kind "0" with no request pending. A menu command or slash
// line then opens a dialog, the test fills it in and clicks it, and the result is read from three
// places: the requests the host recorded, the warnings the prompt hook collected, and the window
// lookup, where a null menu means the dialogs are closed.
class ChatCommandDlgTest : public ChatCtrlTest {
protected:
    // The order is fixed: the base class prepares registry, folders and host, Create needs that
    // host, and EnterRoom needs the control. Busy is cleared last, so a busy flag seen later comes
    // from the request under test.
    void SetUp() override {
        ChatCtrlTest::SetUp();
        Create("0");
        EnterRoom();
        chat->SetBusy(false);
    }
    // With nothing sent yet this gives an empty string, so a comparison fails normally instead of
    // calling back() on an empty vector.
    std::string LastRequest() const { return host.requests.empty() ? "" : host.requests.back().text; }
    // Looks the window up on each call, because confirming or cancelling a dialog closes it. A
    // pointer kept across such a close must not be used again; fetch it anew after the next Run.
    CChatCommandMenu* Menu() const {
        return dynamic_cast<CChatCommandMenu*>(chat->CommandWindow(ChatWindow::CommandMenu));
    }
    CChatSettingsMenu* Settings() const {
        return dynamic_cast<CChatSettingsMenu*>(chat->CommandWindow(ChatWindow::Settings));
    }
    // Near the left edge, where a radio button's indicator is.
    static void Click(QWidget* button) {
        // Six pixels in and at half height also lies on a push button, so this one helper serves
        // radio buttons, OK and Cancel alike.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Item 1 is the confirming button in these dialogs and item 2 the cancelling one, matching
    // IDOK and IDCANCEL.
    static void Ok(QWidget* dialog) { Click(listwnd::Item(dialog, 1)); }
    // Typed one character at a time, so the edit's byte limit stops what does not fit.
    static void Type(QLineEdit* edit, const std::string& utf8) {
        // Walks UTF-16 units, which is enough for Hangul and ASCII; a character outside the basic
        // plane would be inserted as two halves.
        for (const QChar c : QString::fromStdString(utf8)) {
            edit->insert(QString(c));
        }
    }
    void Shoot(QWidget* dialog, const char* name) {
        dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png"));
    }
};

// Runs every command through the same round: open, fill, press OK, then compare the record, the
// pending kind, the busy flag and the closed menu. A new command needs only a new row.
TEST_F(ChatCommandDlgTest, ConfirmedDialogsSendTheirRecords) {
    struct Case {
        int command;
        std::function<void(CChatCommandMenu&)> fill;
        std::string record;
        int pending;
    };
    // Builds a fill step that clicks option i. The index is captured by value because the returned
    // lambda outlives this call.
    const auto option = [](int i) {
        return [i](CChatCommandMenu& m) { Click(m.OptionDialog()->Option(i)); };
    };
    // Several rows type one character too many to show the byte limits. The six Hangul syllables
    // take 12 bytes in CP949 and five of them, 10 bytes, reach the record; "123" becomes "12" and
    // "ab12x" becomes "ab12". The kick ID is turned to capitals. Rows with an empty fill step
    // confirm what the dialog offers by default, such as "T|O|" or "E|".
    const Case cases[] = {
        {1832, [](CChatCommandMenu& m) { Type(m.InputDialog()->Edit(), "가나다라마바"); },
         Cp("N|가나다라마|"), 33},
        {1835, [](CChatCommandMenu&) {}, "REN||", 34},
        {1836, [](CChatCommandMenu& m) { Type(m.InputDialog()->Edit(), "123"); }, "MAX|12|", 45},
        {1838, [](CChatCommandMenu& m) { QTest::keyClicks(m.InputDialog()->Edit(), "bad1"); }, "KICK|BAD1|",
         46},
        {1834,
         [](CChatCommandMenu& m) {
             Type(m.ExpressionDialog()->CommandEdit(), "hi");
             Type(m.ExpressionDialog()->ExpressionEdit(), "waves");
         },
         "ADD|hi|waves|", 43},
        {1837,
         [option](CChatCommandMenu& m) {
             // The option puts the "K" in the record and the typed text follows it; without this
             // click the same command sends "T|O|".
             option(1)(m);
             Type(m.OptionDialog()->Edit(), "ab12x");
         },
         "T|K|ab12|", 44},
        {1837, [](CChatCommandMenu&) {}, "T|O|", 44},
        {1839, [](CChatCommandMenu&) {}, "E|", 41},
        {1839, option(1), "NE|", 41},
        {1840, [](CChatCommandMenu& m) { Type(m.OptionDialog()->Edit(), "kim"); }, "O|S|kim|", 39},
        {1840, option(1), "O|R|", 39},
        {1833, [](CChatCommandMenu&) {}, "ME|", 37},
        {1833, [](CChatCommandMenu& m) { Click(m.AllowDialog()->Radio(1)); }, "ME|Y|", 37},
        {1833,
         [](CChatCommandMenu& m) {
             // Radio 1 alone gives "ME|Y|", as the row above shows; the further click on radio 3
             // turns the answer into "ME|N|".
             Click(m.AllowDialog()->Radio(1));
             Click(m.AllowDialog()->Radio(3));
         },
         "ME|N|", 37},
        {1841,
         [](CChatCommandMenu& m) {
             Click(m.AllowDialog()->Radio(1));
             Click(m.AllowDialog()->Radio(3));
         },
         "EX|R|", 35},
        {1841,
         [](CChatCommandMenu& m) {
             // With radio 1 chosen the record carries the typed ID; in the row above, radio 3
             // replaces the ID with "R".
             Click(m.AllowDialog()->Radio(1));
             Type(m.AllowDialog()->Edit(), "lee");
         },
         "EX|lee|", 35},
        {1843, [](CChatCommandMenu& m) { m.QuestionDialog()->Edit()->setPlainText("1\n2\n3\n4\n5\n"); },
         "SE|1\r\n2\r\n3\r\n4\r\n5|", 49},
    };
    // All rows share one control and one request list, so each round has to leave the menu closed
    // and the busy flag cleared for the next.
    for (const Case& c : cases) {
        CChatCommandMenu::Of(*chat).Run(c.command);
        CChatCommandMenu& menu = *Menu();
        c.fill(menu);
        // A command need not have made all six dialogs, so an entry may be null, and one that
        // exists may be hidden. Only the visible one gets the OK; the null test has to come first.
        QWidget* dialogs[] = {menu.InputDialog(),  menu.ExpressionDialog(), menu.QuestionDialog(),
                              menu.OptionDialog(), menu.AllowDialog(),      menu.SaveDialog()};
        for (QWidget* dialog : dialogs) {
            if (dialog && dialog->isVisible()) {
                Ok(dialog);
            }
        }
        // Lets events queued by the confirmation run before the menu window is looked up again.
        Pump();
        EXPECT_EQ(LastRequest(), c.record) << c.command;
        EXPECT_EQ(chat->PendingKind(), c.pending) << c.command;
        EXPECT_TRUE(chat->IsBusy()) << c.command;
        EXPECT_EQ(Menu(), nullptr) << "a confirmed command closes the menu window: " << c.command;
        // Without this reset the next row's busy check would pass even if its dialog had sent
        // nothing.
        chat->SetBusy(false);
    }
    // The list is not cleared between rows, so a single warning in any of them shows up here.
    EXPECT_TRUE(prompts.empty());
}

// The counterpart of the confirmed cases: a refusal must show exactly one warning, send nothing
// and leave the dialog open for correction. Each round ends with Cancel, which must send nothing
// either.
TEST_F(ChatCommandDlgTest, RefusedInputKeepsTheDialogOpenWithItsWarning) {
    struct Case {
        int command;
        std::function<void(CChatCommandMenu&)> fill;
        std::string warning;
    };
    // The rows also fix the order of the checks: with both expression fields empty the missing
    // command is reported, and only with a command present the missing text. A "|" is refused
    // because it separates the fields of a record. For questions the limit is five lines: six are
    // too long, while five with a line break at the end pass in the test above.
    const Case cases[] = {
        {1832, [](CChatCommandMenu&) {}, chatcommon_dlg::kEnterNickname},
        {1832, [](CChatCommandMenu& m) { Type(m.InputDialog()->Edit(), "a b"); },
         chat_cmd_text::kNicknameBlank},
        {1832, [](CChatCommandMenu& m) { Type(m.InputDialog()->Edit(), "a,b"); },
         chat_cmd_text::kNicknameBlank},
        {1832, [](CChatCommandMenu& m) { m.InputDialog()->Edit()->setText("a|b"); },
         chatcommon_dlg::kWrongForm},
        {1836, [](CChatCommandMenu&) {}, chat_cmd_text::kEnterHeadCount},
        {1838, [](CChatCommandMenu&) {}, chat_cmd_text::kEnterKickId},
        {1834, [](CChatCommandMenu&) {}, chatcommon_dlg::kEnterExprCommand},
        {1834, [](CChatCommandMenu& m) { Type(m.ExpressionDialog()->CommandEdit(), "x"); },
         chatcommon_dlg::kEnterExprText},
        {1837, [](CChatCommandMenu& m) { Click(m.OptionDialog()->Option(1)); },
         chatcommon_dlg::kEnterPassword},
        {1840, [](CChatCommandMenu&) {}, chatcommon_dlg::kEnterWhisperName},
        {1841, [](CChatCommandMenu& m) { Click(m.AllowDialog()->Radio(1)); }, chatcommon_dlg::kEnterId},
        {1843, [](CChatCommandMenu&) {}, chat_cmd_text::kNoQuestion},
        {1843, [](CChatCommandMenu& m) { m.QuestionDialog()->Edit()->setPlainText("1\n2\n3\n4\n5\n6"); },
         chat_cmd_text::kQuestionTooLong},
        {1843, [](CChatCommandMenu& m) { m.QuestionDialog()->Edit()->setPlainText("a|b"); },
         chatcommon_dlg::kWrongForm},
        {1842, [](CChatCommandMenu&) {}, chatcommon_dlg::kEnterFileName},
    };
    for (const Case& c : cases) {
        // Requests pile up over the rows, so "nothing sent" is measured against the count before
        // this row. Prompts are cleared instead, because exactly one is expected.
        const std::size_t sent = host.requests.size();
        prompts.clear();
        CChatCommandMenu::Of(*chat).Run(c.command);
        CChatCommandMenu& menu = *Menu();
        c.fill(menu);
        // Only a starting value: the loop replaces it with the visible dialog, which is needed
        // afterwards for the visibility check and for Cancel.
        QWidget* open = QApplication::activeWindow();
        for (QWidget* dialog : std::initializer_list<QWidget*>{menu.InputDialog(), menu.ExpressionDialog(),
                                                               menu.QuestionDialog(), menu.OptionDialog(),
                                                               menu.AllowDialog(), menu.SaveDialog()}) {
            if (dialog && dialog->isVisible()) {
                open = dialog;
                Ok(dialog);
            }
        }
        Pump();
        if (c.command == 1843 && c.warning == std::string(chat_cmd_text::kQuestionTooLong)) {
            Shoot(open, "chat_cmd_question");
        }
        // The hook answers each prompt at once with IDOK, so a warning does not block the test.
        // This must be an ASSERT because the next line reads the first entry.
        ASSERT_EQ(prompts.size(), 1u) << c.command;
        EXPECT_EQ(prompts[0], c.warning) << c.command;
        EXPECT_EQ(host.requests.size(), sent) << c.command;
        ASSERT_NE(Menu(), nullptr) << c.command;
        EXPECT_TRUE(open->isVisible()) << c.command;
        // Cancel closes every command dialog with the menu window.
        CChatCommandMenu::Of(*chat).Run(1842);
        // The save dialog has just been opened beside the refused one, yet Cancel is pressed on
        // the refused one: a single Cancel must take down the whole menu window, not just its own
        // dialog.
        Click(listwnd::Item(open, 2));
        Pump();
        EXPECT_EQ(Menu(), nullptr) << c.command;
        EXPECT_EQ(host.requests.size(), sent) << c.command;
    }
}

// Dialog objects are reused between commands, so a choice made for one command could leak into the
// next. Each switch below changes the mode of an open dialog and checks that labels, choice and
// enabled fields follow.
TEST_F(ChatCommandDlgTest, ReopenedDialogsStartFromTheFirstOptionOfTheNewMode) {
    CChatCommandMenu::Of(*chat).Run(1837);
    CChatOptionDlg* option = Menu()->OptionDialog();
    Click(option->Option(1));
    EXPECT_TRUE(option->Edit()->isEnabled());
    EXPECT_EQ(platform::ToCp949(option->Option(2)->text()), chatcommon_dlg::kStatePersonal);
    EXPECT_TRUE(option->Option(2)->isEnabled());
    Shoot(option, "chat_cmd_option_state");
    // Echo over the open state dialog: the same dialog, first option, edit off, "E|".
    CChatCommandMenu::Of(*chat).Run(1839);
    // Pointer equality shows that the dialog was switched over and not made a second time.
    EXPECT_EQ(Menu()->OptionDialog(), option);
    // The earlier click on option 1 must be forgotten. If it survived, OK would send "NE|" where
    // "E|" is expected below.
    EXPECT_TRUE(option->Option(0)->isChecked());
    EXPECT_FALSE(option->Edit()->isEnabled());
    EXPECT_FALSE(option->Option(2)->isEnabled());
    Ok(option);
    Pump();
    EXPECT_EQ(LastRequest(), "E|");

    // The allow dialog relabels for the refusal and enables the ID only for "설정".
    CChatCommandMenu::Of(*chat).Run(1833);
    CChatAllowDlg* allow = Menu()->AllowDialog();
    EXPECT_FALSE(allow->Edit()->isEnabled());
    EXPECT_FALSE(allow->Radio(2)->isEnabled());
    // Switches the open allow dialog to the refusal command without closing it, so the enabled
    // state left by the first mode is put to the test too.
    CChatCommandMenu::Of(*chat).Run(1841);
    EXPECT_EQ(Menu()->AllowDialog(), allow);
    EXPECT_EQ(platform::ToCp949(allow->Radio(1)->text()), chatcommon_dlg::kRefuseSet);
    Click(allow->Radio(1));
    EXPECT_TRUE(allow->Edit()->isEnabled());
    Click(allow->Radio(3));
    EXPECT_FALSE(allow->Edit()->isEnabled());
    Shoot(allow, "chat_cmd_allow");
    Click(listwnd::Item(allow, 2));
    Pump();
    EXPECT_EQ(Menu(), nullptr);
}

// A slash line with an incomplete argument opens the matching dialog with what was given already
// filled in. All four lines run without closing anything in between, so the dialogs have to take
// over from each other.
TEST_F(ChatCommandDlgTest, SlashLinesOpenAndPresetTheDialogs) {
    CChatSlashCommand slash(*chat);
    slash.Execute("/t k");
    ASSERT_NE(Menu(), nullptr);
    // The letter picks the option regardless of case: "k" selects option 1, the one whose record
    // begins "T|K|". Likewise "s" below selects option 0, whose record begins "O|S|".
    EXPECT_EQ(Menu()->OptionDialog()->Choice(), 1);
    EXPECT_TRUE(Menu()->OptionDialog()->Edit()->isEnabled());
    slash.Execute("/o s");
    EXPECT_EQ(Menu()->OptionDialog()->CurrentMode(), chatcommon::COptionDlg::Mode::Whisper);
    EXPECT_EQ(Menu()->OptionDialog()->Choice(), 0);
    slash.Execute("/add smile");
    EXPECT_EQ(platform::ToCp949(Menu()->ExpressionDialog()->CommandEdit()->text()), "smile");
    Shoot(Menu()->ExpressionDialog(), "chat_cmd_expression");
    slash.Execute("/n");
    Shoot(Menu()->InputDialog(), "chat_cmd_input");
    // Cancelling the input dialog must also remove the option and expression dialogs opened by the
    // earlier lines.
    Click(listwnd::Item(Menu()->InputDialog(), 2));
    Pump();
    EXPECT_EQ(Menu(), nullptr);
}

// A name without a folder is placed under the download folder, which the fixture sets in the
// host's profile and creates beforehand. The pending kind becomes 48 although the test types
// nothing but the name.
TEST_F(ChatCommandDlgTest, SaveDialogWritesABareNameIntoTheDownloadFolder) {
    CChatCommandMenu::Of(*chat).Run(1842);
    CChatSaveDlg* save = Menu()->SaveDialog();
    Shoot(save, "chat_cmd_save");
    Type(save->Edit(), "talk.txt");
    Ok(save);
    Pump();
    EXPECT_TRUE(std::filesystem::exists(files.path() / "DOWN" / "talk.txt"));
    EXPECT_EQ(chat->PendingKind(), 48);
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(ChatCommandDlgTest, HeaderAndFooterListsHoldTenEntries) {
    CChatProfile profile("CHAT");
    // The stored list has to be complete before the dialog opens: a count under HEADNUM and the
    // entries under V1 to V10.
    profile.WriteProfileString("CHATHEAD", "HEADNUM", "10");
    for (int n = 1; n <= 10; ++n) {
        profile.WriteProfileString("CHATHEAD", "V" + std::to_string(n), "head" + std::to_string(n));
    }
    CChatSettingsMenu::Of(*chat).Run(1874);
    CChatHeadTailDlg* dialog = Settings()->HeadTailDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->HeaderCount(), 10);
    Shoot(dialog, "chat_settings_headtail");
    // An eleventh, different header on a full list is refused, and the settings window stays open,
    // so the same dialog pointer can still be used for the next attempt.
    dialog->HeaderBox().SetText("head11");
    Ok(dialog);
    Pump();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], chatcommon_dlg::kTooManyHeaders);
    ASSERT_NE(Settings(), nullptr);
    // A stored header in other letters, and a new footer.
    dialog->HeaderBox().SetText("HEAD3");
    dialog->FooterBox().SetText("bye");
    Ok(dialog);
    Pump();
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_TRUE(chat->IsHeaderOn());
    EXPECT_EQ(chat->Header(), "HEAD3");
    EXPECT_EQ(chat->Footer(), "bye");
    // "HEAD3" matches the stored "head3" without regard to case, so no entry is added and the
    // count stays 10, although the header in use takes the newly typed letters. The footer list
    // was empty and now holds one entry.
    EXPECT_EQ(profile.GetProfileString("CHATHEAD", "HEADNUM"), "10");
    EXPECT_EQ(profile.GetProfileString("CHATTAIL", "TAILNUM"), "1");
    EXPECT_EQ(profile.GetProfileString("CHATTAIL", "V1"), "bye");

    // "삭제", then OK with empty fields: both off, both counts "0".
    CChatSettingsMenu::Of(*chat).Run(1874);
    // The first dialog closed with its window, so the pointer has to be fetched again before use.
    dialog = Settings()->HeadTailDialog();
    EXPECT_EQ(dialog->HeaderBox().GetText(), "HEAD3");
    // One click covers both lists: the headers go from 10 to 0 and the footers from 1 to 0.
    Click(listwnd::Item(dialog, 2235));
    Ok(dialog);
    Pump();
    EXPECT_FALSE(chat->IsHeaderOn());
    EXPECT_FALSE(chat->IsFooterOn());
    EXPECT_EQ(profile.GetProfileString("CHATHEAD", "HEADNUM"), "0");
    EXPECT_EQ(profile.GetProfileString("CHATTAIL", "TAILNUM"), "0");
}

TEST_F(ChatCommandDlgTest, RoomListViewSettingsAndTheirRange) {
    struct Case {
        bool waiting, rooms;
        const char* range;
        const char* warning; // null: accepted
        int setting;
    };
    // Setting 0 shows both views, 1 only the waiting users, 2 only the rooms. The range runs from
    // 20 to 200 inclusive, hence the pairs 19 and 20, 200 and 201. The "5a" row expects setting 2
    // although it is refused: the choice of views is kept even after the range warning and Cancel.
    // With neither box checked the setting stays 0.
    const Case cases[] = {
        {true, true, "19", chatcommon_dlg::kBadRange, 0},
        {true, true, "201", chatcommon_dlg::kBadRange, 0},
        {false, true, "5a", chatcommon_dlg::kBadRange, 2},
        {false, false, "50", chatcommon_dlg::kNoneChosen, 0},
        {true, true, "20", nullptr, 0},
        {false, true, "200", nullptr, 2},
        {true, false, "150", nullptr, 1},
    };
    for (const Case& c : cases) {
        prompts.clear();
        // Starts each row from setting 0, so that a value left by the previous row cannot satisfy
        // the check.
        chat->SetRoomListSetting(0);
        const std::string rangeBefore = chat->Session().RangeSize();
        CChatSettingsMenu::Of(*chat).Run(1875);
        CChatListViewDlg* dialog = Settings()->ListViewDialog();
        if (c.setting == 2 && !c.warning) {
            Shoot(dialog, "chat_settings_listview");
        }
        dialog->WaitRoomBox()->setChecked(c.waiting);
        dialog->RoomsBox()->setChecked(c.rooms);
        // Switched on by hand so that each row fills the field in the same state, whatever
        // checking the boxes did to it.
        dialog->RangeEdit()->setEnabled(true);
        dialog->RangeEdit()->setText(c.range);
        Ok(dialog);
        Pump();
        if (c.warning) {
            ASSERT_EQ(prompts.size(), 1u) << c.range;
            EXPECT_EQ(prompts[0], c.warning) << c.range;
            EXPECT_NE(Settings(), nullptr);
            Click(listwnd::Item(dialog, 2));
            Pump();
        } else {
            EXPECT_TRUE(prompts.empty()) << c.range;
            // With only the waiting users shown the typed "150" is not taken over and the session
            // keeps its former range.
            EXPECT_EQ(chat->Session().RangeSize(), c.setting == 1 ? rangeBefore : c.range);
        }
        EXPECT_EQ(chat->RoomListSetting(), c.setting) << c.range;
        EXPECT_EQ(Settings(), nullptr);
    }
    // The stored value is that of the last accepted row, setting 1; reordering the rows changes
    // what belongs here.
    EXPECT_EQ(CChatProfile("CHAT").GetProfileString("CHATINFO", "CONFIGDEST"), "1");
}

// Follows the help state through both exchanges: 1 while the list of commands is awaited, 2 while
// one explanation is, 0 when idle. The list is disabled during each wait, so no second question
// can be asked meanwhile.
TEST_F(ChatCommandDlgTest, HelpListsTheHostsLinesAndAsksForAnExplanation) {
    chat->ToolBar()->OnButton(33311);
    EXPECT_EQ(LastRequest(), "H|");
    EXPECT_EQ(chat->HelpState(), 1);
    auto* help = dynamic_cast<CChatHelpDlg*>(chat->CommandWindow(ChatWindow::Help));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->List()->isEnabled());
    // Plays the host's part: rows arrive for list number 4 and appear once the list is finished. A
    // line break within a row becomes two blanks, so "commands\r\nof" reads "commands  of".
    chat->ListWindows().OfferListRow(4, 0, "commands\r\nof the room");
    chat->ListWindows().OfferListRow(4, 0, "/N name  new nickname");
    chat->ListWindows().FinishOtherList(4);
    EXPECT_EQ(chat->HelpState(), 0);
    ASSERT_EQ(help->List()->count(), 2);
    EXPECT_EQ(help->List()->item(0)->text(), "commands  of the room");
    EXPECT_TRUE(help->List()->isEnabled());

    // A line without a slash asks nothing.
    help->List()->setCurrentRow(0);
    emit help->List()->itemDoubleClicked(help->List()->item(0));
    EXPECT_EQ(LastRequest(), "H|");
    // A real double click: press and release, then the double click (QTest sends only the latter).
    QListWidget* list = help->List();
    const QPoint row = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    // Only the command word is asked for: "/N name  new nickname" is cut at the first blank and
    // gives "H|/N|".
    EXPECT_EQ(LastRequest(), "H|/N|");
    EXPECT_EQ(chat->PendingKind(), 72);
    EXPECT_EQ(chat->HelpState(), 2);
    EXPECT_FALSE(help->List()->isEnabled());
    // In state 2 the same list number feeds the description instead of the list, and line breaks
    // are kept.
    chat->ListWindows().OfferListRow(4, 0, "first\nsecond");
    chat->ListWindows().FinishOtherList(4);
    EXPECT_EQ(help->Description()->toPlainText(), "first\nsecond");
    EXPECT_TRUE(help->List()->isEnabled());
    Shoot(help, "chat_help");
    // Esc on "확  인" closes the dialog.
    QTest::keyClick(listwnd::Item(help, 1), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(chat->CommandWindow(ChatWindow::Help), nullptr);
}

TEST_F(ChatCommandDlgTest, InviteAsksForAnId) {
    chat->ToolBar()->OnButton(33304);
    auto* invite = dynamic_cast<CChatInviteDlg*>(chat->CommandWindow(ChatWindow::Invite));
    ASSERT_NE(invite, nullptr);
    Shoot(invite, "chat_invite");
    Ok(invite);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], chatcommon_dlg::kEnterInviteId);
    // Nine characters are typed and the ninth is dropped. Unlike the kick ID, this one is sent in
    // the letters typed.
    QTest::keyClicks(invite->Edit(), "kim123456");
    EXPECT_EQ(invite->Edit()->text(), "kim12345") << "eight bytes";
    QTest::keyClick(invite->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(LastRequest(), "I|kim12345|");
    EXPECT_EQ(chat->CommandWindow(ChatWindow::Invite), nullptr);
}

TEST_F(ChatCommandDlgTest, ReportNoticeStartsTheRecordingOnlyWhenAccepted) {
    // Refusal has to come first: both rounds share one control, and a recording started by
    // acceptance would spoil the check that refusal starts none.
    for (const bool accept : {false, true}) {
        // AskReport blocks in a modal dialog, so the click is scheduled beforehand and runs inside
        // the dialog's own event loop. The ASSERT in the lambda leaves only the lambda, not the
        // test.
        QTimer::singleShot(50, [this, accept] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "315");
            if (accept) {
                Shoot(dialog, "chat_report");
            }
            Click(listwnd::Item(dialog, accept ? 1 : 2));
        });
        EXPECT_EQ(chat->PacketSite().AskReport(Cp("신고를 시작합니다")), accept);
        EXPECT_EQ(chat->ToolBar()->IsReportRecording(), accept);
    }
}

} // namespace
