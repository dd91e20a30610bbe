// panehost_fixture.h: the library's test fixture: a registry and a program folder of their own, the
// recording control modules copied in under the names of the files they stand in for, their state,
// and the prompts the library showed (each answered OK).
#pragma once

#include "libs/panehost/tests/recording_control.h"
#include "platform/com/tests/com_test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace panehosttest {

class PanehostTest : public comtest::ModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the recording module made as bin/recording/<built> into the program folder as <name>.
    std::filesystem::path Install(const std::string& built, const std::string& name);
    // Registers the module at that path (its DllRegisterServer).
    void Register(const std::filesystem::path& module);
    // The state of the module at that path (loaded until the test ends).
    RecordingState& State(const std::filesystem::path& module);
    // Whether the program id is in the class store.
    static bool IsRegistered(const std::string& progId);

    std::filesystem::path programFolder_;
    std::vector<std::string> prompts_;

private:
    std::vector<void*> loaded_;
};

} // namespace panehosttest
