// fill_ccb_test.cpp: the connection block as the driver will read it after a profile has filled it:
// the converted values, the dial text, what each kind of network leaves alone, and the dial-up
// password that must not linger.
#include "store_fixture.h"

#include "client/connect/fill_ccb.h"
#include "client/connect/profile_record.h"
#include "platform/sysinfo/system_identity.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The tests start from the default dial-up profile, change the fields under test, run FillCCB or
// BuildDialString and compare the connection block with literal values; the speed table and the
// password clearing are called directly. Where a field must be left alone or wiped, the block is
// seeded with a recognisable value first, because a zeroed block could not show the difference.
// The default profile and the fill both consult the modem entry in the test registry, and the fill
// also depends on the system identity, so the cases touching it run on the shared fixture, which
// restores that identity afterwards.
CONNECTION_PROFILE DialUp() {
    CONNECTION_PROFILE profile;
    MakeDefaultProfile(profile);
    return profile;
}

} // namespace

// The default profile and the fill look up the service's modem: a registry of the test's own.
class FillCcbTest : public StoreTest {
protected:
    // The identity is shared by the whole process, so a test that set an NT machine would change
    // how later tests fill a block. Resetting it here also covers a test that stopped early at a
    // failed ASSERT.
    void TearDown() override {
        platform::ResetSystemIdentity();
        StoreTest::TearDown();
    }
};

// Speeds are matched against known values, not rounded: 1200 passes unchanged while 7200 becomes
// 9600. 57600 goes down to 56000, 28800 and 33600 go up to 38400, and zero, negative or unlisted
// speeds such as 300 end at 9600.
TEST(FillCcb, SpeedTable) {
    const std::pair<int, std::uint32_t> table[] = {
        {57600, 56000},   {56000, 56000},   {28800, 38400},   {33600, 38400}, {38400, 38400},
        {7200, 9600},     {300, 9600},      {0, 9600},        {1200, 1200},   {19200, 19200},
        {115200, 115200}, {128000, 128000}, {256000, 256000}, {-1, 9600},
    };
    for (const auto& [profileSpeed, blockSpeed] : table) {
        EXPECT_EQ(MapBaudRate(profileSpeed), blockSpeed) << profileSpeed;
    }
}

// Each row drives three independent conversions at once. Flow choices 1, 2 and 3 become 4, 1 and
// 2, so the numbering is not shared between profile and block. One stop bit is stored as 0 and two
// as 2, the values Windows uses in its serial settings. The text-only flag is the inverse of bGui,
// where any nonzero value counts as set: 5 gives 0 just as 1 does.
TEST_F(FillCcbTest, ConvertedSerialValues) {
    const struct {
        int flow;
        int stopBits;
        int gui;
        BYTE blockFlow;
        BYTE blockStop;
        BYTE textOnly;
    } table[] = {
        {0, 1, 1, 0, 0, 0},    {1, 2, 0, 4, 2, 1}, // XON/XOFF; two stop bits reach the driver as two
        {2, 1, 1, 1, 0, 0},    {3, 1, 1, 2, 0, 0},
        {7, 1, 5, 0xAA, 0, 0}, // an unknown flow choice leaves the block's value
    };
    for (const auto& row : table) {
        CONNECTION_PROFILE profile = DialUp();
        profile.nFlowControl = row.flow;
        profile.nStopBits = row.stopBits;
        profile.bGui = row.gui;
        CCB block{};
        // 0xAA is none of the converted values, so the row with flow choice 7 can tell an
        // untouched field from one written as zero.
        block.cFlowControl = 0xAA;
        ASSERT_EQ(FillCCB(profile, &block), FillCcbResult::Filled);
        EXPECT_EQ(block.cFlowControl, row.blockFlow) << row.flow;
        EXPECT_EQ(block.cStopBits, row.blockStop) << row.stopBits;
        EXPECT_EQ(block.cTextOnly, row.textOnly) << row.gui;
    }
}

// Fields set here prove the copy; those not set, such as the modem commands and the menu texts,
// also pin what MakeDefaultProfile supplies. Changing a default therefore breaks this test even
// when FillCCB is right.
TEST_F(FillCcbTest, CopiesTheProfile) {
    CONNECTION_PROFILE profile = DialUp();
    profile.nComPort = 3;
    profile.nBaudRate = 57600;
    profile.nDataBits = 7;
    profile.nParity = 2;
    profile.nLoginMethod = 2;
    profile.nTcpPort = 2323;
    profile.nDialWait = 45;
    // 0x105 is 261, too large for the block's one-byte field; only 0x05 survives, which is why 5
    // is expected below.
    profile.nDialTries = 0x105; // low byte
    Set(profile.szScriptFile, "C:\\LUMO\\SCRIPT\\A.SCR");
    Set(profile.szHostAddress, "host.example");
    CCB block{};
    ASSERT_EQ(FillCCB(profile, &block), FillCcbResult::Filled);

    EXPECT_EQ(block.cConnType, 0);
    EXPECT_EQ(block.cLoginMode, 2);
    EXPECT_EQ(block.cComPort, 3);
    // The speed goes through the same conversion as in the speed table, so 57600 arrives as 56000
    // and not as a plain copy.
    EXPECT_EQ(block.dwBaudRate, 56000u);
    EXPECT_EQ(block.cDataBits, 7);
    EXPECT_EQ(block.cParity, 2);
    EXPECT_EQ(block.cModemCheck, 1);
    EXPECT_EQ(block.cDialWait, 45);
    EXPECT_EQ(block.cDialTries, 5);
    EXPECT_STREQ(block.szModemInit, "ATX3E1V1&C1");
    EXPECT_STREQ(block.szDialCommand, "ATDT");
    EXPECT_STREQ(block.szConnectReply, "CONNECT");
    EXPECT_STREQ(block.szOkReply, "OK");
    EXPECT_STREQ(block.szScriptFile, "C:\\LUMO\\SCRIPT\\A.SCR");
    EXPECT_STREQ(block.szMenuNumber, "1");
    EXPECT_STREQ(block.szMenuPrompt, "Veskaro");
    EXPECT_STREQ(block.szHostAddress, "host.example");
    // The port is a number in the profile but text in the block.
    EXPECT_STREQ(block.szPortNumber, "2323");
    // The default number with no outside line gives no prefix and no comma, only the closing
    // separator.
    EXPECT_STREQ(block.szDialList, "01433|");
}

// Each number is written as outside line, comma, number and a closing '|', the comma appearing
// only when there is an outside line. The selected number leads and the rest keep their list
// order: with 9 outside and 0123 selected, the list 0456, 0123, 0789 comes out as 0123, 0456,
// 0789, each behind "9,". In the third row 01 is dropped because 0123 begins with it, while the
// longer 0123456 stays.
TEST_F(FillCcbTest, DialText) {
    const struct {
        const char* outside;
        const char* selected;
        const char* list;
        std::string expected;
    } table[] = {
        {"9", "0123", "0456|0123|0789|", "9,0123|9,0456|9,0789|"},
        {"", "0123", "0123|0456|0123|", "0123|0456|"}, // the selected number once, first
        {"", "0123", "01|0123456|", "0123|0123456|"},  // a leading part of it counts as it
        {"", "", "0456|", "|0456|"},                   // an empty selection is not refused here
        {"", "0123", "||0456||", "0123|0456|"},        // empty pieces are skipped
    };
    for (const auto& row : table) {
        CONNECTION_PROFILE profile = DialUp();
        Set(profile.szOutsideLine, row.outside);
        Set(profile.szSelectedPhone, row.selected);
        Set(profile.szPhoneList, row.list);
        CCB block{};
        BuildDialString(profile, block);
        EXPECT_EQ(std::string(block.szDialList), row.expected) << row.list;
    }
}

// A list too long for the block must end after a complete number, since a cut one would be dialled
// wrongly. The ten-digit outside line makes every entry long enough to overflow the field before
// the 26 numbers run out.
TEST_F(FillCcbTest, DialTextKeepsOnlyWholeNumbers) {
    CONNECTION_PROFILE profile = DialUp();
    Set(profile.szOutsideLine, "0000000009");
    Set(profile.szSelectedPhone, "1");
    std::string list;
    for (char c = 'a'; c <= 'z'; ++c) {
        list += std::string(6, c) + "|";
    }
    Set(profile.szPhoneList, list.c_str());
    CCB block{};
    // Over a zeroed field a missing terminator would go unnoticed; the X bytes expose it.
    std::memset(block.szDialList, 'X', sizeof block.szDialList);
    BuildDialString(profile, block);

    // The bounded length keeps the read inside the array even without a terminator. In that case
    // the size equals the array's and the next check fails.
    const std::string text(block.szDialList, strnlen(block.szDialList, sizeof block.szDialList));
    ASSERT_LT(text.size(), sizeof block.szDialList);
    EXPECT_EQ(text.back(), '|');
    // 13 for the selected number, 18 for each other: twelve whole numbers fit in 239 characters.
    EXPECT_EQ(text.size(), 13u + 12u * 18u);
    // The twelfth letter is l. A thirteenth number would bring the text from 229 to 247
    // characters, past the limit, so it is left out entirely.
    EXPECT_EQ(text.substr(text.size() - 18), "0000000009,llllll|");
}

// The block is reused with an earlier dial-up's values in it. A LAN fill does not rebuild the dial
// text or touch the user name, but it must still wipe the old password.
TEST_F(FillCcbTest, LanLeavesTheDialFieldsButNotThePassword) {
    CONNECTION_PROFILE profile = DialUp();
    profile.nNetwork = 1;
    CCB block{};
    Set(block.szDialList, "kept|");
    Set(block.szPppUser, "olduser");
    Set(block.szPppPassword, "oldsecret");
    ASSERT_EQ(FillCCB(profile, &block), FillCcbResult::Filled);
    EXPECT_EQ(block.cConnType, 1);
    EXPECT_STREQ(block.szDialList, "kept|");
    EXPECT_STREQ(block.szPppUser, "olduser");
    // Comparing all 17 bytes catches remains behind the first zero, which a C string comparison
    // would miss.
    EXPECT_EQ(std::string(block.szPppPassword, sizeof block.szPppPassword), std::string(17, '\0'));
}

// Each refused row lacks exactly one field, so the result names that field and the order of the
// checks is not pinned.
TEST_F(FillCcbTest, PppNeedsNumberUserAndPassword) {
    const struct {
        const char* phone;
        const char* user;
        const char* password;
        FillCcbResult result;
    } table[] = {
        {"", "u", "p", FillCcbResult::NoPhone},
        {"0123", "", "p", FillCcbResult::NoPppUser},
        {"0123", "u", "", FillCcbResult::NoPppPassword},
        {"0123", "user", "secret", FillCcbResult::Filled},
    };
    for (const auto& row : table) {
        CONNECTION_PROFILE profile = DialUp();
        profile.nNetwork = 2;
        Set(profile.szSelectedPhone, row.phone);
        // With the list emptied, the dial text can only hold the selected number, hence "0123|"
        // below.
        Set(profile.szPhoneList, "");
        Set(profile.szPppUser, row.user);
        Set(profile.szPppPassword, row.password);
        CCB block{};
        EXPECT_EQ(FillCCB(profile, &block), row.result) << row.phone << row.user << row.password;
        // Comparing the two conditions checks both directions: a refusal has a message, and
        // success has none.
        EXPECT_EQ(FillCcbMessage(row.result) == nullptr, row.result == FillCcbResult::Filled);
        if (row.result == FillCcbResult::Filled) {
            EXPECT_STREQ(block.szPppUser, "user");
            EXPECT_STREQ(block.szPppPassword, "secret");
            EXPECT_STREQ(block.szDialList, "0123|");
        }
    }
    // "PPP 비밀번호를 입력하여 주십시오."
    EXPECT_STREQ(FillCcbMessage(FillCcbResult::NoPppPassword),
                 "PPP \xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
                 "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.");
}

// A null block is answered with a result code instead of being written to. Clearing wipes the
// whole password array but keeps the user name.
TEST_F(FillCcbTest, NullBlockAndClearingThePassword) {
    EXPECT_EQ(FillCCB(DialUp(), nullptr), FillCcbResult::NoBlock);
    CCB block{};
    Set(block.szPppPassword, "secret");
    Set(block.szPppUser, "user");
    ClearCcbDialupPassword(block);
    EXPECT_EQ(std::string(block.szPppPassword, sizeof block.szPppPassword), std::string(17, '\0'));
    EXPECT_STREQ(block.szPppUser, "user");
}

TEST_F(FillCcbTest, OutsideTheNtFamilyTheModemEntryFollowsTheProfile) {
    constexpr char kEntry[] = "System\\CurrentControlSet\\Services\\Class\\Modem\\0000";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kEntry, &key), ERROR_SUCCESS);
    const char description[] = "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9"; // "표준 Veskaro 모뎀"
    RegSetValueEx(key, "DriverDesc", 0, REG_SZ, reinterpret_cast<const BYTE*>(description),
                  sizeof description);
    RegCloseKey(key);

    CONNECTION_PROFILE profile = DialUp();
    profile.nComPort = 2;
    CCB block{};
    platform::SystemIdentity nt;
    nt.platformId = platform::VER_PLATFORM_WIN32_NT;
    // The NT run has to come first. It expects no AttachedTo value, and one written by the other
    // run would still be in the registry.
    platform::SetSystemIdentity(nt);
    ASSERT_EQ(FillCCB(profile, &block), FillCcbResult::Filled);
    EXPECT_FALSE(RawAt(HKEY_LOCAL_MACHINE, kEntry, "AttachedTo"));

    // The default identity is outside the NT family, so the same profile and block now lead to the
    // port being written.
    platform::ResetSystemIdentity();
    ASSERT_EQ(FillCCB(profile, &block), FillCcbResult::Filled);
    auto attached = RawAt(HKEY_LOCAL_MACHINE, kEntry, "AttachedTo");
    ASSERT_TRUE(attached);
    // The explicit length of 5 takes in the terminator, which is stored as part of the registry
    // string.
    EXPECT_EQ(attached->bytes, std::string("COM2\0", 5));
}
