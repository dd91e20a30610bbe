// service_host.cpp: the recording host's answers to the service contract's events.
#include "tests/support/service_host.h"

#include <algorithm>
#include <cstdlib>

namespace lumo::test {
namespace {

// Plays the container for a service control: OnControlEvent logs an event addressed to the host's
// control, then answers it if it knows the id. Results go back through addresses carried in LPARAM
// arguments, which Arg and Pointer turn into typed values. State lasts between events: the rings
// keep bytes until an update event consumes them, ServiceStatus keeps the flags and locks, and put
// data waits in pendingData_ for the host request that takes it.
template <typename T> T Arg(std::span<Variant> args, std::size_t index) {
    T value{};
    if (index < args.size()) {
        args[index].Get(&value);
    }
    return value;
}

template <typename T> T* Pointer(std::span<Variant> args, std::size_t index) {
    // A missing argument reads as 0 and so becomes a null pointer, which the handlers test before
    // use.
    return reinterpret_cast<T*>(Arg<LPARAM>(args, index));
}

constexpr LONG kHostCommand = 1031;
constexpr LONG kLineWrite = 1042;

} // namespace

std::pair<char*, long> HostRing::Read(short option) {
    std::size_t length = data_.size();
    switch (option) {
    case 1:
        break;
    case 2:
    case 3: {
        // The view needs its length of 1, as a plain "\0" literal would give an empty set. With
        // option 3, "AB\r\nC" gives length 3, and the LF stays for the next read.
        const std::size_t end = data_.find_first_of(option == 2 ? std::string_view("\0", 1) : "\r\n");
        length = end == std::string::npos ? 0 : end + 1;
        break;
    }
    default: {
        const std::size_t end = data_.find('\0');
        length = end == std::string::npos ? data_.size() : end + 1;
        break;
    }
    }
    // Also the case when bytes are waiting but their terminator has not come (options 2 and 3).
    if (length == 0) {
        return {nullptr, 0};
    }
    // The pointer is into data_ itself and holds only until the next Push or Consume.
    return {data_.data(), static_cast<long>(length)};
}

void HostRing::Consume(long count) {
    // A negative count removes nothing and one past the end empties the ring: 10 of 4 bytes
    // removes 4.
    data_.erase(0, static_cast<std::size_t>(std::clamp<long>(count, 0, static_cast<long>(data_.size()))));
}

ServiceControlHost::ServiceControlHost(UINT controlId) : controlId_(controlId), site_(*this, controlId) {
    resize(640, 200);
}

ServiceControlHost::~ServiceControlHost() {
    // The control ends while the logs and rings still exist, so an event it fires on the way out
    // can be recorded.
    site_.DestroyControl();
}

HRESULT ServiceControlHost::Create(const CLSID& clsid, const QRect& rect, bool visible) {
    return site_.CreateControl(clsid, this, rect, visible);
}

void ServiceControlHost::Destroy() {
    site_.DestroyControl();
}

std::vector<RecordedEvent> ServiceControlHost::EventsOf(DISPID id) const {
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : events) {
        if (event.id == id) {
            found.push_back(event);
        }
    }
    return found;
}

bool ServiceControlHost::AnyLockHeld() const {
    for (const int lock : locks) {
        if (lock != 0) {
            return true;
        }
    }
    return false;
}

// Mode 1 sets, mode 2 clears and mode 3 reads for types 3, 5 and 6, while type 4 has no read.
// value is an address in the reads and a plain number, the slot, for the locks; a combination not
// listed changes nothing.
LONG ServiceControlHost::ServiceStatus(LONG type, LONG mode, LPARAM value) {
    int* out = reinterpret_cast<int*>(value);
    if (type == 5 && mode == 3 && out) {
        *out = loggedIn ? 1 : 0;
    } else if (type == 5 && (mode == 1 || mode == 2)) {
        loggedIn = mode == 1;
    } else if (type == 3 && mode == 3 && out) {
        *out = terminalMode ? 1 : 0;
    } else if (type == 3 && (mode == 1 || mode == 2)) {
        terminalMode = mode == 1;
    } else if (type == 4 && (mode == 1 || mode == 2)) {
        gameRoomStream = mode == 1;
    } else if (type == 6 && mode == 1 && value >= 0 && value <= 16) {
        // A slot is a flag and not a count: locked twice, it is free after one release.
        locks[static_cast<std::size_t>(value)] = 1;
    } else if (type == 6 && mode == 2 && value == 100) {
        locks.fill(0);
    } else if (type == 6 && mode == 2 && value >= 0 && value <= 16) {
        locks[static_cast<std::size_t>(value)] = 0;
    } else if (type == 6 && mode == 3 && out) {
        *out = AnyLockHeld() ? 1 : 0;
    } else if (type == 103 && mode == 5 && value != 0) {
        *reinterpret_cast<unsigned char*>(value) = static_cast<unsigned char>(deliverySubCode);
        deliverySubCode = 'H';
    }
    return 0;
}

HRESULT ServiceControlHost::OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    if (controlId != controlId_) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Recorded before it is answered, unknown events included. The log keeps addresses as numbers,
    // not what they point at, so the handlers copy the text a test needs.
    events.push_back({id, std::vector<Variant>(args.begin(), args.end())});
    switch (id) {
    case kEventSendMsg: {
        const SentMessage message{Arg<short>(args, 0), Arg<long>(args, 1), Arg<WPARAM>(args, 2),
                                  Arg<LPARAM>(args, 3), Arg<short>(args, 4)};
        sent.push_back(message);
        if (message.target == 1 && message.msg == kHostCommand) {
            requests.push_back({static_cast<char>(message.wParam), message.lParam, pendingData_});
            // Cleared so that a request with no put before it gets an empty text.
            pendingData_.clear();
        }
        if (message.target == 1 && message.msg == kLineWrite && message.lParam != 0) {
            // Copied by count, so NUL bytes within the line data are kept.
            lineWrites.emplace_back(reinterpret_cast<const char*>(message.lParam), message.wParam);
        }
        break;
    }
    case kEventGetFixedPalette:
        if (void** out = Pointer<void*>(args, 0)) {
            *out = nullptr;
        }
        break;
    case kEventGetProfileString: {
        const char* section = Pointer<const char>(args, 0);
        const char* key = Pointer<const char>(args, 1);
        const char* fallback = Pointer<const char>(args, 2);
        std::string* out = Pointer<std::string>(args, 3);
        if (out && section && key) {
            const auto found = profile.find({section, key});
            *out = found != profile.end() ? found->second : std::string(fallback ? fallback : "");
        }
        break;
    }
    case kEventGetProfileInt: {
        const char* section = Pointer<const char>(args, 0);
        const char* key = Pointer<const char>(args, 1);
        int* out = Pointer<int>(args, 3);
        if (out && section && key) {
            // The default is argument 2 itself, not an address. Stored text without a number gives
            // 0, not the default.
            const auto found = profile.find({section, key});
            *out = found != profile.end() ? std::atoi(found->second.c_str()) : Arg<int>(args, 2);
        }
        break;
    }
    case kEventWriteProfileString: {
        const char* section = Pointer<const char>(args, 0);
        const char* key = Pointer<const char>(args, 1);
        const char* value = Pointer<const char>(args, 2);
        if (section && key) {
            profile[{section, key}] = value ? value : "";
        }
        break;
    }
    case kEventWriteProfileInt: {
        const char* section = Pointer<const char>(args, 0);
        const char* key = Pointer<const char>(args, 1);
        if (section && key) {
            // Stored as decimal text, so that string and number reads share one table.
            profile[{section, key}] = std::to_string(Arg<int>(args, 2));
        }
        break;
    }
    case kEventServiceStatus:
        ServiceStatus(Arg<LONG>(args, 0), Arg<LONG>(args, 1), Arg<LPARAM>(args, 2));
        break;
    case kEventGetCurUserID:
        if (std::string* out = Pointer<std::string>(args, 0)) {
            *out = userId;
        }
        break;
    case kEventDoGo:
        if (const char* name = Pointer<const char>(args, 0)) {
            goNames.emplace_back(name);
        }
        break;
    case kEventDoSendMoveIfDiff:
        if (const char* page = Pointer<const char>(args, 0)) {
            moves.emplace_back(page);
        }
        if (BOOL* sent = Pointer<BOOL>(args, 1)) {
            *sent = TRUE;
        }
        break;
    case kEventGetAdvertiseData:
    case kEventGetMenuData:
    case kEventGetSvcData:
    case kEventGetTermSvcData: {
        HostRing& ring = id == kEventGetSvcData       ? serviceRing
                         : id == kEventGetMenuData    ? menuRing
                         : id == kEventGetTermSvcData ? terminalRing
                                                      : advertiseRing;
        // Reading removes nothing: until the matching update event, the same bytes come again.
        const auto [data, length] = ring.Read(Arg<short>(args, 2));
        if (char** out = Pointer<char*>(args, 0)) {
            *out = data;
        }
        if (LONG* out = Pointer<LONG>(args, 1)) {
            *out = static_cast<LONG>(length);
        }
        break;
    }
    case kEventUpdateAdvertiseData:
        advertiseRing.Consume(Arg<LONG>(args, 0));
        break;
    case kEventUpdateMenuData:
        menuRing.Consume(Arg<LONG>(args, 0));
        break;
    case kEventUpdateSvcData:
        serviceRing.Consume(Arg<LONG>(args, 0));
        break;
    case kEventUpdateTermSvcData:
        terminalRing.Consume(Arg<LONG>(args, 0));
        break;
    case kEventPutSvcData: {
        const char* data = Pointer<const char>(args, 0);
        const LONG length = Arg<LONG>(args, 1);
        pendingData_ =
            data && length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
        // Five bytes A, B, NUL, C, D leave AB; without a NUL, find gives npos and the whole text
        // stays.
        pendingData_ = pendingData_.substr(0, pendingData_.find('\0'));
        break;
    }
    default:
        break;
    }
    return S_OK;
}

} // namespace lumo::test
