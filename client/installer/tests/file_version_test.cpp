// file_version_test.cpp: CFileVersion on a module the build stamped, and on files without version
// information.
#include "client/installer/tests/installer_fixture.h"
#include "tests/support/test_paths.h"
#include "veskutil/fileversion.h"

#include <gtest/gtest.h>

namespace installertest {
namespace {

TEST(FileVersion, ReadsTheStampedModulesStringTable) {
    CFileVersion version;
    ASSERT_TRUE(version.Open(lumo::test::BuildPath(INSCTRL_MODULE)));
    EXPECT_EQ(version.QueryValue("ProductName"), "LumoWin");
    EXPECT_EQ(version.QueryValue("InternalName"), "INSCTRL");
    EXPECT_EQ(version.QueryValue("OriginalFilename"), "INSCTRL.so");
    EXPECT_FALSE(version.QueryValue("FileVersion").empty());
    EXPECT_EQ(version.QueryValue("Comments"), "");
}

TEST(FileVersion, FilesWithoutVersionInformationGiveEmptyValues) {
    CFileVersion version;
    EXPECT_EQ(version.QueryValue("FileVersion"), "");
    EXPECT_FALSE(version.Open("/nonexistent/INSCTRL.so"));
    EXPECT_EQ(version.QueryValue("FileVersion"), "");
    ASSERT_TRUE(version.Open(lumo::test::BuildPath(INSCTRL_MODULE)));
    // A failed Open forgets what an earlier one read.
    EXPECT_FALSE(version.Open(lumo::test::BuildPath(BADREG_MODULE)));
    EXPECT_EQ(version.QueryValue("ProductName"), "");
}

} // namespace
} // namespace installertest
