// kill_test.cpp: Mendrun2 runs as a child process and is killed with SIGKILL after each durable
// journal record in turn, and at random moments; recovery then runs, by the next Mendrun2 or by the
// client's start-up code. Afterwards every file of the install root, the class registration and the
// patch date equal the old install or the new one, never a mix. The journal of a whole run, stopped
// at its commit mark, is compared with its expected lines.
#include "client/installer/ins_back.h"
#include "client/installer/ins_journal.h"
#include "patcher/tests/patch_fixture.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace patchtest {
namespace {

struct InstallState {
    std::map<std::string, std::string> files;
    std::string registeredModule;
    std::string date;
    bool operator==(const InstallState&) const = default;
};

class PatchKill : public PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        stash_ = folder_ / "stash";
        MakePackage({{"a.dll", "new a"},
                     {"z.zvs", "zvs"},
                     {"n.txt", "new folder"},
                     {"INSCTRL.OCX", ModuleBytes("new")},
                     {"NEWS.OCX", ModuleBytes("news")}},
                    "[Vesk98Patch]\nDate=199801010000\n"
                    "[UNREGISTER]\nOCX=INSCTRL.OCX\n"
                    "[WinDir]\nEnumDest=System\nSystem=a.dll\n"
                    "[Destination]\nEnumDest=ZVS\nZVS=z.zvs\n"
                    "[CRECOPY]\nEnumDest=NEW\nNEW=n.txt\n"
                    "[REGISTER]\nOCX=INSCTRL.OCX,NEWS.OCX\n");
        fs::rename(Down(), stash_);
    }

    // The old install, with the package waiting in DOWN; the registry read again from its files.
    void PrepareOldInstall() {
        platform::ResetRegistryForTests();
        for (const char* name :
             {"BIN", "WINDOWS", "ZVS", "NEW", "WorkTemp", "~~Back", "~~Back.jnl", "DOWN"}) {
            fs::remove_all(Folder(name));
        }
        fs::remove(folder_ / "classes_root.hive");
        fs::create_directories(Folder("WINDOWS/SYSTEM"));
        fs::create_directories(Folder("ZVS"));
        WriteFile(Folder("BIN/INSCTRL.OCX"), ModuleBytes("old"));
        ASSERT_EQ(CInsBack::RegisterServer(Folder("BIN/INSCTRL.OCX").string()), 1);
        WriteFile(Folder("WINDOWS/SYSTEM/a.dll"), "old a");
        WriteFile(Folder("NEW/old.txt"), "old folder");
        platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\orvane\\Mendrun2\\Date",
                                      "LastUpgrade Date", "199711011200");
        fs::copy(stash_, Down());
        platform::ResetRegistryForTests();
    }

    InstallState State() {
        platform::ResetRegistryForTests();
        return {Install(),
                platform::ReadRegistryString(
                    HKEY_CLASSES_ROOT, "CLSID\\{3B0E7C21-8D54-4F0A-A1E6-57C2D90B4E18}\\InprocServer32", ""),
                LastUpgradeDate()};
    }

    // Starts Mendrun2; stopAfter > 0 stops it once that many journal records are durable.
    pid_t StartPatcher(int stopAfter) {
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "LUMOWIN_PROMPT_REPLIES=",
                                        "LUMOWIN_JOURNAL_STOP_AFTER=" + std::to_string(stopAfter)};
        std::vector<char*> envp;
        for (char** e = environ; *e != nullptr; ++e) {
            envp.push_back(*e);
        }
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string program = (fs::path(lumo::test::StageRoot()) / "BIN" / "Mendrun2").string();
        char* argv[] = {program.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        return pid;
    }

    // Runs Mendrun2 to its end, or to its stop (then kills it): true when it was killed.
    bool RunUntilStopped(int stopAfter) {
        const pid_t pid = StartPatcher(stopAfter);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        if (!WIFSTOPPED(status)) {
            return false;
        }
        journal_ = ReadFile(Folder("~~Back.jnl"));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return true;
    }

    void Recover(bool byPatcher) {
        if (byPatcher) {
            RunUntilStopped(0);
        } else {
            platform::ResetRegistryForTests();
            EXPECT_NE(installer::RecoverInstall(root_), installer::Recovery::Failed);
        }
    }

    void ExpectOldOrNew(const std::string& when) {
        const InstallState now = State();
        EXPECT_TRUE(now == old_ || now == new_) << when;
        EXPECT_FALSE(fs::exists(Folder("~~Back.jnl"))) << when;
        EXPECT_FALSE(fs::exists(Folder("~~Back"))) << when;
        EXPECT_FALSE(fs::exists(Folder("WorkTemp"))) << when;
    }

    fs::path stash_;
    std::string journal_;
    InstallState old_;
    InstallState new_;
};

TEST_F(PatchKill, EveryKillEndsInTheOldOrTheNewInstall) {
    PrepareOldInstall();
    old_ = State();
    EXPECT_FALSE(RunUntilStopped(0));
    new_ = State();
    ASSERT_NE(old_, new_);
    ASSERT_EQ(new_.date, "199801010000");
    ASSERT_EQ(new_.registeredModule, Folder("BIN/NEWS.OCX").string());

    int records = 0;
    for (int stopAfter = 1;; ++stopAfter) {
        PrepareOldInstall();
        if (!RunUntilStopped(stopAfter)) {
            break;
        }
        records = stopAfter;
        Recover(stopAfter % 2 == 1);
        ExpectOldOrNew("killed after record " + std::to_string(stopAfter));
    }
    EXPECT_GE(records, 8);
    // The last stop came after the commit mark.
    std::string lines = journal_;
    for (const auto& [path, name] : {std::pair{root_.string(), std::string("$ROOT")},
                                     std::pair{folder_.string(), std::string("$REGISTRY")}}) {
        for (std::size_t at; (at = lines.find(path)) != std::string::npos;) {
            lines.replace(at, path.size(), name);
        }
    }
    EXPECT_EQ(lines, Golden("journal.jnl"));

    std::mt19937 random(72);
    for (int round = 0; round < 6; ++round) {
        PrepareOldInstall();
        const pid_t pid = StartPatcher(0);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 2500)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        Recover(round % 2 == 0);
        ExpectOldOrNew("killed at random, round " + std::to_string(round));
    }
}

} // namespace
} // namespace patchtest
