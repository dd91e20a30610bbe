// login_script_test.cpp: the login-script interpreter on the driver's own window, running the
// CP949 script fixtures of data/scripts on a serial line that records what the script writes, with
// the driver's timers on the test clock: the script file's absence, parse errors, the end of the
// file, escapes, labels and branches, receives split over reads or already received, time-outs,
// pauses and dialing, the bounded reply buffer, the hand-over to the host protocol and the cancel.
#include "client_side.h"
#include "service_texts.h"
#include "tests/support/test_paths.h"

#include "platform/core/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using linktest::TakeServiceTexts;

// "스크립트 파일이 설정되지 않았습니다."
const std::string kNoScriptFile =
    "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF\xC0\xCC "
    "\xBC\xB3\xC1\xA4\xB5\xC7\xC1\xF6 \xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
// "스크립트 파일을 찾을수가 없습니다."
const std::string kScriptNotFound = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF\xC0\xBB "
                                    "\xC3\xA3\xC0\xBB\xBC\xF6\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "스크립트 " and " (줄번호:%d)" around the parse errors' own words.
const std::string kScriptWord = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE ";
const std::string kLineNumber = " (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "명령어가 틀립니다.", "변수가 모자랍니다.", "숫자변수가 아닙니다.", "라벨형식이 틀립니다.",
// "문장변수가 틀렸습니다.", "파일의 끝입니다."
const std::string kBadKeyword = "\xB8\xED\xB7\xC9\xBE\xEE\xB0\xA1 \xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9.";
const std::string kMissing = "\xBA\xAF\xBC\xF6\xB0\xA1 \xB8\xF0\xC0\xDA\xB6\xF8\xB4\xCF\xB4\xD9.";
const std::string kNotNumber = "\xBC\xFD\xC0\xDA\xBA\xAF\xBC\xF6\xB0\xA1 \xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9.";
const std::string kBadLabel = "\xB6\xF3\xBA\xA7\xC7\xFC\xBD\xC4\xC0\xCC \xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9.";
const std::string kBadString =
    "\xB9\xAE\xC0\xE5\xBA\xAF\xBC\xF6\xB0\xA1 \xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kEndOfFile = "\xC6\xC4\xC0\xCF\xC0\xC7 \xB3\xA1\xC0\xD4\xB4\xCF\xB4\xD9.";
// "Script 파일 수행을 종료하고 로긴을 수행합니다"
const std::string kHandOver =
    "Script \xC6\xC4\xC0\xCF \xBC\xF6\xC7\xE0\xC0\xBB \xC1\xBE\xB7\xE1\xC7\xCF\xB0\xED "
    "\xB7\xCE\xB1\xE4\xC0\xBB \xBC\xF6\xC7\xE0\xC7\xD5\xB4\xCF\xB4\xD9";
// "Script 파일 수행이 강제 종료되었습니다. (줄번호:%d)"
const std::string kStopped = "Script \xC6\xC4\xC0\xCF \xBC\xF6\xC7\xE0\xC0\xCC \xB0\xAD\xC1\xA6 "
                             "\xC1\xBE\xB7\xE1\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9." +
                             kLineNumber;
// "Script 파일에서 해당되는 라벨이 없습니다. (라벨:%s)"
const std::string kNoSuchLabel =
    "Script \xC6\xC4\xC0\xCF\xBF\xA1\xBC\xAD \xC7\xD8\xB4\xE7\xB5\xC7\xB4\xC2 "
    "\xB6\xF3\xBA\xA7\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. (\xB6\xF3\xBA\xA7:%s)";
// "Script 받기명령 시간초과가 %d회 발생했습니다. (줄번호:%d)"
const std::string kTimedOut =
    "Script \xB9\xDE\xB1\xE2\xB8\xED\xB7\xC9 \xBD\xC3\xB0\xA3\xC3\xCA\xB0\xFA\xB0\xA1 "
    "%d\xC8\xB8 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "Script 받기명령 반복회수가 %d회를 넘었습니다. (줄번호:%d)"
const std::string kTooManyTimeOuts =
    "Script \xB9\xDE\xB1\xE2\xB8\xED\xB7\xC9 \xB9\xDD\xBA\xB9\xC8\xB8\xBC\xF6\xB0\xA1 "
    "%d\xC8\xB8\xB8\xA6 \xB3\xD1\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립터 접속 시도 중입니다. \r\n"
const std::string kScripted = "\xBD\xBA\xC5\xA9\xB8\xB3\xC5\xCD \xC1\xA2\xBC\xD3 \xBD\xC3\xB5\xB5 "
                              "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
const std::string kSwitchAnswer = "\x1B&32\r\x1B&32\r";

template <typename... Args> std::string Format(const std::string& format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), args...);
    return text;
}

std::string LineError(const std::string& words, int line) {
    return "ERR|" + kScriptWord + Format(words + kLineNumber, line) + "|";
}

// The serial line the script talks to: it opens, and keeps what is written to it.
class RecordingSerial : public SerialConnection {
public:
    bool OpenSerialPort(const CCB&) override { return open = true; }
    void ResetModemLines() override {}
    void DialStep() override {}
    void MatchModemReply(std::span<const BYTE>) override {}
    void LineHangUp() override { open = false; }
    bool IsOpen() override { return open; }
    void WriteLine(std::span<const BYTE> bytes) override { written.append(bytes.begin(), bytes.end()); }
    bool HasRoom() override { return true; }
    bool CarrierPresent() override { return true; }

    bool open = false;
    std::string written;
};

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        linktest::StartDriver(ctrl_);
        Sequence().SetSerialConnection(&serial_);
    }
    void TearDown() override { linktest::StopDriver(ctrl_); }

    static std::string Fixture(const std::string& name) {
        return lumo::test::SourceDir() + "/controls/linkward/tests/data/scripts/" + name;
    }
    // Connects a serial line that logs in by the script at that path, and runs until it waits.
    void Start(const std::string& path) {
        CCB* ccb = GetCCB();
        ccb->cConnType = hostframe::kConnSerial;
        ccb->cLoginMode = 2;
        std::strcpy(ccb->szDialCommand, "ATDT");
        std::snprintf(ccb->szScriptFile, sizeof ccb->szScriptFile, "%s", path.c_str());
        Command('2', "RESET|");
        Command('3', "A");
        // From the connect command's own text on, the script's.
        texts = TakeServiceTexts();
        const auto scripted = std::find(texts.begin(), texts.end(), "MSG|" + kScripted + "|");
        ASSERT_NE(scripted, texts.end());
        texts.erase(texts.begin(), scripted + 1);
    }
    void Command(char letter, const std::string& text) {
        linktest::SendCommand(ctrl_, letter, text);
        Pump();
    }
    // Each round handles what the one before posted: a loaded machine may need every round of a
    // long chain even after the 30 ms are gone.
    static void Pump() {
        QElapsedTimer elapsed;
        elapsed.start();
        for (int round = 0; round < 40 || elapsed.elapsed() < 30; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    void Receive(const std::string& bytes) {
        Sequence().RoutePhase(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
        Pump();
    }
    void Advance(DWORD ms) {
        clock.Advance(ms);
        Pump();
    }
    ConnectSequencer& Sequence() { return ctrl_.Session().Connection(); }
    ScriptInterpreter& Script() { return ctrl_.Session().Script(); }
    // The script stopped: file closed, framed protocol's phase, idle machine, reply buffer empty.
    void ExpectStopped() {
        EXPECT_FALSE(Script().FileOpen());
        EXPECT_EQ(Sequence().Phase(), 'A');
        EXPECT_EQ(Sequence().DialState(), ScriptInterpreter::kIdle);
        EXPECT_TRUE(Sequence().ReplyBuffer().empty());
    }

    platform::TestClock clock;
    CLinkwardCtrl ctrl_;
    RecordingSerial serial_;
    std::vector<std::string> texts; // the script's own, from the connect command's text on
};

TEST_F(ScriptRun, ScriptFileUnsetOrMissing) {
    for (const auto& [path, text] :
         {std::pair{std::string(), kNoScriptFile}, std::pair{Fixture("NOSUCH.SCR"), kScriptNotFound}}) {
        Start(path);
        EXPECT_EQ(texts, std::vector<std::string>{"ERR|" + text + "|"}) << path;
        ExpectStopped();
    }
    EXPECT_TRUE(serial_.written.empty());
}

TEST_F(ScriptRun, ParseErrorsStopTheScriptWithTheirLine) {
    struct Case {
        const char* file;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"BADWORD.SCR", {"MSG|start|", LineError(kBadKeyword, 2)}},
        {"NOARG.SCR", {LineError(kMissing, 2)}},
        {"NOSTRING.SCR", {LineError(kMissing, 2)}},
        {"NOTNUM.SCR", {LineError(kNotNumber, 2)}},
        {"LONGNUM.SCR", {LineError(kNotNumber, 2)}},
        {"BADLABEL.SCR", {LineError(kBadLabel, 2)}},
        {"LONGLBL.SCR", {LineError(kBadLabel, 2)}},
        {"OPENSTR.SCR", {LineError(kBadString, 2)}},
        {"BADESC.SCR", {LineError(kBadString, 2)}},
        {"BADCARET.SCR", {LineError(kBadString, 2)}},
        {"LONGSTR.SCR", {LineError(kBadString, 2)}},
        // An over-long line is cut: its rest is no line of its own, and a string cut there never closes.
        {"LONGLINE.SCR", {"MSG|next|", LineError(kBadString, 3)}},
    };
    for (const Case& c : cases) {
        Start(Fixture(c.file));
        EXPECT_EQ(texts, c.texts) << c.file;
        ExpectStopped();
    }
    EXPECT_TRUE(serial_.written.empty());
}

TEST_F(ScriptRun, OnlyCommentsReachTheEndOfTheFile) {
    Start(Fixture("COMMENTS.SCR"));
    EXPECT_EQ(texts,
              std::vector<std::string>{"MSG|" + kScriptWord + Format(kEndOfFile + kLineNumber, 4) + "|"});
    ExpectStopped();
}

TEST_F(ScriptRun, EscapedBytesGoToTheLineAndTextsStopAtTheirNul) {
    Start(Fixture("ESCAPES.SCR"));
    EXPECT_EQ(serial_.written, std::string("q\"\\^\a\b\f\n\r\t\vA\0\xFF{4\r\x1B\0\r"
                                           "A\0B",
                                           23));
    // "접속 중" and a tab
    EXPECT_EQ(texts, (std::vector<std::string>{"MSG|A|", "MSG|\xC1\xA2\xBC\xD3 \xC1\xDF\t|",
                                               "MSG|" + kHandOver + "|"}));
    EXPECT_FALSE(Script().FileOpen());
    EXPECT_EQ(Sequence().Phase(), 'C') << "handed over to the wait for the switch sequence";
}

TEST_F(ScriptRun, LabelsCarryTheirLineAndItsCommand) {
    Start(Fixture("LABELS.SCR"));
    EXPECT_EQ(serial_.written, "\r");
    EXPECT_EQ(texts, (std::vector<std::string>{"MSG|after label|", "ERR|" + Format(kStopped, 6) + "|"}));
    ExpectStopped();
}

TEST_F(ScriptRun, MissingLabelStopsWithItsName) {
    Start(Fixture("NOLABEL.SCR"));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"MSG|jumping|", "ERR|" + Format(kNoSuchLabel, ":nowhere") + "|"}));
    ExpectStopped();
}

TEST_F(ScriptRun, TimeOutsGoOnUntilTheTriesAreSpent) {
    Start(Fixture("TIMEOUTS.SCR"));
    EXPECT_TRUE(texts.empty());
    Advance(999); // "기다리기 0" waits one second
    EXPECT_TRUE(TakeServiceTexts().empty());
    Advance(1);
    EXPECT_EQ(TakeServiceTexts(), std::vector<std::string>{"MSG|" + Format(kTimedOut, 1, 3) + "|"});
    EXPECT_TRUE(Script().FileOpen()) << "the jump back waits again";
    Advance(1000);
    EXPECT_EQ(TakeServiceTexts(), std::vector<std::string>{"ERR|" + Format(kTooManyTimeOuts, 2, 3) + "|"});
    ExpectStopped();
    Advance(5000);
    EXPECT_TRUE(TakeServiceTexts().empty());
}

TEST_F(ScriptRun, ZeroTriesAllowOneTimeOutAfterTheOpenedFilesWait) {
    Start(Fixture("TRIES0.SCR"));
    Advance(39999);
    EXPECT_TRUE(TakeServiceTexts().empty());
    Advance(1);
    EXPECT_EQ(TakeServiceTexts(), std::vector<std::string>{"ERR|" + Format(kTooManyTimeOuts, 1, 2) + "|"});
    ExpectStopped();
}

TEST_F(ScriptRun, BranchTakesTheTimeOutOnceAndClearsIt) {
    Start(Fixture("BRANCH.SCR"));
    EXPECT_FALSE(Script().TimedOut());
    Advance(5000);
    EXPECT_EQ(TakeServiceTexts(),
              (std::vector<std::string>{"MSG|" + Format(kTimedOut, 1, 3) + "|", "MSG|flag cleared|",
                                        "ERR|" + Format(kStopped, 7) + "|"}));
    EXPECT_FALSE(Script().TimedOut());
    ExpectStopped();
}

TEST_F(ScriptRun, ReceiveMatchesTextSplitOverReads) {
    Start(Fixture("SPLIT.SCR"));
    Receive("noise line\r\nhel");
    EXPECT_EQ(Sequence().ReplyBuffer(), "hel") << "the whole line goes, the partial one stays";
    EXPECT_TRUE(serial_.written.empty());
    Receive("lo world");
    EXPECT_EQ(serial_.written, "got it\r");
    EXPECT_EQ(Sequence().ReplyBuffer(), " world");
    Receive("ag");
    Receive("ain");
    EXPECT_EQ(TakeServiceTexts(), std::vector<std::string>{"MSG|" + kHandOver + "|"});
    EXPECT_EQ(Sequence().Phase(), 'C');
    Advance(40000 + 500); // the receive timer went with the match; timer 8 now counts instead
    for (const std::string& text : TakeServiceTexts()) {
        EXPECT_FALSE(text.starts_with("MSG|Script")) << text;
    }
}

TEST_F(ScriptRun, SwitchSequenceReceivedWithTheLastTextIsAnswered) {
    Start(Fixture("SPLIT.SCR"));
    Receive("hello");
    Receive("again\r\n\x1B[1;9%");
    EXPECT_EQ(serial_.written, "got it\r" + kSwitchAnswer);
    EXPECT_EQ(Sequence().Phase(), 'A');
    EXPECT_TRUE(ctrl_.Session().Link().State().sessionUp);
}

TEST_F(ScriptRun, TextReceivedBeforeTheReceiveStartsIsFound) {
    Start(Fixture("EARLY.SCR"));
    Receive("login: ");
    EXPECT_TRUE(serial_.written.empty()) << "still pausing";
    Advance(1000);
    EXPECT_EQ(serial_.written, "me\r");
    EXPECT_EQ(Sequence().Phase(), 'C');
}

TEST_F(ScriptRun, DialThenPause) {
    Start(Fixture("DIAL.SCR"));
    EXPECT_EQ(serial_.written, "ATDT 01412\r");
    Advance(1999);
    EXPECT_EQ(serial_.written, "ATDT 01412\r");
    Advance(1);
    EXPECT_EQ(serial_.written, "ATDT 01412\rx");
    EXPECT_EQ(Sequence().Phase(), 'C');
}

TEST_F(ScriptRun, ReplyBufferKeepsItsNewestBytes) {
    Start(Fixture("EARLY.SCR")); // pausing: nothing is matched yet
    std::string flood;
    for (int i = 0; i < 5000; ++i) {
        flood.push_back(static_cast<char>('a' + i % 26));
    }
    Receive(flood);
    EXPECT_EQ(Sequence().ReplyBuffer(), flood.substr(5000 - ConnectSequencer::kReplyBufferSize));

    Start(Fixture("SPLIT.SCR")); // waiting: a long read is matched whole before it is cut
    Receive("hello" + flood);
    EXPECT_EQ(serial_.written, "got it\r");
    EXPECT_EQ(Sequence().ReplyBuffer(), flood.substr(5000 - ConnectSequencer::kReplyBufferSize));
}

TEST_F(ScriptRun, CancelEndsTheScript) {
    Start(Fixture("TIMEOUTS.SCR"));
    ASSERT_TRUE(Script().FileOpen());
    Command('3', "B");
    EXPECT_FALSE(Script().FileOpen());
    EXPECT_EQ(Sequence().Phase(), 'A');
    TakeServiceTexts();
    Advance(5000);
    EXPECT_TRUE(TakeServiceTexts().empty()) << "no receive time-out after the cancel";
}

} // namespace
