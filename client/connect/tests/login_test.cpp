// login_test.cpp: choosing a login from the member-ID box, the check of the fields a login packet
// carries, the older store's password bytes, and the service's modem driver entry.
#include "store_fixture.h"

#include "client/connect/legacy_password.h"
#include "client/connect/login_input.h"
#include "client/connect/login_select.h"
#include "client/connect/modem_driver.h"
#include "client/connect/profile_record.h"

#include <gtest/gtest.h>
#include <set>

// SelectLoginById works on the shared login list and uses its last argument as the password box,
// either filling it from the store or saving what it holds. The remaining tests cover
// ValidateLoginFields, which names the first field a packet cannot carry, the decoding of older
// stored passwords, and the registry entry of the service's modem. FindModemPort reads that entry,
// AttachModemPort rewrites it, and MakeDefaultProfile takes its port from it. The tests rely on
// the fixture for an empty login list and registry at the start.
class SelectLoginTest : public StoreTest {
protected:
    // Logins are appended in the order given, bypassing SelectLoginById, so neither the selection
    // nor the size limit comes into play.
    void Saved(std::initializer_list<std::pair<const char*, const char*>> logins) {
        for (const auto& [id, password] : logins) {
            auto login = std::make_unique<SAVED_LOGIN>();
            Set(login->szMemberId, id);
            Set(login->szPassword, password);
            TheLoginList().logins.push_back(std::move(login));
        }
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& login : TheLoginList().logins) {
            ids.push_back(login->szMemberId);
        }
        return ids;
    }
};

// The flag gives the direction: false overwrites the box with the stored password, so "typed"
// becomes "pb", and true stores the box's text in the login. Choosing an existing login moves the
// selection but not the order.
TEST_F(SelectLoginTest, ExistingLoginFillsOrTakesThePassword) {
    Saved({{"anna", "pa"}, {"bert", "pb"}});
    std::string field = "typed";
    LoginSelection result = SelectLoginById("bert", false, field);
    EXPECT_EQ(result.change, LoginSelection::Change::Existing);
    EXPECT_EQ(result.selected, 1);
    EXPECT_EQ(TheLoginList().nSelected, 1);
    EXPECT_EQ(field, "pb");

    field = "newpass";
    SelectLoginById("anna", true, field);
    EXPECT_EQ(TheLoginList().nSelected, 0);
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "newpass");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"anna", "bert"}));
}

// IDs are compared case by case, so ANNA is a new login beside anna. It takes its password from
// the box and goes to the front, which makes the selected index 0.
TEST_F(SelectLoginTest, UnknownIdGoesFirstAndCaseCounts) {
    Saved({{"anna", "pa"}});
    std::string field = "pw";
    LoginSelection result = SelectLoginById("ANNA", true, field);
    EXPECT_EQ(result.change, LoginSelection::Change::AddedFirst);
    EXPECT_FALSE(result.droppedLast);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"ANNA", "anna"}));
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "pw");
    EXPECT_EQ(TheLoginList().nSelected, 0);
}

// The list is filled with id0 to id15. The newcomer goes in front and the last entry, id15, falls
// off, leaving id14 at the end and the count unchanged.
TEST_F(SelectLoginTest, SeventeenthIdDropsTheOldest) {
    for (int i = 0; i < LoginList::kMaxLogins; ++i) {
        const std::string id = "id" + std::to_string(i);
        Saved({{id.c_str(), ""}});
    }
    std::string field;
    LoginSelection result = SelectLoginById("newcomer", false, field);
    EXPECT_TRUE(result.droppedLast);
    ASSERT_EQ(TheLoginList().Count(), LoginList::kMaxLogins);
    EXPECT_EQ(Ids().front(), "newcomer");
    EXPECT_EQ(Ids().back(), "id14");
}

// The empty ID must be tried first, because it has to leave the list empty for the second call.
// With no logins saved, the typed "x" is not stored; the new-member entry is added instead.
TEST_F(SelectLoginTest, EmptyIdOrEmptyList) {
    std::string field;
    EXPECT_EQ(SelectLoginById("", false, field).change, LoginSelection::Change::None);
    EXPECT_EQ(TheLoginList().Count(), 0);
    EXPECT_EQ(SelectLoginById("x", false, field).change, LoginSelection::Change::NewMember);
    ASSERT_EQ(TheLoginList().Count(), 1);
    EXPECT_STREQ(TheLoginList().logins[0]->szMemberId, services::kNewMemberId);
}

// The separator '|', bytes below 0x20 and 0x7F are refused, since they would break the packet's
// fields apart or end them early. Spaces, an empty password and bytes from 0x80 up pass. The
// Korean row guards against comparing as signed char, where such bytes are negative and would look
// like control bytes.
TEST(LoginFields, RefusesSeparatorsAndControlBytes) {
    const struct {
        std::string id;
        std::string password;
        LoginField expected;
    } table[] = {
        {"GUEST", "", LoginField::None},
        {"member01", "p@ss w0rd!", LoginField::None},
        {"\xC8\xB8\xBF\xF8", "\xBA\xF1\xB9\xD0", LoginField::None}, // Korean text passes
        {"a|b", "pw", LoginField::MemberId},
        {std::string("a\0b", 3), "pw", LoginField::MemberId},
        {"tab\there", "pw", LoginField::MemberId},
        {"id", "pw|", LoginField::Password},
        {"id", std::string("p\0w", 3), LoginField::Password},
        {"id", "line\r\n", LoginField::Password},
        {"id", "del\x7F", LoginField::Password},
        {"bad|id", "bad|pw", LoginField::MemberId}, // the first bad field is named
    };
    for (const auto& row : table) {
        EXPECT_EQ(ValidateLoginFields(row.id, row.password), row.expected) << row.id << " / " << row.password;
    }
}

// 256 different results from 256 inputs mean that no two stored bytes decode to the same
// character. The cast to unsigned keeps the values in 0 to 255.
TEST(OldPasswordFormat, ByteDecodingIsOneToOne) {
    std::set<unsigned char> images;
    for (int b = 0; b < 256; ++b) {
        images.insert(static_cast<unsigned char>(DecodeOldPasswordByte(static_cast<char>(b))));
    }
    EXPECT_EQ(images.size(), 256u);
    // Not the identity: the mask and the moved bits change every byte the store is likely to hold.
    for (char c : std::string("azAZ09")) {
        EXPECT_NE(DecodeOldPasswordByte(c), c);
    }
}

TEST(OldPasswordFormat, WalkStopsAtStoredOrDecodedZero) {
    EXPECT_EQ(DecodeOldPassword(""), "");
    // Zero also serves as "not found" here, so the ASSERT below fails both when the search finds
    // nothing and when only a stored zero decodes to zero.
    char zeroImage = 0;
    for (int b = 0; b < 256; ++b) {
        if (DecodeOldPasswordByte(static_cast<char>(b)) == '\0') {
            zeroImage = static_cast<char>(b);
        }
    }
    ASSERT_NE(zeroImage, '\0'); // some stored byte other than zero decodes to zero
    const char first = 'A';
    const std::string decodedFirst(1, DecodeOldPasswordByte(first));
    EXPECT_EQ(DecodeOldPassword(std::string{first, zeroImage, first}), decodedFirst);
    // Decoding is one-to-one and another byte already decodes to zero, so a stored zero decodes to
    // something else. The walk must therefore test the stored byte as well as the decoded one. The
    // braces build a string of three characters that keeps the zero inside.
    EXPECT_EQ(DecodeOldPassword(std::string{first, '\0', first}), decodedFirst);
}

class ModemEntryTest : public StoreTest {
protected:
    static constexpr char kEntry[] = "System\\CurrentControlSet\\Services\\Class\\Modem\\0007";
    // Both lengths add one so that the terminator is stored with the text, as REG_SZ expects.
    void AddEntry(const char* path, const char* description, const char* port) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
        RegSetValueEx(key, "DriverDesc", 0, REG_SZ, reinterpret_cast<const BYTE*>(description),
                      static_cast<DWORD>(std::strlen(description) + 1));
        RegSetValueEx(key, "AttachedTo", 0, REG_SZ, reinterpret_cast<const BYTE*>(port),
                      static_cast<DWORD>(std::strlen(port) + 1));
        RegCloseKey(key);
    }
};

TEST_F(ModemEntryTest, FindsTheServiceModemAndAttachesIt) {
    // With no entry there is nothing to find or attach, and the default profile falls back to port
    // 1.
    EXPECT_FALSE(FindModemPort());
    EXPECT_FALSE(AttachModemPort(3));
    CONNECTION_PROFILE profile;
    MakeDefaultProfile(profile);
    EXPECT_EQ(profile.nComPort, 1);

    // This entry has a lower number and a port of its own, so a search that took the first modem
    // would return COM2. The description has to decide.
    AddEntry("System\\CurrentControlSet\\Services\\Class\\Modem\\0002", "Other modem", "COM2");
    AddEntry(kEntry, "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9", "COM4"); // "표준 Veskaro 모뎀"
    char port[kModemPortTextSize] = {};
    ASSERT_TRUE(FindModemPort(port));
    EXPECT_STREQ(port, "COM4");
    MakeDefaultProfile(profile);
    EXPECT_EQ(profile.nComPort, 4);

    // Attaching rewrites the port of the matching entry; the value read back is checked for type
    // and for its terminator.
    ASSERT_TRUE(AttachModemPort(3));
    auto attached = RawAt(HKEY_LOCAL_MACHINE, kEntry, "AttachedTo");
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(attached->bytes, std::string("COM3\0", 5));
}
