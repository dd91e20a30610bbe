// go_name_list_test.cpp: the Go-name list's most-recently-used order, completion, its history file
// (layout, damaged files, atomic saves inside the program folder) and the import of the old profile
// entries.
#include "client/shell/go/go_name_list.h"

#include "client/shell/go/tests/go_test_folder.h"
#include "client/shell/winapp.h"
#include "platform/core/clock.h"
#include "platform/files/atomic_file.h"
#include "platform/registry/registry.h"

#include <QComboBox>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using namespace std::chrono;

// Checks the Go-name list in memory, in its file and against the profile. A test clock sets the
// times that Touch records, so they can be compared exactly. File tests save a small list, look at
// the raw bytes or damage them, and read them back with a fresh list because Load appends. The
// import test writes profile entries through an application object, which the list then finds by
// itself.
std::vector<std::string> NamesOf(const CGoNameList& list) {
    std::vector<std::string> names;
    for (const GoNameEntry& entry : list.Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// Builds the value from the highest byte down, so the result does not depend on the byte order of
// the machine. at() throws if the position lies beyond the end of the file.
std::uint32_t U32At(const std::string& bytes, std::size_t pos) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(pos + static_cast<std::size_t>(i)));
    }
    return value;
}

class GoNameListTest : public ::testing::Test {
protected:
    void SetAt(std::uint32_t seconds) {
        clock_.SetWallTime(system_clock::time_point(std::chrono::seconds(seconds)));
    }

    std::string ReadFile() {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(file_, bytes));
        return bytes;
    }

    platform::TestClock clock_;
    GoTestFolder folder_;
    // Built from folder_, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    std::filesystem::path file_ = folder_.path() / "History.Hst";
    // Starts without a path, so a test that sets none cannot write a file.
    CGoNameList list_;
};

} // namespace

TEST_F(GoNameListTest, TouchKeepsTheMostRecentFirstAndCountsUses) {
    SetAt(1000);
    EXPECT_TRUE(list_.Touch("FIND"));
    SetAt(2000);
    EXPECT_TRUE(list_.Touch("MAIL.200"));
    // CHAT gets the same second as MAIL.200 and still goes in front, because the order comes from
    // the calls and not from the times.
    EXPECT_TRUE(list_.Touch("CHAT"));
    ASSERT_THAT(NamesOf(list_), ElementsAre("CHAT", "MAIL.200", "FIND"));

    SetAt(3000);
    // FALSE means that the name was known: find matches FIND, which moves to the front and keeps
    // its spelling.
    EXPECT_FALSE(list_.Touch("find"));
    EXPECT_THAT(NamesOf(list_), ElementsAre("FIND", "CHAT", "MAIL.200"));
    const GoNameEntry* find = list_.Find("Find");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->firstUse, 1000u);
    EXPECT_EQ(find->lastUse, 3000u);
    EXPECT_EQ(find->useCount, 2u);
    EXPECT_EQ(list_.GetCount(), 3);

    // 511 bytes and the zero just fill the 512-byte field; a name of 512 bytes would leave no room
    // for the zero.
    EXPECT_TRUE(list_.Touch(std::string(511, 'A')));
    EXPECT_FALSE(list_.Touch(std::string(512, 'B')));
    EXPECT_EQ(list_.GetCount(), 4);

    EXPECT_TRUE(list_.Remove("chat"));
    EXPECT_FALSE(list_.Remove("chat"));
    EXPECT_EQ(list_.Find("CHAT"), nullptr);
    EXPECT_EQ(list_.GetCount(), 3);
}

TEST_F(GoNameListTest, CompletesWithTheMostRecentNameThatBeginsWithTheTypedText) {
    std::string name;
    EXPECT_EQ(list_.Complete("M", &name), 1);
    list_.Touch("MAIL.200");
    list_.Touch("MAIL");
    list_.Touch("FIND");
    // Both MAIL and MAIL.200 begin with "ma"; MAIL was touched later and wins.
    EXPECT_EQ(list_.Complete("ma", &name), 0);
    EXPECT_EQ(name, "MAIL");
    EXPECT_EQ(list_.Complete("mail.", &name), 0);
    EXPECT_EQ(name, "MAIL.200");
    // A typed text longer than the stored name cannot match it.
    EXPECT_EQ(list_.Complete("MAIL.2000", &name), 1);
    EXPECT_EQ(list_.Complete("", &name), 0);
    EXPECT_EQ(name, "FIND");
}

TEST_F(GoNameListTest, SavesCountAndRecordsFrontFirstAndLoadsThemBack) {
    // Four different bytes make a wrong byte order show up in the file.
    SetAt(0x01020304);
    list_.Touch("FIND");
    list_.Touch("\xB8\xDE\xC0\xCF"); // "메일" (mail)
    list_.Touch("REMOVED");
    // The second use moves FIND to the front and raises its count to 2. REMOVED is gone before the
    // save, so two records remain.
    list_.Touch("FIND");
    list_.Remove("REMOVED");
    list_.SetPath(file_);
    ASSERT_TRUE(list_.Save());

    const std::string bytes = ReadFile();
    ASSERT_EQ(bytes.size(), 4 + 2 * CGoNameList::kRecordSize);
    EXPECT_EQ(U32At(bytes, 0), 2u);
    EXPECT_EQ(std::string(bytes.c_str() + 4), "FIND");
    // The first record starts at 4 and its name takes 512 bytes, so firstUse is at 516, lastUse at
    // 520 and useCount at 524.
    EXPECT_EQ(U32At(bytes, 516), 0x01020304u);
    EXPECT_EQ(U32At(bytes, 520), 0x01020304u);
    EXPECT_EQ(U32At(bytes, 524), 2u);
    EXPECT_EQ(std::string(bytes.c_str() + 4 + 524), "\xB8\xDE\xC0\xCF");
    // The second record starts at 528, and its useCount lies 520 bytes further on, at 1048.
    EXPECT_EQ(U32At(bytes, 524 + 524), 1u);

    // Loading adds to what the list holds.
    CGoNameList loaded;
    loaded.Touch("KEPT");
    loaded.SetPath(file_);
    ASSERT_TRUE(loaded.Load());
    EXPECT_THAT(NamesOf(loaded), ElementsAre("KEPT", "FIND", "\xB8\xDE\xC0\xCF"));
    EXPECT_EQ(loaded.Find("FIND")->useCount, 2u);
}

TEST_F(GoNameListTest, ADamagedFileKeepsTheWholeRecordsBeforeTheDamage) {
    // SECOND is touched first, so FIRST ends in front and becomes the first record of the file.
    list_.Touch("SECOND");
    list_.Touch("FIRST");
    list_.SetPath(file_);
    ASSERT_TRUE(list_.Save());
    const std::string whole = ReadFile();

    struct Case {
        const char* what;
        std::string bytes;
        BOOL result;
        std::vector<std::string> names;
    };
    std::string claimsMore = whole;
    // Only the lowest byte of the count changes, from 2 to 100, while two records follow.
    claimsMore[0] = 100;
    std::string negative = whole;
    negative.replace(0, 4, "\xFF\xFF\xFF\xFF");
    std::string noZero = whole;
    // Overwrites just the name field of the first record; the numbers after it stay whole, so the
    // next record is still found.
    noZero.replace(4, CGoNameList::kNameField, std::string(CGoNameList::kNameField, 'X'));
    const Case cases[] = {
        {"count cut short", whole.substr(0, 3), FALSE, {}},
        {"second record cut short", whole.substr(0, whole.size() - 1), FALSE, {"FIRST"}},
        {"count larger than the records", claimsMore, FALSE, {"FIRST", "SECOND"}},
        {"negative count", negative, TRUE, {}},
        {"name without its zero", noZero, TRUE, {std::string(511, 'X'), "SECOND"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomically(file_, c.bytes));
        // A new list for each case, since Load would add to the names of the case before.
        CGoNameList damaged;
        damaged.SetPath(file_);
        EXPECT_EQ(damaged.Load(), c.result) << c.what;
        EXPECT_EQ(NamesOf(damaged), c.names) << c.what;
    }

    CGoNameList missing;
    missing.SetPath(folder_.path() / "none.Hst");
    EXPECT_FALSE(missing.Load());
}

TEST_F(GoNameListTest, TheFileNamedBySettingsStaysInsideTheProgramFolder) {
    list_.Touch("FIND");
    EXPECT_TRUE(list_.SetPath(folder_.path(), "History.Hst"));
    EXPECT_EQ(list_.GetPath(), file_);
    EXPECT_TRUE(list_.Save());

    for (const char* name : {"../History.Hst", "/tmp/History.Hst", ""}) {
        // Seen from "sub", the first name leads to the history file saved above, so Load has to
        // fail although that file exists.
        EXPECT_FALSE(list_.SetPath(folder_.path() / "sub", name)) << name;
        EXPECT_TRUE(list_.GetPath().empty()) << name;
        EXPECT_FALSE(list_.Save()) << name;
        EXPECT_FALSE(list_.Load()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "sub"));
}

TEST_F(GoNameListTest, FillsTheFirstNamesIntoAComboBox) {
    QComboBox combo;
    EXPECT_FALSE(list_.FillComboBox(&combo, 12));
    EXPECT_EQ(combo.count(), 0);
    list_.Touch("C");
    list_.Touch("\xB8\xDE\xC0\xCF"); // "메일" (mail)
    list_.Touch("A");
    // With three names and a limit of two, the oldest, C, is left out.
    EXPECT_TRUE(list_.FillComboBox(&combo, 2));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "A");
    EXPECT_EQ(combo.itemText(1), QString::fromUtf8("메일"));
}

TEST_F(GoNameListTest, ImportsTheOldProfileEntriesUpToTheFirstEmptyOne) {
    // Set before the reset and before the application object exists, so that the entries written
    // below go under the test folder.
    setenv("LUMOWIN_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    platform::ResetRegistryForTests();
    {
        // ImportGoList asks AfxGetApp for the profile, so an application object must be alive
        // during the call. The block ends its life before the registry is reset again.
        CWinApp app("lumowin");
        app.SetRegistryKey("Orvane", "LumoWin");
        app.WriteProfileString("Go List", "GO LIST ENTRY 1", "FIND");
        app.WriteProfileString("Go List", "GO LIST ENTRY 2", "MAIL");
        app.WriteProfileString("Go List", "GO LIST ENTRY 3", "find");
        app.WriteProfileString("Go List", "GO LIST ENTRY 4", "CHAT");
        // Entry 5 is not written, so the import stops there and never reads this one.
        app.WriteProfileString("Go List", "GO LIST ENTRY 6", "AFTER.GAP");
        list_.Touch("DROPPED");
        list_.ImportGoList();
        // The list grows as FIND, then MAIL FIND, then FIND MAIL when "find" repeats the first
        // name, and last CHAT FIND MAIL.
        EXPECT_THAT(NamesOf(list_), ElementsAre("CHAT", "FIND", "MAIL"));
        EXPECT_EQ(list_.Find("FIND")->useCount, 2u);
    }
    platform::ResetRegistryForTests();
    unsetenv("LUMOWIN_REGISTRY_DIR");
}
