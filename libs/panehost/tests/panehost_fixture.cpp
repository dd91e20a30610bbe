// panehost_fixture.cpp: the library's test fixture.
#include "libs/panehost/tests/panehost_fixture.h"

#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/prompt.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace panehosttest {

// Gives each test an empty BIN folder and a hook that stores prompt texts and answers OK, so no
// dialog waits for a user. Install, Register and State then bring a recording module in, in that
// order.
void PanehostTest::SetUp() {
    ModuleTest::SetUp();
    programFolder_ = folder_ / "BIN";
    fs::create_directories(programFolder_);
    platform::SetPromptHook([this](const platform::PromptRequest& request) {
        prompts_.push_back(request.text);
        return platform::IDOK;
    });
}

// Releases the modules while the base fixture is still up, then removes the hook, which captures
// this object and must not outlive it.
void PanehostTest::TearDown() {
    for (void* module : loaded_) {
        platform::FreeLibrary(module);
    }
    platform::SetPromptHook({});
    ModuleTest::TearDown();
}

fs::path PanehostTest::Install(const std::string& built, const std::string& name) {
    const fs::path target = programFolder_ / name;
    fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / built, target,
                  fs::copy_options::overwrite_existing);
    return target;
}

void PanehostTest::Register(const fs::path& module) {
    ASSERT_EQ(platform::RegisterServer(module.string()), S_OK) << module;
}

// Each call loads the module again and stores the handle, so loads and releases balance even for a
// repeated path.
RecordingState& PanehostTest::State(const fs::path& module) {
    void* handle = platform::LoadLibrary(module.string());
    EXPECT_NE(handle, nullptr) << module;
    loaded_.push_back(handle);
    auto state =
        reinterpret_cast<RecordingControlStateFn>(platform::GetProcAddress(handle, "RecordingControlState"));
    return *state();
}

bool PanehostTest::IsRegistered(const std::string& progId) {
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(progId, &clsid));
}

} // namespace panehosttest
