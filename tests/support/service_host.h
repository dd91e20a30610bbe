// service_host.h: a recording host for service controls, the container a control meets in the main
// client reduced to what a test needs. It creates a control by class id as a child with a control
// id, answers the service contract's events (profile values from a table, the service-data and
// advertisement, menu and terminal rings with read options 0 to 3, the status word's terminal,
// game-room stream and logged-in flags and the counted modal lock with owner slots 0 to 16), and records
// every event and every host request (EventPutSvcData followed by EventSendMsg(1, 1031, letter, option)) and
// raw line write.
#pragma once

#include "platform/com/control_site.h"

#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumo::test {

// Event numbers of the service contract.
enum ServiceEvent : DISPID {
    kEventSendMsg = 1,
    kEventGetFixedPalette = 2,
    kEventGetProfileString = 3,
    kEventGetProfileInt = 4,
    kEventWriteProfileString = 5,
    kEventWriteProfileInt = 6,
    kEventServiceStatus = 7,
    kEventServiceExit = 8,
    kEventDispPane = 9,
    kEventDoSendMoveIfDiff = 10,
    kEventDoGo = 11,
    kEventGetAdvertiseData = 300,
    kEventUpdateAdvertiseData = 301,
    kEventGetMenuData = 400,
    kEventUpdateMenuData = 401,
    kEventGetTermSvcData = 200,
    kEventUpdateTermSvcData = 201,
    kEventGetSvcData = 600,
    kEventUpdateSvcData = 601,
    kEventPutSvcData = 602,
    kEventGetCurUserID = 615,
    kEventAdImageStart = 617,
    kEventAdImageEnd = 618,
};

// A ring of the host: bytes that controls read in place and consume from the front.
class HostRing {
public:
    void Push(std::string_view bytes) { data_.append(bytes); }
    // The pointer to the unread bytes and the length the read option gives: 1 everything, 2 up to
    // and including the first NUL (nothing without one), 3 up to and including the first CR or LF
    // (nothing without one), 0 (and anything else) up to the first NUL or else everything.
    std::pair<char*, long> Read(short option);
    void Consume(long count);
    const std::string& Bytes() const { return data_; }

private:
    std::string data_;
};

struct RecordedEvent {
    DISPID id;
    std::vector<Variant> args;
};

struct HostRequest {
    char letter;
    LPARAM option;
    std::string text; // the data put before the request, without its NUL
};

struct SentMessage {
    short target;
    long msg;
    WPARAM wParam;
    LPARAM lParam;
    short send;
};

class ServiceControlHost : public QWidget, public platform::ControlEvents {
public:
    explicit ServiceControlHost(UINT controlId);
    ~ServiceControlHost() override;

    HRESULT Create(const CLSID& clsid, const QRect& rect, bool visible = true);
    void Destroy();
    platform::Control* Control() const { return site_.GetControl(); }
    platform::ControlSite& Site() { return site_; }

    // Calls a method of the control by dispatch id and gives its result.
    template <typename... Args> Variant Call(DISPID id, Args... args) {
        std::array<Variant, sizeof...(Args)> values{Variant(args)...};
        Variant result;
        lastResult = site_.Invoke(id, DISPATCH_METHOD, values, &result);
        return result;
    }
    HRESULT lastResult = S_OK;

    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override;

    // The events with that dispatch id, in order.
    std::vector<RecordedEvent> EventsOf(DISPID id) const;
    bool LockHeld(int slot) const { return locks[static_cast<std::size_t>(slot)] != 0; }
    bool AnyLockHeld() const;

    // Answers of EventGetProfileString and EventGetProfileInt (as a decimal text) by (section, key);
    // missing ones give the caller's default. The write events store into it.
    std::map<std::pair<std::string, std::string>, std::string> profile;
    // The sub-code of the latest delivery, answered to EventServiceStatus(103, 5) and then reset
    // to 'H', as the driver keeps it.
    char deliverySubCode = 'H';
    HostRing serviceRing;
    HostRing advertiseRing;
    HostRing menuRing;
    // The terminal ring of the raw game-room stream (EventGetTermSvcData, EventUpdateTermSvcData).
    HostRing terminalRing;
    // Status type 4: the raw terminal stream of the Go game room is on.
    bool gameRoomStream = false;
    // The bytes of every raw line write (EventSendMsg(1, WM_LINEWRITE 1042, count, bytes)), in order.
    std::vector<std::string> lineWrites;
    // The member's ID answered to EventGetCurUserID.
    std::string userId = "lumo01";
    // The status word's logged-in flag (type 5).
    bool loggedIn = true;
    bool terminalMode = false;
    std::array<int, 17> locks{};

    std::vector<RecordedEvent> events;
    std::vector<HostRequest> requests;
    std::vector<SentMessage> sent;
    std::vector<std::string> goNames;
    // The pages of EventDoSendMoveIfDiff, each answered as sent.
    std::vector<std::string> moves;

private:
    LONG ServiceStatus(LONG type, LONG mode, LPARAM value);

    const UINT controlId_;
    platform::ControlSite site_;
    std::string pendingData_;
};

// The events of a control made without the host (constructed directly and activated with this as
// its sink) go to the host as its site would hand them over.
class HostSink : public IDispatch {
public:
    HostSink(ServiceControlHost& host, UINT controlId) : host_(host), controlId_(controlId) {}
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
        return host_.OnControlEvent(controlId_, id, args);
    }

private:
    ServiceControlHost& host_;
    const UINT controlId_;
};

} // namespace lumo::test
