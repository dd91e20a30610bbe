// link_test_support.h: what the link tests share: a driver port that records events and queues
// the driver's own messages, the PPP switch's outcomes among those events, an in-memory line that
// records what the driver writes, host frames of any length built by hand, and the frames of the
// driver's output.
#pragma once

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/frame_receiver.h"
#include "controls/linkward/host_session.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace linktest {

struct Fired {
    std::string kind; // "SendMsg", "ServiceStatus", "Progress", "Panic", "FileTransferState"
    LPARAM a = 0, b = 0, c = 0, d = 0;
};

struct Posted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class FakePort : public DriverPort {
public:
    void FireSendMsg(short target, LONG message, WPARAM wParam, LPARAM lParam, short) override {
        fired.push_back({"SendMsg", target, message, static_cast<LPARAM>(wParam), lParam});
    }
    void FireServiceStatus(LONG type, LONG mode, LPARAM value) override {
        fired.push_back({"ServiceStatus", type, mode, value});
    }
    void FireProgress(LONG state, LONG value) override { fired.push_back({"Progress", state, value}); }
    void FireConnectionPanic() override { fired.push_back({"Panic"}); }
    void FireFileTransferState(LONG state) override { fired.push_back({"FileTransferState", state}); }
    void FirePowerOff() override { fired.push_back({"PowerOff"}); }
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override {
        if (std::string(section) == "Path" && std::string(key) == "ExeDir") {
            return exeDir;
        }
        if (std::string(section) == "Path") {
            if (const auto it = folders.find(key); it != folders.end()) {
                return it->second;
            }
        }
        return defaultValue;
    }
    HWND DriverWindow() override { return {}; }
    LinePort& LineSettings() override { return line; }
    void PostToDriver(UINT message, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({message, wParam, lParam});
    }
    void StartDriverTimer(UINT id, UINT) override { timers.push_back(static_cast<int>(id)); }
    void StopDriverTimer(UINT id) override { timers.push_back(-static_cast<int>(id)); }
    int RoutingMode() override { return routing; }
    void ShowMessageBox(std::string_view text, std::string_view caption, UINT) override {
        boxes.push_back(std::string(caption) + "|" + std::string(text));
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Fired& f : fired) {
            n += f.kind == kind;
        }
        return n;
    }

    std::vector<Fired> fired;
    std::deque<Posted> posted;
    std::vector<int> timers; // started ids, stopped as negatives
    std::vector<std::string> boxes;
    std::string exeDir;
    std::map<std::string, std::string> folders; // other "Path" keys
    int routing = 10;
    LinePort line;
};

// The PPP switch's outcomes (WM_PPPSWITCH) the main client was told, as (target, outcome).
using OutcomeList = std::vector<std::pair<LPARAM, LPARAM>>;
OutcomeList SwitchOutcomes(const FakePort& port);

class MemoryLine : public LineWriter {
public:
    void WriteLine(std::span<const BYTE> bytes) override {
        written.insert(written.end(), bytes.begin(), bytes.end());
    }
    bool HasRoom() override { return room; }
    bool CarrierPresent() override { return carrier; }
    void HangUp() override { ++hangUps; }

    std::vector<BYTE> written;
    bool room = true;
    bool carrier = true;
    int hangUps = 0;
};

// A frame as the driver wrote it.
struct OutFrame {
    bool control;
    char letter;
    std::string bytes; // B0..B3 or the payload
    char subCode;
    bool good;
};

// Splits the driver's output into frames.
std::vector<OutFrame> Frames(const std::vector<BYTE>& wire);

// Host frames of any payload length, stuffed for the connection type.
std::string HostControl(BYTE connType, char type, std::string_view four, char subCode, bool badCrc = false);
std::string HostData(BYTE connType, char letter, std::string_view payload, char subCode, bool badCrc = false);

// A session over an in-memory line, with the driver's own posted messages run on demand.
class SessionRig {
public:
    explicit SessionRig(BYTE connType = hostframe::kConnSerial);

    void Receive(const std::string& bytes);
    // Runs the queued messages to the driver until none is left (bounded).
    void Pump();
    // Takes the frames written since the last call.
    std::vector<OutFrame> TakeFrames();
    // Puts a request into the command ring and announces it, as the main client does.
    void Request(char letter, const std::string& record);
    // Session up through the host's control 'D'/'G' (its acknowledgement and notices taken away).
    void LogIn();

    FakePort port;
    MemoryLine line;
    HostSession session{port};
    BYTE connType;
};

// The pattern of a request record of that length (last byte the terminating zero).
std::string Record(std::size_t length);

} // namespace linktest
