// scripted_modem.h: a Hayes modem for tests, on the modem end of a virtual serial pair. It answers
// the AT commands a dialer sends (ATZ and init strings, ATD with T or P and a number, ATH, ATO, ATA,
// ATE, AT&D; any other AT command gets OK) with the reply configured for each number, raises DCD
// while a call is up and, online, relays bytes both ways to a peer (modem_peer.h). "+++" with the
// guard time of silence before and after it returns to command mode with the call kept; dropping
// DTR hangs up (AT&D2, the default), returns to command mode (AT&D1) or is ignored (AT&D0).
// It runs on a thread of its own and reads time from the process clock (GetTickCount), so a test
// clock drives the guard time.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/serial/virtual_port.h"
#include "tests/modem/modem_peer.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumotest {

enum class DialOutcome { Connect, Ok, Busy, NoCarrier, NoDialTone, NoAnswer, Ring, Error, Silence };

struct DialReply {
    DialOutcome outcome = DialOutcome::Connect;
    DWORD speed = 28800; // of "CONNECT <speed>"
};

class ScriptedModem {
public:
    explicit ScriptedModem(std::shared_ptr<platform::VirtualSerialPair> pair);
    ~ScriptedModem();
    ScriptedModem(const ScriptedModem&) = delete;
    ScriptedModem& operator=(const ScriptedModem&) = delete;

    // The reply to dialing a number (spaces and the T or P after D do not count); other numbers
    // get the default, CONNECT 28800.
    void SetReply(const std::string& number, DialReply reply);
    void SetDefaultReply(DialReply reply);
    // Makes the far end of each call that connects (ATD or ATA); without one the bytes are dropped.
    void SetPeerFactory(std::function<std::unique_ptr<ModemPeer>(const std::string& number)> factory);
    // Silence around "+++" in milliseconds (1000, as register S12 of 50).
    void SetGuardTime(DWORD ms);

    // The far end ends the call: DCD drops and the modem says NO CARRIER.
    void HangUpRemote();

    // Every command line received (without its CR), and the numbers dialed, in order.
    std::vector<std::string> Commands() const;
    std::vector<std::string> Dialed() const;
    bool CallUp() const;
    bool Online() const;

private:
    void Run();
    void Feed(char byte, DWORD now);
    void FeedOnline(char byte, DWORD now);
    void Command(const std::string& line, DWORD now);
    void Dial(const std::string& number, DWORD now);
    void Connect(const std::string& number, DWORD speed, DWORD now);
    void HangUp();
    void DtrDropped();
    void Reply(const std::string& text);
    void ToComputer(const std::string& bytes);

    std::shared_ptr<platform::VirtualSerialPair> pair_;
    mutable std::mutex mutex_;
    std::map<std::string, DialReply> replies_;
    DialReply defaultReply_;
    std::function<std::unique_ptr<ModemPeer>(const std::string&)> peerFactory_;
    DWORD guardTime_ = 1000;

    bool echo_ = true;
    int dtrMode_ = 2;
    bool callUp_ = false;
    bool online_ = false;
    DWORD speed_ = 0;
    std::unique_ptr<ModemPeer> peer_;
    std::string line_;
    bool dtr_ = false;
    // The escape: how many '+' of it have come, and when the last byte came.
    int pluses_ = 0;
    DWORD lastByte_ = 0;
    std::vector<std::string> commands_;
    std::vector<std::string> dialed_;

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace lumotest
