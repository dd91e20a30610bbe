/*
 * Starts real programs to check that arguments arrive unchanged and that failures come back as 0,
 * then swaps in a recorder. A started program runs detached, so the first test polls for the file
 * it should create and does not wait for its exit. There is no fixture here, so the test that
 * replaces the starter has to put the real one back itself.
 */
#include "platform/files/program_starter.h"

#include "tests/support/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Gives up after about two seconds: 200 tries, 10 ms apart.
bool WaitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

TEST(ProgramStarterTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    TempFolder folder;
    const std::string name = "a;b $(x) `y` & c";
    const std::int64_t pid = platform::StartProgram({"touch", {name}, folder.path().string()});
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(WaitForFile(folder.path() / name));
    // A shell would have split the name at the semicolon and the ampersand, so exactly one entry
    // may exist.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ProgramStarterTest, AMissingOrEmptyProgramIsReportedAsAFailure) {
    EXPECT_EQ(platform::StartProgram({"/nonexistent/program", {}, {}}), 0);
    EXPECT_EQ(platform::StartProgram({"", {"x"}, {}}), 0);
}

TEST(ProgramStarterTest, AReplacedStarterSeesTheStartAndTheRealOneComesBack) {
    platform::ProgramStart seen;
    platform::SetProgramStarter([&](const platform::ProgramStart& start) {
        seen = start;
        return std::int64_t{42};
    });
    EXPECT_EQ(platform::StartProgram({"/nonexistent/program", {"one", "two"}, "/tmp"}), 42);
    EXPECT_EQ(seen.program, "/nonexistent/program");
    EXPECT_EQ(seen.arguments, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(seen.workingFolder, "/tmp");
    platform::SetProgramStarter({});
    EXPECT_EQ(platform::StartProgram({"/nonexistent/program", {}, {}}), 0);
}

} // namespace
