// term_aids_test.cpp: the terminal's input aids in the control module, offscreen, in a recording
// host: the macro bar (captions, the layout rule, macros to the line with "|" as CR, Ctrl+digits),
// the key button opening the settings sheet and the hot-key page writing all ten macros, the chat
// bar (a line on Enter, header and footer, Enter inside a line, the 1,024-byte cap, Page Up to the
// view with the focus kept, the texts kept in the module's profile file across a restart), and the
// smart mouse clicking a menu item; and the view's file commands: text and raw captures, paste from
// a file in blocks of 1,024 bytes. Screenshots of the bars and dialogs.
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/ctrl/tests/term_host.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace term::test {
namespace {

// Runs the terminal control from its built module inside a recording host and checks what it
// sends, shows and stores. Deliver feeds bytes in through the host's ring, widgets are looked up
// by object name below the control, and bytes for the line collect in host.line. Profile entries
// that the bars read at start must be set before Create. Modal dialogs block their caller, so an
// answer is queued with WhenModal before the click or message that opens one. File and menu
// choices are answered by hooks, which the tests put back at their end.
constexpr char kShown[] = "268435456";

// SetUp registers the module and fills the common profile entries but creates no control, so each
// test can add its own entries and then call Create.
class TermAidsTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(lumo::test::StageRoot() + "/BIN/TERM.OCX"), S_OK);
        host.profile[{"Services", "\xC0\xFC\xBF\xEB\xB8\xF0\xB5\xE5\xBB\xE7\xBF\xEB"}] = "Y";
        host.profile[{"Path", "ExeDir"}] = (root.path() / "BIN").string();
        host.profile[{"Path", "DownDir"}] = root.path().string();
        host.profile[{"Path", "CapDir"}] = root.path().string();
        host.profile[{"TERMINAL", "MacroBar"}] = kShown;
        host.profile[{"TERMINAL", "ChatBox"}] = kShown;
    }
    void TearDown() override {
        // The control is destroyed, and the work that this queued is run, before the base class
        // tears down its part.
        host.Destroy();
        Pump();
        ModuleTest::TearDown();
    }
    void Create() {
        host.resize(720, 560);
        ASSERT_EQ(host.Create(CLSID_TermCtrl, QRect(0, 0, 720, 560)), S_OK);
        host.show();
        host.activateWindow();
        Pump();
    }
    void Deliver(const std::string& bytes) {
        // The message carries no bytes; it makes the control pull what is waiting in the ring, so
        // the push has to come first.
        host.termRing.Push(bytes);
        host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{0});
        Pump();
    }
    template <typename T = QWidget> T* Named(const char* name) const {
        T* widget = host.Control()->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void KeyTo(QWidget* widget, int key, const QString& text = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The events go straight to the given widget, whichever one has the focus. Pump then runs
        // whatever the key has queued, so a caller can check the result at once.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(widget, &release);
        Pump();
    }
    void Type(QWidget* widget, const std::string& ascii) {
        for (const char c : ascii) {
            // Works for the letters a to z only: 'h' is 7 past 'a' and becomes Qt::Key_A + 7,
            // which is Key_H.
            KeyTo(widget, Qt::Key_A + (c - 'a'), QString(QChar(c)));
        }
    }
    // Runs once the next modal dialog is up.
    static void WhenModal(std::function<void(QWidget*)> answer) {
        // The timer fires in the next event loop that runs, which is the dialog's own loop if the
        // opening call follows directly. A Pump in between would fire it with no dialog up and
        // fail the assertion. Variables that the answer captures by reference must live until the
        // dialog has closed.
        QTimer::singleShot(0, [answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
    }
    static void Shot(QWidget* widget, const char* name) {
        widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    TempFolder root;
    platform::PromptRecorder prompts;
    // Declared last and so destroyed first, while the prompt recorder and the temporary folder
    // still exist.
    TermHost host;
};

TEST_F(TermAidsTest, MacroButtonsAndCtrlDigitsSendTheMacros) {
    host.profile[{"TERMINAL MACROBAR", "TITLE1"}] = "\xC0\xCE\xBB\xE7"; // 인사
    host.profile[{"TERMINAL MACROBAR", "MACRO1"}] = "AB|C|";
    host.profile[{"TERMINAL MACROBAR", "TITLE10"}] = "Ten";
    host.profile[{"TERMINAL MACROBAR", "MACRO10"}] = "\xC7\xD1z"; // 한z
    Create();
    auto* first = Named<QPushButton>("30781");
    EXPECT_EQ(first->text(), QString::fromUtf8("인사"));
    EXPECT_EQ(Named<QPushButton>("30782")->text(), QString());
    Shot(Named("10114"), "term_macro_bar.png");

    first->click();
    Pump();
    // The macro AB|C| has two bars, so two CRs go out; the CR at the end comes from the closing
    // bar and is not added by the button.
    EXPECT_EQ(host.line, "AB\rC\r");
    host.line.clear();
    Named<QPushButton>("30782")->click();
    Pump();
    EXPECT_EQ(host.line, "") << "an empty macro sends nothing";
    KeyTo(Named("LanmanView"), Qt::Key_0, "0", Qt::ControlModifier);
    // Ctrl+0 stands for the tenth macro. Its text has no bar, so no CR follows, and the syllable
    // leaves as its two CP949 bytes.
    EXPECT_EQ(host.line, "\xC7\xD1z");
}

TEST_F(TermAidsTest, MacroBarLayout) {
    Create();
    QWidget* bar = Named("10114");
    // The fixed size makes the arithmetic exact: 500 - 20 for the key button leaves 480, or 48 for
    // each of the ten macro buttons.
    bar->setFixedSize(500, 20);
    Pump();
    for (int n = 1; n <= 10; ++n) {
        const QRect r = Named(std::to_string(30780 + n).c_str())->geometry();
        // Button 10 starts at 20 + 9 x 48 = 452 and ends at 500, flush with the bar's right edge.
        EXPECT_EQ(r, QRect(20 + (n - 1) * 48, 0, 48, 20)) << n;
    }
    EXPECT_EQ(Named("32775")->geometry(), QRect(0, 0, 20, 20));
}

TEST_F(TermAidsTest, KeyButtonOpensTheSheetAndTheHotKeyPageWritesAllTen) {
    host.profile[{"TERMINAL MACROBAR", "TITLE3"}] = "old";
    host.profile[{"TERMINAL MACROBAR", "MACRO3"}] = "x|";
    Create();
    int firstPage = -1;
    WhenModal([&](QWidget* sheet) {
        auto* tabs = sheet->findChild<QTabWidget*>();
        firstPage = tabs->currentIndex();
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentWidget()->objectName(), "10118");
        EXPECT_EQ(sheet->findChild<QLineEdit*>("1237")->text(), "old");
        sheet->findChild<QLineEdit*>("1235")->setText(QString::fromUtf8("인사"));
        sheet->findChild<QLineEdit*>("5107")->setText(QString::fromUtf8("안녕|"));
        sheet->findChild<QLineEdit*>("5116")->setText("ten");
        sheet->adjustSize();
        Shot(sheet, "term_settings_hotkeys.png");
        // The dialog is held as a plain QWidget, which has no accept, so the slot is called by
        // name.
        QMetaObject::invokeMethod(sheet, "accept");
    });
    auto* key = Named<QAbstractButton>("32775");
    key->click();
    Pump();
    EXPECT_EQ(firstPage, 0) << "the sheet opens on the colour page";
    // Keys must be written even for macros left blank. Presence is tested with count, and before
    // the lookups below, because operator[] on the map would itself create a missing entry.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(host.profile.count({"TERMINAL MACROBAR", "TITLE" + std::to_string(n)})) << n;
        EXPECT_TRUE(host.profile.count({"TERMINAL MACROBAR", "MACRO" + std::to_string(n)})) << n;
    }
    EXPECT_EQ((host.profile[{"TERMINAL MACROBAR", "TITLE1"}]), "\xC0\xCE\xBB\xE7");
    // The bar is stored as typed; it turns into CR when the macro is sent, not when it is saved.
    EXPECT_EQ((host.profile[{"TERMINAL MACROBAR", "MACRO1"}]), "\xBE\xC8\xB3\xE7|");
    // The third macro was not edited, so its old text has to survive a save that rewrites all ten.
    EXPECT_EQ((host.profile[{"TERMINAL MACROBAR", "MACRO3"}]), "x|");
    EXPECT_EQ((host.profile[{"TERMINAL MACROBAR", "TITLE2"}]), "");
    // The captions are read again after OK.
    EXPECT_EQ(Named<QPushButton>("30781")->text(), QString::fromUtf8("인사"));
}

TEST_F(TermAidsTest, ChatLinesGoOutOnEnter) {
    Create();
    auto* edit = Named<QPlainTextEdit>("211");
    edit->setFocus();
    Pump();
    Type(edit, "hi");
    EXPECT_EQ(host.line, "") << "nothing before Enter";
    KeyTo(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(host.line, "hi\r");
    // The sent line stays in the edit, and Enter adds the line break that puts the caret on a
    // fresh line.
    EXPECT_EQ(edit->toPlainText(), "hi\n");
    Shot(Named("134"), "term_chat_bar.png");

    // Enter inside a line that went out splits it and sends nothing.
    host.line.clear();
    QTextCursor cursor = edit->textCursor();
    // Position 1 lies between the h and the i of the line already sent.
    cursor.setPosition(1);
    edit->setTextCursor(cursor);
    KeyTo(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(host.line, "");
    // The split left h, i and an empty last line. The caret goes to that last line, because Enter
    // further up would split again and send nothing.
    edit->moveCursor(QTextCursor::End);

    // An empty line sends CR alone.
    KeyTo(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(host.line, "\r");

    // A line longer than 1,024 bytes goes out cut at 1,024.
    host.line.clear();
    // Inserted in one step, without key events. Of the 1,100 characters 76 are dropped, and the CR
    // comes on top of the 1,024 bytes that remain.
    edit->insertPlainText(QString(1100, 'x'));
    KeyTo(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(host.line, std::string(1024, 'x') + "\r");
}

TEST_F(TermAidsTest, HeaderAndFooterFrameTheLineAndSurviveARestart) {
    Create();
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "132");
        // In this dialog 2001 holds the header and 2000 the footer, as the framed line further
        // down shows.
        dialog->findChild<QLineEdit*>("2001")->setText("A");
        dialog->findChild<QLineEdit*>("2000")->setText(QString::fromUtf8("끝"));
        Shot(dialog, "term_header_footer.png");
        dialog->findChild<QPushButton*>("1")->click();
    });
    ::SendMessage(HWND::FromId(Named("TermFrame")->property("hwnd").toULongLong()), WM_COMMAND, 40000, 0);
    Pump();
    auto* edit = Named<QPlainTextEdit>("211");
    Type(edit, "hi");
    KeyTo(edit, Qt::Key_Return, "\r");
    // No command to switch the texts on was sent, so confirming the dialog has done that too. The
    // footer stands before the CR, and its one syllable takes two bytes.
    EXPECT_EQ(host.line, "Ahi\xB3\xA1\r");
    // 32853 switches them off.
    host.line.clear();
    ::SendMessage(HWND::FromId(Named("TermFrame")->property("hwnd").toULongLong()), WM_COMMAND, 32853, 0);
    Type(edit, "hi");
    KeyTo(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(host.line, "hi\r");

    // The control is gone before the file is read, which proves that the footer reached the disk
    // and was not just held by the control.
    host.Destroy();
    Pump();
    const std::string ini = (root.path() / "WINDOWS" / "TERM.INI").string();
    char value[64] = {};
    GetPrivateProfileString("PREFIX SECTION", "SUFFIX", "", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "\xB3\xA1");
    Create();
    host.line.clear();
    edit = Named<QPlainTextEdit>("211");
    Type(edit, "ok");
    KeyTo(edit, Qt::Key_Return, "\r");
    // The stored header and footer are still there, but they stay out of the line until they are
    // switched on again.
    EXPECT_EQ(host.line, "ok\r") << "the switch starts off";
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("2001")->text(), "A");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("2000")->text(), QString::fromUtf8("끝"));
        dialog->findChild<QPushButton*>("2")->click();
    });
    ::SendMessage(HWND::FromId(Named("TermFrame")->property("hwnd").toULongLong()), WM_COMMAND, 40000, 0);
    Pump();
}

TEST_F(TermAidsTest, PageUpInTheChatEditScrollsTheHistoryAndKeepsTheFocus) {
    Create();
    std::string lines;
    // Sixty lines are sent so that the screen overflows and the view has history to scroll back
    // through.
    for (int i = 0; i < 60; ++i) {
        lines += "line " + std::to_string(i) + "\r\n";
    }
    Deliver(lines);
    auto* bar = Named("LanmanView")->findChild<QScrollBar*>();
    // The bar's value while the newest lines are shown; a smaller value later means that the view
    // has moved back into the history.
    const int live = bar->value();
    auto* edit = Named<QPlainTextEdit>("211");
    edit->setFocus();
    Pump();
    KeyTo(edit, Qt::Key_PageUp);
    EXPECT_LT(bar->value(), live);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->toPlainText(), "") << "the edit did not take the key";
}

TEST_F(TermAidsTest, SmartMouseClickSendsTheChoiceAndADragSendsNothing) {
    host.profile[{"TERMINAL", "ChatBox"}] = "0";
    Create();
    // The escape sequences clear the screen and put the cursor at the top left, so the menu line
    // lands on the first row. That is why the click's height is half a line.
    Deliver(platform::Utf8ToCp949("\x1b[2J\x1b[1;1H  1. 전자우편     2. 게시판\r\n"));
    QWidget* view = Named("LanmanView");
    const int cell = view->fontMetrics().averageCharWidth();
    const int line = view->fontMetrics().height() + view->fontMetrics().leading();
    // In CP949 a Hangul syllable takes two bytes and fills two cells, so the byte count of the
    // text before a character is its column. Here that is 5 + 8 + 5 + 3 + 2 = 23, and the point
    // falls on the second syllable of item 2's caption.
    const int column = static_cast<int>(platform::Utf8ToCp949("  1. 전자우편     2. 게").size());
    const QPointF at(column * cell + cell / 2.0, line / 2.0);
    const auto mouse = [&](QEvent::Type type, QPointF point, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, view->mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
        Pump();
    };
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    // A bitmap shape means that the cursor picture was found and loaded; TermHandCursor would
    // otherwise return the platform's pointing hand and this check would fail.
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor) << "the hand";
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The click falls on the caption, not on the number, yet the item's number goes out, followed
    // by CR.
    EXPECT_EQ(host.line, "2\r");

    host.line.clear();
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The pointer moves three cells away with the button held and is released back at the starting
    // point. Comparing the press and release positions alone would take this for a click.
    mouse(QEvent::MouseMove, at + QPointF(3 * cell, 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.line, "") << "a drag sends nothing";
}

// Reads in binary mode so that CR LF pairs compare byte for byte. A file that cannot be opened
// gives an empty string, just as an empty file does.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(TermAidsTest, PasteFromFileWritesBlocksOf1024Bytes) {
    Create();
    const std::filesystem::path full = root.path() / "full.txt";
    const std::filesystem::path empty = root.path() / "empty.txt";
    std::ofstream(full, std::ios::binary) << std::string(2048, 'p');
    std::ofstream(empty, std::ios::binary).close();
    std::optional<std::string> chosen;
    // The hook refers to chosen, so one installation serves every call below: pasteCounts sets the
    // answer just before it sends the command.
    const platform::FileOpenHook previous =
        platform::SetFileOpenHook([&](QWidget*, const platform::FileOpenRequest&) { return chosen; });
    const auto pasteCounts = [&](const std::optional<std::string>& path) {
        chosen = path;
        // The host keeps the events of earlier pastes, so only those past this count belong to the
        // current one.
        const std::size_t before = host.EventsOf(202).size();
        ::SendMessage(HWND::FromId(Named("TermFrame")->property("hwnd").toULongLong()), WM_COMMAND, 32800, 0);
        Pump();
        std::vector<LONG> counts;
        const auto events = host.EventsOf(202);
        for (std::size_t i = before; i < events.size(); ++i) {
            // The -1 remains if the argument does not convert, so a wrong type shows up as a wrong
            // count.
            LONG count = -1;
            events[i].args[1].Get(&count);
            counts.push_back(count);
        }
        return counts;
    };
    // 2,048 bytes fill two blocks exactly, and a block of 0 bytes closes the paste. An empty file
    // therefore still causes one event with count 0, while a cancelled dialog and a file that
    // cannot be opened cause none.
    EXPECT_EQ(pasteCounts(full.string()), (std::vector<LONG>{1024, 1024, 0}));
    EXPECT_EQ(host.line, std::string(2048, 'p'));
    EXPECT_EQ(pasteCounts(empty.string()), (std::vector<LONG>{0}));
    EXPECT_EQ(pasteCounts(std::nullopt), (std::vector<LONG>{}));
    EXPECT_EQ(pasteCounts((root.path() / "missing.txt").string()), (std::vector<LONG>{}));
    ASSERT_FALSE(prompts.Texts().empty());
    EXPECT_EQ(prompts.Texts().back(),
              "\xC6\xC4\xC0\xCF\xC0\xBB \xBF\xAD\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9");
    // Put back before chosen goes out of scope, since the test's hook refers to it.
    platform::SetFileOpenHook(previous);
}

TEST_F(TermAidsTest, TextAndRawCapturesOfASession) {
    Create();
    const HWND frame = HWND::FromId(Named("TermFrame")->property("hwnd").toULongLong());
    std::optional<std::string> saveAs;
    platform::FileSaveRequest asked;
    const platform::FileSaveHook previous =
        platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest& r) {
            asked = r;
            return saveAs;
        });
    const std::string session = "abc\r\n\x1b[31mred\x1b[0m \xC7\xD1\r\n";
    const auto capture = [&](const char* kindButton, const std::filesystem::path& path) {
        // Both answers are prepared before the start command is sent: the path for the save hook
        // and a click on the kind button for the dialog.
        saveAs = path.string();
        WhenModal([kindButton](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "108");
            dialog->findChild<QPushButton*>(kindButton)->click();
        });
        ::SendMessage(frame, WM_COMMAND, 33795, 0);
        Pump();
        // The session arrives between the start and stop commands, so the file should hold exactly
        // these bytes or their text.
        Deliver(session);
        ::SendMessage(frame, WM_COMMAND, 32807, 0);
        Pump();
        return FileBytes(path);
    };
    // The raw capture keeps the colour sequences byte for byte. The text capture of the same
    // session drops them but keeps the line ends and the two-byte syllable.
    EXPECT_EQ(capture("194", root.path() / "raw.txt"), session);
    EXPECT_EQ(asked.initialDir, root.path().string());
    // The suggested name is compared by its length, 11 characters, and its leading G; the digits
    // of the sample name are not compared.
    EXPECT_EQ(asked.fileName.size(), std::string("G991231.txt").size());
    EXPECT_EQ(asked.fileName[0], 'G');
    EXPECT_EQ(capture("195", root.path() / "text.txt"), "abc\r\nred \xC7\xD1\r\n");
    EXPECT_EQ(prompts.Texts().back(), "\xB0\xA5\xB9\xAB\xB8\xAE\xB8\xA6 \xB8\xB6\xC4\xA8\xB4\xCF\xB4\xD9.");

    // A second start while one runs keeps the running capture.
    saveAs = (root.path() / "again.txt").string();
    // One answer is queued for two start commands. The second start has to be refused before it
    // opens a dialog, since nothing is left to close one.
    WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("195")->click(); });
    ::SendMessage(frame, WM_COMMAND, 33795, 0);
    Pump();
    ::SendMessage(frame, WM_COMMAND, 33795, 0);
    Pump();
    EXPECT_EQ(prompts.Texts().back(),
              "\xC0\xCC\xB9\xCC \xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF \xC0\xD4\xB4\xCF\xB4\xD9");
    // Ending with nothing running says so.
    ::SendMessage(frame, WM_COMMAND, 32807, 0);
    ::SendMessage(frame, WM_COMMAND, 32807, 0);
    Pump();
    // The first stop ends the running capture and the second finds none, so the last prompt is the
    // one about nothing running.
    EXPECT_EQ(prompts.Texts().back(),
              "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF\xC0\xCC \xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9");
    platform::SetFileSaveHook(previous);
}

// The capture menu (250) over the capture button: its items follow the capture's state, a file that
// cannot be opened starts nothing, and a paused raw capture leaves out what arrives meanwhile.
TEST_F(TermAidsTest, CaptureMenuFollowsStartPauseContinueAndEnd) {
    Create();
    const HWND frame = HWND::FromId(Named("TermFrame")->property("hwnd").toULongLong());
    // The parent folder does not exist, so the first start fails when it opens the file; the path
    // is changed further down for the start that succeeds.
    std::filesystem::path path = root.path() / "no such folder" / "paused.txt";
    const platform::FileSaveHook previousSave =
        platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest&) { return path.string(); });
    struct Item {
        std::string text;
        bool enabled;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> shown;
    UINT choice = 0;
    // Records the items as they are shown and returns the one whose data matches the wanted
    // command. Without a match it returns null, as if the menu had been dismissed.
    const platform::PopupMenuHook previousMenu = platform::SetPopupMenuHook([&](QMenu& menu, QPoint) {
        EXPECT_EQ(menu.objectName(), "250");
        shown.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            shown.push_back({platform::ToCp949(action->text()), action->isEnabled()});
            if (action->data().toUInt() == choice) {
                chosen = action;
            }
        }
        return chosen;
    });
    // The result is the menu as it stood when it opened, before the chosen command took effect.
    // Each expected list below therefore shows the state left by the step before it.
    const auto menu = [&](UINT command) {
        choice = command;
        ::SendMessage(frame, WM_COMMAND, 32809, 0);
        Pump();
        return shown;
    };
    const std::string start = "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB(&S)"; // 갈무리 시작(&S)
    const std::string end = "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xBE\xB7\xE1(C)";    // 갈무리 종료(C)
    const std::string pause =
        "\xB0\xA5\xB9\xAB\xB8\xAE \xC0\xCF\xBD\xC3 \xC1\xDF\xC1\xF6 (&P)"; // 갈무리 일시 중지 (&P)
    const std::string resume = "\xB0\xA5\xB9\xAB\xB8\xAE \xB0\xE8\xBC\xD3 (&P)"; // 갈무리 계속 (&P)

    // The kind dialog opens from the posted command; a poll answers it.
    QTimer kindAnswer;
    QObject::connect(&kindAnswer, &QTimer::timeout, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The timer keeps firing for the whole test, also when no dialog or another one is up, so
        // the name is checked before the click.
        if (dialog != nullptr && dialog->objectName() == "108") {
            dialog->findChild<QPushButton*>("194")->click();
        }
    });
    // WhenModal would fire just once, possibly before the posted command has opened the dialog; a
    // repeating timer keeps trying until it is there.
    kindAnswer.start(5);
    // A file that cannot be opened is reported in a capture box, and no capture runs.
    EXPECT_EQ(menu(33795), (std::vector<Item>{{start, true}, {end, false}, {pause, false}}));
    ASSERT_FALSE(prompts.Shown().empty());
    EXPECT_EQ(prompts.Shown().back().text,
              "\xC6\xC4\xC0\xCF\xC0\xBB \xBF\xAD\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9");
    EXPECT_EQ(prompts.Shown().back().caption, "\xB0\xA5\xB9\xAB\xB8\xAE");
    path = root.path() / "paused.txt";
    // The same items as at the first attempt show that the failed start left no capture running.
    // This time the file can be opened and the capture begins.
    EXPECT_EQ(menu(33795), (std::vector<Item>{{start, true}, {end, false}, {pause, false}}));
    Deliver("kept ");
    // The capture is now running, so start is disabled and the other two are enabled; choosing
    // 32808 here pauses it.
    EXPECT_EQ(menu(32808), (std::vector<Item>{{start, false}, {end, true}, {pause, true}}));
    Deliver("left out ");
    // The third item has changed its text but kept its command: 32808 pauses a running capture and
    // continues a paused one.
    EXPECT_EQ(menu(32808), (std::vector<Item>{{start, false}, {end, true}, {resume, true}}));
    Deliver("kept again");
    EXPECT_EQ(menu(32807), (std::vector<Item>{{start, false}, {end, true}, {pause, true}}));
    // A last look at the menu after the end, with no command wanted: the items are back to where
    // they began.
    EXPECT_EQ(menu(0), (std::vector<Item>{{start, true}, {end, false}, {pause, false}}));
    // The two kept pieces follow each other directly, with no mark in the file where the pause
    // was.
    EXPECT_EQ(FileBytes(path), "kept kept again");
    // Both hooks refer to locals of this test, so the earlier ones are put back before it returns.
    platform::SetPopupMenuHook(previousMenu);
    platform::SetFileSaveHook(previousSave);
}

} // namespace
} // namespace term::test
