// prompt_voice_test.cpp: the prompt-sound switch and the wave file per event, against the platform's
// recording sink and a registry in a temporary folder.
#include "veskutil/prompt_voice.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/sound/silent_sink.h"
#include "platform/sound/tests/wave_files.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr char kKey[] = "Software\\Orvane\\LumoWin\\Prompt Voice";

// Points the registry at a temporary folder through the environment variable, then resets it, so
// no test touches the user's settings. The recording sink takes the place of a sound device, and
// PlayPromptVoice is judged by the lines it leaves there.
class PromptVoice : public ::testing::Test {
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
    TempFolder folder_;
    platform::SilentSoundSink sink_;
    // Must stay below folder_: members are initialised in the order they are declared, and this
    // one writes its file into that folder.
    const std::string memo_ = folder_.Write("VOICE/Memo.wav", wavetest::SilenceWave(100)).string();
};

TEST_F(PromptVoice, PlaysOnlyWhenSwitchedOnAndTheEventHasAFile) {
    struct Case {
        const char* use; // nullptr: no value
        const char* valueName;
        std::string path;
        bool plays;
    };
    // A missing or empty value counts as off, and so does one that begins with "0", even "0yes".
    // Other text such as "yes" is on. With the switch on, an empty path or one of 260 characters
    // still plays nothing.
    const Case cases[] = {
        {nullptr, "Memo Wave File", memo_, false},
        {"", "Memo Wave File", memo_, false},
        {"0", "Memo Wave File", memo_, false},
        {"0yes", "Memo Wave File", memo_, false},
        {"1", "Memo Wave File", memo_, true},
        {"yes", "Memo Wave File", memo_, true},
        {"1", "Enter Wave File", memo_, true},
        {"1", "Memo Wave File", "", false},
        {"1", "Memo Wave File", std::string(260, 'a'), false},
    };
    for (const Case& c : cases) {
        platform::ResetRegistryForTests();
        // With a null pointer the value is not written at all, which is a different case from
        // writing an empty string.
        if (c.use) {
            platform::WriteRegistryString(HKEY_CURRENT_USER, kKey, "Use", c.use);
        }
        platform::WriteRegistryString(HKEY_CURRENT_USER, kKey, c.valueName, c.path);
        sink_.Clear();
        PlayPromptVoice(c.valueName, 1);
        PlayPromptVoice("Leave Wave File", 1); // an event without a file plays nothing
        if (c.plays) {
            // Asks for exactly one line, so it also shows that the "Leave" event added nothing.
            EXPECT_THAT(sink_.Lines(), ::testing::ElementsAre("wave " + c.path + " async"))
                << (c.use ? c.use : "(none)") << " " << c.valueName;
        } else {
            EXPECT_THAT(sink_.Lines(), ::testing::IsEmpty())
                << (c.use ? c.use : "(none)") << " " << c.valueName;
        }
    }
}

} // namespace
