// profile_list_test.cpp: the profile list as the profiles dialog changes it: the row texts, adding
// up to the list's capacity, deleting (never the last profile), the service-name check, the stored
// number list and the number texts of the dialogs.
#include "client/connect/profiles/phone_numbers.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/tests/profiles_fixture.h"

#include <gtest/gtest.h>

using ProfileListTest = ProfilesTest;

// Checks the functions that work on the profile list and its texts directly, without opening a
// dialog. The list tests change the global profile list through the fixture and look at both its
// content and nSelected, because an operation has to keep the two in step. The number and text
// tests need no fixture: they pass strings in and compare the result, with the weight on cut,
// empty and oversized input.
TEST_F(ProfileListTest, RowTextsFollowTheNetworkType) {
    struct Case {
        ProfileFields fields;
        std::array<std::string, 4> cells;
    };
    // The cells are name, number, host and port. The dial-up row leaves out its host although one
    // is set, and the LAN row drops its number and outside line and shows TCP port 23 in place of
    // the COM port and speed.
    const Case cases[] = {
        {{"dial", 0, 0, "9", "1234", 2, 56000, "host"}, {"dial", "9,1234", "", "COM2/56000"}},
        {{"plain", 0, 0, "", "1234", 1, 9600}, {"plain", "1234", "", "COM1/9600"}},
        {{"lan", 1, 0, "9", "1234", 3, 56000, "10.0.0.1", 23}, {"lan", "", "10.0.0.1", "23"}},
        {{"ppp", 2, 0, "", "0142", 4, 115200, "ppp.host"}, {"ppp", "0142", "ppp.host", "COM4/115200"}},
    };
    for (const Case& c : cases) {
        Add(c.fields);
        EXPECT_EQ(ProfileRowTexts(*TheProfileList().profiles.back()), c.cells) << c.fields.name;
    }
}

TEST_F(ProfileListTest, AddingStopsAtTheListsCapacity) {
    Add({"first"});
    ASSERT_TRUE(AppendDefaultProfile(TheProfileList()));
    EXPECT_EQ(TheProfileList().Count(), 2);
    EXPECT_EQ(TheProfileList().nSelected, 1) << "the new profile is current";
    EXPECT_EQ(At(1).nBaudRate, 56000) << "with the defaults";

    while (TheProfileList().Count() < ProfileList::kMaxProfiles) {
        Add({"more"});
    }
    // Set away from the ends so that a change would show. OnAdd returns at once when the list is
    // full and restores nothing, so a refused append must leave count and selection alone.
    TheProfileList().nSelected = 5;
    EXPECT_FALSE(AppendDefaultProfile(TheProfileList()));
    EXPECT_EQ(TheProfileList().Count(), ProfileList::kMaxProfiles);
    EXPECT_EQ(TheProfileList().nSelected, 5);
}

TEST_F(ProfileListTest, DeletingKeepsOneProfileAndASelectionInTheList) {
    Add({"a"});
    Add({"b"});
    Add({"c"});
    TheProfileList().nSelected = 1;
    ASSERT_TRUE(DeleteSelectedProfile(TheProfileList()));
    EXPECT_STREQ(At(1).szServiceName, "c") << "the next profile moves up into the place";
    EXPECT_EQ(TheProfileList().nSelected, 1);

    // This deletes "c" at row 1, the last row. Index 1 would now lie past the end, so the
    // selection drops to 0.
    ASSERT_TRUE(DeleteSelectedProfile(TheProfileList()));
    EXPECT_EQ(TheProfileList().nSelected, 0) << "deleting the last row selects the new last";
    EXPECT_STREQ(At(0).szServiceName, "a");

    EXPECT_FALSE(DeleteSelectedProfile(TheProfileList()));
    EXPECT_EQ(TheProfileList().Count(), 1);
}

TEST_F(ProfileListTest, ServiceNamesAreComparedByteForByteAgainstTheOthers) {
    Add({"Veskaro 접속"});
    Add({"LAN"});
    // Stored names are CP949 bytes, so the name to compare has to be converted first.
    const std::string korean = platform::Utf8ToCp949("Veskaro 접속");
    // The index names the profile being edited, which is left out of the comparison: row 1
    // collides with row 0, while row 0 may keep its own name.
    EXPECT_TRUE(IsServiceNameTaken(TheProfileList(), 1, korean));
    EXPECT_FALSE(IsServiceNameTaken(TheProfileList(), 0, korean)) << "its own name";
    EXPECT_FALSE(IsServiceNameTaken(TheProfileList(), 1, platform::Utf8ToCp949("veskaro 접속")))
        << "letter case counts";
    EXPECT_FALSE(IsServiceNameTaken(TheProfileList(), 1, ""));
}

// A number counts once its bar is reached, so "tail" is dropped. Empty entries are skipped without
// using up one of the three places: "|1||2|" still gives both numbers.
TEST(PhoneList, AtMostThreeNonEmptyNumbersEachEndedByItsBar) {
    EXPECT_EQ(SplitPhoneList("1|2|3|4|"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(SplitPhoneList("|1||2|"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(SplitPhoneList("1|tail"), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(SplitPhoneList("").empty());
}

TEST(NumberTexts, LeadingDigitsOrZero) {
    struct Case {
        const char* text;
        int value;
    };
    // A leading blank is skipped and a minus sign is kept. A number too large for an int stops at
    // 2147483647 and does not wrap round.
    const Case cases[] = {
        {"23", 23}, {"12a", 12}, {"", 0}, {"abc", 0}, {" 7", 7}, {"-3", -3}, {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
    }
}

TEST(FieldTexts, CutBetweenCharactersAndZeroFilled) {
    char field[5];
    // Filled with x so that the final zero must come from SetProfileText and cannot have been
    // there before.
    std::memset(field, 'x', sizeof field);
    // "ab" takes 2 bytes and each syllable 2 more. With the first syllable that is 4 plus the
    // closing zero, exactly 5; the second is left out whole, not cut in half.
    SetProfileText(field, platform::Utf8ToCp949("ab한글"));
    EXPECT_EQ(std::string(field, sizeof field), std::string("ab\xC7\xD1\0", 5))
        << "the second syllable does not fit";
}
