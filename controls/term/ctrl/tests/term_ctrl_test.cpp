// term_ctrl_test.cpp: the terminal control module TERM.OCX in a recording host, offscreen: its
// members and events, the host-to-screen path, keys and input-method text to the line, selection
// and the clipboard, font fitting, closing, the bars, printing, and the exit paths.
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/ctrl/tests/term_host.h"
#include "controls/term/picture/tests/picture_packets.h"
#include "controls/term/settings/tests/saved_password.h"
#include "platform/clipboard/clipboard.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/print/print.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace term::test {
namespace {

// A key in the "Services" section of the host's profile. The fixture stores "Y" under it, and the
// tests that need the other mode store "N" before they create the control. The bytes are written
// as escapes so that the key does not depend on the encoding of the source.
constexpr char kDedicated[] = "\xC0\xFC\xBF\xEB\xB8\xF0\xB5\xE5\xBB\xE7\xBF\xEB";
constexpr char kMemberId[] = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3";

std::string TermModule() {
    return lumo::test::StageRoot() + "/BIN/TERM.OCX";
}

// Holds one recording host and the steps that the tests share. A test sets the profile first, then
// calls Create, then feeds bytes with Deliver or keys with Key, and at the end compares what the
// host recorded: the line, the events, the letters sent and the counts consumed.
class TermCtrlTest : public comtest::ModuleTest {
protected:
    // A failed registration is fatal here, so googletest skips the test body. The profile entry is
    // only a default: a test may replace it until it calls Create.
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(TermModule()), S_OK);
        host.profile[{"Services", kDedicated}] = "Y";
    }
    // The control goes before the base class tears down, and the Pump between them lets messages
    // posted during the destruction run while the module support is still up.
    void TearDown() override {
        host.Destroy();
        Pump();
        ModuleTest::TearDown();
    }
    // The ASSERT leaves only this helper when the creation fails. The test that called it goes on,
    // with a failure recorded.
    void Create(QSize size = QSize(720, 500)) {
        host.resize(size);
        ASSERT_EQ(host.Create(CLSID_TermCtrl, QRect(QPoint(0, 0), size)), S_OK);
        host.show();
        Pump();
    }

    // The driver's notice after it stored bytes in the terminal ring.
    void Deliver(const std::string& bytes) {
        // Pushing alone tells the control nothing; the 1027 notice on the next line makes it pull.
        // The bytes must therefore be in the ring before the notice is sent.
        host.termRing.Push(bytes);
        host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{0});
        Pump();
    }
    QWidget* View() const { return host.Control()->findChild<QWidget*>("LanmanView"); }
    QWidget* Named(const char* name) const { return host.Control()->findChild<QWidget*>(name); }
    // The window handle is kept as a number in the widget's "hwnd" property. This turns it back
    // into the HWND that SendMessage needs.
    static HWND Hwnd(QWidget* widget) { return HWND::FromId(widget->property("hwnd").toULongLong()); }
    void Command(UINT id) {
        ::SendMessage(Hwnd(Named("TermFrame")), WM_COMMAND, id, 0);
        Pump();
    }
    // The press goes straight to the view, so the test needs no keyboard focus. No release is
    // sent.
    void Key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(View(), &press);
        Pump();
    }
    // The value starts as FALSE, so a result that stores nothing in it reads as FALSE too.
    BOOL Bool(DISPID id) {
        BOOL value = FALSE;
        host.Call(id).Get(&value);
        return value;
    }
    // The count covers everything the host has recorded so far. A test that creates the control
    // several times and expects an exact number clears host.events before each round.
    int Count(DISPID id) const { return static_cast<int>(host.EventsOf(id).size()); }

    TermHost host;
};

TEST_F(TermCtrlTest, MembersAndHostLetters) {
    Create();
    // A letter other than the 1027 notice is passed on to the host: message 1030 with 'X' comes
    // back as one entry for target 2, with the number and wParam unchanged, and the call itself
    // returns 0.
    Variant result = host.Call(dispidTermRecvMsg, LONG{1030}, WPARAM{'X'}, LPARAM{0}, short{0});
    LONG value = -1;
    result.Get(&value);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].target, 2);
    EXPECT_EQ(host.sent[0].msg, 1030);
    EXPECT_EQ(host.sent[0].wParam, WPARAM{'X'});
    EXPECT_TRUE(Bool(dispidIsSelAllable));
    EXPECT_TRUE(Bool(dispidIsFromFileable));
    EXPECT_FALSE(Bool(dispidIsCopyable));
    EXPECT_TRUE(Bool(dispidIsPrintable));
    // Other send values deliver nothing: no pull of the ring.
    host.termRing.Push("abc");
    // The last argument is 2 here, where the calls that do start a read pass 0 or 1. With "abc"
    // waiting in the ring, event 200 must still not be raised.
    host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{2});
    Pump();
    EXPECT_EQ(Count(200), 0);
}

TEST_F(TermCtrlTest, SettingTheNodePullsWaitingBytes) {
    Create();
    CMenuItem node;
    // No notice follows this push, so setting the node is the only thing that can make the control
    // pull "early" out of the ring.
    host.termRing.Push("early");
    platform::PutProperty(host.Site(), dispidTermMenuItem, Variant(reinterpret_cast<LPARAM>(&node)));
    Pump();
    // The link runs both ways: the node's item data now holds the control's address, and the exit
    // event below carries the node's address back to the host.
    EXPECT_EQ(node.m_nItemData, reinterpret_cast<LPARAM>(host.Control()));
    EXPECT_EQ(host.termRing.Bytes(), "");
    host.Call(dispidTerminate);
    ASSERT_EQ(Count(8), 1);
    LPARAM exited = 0;
    host.EventsOf(8)[0].args[0].Get(&exited);
    EXPECT_EQ(exited, reinterpret_cast<LPARAM>(&node));
}

TEST_F(TermCtrlTest, CaptureFolderDefault) {
    // The columns are SysDir, CapDir before the creation, and CapDir after it. An empty CapDir
    // becomes SysDir plus "\DOWN", a folder that is already set is kept, and with no SysDir the
    // entry stays empty.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/root", "", "/root\\DOWN"}, {"/root", "/mine", "/mine"}, {"", "", ""}};
    for (const auto& [sysDir, capDir, want] : cases) {
        // The default is written while the control is created, so each round drops the old control
        // before it changes the profile.
        host.Destroy();
        host.profile[{"Path", "SysDir"}] = sysDir;
        host.profile[{"Path", "CapDir"}] = capDir;
        Create();
        EXPECT_EQ((host.profile[{"Path", "CapDir"}]), want) << sysDir << "|" << capDir;
    }
}

TEST_F(TermCtrlTest, KeysAndTypedTextReachTheLine) {
    Create();
    struct Case {
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        std::string bytes;
    };
    // Printable text and control characters go out as they are, arrows as ESC [ and a letter, and
    // function keys as ESC #, a digit and CR: F1 gives 9 and F10 gives 1. The rows with empty
    // bytes are keys that must send nothing, among them Ctrl+1, although its event carries the
    // text "1".
    const Case cases[] = {
        {Qt::Key_A, "a", Qt::NoModifier, "a"},
        {Qt::Key_Up, {}, Qt::NoModifier, "\x1b[A"},
        {Qt::Key_Left, {}, Qt::NoModifier, "\x1b[D"},
        {Qt::Key_F1, {}, Qt::NoModifier, "\x1b#9\r"},
        {Qt::Key_F10, {}, Qt::NoModifier, "\x1b#1\r"},
        {Qt::Key_Return, "\r", Qt::NoModifier, "\r"},
        {Qt::Key_Backspace, "\b", Qt::NoModifier, "\b"},
        {Qt::Key_Tab, "\t", Qt::NoModifier, "\t"},
        {Qt::Key_C, "\x03", Qt::ControlModifier, "\x03"},
        {Qt::Key_Home, {}, Qt::NoModifier, ""},
        {Qt::Key_Delete, {}, Qt::NoModifier, ""},
        {Qt::Key_F11, {}, Qt::NoModifier, ""},
        {Qt::Key_F12, {}, Qt::NoModifier, ""},
        {Qt::Key_1, "1", Qt::ControlModifier, ""},
    };
    for (const Case& c : cases) {
        // Clearing the line for each case keeps the bytes of one key out of the comparison for the
        // next.
        host.line.clear();
        Key(c.key, c.text, c.modifiers);
        EXPECT_EQ(host.line, c.bytes) << c.key;
    }
}

TEST_F(TermCtrlTest, InputMethodCommitsCp949AndShowsThePreedit) {
    Create();
    QWidget* view = View();
    // This picture is compared twice: it must differ while a composition is open and match again
    // after the commit.
    const QImage before = view->grab().toImage();
    // The first argument is the text being composed and not a commit, so the view may draw it but
    // must keep it off the line.
    QInputMethodEvent preedit(QString::fromUtf8("\xED\x95\x9C"), {}); // 한
    QApplication::sendEvent(view, &preedit);
    Pump();
    EXPECT_EQ(host.line, "");
    EXPECT_NE(view->grab().toImage(), before) << "the composition shows at the cursor";
    QInputMethodEvent commit;
    commit.setCommitString(
        QString::fromUtf8("\xED\x95\x9C\xF0\x9F\x98\x80")); // 한 and a character CP949 lacks
    QApplication::sendEvent(view, &commit);
    Pump();
    // The Korean syllable becomes its two CP949 bytes. The second character takes four bytes in
    // UTF-8 but is one character, so it gives a single question mark.
    EXPECT_EQ(host.line, "\xC7\xD1?");
    // The picture matches the first one because the composition is gone and the view does not draw
    // committed text itself. Such text would show only if the host echoed it.
    EXPECT_EQ(view->grab().toImage(), before);
}

TEST_F(TermCtrlTest, HostTextShowsAndSelectionCopies) {
    Create();
    Deliver("\x1b[2J\x1b[1;1Hhello \x1b[31mred\x1b[0m \xC7\xD1\xB1\xDB\r\nsecond");
    QWidget* view = View();
    const QFontMetrics metrics(view->font());
    // The cell size is worked out from the view's own font in the same way for columns and rows,
    // so the points below stay right when the font size changes.
    const int cell = metrics.averageCharWidth();
    const int line = metrics.height() + metrics.leading();
    // The point lies one pixel inside the left edge of the column and halfway down the row. With a
    // cell of 8 by 16 pixels, column 3 of row 1 gives (25, 24).
    const auto at = [&](int col, int row) { return QPointF(col * cell + 1, row * line + line / 2); };
    QMouseEvent press(QEvent::MouseButtonPress, at(0, 0), view->mapToGlobal(at(0, 0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    // Qt reports a drag as a move with no button of its own and the held button in the button
    // state, hence NoButton followed by LeftButton.
    QMouseEvent move(QEvent::MouseMove, at(3, 1), view->mapToGlobal(at(3, 1)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at(3, 1), view->mapToGlobal(at(3, 1)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    Pump();
    EXPECT_TRUE(Bool(dispidIsCopyable));
    // The 300 ms command-update pass enables the copy button for the selection.
    auto* copyButton = host.Control()->findChild<QToolButton*>("233");
    const DWORD start = GetTickCount();
    // The button's state is refreshed by a timer, so the test keeps processing events until the
    // button is enabled, and gives up after two seconds.
    while (!copyButton->isEnabled() && GetTickCount() - start < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(copyButton->isEnabled());
    host.Call(dispidCopy);
    // The first row is copied to its end and the second up to column 3, which gives "sec". Each
    // row ends in CR LF, the partly selected last one too, and the colour codes are not in the
    // text.
    EXPECT_EQ(platform::GetClipboardCp949(), "hello red \xC7\xD1\xB1\xDB\r\nsec\r\n");
    // Copying also drops the selection, so there is nothing left to copy.
    EXPECT_FALSE(Bool(dispidIsCopyable));
    host.Control()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_view.png"));
}

TEST_F(TermCtrlTest, PasteSendsTheTextAndALineFeed) {
    Create();
    // Text that is not empty gets one line feed, while an empty clipboard sends nothing at all. A
    // character that CP949 lacks becomes "?", and a zero character ends the text, so "x", zero,
    // "y" arrives as "x" and a line feed.
    const std::pair<QString, std::string> cases[] = {
        {"AB", "AB\n"},
        {QString(), ""},
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         "a?b\n"},
        {QString("x") + QChar(0) + "y", "x\n"},
    };
    for (const auto& [text, want] : cases) {
        host.line.clear();
        QApplication::clipboard()->setText(text);
        host.Call(dispidPaste);
        Pump();
        EXPECT_EQ(host.line, want) << text.toStdString();
    }
}

// The pixels of a band of the view's image that differ from its background, over the width of 16
// cells.
int Ink(const QImage& image, int top, int bottom) {
    // The background colour is read near the bottom right corner, so the tests must leave that
    // spot free of text and cursor.
    const QRgb back = image.pixel(image.width() - 30, image.height() - 2);
    int count = 0;
    // The band is clipped to the image, because callers work it out from line heights and it can
    // reach past the edge.
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        // A fifth of the width is 16 of the 80 columns.
        for (int x = 0; x < image.width() / 5; ++x) {
            count += image.pixel(x, y) != back ? 1 : 0;
        }
    }
    return count;
}

// The text takes 13 columns, six double-width syllables and a space, so it fits in the 16 columns
// that Ink counts.
const std::string kTerminalText = "\xC5\xCD\xB9\xCC\xB3\xCE\x20\xBC\xAD\xBA\xF1\xBD\xBA"; // 터미널 서비스

// Korean text on the first row shows whole: as much of it is drawn there as on the third row.
TEST_F(TermCtrlTest, KoreanTextOnTheFirstRowIsNotCutAtTheTop) {
    for (const int height : {540, 460, 400}) {
        host.Destroy();
        Create(QSize(720, height));
        // The last sequence puts the cursor on row 20, column 70, well to the right of the 16
        // counted columns, so it adds nothing to either count.
        Deliver("\x1b[2J\x1b[1;1H" + kTerminalText + "\x1b[3;1H" + kTerminalText + "\x1b[20;70H");
        const QImage image = View()->grab().toImage();
        const QFontMetrics metrics(View()->font());
        const int line = metrics.height() + metrics.leading();
        // Each band holds one row of text and half a line of margin. With a line of 20 pixels the
        // first band is 0 to 30 and the second 30 to 70, and the third row lies at 40 to 60.
        const int first = Ink(image, 0, line * 3 / 2);
        EXPECT_GT(first, 0) << height;
        // Both rows hold the same text, so equal counts mean that no pixels of the first row were
        // lost.
        EXPECT_EQ(first, Ink(image, line * 3 / 2, line * 7 / 2)) << height;
    }
}

// The font is about a 25th of the view's height (9 pixels at least), and the 25th row shows whole.
TEST_F(TermCtrlTest, FontFitsTheViewHeight) {
    // The taller window lets the font scale with the height. In the lower one the view has at most
    // 160 pixels, which is under 9 times 25, so the smallest font applies.
    for (const int height : {540, 160}) {
        host.Destroy();
        Create(QSize(720, height));
        QWidget* view = View();
        const int available = view->height();
        const int size = view->font().pixelSize();
        if (available <= 9 * 25) {
            EXPECT_EQ(size, 9) << available;
            continue;
        }
        // The division drops the remainder. A view of 500 pixels gives 20, and sizes from 17 to 20
        // pass, since the line height that a font needs differs from its pixel size.
        EXPECT_LE(size, available / 25) << available;
        EXPECT_GE(size, available / 25 - 3) << available;
        Deliver("\x1b[2J\x1b[1;1H" + kTerminalText + "\x1b[25;1H" + kTerminalText + "\x1b[20;70H");
        const QImage image = view->grab().toImage();
        // The upper half holds only row 1 and the lower half only row 25. A bottom row cut by the
        // edge of the view would make the second count smaller.
        EXPECT_EQ(Ink(image, 0, available / 2), Ink(image, available / 2, available)) << available;
    }
}

TEST_F(TermCtrlTest, CloseButtonAsksTheHostToEndTheSession) {
    for (const char* dedicated : {"Y", "N"}) {
        host.Destroy();
        host.profile[{"Services", kDedicated}] = dedicated;
        host.profile[{"TERMINAL", "AutoLogin"}] = "0";
        Create();
        // Clearing after Create leaves only the bytes that the button sends.
        host.line.clear();
        auto* button = host.Control()->findChild<QToolButton*>("32799");
        ASSERT_NE(button, nullptr);
        button->click();
        Pump();
        // The letter depends on the mode in the profile: "Y" sends M and CR, "N" sends X and CR.
        EXPECT_EQ(host.line, std::string(dedicated[0] == 'Y' ? "M" : "X") + "\r");
        EXPECT_EQ(Count(8), 0) << "the control ends only when the host says so";
    }
}

TEST_F(TermCtrlTest, BarsFollowTheSettingsAndTheirButtons) {
    Create();
    // The widgets are found by their control numbers. With nothing stored in the profile, 134 and
    // 10114 start hidden while the toolbar 59392 shows.
    EXPECT_FALSE(Named("134")->isVisible());
    EXPECT_FALSE(Named("10114")->isVisible());
    EXPECT_TRUE(Named("59392")->isVisible());
    host.Control()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_toolbar.png"));
    host.Control()->findChild<QToolButton*>("32804")->click();
    Pump();
    EXPECT_TRUE(Named("134")->isVisible());
    // The state is written to the profile as decimal text at the click: 268435456 for the bar that
    // now shows, and 0 for the one still hidden.
    EXPECT_EQ((host.profile[{"TERMINAL", "ChatBox"}]), "268435456");
    EXPECT_EQ((host.profile[{"TERMINAL", "MacroBar"}]), "0");
}

TEST_F(TermCtrlTest, SessionEndCodes) {
    // The columns are the byte after ESC % 9, the number of exit events and the number of go
    // requests. "1" ends the control and "2" makes it ask for another service instead, so each
    // case gives just one of the two.
    const std::tuple<const char*, int, int> cases[] = {{"1", 1, 0}, {"2", 0, 1}};
    for (const auto& [next, exits, gos] : cases) {
        host.Destroy();
        // Events and go names pile up over the rounds, and the exact counts below need a fresh
        // start.
        host.events.clear();
        host.goNames.clear();
        Create();
        Deliver(std::string("\x1b%9") + next);
        const auto status = host.EventsOf(7);
        ASSERT_FALSE(status.empty());
        LONG type = 0;
        LONG mode = 0;
        // Only the last status event is read, since others may have been raised earlier in the
        // session.
        status.back().args[0].Get(&type);
        status.back().args[1].Get(&mode);
        EXPECT_EQ(type, 3);
        EXPECT_EQ(mode, 2);
        EXPECT_EQ(Count(8), exits);
        EXPECT_EQ(static_cast<int>(host.goNames.size()), gos);
    }
}

// A Terminate dispatched while the view waits for the byte after the end code.
class TerminateCaller : public MessageWindow {
public:
    explicit TerminateCaller(TermHost& host) : host_(host) {}
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
        host_.Call(dispidTerminate);
        // With no read waiting, Terminate raises event 8 before it returns. No event yet at this
        // point shows that the call came in the middle of a read and that the exit was put off.
        calledWhileWaiting = host_.EventsOf(8).empty();
        return 0;
    }
    // It starts as false, so the test also fails when the message is never dispatched.
    bool calledWhileWaiting = false;

private:
    TermHost& host_;
};

TEST_F(TermCtrlTest, TerminateDuringATimedReadExitsOnceAfterTheUnwind) {
    Create();
    // The end code needs one more byte, which never comes, so the view stays in its timed read.
    host.termRing.Push("\x1b%9");
    host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{1});
    TerminateCaller caller(host);
    // The message is posted after the notice and no events run in between, so it is dispatched
    // inside Pump, from within the wait that the notice started.
    caller.PostMessage(WM_USER);
    const DWORD start = GetTickCount();
    Pump();
    EXPECT_TRUE(caller.calledWhileWaiting);
    // The exit that was put off is raised once, after the read has returned.
    EXPECT_EQ(Count(8), 1);
    EXPECT_LT(GetTickCount() - start, 4000u) << "the wait ended with the link";
}

// The service window destroyed while the view waits for the byte after the end code.
class Destroyer : public MessageWindow {
public:
    explicit Destroyer(TermHost& host) : host_(host) {}
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
        // This deletes the control while its own read is still on the call stack, so the code that
        // the wait returns to must not touch the control any more.
        host_.Destroy();
        return 0;
    }

private:
    TermHost& host_;
};

TEST_F(TermCtrlTest, DestroyedDuringATimedReadUnwindsSafely) {
    Create();
    host.termRing.Push("\x1b%9");
    host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{1});
    Destroyer destroyer(host);
    // As with Terminate, the posted message reaches its window only while the read is waiting
    // inside Pump.
    destroyer.PostMessage(WM_USER);
    const DWORD start = GetTickCount();
    Pump();
    EXPECT_EQ(host.Control(), nullptr);
    EXPECT_EQ(Count(8), 0) << "nothing is raised by a control that is gone";
    EXPECT_LT(GetTickCount() - start, 4000u);
}

TEST_F(TermCtrlTest, VideotexLocksBarsAndPrinting) {
    Create();
    // This sequence switches to the videotex screen. From here printing is off and the click on
    // 32804 has no effect.
    Deliver("\x1b&6A");
    EXPECT_FALSE(Bool(dispidIsPrintable));
    host.Control()->findChild<QToolButton*>("32804")->click();
    Pump();
    EXPECT_FALSE(Named("134")->isVisible());
    bool asked = false;
    // The hook stands in for the print dialog and answers as if it was cancelled. It is here only
    // to record whether Print got as far as asking.
    platform::SetPrintDialogHook([&](QWidget*, const std::string&) -> std::optional<platform::PrintSetup> {
        asked = true;
        return std::nullopt;
    });
    host.Call(dispidPrint);
    EXPECT_FALSE(asked) << "nothing is printed while a videotex screen shows";
    // The hook holds a reference to the local flag, so it must be taken out before the test
    // returns.
    platform::SetPrintDialogHook({});
}

// Runs a step when its posted message is dispatched, as from inside a wait.
class Later : public MessageWindow {
public:
    // The step runs inside whatever loop dispatches the message, so what it captures by reference
    // must live until then.
    explicit Later(std::function<void()> step) : step_(std::move(step)) {}
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
        step_();
        return 0;
    }

private:
    std::function<void()> step_;
};

// The videotex loop takes bytes over several notices and answers the host; each way the host ends
// the screen brings back the text screen, which shows what followed the end at once.
TEST_F(TermCtrlTest, VideotexLoopAnswersAndEachEndReturnsToText) {
    // Each pair is a sequence that ends the videotex screen and the answer it must draw. Only the
    // third is answered.
    const std::pair<const char*, const char*> ends[] = {
        {"\x1b%@", ""}, {"\x1b&6@", ""}, {"\x1b&1", "\x1b&>"}};
    for (const auto& [end, reply] : ends) {
        host.Destroy();
        host.line.clear();
        Create();
        Deliver("\x1b&6A");
        // The rest of the sequence arrives while the loop waits for it.
        Later rest([&] { host.termRing.Push("2"); });
        // Deliver puts ESC & into the ring before it pumps, so the "2" pushed by this message
        // lands behind them and completes the sequence.
        rest.PostMessage(WM_USER);
        Deliver("\x1b&");
        EXPECT_EQ(host.line, "\x1b&3A\x7f\x36\x7f") << "a private sequence split over two notices";
        host.line.clear();
        Key(Qt::Key_Q, "q");
        EXPECT_EQ(host.line, "q") << "a typed key outside a field goes to the host";
        EXPECT_FALSE(Bool(dispidIsPrintable));
        host.line.clear();
        // The end and the text that follows come in one delivery, so whatever the videotex loop
        // leaves must be handed on to the text screen.
        Deliver(std::string(end) + "after");
        EXPECT_EQ(host.line, reply);
        EXPECT_TRUE(Bool(dispidIsPrintable)) << "the text screen is back";
        host.Call(dispidSelAll);
        host.Call(dispidCopy);
        // Adding 1 to the pointer skips the escape character, so that the failure message stays
        // readable.
        EXPECT_NE(platform::GetClipboardCp949().find("after"), std::string::npos) << end + 1;
    }
}

// A Terminate, or the service window's destruction, dispatched while the videotex loop waits for
// the line or in a WAIT command of thirty seconds: the wait ends with the closed link and nothing
// runs on what is gone.
TEST_F(TermCtrlTest, VideotexWaitsEndForTerminateAndDestruction) {
    const std::string operands = "\x1b&6A\x1b&";
    // The length is given because the command ends in a zero byte, which a string built from the
    // bare literal would lose: four bytes to enter the screen and eight for the command.
    const std::string longWait("\x1b&6A\xBD\x5C\xFF\xFF\xFF\xFF\xFF\x00", 12);
    const std::pair<std::string, bool> cases[] = {
        {operands, false}, {operands, true}, {longWait, false}, {longWait, true}};
    for (const auto& [bytes, destroy] : cases) {
        host.Destroy();
        host.events.clear();
        Create();
        host.termRing.Push(bytes);
        host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{1});
        // Both windows exist in each round, but only one of them is sent a message.
        TerminateCaller caller(host);
        Destroyer destroyer(host);
        if (destroy) {
            destroyer.PostMessage(WM_USER);
        } else {
            caller.PostMessage(WM_USER);
        }
        const DWORD start = GetTickCount();
        Pump();
        // The second pair of cases starts a wait of thirty seconds, so finishing within four shows
        // that the wait was broken off.
        EXPECT_LT(GetTickCount() - start, 4000u) << bytes.size();
        if (destroy) {
            EXPECT_EQ(host.Control(), nullptr);
            EXPECT_EQ(Count(8), 0);
        } else {
            EXPECT_TRUE(caller.calledWhileWaiting);
            EXPECT_EQ(Count(8), 1) << "the exit follows once, after the loop unwound";
            // The members still answer after the exit, and the videotex lock on printing has been
            // lifted.
            EXPECT_TRUE(Bool(dispidIsPrintable));
        }
    }
}

// With no frame, bytes from the host are consumed and dropped, and the members do nothing.
TEST_F(TermCtrlTest, BytesWithNoViewAreConsumedAndDropped) {
    Create();
    // Only the frame is deleted. The control itself lives on and has to cope without a view.
    delete Named("TermFrame");
    Pump();
    host.consumed.clear();
    Deliver("lost bytes");
    ASSERT_FALSE(host.consumed.empty());
    // "lost bytes" is ten bytes long. They are reported as consumed although nobody shows them,
    // which leaves the ring empty for the next delivery.
    EXPECT_EQ(host.consumed.back(), 10);
    EXPECT_EQ(host.termRing.Bytes(), "");
    EXPECT_FALSE(Bool(dispidIsCopyable));
    for (const DISPID id : {dispidCopy, dispidPaste, dispidSelAll, dispidFromFile, dispidPrint}) {
        host.Call(id);
    }
    Pump();
    EXPECT_EQ(host.line, "");
    host.Call(dispidTerminate);
    // Ending the service does not depend on the view, so the exit event comes all the same.
    EXPECT_EQ(Count(8), 1);
}

// Looks through the top-level windows, because the picture is a window of its own and not a child
// of the control. The result is null when no picture is visible.
QWidget* PictureWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "PictureWnd" && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(TermCtrlTest, HostPictureOpensAWindowAndTheTextGoesOnAfterIt) {
    Create();
    const std::string jpeg = Jpeg(TestPicture(200, 120), false);
    // The sequence after "before" announces a picture. Its packets follow directly, and "after"
    // comes right behind them in the same delivery, so the picture must take its own bytes and no
    // more.
    std::string stream = "\x1b[2J\x1b[1;1Hbefore\x1b%B4";
    for (const std::string& packet : PicturePackets("5 12", jpeg)) {
        stream += packet;
    }
    Deliver(stream + "after");
    // A QPointer turns null when the window is deleted, which is how the last check sees it close.
    const QPointer<QWidget> picture = PictureWindow();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(platform::ToCp949(picture->windowTitle()), "\xC0\xCC\xB9\xCC\xC1\xF6 #1");
    EXPECT_EQ(picture->size(), QSize(200, 120));
    EXPECT_EQ(host.line.substr(0, 6), kAckA);
    picture->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_picture_window.png"));

    Command(ID_SELECT_ALL);
    // The text on both sides joins up as "beforeafter", 11 characters, so the picture leaves no
    // columns and no stray packet bytes on the row.
    host.Call(dispidCopy);
    EXPECT_EQ(platform::GetClipboardCp949().substr(0, 11), "beforeafter") << "text goes on after the picture";

    Deliver("\x1b[2J");
    EXPECT_TRUE(picture.isNull()) << "clearing the screen closes the placed picture";
}

TEST_F(TermCtrlTest, TypingWhileScrolledBackReturnsToTheScreenFirst) {
    Create();
    std::string lines;
    // Eighty lines are far more than the 25 rows of the screen, so the scroll bar gets a range.
    for (int i = 0; i < 80; ++i) {
        lines += "line " + std::to_string(i) + "\r\n";
    }
    Deliver(lines);
    auto* bar = View()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    const int live = bar->value();
    // More than 25 lines of history are needed, or Page Up could not move by a whole page.
    ASSERT_GT(live, 25);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), live - 25);
    // Whatever Page Up may have put on the line is dropped here, so the check below is about the
    // typed letter alone.
    host.line.clear();
    Key(Qt::Key_X, "x");
    EXPECT_EQ(bar->value(), live);
    EXPECT_EQ(host.line, "x");
}

TEST_F(TermCtrlTest, PrintsTheTextScreenToPdf) {
    TempFolder folder;
    const std::string file = (folder.path() / "screen.pdf").string();
    // The hook answers in place of the dialog and names an output file, which sends the pages to
    // the PDF and not to a printer.
    platform::SetPrintDialogHook([&](QWidget*, const std::string&) -> std::optional<platform::PrintSetup> {
        platform::PrintSetup setup;
        setup.outputFile = file;
        return setup;
    });
    Create();
    Deliver("printed text");
    host.Call(dispidPrint);
    // The file is looked for without pumping events first, so Print has to finish it before it
    // returns.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
    platform::SetPrintDialogHook({});
}

TEST_F(TermCtrlTest, AutomaticLoginWithTheSavedPassword) {
    // This replaces the fixture's "Y". It is set before Create together with the member number and
    // the password.
    host.profile[{"Services", kDedicated}] = "N";
    host.profile[{"Services", kMemberId}] = "member7";
    StorePassword("pass7");
    Create();
    EXPECT_FALSE(Bool(dispidIsPrintable));
    // The first prompt arrives in two pieces, so the login has to match it over several
    // deliveries. The member number goes out once the colon is there, and the password after the
    // next prompt.
    Deliver("\xC8\xB8\xBF\xF8 ID ");
    Deliver(" :");
    Deliver("\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3 :");
    EXPECT_EQ(host.line, "member7\npass7\n");
    // Printing was refused right after the creation and becomes possible once the login has been
    // answered.
    EXPECT_TRUE(Bool(dispidIsPrintable));
}

TEST_F(TermCtrlTest, AMegabyteInOneNoticeIsTakenInRounds) {
    Create();
    // The delivery is 1048579 bytes. At no more than 40960 a round it takes at least 26 rounds,
    // all started by a single notice.
    Deliver(std::string(1 << 20, 'x') + "END");
    EXPECT_EQ(host.termRing.Bytes(), "");
    long total = 0;
    for (const LONG count : host.consumed) {
        EXPECT_LE(count, 40960);
        total += count;
    }
    // The sum must match the delivery exactly, so no byte is skipped or counted twice between
    // rounds.
    EXPECT_EQ(total, (1 << 20) + 3);
}

} // namespace
} // namespace term::test
