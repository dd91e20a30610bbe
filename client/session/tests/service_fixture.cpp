// service_fixture.cpp: the application, driver stand-in and library stand-in of the service
// manager's tests.
#include "client/session/tests/service_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/session_messages.h"
#include "client/shell/install_paths.h"
#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"

#include <QProcess>

// ASSERT_TRUE returns only from this function. A failed write marks the test as failed, but the
// calling test runs on.
void WriteBytes(const fs::path& file, const std::string& data) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::WriteFileAtomically(file, data));
}

// argv must hold at least the program at index 0; the arguments follow from index 1.
// QProcess::execute gives -2 for a program that cannot start and -1 for one that crashed, and both
// come back as -1.
int RunTool(const std::vector<std::string>& argv) {
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        arguments << QString::fromStdString(argv[i]);
    }
    const int status = QProcess::execute(QString::fromStdString(argv[0]), arguments);
    return status < 0 ? -1 : status;
}

void ServiceTest::SetUp() {
    AppTest::SetUp();
    // The recording driver has to be registered before Start, so that the frame's control is the
    // one RecordingStateOf can look into below.
    ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(RECORDING_DRIVER_MODULE)), S_OK);
    Start();
    frame_ = app_->GetMainFrame();
    manager_ = g_pServiceManager;
    ASSERT_NE(frame_, nullptr);
    driver_ = RecordingStateOf(frame_->m_wndLinkward.GetControl());
    ASSERT_NE(driver_, nullptr);
    // Start-up has already called the driver. Dropping those calls leaves a test with only the
    // commands it caused.
    driver_->calls.clear();
    manager_->SetFrameOps(&ops_);
}

void ServiceTest::TearDown() {
    // Either pointer can still be null when an assertion ended SetUp early. Otherwise the manager
    // lets go of the recorder and is reset while the application still runs.
    if (manager_) {
        manager_->SetFrameOps(nullptr);
        manager_->Reset();
    }
    if (app_) {
        Stop();
    }
    AppTest::TearDown();
}

fs::path ServiceTest::ProgramFolder() const {
    return manager_->GetProfileString("Path", "ExeDir", "");
}

void ServiceTest::InstallLibrary() {
    fs::create_directories(ProgramFolder());
    fs::copy_file(lumo::test::BuildPath(STAND_IN_PANEHOST_MODULE),
                  ProgramFolder() / install::kServiceWindowLibrary, fs::copy_options::overwrite_existing);
}

void ServiceTest::LoadLibrary() {
    InstallLibrary();
    ASSERT_TRUE(manager_->LoadServiceWndDll());
    // The loader hands out the module the manager loaded.
    void* module = platform::LoadLibrary((ProgramFolder() / install::kServiceWindowLibrary).string());
    auto stateOf = reinterpret_cast<StandInStateFn>(platform::GetProcAddress(module, "StandInStateOf"));
    ASSERT_NE(stateOf, nullptr);
    // state_ is null until this point, so TakeCalls may only be used after LoadLibrary.
    state_ = stateOf();
    *state_ = StandInState{};
}

// The whole call list is cleared, so driver calls other than host commands are lost here as well.
HostCommands ServiceTest::TakeHostCommands() {
    HostCommands commands;
    for (const DriverCall& call : driver_->calls) {
        if (call.msg == WM_HOSTCOMMAND) {
            commands.emplace_back(static_cast<char>(call.wParam), call.record);
        }
    }
    driver_->calls.clear();
    return commands;
}

std::vector<std::string> ServiceTest::TakeCalls() {
    return std::exchange(state_->calls, {});
}

std::string ServiceTest::LastPrompt() const {
    const std::vector<std::string> texts = ShownTexts();
    return texts.empty() ? std::string() : texts.back();
}
