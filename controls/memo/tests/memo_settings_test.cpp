// memo_settings_test.cpp: the messenger's settings in a registry of a temporary folder (defaults on
// the first start, a round trip, placements that cannot be used, scheme 0, the member's local
// groups) and the geometry of both layouts and the splitter.
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_layout.h"
#include "controls/memo/core/memo_settings.h"
#include "controls/memo/core/memo_texts.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using memo::LayoutRect;
using memo::MemoRect;
using memo::Rgb;

const MemoRect kWork{0, 0, 1024, 738};
const memo::SystemColours kSystem{Rgb(250, 250, 250), Rgb(10, 10, 10)};

// Each test gets a fixture object, and so a registry folder, of its own. The variable is set
// before the reset, so that registry use after it meets the new folder, and it is removed after
// the second reset. The folder is a member and so outlives TearDown.
class MemoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry_.path().c_str(), 1);
        platform::ResetRegistryForTests();
    }
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    TempFolder registry_;
};

TEST_F(MemoSettingsTest, TheFirstStartCreatesTheKeyAndTakesTheDefaults) {
    const memo::MemoSettings s = memo::LoadMemoSettings(kWork, kSystem);
    // Reading with the fallback "missing" and getting an empty string proves that loading wrote
    // the value; an absent value would give the fallback.
    EXPECT_EQ(
        platform::ReadRegistryString(HKEY_CURRENT_USER, memo::kMemoKey, memotext::kValueHeader, "missing"),
        "");
    EXPECT_EQ(s.scheme, 1);
    EXPECT_TRUE(s.largeIcons);
    EXPECT_TRUE(s.englishId);
    EXPECT_TRUE(s.autoAdd);
    EXPECT_FALSE(s.showTime);
    EXPECT_FALSE(s.autoKeep);
    EXPECT_EQ(s.background, kSystem.window);
    EXPECT_EQ(s.own, kSystem.windowText);
    EXPECT_EQ(s.other, Rgb(0, 64, 0));
    EXPECT_EQ(s.slotColours[0], Rgb(0, 0, 255));
    EXPECT_EQ(s.slotColours[11], Rgb(128, 64, 0));
    // Both placements are left, top, right and bottom edges. The list, 163 wide, touches the right
    // side of the work area at 1024 - 163 = 861. The messenger is 550 by 382, and its top is (738
    // - 382) / 2 = 178.
    EXPECT_EQ(s.listPlacement, (MemoRect{1024 - 163, 0, 1024, 290}));
    EXPECT_EQ(s.memoPlacement, (MemoRect{262, 178, 262 + 550, 178 + 382}));
    EXPECT_EQ(s.leadLine, 163);
}

TEST_F(MemoSettingsTest, SettingsComeBackAsSavedWithEdgesNotSizes) {
    memo::LoadMemoSettings(kWork, kSystem); // creates the key
    memo::MemoSettings s;
    s.header = "<<";
    s.footer = ">>";
    s.scheme = 2;
    s.largeIcons = false;
    s.englishId = false;
    s.autoAdd = false;
    s.showTime = true;
    s.autoKeep = true;
    s.background = Rgb(1, 2, 3);
    s.own = Rgb(4, 5, 6);
    s.other = Rgb(7, 8, 9);
    s.slotColours[5] = Rgb(9, 9, 9);
    s.memoPlacement = {100, 120, 700, 560};
    s.listPlacement = {800, 10, 990, 400};
    s.leadLine = 90; // raised to 163 when written
    s.away = "a/b|";
    s.recentFiles = "/x.txt|";
    memo::SaveMemoSettings(s);
    // The values named for width and height hold the right and bottom edges: 700 and 560, where
    // the sizes would be 600 and 440. Code that reads them as sizes would enlarge the window.
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, memo::kMemoKey, memotext::kValueMemoW, 0), 700u);
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, memo::kMemoKey, memotext::kValueMemoH, 0), 560u);

    const memo::MemoSettings back = memo::LoadMemoSettings(kWork, kSystem);
    EXPECT_EQ(back.header, "<<");
    EXPECT_EQ(back.footer, ">>");
    EXPECT_EQ(back.scheme, 2);
    EXPECT_FALSE(back.largeIcons);
    EXPECT_FALSE(back.englishId);
    EXPECT_FALSE(back.autoAdd);
    EXPECT_TRUE(back.showTime);
    EXPECT_TRUE(back.autoKeep);
    EXPECT_EQ(back.background, Rgb(1, 2, 3));
    EXPECT_EQ(back.own, Rgb(4, 5, 6));
    EXPECT_EQ(back.other, Rgb(7, 8, 9));
    EXPECT_EQ(back.slotColours[5], Rgb(9, 9, 9));
    EXPECT_EQ(back.memoPlacement, s.memoPlacement);
    EXPECT_EQ(back.listPlacement, s.listPlacement);
    EXPECT_EQ(back.leadLine, 163);
    EXPECT_EQ(back.away, "a/b|");
    EXPECT_EQ(back.recentFiles, "/x.txt|");
}

TEST_F(MemoSettingsTest, UnusablePlacementsAndSchemeZeroFallBack) {
    memo::LoadMemoSettings(kWork, kSystem);
    memo::MemoSettings s;
    // Under scheme 0 the stored colours do not count: the red and green saved here come back as
    // the system's text colour.
    s.scheme = 0;
    s.own = Rgb(255, 0, 0);
    s.slotColours.fill(Rgb(0, 255, 0));
    s.memoPlacement = {-900, -900, -400, -500}; // every corner off the work area
    s.listPlacement = {800, 10, 990, 400};
    memo::SaveMemoSettings(s);
    const memo::MemoSettings back = memo::LoadMemoSettings(kWork, kSystem);
    EXPECT_EQ(back.memoPlacement, (MemoRect{262, 178, 812, 560}));
    // The saved list placement lies inside the work area, yet it is replaced too: one unusable
    // placement sends both windows back to their defaults.
    EXPECT_EQ(back.listPlacement, (MemoRect{861, 0, 1024, 290}));
    EXPECT_EQ(back.own, kSystem.windowText);
    EXPECT_EQ(back.slotColours[3], kSystem.windowText);
    EXPECT_EQ(back.other, kSystem.windowText);
    EXPECT_EQ(back.background, kSystem.window);

    EXPECT_FALSE(memo::PlacementUsable({0, 0, 0, 0}, kWork));
    EXPECT_FALSE(memo::PlacementUsable({10, 10, 5, 50}, kWork));
    EXPECT_TRUE(memo::PlacementUsable({-100, -100, 10, 10}, kWork)); // one corner inside
}

TEST_F(MemoSettingsTest, LocalGroupsLiveUnderTheMemberOnlyForSafeIds) {
    EXPECT_EQ(memo::ReadLocalGroups("kim"), ""); // the key is created
    memo::WriteLocalGroups("kim", "$a|b|#|");
    EXPECT_EQ(memo::ReadLocalGroups("KIM"), "$a|b|#|");
    // A backslash would lead to another registry path, and an empty name would mean the parent
    // key. For such IDs a write is dropped without an error, and a read gives the empty string.
    for (const std::string& bad : {std::string("..\\x"), std::string("a\tb"), std::string("")}) {
        EXPECT_FALSE(memo::IsMemberKeyName(bad)) << bad;
        memo::WriteLocalGroups(bad, "x|");
        EXPECT_EQ(memo::ReadLocalGroups(bad), "");
    }
    EXPECT_EQ(memo::ReadMemberId("before"), "before");
    platform::WriteRegistryString(HKEY_CURRENT_USER, memo::kServicesKey, memotext::kValueMemberId, "lumo01");
    EXPECT_EQ(memo::ReadMemberId("before"), "lumo01");
}

TEST(MemoLayout, BothLayoutsPlaceTheirControls) {
    // Unlike a MemoRect, a LayoutRect holds a position and a size, so the tree's 161 and 265 are
    // its width and height.
    const memo::LayoutMap list = memo::IdListLayout(163, 290);
    EXPECT_EQ(list.at(memoid::kTree), (LayoutRect{1, 2, 161, 265}));
    EXPECT_EQ(list.at(memoid::kAddId), (LayoutRect{2, 271, 21, 20}));
    EXPECT_EQ(list.at(memoid::kRefuse), (LayoutRect{130, 271, 21, 20}));

    const memo::LayoutMap m = memo::MemoLayout(550, 382, 163, true);
    EXPECT_EQ(m.at(memoid::kTabs), (LayoutRect{4, 3, 543, 353}));
    EXPECT_EQ(m.at(memoid::kSend), (LayoutRect{116, 358, 70, 21}));
    EXPECT_EQ(m.at(memoid::kClose), (LayoutRect{476, 358, 70, 21}));
    EXPECT_EQ(m.at(memoid::kSplitter), (LayoutRect{163, 49, 2, 300}));
    // The controls right of the splitter start 5 past the lead line, 163 + 5 = 168, and end at 168
    // + 372 = 540.
    EXPECT_EQ(m.at(memoid::kRecipient).x, 168);
    EXPECT_EQ(m.at(memoid::kRecipient).w, 372);
    EXPECT_EQ(m.at(memoid::kList).h, 382 - memo::kListTop - 99);
    EXPECT_EQ(m.at(memoid::kMemoText), (LayoutRect{168, 301, 372, 48}));
    EXPECT_EQ(m.at(memoid::kTree), (LayoutRect{9, memo::kRecipientTop, 150, 382 - memo::kRecipientTop - 58}));
    EXPECT_EQ(m.at(memoid::kOneToOne), (LayoutRect{94, 326, 21, 20}));
    EXPECT_EQ(m.at(memoid::kTickerIcon).x, 508);
    EXPECT_EQ(m.at(memoid::kEndTab).x, 509);

    // A partner tab: the memo text spans the window; a lead line beyond W - 227 is held there.
    const memo::LayoutMap tab = memo::MemoLayout(550, 382, 400, false);
    EXPECT_EQ(tab.at(memoid::kMemoText), (LayoutRect{9, 301, 534, 48}));
    EXPECT_EQ(tab.at(memoid::kLabelRecipient).x, 10);
    // The lead line of 400 is over the limit of 550 - 227 = 323, so the splitter stands there.
    EXPECT_EQ(tab.at(memoid::kSplitter).x, 323);
    EXPECT_EQ(memo::TabListRect(550, 382), (LayoutRect{9, 86, 531, 197}));

    // At width 550 a drag is held between 163 and 330. The upper end is the drag's own and differs
    // from the 323 that the layout above uses.
    EXPECT_EQ(memo::DraggedLeadLine(100, 550), 163);
    EXPECT_EQ(memo::DraggedLeadLine(250, 550), 250);
    EXPECT_EQ(memo::DraggedLeadLine(400, 550), 330);
}

} // namespace
