// host_road_fixture.h: the road every end-to-end session test starts on: the application pointed
// at the test host through its first-start settings, started, and logged in through the connect
// dialog; the real navigator's nodes clicked and Go names typed into the Go box as the member does;
// the host's notice boxes read and closed as they open; the recording modules a test puts into the
// program folder loaded for their state and freed once the application is gone.
#pragma once

#include "client/connect/connect_dlg.h"
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/tests/app_fixture.h"
#include "client/shell/widgets/text_edit.h"
#include "controls/linkward/tests/host_process.h"
#include "libs/panehost/service_wnd.h"
#include "platform/com/module_loader.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// The test host's login of a session whose menu the navigator shows (host_menu.py's "serve_menu"
// serves the rest): the opening of a script, a step follows.
inline constexpr char kMenuSessionLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

// A request's text (with its closing zero) as the test host prints it, in hexadecimal.
inline std::string HostHex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text + '\0') {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

// What a recording module keeps (libs/panehost/tests/recording_control.h); declared only, since some
// road tests have recording controls of their own by the same names.
struct RecordingState;

class HostRoadTest : public AppTest {
protected:
    void TearDown() override {
        noticeCloser_.stop();
        if (app_) {
            Stop();
            app_.reset();
        }
        FreeLoadedModules();
        unsetenv("LUMOWIN_SERVICE_HOST");
        unsetenv("LUMOWIN_SERVICE_PORT");
        AppTest::TearDown();
    }

    // The install step a fresh install runs (every staged module registers itself), with the
    // recording navigator standing in for the staged one: it registers itself from the program
    // folder when the service-window library checks it.
    void RegisterModulesWithRecordingNavigator() {
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        ASSERT_EQ(platform::UnregisterServer(lumo::test::StagedModule("NAVIGATOR.OCX")), S_OK);
    }
    // A fresh start's LAN profile names the test host; the application starts.
    void StartFor(const linktest::TestHost& host) {
        setenv("LUMOWIN_SERVICE_HOST", "127.0.0.1", 1);
        setenv("LUMOWIN_SERVICE_PORT", std::to_string(host.port).c_str(), 1);
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
    }
    // The member logs in through the connect dialog; the login must be done within 20 s.
    void ConnectAndWait(linktest::TestHost& host, const char* member = "lumo01",
                        const char* password = "test") {
        CConnectDlg* dialog = frame_->GetConnectDlg();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("1196")->setEditText(member);
        dialog->findChild<CTextEdit*>("1197")->SetText(password);
        dialog->findChild<QPushButton*>(QString::number(CConnectDlg::IDC_CONNECT))->click();
        ASSERT_TRUE(PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; }, 20000))
            << host.Diagnostics();
    }
    // The service-window library and the recording navigator in the program folder.
    void InstallLibraryWithRecordingNavigator() {
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        std::filesystem::create_directories(programFolder_);
        std::filesystem::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                                   programFolder_ / install::kServiceWindowLibrary);
        std::filesystem::copy_file(std::filesystem::path(lumo::test::BinaryDir()) / "bin" / "recording" /
                                       "NAVIGATOR.OCX",
                                   programFolder_ / "NAVIGATOR.OCX");
    }
    // A staged control module (NAME.OCX) and its resource folder, when it has one, in the program
    // folder, as an install puts them.
    void InstallModule(const std::string& name) {
        namespace fs = std::filesystem;
        fs::copy_file(lumo::test::StagedModule(name + ".OCX"), programFolder_ / (name + ".OCX"));
        const fs::path resources = fs::path(lumo::test::StageRoot()) / "BIN" / "res" / name;
        if (fs::exists(resources)) {
            fs::create_directories(programFolder_ / "res");
            fs::copy(resources, programFolder_ / "res" / name, fs::copy_options::recursive);
        }
    }
    // The staged pictures and sounds in the install's image and voice folders.
    void CopyPicturesAndSounds() {
        namespace fs = std::filesystem;
        for (const char* folder : {"IMAGE", "VOICE"}) {
            const fs::path target =
                app_->GetProfileString("Path", folder == std::string("IMAGE") ? "ImageDir" : "VoiceDir", "");
            fs::create_directories(target);
            fs::copy(fs::path(lumo::test::StageRoot()) / folder, target,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
    }
    // The real navigator (NAVIGATOR.OCX, its picture and the service-window library) in the program
    // folder, where the library finds it after the login.
    void PutNavigatorInProgramFolder() {
        namespace fs = std::filesystem;
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_ / "res" / "NAVIGATOR");
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary, fs::copy_options::skip_existing);
        fs::copy_file(lumo::test::StagedModule("NAVIGATOR.OCX"), programFolder_ / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("res/NAVIGATOR/bitmap-201.png"),
                      programFolder_ / "res" / "NAVIGATOR" / "bitmap-201.png");
    }
    // `scripts/run`'s session: the real navigator and the staged modules named in the program
    // folder, the member logged in and the host's notice boxes closed as they open.
    void LogInToThePresetSession(linktest::TestHost& host, std::initializer_list<const char*> modules) {
        StartFor(host);
        PutNavigatorInProgramFolder();
        for (const char* module : modules) {
            InstallModule(module);
        }
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    // The navigator's menu node of a page, and its tree and tree item, once they are there.
    CMenuItem* NavigatorNode(const char* page) {
        CNavigatorProxy* navigator = frame_->GetNavigatorProxy();
        CMenuItem* top = navigator ? navigator->GetTopMenu() : nullptr;
        return top ? top->FindItemByPageName(page) : nullptr;
    }
    QTreeWidget* NavigatorTree() { return frame_->GetNavigatorBar().findChild<QTreeWidget*>("300"); }
    QTreeWidgetItem* NavigatorItem(const char* page) {
        CMenuItem* node = NavigatorNode(page);
        return node ? static_cast<QTreeWidgetItem*>(node->m_hTreeItem) : nullptr;
    }
    void NavigatorMouse(QEvent::Type type, QTreeWidgetItem* item) {
        QTreeWidget* tree = NavigatorTree();
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &event);
    }
    void ClickNode(QTreeWidgetItem* item) {
        NavigatorMouse(QEvent::MouseButtonPress, item);
        NavigatorMouse(QEvent::MouseButtonRelease, item);
    }
    void DoubleClickNode(QTreeWidgetItem* item) {
        ClickNode(item);
        NavigatorMouse(QEvent::MouseButtonDblClick, item);
        NavigatorMouse(QEvent::MouseButtonRelease, item);
    }
    // The member opens a service as a member does: its node in the navigator's tree, once the
    // session's menu shows it and nothing holds the frame, double-clicked.
    void OpenFromNavigator(linktest::TestHost& host, const char* page) {
        ASSERT_TRUE(
            PumpUntil([&] { return NavigatorTree() != nullptr && NavigatorItem(page) != nullptr; }, 20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([] { return !g_pServiceManager->IsBusy(); }, 20000)) << host.Diagnostics();
        DoubleClickNode(NavigatorItem(page));
    }
    // The member types a Go name into the Go box and presses Enter.
    void TypeGo(const std::string& name) {
        QLineEdit* edit = frame_->GetToolBar().m_wndGoBox.lineEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled()) << "the Go box is greyed";
        edit->clear();
        for (const char c : name) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
            QCoreApplication::sendEvent(edit, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
    }
    void CloseNoticesAsTheyOpen() {
        QObject::connect(&noticeCloser_, &QTimer::timeout, [this] {
            if (auto* notice = dynamic_cast<CHostNoticeDlg*>(QApplication::activeModalWidget())) {
                notices_.push_back(platform::Cp949ToUtf8(notice->m_strText));
                notice->reject();
            }
        });
        noticeCloser_.start(10);
    }

    // The state a recording module in the program folder keeps; the module stays loaded until
    // FreeLoadedModules.
    RecordingState& RecordingStateOf(const char* module) {
        void* handle = platform::LoadLibrary((programFolder_ / module).string());
        EXPECT_NE(handle, nullptr);
        loaded_.push_back(handle);
        return *reinterpret_cast<RecordingState* (*)()>(
            platform::GetProcAddress(handle, "RecordingControlState"))();
    }
    // Only once the application, and the controls it made from them, are gone.
    void FreeLoadedModules() {
        for (void* module : loaded_) {
            platform::FreeLibrary(module);
        }
        loaded_.clear();
    }

    CMainFrame* frame_ = nullptr;
    std::filesystem::path programFolder_;
    std::vector<void*> loaded_;
    QTimer noticeCloser_;
    std::vector<std::string> notices_;
};
