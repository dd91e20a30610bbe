// disk_space_check_test.cpp: the low-disk warning for the program's drive and the Windows folder's
// drive, one drive or two, against injected free space.
#include "app_fixture.h"

#include <gmock/gmock.h>

namespace {

// The recorded prompts are compared as whole strings, so each space, tab and line break here
// counts.
std::string OneDrive(const char* drive, int megabytes) {
    return std::string(" 하드 디스크 ") + drive +
           ":에 사용가능한 용량이 너무 작습니다.\n Veskaro98이 사용중에 오동작 할 수도 있습니다.\n 현재 "
           "사용가능 "
           "용량 \n\t\t " +
           drive + ": " + std::to_string(megabytes) + "M";
}

// Both drives print as "/" here, so just the order of the numbers tells them apart: the Windows
// drive comes first, then the program's.
std::string TwoDrives(int windowsMegabytes, int programMegabytes) {
    return " 하드 디스크 /:와 /에 사용가능한 용량이 너무 작습니다.\n Veskaro98이 사용중에 오동작 할 수도 "
           "있습니다.\n 현재 사용가능 용량 \n\t\t /: " +
           std::to_string(windowsMegabytes) + "M\n\t\t /: " + std::to_string(programMegabytes) + "M";
}

} // namespace

TEST_F(AppTest, LowDiskWarningFollowsTheFreeSpaceOfOneOrTwoDrives) {
    struct Case {
        const char* what;
        bool oneDrive;
        std::uint64_t windowsMegabytes;
        std::uint64_t programMegabytes;
        std::vector<std::string> expected;
    };
    // The limit lies between 29 MB, which warns, and 30 MB, which does not. The last case is far
    // above what 32 bits can hold in bytes, so a cut-off size would show up as a false warning.
    const Case cases[] = {
        {"one drive, 29 MB", true, 29, 29, {OneDrive("/", 29)}},
        {"one drive, 30 MB", true, 30, 30, {}},
        {"two drives, the Windows drive low", false, 29, 500, {OneDrive("/", 29)}},
        {"two drives, the program's drive low", false, 500, 3, {OneDrive("/", 3)}},
        {"two drives, both low", false, 5, 7, {TwoDrives(5, 7)}},
        {"two drives, 30 MB each", false, 30, 30, {}},
        {"more than 4 GB", true, 5000000, 5000000, {}},
    };
    for (const Case& c : cases) {
        fs::create_directories(root_ / "WINDOWS");
        freeMegabytes_[root_ / "WINDOWS"] = c.windowsMegabytes;
        freeMegabytes_[root_ / "BIN"] = c.programMegabytes;
        // Device 1 puts the Windows folder on the program's drive, device 2 on another.
        devices_[root_ / "WINDOWS"] = c.oneDrive ? 1 : 2;
        CLumoApp& app = MakeApp();
        app.SetRegistryKey("Orvane", "LumoWin");
        PresetString("Path", "ExeDir", (root_ / "BIN").string());
        // The old recorder has to be gone before the new one is built; the assignment alone would
        // build the new one first.
        prompts_.reset();
        prompts_ = std::make_unique<platform::PromptRecorder>();

        app.CheckDiskSpace();

        EXPECT_EQ(ShownTexts(), c.expected) << c.what;
    }
}

TEST_F(AppTest, ProgramFolderThatCannotBeExaminedCountsAsAnEmptyDrive) {
    CLumoApp& app = MakeApp();
    app.SetRegistryKey("Orvane", "LumoWin");
    fs::create_directories(root_ / "WINDOWS");
    // The folder is named but not created. Its space counts as 0 MB, below the limit, and the
    // one-drive text reports 0M.
    PresetString("Path", "ExeDir", (root_ / "MISSING").string());

    app.CheckDiskSpace();

    EXPECT_THAT(ShownTexts(), ::testing::ElementsAre(OneDrive("/", 0)));
}
