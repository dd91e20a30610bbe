// modem_dialogs_test.cpp: the modem search over COM1 to COM9 (a scripted modem on virtual COM3, an
// echo-only device, no ports at all), the LAN settings of the current profile, and removing saved
// logins in the member-ID delete dialog.
#include "client/connect/connection_records.h"
#include "client/connect/modem/delete_id_dlg.h"
#include "client/connect/modem/lan_setup_dlg.h"
#include "client/connect/modem/modem_search_dlg.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_registry.h"
#include "platform/serial/port_names.h"
#include "platform/serial/virtual_port.h"
#include "platform/text/cp949.h"
#include "tests/modem/scripted_modem.h"
#include "tests/support/test_paths.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// Maps COMn to a virtual port of that name.
void MapPort(int n, const std::string& name) {
    // The value is named after the port and its data names the device, for instance "COM3" with
    // "virtual:search". A failing ASSERT here leaves only this helper, not the test that called
    // it.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
    const std::string device = "virtual:" + name;
    const std::string port = "COM" + std::to_string(n);
    // REG_SZ data includes its terminating zero, hence size() + 1.
    ASSERT_EQ(RegSetValueEx(key, port.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                            static_cast<DWORD>(device.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// A device that only echoes what it gets.
class EchoDevice {
public:
    // The thread starts inside the initializer list and uses pair_ and stop_ at once. Members are
    // initialized in the order of their declaration, so thread_ has to stay the last one.
    explicit EchoDevice(std::shared_ptr<platform::VirtualSerialPair> pair)
        : pair_(std::move(pair)), thread_([this] {
              while (!stop_) {
                  // The wait is limited to 20 ms so the loop looks at stop_ regularly and the
                  // destructor's join returns soon.
                  if (pair_->ModemWait(std::chrono::milliseconds(20))) {
                      const std::string bytes = pair_->ModemRead();
                      if (!bytes.empty()) {
                          pair_->ModemWrite(bytes, std::chrono::milliseconds(100));
                      }
                  }
              }
          }) {}
    ~EchoDevice() {
        // The flag must be set before the join, or the join would never return; destroying a
        // thread that is still joinable would end the program.
        stop_ = true;
        thread_.join();
    }

private:
    std::shared_ptr<platform::VirtualSerialPair> pair_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Gives each search its own registry and one virtual serial pair, and records prompts. A test
// decides with MapPort which COM number leads to the pair, and registers the pair under the name
// "search".
class ModemSearchTest : public TempRegistry {
protected:
    void TearDown() override {
        // The registered name outlives a test unless it is removed, so it goes before the next one
        // can find the old pair.
        platform::UnregisterVirtualSerialPair("search");
        TempRegistry::TearDown();
    }
    // Runs the search and records the ports shown.
    int Search(CModemSearchDlg& dialog) { return dialog.DoModal(); }

    std::shared_ptr<platform::VirtualSerialPair> pair_ = std::make_shared<platform::VirtualSerialPair>();
    platform::PromptRecorder prompts_;
};

// COM1 and COM2 are not mapped, so they fail to open and cost only the 300 ms step each. COM3
// opens, gets the reset command and answers, which ends the search before COM4.
TEST_F(ModemSearchTest, FindsTheModemOnCom3) {
    MapPort(3, "search");
    // Mapping and registration come before the search, which opens the ports as it reaches them.
    platform::RegisterVirtualSerialPair("search", pair_);
    lumotest::ScriptedModem modem(pair_);
    CModemSearchDlg dialog;
    EXPECT_EQ(Search(dialog), platform::IDOK);
    EXPECT_EQ(dialog.GetPort(), 3);
    EXPECT_EQ(dialog.GetPortText(), "COM3");
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    // "모뎀은 COM3 포트에 연결되어 있습니다"
    EXPECT_EQ(prompts_.Texts()[0], "\xB8\xF0\xB5\xA9\xC0\xBA COM3 \xC6\xF7\xC6\xAE\xBF\xA1 "
                                   "\xBF\xAC\xB0\xE1\xB5\xC7\xBE\xEE \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9");
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATZ"}));
    EXPECT_EQ(pair_->ComputerSettings().BaudRate, 9600u);
    // The dialog object still exists here, so it is SearchStep and not the destructor that closed
    // the port.
    EXPECT_FALSE(pair_->ComputerOpen()) << "the port is closed again";
}

// The device returns the reset command itself, which has bytes but no "OK", so an answer alone
// does not count. The search goes on through COM9 and leaves the port number at 10, while the text
// keeps the last port tried.
TEST_F(ModemSearchTest, AnEchoOnlyDeviceIsNoModem) {
    MapPort(2, "search");
    platform::RegisterVirtualSerialPair("search", pair_);
    EchoDevice echo(pair_);
    CModemSearchDlg dialog;
    EXPECT_EQ(Search(dialog), platform::IDOK);
    EXPECT_EQ(dialog.GetPort(), CModemSearchDlg::kNoModem);
    EXPECT_EQ(dialog.GetPortText(), "COM9");
    EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(ModemSearchTest, CancelEndsTheSearch) {
    CModemSearchDlg dialog;
    // Queued before DoModal because that call blocks until the dialog ends. With no port mapped,
    // COM1 fails at once and the 300 ms timer is pending at 100 ms, so the click meets the search
    // between two ports. The button named "2" is Cancel.
    QTimer::singleShot(100, &dialog, [&] { dialog.findChild<QPushButton*>("2")->click(); });
    EXPECT_EQ(Search(dialog), platform::IDCANCEL);
    EXPECT_LT(dialog.GetPort(), CModemSearchDlg::kNoModem);
}

// The dialogs work on the global profile and login lists, so the fixture replaces these before and
// after each test to keep the tests independent.
class ProfileDialogTest : public TempRegistry {
protected:
    void SetUp() override {
        TempRegistry::SetUp();
        TheProfileList() = ProfileList{};
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        profile->nNetwork = 1;
        // Method 1 is neither the script method, 2, nor the 0 stored for an unchecked box, so a
        // change by the dialog shows.
        profile->nLoginMethod = 1;
        profile->nTcpPort = 23;
        std::strcpy(profile->szHostAddress, "host.example");
        TheProfileList().profiles.push_back(std::move(profile));
    }
    void TearDown() override {
        TheProfileList() = ProfileList{};
        TheLoginList() = LoginList{};
        TempRegistry::TearDown();
    }
    // The reference is valid until TearDown replaces the list.
    CONNECTION_PROFILE& Profile() { return *TheProfileList().profiles[0]; }
};

// Covers digits followed by a letter, no digits at all, a letter in front, a plain number, and a
// run of eleven nines that passes 0x7FFFFFFF at its tenth digit and stays clamped there.
TEST_F(ProfileDialogTest, LanPortTakesTheLeadingDigits) {
    for (const auto& [text, port] : std::vector<std::pair<std::string, int>>{
             {"12a", 12}, {"", 0}, {"x1", 0}, {"2000", 2000}, {"99999999999", 0x7FFFFFFF}}) {
        EXPECT_EQ(CLanSetupDlg::ParsePort(text), port) << text;
    }
}

// Walks one dialog from loading to storing, then opens a second one on the stored profile. Widgets
// are found by their object names, which are the control ids.
TEST_F(ProfileDialogTest, LanDialogStoresIntoTheCurrentProfile) {
    CLanSetupDlg dialog("/scripts");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1235")->text(), "host.example");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1232")->text(), "23");
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("1163")->isChecked()) << "manual is not the script method";
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1261")->isEnabled());

    // click() toggles the box and emits clicked, which enables the browse button; setChecked would
    // leave it disabled.
    dialog.findChild<QCheckBox*>("1163")->click();
    EXPECT_TRUE(dialog.findChild<QPushButton*>("1261")->isEnabled());
    platform::FileOpenRequest asked;
    // The hook answers in place of the file dialog and keeps the request for the checks below. It
    // refers to the local variable asked, so it is taken out again right after the click.
    platform::SetFileOpenHook([&](QWidget*, const platform::FileOpenRequest& request) {
        asked = request;
        return std::optional<std::string>("/scripts/LOGIN.SCR");
    });
    dialog.findChild<QPushButton*>("1261")->click();
    platform::SetFileOpenHook({});
    EXPECT_EQ(asked.initialDir, "/scripts");
    EXPECT_EQ(asked.filter, "*.SCR|*.SCR|");
    dialog.findChild<QLineEdit*>("1235")->setText("10.0.0.2");
    // The trailing "x" shows that OK stores through ParsePort: 2001 is expected.
    dialog.findChild<QLineEdit*>("1232")->setText("2001x");
    dialog.OnOK();
    EXPECT_STREQ(Profile().szHostAddress, "10.0.0.2");
    EXPECT_EQ(Profile().nTcpPort, 2001);
    EXPECT_EQ(Profile().nLoginMethod, 2);
    EXPECT_STREQ(Profile().szScriptFile, "/scripts/LOGIN.SCR");

    CLanSetupDlg again("/scripts");
    // This dialog loaded method 2, so its box starts checked and the click unchecks it.
    again.findChild<QCheckBox*>("1163")->click();
    again.OnOK();
    EXPECT_EQ(Profile().nLoginMethod, 0) << "unchecking stores the automatic method";
}

TEST_F(ProfileDialogTest, LanDialogCancelStoresNothing) {
    CLanSetupDlg dialog("/scripts");
    dialog.findChild<QLineEdit*>("1235")->setText("other");
    // The typed address exists only in the edit, and reject() never copies it to the profile.
    dialog.reject();
    EXPECT_STREQ(Profile().szHostAddress, "host.example");
}

// Starts each test with three logins that are both in memory and saved, the last one selected.
class DeleteIdTest : public ProfileDialogTest {
protected:
    void SetUp() override {
        ProfileDialogTest::SetUp();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, services::kServicesKey, &key), ERROR_SUCCESS);
        RegCloseKey(key);
        TheLoginList() = LoginList{};
        for (const char* id : {"alpha", "beta", "gamma"}) {
            auto login = std::make_unique<SAVED_LOGIN>();
            std::strcpy(login->szMemberId, id);
            TheLoginList().logins.push_back(std::move(login));
        }
        // Saves while all three logins are in the list; the Cancel test gets them back from here.
        ASSERT_TRUE(SaveSelectedLogin());
        // Set after the save, so this selection is made in memory only.
        TheLoginList().nSelected = 2;
    }
    // Copies the member ids in list order, so a test can compare the whole list at once.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& login : TheLoginList().logins) {
            ids.emplace_back(login->szMemberId);
        }
        return ids;
    }
    platform::PromptRecorder prompts_;
};

// The rows go from three to one: deleting row 2 moves the selection to row 1, deleting row 0
// leaves "beta", and the third attempt is refused with the one recorded prompt. OK then stores the
// remaining row, 0, as the selected login.
TEST_F(DeleteIdTest, DeletingTheLastRowSelectsTheNewLastAndOneMustStay) {
    CDeleteIdDlg dialog;
    QListWidget* list = dialog.GetList();
    EXPECT_EQ(list->currentRow(), 2) << "the current login is selected";
    dialog.OnDelete();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    dialog.OnDelete();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"beta"}));
    dialog.OnDelete();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"beta"}));
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].caption, "INFO");
    dialog.OnOK();
    EXPECT_EQ(TheLoginList().nSelected, 0);
}

// Deleting takes effect in the global list at once, so two calls leave one login there. The full
// list after OnCancel therefore has to come from the saved copy.
TEST_F(DeleteIdTest, CancelReadsTheSavedLoginsAgain) {
    CDeleteIdDlg dialog;
    dialog.OnDelete();
    dialog.OnDelete();
    EXPECT_EQ(Ids().size(), 1u);
    dialog.OnCancel();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

// The dialogs are painted with grab() and not run. The search starts from its show event, so no
// port is opened here.
TEST_F(DeleteIdTest, Screenshots) {
    CDeleteIdDlg remove;
    CLanSetupDlg lan("/scripts");
    CModemSearchDlg search;
    for (auto [widget, name] : std::vector<std::pair<QWidget*, const char*>>{
             {&remove, "delete_id_dlg"}, {&lan, "lan_setup_dlg"}, {&search, "modem_search_dlg"}}) {
        widget->adjustSize();
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/") + name + ".png"))
            << name;
    }
}

} // namespace
