// app_fixture.cpp: the temporary install root and registry of the test program, and the fakes of the
// application's environment.
#include "app_fixture.h"
#include "tests/support/pump_until.h"

#include "client/shell/mainfrm.h"
#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>

// Gives each test its own install folder, registry and signing key, and builds the application on
// an environment whose disks, program starts and shutdown requests are members of the fixture.
// SetUp prepares folders, variables and keys, a test adds presets and files, then Start runs the
// application and Stop ends it. TearDown destroys what is left and removes the folder. DrainEvents
// separates these stages, so that work queued by one does not run in the next.
extern char** environ;

namespace {

// Ends in a backslash because the section name is appended directly.
constexpr char kProfileRoot[] = "Software\\Orvane\\LumoWin\\";

} // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    return lumo::test::PumpUntil(done, timeoutMs);
}

// Posts a message to a marker behind what is already queued and runs the loop until it arrives, or
// until PumpUntil's default time is over.
void DrainEvents() {
    struct Marker : MessageWindow {
        bool seen = false;
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
            seen = true;
            return 0;
        }
    } marker;
    marker.PostMessage(WM_NULL);
    PumpUntil([&] { return marker.seen; });
    // Objects released with deleteLater may wait for an outer event loop that a test does not
    // have, so their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppTest::SetUp() {
    // A start writes a hundred registry values, each saved and flushed to disk at once: on a
    // memory file system when there is one, that costs nothing.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "lumo-shell-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why it gets a writable string.
    tmp_ = mkdtemp(tmpl.data());
    root_ = tmp_ / "Lumo Root";
    fs::create_directories(root_ / "BIN");
    setenv("LUMOWIN_REGISTRY_DIR", (tmp_ / "registry").c_str(), 1);
    unsetenv("LUMOWIN_ROOT");
    platform::ResetRegistryForTests();

    // sodium_init returns 1 when it has already run, as in the second test of a process, so only
    // negative values are failures.
    ASSERT_GE(sodium_init(), 0);
    std::string publicKey(platform::kSignaturePublicKeyBytes, '\0');
    secretKey_.assign(platform::kSignatureSecretKeyBytes, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey_.data()));
    // The public half goes to a file named by the variable below; the secret half stays in the
    // fixture for Sign.
    ASSERT_TRUE(platform::WriteFileAtomically(tmp_ / "update-key.pub", platform::KeyFileText(publicKey)));
    setenv("LUMOWIN_SIGNATURE_KEY", (tmp_ / "update-key.pub").c_str(), 1);

    sink_ = std::make_unique<platform::SilentSoundSink>();
    prompts_ = std::make_unique<platform::PromptRecorder>();
}

void AppTest::TearDown() {
    // The application goes first, while the prompt recorder, the sound sink and the temporary
    // registry still exist.
    app_.reset();
    DrainEvents();
    CoFreeUnusedLibraries();
    prompts_.reset();
    sink_.reset();
    platform::ResetRegistryForTests();
    unsetenv("LUMOWIN_REGISTRY_DIR");
    unsetenv("LUMOWIN_SIGNATURE_KEY");
    std::error_code ec;
    // With the error code passed, a failed removal does not throw out of TearDown.
    fs::remove_all(tmp_, ec);
}

// The path, arguments and screen size are copied now, so later changes reach only the next
// application. The callbacks read the fixture's members at each call, so disk figures can change
// while one runs; they capture this, so the application must not outlive the fixture.
CLumoApp::Environment AppTest::MakeEnvironment() {
    CLumoApp::Environment env;
    env.programPath = root_ / "BIN" / "VESK98";
    env.arguments = arguments_;
    env.screenSize = screen_;
    env.driveInfo = [this](const fs::path& folder) -> std::optional<DriveInfo> {
        if (!fs::exists(folder)) {
            return std::nullopt;
        }
        const auto device = devices_.find(folder);
        const auto free = freeMegabytes_.find(folder);
        // Shifting by 20 turns megabytes into bytes: the default 500 becomes 524,288,000.
        return DriveInfo{device == devices_.end() ? 1 : device->second,
                         (free == freeMegabytes_.end() ? 500 : free->second) << 20};
    };
    env.startProgram = [this](const fs::path& program) {
        started_.push_back(program);
        return true;
    };
    env.requestShutdown = [this] { ++shutdownRequests_; };
    return env;
}

// Ends an earlier application and its queued events first, so that a test can start a second one
// on the same root and registry.
CLumoApp& AppTest::MakeApp() {
    app_.reset();
    DrainEvents();
    app_ = std::make_unique<CLumoApp>(MakeEnvironment());
    return *app_;
}

CLumoApp& AppTest::Start() {
    CLumoApp& app = MakeApp();
    // EXPECT rather than ASSERT, which can only be used in a function returning void.
    EXPECT_TRUE(app.InitInstance());
    // What the start posted runs, as the program's event loop runs it first: without the login
    // pictures in the install root, the connect dialog reports them missing and ends here.
    DrainEvents();
    return app;
}

// Needs an application made before. The object itself stays until TearDown or the next MakeApp.
int AppTest::Stop() {
    if (CMainFrame* frame = app_->GetMainFrame()) {
        frame->SendMessage(WM_CLOSE);
    }
    DrainEvents();
    return app_->ExitInstance(0);
}

fs::path AppTest::WriteRootFile(const std::string& relative, const std::string& data) {
    const fs::path file = root_ / relative;
    EXPECT_TRUE(platform::WriteFileAtomically(file, data));
    return file;
}

std::string AppTest::ReadFile(const fs::path& file) {
    std::string data;
    platform::ReadWholeFile(file, data);
    return data;
}

void AppTest::PresetString(const std::string& section, const std::string& name, const std::string& value) {
    ASSERT_TRUE(platform::WriteRegistryString(HKEY_CURRENT_USER, kProfileRoot + section, name, value));
}

void AppTest::PresetDword(const std::string& section, const std::string& name, DWORD value) {
    ASSERT_TRUE(platform::WriteRegistryDword(HKEY_CURRENT_USER, kProfileRoot + section, name, value));
}

void AppTest::CopyConnectPictures(const fs::path& stagedImages) {
    static constexpr const char* kPictures[] = {"LOGIN.BMP",   "CONNECT1.BMP", "CONNECT2.BMP", "CONNECT3.BMP",
                                                "CANCEL1.BMP", "CANCEL2.BMP",  "CANCEL3.BMP",  "SETUP1.BMP",
                                                "SETUP2.BMP",  "SETUP3.BMP",   "login_an.gif"};
    fs::create_directories(root_ / "IMAGE");
    // copy_file throws when a picture is missing from the staged folder, which fails the test.
    for (const char* name : kPictures) {
        fs::copy_file(stagedImages / name, root_ / "IMAGE" / name, fs::copy_options::overwrite_existing);
    }
}

// The signature covers the file's bytes as they are now, so a file changed afterwards must be
// signed again.
void AppTest::Sign(const fs::path& file) {
    const std::string data = ReadFile(file);
    std::string signature(platform::kSignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                         reinterpret_cast<const unsigned char*>(secretKey_.data()));
    fs::path target = file;
    // Appended after the existing extension: a.dll gives a.dll.sig.
    target += ".sig";
    ASSERT_TRUE(platform::WriteFileAtomically(target, signature));
}

std::vector<std::string> AppTest::ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& request : prompts_->Shown()) {
        texts.push_back(platform::Cp949ToUtf8(request.text));
    }
    return texts;
}

// Takes its strings by value because posix_spawn wants writable char pointers; the vectors must
// not change once those are collected.
int RunChild(std::vector<std::string> argv, std::vector<std::string> environment) {
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    // Copies the current environment, including the registry folder and key that SetUp put there,
    // so the child works on the same test data.
    for (char** e = environ; *e != nullptr; ++e) {
        env.push_back(*e);
    }
    for (std::string& e : environment) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0 ||
        waitpid(pid, &status, 0) < 0) {
        return -1;
    }
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
