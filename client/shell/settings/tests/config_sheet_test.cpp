// config_sheet_test.cpp: the settings sheet as a whole over a temporary profile: its pages and
// buttons, OK writing only the pages that were shown, Cancel writing nothing, a picture of every
// page; and the wizard sheet's Back button and button font.
#include "client/shell/settings/config_set_sheet.h"
#include "client/shell/settings/config_wizard.h"
#include "client/shell/settings/page_controls.h"
#include "client/shell/settings/tests/settings_fixture.h"
#include "platform/prompt/prompt.h"
#include "tests/support/test_paths.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

// The caption is given as Korean double-byte text, two bytes a syllable, while the window title is
// compared with UTF-8 text. The title check therefore also covers the conversion the sheet makes
// on the way to Qt.
constexpr char kCaption[] = "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4"; // 환경설정

class ConfigSheetTest : public SettingsTest {};

TEST_F(ConfigSheetTest, SixPagesInOrderWithOkAndCancelOnly) {
    // The third argument is the zero-based page the sheet opens on: 2 here, which GetActiveIndex
    // confirms before any page is switched.
    CConfigSetSheet sheet(kCaption, nullptr, 2);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8("환경설정"));
    const std::vector<std::pair<UINT, const char*>> pages = {{141, "글꼴"},     {142, "멀티미디어"},
                                                             {143, "검색도구"}, {152, "파일전송 디렉토리"},
                                                             {235, "메일"},     {247, "채널"}};
    // This asserts rather than expects, because the loops below use six fixed indices on the
    // sheet's pages and tabs.
    ASSERT_EQ(sheet.GetPageCount(), 6);
    auto* tabs = sheet.findChild<QTabBar*>();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sheet.GetPage(i)->GetTemplateId(), pages[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(pages[static_cast<std::size_t>(i)].second));
    }
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_NE(sheet.GetButton(platform::IDOK), nullptr);
    EXPECT_NE(sheet.GetButton(platform::IDCANCEL), nullptr);
    // A null button means the sheet never made it, so Apply and Help are absent, not merely
    // disabled.
    EXPECT_EQ(sheet.GetButton(ID_APPLY_NOW), nullptr);
    EXPECT_EQ(sheet.GetButton(IDHELP), nullptr);

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    // Each page must be active before the grab, since the picture is of the whole sheet. File
    // names count from 1, so index 0 is saved as settings-page-1.png.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(sheet.SetActivePage(i));
        EXPECT_TRUE(sheet.grab().save(dir + QStringLiteral("/settings-page-%1.png").arg(i + 1)));
    }
    sheet.PressButton(PSBTN_CANCEL);
}

TEST_F(ConfigSheetTest, OkWritesOnlyThePagesShown) {
    // The value is seeded without its suffix, so that the "1F" found after OK proves the page
    // wrote it back.
    app_.WriteProfileString("Prompt Voice", "Use", "1");
    app_.WriteProfileString("Path", "DownDir", "/lumo/DOWN");
    CConfigSetSheet sheet(kCaption, nullptr, 1);
    // Opening on index 1 and then activating index 5 makes these the two pages shown. Indices 0,
    // 2, 3 and 4 are never visited, and the checks at the end rely on that.
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(sheet.SetActivePage(5));
    sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(sheet.GetResult(), platform::IDOK);
    EXPECT_EQ(Profile("Prompt Voice", "Use"), "1F") << "a '1' is kept as \"1F\"";
    EXPECT_EQ(Profile("TTS", "UseTTS"), "0F");
    // An empty string differs from "<missing>": the value was written, with nothing in it.
    EXPECT_EQ(Profile("SingBox Image", "ImagePath"), "");
    // The default of 7 is neither on nor off, so a value that was not written could not pass for
    // 1.
    EXPECT_EQ(app_.GetProfileInt("Channel", "Use", 7), 1u);
    // Pages never shown write nothing.
    EXPECT_EQ(Profile("List Font", "FACENAME"), "<missing>");
    EXPECT_EQ(Profile("Web Browser", "Tool"), "<missing>");
    // UpDir is checked because DownDir was seeded above and would exist whether or not its page
    // wrote.
    EXPECT_EQ(Profile("Path", "UpDir"), "<missing>");
    EXPECT_EQ(Profile("MailHead", "HeadWord"), "<missing>");
}

TEST_F(ConfigSheetTest, CancelAfterChangesLeavesTheProfile) {
    app_.WriteProfileString("Web Browser", "Tool", "/usr/bin/firefox");
    app_.WriteProfileInt("Channel", "Use", 0);
    CConfigSetSheet sheet(kCaption);
    // DoModal blocks until the sheet closes, so the clicks are queued beforehand and run inside
    // its event loop. Capturing by reference holds because DoModal returns before the locals go
    // out of scope.
    QTimer::singleShot(0, &sheet, [&] {
        // Every page is shown first, so Cancel is tested with all six having had their chance to
        // write. The loop ends on index 5, the channel page, whose box is clicked next.
        for (int i = 0; i < 6; ++i) {
            sheet.SetActivePage(i);
        }
        PageItem<QCheckBox>(&sheet.m_channelConf, CChannelConf::IDC_SHOWCHANNEL)->click();
        sheet.SetActivePage(2);
        PageItem<QCheckBox>(&sheet.m_dirConf, CDirConf::IDC_USEBROWSER)->click();
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(Profile("Web Browser", "Tool"), "/usr/bin/firefox");
    EXPECT_EQ(app_.GetProfileInt("Channel", "Use", 7), 0u);
    EXPECT_EQ(Profile("List Font", "FACENAME"), "<missing>");
    EXPECT_EQ(Profile("Prompt Voice", "Use"), "<missing>");
}

// A page that asks for both Back and Next each time it becomes active, overriding whatever state
// the sheet gave the buttons before.
class WizardPage : public CPropertyPage {
public:
    explicit WizardPage(UINT id) : CPropertyPage(id) { setFixedSize(300, 200); }
    BOOL OnSetActive() override {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        return TRUE;
    }
};

TEST_F(ConfigSheetTest, WizardStartsWithBackDisabledAndPagesSwitchIt) {
    WizardPage first(228);
    WizardPage second(146);
    CConfig sheet("");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(sheet.GetButton(ID_WIZBACK)->isEnabled()) << "the first page's own buttons came after";
    sheet.EnableBackButton(FALSE);
    EXPECT_FALSE(sheet.GetButton(ID_WIZBACK)->isEnabled());
    sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    // Arriving on the second page ran its OnSetActive, which enabled Back again, so it has to be
    // disabled once more before the press.
    sheet.EnableBackButton(FALSE);
    sheet.PressButton(PSBTN_BACK);
    EXPECT_EQ(sheet.GetActivePage(), &second) << "a disabled Back does nothing";
    sheet.EnableBackButton(TRUE);
    sheet.PressButton(PSBTN_BACK);
    EXPECT_EQ(sheet.GetActivePage(), &first);
    EXPECT_EQ(sheet.GetButton(ID_WIZNEXT)->font(), QApplication::font())
        << "no connect dialog: the default font";
    sheet.PressButton(PSBTN_CANCEL);
    EXPECT_EQ(sheet.GetResult(), platform::IDCANCEL);
}

TEST_F(ConfigSheetTest, WizardDisablesBackWhenItsWindowIsMade) {
    // A plain page asks for no wizard buttons, so what is seen here is the state the sheet itself
    // sets. With WizardPage the same button ends up enabled.
    CPropertyPage page(228);
    CConfig sheet("");
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create());
    EXPECT_FALSE(sheet.GetButton(ID_WIZBACK)->isEnabled());
    sheet.PressButton(PSBTN_CANCEL);
}

} // namespace
