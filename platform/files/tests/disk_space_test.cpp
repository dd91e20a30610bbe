// disk_space_test.cpp: statvfs figures against the standard library's own query of the same folder.
#include "platform/files/disk_space.h"

#include "tests/support/temp_folder.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

TEST(DiskSpace, ReportsTheFileSystemHoldingAFolder) {
    TempFolder dir;
    auto space = GetDiskSpace(dir.path());
    ASSERT_TRUE(space);
    EXPECT_GT(space->available, 0u);
    EXPECT_LE(space->available, space->total);
    // Only the total is compared for equality, because other processes can change the free space
    // between the two queries.
    EXPECT_EQ(space->total, std::filesystem::space(dir.path()).capacity);
}

TEST(DiskSpace, MissingFolderGivesAnError) {
    TempFolder dir;
    std::error_code error;
    // The parent exists and only the last component is missing, so the error comes from the query
    // of that path.
    EXPECT_FALSE(GetDiskSpace(dir.path() / "missing", &error));
    EXPECT_EQ(error.value(), ENOENT);
}
