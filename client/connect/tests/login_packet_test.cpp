// login_packet_test.cpp: the login packet byte for byte (the layout against hand-laid bytes, the
// scrambled packet against the fixtures the host-side decoder also reads), and the system
// information for set machines and profiles.
#include "store_fixture.h"
#include "tests/support/test_paths.h"

#include "client/connect/login_packet.h"
#include "client/connect/profile_record.h"
#include "client/connect/system_info.h"
#include "client/session/login_scramble.h"
#include "platform/files/atomic_file.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"

#include <gtest/gtest.h>

namespace {

// Login packets are built in the clear by BuildLoginPacket, scrambled in place by
// ScrambleLoginPacket, and compared with hand-laid bytes or fixture files. MakeLoginPacket joins
// both steps, checks the fields first, and lets the prompt code decide whether the text from
// BuildSystemInfo goes in. That text depends on the system identity, the registry and the
// connection profile, so the machine tests set these themselves and record prompts through a hook.
// The hook and the identity are process-wide and must be restored after each test.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// EXPECT is used because ASSERT can only return from a void function. A failed read is recorded
// here, and the caller's comparison then runs on whatever was read.
std::vector<std::uint8_t> Fixture(const char* name) {
    std::string bytes;
    EXPECT_TRUE(
        platform::ReadWholeFile(lumo::test::SourceDir() + "/client/connect/tests/data/" + name, bytes));
    return Bytes(bytes);
}

// The record the fixture of type '3' carries.
constexpr char kFixtureSystemInfo[] = "3|64|1|4.10.2222 A |5.00.2614.3500|1|2|127.0.0.1|";

} // namespace

// Without system information the type byte is '2'. The type, the login field and the password
// field each end in a zero byte, and an empty password still keeps its field and separators.
TEST(LoginPacket, LayoutWithoutSystemInformation) {
    const auto packet = BuildLoginPacket("GUEST", "", std::nullopt);
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded zeros and does not count the literal's own terminator, so
    // the last zero has to be written out.
    EXPECT_EQ(packet, Bytes("2\0LOGIN|text|GUEST|\0PASSWD|text||\0"sv));
    // The 17 added bytes are 2 for the type and its zero, 1 for the zero after the login field, 13
    // for the password field and 1 for its zero, giving 34 in all.
    EXPECT_EQ(packet.size(), std::string_view("LOGIN|text|GUEST|").size() + 17);
}

// Passing system information turns the type into '3' and appends the text unchanged after the
// password field, with a zero of its own.
TEST(LoginPacket, LayoutWithSystemInformation) {
    const auto packet = BuildLoginPacket("id", "pw", std::string("S|"));
    using namespace std::string_view_literals;
    EXPECT_EQ(packet, Bytes("3\0LOGIN|text|id|\0PASSWD|text|pw|\0S|\0"sv));
}

TEST(LoginPacket, ScrambledBytesMatchTheHostFixtures) {
    auto type3 = BuildLoginPacket("lumo01", "s3cret!", std::string(kFixtureSystemInfo));
    // The whole packet is scrambled, type byte included, and its length stays the same.
    ScrambleLoginPacket(type3.data(), type3.size());
    EXPECT_EQ(type3, Fixture("login_packet_type3.bin"));

    auto type2 = BuildLoginPacket("GUEST", "", std::nullopt);
    ScrambleLoginPacket(type2.data(), type2.size());
    EXPECT_EQ(type2, Fixture("login_packet_type2.bin"));
    // Worked by hand from the nibble rule: "2\0" opens as 0x0C 0x2F.
    EXPECT_EQ(type2[0], 0x0C);
    EXPECT_EQ(type2[1], 0x2F);
}

class LoginPacketMachineTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The hook answers at once, so no dialog waits for a user, and it keeps the text for the
        // tests. It captures this, so it must be removed before the fixture object is gone.
        previousHook_ = platform::SetPromptHook([this](const platform::PromptRequest& request) {
            prompts_.push_back(request.text);
            return platform::IDOK;
        });
    }
    void TearDown() override {
        platform::SetPromptHook(previousHook_);
        platform::ResetSystemIdentity();
        StoreTest::TearDown();
    }
    // The entry alone does not yield a version: in the Windows 98 test below the browser field is
    // still empty, and no prompt appears.
    void RegisterBrowser() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE,
                               "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", &key),
                  ERROR_SUCCESS);
        const char path[] = "C:\\Program Files\\Internet Explorer;";
        RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
        RegCloseKey(key);
    }

    platform::PromptHook previousHook_;
    std::vector<std::string> prompts_;
};

// The expected fields are processor class, memory in megabytes, system family, version text,
// browser version, network flag, connection kind and dialled number. A 486 gives class 2, the
// family is 1 here against 2 on NT, and the dial-up kind is 1 followed by the default number.
TEST_F(LoginPacketMachineTest, SystemInformationOfAWindows98Machine) {
    RegisterBrowser();
    platform::SystemIdentity id; // the Windows-9x family
    // In this family the build number is packed: major version in the top byte, minor in the next,
    // build in the low 16 bits, which reads back as 4.10.2222.
    id.buildNumber = (4u << 24) | (10u << 16) | 2222u;
    id.servicePack = " A ";
    id.processorType = platform::PROCESSOR_INTEL_486;
    id.totalPhysicalMemory = 64u * 1024 * 1024 + 1; // one byte over: rounded up
    platform::SetSystemIdentity(id);
    CONNECTION_PROFILE dialUp;
    MakeDefaultProfile(dialUp);

    // The network flag is asked for instead of written out, so the test does not pin its value.
    const std::string expected = std::string("2|65|1|4.10.2222 A ||") + GetNetworkFlag() + "|1|01433|";
    EXPECT_EQ(BuildSystemInfo(&dialUp), expected);
    EXPECT_TRUE(prompts_.empty());
}

// On NT the version comes from the separate major and minor fields with a plain build number,
// giving 4.0.1381. Exactly 128 MB stays 128, the counterpart of the rounding case above. A LAN
// profile sends kind 2 and the host address in place of the phone number.
TEST_F(LoginPacketMachineTest, SystemInformationOfAnNtMachineOnALan) {
    platform::SystemIdentity id;
    id.platformId = platform::VER_PLATFORM_WIN32_NT;
    id.majorVersion = 4;
    id.minorVersion = 0;
    id.buildNumber = 1381;
    id.servicePack = "Service Pack 6 with a long name"; // not part of the NT text
    id.processorArchitecture = platform::PROCESSOR_ARCHITECTURE_ALPHA;
    id.totalPhysicalMemory = 128u * 1024 * 1024;
    platform::SetSystemIdentity(id);
    CONNECTION_PROFILE lan;
    MakeDefaultProfile(lan);
    lan.nNetwork = 1;
    Set(lan.szHostAddress, "10.1.2.3");

    const std::string expected = std::string("Q|128|2|4.0.1381||") + GetNetworkFlag() + "|2|10.1.2.3|";
    EXPECT_EQ(BuildSystemInfo(&lan), expected);
    // This platform has no browser entry: the field stays empty and nothing is shown.
    EXPECT_TRUE(prompts_.empty());
}

TEST_F(LoginPacketMachineTest, UnreadableBrowserEntryIsReported) {
    ASSERT_TRUE(platform::WriteRegistryString(
        HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", "Path",
        std::string(300, 'C')));
    // A missing entry also gives an empty version, so only the single prompt tells the two cases
    // apart.
    EXPECT_EQ(GetBrowserVersion(), "");
    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_EQ(prompts_[0], "#### IE ver ERROR #### ERROR ####");
}

// The service pack text follows the build number with no space added, and only its first 15 of 20
// characters are kept. The limit covers the service pack alone, not the whole version text.
TEST_F(LoginPacketMachineTest, SubVersionIsCutToFifteenCharacters) {
    platform::SystemIdentity id;
    id.buildNumber = (4u << 24) | (0u << 16) | 950u;
    id.servicePack = "0123456789ABCDEFGHIJ";
    EXPECT_EQ(GetOsVersionText(id), "4.0.950" + std::string("0123456789ABCDE"));
}

// The platform decides which fields count. Windows 9x and Win32s go by processor type, while NT
// goes by architecture and, for Intel, by level: 3, 5 and 6 give '1', '3' and '4'. An unknown
// platform such as 7 gives 'q' even with a known processor type.
TEST(LoginPacketCpu, ClassTable) {
    using namespace platform;
    const struct {
        std::uint32_t platformId;
        std::uint32_t type;
        std::uint16_t architecture;
        std::uint16_t level;
        char expected;
    } table[] = {
        {VER_PLATFORM_WIN32_WINDOWS, PROCESSOR_INTEL_386, 0, 0, '1'},
        {VER_PLATFORM_WIN32_WINDOWS, PROCESSOR_INTEL_486, 0, 0, '2'},
        {VER_PLATFORM_WIN32_WINDOWS, PROCESSOR_INTEL_PENTIUM, 0, 0, '3'},
        {VER_PLATFORM_WIN32_WINDOWS, 8664, 0, 0, '4'},
        {VER_PLATFORM_WIN32s, PROCESSOR_INTEL_486, 0, 0, '2'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_INTEL, 3, '1'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_INTEL, 5, '3'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_INTEL, 6, '4'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_MIPS, 0, 'A'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_ALPHA, 0, 'Q'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_PPC, 0, 'a'},
        {VER_PLATFORM_WIN32_NT, 0, PROCESSOR_ARCHITECTURE_UNKNOWN, 0, 'q'},
        {7, PROCESSOR_INTEL_486, 0, 0, 'q'},
    };
    for (const auto& row : table) {
        SystemIdentity id;
        id.platformId = row.platformId;
        id.processorType = row.type;
        id.processorArchitecture = row.architecture;
        id.processorLevel = row.level;
        EXPECT_EQ(GetCpuClass(id), row.expected) << row.platformId << "/" << row.type << "/" << row.level;
    }
}

// Code 'A' asks for the system information and a space (0x20) does not. The expected packets are
// put together from the separate steps, so this test covers the choice and the order of steps,
// while the byte layout is pinned by the tests above.
TEST_F(LoginPacketMachineTest, PromptCodeChoosesTheTypeAndBadFieldsSendNothing) {
    RegisterBrowser();
    CONNECTION_PROFILE lan;
    MakeDefaultProfile(lan);
    lan.nNetwork = 1;

    auto withInfo = MakeLoginPacket("id", "pw", 'A', &lan);
    ASSERT_TRUE(withInfo);
    auto expected = BuildLoginPacket("id", "pw", BuildSystemInfo(&lan));
    ScrambleLoginPacket(expected.data(), expected.size());
    EXPECT_EQ(*withInfo, expected);

    auto without = MakeLoginPacket("id", "pw", 0x20, &lan);
    ASSERT_TRUE(without);
    expected = BuildLoginPacket("id", "pw", std::nullopt);
    ScrambleLoginPacket(expected.data(), expected.size());
    EXPECT_EQ(*without, expected);

    EXPECT_FALSE(MakeLoginPacket("id|x", "pw", 'A', &lan));
    // The explicit length carries the zero byte into the field; a plain literal would end at the
    // p. Refusal applies under either prompt code.
    EXPECT_FALSE(MakeLoginPacket("id", std::string_view("p\0w", 3), ' ', &lan));
}
