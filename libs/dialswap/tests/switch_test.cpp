// switch_test.cpp: the switch over an in-process line with the scripted modem and a host stand-in:
// the modem prepared and the entry dialled through the fake driver, the end of the PPP connection
// reported and the line taken back with the host handshake, and the failure paths with their
// results, boxes and what the host sees.
#include "libs/dialswap/ras_api.h"
#include "libs/dialswap/switch_dialogs.h"
#include "libs/dialswap/tests/switch_rig.h"
#include "platform/ras/phone_book.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace switchtest;

// "전화접속 네트워크가 설치되어 있지 않습니다."
const std::string kNoDialup =
    "\xC0\xFC\xC8\xAD\xC1\xA2\xBC\xD3 \xB3\xD7\xC6\xAE\xBF\xF6\xC5\xA9\xB0\xA1 "
    "\xBC\xB3\xC4\xA1\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";
// "+++를 인식못함"
const std::string kNoEscapeReply = "+++\xB8\xA6 \xC0\xCE\xBD\xC4\xB8\xF8\xC7\xD4";

class NotifyWindow : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == 1101 && wParam == 0 && lParam == 0) {
            ++done;
        }
        return 0;
    }
    int done = 0;
};

class Switch : public SwitchRig {
protected:
    void SetUp() override {
        SwitchRig::SetUp();
        ConnectToHost();
    }
    // Presses Cancel on the connect dialog once it shows.
    void CancelConnectDialogWhenShown() {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [timer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "101" && widget->isVisible()) {
                    widget->findChild<QPushButton*>("2")->click();
                    timer->deleteLater();
                    timer->stop();
                    return;
                }
            }
        });
        timer->start(50);
    }
};

TEST_F(Switch, HandsTheCallToDialupAndTakesItBack) {
    NotifyWindow notify;
    CSwitchPpp ppp;
    ppp.SetDialAccount("member01", "s3cret!");
    ASSERT_EQ(Start(ppp, notify.GetSafeHwnd()), CSwitchPpp::kSwitched);
    EXPECT_TRUE(ppp.IsConnected());
    EXPECT_TRUE(Boxes().empty());

    // The modem kept the call in command mode, and the entry was dialled through the fake driver.
    const std::vector<std::string> commands = modem_->Commands();
    EXPECT_EQ(std::vector<std::string>(commands.begin() + 1, commands.end()),
              (std::vector<std::string>{"ATX3V1", "AT&D1"}));
    EXPECT_TRUE(modem_->CallUp());
    EXPECT_FALSE(pair_->ComputerOpen());
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\FakeDrv");
    const std::vector<platform::ScriptedDialRecord> dials = scripted_.Dials();
    ASSERT_EQ(dials.size(), 1u);
    EXPECT_EQ(dials[0].entryName, "Veskaro PPP");
    EXPECT_EQ(dials[0].phoneNumber, "O0");
    EXPECT_EQ(dials[0].deviceName, kServiceModem);
    EXPECT_EQ(dials[0].userName, "member01");
    EXPECT_TRUE(dials[0].passwordGiven);
    // The library's own entry lived only for the switch.
    platform::PhoneBookEntry entry;
    EXPECT_NE(platform::ReadPhoneBookEntry("Veskaro PPP", entry), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(host_->Received(), "+++");

    // The PPP connection ends: the caller hears of it once no connection is left.
    scripted_.DropLinks();
    ASSERT_TRUE(PumpUntil([&] { return notify.done == 1; }, 5000));

    OVERLAPPED read{}, write{};
    EXPECT_EQ(ppp.EndPPP(OpenPort(), &read, &write), CSwitchPpp::kBackOnline);
    EXPECT_EQ(modem_->Commands().back(), "AT&D2O0");
    EXPECT_TRUE(modem_->Online());
    EXPECT_EQ(host_->Received(), "+++\r000000\r");
    EXPECT_EQ(host_->Handshakes(), 1);
}

TEST_F(Switch, NamedEntryIsConfirmedAndGetsTheSpeedAndNameServer) {
    ASSERT_EQ(WriteEntry(kEntryName, "01410", kServiceModem), ERROR_SUCCESS);
    CSwitchPpp ppp;
    prompts_.QueueReply(platform::IDNO);
    OVERLAPPED read{}, write{};
    EXPECT_EQ(ppp.StartPPP(kEntryName.c_str(), "?", "210.120.1.2", {}, 0, 1, port_, &read, &write),
              CSwitchPpp::kDeclined);
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].type & platform::MB_TYPEMASK, platform::MB_YESNO);
    EXPECT_EQ(host_->Handshakes(), 1);
    EXPECT_TRUE(scripted_.Dials().empty());

    prompts_.QueueReply(platform::IDYES);
    EXPECT_EQ(ppp.StartPPP(kEntryName.c_str(), "?", "210.120.1.2", {}, 0, 1, port_, &read, &write),
              CSwitchPpp::kSwitched);
    port_ = nullptr;
    platform::PhoneBookEntry entry;
    ASSERT_EQ(platform::ReadPhoneBookEntry(kEntryName, entry), ERROR_SUCCESS);
    EXPECT_EQ(entry.entry.dwfOptions & RASEO_SpecificNameServers, RASEO_SpecificNameServers);
    EXPECT_EQ(entry.entry.ipaddrDns.a, 210);
    EXPECT_EQ(entry.entry.ipaddrDns.b, 120);
    EXPECT_EQ(entry.entry.ipaddrDns.c, 1);
    EXPECT_EQ(entry.entry.ipaddrDns.d, 2);
    EXPECT_EQ(platform::DeviceConfigBaudRate(entry.deviceConfig), 57600u);
    ppp.AbortPPP();
}

TEST_F(Switch, WithoutDialupTheHostStillGetsItsHandshake) {
    platform::SetDialBackend(nullptr);
    setenv("LUMOWIN_DIALUP", "none", 1);
    CSwitchPpp ppp;
    EXPECT_EQ(Start(ppp), CSwitchPpp::kNotPossible);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNoDialup});
    EXPECT_EQ(host_->Received(), "000000\r");
    EXPECT_EQ(host_->Handshakes(), 1);
    EXPECT_TRUE(modem_->Online());
}

TEST_F(Switch, ModemThatIgnoresTheEscapeStaysOnlineWithoutATO0) {
    modem_->SetGuardTime(3000); // the switch's one-second guard is too short for this modem
    CSwitchPpp ppp;
    EXPECT_EQ(Start(ppp), CSwitchPpp::kNotPossible);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNoEscapeReply});
    EXPECT_EQ(host_->Received(), "+++000000\r");
    EXPECT_EQ(modem_->Commands().size(), 1u); // only the dial
    platform::PhoneBookEntry entry;
    EXPECT_NE(platform::ReadPhoneBookEntry("Veskaro PPP", entry), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(Switch, CancelledDialEndsAfterEveryConnectionIsGone) {
    scripted_.SetScript({{RASCS_OpenPort}, {RASCS_PortOpened}, {RASCS_ConnectDevice}});
    CancelConnectDialogWhenShown();
    CSwitchPpp ppp;
    EXPECT_EQ(Start(ppp), CSwitchPpp::kDialFailed);
    EXPECT_FALSE(ppp.IsConnected());
    EXPECT_TRUE(Connections().empty());
}

TEST_F(Switch, NoAnswerWhileDiallingIsItsOwnResult) {
    scripted_.SetScript({{RASCS_OpenPort}, {RASCS_ConnectDevice, ERROR_NO_ANSWER}});
    CSwitchPpp ppp;
    EXPECT_EQ(Start(ppp), CSwitchPpp::kNoAnswer);
    EXPECT_TRUE(Connections().empty());
}

// A modem that answers the return command itself, without going online.
class EndAnswers : public SwitchRig, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(EndAnswers, ModemReplyDecidesWithoutTheHandshake) {
    modem_.reset();
    OpenPort();
    std::thread answer([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        std::string got;
        while (got.find("AT&D2O0\r") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pair_->ModemWait(std::chrono::milliseconds(10));
            got += pair_->ModemRead();
        }
        pair_->ModemWrite(std::string("\r\n") + GetParam().first + "\r\n", std::chrono::milliseconds(100));
    });
    CSwitchPpp ppp;
    OVERLAPPED read{}, write{};
    EXPECT_EQ(ppp.EndPPP(port_, &read, &write), GetParam().second);
    answer.join();
    EXPECT_EQ(pair_->ModemRead(), ""); // no CR, no "0"s
}

INSTANTIATE_TEST_SUITE_P(Replies, EndAnswers,
                         ::testing::Values(std::pair<const char*, int>{"OK", CSwitchPpp::kModemSaidOk},
                                           std::pair<const char*, int>{"ERROR",
                                                                       CSwitchPpp::kModemSaidError}));

} // namespace
