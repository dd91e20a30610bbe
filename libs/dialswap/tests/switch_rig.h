// switch_rig.h: what the switch tests share: the registry of ras_fixture.h (the service modem on
// COM3, a plain modem, a scripted dial-up backend) with COM3 led to an in-process line, a scripted
// modem on its far end whose calls reach a host stand-in, and prompts answered and recorded. The
// host stand-in keeps everything the computer sent over the call and answers each "000000" CR of the
// handshake with five CAN bytes, as the host does.
#pragma once

#include "libs/dialswap/switch_ppp.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/ras/tests/ras_fixture.h"
#include "platform/registry/registry_values.h"
#include "platform/serial/serial_api.h"
#include "tests/modem/scripted_modem.h"
#include "tests/support/pump_until.h"

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace switchtest {

// "표준 Veskaro 모뎀 드라이버를 찾을 수 없습니다\n드라이버가 설치되었는지 확인하시기 바랍니다"
inline const std::string kNoSwitchDriver =
    "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9 \xB5\xE5\xB6\xF3\xC0\xCC\xB9\xF6\xB8\xA6 \xC3\xA3\xC0\xBB "
    "\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9\n\xB5\xE5\xB6\xF3\xC0\xCC\xB9\xF6\xB0\xA1 "
    "\xBC\xB3\xC4\xA1\xB5\xC7\xBE\xFA\xB4\xC2\xC1\xF6 \xC8\xAE\xC0\xCE\xC7\xCF\xBD\xC3\xB1\xE2 "
    "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9";
inline const std::string kDriverKey = "System\\CurrentControlSet\\Services\\Class\\Modem\\0000";
inline const std::string kFakeKey = "System\\CurrentControlSet\\Services\\Class\\Modem\\FakeDrv";
inline const std::string kServiceDevice = "Enum\\Root\\*PNPC031\\0000";

// The host's side of the call.
struct HostSide {
    std::mutex mutex;
    std::string received;
    std::size_t answered = 0; // handshakes answered so far
    std::string toComputer;

    std::string Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    int Handshakes() {
        std::lock_guard lock(mutex);
        return static_cast<int>(answered);
    }
};

class HostPeer : public lumotest::ModemPeer {
public:
    explicit HostPeer(std::shared_ptr<HostSide> side) : side_(std::move(side)) {}
    void Send(std::string_view bytes) override {
        std::lock_guard lock(side_->mutex);
        side_->received.append(bytes);
        std::size_t count = 0;
        for (std::size_t at = side_->received.find("000000\r"); at != std::string::npos;
             at = side_->received.find("000000\r", at + 1)) {
            ++count;
        }
        for (; side_->answered < count; ++side_->answered) {
            side_->toComputer += std::string(5, '\x18');
        }
    }
    std::string Receive() override {
        std::lock_guard lock(side_->mutex);
        std::string out;
        out.swap(side_->toComputer);
        return out;
    }
    bool Closed() override { return false; }

private:
    std::shared_ptr<HostSide> side_;
};

template <typename Done> bool PumpUntil(Done done, int timeoutMs = 8000) {
    return lumo::test::PumpUntil(done, timeoutMs);
}

class SwitchRig : public RasFixture {
protected:
    void SetUp() override {
        RasFixture::SetUp();
        platform::RegisterVirtualSerialPair("switch-line", pair_);
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Hardware\\DeviceMap\\SerialComm", "COM3",
                                      "virtual:switch-line");
        // The service modem's driver as its installer leaves it.
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kDriverKey + "\\Init", "1", "AT&F<cr>");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kDriverKey, "Reset", "ATZ<cr>");
        modem_ = std::make_unique<lumotest::ScriptedModem>(pair_);
        modem_->SetGuardTime(500);
        modem_->SetPeerFactory(
            [side = host_](const std::string&) { return std::make_unique<HostPeer>(side); });
    }
    void TearDown() override {
        ClosePort();
        modem_.reset();
        platform::UnregisterVirtualSerialPair("switch-line");
        RasFixture::TearDown();
    }

    HANDLE OpenPort() {
        port_ = CreateFile("COM3", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(port_, INVALID_HANDLE_VALUE);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        GetCommState(port_, &dcb);
        dcb.BaudRate = 57600;
        SetCommState(port_, &dcb);
        return port_;
    }
    void ClosePort() {
        if (port_ != nullptr && port_ != INVALID_HANDLE_VALUE) {
            CloseHandle(port_);
        }
        port_ = nullptr;
    }
    // The port opened and the host's number dialled, as the driver leaves the line before a switch.
    void ConnectToHost() {
        OpenPort();
        const std::string dial = "ATD01410\r";
        DWORD written = 0;
        WriteFile(port_, dial.data(), static_cast<DWORD>(dial.size()), &written, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return modem_->Online(); }, 3000));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PurgeComm(port_, PURGE_RXCLEAR);
    }
    // The switch as the driver starts it; the port counts as closed when the switch closed it.
    int Start(CSwitchPpp& ppp, HWND notify = {}) {
        OVERLAPPED read{}, write{};
        const int result =
            ppp.StartPPP(nullptr, nullptr, "210.120.1.2", notify, kDoneMessage, 1, port_, &read, &write);
        if (result == CSwitchPpp::kSwitched || result == CSwitchPpp::kDialFailed ||
            result == CSwitchPpp::kNoAnswer || result == CSwitchPpp::kEntryUnreadable ||
            result == CSwitchPpp::kFakeDriverFailed) {
            port_ = nullptr;
        }
        return result;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const platform::PromptRequest& r : prompts_.Shown()) {
            texts.push_back(r.text);
        }
        return texts;
    }
    std::string DriverOf(const std::string& deviceKey) {
        return platform::ReadRegistryString(HKEY_LOCAL_MACHINE, deviceKey, "Driver");
    }

    static constexpr UINT kDoneMessage = 1101;
    std::shared_ptr<platform::VirtualSerialPair> pair_ = std::make_shared<platform::VirtualSerialPair>();
    std::unique_ptr<lumotest::ScriptedModem> modem_;
    std::shared_ptr<HostSide> host_ = std::make_shared<HostSide>();
    platform::PromptRecorder prompts_;
    HANDLE port_ = nullptr;
};

} // namespace switchtest
