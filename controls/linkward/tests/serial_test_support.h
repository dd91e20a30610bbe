// serial_test_support.h: what the serial-line tests share: a driver control that records its
// events and the ports it shows, on a COM port whose device is an in-process virtual pair with the
// scripted modem on its far end, under the test clock; a far end of the modem's calls that the test
// holds; and a runner that moves the clock in small steps while the driver's messages run.
#pragma once

#include "client_side.h"
#include "service_texts.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/tests/temp_registry.h"
#include "platform/serial/port_names.h"
#include "tests/modem/scripted_modem.h"

#include <QCoreApplication>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace serialtest {

// The recording control, with the ports it shows.
class SerialLinkward : public linktest::RecordingLinkward {
public:
    void FireDisplayPort(const char* text) override { ports.emplace_back(text); }

    std::vector<std::string> ports;
};

// The far end of every call, kept by the test beyond the call's end.
class SharedPeer : public lumotest::ModemPeer {
public:
    explicit SharedPeer(std::shared_ptr<lumotest::ByteSinkPeer> sink) : sink_(std::move(sink)) {}
    void Send(std::string_view bytes) override { sink_->Send(bytes); }
    std::string Receive() override { return sink_->Receive(); }
    bool Closed() override { return sink_->Closed(); }

private:
    std::shared_ptr<lumotest::ByteSinkPeer> sink_;
};

class SerialFixture : public TempRegistry {
protected:
    static constexpr BYTE kComPort = 3;
    static constexpr DWORD kStepMs = 20;

    void SetUp() override {
        TempRegistry::SetUp();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
        const std::string device = "virtual:serial-line";
        ASSERT_EQ(RegSetValueEx(key, "COM3", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                                static_cast<DWORD>(device.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        platform::RegisterVirtualSerialPair("serial-line", pair);
        linktest::StartDriver(ctrl);
    }
    void TearDown() override {
        linktest::StopDriver(ctrl);
        platform::UnregisterVirtualSerialPair("serial-line");
        TempRegistry::TearDown();
    }

    // A serial profile with a modem: automatic login, one number, three tries.
    CCB& Block(BYTE textOnly = 0) {
        CCB& ccb = *GetCCB();
        ccb.cConnType = hostframe::kConnSerial;
        ccb.cLoginMode = 0;
        ccb.cTextOnly = textOnly;
        ccb.cComPort = kComPort;
        ccb.dwBaudRate = 57600;
        ccb.cDataBits = 8;
        ccb.cModemCheck = 1;
        ccb.cDialWait = 30;
        ccb.cDialTries = 3;
        std::strcpy(ccb.szModemInit, "ATZ");
        std::strcpy(ccb.szDialCommand, "ATDT");
        std::strcpy(ccb.szConnectReply, "CONNECT");
        std::strcpy(ccb.szOkReply, "OK");
        std::strcpy(ccb.szDialList, "0145|");
        return ccb;
    }
    // The connect record with its "PORT" answer, then the connect command.
    void Connect() {
        linktest::SendCommand(ctrl, '2', "RESET|");
        ASSERT_TRUE(RunUntil([&] { return texts.HasPrefix("PORT|"); })) << texts.Joined();
        linktest::SendCommand(ctrl, '3', "A");
    }

    // Runs the driver's messages while the clock moves kStepMs at a time; false when `done` has not
    // come true within clockMs.
    bool RunUntil(const std::function<bool()>& done, DWORD clockMs = 60000) {
        for (DWORD passed = 0;; passed += kStepMs) {
            for (int i = 0; i < 2; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            if (done()) {
                return true;
            }
            if (passed >= clockMs) {
                return false;
            }
            clock.Advance(kStepMs);
        }
    }

    // Every call's far end is `peer`.
    void FarEnd() {
        modem.SetPeerFactory([this](const std::string&) { return std::make_unique<SharedPeer>(peer); });
    }
    bool LineOpen() { return ctrl.Session().Connection().LineOpen(); }
    ConnectSequencer& Sequence() { return ctrl.Session().Connection(); }

    platform::TestClock clock; // the driver's timers and the modem's guard time move only here
    std::shared_ptr<platform::VirtualSerialPair> pair = std::make_shared<platform::VirtualSerialPair>();
    lumotest::ScriptedModem modem{pair};
    std::shared_ptr<lumotest::ByteSinkPeer> peer = std::make_shared<lumotest::ByteSinkPeer>();
    SerialLinkward ctrl;
    linktest::ServiceTexts texts; // the driver's texts to the main client, in order
    platform::PromptRecorder recorder_;
};

} // namespace serialtest
