// patch_e2e_test.cpp: an update package on its way through the client and the patch program. A
// signed package (made by make_patch_package) waits in the download folder; the member quits the
// client, which starts Mendrun2; Mendrun2, a real child process with its prompts answered through
// the environment, applies it; the next start of the client creates the package's component.
#include "app_fixture.h"

#include "client/installer/tests/insctrl_ids.h"
#include "platform/com/module_loader.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "tests/support/test_paths.h"

#include <gmock/gmock.h>

namespace {

TEST_F(AppTest, APackageWaitingAtExitIsAppliedAndTheNextStartCreatesItsComponent) {
    const fs::path bin = fs::path(lumo::test::BinaryDir()) / "bin";
    Start();
    {
        std::unique_ptr<platform::ComObject> none;
        ASSERT_EQ(CoCreateInstance(kClsidInsCtrl, &none), REGDB_E_CLASSNOTREG);
    }

    // The package as the host leaves it in the download folder, and the installed patch program.
    // A release key pair of the package's own: its public half becomes the install's key.
    ASSERT_EQ(RunChild({(bin / "lumo_sign").string(), "keygen", (tmp_ / "update-key.sec").string(),
                        (tmp_ / "update-key.pub").string()}),
              0);
    WriteRootFile("package/INSCTRL.OCX", ReadFile(bin / "INSCTRL.so"));
    WriteRootFile("package.tim", "[Vesk98Patch]\nDate=199801010000\n[REGISTER]\nOCX=INSCTRL.OCX\n");
    ASSERT_EQ(RunChild({(bin / "make_patch_package").string(), (tmp_ / "update-key.sec").string(),
                        (bin / "patch_sfx").string(), (root_ / "package").string(),
                        (root_ / "package.tim").string(), (root_ / "DOWN").string()}),
              0);
    fs::copy_file(fs::path(lumo::test::StageRoot()) / "BIN" / "Mendrun2", root_ / "BIN" / "Mendrun2");

    // The member quits: the client starts the patch program and ends, letting go of the install.
    EXPECT_EQ(Stop(), 0);
    ASSERT_THAT(started_, testing::ElementsAre(root_ / "BIN" / "Mendrun2"));
    app_.reset();
    DrainEvents();
    const fs::path shown = tmp_ / "prompts.txt";
    EXPECT_EQ(RunChild({started_[0].string()}, {"QT_QPA_PLATFORM=offscreen", "LUMOWIN_PROMPT_REPLIES=",
                                                "LUMOWIN_PROMPT_RECORD=" + shown.string()}),
              0);
    EXPECT_EQ(ReadFile(shown).find("Veskaro 98"), 5u) << "the question first";
    EXPECT_EQ(ReadFile(root_ / "BIN" / "INSCTRL.OCX"), ReadFile(bin / "INSCTRL.so"));
    EXPECT_FALSE(fs::exists(root_ / "DOWN" / "VESK98_PATCH.EXE"));
    EXPECT_EQ(ReadFile(root_ / "DOWN" / "vesk98patch.log").rfind("===", 0), 0u);

    // The next start reads the registry the patch program wrote and creates the new component.
    platform::ResetRegistryForTests();
    Start();
    std::unique_ptr<platform::ComObject> object;
    ASSERT_EQ(CoCreateInstance(kClsidInsCtrl, &object), S_OK);
    Variant answer;
    ASSERT_EQ(platform::InvokeMethod(*object, kInsCtrlAnswer, &answer), S_OK);
    LONG value = 0;
    EXPECT_EQ(answer.Get(&value), S_OK);
    EXPECT_EQ(value, kInsCtrlAnswerValue);
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\orvane\\Mendrun2\\Date",
                                           "LastUpgrade Date"),
              "199801010000");
}

} // namespace
