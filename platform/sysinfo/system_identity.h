// system_identity.h: the operating system, processor and memory the client reports to the host and
// tests its own paths against. It comes from this one place so that tests can set it; by default
// the client presents itself as the Windows-9x family machine the host and the dial-up paths expect,
// with the processor count and memory of the machine it really runs on.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Platform ids and processor values with the numbers the Windows version and system queries give.
constexpr std::uint32_t VER_PLATFORM_WIN32s = 0;
constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;

constexpr std::uint32_t PROCESSOR_INTEL_386 = 386;
constexpr std::uint32_t PROCESSOR_INTEL_486 = 486;
constexpr std::uint32_t PROCESSOR_INTEL_PENTIUM = 586;

constexpr std::uint16_t PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr std::uint16_t PROCESSOR_ARCHITECTURE_MIPS = 1;
constexpr std::uint16_t PROCESSOR_ARCHITECTURE_ALPHA = 2;
constexpr std::uint16_t PROCESSOR_ARCHITECTURE_PPC = 3;
constexpr std::uint16_t PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

struct SystemIdentity {
    std::uint32_t platformId = VER_PLATFORM_WIN32_WINDOWS;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    // As the family reports it: the Windows-9x family repeats major and minor in bits 24-31 and
    // 16-23 and keeps the build in the low 16 bits; the NT family gives the build alone.
    std::uint32_t buildNumber = 0;
    std::string servicePack; // the service-pack or sub-version text, CP949
    std::uint32_t processorType = PROCESSOR_INTEL_PENTIUM;
    std::uint16_t processorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    std::uint16_t processorLevel = 0;
    std::uint32_t processorCount = 1;
    // Bytes, 32-bit as the memory status of the time gives them: capped at 4 GB - 1.
    std::uint32_t totalPhysicalMemory = 0;
    std::uint32_t availablePhysicalMemory = 0;
};

// The identity set by SetSystemIdentity, else the default: a Windows 98 Second Edition machine
// (platform 1, version 4.10, build 0x040A08AE = 4.10.2222, sub-version " A ") with this machine's
// processors and memory, the memory read afresh at each call.
SystemIdentity GetSystemIdentity();

// For tests: replaces the identity until ResetSystemIdentity.
void SetSystemIdentity(const SystemIdentity& identity);
void ResetSystemIdentity();

} // namespace platform
