// term_session_test.cpp: the terminal view's data path without a window: the mode dispatch and the
// emulator's codes, the ZMODEM auto-start check, the automatic login with its prompts and deadline,
// the host menu commands and a Terminate that arrives while a timed read waits.
#include "controls/term/session/term_mode.h"
#include "controls/term/session/term_session.h"
#include "controls/term/settings/tests/map_profile.h"
#include "controls/term/settings/tests/saved_password.h"
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace term {
namespace {

// Drives a real CTermSession with scripted host bytes and checks what it sends, shows and asks of
// its window. SessionRig supplies the clock, the settings and a recording window; Deliver queues
// bytes in the link and runs OnTermInput. When a timed read finds nothing, the link calls the
// rig's idle step, which moves the clock and hands over further pieces, so waits of seconds take
// no real time. The onIdle hook stands in for messages dispatched during such a wait, which is how
// nested input, Terminate and teardown are tried. The mode and flags are shared by the whole
// process, so each rig resets them.
constexpr char kIdPrompt[] = "\xC8\xB8\xBF\xF8 ID  :";
constexpr char kPasswordPrompt[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3 :";

// Records what the session asks of its window, as "name" or "name:value".
class RecordingWindow : public TermSessionWindow {
public:
    void CaretToCursor() override { ++carets; }
    void RepaintCursorRow() override { ++rowRepaints; }
    void SendToControl(UINT msg) override {
        calls.push_back("send:" + std::to_string(msg));
        if (onSend) {
            onSend(msg);
        }
    }
    void PostToView(UINT msg) override { calls.push_back("post:" + std::to_string(msg)); }
    void PostCommand(UINT id) override { calls.push_back("command:" + std::to_string(id)); }
    void EnterVideotex() override { calls.push_back("videotex"); }
    void RunVideotex() override { calls.push_back("videotex-loop"); }
    void ShowMessage(const std::string& text) override { calls.push_back("message:" + text); }

    std::vector<std::string> calls;
    std::function<void(UINT)> onSend;
    int carets = 0;
    int rowRepaints = 0;
};

class SessionRig {
public:
    explicit SessionRig(std::map<std::pair<std::string, std::string>, std::string> values = {}) {
        profile.values = std::move(values);
        // Dedicated mode is the default here because it keeps automatic login from starting; login
        // tests pass "N". The settings must be in place before the session is made, as Create and
        // OpenLink read them.
        if (!profile.values.count({kServicesSection, kDedicatedModeKey})) {
            profile.Set(kServicesSection, kDedicatedModeKey, "Y");
        }
        // Must come before OpenLink, which may set TM_AUTOLOGIN.
        SetTermMode(TM_NORMAL);
        TransferRunning = ExitPending = false;
        session = std::make_shared<CTermSession>(&window);
        session->Create(nullptr);
        session->OpenLink(
            [this](const char* bytes, int count) { sent.append(bytes, static_cast<std::size_t>(count)); },
            [this] { IdleStep(); });
    }
    // The mode outlives the rig, so it is put back for whatever test comes next.
    ~SessionRig() { SetTermMode(TM_NORMAL); }

    // One delivery of the host, then WM_TERMINPUT.
    void Deliver(const std::string& bytes) {
        // Queued first, because the session's main loops read with a wait of 0 and would otherwise
        // find nothing.
        session->Link()->PutHostData(bytes.data(), static_cast<int>(bytes.size()));
        session->OnTermInput();
    }
    // A piece handed over by the idle pump while a timed read waits.
    void Later(const std::string& bytes) { pending.push_back(bytes); }

    std::string ScreenRow(int row) const {
        std::string text(reinterpret_cast<const char*>(
                             session->Buffer().LineChars(session->Buffer().ScreenOrigin() + row)),
                         80);
        // Trailing blanks are cut. On a blank row the search gives npos, and npos + 1 is 0, so the
        // result is an empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // Members are destroyed in reverse order, so the clock, the profile and the window, to which
    // the session holds a raw pointer, outlive the session declared after them.
    platform::TestClock clock;
    test::MapProfile profile;
    RecordingWindow window;
    std::shared_ptr<CTermSession> session;
    std::string sent;
    std::deque<std::string> pending;
    std::function<void()> onIdle;
    int idleSteps = 0;

private:
    // Each idle step lets 100 ms pass and hands over the next waiting piece.
    void IdleStep() {
        ++idleSteps;
        // Time moves first, then the hook runs, then a piece arrives, so a hook sees the link as
        // it was before that piece. At 100 ms a step, the 500 ms wait of the auto-start check
        // lasts about five steps.
        clock.Advance(100);
        if (onIdle) {
            onIdle();
        }
        // A hook that drops the session must leave pending empty, since the session is used again
        // here.
        if (!pending.empty()) {
            const std::string piece = pending.front();
            pending.pop_front();
            session->Link()->PutHostData(piece.data(), static_cast<int>(piece.size()));
        }
    }
};

using Calls = std::vector<std::string>;

TEST(TermSession, CodesOfTheEmulatorInNormalMode) {
    struct Case {
        const char* name;
        std::string bytes;
        Calls calls;
        int mode;
    };
    const std::string send = "send:";
    // Each row is one delivery with the window calls it must cause, in order, and the mode it must
    // leave. The bytes behind a code show whether reading goes on: "ok" after the acknowledge is
    // plain text, while the digit after the session-end code picks the second message.
    const Case cases[] = {
        {"text", "hello", {}, TM_NORMAL},
        {"videotex", "a\x1b&6A", {"videotex", "videotex-loop"}, TM_VIDEOTEX},
        {"jpeg", "\x1b%B4rest", {"post:1324"}, TM_PICTURE},
        {"other picture",
         "\x1b%B1x",
         {"message:\xC7\xF6\xC0\xE7\xB4\xC2 JPEG\xB8\xB8 \xC1\xF6\xBF\xF8\xC7\xD5\xB4\xCF\xB4\xD9."},
         TM_NORMAL},
        {"end, leave", "\x1b%91", {send + "2025", send + "2024"}, TM_NORMAL},
        {"end, top", "\x1b%92", {send + "2025", send + "2026"}, TM_NORMAL},
        {"end, other byte", "\x1b%9x", {send + "2025"}, TM_NORMAL},
        {"acknowledge goes on", "\x1b&1ok", {}, TM_NORMAL},
    };
    for (const Case& c : cases) {
        // A new rig for each row, as some rows leave the mode changed.
        SessionRig rig;
        rig.Deliver(c.bytes);
        EXPECT_EQ(rig.window.calls, c.calls) << c.name;
        EXPECT_EQ(GetTermMode(), c.mode) << c.name;
    }
}

TEST(TermSession, SessionEndWithNoFurtherByteOnlyClearsTerminalMode) {
    SessionRig rig;
    rig.Deliver("\x1b%9");
    EXPECT_EQ(rig.window.calls, (Calls{"send:2025"}));
    // 5000 ms at 100 ms a step makes 50 idle steps.
    EXPECT_GE(rig.idleSteps, 50) << "waited its 5 s on the clock";
}

TEST(TermSession, ShownTextAndTheCaretAfterADelivery) {
    SessionRig rig;
    // The escape sequence counts from 1, so row 2, column 3 is ScreenRow(1) with two blanks in
    // front. CR and LF then lead to the start of ScreenRow(2), where the four high bytes must
    // appear unchanged.
    rig.Deliver("\x1b[2;3Hab\r\n\xC7\xD1\xB1\xDB");
    EXPECT_EQ(rig.ScreenRow(1), "  ab");
    EXPECT_EQ(rig.ScreenRow(2), "\xC7\xD1\xB1\xDB");
    // One repaint for the whole delivery, made when the loop runs out of data; the caret also
    // moves at line ends, hence the looser check below.
    EXPECT_EQ(rig.window.rowRepaints, 1);
    EXPECT_GE(rig.window.carets, 2);
}

TEST(TermSession, ZmodemAutoStart) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* autoDown;
        const char* autoUpload;
        Calls calls;
    };
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, \x18B0 would be read as a single escape.
    const std::string header = "**\x18"
                               "B0";
    // The last digit of the header picks the command and its setting decides whether it is posted.
    // The two settings are read differently: "2" does not turn on automatic receive, but "7" does
    // turn on automatic send.
    const Case cases[] = {
        {"receive", header + "0", "1", "1", {"command:32794"}},
        {"receive needs exactly 1", header + "0", "2", "1", {}},
        {"send", header + "1", "1", "1", {"command:32795"}},
        {"send off", header + "1", "1", "0", {}},
        {"send any non-zero", header + "1", "1", "7", {"command:32795"}},
        {"mismatch",
         "**\x18"
         "C00",
         "1",
         "1",
         {}},
        {"two headers, two posts", header + "0" + header + "0", "1", "1", {"command:32794", "command:32794"}},
    };
    for (const Case& c : cases) {
        SessionRig rig(
            {{{kTerminalSection, "AutoDown"}, c.autoDown}, {{kTerminalSection, "AutoUpload"}, c.autoUpload}});
        // In the last row InputLoop carries on after the first header, so the second '*' pair
        // starts a new check within the same delivery.
        rig.Deliver(c.bytes);
        EXPECT_EQ(rig.window.calls, c.calls) << c.name;
    }
}

TEST(TermSession, ZmodemHeaderSplitOverDeliveriesIsWaitedFor) {
    SessionRig rig;
    // The pieces are queued before Deliver, because the waiting happens inside it. The check takes
    // the second '*', then waits one idle step for \x18 and B and another for the two zeros, each
    // well within 500 ms.
    rig.Later("\x18"
              "B");
    rig.Later("00");
    rig.Deliver("**");
    EXPECT_EQ(rig.window.calls, (Calls{"command:32794"}));
}

TEST(TermSession, AutoStartOnlyInNormalMode) {
    SessionRig rig;
    // Set after the rig is built, since its constructor resets the mode. InputLoop then skips its
    // loop, so the header is never looked at and only the videotex loop is run.
    SetTermMode(TM_VIDEOTEX);
    rig.Deliver("**\x18"
                "B00");
    EXPECT_EQ(rig.window.calls, (Calls{"videotex-loop"}));
}

class AutoLogin : public ::testing::Test {
protected:
    // A fixture member is built before the test body runs, so it is in place before a test stores
    // a password or builds a rig.
    test::ScratchRegistry registry;
};

TEST_F(AutoLogin, PromptsSplitOverDeliveriesGetIdAndPassword) {
    test::StorePassword("pw\xB0\xA1");
    SessionRig rig(
        {{{kServicesSection, kDedicatedModeKey}, "N"}, {{kServicesSection, kMemberIdKey}, "member1"}});
    ASSERT_EQ(GetTermMode(), TM_AUTOLOGIN);
    const std::string id = kIdPrompt;
    // Ends five bytes into the prompt. The match position has to survive until the next delivery,
    // and nothing may be sent yet.
    rig.Deliver("Welcome\r\n" + id.substr(0, 5));
    EXPECT_EQ(rig.sent, "");
    rig.Deliver(id.substr(5) + " ");
    // The line feed comes from WriteLine. The mode is still TM_AUTOLOGIN, as the password prompt
    // has yet to come.
    EXPECT_EQ(rig.sent, "member1\n");
    const std::string password = kPasswordPrompt;
    rig.Deliver(password.substr(0, 3));
    rig.Deliver(password.substr(3) + "after");
    EXPECT_EQ(rig.sent, "member1\npw\xB0\xA1\n");
    EXPECT_EQ(GetTermMode(), TM_NORMAL);
    // The step stops at the last byte of the prompt with "after" still queued, so it posts
    // WM_TERMINPUT to itself.
    EXPECT_EQ(rig.window.calls, (Calls{"post:3024"})) << "the bytes after the prompt are shown";
    // The recording window only notes the post, so the test plays its delivery by hand.
    rig.session->OnTermInput();
    EXPECT_EQ(rig.ScreenRow(1), id + " " + password + "after");
}

TEST_F(AutoLogin, EmptyPasswordSendsOnlyTheId) {
    SessionRig rig({{{kServicesSection, kDedicatedModeKey}, "N"}, {{kServicesSection, kMemberIdKey}, "m"}});
    // With no password stored, the second prompt still ends the login but sends nothing, not even
    // a bare line feed.
    rig.Deliver(std::string(kIdPrompt) + "x" + kPasswordPrompt);
    EXPECT_EQ(rig.sent, "m\n");
    EXPECT_EQ(GetTermMode(), TM_NORMAL);
}

TEST_F(AutoLogin, EmptyMemberIdEndsTheLogin) {
    test::StorePassword("pw");
    SessionRig rig({{{kServicesSection, kDedicatedModeKey}, "N"}});
    // The step ends at the first prompt, so the password prompt behind it is never matched and the
    // stored password is not sent.
    rig.Deliver(std::string(kIdPrompt) + kPasswordPrompt);
    EXPECT_EQ(rig.sent, "");
    EXPECT_EQ(GetTermMode(), TM_NORMAL);
}

TEST_F(AutoLogin, AMismatchResetsThePromptAndCodesAreNotActedOn) {
    SessionRig rig({{{kServicesSection, kDedicatedModeKey}, "N"}, {{kServicesSection, kMemberIdKey}, "m"}});
    const std::string id = kIdPrompt;
    // The '?' falls after four matched bytes and resets the position, so the remainder of the
    // prompt does not complete it. The session-end code that follows would send two messages in
    // normal mode; here the loop reads past it.
    rig.Deliver(id.substr(0, 4) + "?" + id.substr(4) + "\x1b%91");
    EXPECT_EQ(rig.sent, "\x1b&3\n") << "only the emulator's own reply";
    EXPECT_EQ(rig.window.calls, Calls{});
    EXPECT_EQ(GetTermMode(), TM_AUTOLOGIN);
}

TEST_F(AutoLogin, DeadlineOnTheClockReturnsToNormalAndShowsLater) {
    SessionRig rig({{{kServicesSection, kDedicatedModeKey}, "N"},
                    {{kServicesSection, kMemberIdKey}, "m"},
                    {{kTerminalSection, "Login Time"}, "2"}});
    // The login time of 2 puts the deadline at 2000 ms. At 1999 the difference is -1 and the login
    // goes on; one more millisecond makes it 0 and ends it.
    rig.clock.Advance(1999);
    rig.Deliver("a");
    EXPECT_EQ(GetTermMode(), TM_AUTOLOGIN);
    rig.clock.Advance(1);
    // This delivery meets the expired deadline, so the prompt is left unread and gets no answer.
    // It reaches the screen with the next delivery, in front of "b".
    rig.Deliver(std::string(kIdPrompt));
    EXPECT_EQ(GetTermMode(), TM_NORMAL);
    EXPECT_EQ(rig.sent, "");
    EXPECT_EQ(rig.ScreenRow(0), "a");
    rig.Deliver("b");
    EXPECT_EQ(rig.ScreenRow(0), "a" + std::string(kIdPrompt) + "b");
}

TEST(TermSession, NoAutoLoginInDedicatedModeOrWhenOff) {
    {
        SessionRig rig({{{kServicesSection, kDedicatedModeKey}, "Y"}});
        EXPECT_EQ(GetTermMode(), TM_NORMAL);
    }
    // The session would qualify for automatic login here, so the setting alone must keep it off.
    SessionRig rig({{{kServicesSection, kDedicatedModeKey}, "N"}, {{kTerminalSection, "AutoLogin"}, "0"}});
    EXPECT_EQ(GetTermMode(), TM_NORMAL);
}

TEST(TermSession, HostMenuCommandsAndClosing) {
    const std::tuple<const char*, UINT, const char*> cases[] = {
        {"Y", ID_HOST_NEXT, "N\r"}, {"Y", ID_HOST_TOP, "T\r"},       {"Y", ID_HOST_PREV, "P\r"},
        {"Y", ID_HOST_MENU, "M\r"}, {"Y", ID_CLOSE_TERMINAL, "M\r"}, {"N", ID_CLOSE_TERMINAL, "X\r"},
    };
    // ID_CLOSE_TERMINAL appears under both settings, because its letter depends on the kind of
    // session: M in dedicated mode, X outside it.
    for (const auto& [dedicated, id, want] : cases) {
        SessionRig rig(
            {{{kServicesSection, kDedicatedModeKey}, dedicated}, {{kTerminalSection, "AutoLogin"}, "0"}});
        rig.session->HostMenuCommand(id);
        EXPECT_EQ(rig.sent, want) << id;
    }
}

TEST(TermSession, TypedBytesOnlyInTextModes) {
    SessionRig rig;
    for (const int mode : {TM_NORMAL, TM_AUTOLOGIN, TM_SENDING, TM_RECEIVING, TM_VIDEOTEX, TM_PICTURE}) {
        SetTermMode(mode);
        // Adding the mode gives each mode its own byte, so the result shows which ones got
        // through: 'a' for 0 and 'r' for 17.
        rig.session->TypeByte('a' + mode);
    }
    EXPECT_EQ(rig.sent, std::string("a") + static_cast<char>('a' + TM_AUTOLOGIN));
}

TEST(TermSession, NestedInputIsANoOp) {
    SessionRig rig;
    int nested = 0;
    rig.onIdle = [&] {
        ++nested;
        rig.session->OnTermInput(); // a WM_TERMINPUT dispatched by the idle pump
    };
    rig.Later("y");
    // The '*' starts the auto-start check, whose timed read runs the idle step and with it the
    // nested call. The "y" arrives in that same step and ends the check as a mismatch.
    rig.Deliver("*");
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(rig.idleSteps, 1) << "the check, not the nested call, read the byte";
    EXPECT_EQ(rig.ScreenRow(0), "*y");
}

TEST(TermSession, TerminateDuringATimedReadExitsAfterTheUnwind) {
    SessionRig rig;
    bool closed = false;
    rig.onIdle = [&] {
        // The hook may run again before the wait unwinds, but Terminate must come only once.
        if (!closed) {
            closed = true;
            EXPECT_TRUE(rig.session->Busy());
            rig.session->CloseForExit(); // the control's Terminate, dispatched inside the wait
        }
    };
    rig.Deliver("\x1b%9");
    // No byte followed the session-end code, so SessionEnd sends only 2025. The 2024 comes from
    // OnTermInput, once the step has unwound and found ExitPending set.
    EXPECT_EQ(rig.window.calls, (Calls{"send:2025", "send:2024"}));
    EXPECT_FALSE(ExitPending);
    EXPECT_LT(rig.idleSteps, 5) << "the wait ended with the link";
}

TEST(TermSession, DestroyedWhileWaitingTouchesNoWindow) {
    SessionRig rig;
    std::weak_ptr<CTermSession> weak = rig.session;
    rig.onIdle = [&] {
        // Later idle steps find the pointer already empty and do nothing.
        if (rig.session) {
            rig.session->Detach();
            rig.session.reset(); // the view is gone; the running step keeps the session
        }
    };
    // A second owner, needed because the hook empties rig.session in the middle of the call. For
    // the same reason the bytes are delivered through this pointer and not through Deliver.
    std::shared_ptr<CTermSession> running = weak.lock();
    running->Link()->PutHostData("\x1b%9", 3);
    running->OnTermInput();
    EXPECT_TRUE(rig.window.calls.empty());
    running.reset();
    // With the last outside owner gone the session must be destroyed, which shows that the step
    // kept no reference of its own.
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace term
