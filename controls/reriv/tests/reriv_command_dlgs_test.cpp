// reriv_command_dlgs_test.cpp: the Go lobby's command-menu dialogs, its header/tail and list
// settings, help and invitation on the test site: the request each confirmed dialog sends, each
// refusal with its warning, the relabelling on a mode switch, the keys of their kinds, and a picture
// of each dialog.
#include "chatcommon/dialog_texts.h"
#include "controls/reriv/tests/lobby_panes_fixture.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/help_invite_dlgs.h"
#include "controls/reriv/waitroom/settings_wnd.h"
#include "controls/reriv/waitroom/slash_command.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "listwnd/dialog_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using namespace rerivtest;
using reriv::CLobbyCommandWnd;

class LobbyCommandDlgs : public LobbyPanes {
protected:
    // The download folder is set before the lobby is created, and the requests sent while entering
    // the room are thrown away, so a test sees only its own.
    void SetUp() override {
        LobbyPanes::SetUp();
        host.profile[{"Path", "DownDir"}] = files.path().string();
        CreateFilled();
        EnterRoom();
        Lobby()->SetBusy(false);
        host.requests.clear();
    }
    // Unlike CommandWindow(), which is null when no command dialog is up, this gives a window to
    // work with at any time; the loops below rely on that after each close.
    CLobbyCommandWnd& Commands() { return Lobby()->CommandWnd(); }
    // Empty when nothing was sent, so a missing request shows up as a text mismatch and not as a
    // crash.
    std::string Last() const { return host.requests.empty() ? "" : host.requests.back().text; }
    // Near the left edge, where a radio button's indicator is.
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
    }
    // In these dialogs item 1 is OK and item 2 is Cancel.
    static void Ok(QWidget* dialog) { Click(listwnd::Item(dialog, 1)); }
    // Inserts character by character, as typing does, so a limit on the edit drops just the
    // characters beyond it.
    static void Type(QLineEdit* edit, const std::string& utf8) {
        for (const QChar c : QString::fromStdString(utf8)) {
            edit->insert(QString(c));
        }
    }
    // Finds the visible one among the command dialogs; each pointer may be null or belong to a
    // hidden dialog. Null means that nothing is open.
    QWidget* OpenDialog() {
        CLobbyCommandWnd* commands = Lobby()->CommandWindow();
        if (!commands) {
            return nullptr;
        }
        for (QWidget* dialog : std::initializer_list<QWidget*>{
                 commands->NickNameDialog(), commands->ExpressionDialog(), commands->RoomCommandDialog(),
                 commands->PermitDialog(), commands->SaveChatDialog()}) {
            if (dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
};

// Opens each menu command, fills its dialog, confirms it and compares the request and its tag. The
// 18xx command numbers are the ones the slash words use for their pages.
TEST_F(LobbyCommandDlgs, EachChoiceSendsItsRequest) {
    struct Case {
        int command;
        std::function<void(CLobbyCommandWnd&)> fill;
        std::string request;
        int tag;
    };
    const Case cases[] = {
        {1832, [](CLobbyCommandWnd& c) { Type(c.NickNameDialog()->Edit(), "kim"); }, "N|kim|", 22},
        {1838, [](CLobbyCommandWnd&) {}, "EX|", 23},
        {1838,
         [](CLobbyCommandWnd& c) {
             // Radio 1 alone would ask for an ID; choosing 3 after it replaces the ID with "R".
             Click(c.PermitDialog()->Radio(1));
             Click(c.PermitDialog()->Radio(3));
         },
         "EX|R|", 23},
        {1838,
         [](CLobbyCommandWnd& c) {
             // With radio 1 chosen the edit counts, and its text becomes the field of the request.
             Click(c.PermitDialog()->Radio(1));
             Type(c.PermitDialog()->Edit(), "lee");
         },
         "EX|lee|", 23},
        {1833, [](CLobbyCommandWnd&) {}, "ME|", 24},
        {1833, [](CLobbyCommandWnd& c) { Click(c.PermitDialog()->Radio(1)); }, "ME|Y|", 24},
        {1833,
         [](CLobbyCommandWnd& c) {
             // Radio 1 turns the plain "ME|" into "ME|Y|", and radio 3 then changes the answer to
             // "N".
             Click(c.PermitDialog()->Radio(1));
             Click(c.PermitDialog()->Radio(3));
         },
         "ME|N|", 24},
        {1837, [](CLobbyCommandWnd& c) { Type(c.RoomCommandDialog()->Edit(), "kim"); }, "O|S|kim|", 26},
        {1837, [](CLobbyCommandWnd& c) { Click(c.RoomCommandDialog()->Option(1)); }, "O|R|", 26},
        {1836, [](CLobbyCommandWnd&) {}, "E|", 28},
        {1836, [](CLobbyCommandWnd& c) { Click(c.RoomCommandDialog()->Option(1)); }, "NE|", 28},
        {1834,
         [](CLobbyCommandWnd& c) {
             Type(c.ExpressionDialog()->CommandEdit(), "hi");
             Type(c.ExpressionDialog()->ExpressionEdit(), "waves");
         },
         "ADD|hi|waves|", 30},
        {1835, [](CLobbyCommandWnd&) {}, "T|O|", 31},
        {1835,
         [](CLobbyCommandWnd& c) {
             // The keyword option enables the edit, so it has to be clicked before typing. Of the
             // five letters four are kept.
             Click(c.RoomCommandDialog()->Option(1));
             Type(c.RoomCommandDialog()->Edit(), "abcde");
         },
         "T|K|abcd|", 31},
    };
    for (const Case& c : cases) {
        Commands().OnMenuCommand(c.command);
        c.fill(Commands());
        QWidget* dialog = OpenDialog();
        // Stops the test here, since Ok would use the null pointer.
        ASSERT_NE(dialog, nullptr) << c.command;
        Ok(dialog);
        Pump();
        EXPECT_EQ(Last(), c.request) << c.command;
        EXPECT_EQ(Lobby()->RequestTag(), c.tag) << c.command;
        // An accepted dialog takes its command window with it.
        EXPECT_EQ(Lobby()->CommandWindow(), nullptr) << c.command;
        // No answer is delivered in this loop, so the busy state is lifted by hand before the next
        // command.
        Lobby()->SetBusy(false);
    }
    EXPECT_EQ(Lobby()->HandOver(), "kim") << "the nickname waits for the host's answer";
    EXPECT_TRUE(prompts.empty());
}

// A refused OK gives one warning, sends nothing and leaves the dialog up for another try.
TEST_F(LobbyCommandDlgs, RefusalsKeepTheDialogOpen) {
    struct Case {
        int command;
        std::function<void(CLobbyCommandWnd&)> fill;
        const char* warning;
    };
    // A nickname containing a tab gets the same warning as an empty one. It is put in with
    // setText, not typed. The expression dialog checks the command first and asks for the text
    // only when that is filled.
    const Case cases[] = {
        {1832, [](CLobbyCommandWnd&) {}, chatcommon_dlg::kEnterNickname},
        {1832, [](CLobbyCommandWnd& c) { c.NickNameDialog()->Edit()->setText("a\tb"); },
         chatcommon_dlg::kEnterNickname},
        {1834, [](CLobbyCommandWnd&) {}, chatcommon_dlg::kEnterExprCommand},
        {1834, [](CLobbyCommandWnd& c) { Type(c.ExpressionDialog()->CommandEdit(), "x"); },
         chatcommon_dlg::kEnterExprText},
        {1835, [](CLobbyCommandWnd& c) { Click(c.RoomCommandDialog()->Option(1)); },
         chatcommon_dlg::kEnterPassword},
        {1837, [](CLobbyCommandWnd&) {}, chatcommon_dlg::kEnterWhisperName},
        {1838, [](CLobbyCommandWnd& c) { Click(c.PermitDialog()->Radio(1)); }, chatcommon_dlg::kEnterId},
        {1839, [](CLobbyCommandWnd&) {}, chatcommon_dlg::kEnterFileName},
    };
    for (const Case& c : cases) {
        prompts.clear();
        Commands().OnMenuCommand(c.command);
        c.fill(Commands());
        QWidget* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr) << c.command;
        Ok(dialog);
        Pump();
        // Compares the whole list, so a second warning for the same click would fail as well.
        EXPECT_EQ(prompts, std::vector<std::string>{c.warning}) << c.command;
        // The requests are not cleared between cases, because none of them may send one.
        EXPECT_TRUE(host.requests.empty()) << c.command;
        EXPECT_TRUE(dialog->isVisible()) << c.command;
        // Cancel closes the dialog, so the next case starts without a command window.
        Click(listwnd::Item(dialog, 2));
        Pump();
        EXPECT_EQ(Lobby()->CommandWindow(), nullptr) << c.command;
    }
    // Eleven characters cannot be typed into the nickname.
    Commands().OnMenuCommand(1832);
    Shot(*Commands().NickNameDialog(), "reriv_cmd_nickname");
    Type(Commands().NickNameDialog()->Edit(), "abcdefghijk");
    EXPECT_EQ(Commands().NickNameDialog()->Edit()->text(), "abcdefghij");
}

// Commands of the same kind share one dialog object, which is relabelled and reset and not opened
// a second time.
TEST_F(LobbyCommandDlgs, ModeSwitchesRelabelTheOpenDialog) {
    Commands().OnMenuCommand(1833);
    // Kept so that the check after the switch can tell whether it is still the same dialog.
    reriv::CPermitDlg* permit = Commands().PermitDialog();
    EXPECT_EQ(platform::ToCp949(permit->Radio(0)->text()), chatcommon_dlg::kAllowQuery);
    EXPECT_FALSE(permit->Edit()->isEnabled());
    Commands().OnMenuCommand(1838);
    EXPECT_EQ(Commands().PermitDialog(), permit);
    EXPECT_EQ(platform::ToCp949(permit->Radio(0)->text()), chatcommon_dlg::kRefuseQuery);
    Shot(*permit, "reriv_cmd_permit");

    // The room-state dialog with the keyword chosen, then echo: the first option is chosen again.
    reriv::CLobbySlashCommand(Lobby()).Interpret("/t k");
    // The slash word without a keyword opens the dialog with the keyword option already chosen and
    // its edit ready.
    reriv::CRoomCommandDlg* room = Commands().RoomCommandDialog();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->Option(1)->isChecked());
    EXPECT_TRUE(room->Edit()->isEnabled());
    EXPECT_EQ(room->Edit()->echoMode(), QLineEdit::Password);
    Shot(*room, "reriv_cmd_room_state");
    Commands().OnMenuCommand(1836);
    EXPECT_EQ(Commands().RoomCommandDialog(), room);
    // The switch must not carry option 1 over: in echo mode it would mean "NE|" and not a keyword.
    EXPECT_TRUE(room->Option(0)->isChecked());
    EXPECT_EQ(room->Choice(), 0);
    EXPECT_FALSE(room->Edit()->isEnabled());
    Ok(room);
    Pump();
    // Shows that the request follows the new mode, not the one the dialog was opened in.
    EXPECT_EQ(Last(), "E|");
}

TEST_F(LobbyCommandDlgs, KeysOfTheCommandDialogs) {
    // Esc in the room-commands edit does nothing; on its radio buttons it cancels.
    Commands().OnMenuCommand(1837);
    reriv::CRoomCommandDlg* room = Commands().RoomCommandDialog();
    // The pump gives a wrongly started close time to happen before the window is checked.
    QTest::keyClick(room->Edit(), Qt::Key_Escape);
    Pump();
    ASSERT_NE(Lobby()->CommandWindow(), nullptr);
    QTest::keyClick(room->Option(0), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Lobby()->CommandWindow(), nullptr);

    // Tab in the expression dialog alternates between its edits.
    Commands().OnMenuCommand(1834);
    reriv::CExpressionAddDlg* expression = Commands().ExpressionDialog();
    // Keyboard focus needs an active window.
    expression->activateWindow();
    expression->CommandEdit()->setFocus();
    QTest::keyClick(expression->CommandEdit(), Qt::Key_Tab);
    // The offscreen display may refuse to activate the window; the Tab check is then skipped and
    // does not fail.
    EXPECT_TRUE(expression->ExpressionEdit()->hasFocus() || !expression->isActiveWindow());
    Shot(*expression, "reriv_cmd_expression");
    // Here Esc in an edit does cancel, unlike in the room commands above.
    QTest::keyClick(expression->CommandEdit(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Lobby()->CommandWindow(), nullptr);
}

TEST_F(LobbyCommandDlgs, SavingTheChatWritesIntoTheDownloadFolder) {
    Commands().OnMenuCommand(1839);
    reriv::CSaveChatDlg* save = Commands().SaveChatDialog();
    Shot(*save, "reriv_cmd_save");
    // Restricts the save to the page on view.
    Click(save->CurrentPage());
    Type(save->Edit(), "go.txt");
    Ok(save);
    Pump();
    // The plain name is placed in the DownDir folder that SetUp wrote to the profile.
    EXPECT_TRUE(std::filesystem::exists(files.path() / "go.txt"));
    // Saving is a local matter; the host hears nothing.
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(Lobby()->CommandWindow(), nullptr);
}

TEST_F(LobbyCommandDlgs, HeadersAndTails) {
    // Stored headers are a count under HEADNUM and the texts under V1 to V10; ten is the most the
    // dialog accepts.
    Lobby()->Session().WriteHead("HEADNUM", "10");
    for (int n = 1; n <= 10; ++n) {
        Lobby()->Session().WriteHead("V" + std::to_string(n), "head" + std::to_string(n));
    }
    Lobby()->SettingsWnd().OnMenuCommand(1874);
    reriv::CChatHeadTailDlg* dialog = Lobby()->SettingsWindow()->HeadTailDialog();
    ASSERT_NE(dialog, nullptr);
    Shot(*dialog, "reriv_settings_headtail");
    // Enter in a combo's edit does nothing (kind 71).
    dialog->HeaderEdit()->setText("head11");
    QTest::keyClick(dialog->HeaderEdit(), Qt::Key_Return);
    Pump();
    // Had Enter confirmed the dialog, the warning for the eleventh header would already be here.
    EXPECT_TRUE(prompts.empty());
    Ok(dialog);
    Pump();
    // "head11" is new and would be the eleventh entry, so OK is refused and the dialog stays open.
    EXPECT_EQ(prompts, std::vector<std::string>{chatcommon_dlg::kTooManyHeaders});
    ASSERT_NE(Lobby()->SettingsWindow(), nullptr);
    // Differs from the stored "head4" only in case, so it counts as the same entry and the list
    // stays at ten.
    dialog->HeaderEdit()->setText("HEAD4");
    dialog->TailEdit()->setText("!!");
    Ok(dialog);
    Pump();
    EXPECT_EQ(Lobby()->SettingsWindow(), nullptr);
    EXPECT_EQ(Lobby()->Session().LoadHeaders().size(), 10u);
    EXPECT_TRUE(Lobby()->HeaderOn());
    // The header in use keeps the spelling just typed, although it matched an existing entry.
    EXPECT_EQ(Lobby()->Header(), "HEAD4");
    EXPECT_EQ(Lobby()->Tail(), "!!");
    EXPECT_EQ(Lobby()->Session().LoadTails(), std::vector<std::string>{"!!"});

    Lobby()->SettingsWnd().OnMenuCommand(1874);
    // The former dialog closed with its window, so the pointer is fetched again.
    dialog = Lobby()->SettingsWindow()->HeadTailDialog();
    // Confirming with this control clicked turns header and tail off and empties the stored
    // headers.
    Click(listwnd::Item(dialog, 3235));
    Ok(dialog);
    Pump();
    EXPECT_FALSE(Lobby()->HeaderOn());
    EXPECT_FALSE(Lobby()->TailOn());
    EXPECT_TRUE(Lobby()->Session().LoadHeaders().empty());
}

TEST_F(LobbyCommandDlgs, ListSettingsCheckTheRange) {
    struct Case {
        bool waiting, rooms;
        const char* range;
        const char* warning;
        // 0 stands for both lists, 1 for the waiting room alone and 2 for the rooms alone.
        int destination;
    };
    // 200 is accepted and 201 is not; a leading blank spoils an otherwise good number. With
    // neither box checked the warning is about the choice, even though the range is fine.
    const Case cases[] = {
        {true, true, " 50", chatcommon_dlg::kBadRange, 0},
        {true, true, "201", chatcommon_dlg::kBadRange, 0},
        {false, false, "50", chatcommon_dlg::kNoneChosen, 0},
        {true, true, "20", nullptr, 0},
        {false, true, "200", nullptr, 2},
        {true, false, "30", nullptr, 1},
    };
    for (const Case& c : cases) {
        prompts.clear();
        // Starts each case from 0, so a 1 or 2 found later must come from this dialog, and a
        // refusal is seen to leave it alone.
        Lobby()->SetListDestination(0);
        // Needed for the waiting-room case, which does not store its range: typing 30 leaves the
        // 200 of the case before.
        const std::string before = Lobby()->Session().Range();
        Lobby()->SettingsWnd().OnMenuCommand(1875);
        reriv::CListSettingsDlg* dialog = Lobby()->SettingsWindow()->ListSettingsDialog();
        if (c.destination == 2 && !c.warning) {
            Shot(*dialog, "reriv_settings_list");
        }
        dialog->WaitRoomBox()->setChecked(c.waiting);
        dialog->RoomsBox()->setChecked(c.rooms);
        dialog->RangeEdit()->setText(c.range);
        Ok(dialog);
        Pump();
        if (c.warning) {
            EXPECT_EQ(prompts, std::vector<std::string>{c.warning}) << c.range;
            // A refused dialog stays open, so it is cancelled to let the window check below hold
            // for each case.
            Click(listwnd::Item(dialog, 2));
            Pump();
        } else {
            EXPECT_TRUE(prompts.empty()) << c.range;
            EXPECT_EQ(Lobby()->Session().Range(), c.destination == 1 ? before : c.range) << c.range;
        }
        EXPECT_EQ(Lobby()->ListDestination(), c.destination) << c.range;
        EXPECT_EQ(Lobby()->SettingsWindow(), nullptr);
    }
}

TEST_F(LobbyCommandDlgs, HelpListAndDescriptions) {
    Lobby()->ToolBar()->OnButton(33352);
    EXPECT_EQ(Last(), "H|");
    reriv::CLobbyHelpDlg* help = Lobby()->HelpDialog();
    ASSERT_NE(help, nullptr);
    QWidget* ok = listwnd::Item(help, 1);
    // There is nothing to ask about until the host has sent the list.
    EXPECT_FALSE(ok->isEnabled());
    // After the "H|" record each further record becomes one line of the list.
    Deliver('L', Records({"H|", "commands|", "/W id  rooms of a member|"}));
    EXPECT_TRUE(ok->isEnabled());
    ASSERT_EQ(help->List()->count(), 2);
    // A line without a slash sends nothing and leaves OK as it is.
    help->List()->setCurrentRow(0);
    // The signal is emitted directly, so the test does not depend on where the row is drawn.
    emit help->List()->itemDoubleClicked(help->List()->item(0));
    EXPECT_EQ(Last(), "H|");
    EXPECT_TRUE(ok->isEnabled());
    help->List()->setCurrentRow(1);
    emit help->List()->itemDoubleClicked(help->List()->item(1));
    // Only the word up to the first blank is sent, not the explanation behind it.
    EXPECT_EQ(Last(), "H|/W|");
    EXPECT_EQ(Lobby()->RequestTag(), 49);
    // OK stays off while the description is awaited, so a second question cannot overtake the
    // first.
    EXPECT_FALSE(ok->isEnabled());
    Deliver('L', Records({"H|", "first\nsecond|"}));
    // The line break inside the record reaches the text box unchanged.
    EXPECT_EQ(help->Description()->toPlainText(), "first\nsecond");
    Shot(*help, "reriv_help");
    // The toolbar's help while it is open sends nothing.
    Lobby()->ToolBar()->OnButton(33352);
    // The last request is still the one for "/W"; a new "H|" would have replaced it.
    EXPECT_EQ(Last(), "H|/W|");
    QTest::keyClick(ok, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Lobby()->HelpDialog(), nullptr);
}

TEST_F(LobbyCommandDlgs, InvitationAsksForAnId) {
    Lobby()->ToolBar()->OnButton(33345);
    reriv::CRoomInviteDlg* invite = Lobby()->InviteDialog();
    ASSERT_NE(invite, nullptr);
    Shot(*invite, "reriv_invite");
    // An empty ID is refused with a warning and the dialog stays, as the typing below needs.
    Ok(invite);
    EXPECT_EQ(prompts, std::vector<std::string>{chatcommon_dlg::kEnterInviteId});
    // Nine letters are typed and eight kept, the same limit as for "/i" with an argument.
    QTest::keyClicks(invite->Edit(), "abcdefghi");
    EXPECT_EQ(invite->Edit()->text(), "abcdefgh");
    // Return in this edit confirms, unlike in the header and tail dialog, and the request goes out
    // as the dialog closes.
    QTest::keyClick(invite->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Last(), "I|abcdefgh|");
    EXPECT_EQ(Lobby()->InviteDialog(), nullptr);
}

} // namespace
