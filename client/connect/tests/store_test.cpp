// store_test.cpp: the connection store against the registry: the exact types and bytes it writes,
// reading back what it and the first start wrote, hostile counts and lengths, passwords and their
// key, and profile saves that never leave half a set.
#include "store_fixture.h"

#include "client/connect/legacy_password.h"
#include "client/connect/password_blob.h"
#include "client/connect/profile_record.h"
#include "client/connect/store_internal.h"
#include "client/shell/default_services.h"
#include "libs/veskutil/des.h"
#include "platform/files/atomic_file.h"
#include "platform/registry/registry_values.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace services;

namespace {

// The value's bytes as they lie in memory, the same form PutDword stores, so the two can be
// compared directly.
std::string Dword(DWORD value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends the closing zero that a REG_SZ value carries in the registry, which std::string would
// otherwise leave out of its size.
std::string Sz(const std::string& text) {
    return text + '\0';
}

// Takes the blob by value because the decryption works in place. Returning through c_str() cuts at
// the first zero, which removes the padding, so a blob of an empty password gives "".
std::string Decrypt(std::string blob, const char* key) {
    DES_Decrypt(key, blob.data(), static_cast<long>(blob.size()));
    return blob.c_str();
}

// Pads the password with zeros to the full blob size before encrypting the whole of it. The same
// password and key therefore give the same bytes each time, which lets a test search the hive for
// an encrypted password.
std::string Encrypt(const std::string& password, const char* key) {
    std::string blob(kPasswordBlobSize, '\0');
    blob.replace(0, password.size(), password);
    DES_Encrypt(key, blob.data(), static_cast<long>(blob.size()));
    return blob;
}

// The byte the older store wrote for a password byte, found by search: the store only decodes.
char EncodeOld(char plain) {
    for (int b = 0; b < 256; ++b) {
        if (DecodeOldPasswordByte(static_cast<char>(b)) == plain) {
            return static_cast<char>(b);
        }
    }
    // Reached when no byte decodes to the wanted one. The zero would end the stored password
    // early, and the comparison after loading would then fail.
    return '\0';
}

} // namespace

// Fills both lists with entries that differ from each other, so a value stored under the wrong
// subkey or taken from the wrong entry shows up.
class StoreRoundTrip : public StoreTest {
protected:
    void MakeLists() {
        LoginList& logins = TheLoginList();
        logins.SavePasswords = 1;
        for (const char* id : {"lumo01", "GUEST"}) {
            auto login = std::make_unique<SAVED_LOGIN>();
            Set(login->szMemberId, id);
            // Only "lumo01" gets a password; GUEST covers the empty one, which must still be
            // stored as a full blob.
            Set(login->szPassword, id[0] == 'l' ? "s3cret!" : "");
            logins.logins.push_back(std::move(login));
        }
        logins.nSelected = 0;

        ProfileList& profiles = TheProfileList();
        // Profile 0 gets network 2 and profile 1 gets network 0. Their PPP passwords differ too,
        // so one shared value could not satisfy both.
        for (int network : {2, 0}) {
            auto profile = std::make_unique<CONNECTION_PROFILE>();
            MakeDefaultProfile(*profile);
            profile->nNetwork = network;
            profile->bGui = network == 2 ? 0 : 1;
            Set(profile->szPppPassword, network == 2 ? "pppA" : "pppB");
            Set(profile->szMenuPrompt, "Ve");
            profiles.profiles.push_back(std::move(profile));
        }
        profiles.nSelected = 0;
    }
};

// Checks the stored form byte by byte, because a round trip alone would also pass with a wrong
// type or a missing zero as long as reading and writing agreed.
TEST_F(StoreRoundTrip, WritesExactTypesAndBytes) {
    MakeLists();
    ASSERT_TRUE(SaveSelectedLogin());
    ASSERT_TRUE(SaveConnectionProfiles());

    struct Expect {
        std::string below;
        const char* name;
        DWORD type;
        std::string bytes;
    };
    // An empty path means the Services key itself, which holds a copy of the selected login's
    // member ID. Subkeys count from 1 while the stored selections count from 0: selection 0
    // belongs to "Login\\1" and "Enum\\1".
    const Expect table[] = {
        {"", kMemberId, REG_SZ, Sz("lumo01")},
        {"", kConnectMode, REG_SZ, std::string("P\0", 2)}, // one letter with its zero
        {"", kDedicatedMode, REG_SZ, std::string("N\0", 2)},
        {"Login", kLoginCount, REG_DWORD, Dword(2)},
        {"Login", kSelectedLogin, REG_DWORD, Dword(0)},
        {"Login", kSavePasswords, REG_DWORD, Dword(1)},
        {"Login\\2", kMemberId, REG_SZ, Sz("GUEST")},
        {"Enum", kProfileCount, REG_DWORD, Dword(2)},
        {"Enum", kSelectedProfile, REG_DWORD, Dword(0)},
        {"Enum\\1", kNetwork, REG_DWORD, Dword(2)},
        {"Enum\\1", kBaudRate, REG_DWORD, Dword(56000)},
        {"Enum\\1", kMenuPrompt, REG_SZ, Sz("Ve")},
        {"Enum\\1", kPhoneList, REG_SZ, Sz("01433|")},
        {"Enum\\2", kOutsideLine, REG_SZ, Sz("")},
        {"Enum\\2", kServiceName, REG_SZ, Sz("Veskaro \xC1\xA2\xBC\xD3")}, // "Veskaro 접속"
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.below + " / " + e.name);
        auto value = Raw(e.below, e.name);
        // Stops before the optional is dereferenced; the trace above names the row that failed.
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, e.type);
        EXPECT_EQ(value->bytes, e.bytes);
    }

    // The Go control reads the member ID from the client's "~~CommSetting~~" section.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, kCommSettingKey, kMemberId), "lumo01");

    // Every password is a 256-byte blob under the built-in key; each profile keeps its own.
    const struct {
        std::string below;
        const char* name;
        std::string password;
    } blobs[] = {{"", kPassword, "s3cret!"},
                 {"Login\\1", kPassword, "s3cret!"},
                 {"Login\\2", kPassword, ""},
                 {"Enum\\1", kPppPassword, "pppA"},
                 {"Enum\\2", kPppPassword, "pppB"}};
    for (const auto& b : blobs) {
        SCOPED_TRACE(b.below + " / " + b.name);
        auto value = Raw(b.below, b.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_BINARY));
        // The size is asserted before decrypting, since a short blob could still decrypt to a text
        // that looks right.
        ASSERT_EQ(value->bytes.size(), kPasswordBlobSize);
        EXPECT_EQ(Decrypt(value->bytes, kDefaultPasswordKey), b.password);
    }
}

// Loading and saving again must give the same hive file byte for byte, so neither may reorder,
// convert or drop a value. This also needs the password encryption to give equal output for equal
// input.
TEST_F(StoreRoundTrip, LoadThenSaveLeavesTheHiveUnchanged) {
    MakeLists();
    ASSERT_TRUE(SaveSelectedLogin());
    ASSERT_TRUE(SaveConnectionProfiles());
    std::string first;
    ASSERT_TRUE(platform::ReadWholeFile(HiveFile("current_user.hive"), first));

    FreeProfiles();
    Restart();
    ASSERT_TRUE(LoadServicesKey());
    // These checks keep the last comparison meaningful: the second save starts from lists that
    // were really read back, with their passwords decrypted.
    ASSERT_EQ(TheLoginList().Count(), 2);
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "s3cret!");
    ASSERT_EQ(TheProfileList().Count(), 2);
    EXPECT_STREQ(TheProfileList().profiles[0]->szPppPassword, "pppA");
    EXPECT_STREQ(TheProfileList().profiles[1]->szPppPassword, "pppB");
    ASSERT_TRUE(SaveSelectedLogin());
    ASSERT_TRUE(SaveConnectionProfiles());

    std::string second;
    ASSERT_TRUE(platform::ReadWholeFile(HiveFile("current_user.hive"), second));
    EXPECT_EQ(first, second);
}

// Reads what WriteDefaultServices leaves, which differs in form from what the store writes itself:
// texts may lack their zero and the PPP password is not a blob.
TEST_F(StoreTest, ReadsTheStoreOfAFirstStart) {
    WriteDefaultServices(kServicesKey);
    ASSERT_TRUE(LoadServicesKey());

    const LoginList& logins = TheLoginList();
    EXPECT_EQ(logins.FirstUse, 1u);
    EXPECT_EQ(logins.SavePasswords, 0u);
    ASSERT_EQ(logins.Count(), 2);
    EXPECT_STREQ(logins.logins[0]->szMemberId, kNewMemberId);
    EXPECT_STREQ(logins.logins[1]->szMemberId, "GUEST");

    const ProfileList& profiles = TheProfileList();
    ASSERT_EQ(profiles.Count(), 2);
    // "확인명령" was stored as two bytes without a zero; the PPP password as plain text.
    EXPECT_STREQ(profiles.profiles[0]->szMenuPrompt, "Ve");
    // The PPP password is read although SavePasswords is 0 here; that flag does not hold it back.
    EXPECT_STREQ(profiles.profiles[0]->szPppPassword, "VESKARO");
    EXPECT_EQ(profiles.profiles[1]->nNetwork, 1);
    // nSlot counts from 0, so the profile stored in "Enum\\2" has slot 1.
    EXPECT_EQ(profiles.profiles[1]->nSlot, 1);

    // Saved back, the texts carry their zero.
    ASSERT_TRUE(SaveConnectionProfiles());
    EXPECT_EQ(Raw("Enum\\1", kMenuPrompt)->bytes, Sz("Ve"));
}

// A count of 0 is not a failure as long as the key exists. The load then supplies one login
// without a password and one default profile, so the selection 0 has an entry to point at.
TEST_F(StoreTest, EmptyKeysGiveTheNewMemberAndTheDefaultProfile) {
    PutDword("Login", kLoginCount, 0);
    PutDword("Enum", kProfileCount, 0);
    ASSERT_TRUE(LoadServicesKey());
    ASSERT_EQ(TheLoginList().Count(), 1);
    EXPECT_STREQ(TheLoginList().logins[0]->szMemberId, kNewMemberId);
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "");
    EXPECT_EQ(TheLoginList().SavePasswords, 0u);
    ASSERT_EQ(TheProfileList().Count(), 1);
    EXPECT_EQ(TheProfileList().nSelected, 0);
    EXPECT_EQ(TheProfileList().profiles[0]->nBaudRate, 56000);
    EXPECT_STREQ(TheProfileList().profiles[0]->szMenuPrompt, "Veskaro");
}

// LoadServicesKey needs both the Login and the Enum key, while each single-list load depends only
// on its own. That is why the logins load at the end although the whole load has just failed.
TEST_F(StoreTest, MissingKeysFailTheLoad) {
    EXPECT_FALSE(LoadServicesKey());
    PutDword("Login", kLoginCount, 0);
    EXPECT_FALSE(LoadServicesKey()); // Enum is missing
    EXPECT_FALSE(LoadConnectionProfiles());
    EXPECT_TRUE(LoadSavedLogins());
}

// The counts and selections come straight from the registry and must be limited before they size
// or index a list. The selection 500 becomes the last login, and 0xFFFFFFFF must be taken as too
// large, not as a negative number that becomes 0.
TEST_F(StoreTest, HostileCountsAndSelectionsAreClamped) {
    PutDword("Login", kLoginCount, 1000);
    PutDword("Login", kSelectedLogin, 500);
    // Twenty readable logins are there, so it is the limit that shortens the list and not a
    // missing subkey. Index 15 holds subkey 16, hence "id16".
    for (int n = 1; n <= 20; ++n) {
        Put("Login\\" + std::to_string(n), kMemberId, REG_SZ, Sz("id" + std::to_string(n)));
    }
    PutDword("Enum", kProfileCount, 0xFFFFFFFF);
    PutDword("Enum", kSelectedProfile, 0xFFFFFFFF);
    for (int n = 1; n <= 3; ++n) {
        PutDword("Enum\\" + std::to_string(n), kTcpPort, static_cast<DWORD>(n));
    }

    ASSERT_TRUE(LoadServicesKey());
    EXPECT_EQ(TheLoginList().Count(), LoginList::kMaxLogins);
    EXPECT_EQ(TheLoginList().nSelected, LoginList::kMaxLogins - 1);
    EXPECT_STREQ(TheLoginList().logins[15]->szMemberId, "id16");
    // The whole load keeps the profiles it cannot read, marked.
    ASSERT_EQ(TheProfileList().Count(), ProfileList::kMaxProfiles);
    EXPECT_EQ(TheProfileList().nSelected, ProfileList::kMaxProfiles - 1);
    // Only three profile subkeys exist. Slot 2 is the last one that was read; the entry after it
    // is kept with slot -1 to mark that nothing was read for it.
    EXPECT_EQ(TheProfileList().profiles[2]->nSlot, 2);
    EXPECT_EQ(TheProfileList().profiles[3]->nSlot, -1);

    // The single-list load leaves them out, and the selection follows.
    ASSERT_TRUE(LoadConnectionProfiles());
    // With the unread entries left out, three remain, and the stored selection is limited to the
    // last of them, index 2.
    ASSERT_EQ(TheProfileList().Count(), 3);
    EXPECT_EQ(TheProfileList().nSelected, 2);
    EXPECT_EQ(TheProfileList().profiles[2]->nTcpPort, 3);
}

// Subkey 2 is missing, so "third" moves from index 2 to index 1. The stored selection 2 would now
// point past the end, and it has to come out as the login it meant.
TEST_F(StoreTest, LoginsThatCannotBeReadAreDroppedBySingleLoad) {
    PutDword("Login", kLoginCount, 3);
    PutDword("Login", kSelectedLogin, 2);
    Put("Login\\1", kMemberId, REG_SZ, Sz("first"));
    Put("Login\\3", kMemberId, REG_SZ, Sz("third"));
    ASSERT_TRUE(LoadSavedLogins());
    ASSERT_EQ(TheLoginList().Count(), 2);
    // Checked before the pointer is used, because a selection outside the list may give no login.
    ASSERT_NE(TheLoginList().Selected(), nullptr);
    EXPECT_STREQ(TheLoginList().Selected()->szMemberId, "third");
}

// Registry texts may come without a zero or be longer than their field, and each field must still
// end in one. Most are cut to fit: 32 bytes of member ID keep 31, and 11 digits of outside line
// keep 10. The service name of 300 bytes is not cut but left empty.
TEST_F(StoreTest, ValuesThatFillTheirBufferStayTerminated) {
    PutDword("Login", kLoginCount, 1);
    PutDword("Enum", kProfileCount, 1);
    Put("Login\\1", kMemberId, REG_SZ, std::string(32, 'M'));               // no zero, fills 32 bytes
    Put("Enum\\1", kMenuPrompt, REG_SZ, std::string(15, 'P') + "\xC7\xA5"); // 17 bytes, ends in a pair
    Put("Enum\\1", kServiceName, REG_SZ, std::string(300, 'S'));            // larger than its field
    Put("Enum\\1", kOutsideLine, REG_SZ, "12345678901");                    // 11 bytes, no zero
    // Stored as a text value, the form a first start leaves, so it is taken as plain text and cut
    // to 15 characters.
    Put("Enum\\1", kPppPassword, REG_SZ, std::string(40, 'x'));

    ASSERT_TRUE(LoadServicesKey());
    // Building a string stops at the first zero, so a field without one would run on and compare
    // as longer.
    EXPECT_EQ(std::string(TheLoginList().logins[0]->szMemberId), std::string(31, 'M'));
    const CONNECTION_PROFILE& profile = *TheProfileList().profiles[0];
    EXPECT_EQ(std::string(profile.szMenuPrompt), std::string(15, 'P')); // the pair is not split
    EXPECT_STREQ(profile.szServiceName, "");
    EXPECT_STREQ(profile.szOutsideLine, "1234567890");
    EXPECT_EQ(std::string(profile.szPppPassword), std::string(15, 'x'));
}

// With SavePasswords off, the password must not reach the hive in any form, although the logins in
// memory still hold it.
TEST_F(StoreTest, PasswordsAreNotWrittenWhenNotSaved) {
    LoginList& logins = TheLoginList();
    logins.SavePasswords = 0;
    for (const char* id : {"alpha", "beta"}) {
        auto login = std::make_unique<SAVED_LOGIN>();
        Set(login->szMemberId, id);
        Set(login->szPassword, "Pw-Of-Member");
        logins.logins.push_back(std::move(login));
    }
    ASSERT_TRUE(SaveSelectedLogin());

    for (const char* below : {"Login\\1", "Login\\2"}) {
        auto value = Raw(below, kPassword);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_BINARY));
        // In the Login subkeys the value is 256 plain zero bytes, not an encrypted empty password.
        // The copy in the Services key is encrypted and is therefore checked by decrypting it.
        EXPECT_EQ(value->bytes, std::string(kPasswordBlobSize, '\0'));
    }
    // The copy for the other components still has the blob form, holding no password.
    auto selected = Raw("", kPassword);
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->bytes.size(), kPasswordBlobSize);
    EXPECT_EQ(Decrypt(selected->bytes, kDefaultPasswordKey), "");

    std::string hive;
    ASSERT_TRUE(platform::ReadWholeFile(HiveFile("current_user.hive"), hive));
    EXPECT_EQ(hive.find("Pw-Of-Member"), std::string::npos);
    // Searching for the plain text alone would miss a password stored encrypted, so the blob it
    // would have become under the built-in key is searched for as well.
    EXPECT_EQ(hive.find(Encrypt("Pw-Of-Member", kDefaultPasswordKey)), std::string::npos);

    // Read back without saving passwords, none comes back.
    FreeProfiles();
    ASSERT_TRUE(LoadSavedLogins());
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "");
}

// Without a key in the Services key the built-in one applies; once one is stored, later loads and
// saves use it.
TEST_F(StoreTest, PasswordsReadWithTheBuiltInAndTheConfiguredKey) {
    PutDword("Login", kLoginCount, 2);
    PutDword("Login", kSavePasswords, 1);
    Put("Login\\1", kMemberId, REG_SZ, Sz("old"));
    Put("Login\\1", kPassword, REG_BINARY, Encrypt("before", kDefaultPasswordKey));
    // The count already says 2, but "Login\\2" does not exist yet, so only the first login can be
    // checked here.
    ASSERT_TRUE(LoadSavedLogins());
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "before");

    Put("", kPasswordKey, REG_SZ, Sz("Other123"));
    Put("Login\\2", kMemberId, REG_SZ, Sz("new"));
    Put("Login\\2", kPassword, REG_BINARY, Encrypt("after", "Other123"));
    // From here on the configured key is in force. Login 1 is still encrypted with the built-in
    // key, so only login 2 is checked.
    ASSERT_TRUE(LoadSavedLogins());
    EXPECT_STREQ(TheLoginList().logins[1]->szPassword, "after");

    // Selects the login whose password is known under the new key, because the save copies the
    // selected one into the Services key.
    TheLoginList().nSelected = 1;
    ASSERT_TRUE(SaveSelectedLogin());
    EXPECT_EQ(Decrypt(Raw("", kPassword)->bytes, "Other123"), "after");
    // Shows that the copy really moved to the configured key and that decrypting with the built-in
    // one gives something else.
    EXPECT_NE(Decrypt(Raw("", kPassword)->bytes, kDefaultPasswordKey), "after");
}

// The older form has one encoded byte for each character and a closing zero, 8 bytes for
// "legacy1", where the present form is always a 256-byte blob. The value of 300 bytes fits
// neither: its password comes back empty, but the login itself is kept.
TEST_F(StoreTest, PasswordsOfTheOlderStoreAreDecoded) {
    PutDword("Login", kLoginCount, 2);
    PutDword("Login", kSavePasswords, 1);
    std::string stored;
    for (char c : std::string("legacy1")) {
        stored += EncodeOld(c);
    }
    Put("Login\\1", kMemberId, REG_SZ, Sz("one"));
    Put("Login\\1", kPassword, REG_BINARY, stored + '\0');
    Put("Login\\2", kMemberId, REG_SZ, Sz("two"));
    Put("Login\\2", kPassword, REG_BINARY, std::string(300, 'z')); // too long to read: no password
    ASSERT_TRUE(LoadSavedLogins());
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "legacy1");
    EXPECT_STREQ(TheLoginList().logins[1]->szPassword, "");
}

// The flag lives both in memory and in the registry. Both start at 1, so the test fails if either
// one is left unchanged.
TEST_F(StoreTest, FirstUseFlagIsCleared) {
    PutDword("", kFirst, 1);
    TheLoginList().FirstUse = 1;
    ASSERT_TRUE(ClearFirstUseFlag());
    EXPECT_EQ(TheLoginList().FirstUse, 0u);
    EXPECT_EQ(Raw("", kFirst)->bytes, Dword(0));
}

// Tells profiles apart by their TCP port, so a list of ports shows which set was loaded and in
// what order.
class ProfileSetTest : public StoreTest {
protected:
    // Replaces the whole list in memory and saves it through the normal path. A failed assertion
    // leaves only this helper, and the calling test goes on.
    void SaveProfiles(std::initializer_list<int> ports, int selected = 0) {
        ProfileList& list = TheProfileList();
        list.profiles.clear();
        for (int port : ports) {
            auto profile = std::make_unique<CONNECTION_PROFILE>();
            MakeDefaultProfile(*profile);
            profile->nTcpPort = port;
            profile->nNetwork = 1;
            list.profiles.push_back(std::move(profile));
        }
        list.nSelected = selected;
        ASSERT_TRUE(SaveConnectionProfiles());
    }
    std::vector<int> LoadedPorts() {
        std::vector<int> ports;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(LoadConnectionProfiles());
        for (const auto& profile : TheProfileList().profiles) {
            ports.push_back(profile->nTcpPort);
        }
        return ports;
    }
};

// Going from three profiles to one has to delete "Enum\\2" and "Enum\\3"; writing only the new
// entry would leave them behind. The staging key must be gone as well once the save has succeeded.
TEST_F(ProfileSetTest, FewerProfilesLeaveNoSurplusSubkeys) {
    SaveProfiles({21, 22, 23});
    SaveProfiles({80});
    EXPECT_TRUE(KeyExists("Enum\\1"));
    EXPECT_FALSE(KeyExists("Enum\\2"));
    EXPECT_FALSE(KeyExists("Enum\\3"));
    EXPECT_FALSE(KeyExists(kEnumStagingKey));
    EXPECT_EQ(LoadedPorts(), std::vector<int>{80});
}

// Index 1 counts from 0 and reads "Enum\\2", so the edited port 9999 gives way to the stored 22.
// An index with no stored profile fails and sets the slot to -1, so the caller cannot take it for
// a loaded profile.
TEST_F(ProfileSetTest, ReloadRereadsOneProfile) {
    SaveProfiles({21, 22});
    CONNECTION_PROFILE edited;
    edited.nTcpPort = 9999;
    EXPECT_TRUE(ReloadConnectionProfile(1, edited));
    EXPECT_EQ(edited.nTcpPort, 22);
    EXPECT_EQ(edited.nSlot, 1);
    EXPECT_FALSE(ReloadConnectionProfile(5, edited));
    EXPECT_EQ(edited.nSlot, -1);
}

// The count is what marks a staged set as whole. Without it, the load has to keep the old set and
// delete the staging key, or half a save would replace good profiles.
TEST_F(ProfileSetTest, AnUnfinishedStagedSetIsDropped) {
    SaveProfiles({21, 22});
    // A save that stopped before the staged set got its count.
    PutDword(std::string(kEnumStagingKey) + "\\1", kTcpPort, 80);
    EXPECT_EQ(LoadedPorts(), (std::vector<int>{21, 22}));
    EXPECT_FALSE(KeyExists(kEnumStagingKey));
}

TEST_F(ProfileSetTest, AWholeStagedSetReplacesTheOldOneAtTheNextLoad) {
    SaveProfiles({21, 22});
    // A save that stopped while replacing Enum: the staged set is whole, Enum half gone.
    ProfileList staged;
    for (int port : {80, 81, 82}) {
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        MakeDefaultProfile(*profile);
        profile->nTcpPort = port;
        // Only port 81 gets network 2, and it is also the selected one. The stored connect mode
        // can then be checked against the selected profile of the new set.
        profile->nNetwork = port == 81 ? 2 : 1;
        staged.profiles.push_back(std::move(profile));
    }
    staged.nSelected = 1;
    HKEY servicesKey = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, kServicesKey, &servicesKey), ERROR_SUCCESS);
    // Writes the staged set with the store's own function, so it carries its count and is accepted
    // as whole.
    ASSERT_TRUE(WriteProfileSet(servicesKey, kEnumStagingKey, staged));
    // Leaves Enum with one of its two profiles, as if the replacement had been interrupted. The
    // old set can no longer be the right answer.
    RegDeleteKey(servicesKey, "Enum\\2");
    RegCloseKey(servicesKey);

    Restart();
    // The load itself completes the replacement: it returns the staged ports, takes over their
    // selection, removes the staging key and updates the connect mode in the Services key.
    EXPECT_EQ(LoadedPorts(), (std::vector<int>{80, 81, 82}));
    EXPECT_EQ(TheProfileList().nSelected, 1);
    EXPECT_FALSE(KeyExists(kEnumStagingKey));
    EXPECT_EQ(Raw("", kConnectMode)->bytes, std::string("P\0", 2));
}

// A save that fails must report it, by its result and by a warning, and must leave the stored set
// as it was, even though the list in memory has already changed.
TEST_F(ProfileSetTest, AFailedSaveKeepsTheOldSetAndSaysSo) {
    SaveProfiles({21, 22});
    // The hive file cannot be replaced any more: the save cannot land.
    const auto hive = HiveFile("current_user.hive");
    const auto kept = HiveFile("kept.hive");
    std::filesystem::rename(hive, kept);
    // A directory under the hive's name blocks the write, because a file cannot be renamed over a
    // directory. The real hive waits under another name.
    std::filesystem::create_directory(hive);

    ProfileList& list = TheProfileList();
    // Changes memory only: one profile with port 80, which must not turn up after the restart.
    list.profiles.resize(1);
    list.profiles[0]->nTcpPort = 80;
    EXPECT_FALSE(SaveConnectionProfiles());
    EXPECT_FALSE(warnings_.empty());

    // What is stored is still the old set, whole.
    std::filesystem::remove(hive);
    std::filesystem::rename(kept, hive);
    Restart();
    // Checked before LoadedPorts, because a load would itself delete an unfinished staged set and
    // hide that one had been stored.
    EXPECT_FALSE(KeyExists(kEnumStagingKey));
    EXPECT_EQ(LoadedPorts(), (std::vector<int>{21, 22}));
}
