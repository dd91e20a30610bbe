// toolbar_rules_test.cpp: the chat toolbar's buttons and drop-down menu items by chat kind, room,
// audience seat, busy flag, room-list setting and report recording.
#include "controls/chat/toolbar_rules.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace chat_toolbar;

// Asks ButtonEnabled about each button from kCreate to kLeave, both included, and returns the
// enabled ones in ascending order.
std::vector<int> Enabled(const ToolbarState& state) {
    std::vector<int> buttons;
    for (int button = kCreate; button <= kLeave; ++button) {
        if (ButtonEnabled(button, state)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

// Builds the expected list by walking the same range in the same order as Enabled, so the two
// vectors compare equal whatever order the exceptions are given in.
std::vector<int> AllBut(std::initializer_list<int> off) {
    std::vector<int> buttons;
    for (int button = kCreate; button <= kLeave; ++button) {
        if (std::find(off.begin(), off.end(), button) == off.end()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

TEST(ChatToolbarRules, ButtonsFollowTheBusyFlagKindRoomAndSetting) {
    struct Case {
        const char* name;
        // The values stand in the order chat kind, sub-kind, in a room, audience, busy, room-list
        // setting, report recording. Those left out count as zero or false.
        ToolbarState state;
        std::vector<int> enabled;
    };
    // Setting 1 takes the next-page button away in the lobbies of kinds 0 and 3, while setting 2
    // leaves it enabled. Inside a room that button is off for every kind listed. The quiet lobby
    // also loses find and invite, and gets them back in a room.
    const Case cases[] = {
        {"busy disables even help and leave", {0, 0, true, false, true}, {}},
        {"general lobby", {0, 0, false}, AllBut({})},
        {"general room", {0, 0, true}, AllBut({kNextPage})},
        {"general lobby, room-list setting 1", {0, 0, false, false, false, 1}, AllBut({kNextPage})},
        {"quiet lobby", {1, 0, false}, AllBut({kFindRoom, kInvite, kNextPage})},
        {"quiet room", {1, 0, true}, AllBut({kNextPage})},
        {"club lobby", {2, 1, false}, AllBut({kNextPage})},
        {"live lobby, setting 2", {3, 0, false, false, false, 2}, AllBut({})},
        {"live lobby, setting 1", {3, 0, false, false, false, 1}, AllBut({kNextPage})},
        {"live room, audience", {3, 0, true, true}, AllBut({kInvite, kNextPage})},
        {"live room, stage", {3, 0, true, false}, AllBut({kNextPage})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Enabled(c.state), c.enabled);
    }
}

TEST(ChatToolbarRules, MenusOfferTheItemsOfTheChatKindAndRoom) {
    struct Case {
        const char* name;
        int menu;
        ToolbarState state;
        std::vector<int> enabled;
    };
    // Several rows set a flag that must have no effect. The quiet lobby is marked as recording but
    // offers no report item, and the live lobby is marked as audience but keeps 1855, because both
    // flags count only inside a room. The last two rows, an unknown kind and a number that is no
    // menu, expect an empty list.
    const Case cases[] = {
        {"find room, general", 1821, {0}, {1822, 1823, 1824, 1825, 1826, 1827}},
        {"find room, quiet", 1821, {1}, {1823, 1827}},
        {"find room, live", 1821, {3}, {1822, 1823, 1824, 1825, 1826, 1827, 1828}},
        {"commands, general lobby", 1831, {0}, {1832, 1833}},
        {"commands, general room",
         1831,
         {0, 0, true},
         {1832, 1833, 1834, 1835, 1836, 1837, 1838, 1839, 1840, 1841, 1842, kReportStart}},
        {"commands, reporting room",
         1831,
         {1, 0, true, false, false, 0, true},
         {1832, 1833, 1838, 1839, 1840, 1842, kReportEnd}},
        {"commands, quiet lobby", 1831, {1, 0, false, false, false, 0, true}, {1833}},
        {"commands, club room",
         1831,
         {2, 1, true},
         {1832, 1833, 1834, 1835, 1836, 1837, 1838, 1839, 1840, 1842, kReportStart}},
        {"commands, other club room",
         1831,
         {2, 0, true},
         {1832, 1833, 1835, 1836, 1837, 1838, 1839, 1840, 1842, kReportStart}},
        {"commands, audience", 1831, {3, 0, true, true}, {1832, 1833, 1842, 1843, 1844, kReportStart}},
        {"commands, live stage",
         1831,
         {3, 0, true, false},
         {1832, 1833, 1835, 1836, 1837, 1838, 1839, 1840, 1841, 1842, 1843, 1844, kReportStart}},
        {"search, general room", 1851, {0, 0, true}, {1852, 1853, 1854, 1855, 1856, 1857, 1858}},
        {"search, quiet room", 1851, {1, 0, true}, {1852, 1853, 1854, 1855, 1856, 1857}},
        {"search, club lobby", 1851, {2, 1, false}, {1852, 1853, 1854, 1855, 1856, 1857, 1859, 1860, 1861}},
        {"search, club room",
         1851,
         {2, 1, true},
         {1852, 1853, 1854, 1855, 1856, 1857, 1858, 1859, 1860, 1861}},
        {"search, audience", 1851, {3, 0, true, true}, {1852, 1853, 1854, 1856, 1857, 1859, 1860}},
        {"search, live lobby", 1851, {3, 0, false, true}, {1852, 1853, 1854, 1855, 1856, 1857, 1859, 1860}},
        {"settings, general lobby", 1871, {0}, {1872, 1873, 1874, 1875, 1876}},
        {"settings, quiet room", 1871, {1, 0, true}, {1872, 1873, 1874, 1876, 1877}},
        {"settings, club room", 1871, {2, 1, true}, {1873, 1874, 1876, 1877}},
        {"settings, audience", 1871, {3, 0, true, true}, {1875, 1876, 1877}},
        {"settings, live room", 1871, {3, 0, true, false}, {1872, 1873, 1874, 1875, 1876, 1877}},
        {"no menu of kind 4", 1821, {4}, {}},
        {"not a menu", 1801, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison depends on order, so the expected lists are written in ascending order to
        // match the sorted result.
        EXPECT_EQ(EnabledMenuItems(c.menu, c.state), c.enabled);
    }
}

} // namespace
