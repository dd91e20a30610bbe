// recording_driver.cpp: RECDRV, a stand-in of the communication driver for the connect dialog's
// tests. Registered under the driver's class id, it answers the driver's interface the main client
// uses (rings 1 and 2, the connection block, RecvMsg), records every message it is given and lets a
// test raise host events as the driver would. Nothing reaches a line.
#include "client/connect/tests/recording_driver.h"

#include "controls/linkward/linkward_interface.h"
#include "platform/com/com_module.h"
#include "platform/com/control.h"

#include <cstring>

namespace {

// Keeps two rings as plain strings, the connection block and a call log in one state struct,
// reached through a static dispatch table. A caller asks GetRingBuffPointer for a ring's handle,
// which is the address of the string, and passes it back to the other ring methods. Command
// records leave their ring when RecvMsg gets the host-command message; records for the client
// enter the service ring through Post, which then fires the event.
constexpr LONG kHostEvent = 1030;
constexpr LONG kHostCommand = 1031;

class CRecordingDriver final : public platform::Control {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        return Dispatch().Invoke(*this, id, flags, args, result);
    }
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }

    // The handles point at members of state_, so they stay valid while the control lives, even
    // when a ring's text is reallocated.
    LPARAM GetRingBuffPointer(LONG selector) {
        switch (selector) {
        case RING_SVCDATA:
            return reinterpret_cast<LPARAM>(&state_.serviceRing);
        case RING_HOSTCMD:
            return reinterpret_cast<LPARAM>(&state_.commandRing);
        case RING_CCB:
            return reinterpret_cast<LPARAM>(&state_.block);
        default:
            return 0;
        }
    }
    // Removes nothing; the returned pointer holds only until the ring next changes. For "AB\0CD",
    // GET_ALL gives length 5 and other options give 3, the zero included. With no zero in the
    // ring, GET_RECORD gives length 0 and a null pointer.
    LPARAM GetRingBuffData(LPARAM ring, LPARAM count, LONG option) {
        std::string& bytes = *reinterpret_cast<std::string*>(ring);
        const std::size_t zero = bytes.find('\0');
        std::size_t length = bytes.size();
        if (option != GET_ALL && zero != std::string::npos) {
            length = zero + 1;
        } else if (option == GET_RECORD) {
            length = 0;
        }
        *reinterpret_cast<LONG*>(count) = static_cast<LONG>(length);
        return length == 0 ? 0 : reinterpret_cast<LPARAM>(bytes.data());
    }
    void PutRingBuffData(LPARAM ring, LPARAM data, LONG count) {
        reinterpret_cast<std::string*>(ring)->append(reinterpret_cast<const char*>(data),
                                                     static_cast<std::size_t>(count));
    }
    void UpdateRingBuffData(LPARAM ring, LONG count) {
        // A count beyond the ring's end just empties it, as erase stops at the end.
        reinterpret_cast<std::string*>(ring)->erase(0, static_cast<std::size_t>(count));
    }
    LPARAM GetRingBuffDataWithCount(LPARAM, LPARAM) { return 0; }
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short) {
        DriverCall call{static_cast<UINT>(msg), wParam, {}};
        if (msg == kHostCommand) {
            std::string& ring = state_.commandRing;
            const std::size_t zero = ring.find('\0');
            // With "A\0B\0" and a read option other than GET_ALL, "A\0" is logged and "B\0" stays
            // for the next message.
            const std::size_t length =
                lParam == GET_ALL || zero == std::string::npos ? ring.size() : zero + 1;
            call.record = ring.substr(0, length);
            ring.erase(0, length);
        }
        state_.calls.push_back(std::move(call));
        return 0;
    }
    void CmdLineMsg(LONG) {}

    LPARAM State() { return reinterpret_cast<LPARAM>(&state_); }
    void Post(LONG letter, LPARAM record, LONG length, LONG subCode) {
        // The record goes in before the event fires, because a handler may read the ring during
        // the call.
        state_.serviceRing.append(reinterpret_cast<const char*>(record), static_cast<std::size_t>(length));
        // Length goes above bit 16 and the sub-code below: length 6 with sub-code 1 gives 0x60001.
        // A sub-code over 0xFFFF would spill into the length.
        LinkwardEvents::EventSendMsg::Fire(*this, 2, kHostEvent, static_cast<WPARAM>(letter),
                                           (static_cast<LPARAM>(length) << 16) | subCode, 0);
    }

private:
    static const platform::DispatchMap<CRecordingDriver>& Dispatch() {
        using D = CRecordingDriver;
        static const platform::DispatchMap<D> map{
            platform::DispMethod<&D::GetRingBuffPointer>(dispidGetRingBuffPointer),
            platform::DispMethod<&D::GetRingBuffData>(dispidGetRingBuffData),
            platform::DispMethod<&D::PutRingBuffData>(dispidPutRingBuffData),
            platform::DispMethod<&D::UpdateRingBuffData>(dispidUpdateRingBuffData),
            platform::DispMethod<&D::GetRingBuffDataWithCount>(dispidGetRingBuffDataWithCount),
            platform::DispMethod<&D::RecvMsg>(dispidRecvMsg),
            platform::DispMethod<&D::CmdLineMsg>(dispidCmdLineMsg),
            platform::DispMethod<&D::State>(dispidRecordingState),
            platform::DispMethod<&D::Post>(dispidRecordingPost),
        };
        return map;
    }

    RecordingDriverState state_;
};

platform::ComModule gModule({platform::DeclareClass<CRecordingDriver>(CLSID_LinkwardCtrl, kLinkwardProgId,
                                                                      "Recording driver stand-in")});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
