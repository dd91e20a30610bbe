// system_info.cpp: the fields of the system-information record.
#include "client/connect/system_info.h"

#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <ifaddrs.h>
#include <net/if.h>

namespace {

// Builds the machine description as one text of fields that each end in '|'. BuildSystemInfo takes
// the system identity once and hands it to the functions for processor, memory and system version,
// so these fields agree with each other; the browser and network fields are queried on the spot.
// What cannot be determined becomes a default letter or an empty text, which keeps the later
// fields in their places.
constexpr std::size_t kMaxSubVersion = 15;
constexpr char kBrowserKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";
constexpr std::size_t kMaxBrowserPath = 260;

} // namespace

char GetCpuClass(const platform::SystemIdentity& id) {
    using namespace platform;
    // The Windows 95 family is classified by processorType, the NT family further down by
    // architecture and level.
    if (id.platformId == VER_PLATFORM_WIN32_WINDOWS || id.platformId == VER_PLATFORM_WIN32s) {
        switch (id.processorType) {
        case PROCESSOR_INTEL_386:
            return '1';
        case PROCESSOR_INTEL_486:
            return '2';
        case PROCESSOR_INTEL_PENTIUM:
            return '3';
        default:
            return '4';
        }
    }
    if (id.platformId != VER_PLATFORM_WIN32_NT) {
        return 'q';
    }
    switch (id.processorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
        return id.processorLevel == 3   ? '1'
               : id.processorLevel == 4 ? '2'
               : id.processorLevel == 5 ? '3'
                                        : '4';
    case PROCESSOR_ARCHITECTURE_MIPS:
        return 'A';
    case PROCESSOR_ARCHITECTURE_ALPHA:
        return 'Q';
    case PROCESSOR_ARCHITECTURE_PPC:
        return 'a';
    default:
        return 'q';
    }
}

std::uint32_t GetRamMegabytes(const platform::SystemIdentity& id) {
    // The shift drops the part below one megabyte and the mask adds one for it: 0x03FF0000 bytes
    // give 63 + 1 = 64.
    return (id.totalPhysicalMemory >> 20) + ((id.totalPhysicalMemory & 0xFFFFF) != 0 ? 1 : 0);
}

char GetOsKind(const platform::SystemIdentity& id) {
    return id.platformId == platform::VER_PLATFORM_WIN32_NT ? '2' : '1';
}

std::string GetOsVersionText(const platform::SystemIdentity& id) {
    char text[64];
    if (id.platformId == platform::VER_PLATFORM_WIN32_NT) {
        std::snprintf(text, sizeof text, "%u.%u.%u", id.majorVersion, id.minorVersion, id.buildNumber);
        return text;
    }
    // Outside NT the build number packs all three parts: 0x040A08AE becomes "4.10.2222".
    std::snprintf(text, sizeof text, "%u.%u.%u", id.buildNumber >> 24, (id.buildNumber >> 16) & 0xFF,
                  id.buildNumber & 0xFFFF);
    // The sub-version follows without a separator, and the cut at 15 bytes does not split a
    // double-byte character.
    return text + platform::TruncateDbcs(id.servicePack, kMaxSubVersion);
}

std::string GetBrowserVersion() {
    const std::string path = platform::ReadRegistryString(HKEY_LOCAL_MACHINE, kBrowserKey, "Path");
    // This platform installs no browser entry: the field stays empty without troubling the member
    // at every login. An entry that is there but unreadable is still reported.
    if (path.empty()) {
        return {};
    }
    // Both outcomes give an empty text; the length only decides whether the message box appears,
    // from 260 bytes on.
    if (path.size() >= kMaxBrowserPath) {
        platform::MessageBox(nullptr, "#### IE ver ERROR #### ERROR ####", "", platform::MB_OK);
        return {};
    }
    // The entry names a Windows program whose version resource cannot be read here.
    return {};
}

char GetNetworkFlag() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return '2';
    }
    bool network = false;
    // One interface can be listed once per address, so the loop stops at the first match. Only the
    // flags are read, because an entry's address may be null.
    for (const ifaddrs* entry = list; entry && !network; entry = entry->ifa_next) {
        network = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return network ? '1' : '2';
}

std::string BuildConnectionPart(const CONNECTION_PROFILE* selected) {
    if (!selected) {
        return {};
    }
    if (selected->nNetwork == 0) {
        return std::string("1|") + selected->szSelectedPhone + "|";
    }
    return std::string("2|") + selected->szHostAddress + "|";
}

std::string BuildSystemInfo(const CONNECTION_PROFILE* selected) {
    const platform::SystemIdentity id = platform::GetSystemIdentity();
    char head[32];
    // The longest result is 15 characters, with a ten-digit memory size, so 32 bytes are enough.
    std::snprintf(head, sizeof head, "%c|%u|%c|", GetCpuClass(id), GetRamMegabytes(id), GetOsKind(id));
    return head + GetOsVersionText(id) + "|" + GetBrowserVersion() + "|" + GetNetworkFlag() + "|" +
           BuildConnectionPart(selected);
}
