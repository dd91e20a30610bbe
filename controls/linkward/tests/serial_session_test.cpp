// serial_session_test.cpp: the driver control's serial line against the scripted modem on a
// virtual port: the line settings taken from the connection block, a port that cannot be opened,
// raw writes and their failure, the cancel with its CR, the hang-up by DTR and by "+++" and
// "ath0", a lost carrier in a framed and in a terminal session, and a whole login through the
// modem to the test host (connect record, connect command, dial, CONNECT, switch sequence, framed
// exchange).
#include "host_process.h"
#include "serial_test_support.h"

#include <gtest/gtest.h>

namespace {

using hostframe::kConnSerial;
using linktest::SendCommand;
using lumotest::DialOutcome;
using serialtest::SerialFixture;

// "통신 포트에 보내지 못했습니다."
const std::string kWriteFailed = "\xC5\xEB\xBD\xC5 \xC6\xF7\xC6\xAE\xBF\xA1 \xBA\xB8\xB3\xBB\xC1\xF6 "
                                 "\xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kSwitchSequence = "\x1B[1;9%";
const std::string kSwitchAnswer = "\x1B&32\r\x1B&32\r";

class SerialSession : public SerialFixture {
protected:
    void LineWrite(const std::string& bytes) {
        ctrl.RecvMsg(WM_LINEWRITE, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()), 1);
    }
    // Dialled and connected, the far end held by the test.
    void Dialled(BYTE textOnly = 0) {
        Block(textOnly);
        FarEnd();
        Connect();
        ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("DIAL|"); })) << texts.Joined();
    }
    std::string TerminalBytes() {
        LONG count = 0;
        const LPARAM ring = ctrl.GetRingBuffPointer(RING_TERMDATA);
        const LPARAM span = ctrl.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_ALL);
        return span == 0 ? std::string() : std::string(reinterpret_cast<const char*>(span), count);
    }
    LinkState& State() { return ctrl.Session().Link().State(); }
};

struct SettingsCase {
    BYTE dataBits, parity, stopCode, flow;
    BYTE byteSize, stopBits; // the port's
    bool ctsFlow, xonXoff;
};

TEST_F(SerialSession, TheBlockSetsTheLine) {
    const SettingsCase cases[] = {
        {8, 0, 0, 0, 8, ONESTOPBIT, false, false},
        {7, 2, 2, 2, 7, TWOSTOPBITS, true, false}, // two stop bits, RTS/CTS
        {8, 1, 1, 4, 8, TWOSTOPBITS, false, true}, // one and a half cannot be set: two
        {0, 0, 0, 0, 8, ONESTOPBIT, false, false}, // no data bits given: the line's 8
    };
    for (const SettingsCase& c : cases) {
        CCB& ccb = Block();
        ccb.cDataBits = c.dataBits;
        ccb.cParity = c.parity;
        ccb.cStopBits = c.stopCode;
        ccb.cFlowControl = c.flow;
        texts.taken.clear();
        // A line still open from the row before is hung up and opened again.
        SendCommand(ctrl, '2', "RESET|");
        ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("PORT|"); })) << texts.Joined();
        const DCB dcb = pair->ComputerSettings();
        EXPECT_EQ(dcb.BaudRate, 57600u);
        EXPECT_EQ(dcb.ByteSize, c.byteSize);
        EXPECT_EQ(dcb.Parity, c.parity);
        EXPECT_EQ(dcb.StopBits, c.stopBits);
        EXPECT_EQ(dcb.fParity, c.parity != 0);
        EXPECT_EQ(dcb.fOutxCtsFlow, c.ctsFlow);
        EXPECT_EQ(dcb.fRtsControl, c.ctsFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE);
        EXPECT_EQ(dcb.fOutX, c.xonXoff);
        EXPECT_EQ(dcb.fInX, c.xonXoff);
        EXPECT_TRUE(pair->Dtr());
    }
}

TEST_F(SerialSession, APortThatCannotBeOpenedIsReported) {
    Block().cComPort = 9; // no device behind it
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
    const std::string device = "virtual:absent";
    RegSetValueEx(key, "COM9", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                  static_cast<DWORD>(device.size() + 1));
    RegCloseKey(key);
    SendCommand(ctrl, '2', "RESET|");
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("TIMEOUT|"); })) << texts.Joined();
    EXPECT_FALSE(LineOpen());
}

TEST_F(SerialSession, RawWritesReachTheModemAndAHeldWriteIsReported) {
    Block();
    SendCommand(ctrl, '2', "RESET|");
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("PORT|"); })) << texts.Joined();
    LineWrite("ATI1\r");
    // The main client's line-out ring goes the same way.
    const std::string held = "ATI2\r";
    ctrl.PutRingBuffData(ctrl.GetRingBuffPointer(RING_LINEOUT), reinterpret_cast<LPARAM>(held.data()),
                         static_cast<LONG>(held.size()));
    ctrl.RecvMsg(WM_LINEFLUSH, 0, 0, 1);
    ASSERT_TRUE(RunUntil([&] { return modem.Commands().size() == 2; }, 2000));
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATI1", "ATI2"}));
    LONG left = -1;
    ctrl.GetRingBuffDataWithCount(ctrl.GetRingBuffPointer(RING_LINEOUT), reinterpret_cast<LPARAM>(&left));
    EXPECT_EQ(left, 0);

    // With RTS/CTS flow and CTS dropped the write cannot finish: the failure is not silent.
    GetCCB()->cFlowControl = 2;
    texts.Take();
    texts.taken.clear();
    SendCommand(ctrl, '2', "RESET|");
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("PORT|"); })) << texts.Joined();
    pair->SetCts(false);
    LineWrite("ATI3\r");
    EXPECT_EQ(std::string(GetCCB()->szStatusText), kWriteFailed);
    EXPECT_TRUE(ctrl.WasSent(2, WM_HOSTEVENT, '='));
}

TEST_F(SerialSession, CancelWritesACrToTheModemThenHangsUp) {
    // Connected and waiting for the access network's prompt, so the CR reaches the far end; the
    // modem ignores DTR, so that it does not drop the call before it has passed the CR on.
    CCB& ccb = Block();
    std::strcpy(ccb.szMenuNumber, "1234");
    std::strcpy(ccb.szModemInit, "AT&D0");
    FarEnd();
    Connect();
    ASSERT_TRUE(RunUntil([&] { return Sequence().DialState() == 'K'; })) << texts.Joined();
    EXPECT_EQ(peer->Sent(), "");
    SendCommand(ctrl, '3', "B");
    ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("ERR|"); })) << texts.Joined();
    EXPECT_TRUE(RunUntil([&] { return !LineOpen() && !pair->ComputerOpen(); }, 20000));
    // The escape that hung up followed the CR.
    EXPECT_EQ(peer->Sent().substr(0, 4), "\r+++");
    EXPECT_FALSE(modem.CallUp());
    EXPECT_EQ(Sequence().Phase(), 'A');
    EXPECT_EQ(Sequence().DialState(), 'A');
}

TEST_F(SerialSession, HangUpDropsDtrOrEscapesWhenTheModemIgnoresIt) {
    for (const char* init : {"ATZ", "AT&D0"}) {
        texts.taken.clear();
        ctrl.sent.clear();
        Block(1);
        std::strcpy(GetCCB()->szModemInit, init);
        FarEnd();
        Connect();
        ASSERT_TRUE(RunUntil([&] { return ctrl.WasSent(2, WM_TERMINALMODE, 1); })) << init << texts.Joined();
        ASSERT_TRUE(modem.CallUp()) << init;
        ctrl.RecvMsg(WM_LINEHANGUP, 0, 0, 0);
        ASSERT_TRUE(RunUntil([&] { return !pair->ComputerOpen(); }, 30000)) << init;
        EXPECT_FALSE(modem.CallUp()) << init;
        EXPECT_FALSE(LineOpen());
        EXPECT_FALSE(State().sessionUp);
        const std::vector<std::string> commands = modem.Commands();
        const bool escaped = std::find(commands.begin(), commands.end(), "ath0") != commands.end();
        EXPECT_EQ(escaped, std::string(init) == "AT&D0") << init;
    }
}

TEST_F(SerialSession, LostCarrierInAFramedSession) {
    Dialled();
    EXPECT_EQ(Sequence().Phase(), 'C');
    peer->Push("Veskaro host\r\n" + kSwitchSequence);
    ASSERT_TRUE(RunUntil([&] { return peer->Sent().find(kSwitchAnswer) != std::string::npos; }))
        << texts.Joined();
    EXPECT_TRUE(State().sessionUp);
    EXPECT_EQ(Sequence().Phase(), 'A');

    modem.HangUpRemote();
    ASSERT_TRUE(RunUntil([&] { return ctrl.panics > 0; }, 2000));
    EXPECT_TRUE(ctrl.WasSent(2, WM_HOSTEVENT, '5'));
    EXPECT_FALSE(State().sessionUp);
    // "통신중 모뎀에서 ..." is shown once.
    ASSERT_EQ(recorder_.Texts().size(), 1u);
    EXPECT_TRUE(recorder_.Texts()[0].starts_with("\xC5\xEB\xBD\xC5\xC1\xDF \xB8\xF0\xB5\xA9"))
        << recorder_.Texts()[0];
    EXPECT_TRUE(RunUntil([&] { return !LineOpen() && !pair->ComputerOpen(); }, 20000));
    EXPECT_EQ(ctrl.panics, 1);
}

TEST_F(SerialSession, TerminalSessionCarriesRawBytesUntilTheCarrierGoes) {
    Dialled(1);
    ASSERT_TRUE(RunUntil([&] { return ctrl.WasSent(2, WM_TERMINALMODE, 1); })) << texts.Joined();
    ctrl.routing = 3; // the main client's terminal-mode flag
    peer->Push("login: ");
    ASSERT_TRUE(RunUntil([&] { return TerminalBytes() == "login: "; }, 2000)) << TerminalBytes();
    EXPECT_TRUE(ctrl.WasSent(3, WM_TERMDATA, 0));
    LineWrite("guest\r");
    ASSERT_TRUE(RunUntil([&] { return peer->Sent() == "guest\r"; }, 2000)) << peer->Sent();

    modem.HangUpRemote();
    ASSERT_TRUE(RunUntil([&] { return ctrl.panics > 0; }, 2000));
    EXPECT_TRUE(ctrl.WasSent(2, WM_HOSTEVENT, '5'));
    // The terminal shows the loss itself; no box.
    EXPECT_NE(TerminalBytes().find("No Carrier : \xC1\xA2\xBC\xD3"), std::string::npos) << TerminalBytes();
    EXPECT_TRUE(recorder_.Texts().empty());
    EXPECT_TRUE(RunUntil([&] { return !pair->ComputerOpen(); }, 20000));
}

TEST_F(SerialSession, LoginThroughTheModemToTheTestHost) {
    linktest::TestHost host(kConnSerial, R"([{"send": "text", "text": "Welcome to the host\r\n"},
        {"send": "bytes", "hex": "1b5b313b3925"},
        {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
        {"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "A"},
        {"expect": "control", "type": "A", "four": "G***", "sub": "B"},
        {"expect": "request", "letter": "X", "length": 300}, {"expect": "quiet", "seconds": 0.2}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    Block();
    modem.SetPeerFactory([&](const std::string&) { return std::make_unique<lumotest::TcpPeer>(host.port); });
    Connect();
    ASSERT_TRUE(RunUntil([&] { return ctrl.WasSent(2, WM_HOSTEVENT, '4'); })) << texts.Joined();
    EXPECT_TRUE(State().sessionUp);
    EXPECT_EQ(modem.Dialed(), (std::vector<std::string>{"0145"}));

    std::string record;
    for (std::size_t i = 0; i + 1 < 300; ++i) {
        record += static_cast<char>(1 + i % 255);
    }
    record += '\0';
    ctrl.PutRingBuffData(ctrl.GetRingBuffPointer(RING_HOSTCMD), reinterpret_cast<LPARAM>(record.data()),
                         static_cast<LONG>(record.size()));
    ctrl.RecvMsg(WM_HOSTCOMMAND, 'X', GET_RECORD, 0);
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

} // namespace
