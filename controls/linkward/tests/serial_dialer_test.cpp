// serial_dialer_test.cpp: the modem dial machine against the scripted modem on a virtual port,
// under the test clock: the initialisation that short init strings skip, the failure replies with
// their retries and their budget, "RING" back to the hang-up check, busy numbers, time-outs that
// cycle through the numbers until the member cancels, the access network's menu with the line
// speed of the connect reply, and the bounded reply buffer.
#include "serial_test_support.h"

#include <gtest/gtest.h>

namespace {

using linktest::SendCommand;
using lumotest::DialOutcome;
using serialtest::SerialFixture;

// "반송파가 없어 재시도 중입니다."
const std::string kNoCarrierRetry = "NOK|\xB9\xDD\xBC\xDB\xC6\xC4\xB0\xA1 \xBE\xF8\xBE\xEE "
                                    "\xC0\xE7\xBD\xC3\xB5\xB5 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.|";
// "통화중이라 재시도 중입니다."
const std::string kBusyRetry =
    "NOK|\xC5\xEB\xC8\xAD\xC1\xDF\xC0\xCC\xB6\xF3 \xC0\xE7\xBD\xC3\xB5\xB5 \xC1\xDF\xC0\xD4"
    "\xB4\xCF\xB4\xD9.|";
// "신호음 반송이 없어 재시도 중입니다."
const std::string kRingRetry =
    "NOK|\xBD\xC5\xC8\xA3\xC0\xBD \xB9\xDD\xBC\xDB\xC0\xCC \xBE\xF8\xBE\xEE \xC0\xE7\xBD"
    "\xC3\xB5\xB5 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.|";
// "전화 걸기 실패입니다."
const std::string kDialFailed =
    "ERR|\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.|";
// "전화 걸기 시간 초과입니다."
const std::string kDialTimeout =
    "NOK|\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBD\xC3\xB0\xA3 \xC3\xCA\xB0\xFA\xC0\xD4"
    "\xB4\xCF\xB4\xD9.|";
// "전화 걸기 성공입니다."
const std::string kDialOk =
    "DIAL|\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBC\xBA\xB0\xF8\xC0\xD4\xB4\xCF\xB4\xD9.|";
// "Veskaro에 접속하고 있습니다."
const std::string kPad =
    "PAD|Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xCF\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.|";
// "Veskaro에 연결 하고 있습니다."
const std::string kMenuSeen =
    "OK|Veskaro\xBF\xA1 \xBF\xAC\xB0\xE1 \xC7\xCF\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.|";
// "전화를 걸고 있습니다. (☎ 0145 30초 1회)"
const std::string kDialingFirst =
    "MSG|\xC0\xFC\xC8\xAD\xB8\xA6 \xB0\xC9\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9. "
    "(\xA2\xCF 0145 30\xC3\xCA 1\xC8\xB8)|";

using Dialed = std::vector<std::string>;

class ModemDialing : public SerialFixture {};

struct InitCase {
    const char* init;
    std::vector<std::string> commands; // what the modem is sent up to the dial
};

class ModemInitialisation : public SerialFixture, public ::testing::WithParamInterface<InitCase> {};

TEST_P(ModemInitialisation, OnlyInitStringsOfThreeOrMoreCharactersAreSent) {
    std::strcpy(Block().szModemInit, GetParam().init);
    Connect();
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("DIAL|"); })) << texts.Joined();
    EXPECT_EQ(modem.Commands(), GetParam().commands);
    EXPECT_EQ(texts.Count(kDialingFirst), 1) << texts.Joined();
    EXPECT_EQ(texts.Count(kPad), 1);
    EXPECT_EQ(Sequence().Phase(), 'C'); // no access-network menu: straight to the switch wait
    EXPECT_EQ(Sequence().DialState(), 'A');
}

INSTANTIATE_TEST_SUITE_P(InitStrings, ModemInitialisation,
                         ::testing::Values(InitCase{"", {"ATDT0145"}}, InitCase{"AT", {"ATDT0145"}},
                                           InitCase{"ATZ", {"ATZ", "ATDT0145"}},
                                           InitCase{"AT&F&C1", {"AT&F&C1", "ATDT0145"}}),
                         [](const auto& info) {
                             return "Length" + std::to_string(std::strlen(info.param.init));
                         });

TEST_F(ModemDialing, NoCarrierRetriesTwiceThenGivesUpAndHangsUp) {
    Block();
    modem.SetDefaultReply({DialOutcome::NoCarrier});
    Connect();
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("ERR|"); })) << texts.Joined();
    EXPECT_EQ(texts.Count(kNoCarrierRetry), 2);
    EXPECT_EQ(texts.Count(kDialFailed), 1);
    EXPECT_EQ(modem.Dialed(), (Dialed{"0145", "0145", "0145"}));
    // The abort hangs the line up and leaves the port closed.
    EXPECT_TRUE(RunUntil([&] { return !LineOpen() && !pair->ComputerOpen(); }, 20000));
    EXPECT_EQ(Sequence().Phase(), 'A');
}

TEST_F(ModemDialing, RingGoesBackThroughTheHangUpCheck) {
    Block();
    modem.SetDefaultReply({DialOutcome::Ring});
    Connect();
    ASSERT_TRUE(RunUntil([&] { return texts.Count(kRingRetry) == 1; })) << texts.Joined();
    modem.SetDefaultReply({DialOutcome::Connect, 33600});
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("DIAL|"); })) << texts.Joined();
    // The way back passed the initialisation again, which reloads the budget.
    EXPECT_EQ(modem.Commands(), (Dialed{"ATZ", "ATDT0145", "ATZ", "ATDT0145"}));
    EXPECT_EQ(Sequence().DialCountdown(), 3u);
}

TEST_F(ModemDialing, BusyTwiceEndsBeforeTheSecondNumber) {
    CCB& ccb = Block();
    std::strcpy(ccb.szDialList, "0145|0146|");
    ccb.cDialTries = 2;
    modem.SetDefaultReply({DialOutcome::Busy});
    Connect();
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("ERR|"); })) << texts.Joined();
    EXPECT_EQ(modem.Dialed(), (Dialed{"0145", "0145"}));
    EXPECT_EQ(texts.Count(kBusyRetry), 1);
    EXPECT_EQ(texts.Count(kDialFailed), 1);
}

TEST_F(ModemDialing, TimeOutsCycleThroughTheNumbersUntilCancelled) {
    CCB& ccb = Block();
    std::strcpy(ccb.szDialList, "0145|0146|");
    ccb.cDialTries = 2;
    ccb.cDialWait = 2;
    modem.SetDefaultReply({DialOutcome::Silence});
    Connect();
    ASSERT_TRUE(RunUntil([&] { return modem.Dialed().size() == 6; }, 120000)) << texts.Joined();
    EXPECT_EQ(modem.Dialed(), (Dialed{"0145", "0145", "0146", "0146", "0145", "0145"}));
    EXPECT_EQ(texts.Count(kDialTimeout), 5);
    EXPECT_FALSE(texts.HasPrefix("ERR|"));

    SendCommand(ctrl, '3', "B");
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("ERR|"); })) << texts.Joined();
    EXPECT_TRUE(RunUntil([&] { return !pair->ComputerOpen(); }, 20000));
    // No further dial after the cancel, however long the clock runs.
    RunUntil([] { return false; }, 10000);
    EXPECT_EQ(modem.Dialed().size(), 6u);
}

TEST_F(ModemDialing, AccessNetworkMenuTakesTheSpeedFromTheConnectReply) {
    CCB& ccb = Block();
    std::strcpy(ccb.szMenuNumber, "1234");
    std::strcpy(ccb.szMenuPrompt, "Choice");
    modem.SetDefaultReply({DialOutcome::Connect, 28800});
    FarEnd();
    Connect();
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("DIAL|"); })) << texts.Joined();
    // The speed is the first run of digits after the connect reply; the prompt counts after it.
    peer->Push("Welcome. Select a service: ");
    ASSERT_TRUE(RunUntil([&] { return texts.Count(kMenuSeen) == 1; })) << texts.Joined();
    ASSERT_TRUE(RunUntil([&] { return peer->Sent().find("1234\r") != std::string::npos; }, 3000));
    EXPECT_EQ(Sequence().Phase(), 'E');
    peer->Push("1234\r\n");
    ASSERT_TRUE(RunUntil([&] { return Sequence().Phase() == 'C'; })) << texts.Joined();
    EXPECT_EQ(texts.Count(kPad), 1);
    EXPECT_EQ(ctrl.ports, (std::vector<std::string>{"COM3-28800"}));
    // The first menu step after the connect reply sent no CR.
    EXPECT_EQ(peer->Sent(), "1234\r");
}

TEST_F(ModemDialing, SilentAccessNetworkIsAskedAgainWithACr) {
    CCB& ccb = Block();
    std::strcpy(ccb.szMenuNumber, "1234");
    std::strcpy(ccb.szMenuPrompt, "Choice");
    FarEnd();
    Connect();
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("DIAL|"); })) << texts.Joined();
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("NOK|"); }, 12000)) << texts.Joined();
    EXPECT_TRUE(RunUntil([&] { return peer->Sent() == "\r"; }, 2000));
    peer->Push("Choice> ");
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("OK|"); })) << texts.Joined();
}

TEST_F(ModemDialing, ReplyBufferKeepsTheNewestBytesOfAnEndlessLine) {
    Block();
    modem.SetDefaultReply({DialOutcome::Silence});
    Connect();
    ASSERT_TRUE(RunUntil([&] { return Sequence().DialState() == 'I'; })) << texts.Joined();
    const std::string noise(5000, 'x');
    Sequence().RoutePhase(std::span(reinterpret_cast<const BYTE*>(noise.data()), noise.size()));
    EXPECT_LE(Sequence().ReplyBuffer().size(), ConnectSequencer::kReplyBufferSize);
    const std::string busy = "BUSY";
    Sequence().RoutePhase(std::span(reinterpret_cast<const BYTE*>(busy.data()), busy.size()));
    EXPECT_EQ(texts.Count(kBusyRetry), 1) << texts.Joined();
}

} // namespace
