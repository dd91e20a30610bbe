// connect_sequence_test.cpp: the connection sequence over a recording port: the connect record and
// connect command by connection type and login mode, the switch sequence and its answer, the manual
// phase with its line speed, the terminal session, the wait for the switch under timer 8, the
// cancel and the hang-up, with a scripted serial line standing in where a line is needed.
#include "link_test_support.h"
#include "service_texts.h"

#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"
#include "platform/line/winsock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace linktest;
using hostframe::kConnPpp;
using hostframe::kConnSerial;
using hostframe::kConnTapi;
using hostframe::kConnTcp;

// "TCPIP 초기화 개시. \r\n"
const std::string kTcpStarting = "TCPIP \xC3\xCA\xB1\xE2\xC8\xAD \xB0\xB3\xBD\xC3. \r\n";
// ESC & 3 2 CR twice, written as one run of bytes; tests compare the whole of what the line
// received with it.
const std::string kSwitchAnswer = "\x1B&32\r\x1B&32\r";

// A serial line without hardware: it counts the calls and keeps the bytes so that a test can check
// them. It has room and a carrier at every call, so a write through it is not held back.
// LineHangUp only counts; the line still reports itself open afterwards.
class ScriptedSerial : public SerialConnection {
public:
    // Assigns and returns in one step: the result of the open is also what IsOpen says later.
    bool OpenSerialPort(const CCB&) override { return open = opens; }
    void ResetModemLines() override { ++modemResets; }
    void DialStep() override { ++dialSteps; }
    void MatchModemReply(std::span<const BYTE> bytes) override { replies.append(bytes.begin(), bytes.end()); }
    void LineHangUp() override { ++hangUps; }
    bool IsOpen() override { return open; }
    void WriteLine(std::span<const BYTE> bytes) override { written.append(bytes.begin(), bytes.end()); }
    bool HasRoom() override { return true; }
    bool CarrierPresent() override { return true; }

    bool opens = true;
    bool open = false;
    int modemResets = 0;
    int dialSteps = 0;
    int hangUps = 0;
    std::string replies;
    std::string written;
};

// Drives the session without a window or a real line. Requests enter through the rig, posted
// messages wait in its queue until a test pumps them, and what the driver fires, posts or does
// with timers is recorded in the rig's port.
class Connecting : public ::testing::Test {
protected:
    void SetUp() override {
        AllocRings();
        std::memset(GetCCB(), 0, sizeof(CCB));
    }
    void TearDown() override { FreeRings(); }

    // Leaves the other fields of the block alone, so a value a test has put there, such as
    // szConnectReply, survives OpenSerial.
    void Block(BYTE type, BYTE mode, BYTE textOnly = 0) {
        CCB* ccb = GetCCB();
        ccb->cConnType = type;
        ccb->cLoginMode = mode;
        ccb->cTextOnly = textOnly;
        ccb->cComPort = 3;
        ccb->dwBaudRate = 57600;
        ccb->cDialTries = 2;
        std::strcpy(ccb->szHostAddress, "127.0.0.1");
        std::strcpy(ccb->szPortNumber, "1");
    }
    // A connect request as the main client queues it, run to its end.
    void Command(char letter, const std::string& text) {
        rig.Request(letter, text + '\0');
        // Pump also runs the messages the command posts, so a test that must see a state in
        // between uses Request and RunNext instead.
        rig.Pump();
    }
    void Receive(const std::string& bytes) {
        // Goes straight to the phase routing, past the line. Each call counts as one read, which
        // is how the tests split a sequence, and the length is passed so zero bytes get through.
        Sequence().RoutePhase(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
    }
    // A serial line that stands in wherever the sequence needs to write.
    void OpenSerial(BYTE mode, BYTE textOnly = 0) {
        Sequence().SetSerialConnection(&serial);
        Block(kConnSerial, mode, textOnly);
        Command('2', "RESET|");
        // The texts and events of the connect record are dropped here, so later checks see only
        // what the test itself causes. The bytes in serial.written are kept.
        TakeServiceTexts();
        rig.port.fired.clear();
    }
    bool WasFired(LONG message, WPARAM wParam) const {
        for (const Fired& f : rig.port.fired) {
            // The target is not compared, only the kind, the message and its wParam.
            if (f.kind == "SendMsg" && f.b == message && static_cast<WPARAM>(f.c) == wParam) {
                return true;
            }
        }
        return false;
    }
    // Looks only at messages still in the queue; one that has been run no longer counts.
    bool WasPosted(UINT msg) const {
        for (const Posted& p : rig.port.posted) {
            if (p.msg == msg) {
                return true;
            }
        }
        return false;
    }
    ConnectSequencer& Sequence() { return rig.session.Connection(); }
    void RunNext() {
        ASSERT_FALSE(rig.port.posted.empty());
        // Copied before the pop, which destroys the element. Popping before the call leaves the
        // queue with only what was waiting and what the handler adds.
        const Posted next = rig.port.posted.front();
        rig.port.posted.pop_front();
        rig.session.HandleMessage(next.msg, next.wParam, next.lParam);
    }

    SessionRig rig{kConnTcp};
    ScriptedSerial serial;
};

TEST_F(Connecting, ConnectRecordByConnectionType) {
    struct Case {
        BYTE type;
        std::string first; // the text after "MSG|통신 포트를 초기화 중입니다. \r\n|"
        std::size_t boxes;
    };
    const Case cases[] = {
        {kConnSerial, "TIMEOUT|\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE\xB8\xA6 \xBF\xAD\xBC\xF6", 0},
        {kConnTcp, "PORT|" + kTcpStarting + "|", 0},
        {kConnPpp, "TIMEOUT|PPP \xC3\xCA\xB1\xE2\xC8\xAD \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.\n|", 1},
        {kConnTapi, "PORT|\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE \xC3\xCA\xB1\xE2\xC8\xAD\xC7\xCF\xB0\xED", 0},
    };
    // Fixes the outcome of the PPP case, which otherwise would depend on the machine running the
    // test.
    setenv("LUMOWIN_DIALUP", "none", 1); // the machine's dial-up networking is not installed
    for (const Case& c : cases) {
        Block(c.type, 0);
        rig.port.boxes.clear();
        Command('2', "RESET|");
        const std::vector<std::string> texts = TakeServiceTexts();
        // Fatal, because the next checks index both texts.
        ASSERT_EQ(texts.size(), 2u) << int(c.type);
        EXPECT_TRUE(texts[0].starts_with("MSG|\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE\xB8\xA6")) << int(c.type);
        EXPECT_TRUE(texts[1].starts_with(c.first)) << int(c.type) << " " << texts[1];
        EXPECT_EQ(rig.port.boxes.size(), c.boxes) << int(c.type);
        EXPECT_EQ(Sequence().Phase(), 'A');
        EXPECT_EQ(rig.port.line.comPort, 3) << "the line settings come from the block";
        EXPECT_EQ(rig.port.line.baudRate, 57600u);
        if (c.type == kConnSerial || c.type == kConnPpp) {
            EXPECT_STREQ(GetCCB()->szStatusText, "  ") << "the status bar is cleared";
        }
    }
    unsetenv("LUMOWIN_DIALUP");
}

TEST_F(Connecting, ConnectCommandPhasesByLoginMode) {
    for (BYTE mode = 0; mode <= 2; ++mode) {
        Block(kConnTcp, mode);
        Command('2', "RESET|");
        // The texts of command '2' are left in place on purpose: they are the first two, so
        // texts[2] below is the first one of the connect command.
        rig.port.fired.clear();
        rig.Request('3', std::string("A") + '\0');
        rig.Pump(); // runs the command; its connect step cannot open a socket without a window
        EXPECT_TRUE(WasFired(WM_CONNECTPHASE, 4)) << int(mode);
        EXPECT_EQ(Sequence().Phase(), "HIJ"[mode]) << int(mode);
        const std::vector<std::string> texts = TakeServiceTexts();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_TRUE(texts[2].starts_with("MSG|")) << texts[2];
    }
    Block(kConnTapi, 0);
    Command('2', "RESET|");
    TakeServiceTexts();
    Command('3', "A");
    const std::vector<std::string> texts = TakeServiceTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].starts_with("MSG|TAPI "));
    EXPECT_TRUE(texts[1].starts_with("ERR|")) << "TAPI is said to be unavailable";
    EXPECT_EQ(Sequence().Phase(), 'A');
}

TEST_F(Connecting, SwitchSequencesThatCountAndThoseThatDoNot) {
    struct Case {
        std::vector<std::string> reads;
        bool counts;
    };
    // The digit must stand directly before the %. ESC [ 1 ; 9 % counts, while ESC [ 9 ; % does
    // not, because the semicolon parts them. A doubled ESC does no harm, and text ahead of the
    // sequence in the same read is passed over.
    const Case cases[] = {
        {{"\x1B[1;9%"}, true},     {{"menu\r\n\x1B[9%"}, true},
        {{"\x1B[1;", "9%"}, true}, {{"\x1B", "[", "19", "%"}, true},
        {{"\x1B\x1B[9%"}, true},   {{"\x1B[9x"}, false},
        {{"\x1B[%"}, false},       {{"\x1B[9;%"}, false},
        {{"\x1B(9%"}, false},
    };
    for (const Case& c : cases) {
        for (WORD phase : {'C', 'N'}) {
            // The record command ends in phase A, so the phase under test is set after it.
            OpenSerial(1);
            serial.written.clear();
            // The scanner keeps a half-matched sequence between reads, so without the reset the
            // rest of one case could complete or spoil the next.
            Sequence().Scanner().Reset();
            Sequence().SetPhase(phase);
            for (const std::string& read : c.reads) {
                Receive(read);
            }
            EXPECT_EQ(serial.written == kSwitchAnswer, c.counts) << c.reads[0] << " in " << char(phase);
            EXPECT_EQ(Sequence().Phase(), c.counts ? 'A' : phase);
            EXPECT_EQ(rig.session.Link().State().sessionUp, c.counts);
            // The rig lives through the whole loop; a session left up by one case would make the
            // next one's check meaningless.
            rig.session.Link().State().sessionUp = false;
        }
    }
}

TEST_F(Connecting, TextOfTheConnectedPhaseGoesToTheMainClient) {
    OpenSerial(0);
    Sequence().SetPhase('N');
    // The literal has 14 characters, and the length of 15 takes in its closing zero as well. The
    // text shown ends at the first zero, so "junk" is not part of it.
    Receive(std::string("Welcome\r\n\0junk", 15));
    EXPECT_EQ(TakeServiceTexts(), std::vector<std::string>{"MSG|Welcome\r\n|"});
    // With automatic login the switch itself is not shown.
    Receive("\x1B[9%");
    EXPECT_TRUE(TakeServiceTexts().empty());
    EXPECT_EQ(serial.written, kSwitchAnswer);
}

TEST_F(Connecting, ManualPhaseReportsTheLineSpeedOnce) {
    // Set before OpenSerial, since the manual phase looks for this reply in the received text.
    std::strcpy(GetCCB()->szConnectReply, "CONNECT");
    OpenSerial(1);
    Sequence().SetPhase('F');
    // The speed is cut in two: "5" and "7600" join to 57600, and the slash ends the number. The
    // third read brings 9600, which must not be reported any more.
    Receive("CONNECT 5");
    Receive("7600/V42\r\n");
    Receive("CONNECT 9600\r\n");
    std::vector<WPARAM> speeds;
    for (const Posted& p : rig.port.posted) {
        if (p.msg == WM_SHOWPORT) {
            speeds.push_back(p.wParam);
        }
    }
    EXPECT_EQ(speeds, std::vector<WPARAM>{57600});
    EXPECT_EQ(TakeServiceTexts().size(), 3u) << "every text is shown";

    // Pumping inside OpenSerial empties the queue, so the WM_SHOWPORT of the first round cannot be
    // taken for one of the second.
    OpenSerial(1);
    Sequence().SetPhase('F');
    Receive("CONNECT 123456789\r\n");
    EXPECT_FALSE(WasPosted(WM_SHOWPORT)) << "more than 8 digits is no speed";
    EXPECT_TRUE(Sequence().ReplyBuffer().empty());
}

TEST_F(Connecting, TerminalOnlySessions) {
    OpenSerial(1, 1);
    Sequence().SetPhase('F');
    Receive("login: ");
    EXPECT_FALSE(WasFired(WM_TERMINALMODE, 1));
    // With manual login the user works in the terminal until the switch arrives, so terminal mode
    // starts only here.
    Receive("\x1B[9%");
    EXPECT_TRUE(WasFired(WM_TERMINALMODE, 1));
    EXPECT_EQ(Sequence().Phase(), 'A');
    EXPECT_TRUE(rig.session.Link().State().terminalMode);
    EXPECT_TRUE(rig.session.Link().State().sessionUp);

    // OpenSerial clears the recorded events, so the WM_TERMINALMODE found below belongs to this
    // second session.
    OpenSerial(0, 1);
    Sequence().SetPhase('N');
    rig.session.HandleMessage(WM_CONNECTSTEP, 0, 0);
    EXPECT_TRUE(WasFired(WM_TERMINALMODE, 1)) << "a terminal-only session starts when the socket connects";
}

TEST_F(Connecting, SwitchWaitCountsDownThenGivesUp) {
    OpenSerial(0);
    Block(kConnTcp, 0);
    Command('2', "RESET|");
    Command('3', "A");
    Sequence().SetPhase('N'); // as if the socket had connected
    TakeServiceTexts();
    rig.port.timers.clear();
    // Called directly so that the start of the timer is seen by itself. The rig records a started
    // timer by its number and a stopped one by the negative number.
    rig.session.HandleMessage(WM_CONNECTSTEP, 0, 0);
    EXPECT_EQ(rig.port.timers, std::vector<int>{kSwitchWaitTimer});
    rig.session.HandleMessage(WM_TIMER, kSwitchWaitTimer, 0);
    std::vector<std::string> texts = TakeServiceTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("NOK|Veskaro")) << texts[0];
    // The first expiry gives NOK and leads to another wait; the second gives ERR and ends the
    // attempt in phase A.
    rig.Pump(); // the next step waits again
    rig.session.HandleMessage(WM_TIMER, kSwitchWaitTimer, 0);
    texts = TakeServiceTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("ERR|Veskaro 98 ")) << texts[0];
    EXPECT_EQ(Sequence().Phase(), 'A');
    EXPECT_EQ(rig.port.timers.back(), -static_cast<int>(kSwitchWaitTimer));
}

TEST_F(Connecting, CancelHangsUpByConnectionType) {
    struct Case {
        BYTE type;
        UINT hangUp;
        bool cr;
    };
    for (const Case c : {Case{kConnTcp, WM_SOCKETNOTIFY, false}, Case{kConnSerial, WM_LINEHANGUP, true}}) {
        Sequence().SetSerialConnection(&serial);
        serial.written.clear();
        Block(c.type, 0);
        Command('2', "RESET|");
        TakeServiceTexts();
        rig.port.timers.clear();
        rig.Request('3', std::string("B") + '\0');
        // Exactly one message is run, because pumping to the end would pass through phase D and
        // already be back in A.
        RunNext(); // WM_SENDNEXT: the cancel
        EXPECT_EQ(Sequence().Phase(), 'D');
        EXPECT_EQ(TakeServiceTexts(),
                  std::vector<std::string>{"ERR|\xC1\xA2\xBC\xD3 \xBD\xC3\xB5\xB5\xB0\xA1 \xC3\xEB\xBC\xD2"
                                           "\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.|"});
        EXPECT_EQ(std::count(rig.port.timers.begin(), rig.port.timers.end(), -8), 1) << "timer 8 stops";
        EXPECT_EQ(serial.written == "\r", c.cr);
        ASSERT_TRUE(WasPosted(WM_CONNECTSTEP));
        // Emptied so that the step run by hand leaves its hang-up as the only message in the
        // queue.
        rig.port.posted.clear();
        rig.session.HandleMessage(WM_CONNECTSTEP, 0, 0);
        ASSERT_EQ(rig.port.posted.size(), 1u);
        EXPECT_EQ(rig.port.posted[0].msg, c.hangUp);
        if (c.type == kConnTcp) {
            // Equality with the bare event code also means that the error half of lParam is zero:
            // a close without an error.
            EXPECT_EQ(rig.port.posted[0].lParam, platform::FD_CLOSE);
        }
        EXPECT_EQ(Sequence().Phase(), 'A');
        // The hang-up is dropped, not run; otherwise the Pump inside the next case's Command would
        // carry it out there.
        rig.port.posted.clear();
    }
}

TEST_F(Connecting, RawTextAndDialUpPhases) {
    OpenSerial(0);
    // Seven characters: the letter C, "hello" and a zero. Only the five of "hello" may reach the
    // line, without the letter or the zero.
    Command('3', std::string("Chello\0", 7));
    EXPECT_EQ(serial.written, "hello");
    EXPECT_EQ(rig.session.Link().State().senderState, kSenderIdle);

    Sequence().SetPhase('L');
    rig.session.Link().State().pppDialing = true;
    rig.session.HandleMessage(WM_CONNECTSTEP, 0, 0);
    Receive("noise");
    EXPECT_EQ(Sequence().Phase(), 'L') << "nothing moves while the dial-up link is dialling";
    rig.session.Link().State().pppDialing = false;
    rig.session.HandleMessage(WM_CONNECTSTEP, 0, 0);
    EXPECT_EQ(Sequence().Phase(), 'I');
    EXPECT_TRUE(rig.session.Link().State().firstConnectStep);
}

} // namespace
