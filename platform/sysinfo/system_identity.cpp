// system_identity.cpp: the default identity from /proc/cpuinfo and sysinfo(2); the override behind
// a lock, since a test may set it while another thread reads it.
#include "platform/sysinfo/system_identity.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sys/sysinfo.h>

namespace platform {
namespace {

struct Processors {
    std::uint32_t type = PROCESSOR_INTEL_PENTIUM;
    std::uint16_t level = 6;
    std::uint32_t count = 1;
};

// The Windows-9x family calls every processor from the Pentium on a Pentium; the level is the
// x86 family number as the NT family reports it. Without a "cpu family" line (not an x86 machine)
// the client still presents a Pentium-class machine, the only kind its identity can name.
Processors ReadProcessors() {
    Processors found;
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    std::uint32_t count = 0;
    bool familySeen = false;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, colon);
        key.erase(key.find_last_not_of(" \t") + 1);
        if (key == "processor") {
            ++count;
        } else if (key == "cpu family" && !familySeen) {
            familySeen = true;
            const int family = std::atoi(line.c_str() + colon + 1);
            found.level = static_cast<std::uint16_t>(std::clamp(family, 3, 0xFFFF));
            found.type = family <= 3   ? PROCESSOR_INTEL_386
                         : family == 4 ? PROCESSOR_INTEL_486
                                       : PROCESSOR_INTEL_PENTIUM;
        }
    }
    found.count = std::max<std::uint32_t>(count, 1);
    return found;
}

std::uint32_t CapTo32Bits(unsigned long long bytes) {
    return static_cast<std::uint32_t>(std::min<unsigned long long>(bytes, 0xFFFFFFFFull));
}

SystemIdentity DefaultIdentity() {
    static const Processors processors = ReadProcessors();
    SystemIdentity id;
    id.platformId = VER_PLATFORM_WIN32_WINDOWS;
    id.majorVersion = 4;
    id.minorVersion = 10;
    id.buildNumber = (4u << 24) | (10u << 16) | 2222u;
    id.servicePack = " A ";
    id.processorType = processors.type;
    id.processorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    id.processorLevel = processors.level;
    id.processorCount = processors.count;
    struct sysinfo info {};
    if (::sysinfo(&info) == 0) {
        id.totalPhysicalMemory = CapTo32Bits(static_cast<unsigned long long>(info.totalram) * info.mem_unit);
        id.availablePhysicalMemory =
            CapTo32Bits(static_cast<unsigned long long>(info.freeram) * info.mem_unit);
    }
    return id;
}

std::mutex gLock;
std::optional<SystemIdentity> gOverride;

} // namespace

SystemIdentity GetSystemIdentity() {
    {
        std::lock_guard<std::mutex> lock(gLock);
        if (gOverride) {
            return *gOverride;
        }
    }
    return DefaultIdentity();
}

void SetSystemIdentity(const SystemIdentity& identity) {
    std::lock_guard<std::mutex> lock(gLock);
    gOverride = identity;
}

void ResetSystemIdentity() {
    std::lock_guard<std::mutex> lock(gLock);
    gOverride.reset();
}

} // namespace platform
