// term_settings_test.cpp: the terminal's settings: defaults, clamping of out-of-range values, what
// the writers store, and the saved password read from the registry.
#include "controls/term/settings/tests/map_profile.h"
#include "controls/term/settings/tests/saved_password.h"

#include <gtest/gtest.h>

namespace term {
namespace {

using test::MapProfile;

// Exercises the accessors from both sides: values seeded in a MapProfile are read through the
// getters, and values passed to the setters are inspected in the map. The profile registers itself
// on construction, so each block or loop turn that needs a host declares its own and starts with
// no keys. The password tests use a scratch registry instead, because that accessor does not go
// through the host.
TEST(TermSettings, DefaultsWithNoKeys) {
    MapProfile profile;
    int text = -1;
    int background = -1;
    GetTermColors(text, background);
    EXPECT_EQ(text, 15);
    EXPECT_EQ(background, 3);
    EXPECT_EQ(kTermColors[background], 0x008080u);
    EXPECT_EQ(GetTermFontName(), kGulimChe);
    EXPECT_TRUE(GetAutoDown());
    EXPECT_TRUE(GetAutoUpload());
    EXPECT_TRUE(GetAutoExe());
    EXPECT_TRUE(GetAutoLogin());
    EXPECT_TRUE(GetAutoMouse());
    EXPECT_FALSE(GetChatBoxShown());
    EXPECT_FALSE(GetMacroBarShown());
    EXPECT_EQ(GetLoginTime(), 30);
    EXPECT_TRUE(IsTerminalModeSession());
    EXPECT_FALSE(IsNetworkConnection());
    int telnet = 0;
    std::string host, address, port;
    EXPECT_FALSE(GetLastConnect(telnet, host, address, port));
    // The bytes are spelled out again because the constant is local to the settings source.
    EXPECT_EQ(host, "\xC0\xCC\xC0\xFC\xC1\xA2\xBC\xD3 \xBE\xF8\xC0\xBD");
}

TEST(TermSettings, WithoutAControlDefaultsAndNoWrites) {
    // Holds because each MapProfile in the other tests unregisters itself when its scope ends.
    ASSERT_EQ(GetTermCtrl(), nullptr);
    EXPECT_EQ(GetLoginTime(), 30);
    SetLoginTime(5); // nothing to write to: no crash
    EXPECT_EQ(GetMemberId(), "");
}

TEST(TermSettings, OutOfRangeValuesAreClamped) {
    struct Case {
        const char* text;
        const char* background;
        int wantText;
        int wantBackground;
    };
    // 16 and -1 lie just outside the range and give the defaults 15 and 3. "x" gives 0 rather than
    // 15, since the profile reads it as the number 0, which is a valid index.
    const Case cases[] = {{"0", "15", 0, 15}, {"16", "-1", 15, 3}, {"99999", "7", 15, 7}, {"x", "4", 0, 4}};
    for (const Case& c : cases) {
        MapProfile profile;
        profile.Set(kTerminalSection, "BackGround", c.text);
        profile.Set(kTerminalSection, "ForeGround", c.background);
        int text = -1;
        int background = -1;
        GetTermColors(text, background);
        EXPECT_EQ(text, c.wantText) << c.text;
        EXPECT_EQ(background, c.wantBackground) << c.background;
    }
    // Covers both sides of the upper limit: 3600 stays and 3601 comes down to it.
    const std::pair<const char*, int> times[] = {
        {"0", 1}, {"-5", 1}, {"3600", 3600}, {"3601", 3600}, {"45", 45}};
    for (const auto& [stored, want] : times) {
        MapProfile profile;
        profile.Set(kTerminalSection, "Login Time", stored);
        EXPECT_EQ(GetLoginTime(), want) << stored;
    }
}

TEST(TermSettings, WritersStoreWhatTheReadersExpect) {
    MapProfile profile;
    SetChatBoxShown(TRUE);
    SetMacroBarShown(FALSE);
    // The shown state is compared as text, since the profile keeps integers in decimal form.
    EXPECT_EQ(profile.Get(kTerminalSection, "ChatBox"), "268435456");
    EXPECT_EQ(profile.Get(kTerminalSection, "MacroBar"), "0");
    SetTermColors(12, 1);
    EXPECT_EQ(profile.Get(kTerminalSection, "BackGround"), "12");
    EXPECT_EQ(profile.Get(kTerminalSection, "ForeGround"), "1");
    SetMacro(10, "T", "hello");
    // 11 is one past the last macro; the missing key below shows that nothing was stored.
    SetMacro(11, "no", "no");
    std::string title, text;
    GetMacro(10, title, text);
    EXPECT_EQ(title + "|" + text, "T|hello");
    EXPECT_EQ(profile.Get(kMacroSection, "TITLE11"), "<unset>");
    // The setter limits the value before writing, so the stored text itself is 3600, not 100000.
    SetLoginTime(100000);
    EXPECT_EQ(profile.Get(kTerminalSection, "Login Time"), "3600");
}

TEST(TermSettings, SessionKindAndConnection) {
    const std::tuple<const char*, const char*, BOOL, BOOL> cases[] = {
        {"N", "A", TRUE, FALSE}, {"Y", "T", FALSE, TRUE}, {"n", "P", FALSE, TRUE}, {"", "t", FALSE, FALSE}};
    for (const auto& [dedicated, connect, terminalMode, network] : cases) {
        MapProfile profile;
        profile.Set(kServicesSection, kDedicatedModeKey, dedicated);
        profile.Set(kServicesSection, "ConnectMode", connect);
        EXPECT_EQ(IsTerminalModeSession(), terminalMode) << dedicated;
        EXPECT_EQ(IsNetworkConnection(), network) << connect;
    }
}

TEST(TermSettings, SavedPasswordDecipheredOnlyFromAWholeBlob) {
    // Points the registry at a temporary folder until the test ends, so the user's own saved login
    // is neither read nor overwritten.
    test::ScratchRegistry registry;
    EXPECT_EQ(GetSavedPassword(), "") << "no value";
    // The last two characters have their high bit set, so the round trip covers bytes outside
    // ASCII.
    test::StorePassword("s3cret-\xB0\xA1");
    EXPECT_EQ(GetSavedPassword(), "s3cret-\xB0\xA1");
    // One byte under and one over the expected 256 show that the length must match exactly.
    test::StoreRaw(std::string(255, 'x'));
    EXPECT_EQ(GetSavedPassword(), "") << "short value";
    test::StoreRaw(std::string(257, 'x'));
    EXPECT_EQ(GetSavedPassword(), "") << "long value";
}

TEST(TermSettings, SavedPasswordFollowsTheConfiguredKey) {
    test::ScratchRegistry registry;
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", 0, nullptr, 0, 0, nullptr, &key,
                   nullptr);
    const char other[] = "Other123";
    // sizeof counts the terminating null, so 9 bytes are stored for the 8 characters.
    RegSetValueEx(key, "PasswordKey", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof other);
    RegCloseKey(key);
    test::StorePassword("pw");
    // Storing and reading both call PasswordKey(), so the round trip alone would pass with any
    // key; this line shows that the configured one is in use.
    EXPECT_EQ(PasswordKey(), "Other123");
    EXPECT_EQ(GetSavedPassword(), "pw");
}

} // namespace
} // namespace term
