// service_table_test.cpp: the version rule, the browser builds and the reading of a version's third
// number.
#include "libs/panehost/service_table.h"

#include <gtest/gtest.h>

namespace panehost {
namespace {

TEST(ServiceTable, VersionRule) {
    const struct {
        const char* version;
        const char* progId;
        bool passes;
    } cases[] = {
        {"98, 30, 0, 3", "BOARDKIT.BbsCtrl.3", true},
        {"98, 30, 0, 2", "BOARDKIT.BbsCtrl.3", false},
        {"97, 30, 0, 3", "BOARDKIT.BbsCtrl.3", false}, // no "98"
        {"  98,30,0,3  ", "BOARDKIT.BbsCtrl.3", true},
        {"98, 30, 40, 3", "HTML.HtmlCtrl.3", true},
        {"98, 30, 0, 1", "NAVIGATOR.NavigatorCtrl.1", true},
        {"98, 30, 0, a", "X.y.A", true}, // the last fields compare without case
        {"98", "X.Y.98", true},          // a text without commas is its own last field
        {"", "BOARDKIT.BbsCtrl.3", false},
        {"98, 30, 0, 3", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionPasses(c.version, c.progId), c.passes) << c.version << " / " << c.progId;
    }
}

TEST(ServiceTable, BrowserBuilds) {
    const struct {
        const char* version;
        int build;
        bool warn;
    } cases[] = {
        {"4.72.3110.0", 40, false},
        {"4.72.0", 30, false}, // not greater than the bound itself
        {"4.72.0.1", 40, false},
        {"4.70.1155", 30, true},
        {"4.70.1215", 30, false},
        {"5.00.2314", 40, false},
        {"", 30, true},
        {"\xB0\xA1", 40, false}, // bytes compare unsigned
    };
    for (const auto& c : cases) {
        bool warn = !c.warn;
        EXPECT_EQ(BrowserBuild(c.version, &warn), c.build) << c.version;
        EXPECT_EQ(warn, c.warn) << c.version;
    }
}

TEST(ServiceTable, ThirdVersionNumber) {
    EXPECT_EQ(ThirdVersionNumber("98, 30, 40, 3"), 40);
    EXPECT_EQ(ThirdVersionNumber("98,30,30,3"), 30);
    EXPECT_EQ(ThirdVersionNumber("98, 30, 40"), -1);
    EXPECT_EQ(ThirdVersionNumber("98 , 30, 40, 3"), -1); // as "%d,%d,%d,%d" reads it
    EXPECT_EQ(ThirdVersionNumber("1,2,99999999999999999999,4"), 2147483647);
    EXPECT_EQ(ThirdVersionNumber(""), -1);
}

TEST(ServiceTable, RowsByProgramId) {
    EXPECT_EQ(RowOfProgId("BOARDKIT.PdsCtrl.3"), 13);
    EXPECT_EQ(RowOfProgId("NAVIGATOR.NavigatorCtrl.1"), kRowNavigator);
    EXPECT_EQ(RowOfProgId("boardkit.pdsctrl.3"), -1);
    EXPECT_STREQ(kServiceTable[kRowTesuji].cabinet, "TESUJI9830.CAB");
}

} // namespace
} // namespace panehost
