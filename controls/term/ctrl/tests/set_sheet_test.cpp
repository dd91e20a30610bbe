// set_sheet_test.cpp: the settings sheet offscreen: the pages start from the stored values, palette
// clicks pick colours (the margins pick nothing), OK writes what the pages hold, and the folder
// checks keep a missing folder from being stored. Screenshots of both pages.
#include "controls/term/ctrl/set_sheet.h"
#include "controls/term/settings/tests/map_profile.h"
#include "platform/prompt/folder_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace term {
namespace {

using test::MapProfile;

// Drives the settings sheet through its child widgets, which are found by numeric object names,
// and compares the profile before and after. The sheet takes its starting values when it is built,
// so a test fills the profile first, then edits the widgets and calls accept to save. Prompts go
// to a recorder, so a refused folder can be counted instead of waiting for a user.
class SetSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders exist, so a test that leaves them alone gets through the folder checks in
        // accept.
        profile.Set(kPathSection, "DownDir", down.path().string());
        profile.Set(kPathSection, "CapDir", capture.path().string());
    }
    template <typename T> T* Child(QWidget& parent, const char* name) {
        T* child = parent.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    MapProfile profile;
    TempFolder down;
    TempFolder capture;
    platform::PromptRecorder prompts;
};

TEST_F(SetSheetTest, PaletteClicksPickColoursAndOkStoresThem) {
    CSetSheet sheet(nullptr);
    auto* palette = Child<QWidget>(sheet, "5003");
    sheet.show();
    // The grid has four columns, and its rows are taken to have the same pitch. With a width of
    // 120 the pitch is (120 - 20) / 4 + 4 = 29, and cell(2, 3) aims at x = 2 + 58 + 14 = 74, y = 2
    // + 87 + 14 = 103.
    const int pitch = (palette->width() - 20) / 4 + 4;
    const auto cell = [&](int col, int row) {
        return QPoint(2 + col * pitch + pitch / 2, 2 + row * pitch + pitch / 2);
    };
    // A colour's number is row x 4 + column: column 2 of row 3 gives 14, and column 1 of row 0
    // gives 1.
    QTest::mouseClick(palette, Qt::LeftButton, {}, cell(2, 3));                   // text 14
    QTest::mouseClick(palette, Qt::RightButton, {}, cell(1, 0));                  // background 1
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(2 + 4 * pitch + 1, 5)); // right margin: nothing
    sheet.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_settings_colors.png"));
    sheet.accept();
    // The left click's colour is stored under BackGround and the right click's under ForeGround.
    // The margin click came last, so a 14 here also shows that it changed nothing.
    EXPECT_EQ(profile.Get(kTerminalSection, "BackGround"), "14");
    EXPECT_EQ(profile.Get(kTerminalSection, "ForeGround"), "1");
    EXPECT_EQ(profile.Get(kTerminalSection, "Font"), kGulimChe);
}

TEST_F(SetSheetTest, GeneralPageStartsFromTheStoredValuesAndWritesThem) {
    profile.Set(kTerminalSection, "AutoDown", "0");
    profile.Set(kTerminalSection, "Login Time", "45");
    CSetSheet sheet(nullptr);
    auto* tabs = sheet.findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    sheet.show();
    EXPECT_FALSE(Child<QCheckBox>(sheet, "1015")->isChecked());
    // The profile holds just the two folders, AutoDown and Login Time at this point, so a checked
    // 1088 pins a default of on.
    EXPECT_TRUE(Child<QCheckBox>(sheet, "1088")->isChecked());
    EXPECT_EQ(Child<QSpinBox>(sheet, "1163")->value(), 45);
    sheet.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_settings_general.png"));
    Child<QCheckBox>(sheet, "1166")->setChecked(false);
    Child<QSpinBox>(sheet, "1163")->setValue(90);
    sheet.accept();
    EXPECT_EQ(profile.Get(kTerminalSection, "AutoLogin"), "0");
    // This box was not touched, so the stored 0 has to come through the save unchanged.
    EXPECT_EQ(profile.Get(kTerminalSection, "AutoDown"), "0");
    EXPECT_EQ(profile.Get(kTerminalSection, "Login Time"), "90");
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(SetSheetTest, MissingFoldersAreNotStored) {
    struct Case {
        const char* name;
        bool downExists;
        bool captureExists;
        bool downStored;
        bool captureStored;
    };
    // The rows pin the order of the checks. A missing download folder ends the save before the
    // capture folder is stored, even a good one; a missing capture folder is noticed after the
    // download folder has been stored.
    const Case cases[] = {{"no download folder", false, true, false, false},
                          {"no capture folder", true, false, true, false},
                          {"both", true, true, true, true}};
    for (const Case& c : cases) {
        profile.Set(kPathSection, "DownDir", "old-down");
        profile.Set(kPathSection, "CapDir", "old-cap");
        profile.Set(kTerminalSection, "AutoExe", "1");
        CSetSheet sheet(nullptr);
        Child<QCheckBox>(sheet, "1016")->setChecked(false);
        Child<QLineEdit>(sheet, "1023")
            ->setText(c.downExists ? QString::fromStdString(down.path().string()) : "/no/such");
        Child<QLineEdit>(sheet, "1025")
            ->setText(c.captureExists ? QString::fromStdString(capture.path().string()) : "/no/such");
        // The recorder keeps its prompts from one case to the next, so each case compares against
        // the count taken just before accept.
        const std::size_t before = prompts.Shown().size();
        sheet.accept();
        EXPECT_EQ(profile.Get(kTerminalSection, "AutoExe"), "0") << c.name << ": check boxes first";
        EXPECT_EQ(profile.Get(kPathSection, "DownDir") != "old-down", c.downStored) << c.name;
        EXPECT_EQ(profile.Get(kPathSection, "CapDir") != "old-cap", c.captureStored) << c.name;
        EXPECT_EQ(prompts.Shown().size() - before, c.downStored && c.captureStored ? 0u : 1u) << c.name;
    }
}

TEST_F(SetSheetTest, BrowseStartsInTheHeldFolderAndFillsTheEdit) {
    std::string asked;
    platform::SetFolderHook(
        [&](QWidget*, const platform::FolderRequest& request) -> std::optional<std::string> {
            asked = request.initialDir;
            return capture.path().string();
        });
    CSetSheet sheet(nullptr);
    Child<QPushButton>(sheet, "1024")->click();
    EXPECT_EQ(asked, down.path().string());
    EXPECT_EQ(Child<QLineEdit>(sheet, "1023")->text().toStdString(), capture.path().string());
    // The hook refers to the local variable asked, so it is removed before that variable goes out
    // of scope.
    platform::SetFolderHook({});
}

} // namespace
} // namespace term
