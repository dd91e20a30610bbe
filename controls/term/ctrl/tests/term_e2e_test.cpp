// term_e2e_test.cpp: the terminal in the real client against the test host over loopback: the
// member logs in, the host switches the session to terminal mode, the terminal service fills the
// frame with the bars hidden and shows the host's colours, cursor addressing and Korean text; keys
// and input-method text reach the host byte for byte; the end-of-session code clears terminal mode,
// closes the terminal and brings the bars back;
// the host's sz and rz transfer files both ways, the member cancels a receive, text and raw
// captures keep the session, and a picture kind other than JPEG is refused with a notice.
#include "client/session/tests/host_road_fixture.h"

#include "client/connect/connect_dlg.h"
#include "client/connect/profiles/service_setup_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "controls/term/picture/picture_wnd.h"
#include "controls/term/picture/tests/picture_packets.h"
#include "platform/clipboard/clipboard.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>

namespace {

using linktest::TestHost;

// The login, then a terminal session; the host checks every typed byte.
const char kScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"sleep": 1.0},
    {"terminal": [
        {"raw": "\u001b[2J\u001b[1;1H\u001b[1;33;44m 터미널 \u001b[0m\u001b[3;5H\u001b[32m초록\u001b[0m \u001b[31m빨강\u001b[0m 한글"},
        {"typed": "ab"},
        {"typed_hex": "1b5b41"},
        {"typed_hex": "1b23390d"},
        {"typed": "\r"},
        {"typed_hex": "c7d10808"},
        {"raw": "\u001b%91"},
        {"typed_hex": "1b26330a"}]},
    {"serve": true}])";

// A terminal-mode profile: the session never goes framed; the host's prompts, split across sends,
// are answered with the saved login.
const char kTextLoginScript[] = R"([
    {"terminal": [
        {"login": {"member_id": "lumo01", "password": "test"}},
        {"raw": "\u001b%91"},
        {"typed_hex": "1b26330a"}], "enter": false, "leave": false},
    {"serve": true}])";

// A Korean menu screen: the member clicks "2. 게시판" (the host wants "2" and CR), drags over the menu
// (nothing), presses macro button 1 ("AB|") and sends a chat line ("hi", header and footer off).
const char kAidsScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"terminal": [
        {"raw": "\u001b[2J\u001b[1;1H\u001b[1;37;44m 메인 메뉴 \u001b[0m\r\n\r\n  1. 전자우편     2. 게시판\r\n  3. 자료실       4. 동호회\r\n\r\n  원하는 번호를 누르세요 : "},
        {"typed": "2\r"},
        {"typed": "AB\r"},
        {"typed": "hi\r"},
        {"raw": "\u001b%91"},
        {"typed_hex": "1b26330a"}], "quiet": 3.0},
    {"serve": true}])";

// Adds to the client fixture what a terminal session needs. LogIn starts the client, copies the
// modules and connects, the tests then poll TermView until the terminal appears, and their keys
// let the host's script go on. The script checks each typed byte, so a test passes only when both
// sides agree.
class TermRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        // The modules are registered from the stage folder; an empty list means that none of them
        // failed.
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
    // Starts the client and connects it to the host. The callback runs when the application object
    // and its profile exist but before the connection is made, which makes it the place for
    // settings that the session reads.
    void LogIn(TestHost& host, const std::function<void()>& beforeConnect = {}) {
        StartFor(host);
        if (beforeConnect) {
            beforeConnect();
        }
        // The folder comes from the profile, so it is known only after the client has started.
        const fs::path programFolder = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder);
        // The client is given its own copies of the service window library and the terminal
        // control. Without options copy_file refuses to overwrite, so the folder must not hold
        // these files yet.
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::StageRoot()) / "BIN" / "TERM.OCX", programFolder / "TERM.OCX");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    // Finds the view among all widgets, since it sits deep inside the client's frame. Null means
    // that no terminal is open, and the tests poll for both the opening and the closing.
    static QWidget* TermView() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("LanmanView")) {
                return widget;
            }
        }
        return nullptr;
    }
    // After the end-of-session code the terminal's window goes and the bars come back; a host that
    // found a byte wrong says so and drops the line.
    void ExpectTheServiceEndsOnALiveLine(TestHost& host) {
        EXPECT_TRUE(PumpUntil([] { return TermView() == nullptr; }, 20000)) << host.Diagnostics();
        EXPECT_TRUE(frame_->GetToolBar().isVisible()) << "the bars come back";
        // The condition is never true, so this simply runs the client for a second, time enough
        // for the host to report a byte that did not match.
        PumpUntil([] { return false; }, 1000);
        EXPECT_FALSE(host.Saw("FAIL")) << "every byte matched: " << host.Diagnostics();
    }
    // Sends the press straight to the widget and runs the events it causes before the next key, so
    // the bytes leave in typing order.
    static void Key(QWidget* view, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(view, &press);
        DrainEvents();
    }
};

TEST_F(TermRoadTest, HostSwitchesToTerminalModeAndTheMemberTypes) {
    TestHost host(hostframe::kConnTcp, kScript);
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* view = TermView();
    EXPECT_FALSE(frame_->GetToolBar().isVisible()) << "the bars give the terminal the frame";
    EXPECT_TRUE(g_pServiceManager->IsTerminalMode());
    // This runs for the full 1.5 seconds, as the condition cannot become true. The screenshot
    // after it depends on the host's text being there.
    PumpUntil([] { return false; }, 1500); // the host's screen arrives
    frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_in_client.png"));
    // The same view must still be there: a session that had ended or started anew meanwhile would
    // leave the pointer useless for the keys below.
    ASSERT_EQ(TermView(), view) << host.Diagnostics();

    // From here the keys follow the script's list: a and b, then Up as ESC [ A, F1 as ESC # 9 CR,
    // and Return as CR.
    Key(view, Qt::Key_A, "a");
    Key(view, Qt::Key_B, "b");
    Key(view, Qt::Key_Up);
    Key(view, Qt::Key_F1);
    Key(view, Qt::Key_Return, "\r");
    // The composition must add nothing to the line. Only the commit after it gives the two bytes
    // C7 D1.
    QInputMethodEvent preedit(QString::fromUtf8("\xED\x95\x9C"), {});
    QApplication::sendEvent(view, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xED\x95\x9C"));
    QApplication::sendEvent(view, &commit);
    // The script expects C7 D1 08 08, so this one press has to send two backspaces, as many as the
    // Korean character has bytes.
    Key(view, Qt::Key_Backspace, "\b");

    // The host sends the end-of-session code only after every typed byte matched; the terminal
    // then clears the client's terminal mode and asks to leave the service.
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
    ExpectTheServiceEndsOnALiveLine(host);
}

// `scripts/run --term`: the start page of the preset session leads to the host's terminal menu;
// after Enter the member is back in the session, logged in, and the line carries requests again.
TEST_F(TermRoadTest, ThePresetTerminalEndsBackInTheSession) {
    // The script is empty because the host runs its own preset session, chosen by the option.
    TestHost host(hostframe::kConnTcp, "[]", {"--term-preset"});
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogInToThePresetSession(host, {"TERM", "BOARDKIT", "MEMO", "ZVSHOST"});
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    Key(TermView(), Qt::Key_X, "x");
    Key(TermView(), Qt::Key_Return, "\r");
    // The window and the client's terminal mode are separate, so both are awaited before the state
    // of the session is checked.
    ASSERT_TRUE(
        PumpUntil([] { return TermView() == nullptr && !g_pServiceManager->IsTerminalMode(); }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(g_pServiceManager->IsLoggedIn());
    EXPECT_TRUE(frame_->GetToolBar().isVisible());
    // The go box is usable again only when the client can send requests, so typing waits for it.
    ASSERT_TRUE(PumpUntil([this] { return frame_->GetToolBar().m_wndGoBox.isEnabled(); }, 20000))
        << host.Diagnostics();
    TypeGo("pds");
    // The name goes out in capitals with a zero byte at the end: 50 44 53 00 is "PDS" and the
    // terminator.
    EXPECT_TRUE(PumpUntil([&] { return host.Saw("REQUEST G 50445300"); }, 20000)) << host.Diagnostics();
    EXPECT_FALSE(host.Saw("FAIL")) << host.Diagnostics();
}

TEST_F(TermRoadTest, ATerminalProfileLogsInThroughTheHostsPromptsWithTheSavedLogin) {
    TestHost host(hostframe::kConnTcp, kTextLoginScript);
    // In the connection settings the member picks the terminal screen mode and password saving.
    LogIn(host, [this] {
        // Opening the settings blocks this function until the dialog closes. The timer fires
        // inside the dialog's own event loop and answers it from there.
        QTimer settings;
        QObject::connect(&settings, &QTimer::timeout, [&settings] {
            // Until the settings dialog is the active modal window the cast gives null, and the
            // timer simply tries again.
            auto* dialog = dynamic_cast<CServiceSetupDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            // Stopping comes first, so no second tick can work on the dialog. A stopped timer is
            // also the proof, checked below, that the dialog was found.
            settings.stop();
            dialog->findChild<QRadioButton*>(QString::number(CServiceSetupDlg::IDC_TERMINAL))->click();
            auto* save = dialog->findChild<QCheckBox*>(QString::number(CServiceSetupDlg::IDC_SAVE_PASSWORDS));
            // A click toggles the box, so it is made only when the box is still clear.
            if (!save->isChecked()) {
                save->click();
            }
            dialog->findChild<QPushButton*>(QString::number(platform::IDOK))->click();
        });
        settings.start(10);
        // The click returns after the timer has pressed OK.
        frame_->GetConnectDlg()->findChild<QPushButton*>(QString::number(CConnectDlg::IDC_SETUP))->click();
        EXPECT_FALSE(settings.isActive()) << "the settings dialog opened and was answered";
    });
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    EXPECT_TRUE(g_pServiceManager->IsTerminalMode());
    // The host ends the session only after both answers matched.
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
    ExpectTheServiceEndsOnALiveLine(host);
}

TEST_F(TermRoadTest, SmartMouseMacroAndChatLinesReachTheHost) {
    TestHost host(hostframe::kConnTcp, kAidsScript);
    LogIn(host, [this] {
        // The same number is written for both bars to have them shown from the start of the
        // session.
        app_->WriteProfileInt("TERMINAL", "MacroBar", 268435456);
        app_->WriteProfileInt("TERMINAL", "ChatBox", 268435456);
        app_->WriteProfileString("TERMINAL MACROBAR", "TITLE1", "AB");
        // The bar at the end of the macro stands for Enter: the host's script expects "AB" and CR.
        app_->WriteProfileString("TERMINAL MACROBAR", "MACRO1", "AB|");
    });
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* view = TermView();
    // Builds and sends one mouse event. The button that changed and the buttons held are passed
    // separately, since they differ for a move and a release.
    const auto mouse = [view](QEvent::Type type, QPointF point, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, view->mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
        DrainEvents();
    };
    // The pointer over "게시판" in the menu's third line, once the host's screen has arrived.
    const QFontMetrics metrics = view->fontMetrics();
    // Two blanks, "1. " (3), four syllables (8), five blanks and "2. " (3) add up to 21, so the
    // column counts from zero at the first syllable of the item.
    const int column = 21; // "  1. 전자우편     2. " is 21 bytes
    // Two pixels inside the column, and halfway down the third row, which has two full lines above
    // it.
    const QPointF at(column * metrics.averageCharWidth() + 2,
                     2 * (metrics.height() + metrics.leading()) + metrics.height() / 2);
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The move is repeated on each poll, because the view can recognise the item only
            // after the menu has arrived. A bitmap cursor in place of the plain arrow shows that
            // it has.
            mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            return view->cursor().shape() == Qt::BitmapCursor;
        },
        20000))
        << host.Diagnostics();
    // The screenshot with the hand drawn where the pointer is.
    QPixmap shot = frame_->grab();
    {
        // Grabbing a widget leaves the pointer out, so the cursor is painted in. The inner block
        // ends the painter before the picture is saved.
        QPainter painter(&shot);
        const QCursor hand = view->cursor();
        // The hot spot is subtracted so that the tip of the hand, not the corner of its bitmap,
        // lies on the point.
        painter.drawPixmap(view->mapTo(frame_, at.toPoint()) - hand.hotSpot(), hand.pixmap());
    }
    shot.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_smart_mouse_in_client.png"));

    // Press and release on the same spot make a click, for which the script expects "2" and CR.
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // A drag over the menu sends nothing: the host would take any byte for the macro's.
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // Four cells to the right is still within the item, which is six columns wide, so it is the
    // movement and not the place that makes this a drag.
    mouse(QEvent::MouseMove, at + QPointF(4 * metrics.averageCharWidth(), 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPointF(4 * metrics.averageCharWidth(), 0), Qt::LeftButton,
          Qt::NoButton);
    // The button for the first macro, found by its control number. The script expects its text
    // before the chat line, so the order of these steps matters.
    auto* macro = frame_->findChild<QPushButton*>("30781");
    ASSERT_NE(macro, nullptr);
    EXPECT_TRUE(macro->isVisibleTo(frame_));
    macro->click();
    DrainEvents();
    auto* chat = frame_->findChild<QPlainTextEdit*>("211");
    ASSERT_NE(chat, nullptr);
    for (const char* key : {"h", "i"}) {
        // Qt's letter keys are numbered in alphabetical order, so 'h' minus 'a' is 7 and gives
        // Key_H.
        Key(chat, Qt::Key_A + (key[0] - 'a'), key);
    }
    // Return in the chat box sends the whole line, which must reach the host as "hi" and CR.
    Key(chat, Qt::Key_Return, "\r");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
    ExpectTheServiceEndsOnALiveLine(host);
}

} // namespace

namespace {

// Returns the first visible picture window, or null when there is none. The tests call it again on
// each poll, as one window can close and another open in its place.
QWidget* PictureWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("PictureWnd") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

// The host sends a JPEG as picture packets inside the terminal stream: a picture window shows it,
// the text after it shows in the terminal, and the host's screen clear closes the window; a damaged
// second picture brings the abort.
TEST_F(TermRoadTest, HostPictureShowsInAWindowUntilTheScreenIsCleared) {
    TempFolder folder;
    const std::string jpegPath = (folder.path() / "host.jpg").string();
    // The picture is written to a file because the host reads it from there. The script is put
    // together at run time to carry that path.
    ASSERT_TRUE(term::test::TestPicture(260, 180).save(QString::fromStdString(jpegPath), "JPEG", 90));
    const std::string script = std::string(R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"terminal": [
        {"raw": "\u001b[2J\u001b[1;1Hpicture below\r\n"},
        {"picture": {"file": ")") +
                               jpegPath + R"(", "header": "5 12"}},
        {"raw": "after the picture"},
        {"typed": "c"},
        {"raw": "\u001b[2J"},
        {"picture": {"file": ")" +
                               jpegPath + R"(", "header": "7 4", "damaged": true}},
        {"typed": "e"},
        {"raw": "\u001b%91"},
        {"typed_hex": "1b26330a"}], "quiet": 3.0},
    {"serve": true}])";
    TestHost host(hostframe::kConnTcp, script);
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    // With no window the title is empty, so waiting for a title also waits for the window to open.
    const auto title = [] {
        QWidget* window = PictureWindow();
        return window != nullptr ? window->windowTitle() : QString();
    };
    const QString done = QString::fromUtf8("\xEC\x9D\xB4\xEB\xAF\xB8\xEC\xA7\x80 #1"); // 이미지 #1
    ASSERT_TRUE(PumpUntil([&] { return title() == done; }, 20000)) << host.Diagnostics();
    // The pointer turns null once the window is deleted, which the test waits for after the screen
    // clear.
    QPointer<QWidget> picture = PictureWindow();
    ASSERT_EQ(picture->size(), QSize(260, 180)) << host.Diagnostics();
    PumpUntil([] { return false; }, 500);
    QImage shot = frame_->grab().toImage();
    {
        // The picture is a top-level window and so is missing from the frame's image. It is
        // painted in at its distance from the frame's corner.
        QPainter painter(&shot);
        painter.drawPixmap(picture->pos() - frame_->mapToGlobal(QPoint(0, 0)), picture->grab());
    }
    shot.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_picture_in_client.png"));

    // The host waits for this key before it clears the screen, which keeps the first picture open
    // until it has been checked.
    Key(TermView(), Qt::Key_C, "c");
    ASSERT_TRUE(PumpUntil([&] { return picture.isNull(); }, 20000)) << "the screen clear closes it";
    // The damaged picture ends with the abort; its window keeps what arrived, titled without " [전송중]".
    ASSERT_TRUE(PumpUntil([&] { return title() == done; }, 20000)) << host.Diagnostics();
    // The script has the host wait for this key before it sends the end code.
    Key(TermView(), Qt::Key_E, "e");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
}

// Transfers, captures and notices of the view through the real client.
class TermFileRoadTest : public TermRoadTest {
protected:
    // The login, then a terminal session of these items.
    static std::string Script(const std::string& items) {
        // Puts the items between the login and the end of the session, where the host sends the
        // end code and waits for the terminal's answer. The items are JSON objects separated by
        // commas, with no comma after the last one.
        return R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"terminal": [)" +
               items + R"(,
        {"raw": "\u001b%91"},
        {"typed_hex": "1b26330a"}], "quiet": 3.0},
    {"serve": true}])";
    }
    // Finds a visible top-level window by object name, or gives null. The tests use it for the
    // transfer dialog, "204", which they can catch only while a transfer runs.
    static QWidget* TopLevel(const char* name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String(name) && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // The frame's handle, since the menu commands are handled there and not in the view. An empty
    // handle comes back when no terminal is open.
    static HWND TermFrame() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("TermFrame")) {
                return HWND::FromId(widget->property("hwnd").toULongLong());
            }
        }
        return HWND();
    }
    static void Command(UINT id) {
        ::SendMessage(TermFrame(), WM_COMMAND, id, 0);
        DrainEvents();
    }
    // Reads the terminal the way a member would, by selecting all and copying, so it replaces what
    // the clipboard held. Polling it shows when the host's text has arrived.
    static std::string ScreenText() {
        Command(32802); // select all
        Command(233);   // copy
        return platform::GetClipboardCp949();
    }
    // Calls `act` every few milliseconds, also from inside a transfer's waits, until the returned
    // timer goes.
    static std::unique_ptr<QTimer> Every(std::function<void()> act) {
        // The caller has to keep the returned timer, as dropping it ends the calls. What the
        // action captures by reference must be declared before the timer, so that it outlives it.
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, std::move(act));
        timer->start(5);
        return timer;
    }
    static std::string Bytes(const fs::path& path) {
        // A file that cannot be opened gives an empty string, so a missing file shows up as a
        // failed comparison.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void Write(const fs::path& path, const std::string& bytes, time_t when) {
        // The stream is a temporary and closes at the end of this statement. The time has to be
        // set after that, or the last write would change it again.
        std::ofstream(path, std::ios::binary) << bytes;
        const utimbuf times{when, when};
        ::utime(path.c_str(), &times);
    }
    // Makes bytes that look random but are the same for the same seed, so a failure can be
    // repeated. The unsigned arithmetic wraps around by definition.
    static std::string Patterned(std::size_t size, unsigned seed) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            seed = seed * 1103515245U + 12345U;
            // Takes bits 16 to 23, because the lowest bits of such a generator repeat after short
            // periods.
            c = static_cast<char>(seed >> 16);
        }
        return bytes;
    }
};

TEST_F(TermFileRoadTest, HostSendsTwoFilesThatLandInTheDownloadFolderAndReachTheViewer) {
    TempFolder hostFolder;
    // The five bytes at the end include CAN, XON and XOFF, which the ZMODEM protocol of sz treats
    // specially and has to escape. Their length is given explicitly.
    const std::string first = Patterned(300000, 7) + std::string("\x18\x11\x13\x0D\xFF", 5);
    const std::string second = "second file \xC7\xD1\xB1\xDB\r\n";
    // Each file gets a fixed modification time of its own, which the received copy must carry too.
    Write(hostFolder.path() / "first.bin", first, 915148800);
    Write(hostFolder.path() / "second.txt", second, 946684799);
    TestHost host(hostframe::kConnTcp, Script(R"({"raw": "sending two files\r\n"},
        {"program": {"args": ["sz", "first.bin", "second.txt"], "cwd": ")" +
                                              hostFolder.path().string() + R"("}},
        {"raw": "both sent\r\n"},
        {"typed": "x"})"));
    std::vector<QString> captions;
    std::vector<QString> viewerFiles;
    // Runs during the transfer and does two jobs: it notes the dialog's changing titles, and it
    // answers the viewer's question, which would otherwise block the client.
    const auto watch = Every([&] {
        if (QWidget* dialog = TopLevel("204")) {
            // A title is noted only when it differs from the last one, which also limits the
            // screenshots to one for each change.
            if (captions.empty() || captions.back() != dialog->windowTitle()) {
                captions.push_back(dialog->windowTitle());
                dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_sz_" +
                                                           std::to_string(captions.size()) + ".png"));
            }
        }
        // The viewer asks how to open the handed-over file; the test answers Cancel.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialog != nullptr && dialog->objectName() == QLatin1String("102")) {
            // The name is read before the dialog is rejected, as its edit box goes with it.
            viewerFiles.push_back(dialog->findChild<QLineEdit*>("201")->text());
            dialog->reject();
        }
    });
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    // The download folder is taken from the profile of the running client, so it can be read only
    // after the login.
    const fs::path down = app_->GetProfileString("Path", "DownDir", "");
    // This text comes after the transfer in the script, so seeing it shows that both files are
    // done and that the terminal is back to showing text.
    ASSERT_TRUE(PumpUntil([&] { return ScreenText().find("both sent") != std::string::npos; }, 60000))
        << host.Diagnostics();
    EXPECT_EQ(Bytes(down / "first.bin"), first);
    EXPECT_EQ(Bytes(down / "second.txt"), second);
    struct stat st {};
    ::stat((down / "first.bin").c_str(), &st);
    EXPECT_EQ(st.st_mtime, 915148800);
    ::stat((down / "second.txt").c_str(), &st);
    EXPECT_EQ(st.st_mtime, 946684799);
    // Looks for the counter in any of the noted titles, since the rest of a title may change
    // during the transfer.
    const auto shown = [&](const char* count) {
        return std::any_of(captions.begin(), captions.end(),
                           [count](const QString& c) { return c.contains(count); });
    };
    EXPECT_TRUE(shown("(1/2)"));
    EXPECT_TRUE(shown("(2/2)"));
    // Two files arrive but only one is handed to the viewer, the text file.
    ASSERT_EQ(viewerFiles.size(), 1u);
    EXPECT_TRUE(viewerFiles[0].endsWith("second.txt")) << viewerFiles[0].toStdString();
    Key(TermView(), Qt::Key_X, "x");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
    // The sender's own exit code confirms that it, too, regards the transfer as complete.
    EXPECT_TRUE(host.Saw("PROGRAM sz exit 0")) << host.Diagnostics();
}

TEST_F(TermFileRoadTest, HostReceivesAChosenFileWithRz) {
    TempFolder hostFolder;
    TempFolder memberFolder;
    // The run of 256 bytes of 18 hex is a hard case for ZMODEM: the byte is its escape character,
    // and a few of them in a row, sent bare, mean that the transfer is cancelled.
    const std::string bytes = Patterned(200000, 8) + std::string(256, '\x18');
    Write(memberFolder.path() / "upload.bin", bytes, 1200000000);
    // The hook chooses the file in place of the dialog. It is set before the login, because the
    // host starts rz as soon as the terminal opens.
    const platform::FileOpenHook previous = platform::SetFileOpenHook(
        [&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
            return (memberFolder.path() / "upload.bin").string();
        });
    TestHost host(hostframe::kConnTcp,
                  Script(R"({"program": {"args": ["rz"], "cwd": ")" + hostFolder.path().string() + R"("}},
        {"raw": "received\r\n"},
        {"typed": "x"})"));
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return ScreenText().find("received") != std::string::npos; }, 60000))
        << host.Diagnostics();
    // The whole file is compared, so a byte that was escaped wrongly or doubled on the way would
    // show.
    EXPECT_EQ(Bytes(hostFolder.path() / "upload.bin"), bytes);
    Key(TermView(), Qt::Key_X, "x");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
    // The hook refers to a local folder, so the earlier one is put back before the test returns.
    platform::SetFileOpenHook(previous);
}

TEST_F(TermFileRoadTest, MemberCancelsAReceiveAndTheTextGoesOn) {
    TempFolder hostFolder;
    // Sixteen megabytes keep the transfer going long enough for the timer to find the dialog and
    // cancel it.
    Write(hostFolder.path() / "big.bin", Patterned(16 << 20, 9), 1000000000);
    TestHost host(hostframe::kConnTcp, Script(R"({"program": {"args": ["sz", "big.bin"], "cwd": ")" +
                                              hostFolder.path().string() + R"(", "exit": "fail"}},
        {"raw": "after the cancel\r\n"},
        {"typed": "y"})"));
    const auto cancel = Every([] {
        if (QWidget* dialog = TopLevel("204")) {
            // Button "2" is the dialog's Cancel. The timer may click it again on later ticks until
            // the dialog has gone.
            dialog->findChild<QPushButton*>("2")->click();
        }
    });
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    // The host's next text must show as plain text, so the rest of the broken transfer may not
    // swallow it.
    ASSERT_TRUE(PumpUntil([&] { return ScreenText().find("after the cancel") != std::string::npos; }, 60000))
        << host.Diagnostics();
    Key(TermView(), Qt::Key_Y, "y");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
    // The code itself is left out of the check, because a cancelled sender does not end with 0.
    EXPECT_TRUE(host.Saw("PROGRAM sz exit")) << host.Diagnostics();
}

TEST_F(TermFileRoadTest, TextAndRawCapturesAndTheJpegOnlyNotice) {
    TempFolder folder;
    // The bytes expected in the raw capture. The next line is the same session in the script's
    // JSON form, where the Korean syllable is written as a character and reaches the terminal as
    // C7 D1.
    const std::string session = "abc\r\n\x1b[31mred\x1b[0m \xC7\xD1\r\n";
    const std::string sessionJson = R"(abc\r\n\u001b[31mred\u001b[0m 한\r\n)";
    // The save hook returns whatever this holds at that moment, so each capture can name its own
    // file through one hook.
    std::optional<std::string> saveAs;
    const platform::FileSaveHook previous =
        platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest&) { return saveAs; });
    const char* kindButton = "194";
    // The capture command opens a modal dialog that asks for the kind of capture. The timer
    // presses the chosen button while the command is still waiting.
    const auto answer = Every([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog->objectName() == QLatin1String("108")) {
            dialog->findChild<QPushButton*>(kindButton)->click();
        }
    });
    // The host sends each session only after its key. That lets the test switch the capture on
    // first and be sure that the first byte is in the file.
    TestHost host(hostframe::kConnTcp, Script(R"({"typed": "r"}, {"raw": ")" + sessionJson + R"(#1"},
        {"typed": "t"}, {"raw": ")" + sessionJson +
                                              R"(#2"},
        {"typed": "j"}, {"raw": "\u001b%B1"},
        {"typed": "e"})"));
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    // Starts one capture and waits until the marker at the end of the session is on the screen.
    // The kind and the path are set before the command, since the dialog and the hook read them
    // while it runs.
    const auto capture = [&](const char* kind, const fs::path& path, const char* key, const char* marker) {
        kindButton = kind;
        saveAs = path.string();
        Command(33795);
        Key(TermView(), Qt::Key_A + (key[0] - 'a'), key);
        EXPECT_TRUE(PumpUntil([&] { return ScreenText().find(marker) != std::string::npos; }, 20000))
            << host.Diagnostics();
    };
    capture("194", folder.path() / "raw.txt", "r", "#1");
    // The file is compared after this command, which ends the capture.
    Command(32807);
    // The raw capture keeps the colour codes and holds nothing from before it was started.
    EXPECT_EQ(Bytes(folder.path() / "raw.txt"), session + "#1");
    capture("195", folder.path() / "text.txt", "t", "#2");
    // A second start during a running capture only brings the notice; the capture goes on, as its
    // file shows below.
    Command(33795);
    EXPECT_EQ(prompts_->Texts().back(),
              "\xC0\xCC\xB9\xCC \xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF \xC0\xD4\xB4\xCF\xB4\xD9"); // 이미 갈무리
                                                                                              // 중 입니다
    Command(32807);
    // The text capture drops the colour codes and keeps the characters, the line ends and the
    // Korean bytes.
    EXPECT_EQ(Bytes(folder.path() / "text.txt"), "abc\r\nred \xC7\xD1\r\n#2");
    platform::SetFileSaveHook(previous);

    const std::string jpegOnly =
        "\xC7\xF6\xC0\xE7\xB4\xC2 JPEG\xB8\xB8 \xC1\xF6\xBF\xF8\xC7\xD5\xB4\xCF\xB4\xD9."; // 현재는 JPEG만
                                                                                           // 지원합니다.
    Key(TermView(), Qt::Key_J, "j");
    EXPECT_TRUE(PumpUntil(
        [&] {
            // The list is held in a local, so that begin and end belong to the same one.
            const auto texts = prompts_->Texts();
            return std::find(texts.begin(), texts.end(), jpegOnly) != texts.end();
        },
        20000))
        << host.Diagnostics();
    // The host goes on after the refused picture, so the terminal must still take this key and
    // send it.
    Key(TermView(), Qt::Key_E, "e");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
}

TEST_F(TermFileRoadTest, ProgressivePictureIsSavedByteForByteFromItsMenu) {
    TempFolder folder;
    const fs::path jpegPath = folder.path() / "progressive.jpg";
    // The file is kept in memory as well, for the comparison with what the menu saves.
    const std::string jpeg = term::test::Jpeg(term::test::TestPicture(200, 140), true);
    Write(jpegPath, jpeg, 1000000000);
    TestHost host(hostframe::kConnTcp, Script(R"({"raw": "\u001b[2J\u001b[1;1Hprogressive\r\n"},
        {"picture": {"file": ")" + jpegPath.string() +
                                              R"(", "header": "12 3"}},
        {"typed": "s"})"));
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    // The finished title carries no progress mark, so waiting for it waits for the last packet.
    const QString done = QString::fromUtf8("\xEC\x9D\xB4\xEB\xAF\xB8\xEC\xA7\x80 #1"); // 이미지 #1
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* window = PictureWindow();
            return window != nullptr && window->windowTitle() == done;
        },
        20000))
        << host.Diagnostics();
    QWidget* window = PictureWindow();
    EXPECT_EQ(window->size(), QSize(200, 140));
    const fs::path saved = folder.path() / "saved.jpg";
    const platform::FileSaveHook previousSave =
        platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest&) {
            return std::optional<std::string>(saved.string());
        });
    // The hook gets the menu in place of the screen and picks the save command by its number. If
    // the menu lacked it, null would mean no choice, and the file compared below would be missing.
    const platform::PopupMenuHook previousMenu =
        platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->data().toUInt() == term::ID_PICTURE_SAVE) {
                    return action;
                }
            }
            return nullptr;
        });
    // A scroll area receives its mouse events through its viewport, so the press has to go there.
    QWidget* view = window->findChild<QAbstractScrollArea*>("PictureView")->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), view->mapToGlobal(QPointF(20, 20)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    // Both hooks are put back right after the press, so the menu and the saving have to run inside
    // sendEvent.
    platform::SetPopupMenuHook(previousMenu);
    platform::SetFileSaveHook(previousSave);
    // The comparison is wrapped in EXPECT_TRUE so that a failure prints the two sizes and not the
    // binary contents.
    EXPECT_TRUE(Bytes(saved) == jpeg) << "saved " << Bytes(saved).size() << " of " << jpeg.size() << " bytes";
    Key(TermView(), Qt::Key_S, "s");
    EXPECT_TRUE(PumpUntil([] { return !g_pServiceManager->IsTerminalMode(); }, 20000)) << host.Diagnostics();
}

TEST_F(TermFileRoadTest, TerminateDuringAReceiveEndsTheTransferAtOnce) {
    TempFolder hostFolder;
    // Sixty-four megabytes, so that the transfer is still far from its end when the dialog is
    // first seen.
    Write(hostFolder.path() / "big.bin", Patterned(64 << 20, 10), 1000000000);
    TestHost host(hostframe::kConnTcp,
                  Script(R"({"program": {"args": ["sz", "big.bin"], "cwd": ")" + hostFolder.path().string() +
                         R"(", "exit": "any", "timeout": 60}})"));
    DWORD terminatedAt = 0;
    const auto terminate = Every([&] {
        // Zero means that the service has not been ended yet, so the call is made only once,
        // although the timer keeps running.
        if (terminatedAt == 0 && TopLevel("204") != nullptr) {
            terminatedAt = GetTickCount();
            // The timer fires from within the transfer's own waiting, so the service is ended
            // while the receive is still on the call stack.
            g_pServiceManager->TerminateService();
        }
    });
    LogIn(host);
    ASSERT_TRUE(PumpUntil([] { return TermView() != nullptr; }, 20000)) << host.Diagnostics();
    // Both conditions are needed: the dialog is also absent before the transfer starts.
    ASSERT_TRUE(PumpUntil([&] { return terminatedAt != 0 && TopLevel("204") == nullptr; }, 30000))
        << host.Diagnostics();
    EXPECT_LT(GetTickCount() - terminatedAt, 5000u) << "the transfer stopped at its next port operation";
    const fs::path down = app_->GetProfileString("Path", "DownDir", "");
    std::error_code missing;
    // The error code form does not throw when the file is missing. The test accepts no file or a
    // shorter one, but not all 67108864 bytes.
    const std::uintmax_t size = fs::file_size(down / "big.bin", missing);
    EXPECT_TRUE(missing || size < (std::uintmax_t{64} << 20)) << "the file did not come whole";
}
