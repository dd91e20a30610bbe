// service_manager_test.cpp: the service manager's start-up operations against a temporary program
// folder and registry: the version file, the Go table path and the prompt-sound switch.
#include "client/session/service_manager.h"
#include "client/shell/winapp.h"

#include "platform/files/atomic_file.h"
#include "platform/registry/registry.h"
#include "platform/sound/silent_sink.h"
#include "platform/sound/tests/wave_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// These tests need no frame: a bare manager works on an application object whose profile points
// into a temporary folder. Members are constructed before SetUp runs, so the manager must not
// depend on the profile values in its constructor.
class ServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs this writable string and not
        // a temporary path.
        std::string tmpl = (fs::temp_directory_path() / "lumo-session-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        // The registry folder is set before the reset, and both come before the first profile
        // write, so the values land in this test's own folder.
        setenv("LUMOWIN_REGISTRY_DIR", (dir_ / "registry").c_str(), 1);
        platform::ResetRegistryForTests();
        app_.SetRegistryKey("Orvane", "LumoWin");
        app_.WriteProfileString("Path", "ExeDir", (dir_ / "BIN").c_str());
        app_.WriteProfileString("Version", "VersionFileName", "Version.Ini");
        fs::create_directories(dir_ / "BIN");
    }
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
        fs::remove_all(dir_);
    }

    std::string Read(const fs::path& file) {
        std::string data;
        platform::ReadWholeFile(file, data);
        return data;
    }

    fs::path dir_;
    CWinApp app_{"lumowin"};
    CServiceManager manager_;
};

} // namespace

TEST_F(ServiceManagerTest, VersionFileGivesItsFirstFourBytesOrGetsTheDefault) {
    struct Case {
        const char* what;
        std::optional<std::string> before;
        std::string version;
        std::string after;
    };
    // A missing file and an empty one are separate cases, hence the optional. With fewer than four
    // bytes, as in "12", the file is rewritten with the default 9820. With four or more, the first
    // four are the version and the file stays as it was, "\r\nrest" included.
    const Case cases[] = {
        {"missing", std::nullopt, "9820", "9820"},
        {"empty", std::string(), "9820", "9820"},
        {"two bytes", std::string("12"), "9820", "9820"},
        {"four bytes", std::string("9905"), "9905", "9905"},
        {"longer", std::string("9906\r\nrest"), "9906", "9906\r\nrest"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / "BIN" / "Version.Ini";
        // Each case leaves a file behind, which would spoil the "missing" case if the order
        // changed.
        fs::remove(file);
        if (c.before) {
            ASSERT_TRUE(platform::WriteFileAtomically(file, *c.before));
        }
        EXPECT_TRUE(manager_.ReadVersionFile()) << c.what;
        EXPECT_EQ(manager_.GetLocalVersion(), c.version) << c.what;
        EXPECT_EQ(Read(file), c.after) << c.what;
    }
}

TEST_F(ServiceManagerTest, VersionFileThatCanBeNeitherOpenedNorCreatedFails) {
    app_.WriteProfileString("Path", "ExeDir", (dir_ / "NO SUCH FOLDER").c_str());
    EXPECT_FALSE(manager_.ReadVersionFile());
    app_.WriteProfileString("Path", "ExeDir", (dir_ / "BIN").c_str());
    // A folder with the file's name makes opening and creating fail even though the program folder
    // exists.
    fs::create_directories(dir_ / "BIN" / "Version.Ini");
    EXPECT_FALSE(manager_.ReadVersionFile()) << "a folder in its place";
}

TEST_F(ServiceManagerTest, VersionWriteOverwritesTheStartWithoutTruncating) {
    const fs::path file = dir_ / "BIN" / "Version.Ini";
    // An empty version is refused before the file is touched, so not even an empty file appears.
    EXPECT_FALSE(manager_.WriteVersionFile(""));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(manager_.WriteVersionFile("9907"));
    EXPECT_EQ(Read(file), "9907");
    ASSERT_TRUE(platform::WriteFileAtomically(file, "9820\r\nrest"));
    // The owner's write permission is taken away, and the next write still has to succeed. It
    // replaces four bytes, turning "9820\r\nrest" into "9911\r\nrest".
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(manager_.WriteVersionFile("9911"));
    EXPECT_EQ(Read(file), "9911\r\nrest");
    EXPECT_TRUE(manager_.ReadVersionFile());
    EXPECT_EQ(manager_.GetLocalVersion(), "9911");
}

TEST_F(ServiceManagerTest, GoTablePathJoinsProgramFolderGroupAndFileName) {
    app_.WriteProfileString("GoEntry", "GoEntryFileName", "Go.Ini");
    manager_.LoadGoEntryPath();
    EXPECT_EQ(manager_.m_strGoEntryFile, (dir_ / "BIN" / "Go.Ini").string());
    // The group goes straight in front of the file name with no separator: "VIP" and "Go.Ini" give
    // "VIPGo.Ini". With an empty group the plain name is left.
    manager_.m_strUserGroupType = "VIP";
    manager_.LoadGoEntryPath();
    EXPECT_EQ(manager_.m_strGoEntryFile, (dir_ / "BIN" / "VIPGo.Ini").string());
}

TEST_F(ServiceManagerTest, PromptSoundsPlayOnlyWhileSwitchedOn) {
    const auto bytes = wavetest::SilenceWave(40);
    const fs::path wave = dir_ / "VOICE" / "Login.Wav";
    ASSERT_TRUE(platform::WriteFileAtomically(wave, std::string(bytes.begin(), bytes.end())));
    platform::SilentSoundSink sink;
    // The first character decides: "1F" and "1" play, while "F1" stays silent although it contains
    // a 1. An empty or missing value counts as off.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false}, {"0F", false}, {"1F", true}, {"", false}, {"1", true}, {"F1", false},
    };
    for (const auto& [use, plays] : cases) {
        if (use) {
            app_.WriteProfileString("Prompt Voice", "Use", use);
        } else {
            // A null value removes the entry, which is how the missing case is made.
            app_.WriteProfileString("Prompt Voice", "Use", nullptr);
        }
        // The sink keeps its lines from case to case, so without this a silent case after a
        // playing one would still count 1.
        sink.Clear();
        manager_.PlayPromptWave(wave.string(), TRUE);
        EXPECT_EQ(sink.Lines().size(), plays ? 1u : 0u) << (use ? use : "missing");
    }
}
