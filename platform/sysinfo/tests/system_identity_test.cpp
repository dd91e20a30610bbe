// system_identity_test.cpp: the default Windows-9x identity, its real processor and memory figures
// checked against /proc, and the test override.
#include "platform/sysinfo/system_identity.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/sysinfo.h>

using namespace platform;

// Checks the identity in three parts: the fixed Windows-9x fields of the default, its processor
// and memory figures against what the kernel reports, and the override. The override is shared by
// the whole process, so the last test resets it before ending, and the first two rely on none
// being set.
TEST(SystemIdentity, DefaultsToWindows98SecondEdition) {
    const SystemIdentity id = GetSystemIdentity();
    EXPECT_EQ(id.platformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(id.majorVersion, 4u);
    EXPECT_EQ(id.minorVersion, 10u);
    // 0x040A08AE taken apart: the top byte is 4, the next byte 0x0A is 10, and the low word 0x08AE
    // is 2222.
    EXPECT_EQ(id.buildNumber >> 24, 4u);
    EXPECT_EQ((id.buildNumber >> 16) & 0xFF, 10u);
    EXPECT_EQ(id.buildNumber & 0xFFFF, 2222u);
    EXPECT_EQ(id.servicePack, " A ");
    EXPECT_EQ(id.processorArchitecture, PROCESSOR_ARCHITECTURE_INTEL);
}

TEST(SystemIdentity, ProcessorsAndMemoryComeFromThisMachine) {
    const SystemIdentity id = GetSystemIdentity();
    EXPECT_EQ(id.processorCount, static_cast<std::uint32_t>(get_nprocs()));
    EXPECT_TRUE(id.processorType == PROCESSOR_INTEL_386 || id.processorType == PROCESSOR_INTEL_486 ||
                id.processorType == PROCESSOR_INTEL_PENTIUM);

    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    unsigned long long totalKb = 0;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemTotal:", 0) == 0) {
            // Drops the 9 characters of "MemTotal:"; the extraction then passes over the padding
            // and stops before the unit.
            std::istringstream(line.substr(9)) >> totalKb;
        }
    }
    ASSERT_GT(totalKb, 0u);
    // The figure is in units of 1024 bytes: 8388608 kB is 8589934592 bytes, which the cap turns
    // into 4294967295.
    EXPECT_EQ(id.totalPhysicalMemory, std::min<unsigned long long>(totalKb * 1024, 0xFFFFFFFFull));
    EXPECT_GT(id.availablePhysicalMemory, 0u);
    // Equality is allowed because on a large machine both figures can reach the same cap.
    EXPECT_LE(id.availablePhysicalMemory, id.totalPhysicalMemory);
}

TEST(SystemIdentity, TestsCanSetAndResetIt) {
    SystemIdentity nt;
    nt.platformId = VER_PLATFORM_WIN32_NT;
    nt.majorVersion = 5;
    nt.minorVersion = 0;
    nt.buildNumber = 2195;
    nt.servicePack = "Service Pack 4";
    nt.processorArchitecture = PROCESSOR_ARCHITECTURE_ALPHA;
    nt.processorLevel = 21164;
    nt.processorCount = 2;
    // 64 MB, that is 67108864 bytes.
    nt.totalPhysicalMemory = 64u << 20;
    SetSystemIdentity(nt);

    const SystemIdentity got = GetSystemIdentity();
    EXPECT_EQ(got.platformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(got.buildNumber, 2195u);
    EXPECT_EQ(got.servicePack, "Service Pack 4");
    EXPECT_EQ(got.processorArchitecture, PROCESSOR_ARCHITECTURE_ALPHA);
    EXPECT_EQ(got.totalPhysicalMemory, 64u << 20);

    ResetSystemIdentity();
    EXPECT_EQ(GetSystemIdentity().platformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(GetSystemIdentity().servicePack, " A ");
}
