// viewer_ctrl_test.cpp: the viewer control as the main view meets it: VIEWER.so registered and
// created by class id in a recording host, opening files by kind with the open-with dialog answered
// on the event loop, the file dialog and message boxes answered through the prompt hooks, and
// programs and documents recorded instead of started. Programs run only with a valid signature.
#include "controls/viewer/viewer_interface.h"
#include "modal_steps.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/files/document_opener.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/registry.h"
#include "platform/signature/signature.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

using namespace std::string_literals;
using viewertest::Child;
using viewertest::WhenModal;

constexpr UINT kViewerId = 32913;

// Finds the picture window among the application's top-level widgets by its object name, since the
// control does not hand it out. Hidden windows are passed over, and null means that none is
// showing.
QWidget* PictureWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "201" && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Counts by the same test as PictureWindow, so that a reused window (one) can be told from a
// second window opened beside it (two).
int PictureWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->objectName() == "201" && widget->isVisible();
    }
    return count;
}

// Hosts the control with its surroundings replaced: profile values come from the host, file
// dialogs take queued answers, and started programs and opened documents are only recorded. Each
// test has its own key pair, so a file passes the signature check only after Sign.
class ViewerCtrlTest : public comtest::ModuleTest {
protected:
    // The order matters: the class must be registered before the host can create it by class id,
    // and the key, profile and hooks are in place before the control exists, so nothing it does
    // can reach the real ones.
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_GE(sodium_init(), 0);
        ASSERT_EQ(platform::RegisterServer(comtest::ModulePath("VIEWER")), S_OK);
        // libsodium writes raw bytes of fixed length into these buffers, so both are given their
        // full size first. The secret key is a member because Sign needs it later.
        std::string publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
        secretKey_.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey_.data()));
        const auto keyFile = root.Write("key.pub", platform::KeyFileText(publicKey));
        setenv("LUMOWIN_SIGNATURE_KEY", keyFile.c_str(), 1);
        // ExeDir is the BIN folder, so its parent, the temporary folder itself, is the install
        // root for the control's checks.
        host.profile[{"Path", "ExeDir"}] = (root.path() / "BIN").string();
        host.profile[{"Path", "DownDir"}] = (root.path() / "DOWN").string();
        std::filesystem::create_directories(root.path() / "BIN");
        platform::SetProgramStarter([this](const platform::ProgramStart& start) {
            started.push_back(start);
            return std::int64_t{99};
        });
        platform::SetDocumentOpener([this](const std::string& path) {
            opened.push_back(path);
            return std::int64_t{98};
        });
        previousHook_ = platform::SetFileOpenHook([this](QWidget*, const platform::FileOpenRequest& request) {
            fileRequests.push_back(request);
            std::optional<std::string> answer;
            // Each file dialog uses up one answer from the front. With none left it returns no
            // value, which the control takes as a cancelled dialog.
            if (!fileAnswers.empty()) {
                answer = fileAnswers.front();
                fileAnswers.erase(fileAnswers.begin());
            }
            return answer;
        });
        ASSERT_EQ(host.Create(CLSID_ViewerCtrl, QRect(), false), S_OK);
    }
    // The control goes first, while the hooks it may call are still there. The hooks hold a
    // pointer to this fixture, so they must be taken out before it is destroyed.
    void TearDown() override {
        host.Destroy();
        // Objects released with deleteLater would otherwise wait for an event loop that does not
        // run again in this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetFileOpenHook(previousHook_);
        platform::SetProgramStarter({});
        platform::SetDocumentOpener({});
        unsetenv("LUMOWIN_SIGNATURE_KEY");
        ModuleTest::TearDown();
    }

    // Writes BMP data whatever the name says and creates the DOWN folder if needed. The full path
    // is returned, ready for Open.
    std::string Picture(const std::string& name) {
        QImage image(80, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const auto path = root.path() / "DOWN" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
        return path.string();
    }
    // Signs the file's whole content and stores the detached signature beside it, as
    // "setup.exe.sig" for "setup.exe". The file must lie inside root, because Write is given a
    // path relative to it. Content changed afterwards needs a new signature.
    void Sign(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), {});
        std::string signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                             reinterpret_cast<const unsigned char*>(secretKey_.data()));
        root.Write(std::filesystem::relative(file, root.path()).string() + ".sig", signature);
    }
    BOOL Open(const std::string& name, short force) {
        const Variant result = host.Call(dispidViewerOpen, name, force);
        // The value -1 remains if the call yields no number, and so matches neither TRUE nor
        // FALSE.
        int value = -1;
        result.Get(&value);
        return value;
    }
    // Counts only the closed notice sent to target 2, so other messages from the control do not
    // disturb the numbers.
    size_t DialogClosedNotices() const {
        size_t count = 0;
        for (const auto& sent : host.sent) {
            count += sent.target == 2 && sent.msg == WM_FILEDLGCLOSED;
        }
        return count;
    }

    TempFolder root;
    lumo::test::ServiceControlHost host{kViewerId};
    platform::PromptRecorder prompts;
    std::vector<platform::ProgramStart> started;
    std::vector<std::string> opened;
    std::vector<platform::FileOpenRequest> fileRequests;
    std::vector<std::string> fileAnswers;

private:
    std::string secretKey_;
    platform::FileOpenHook previousHook_;
};

TEST_F(ViewerCtrlTest, AnEmptyNameAsksForAFileAndTellsTheHostTheDialogClosed) {
    // No answer is queued, so the dialog counts as cancelled. Open still returns TRUE, and the
    // host is told all the same.
    EXPECT_EQ(Open("", 0), TRUE);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].title, platform::Utf8ToCp949("Lumora 뷰어 - 파일 열기"));
    EXPECT_EQ(fileRequests[0].initialDir, (root.path() / "DOWN").string());
    EXPECT_EQ(fileRequests[0].fileName, "*.*");
    EXPECT_EQ(DialogClosedNotices(), 1u);

    fileAnswers = {root.Write("DOWN/read me.txt", "text").string()};
    // The chosen text file leads on to the open-with dialog, and cancelling that one (button 2)
    // gives FALSE. This separates the two kinds of cancelling.
    WhenModal([](QDialog& dialog) { Child<QPushButton>(dialog, 2)->click(); });
    EXPECT_EQ(Open("", 0), FALSE);
    EXPECT_EQ(DialogClosedNotices(), 2u);

    // A missing file leads to the file dialog without the notice.
    EXPECT_EQ(Open((root.path() / "DOWN/gone.txt").string(), 0), TRUE);
    EXPECT_EQ(fileRequests.size(), 3u);
    EXPECT_EQ(DialogClosedNotices(), 2u);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ViewerCtrlTest, APictureOpensInThePictureWindowWhichIsReused) {
    const std::string first = Picture("one.bmp");
    const std::string second = Picture("Two.BMP");
    WhenModal([](QDialog& dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, 203)->isChecked());
        EXPECT_FALSE(Child<QPushButton>(dialog, 3)->isEnabled());
        Child<QPushButton>(dialog, 1)->click();
    });
    EXPECT_EQ(Open(first, 0), TRUE);
    ASSERT_NE(PictureWindow(), nullptr);
    EXPECT_EQ(PictureWindow()->windowTitle().toStdString(), first);

    // A force other than 0 goes straight to the picture window without the open-with dialog, so no
    // modal steps are queued here.
    EXPECT_EQ(Open(second, 1), TRUE);
    EXPECT_EQ(PictureWindows(), 1);
    EXPECT_EQ(PictureWindow()->windowTitle().toStdString(), second);

    // Closed by the member, it goes; the next picture makes a new one.
    PictureWindow()->close();
    // The first call delivers the posted closed message, on which the control drops its window.
    // The second carries out any deferred deletes that are left.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PictureWindows(), 0);
    EXPECT_EQ(Open(first, 1), TRUE);
    EXPECT_EQ(PictureWindows(), 1);
}

TEST_F(ViewerCtrlTest, TheMediaPlayerIsOfferedWhileItExistsAndRunsOnlySigned) {
    const std::string song = root.Write("DOWN/-song.MP3", "ID3").string();
    WhenModal([](QDialog& dialog) {
        EXPECT_FALSE(Child<QCheckBox>(dialog, 208)->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(dialog, 208)->isEnabled());
        Child<QPushButton>(dialog, 2)->click();
    });
    // FALSE is also what a launched player returns, so the result alone proves little; the tests
    // look at the recorded starts and prompts as well.
    EXPECT_EQ(Open(song, 0), FALSE);

    // The file is written in lower case while the control looks for "Glimmer.Exe", which covers
    // the search without regard to case.
    const auto player = root.Write("BIN/glimmer.exe", "player");
    WhenModal([](QDialog& dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, 208)->isChecked());
        Child<QPushButton>(dialog, 1)->click();
    });
    EXPECT_EQ(Open(song, 0), FALSE);
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], platform::Utf8ToCp949("실행할 수 없는 프로그램입니다."));

    // Nothing but the signature changes between the two attempts, so it alone decides whether the
    // player starts.
    Sign(player);
    WhenModal([](QDialog& dialog) { Child<QPushButton>(dialog, 1)->click(); });
    EXPECT_EQ(Open(song, 0), FALSE);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, player.string());
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{song}); // absolute: never read as an option
}

// For a program file the dialog offers only to run it: the program field is empty and the pick
// button and the three boxes are off. Open returns FALSE both times, so the refusal shows in the
// empty start list and the single prompt.
TEST_F(ViewerCtrlTest, AProgramFileRunsItselfOnlyWithAValidSignature) {
    const auto program = root.Write("DOWN/SETUP.EXE", "program");
    const auto runOnce = [&] {
        WhenModal([](QDialog& dialog) {
            for (int id : {202, 3, 203, 208, 206}) {
                EXPECT_FALSE(Child<QWidget>(dialog, id)->isEnabled()) << id;
            }
            EXPECT_TRUE(Child<QLineEdit>(dialog, 202)->text().isEmpty());
            Child<QPushButton>(dialog, 1)->click();
        });
        return Open(program.string(), 0);
    };
    EXPECT_EQ(runOnce(), FALSE);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(prompts.Texts().size(), 1u);
    Sign(program);
    EXPECT_EQ(runOnce(), FALSE);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, program.string());
    EXPECT_TRUE(started[0].arguments.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ViewerCtrlTest, AnAssociationIsWrittenReadBackAndWinIniIsTheFallback) {
    const std::string note = root.Write("DOWN/note.txt", "text").string();
    fileAnswers = {"/usr/bin/my-editor"};
    WhenModal([](QDialog& dialog) {
        EXPECT_FALSE(Child<QPushButton>(dialog, 1)->isEnabled()) << "no program yet";
        // The pick has to come first: the always box is disabled until a program has been picked,
        // and a click on a disabled box does nothing.
        Child<QPushButton>(dialog, 3)->click();
        Child<QCheckBox>(dialog, 206)->click();
        Child<QPushButton>(dialog, 1)->click();
    });
    EXPECT_EQ(Open(note, 0), TRUE);
    // A newly picked program is started directly with the document as its argument. It lies
    // outside the install root, so no signature is needed.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "/usr/bin/my-editor");
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{note});

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".txt", 0, KEY_READ, &key), ERROR_SUCCESS);
    char value[64] = {};
    DWORD size = sizeof value;
    ASSERT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The type name is the extension without its dot plus "_auto_file", so ".txt" gives
    // "txt_auto_file".
    EXPECT_STREQ(value, "txt_auto_file");

    // Next time the association is offered and the document goes to the opener.
    WhenModal([](QDialog& dialog) {
        // The command was stored with " %1" behind the program. The dialog shows it without that
        // part.
        EXPECT_EQ(Child<QLineEdit>(dialog, 202)->text(), "/usr/bin/my-editor");
        // Nothing is picked this time, so the document goes to the system's opener and the list of
        // started programs does not grow.
        Child<QPushButton>(dialog, 1)->click();
    });
    EXPECT_EQ(Open(note, 0), TRUE);
    EXPECT_EQ(opened, std::vector<std::string>{note});

    // Without a registry entry, WIN.INI in the install root's Windows folder names the program.
    root.Write("windows/win.ini", "[Extensions]\ndoc=/usr/bin/wordpad ^.doc %1\n");
    // The upper-case ".DOC" has to find the lower-case "doc" entry of WIN.INI. Only "%1" is cut
    // from the line; the "^.doc" before it stays.
    const std::string letter = root.Write("DOWN/letter.DOC", "doc").string();
    WhenModal([](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, 202)->text(), "/usr/bin/wordpad ^.doc");
        Child<QPushButton>(dialog, 2)->click();
    });
    EXPECT_EQ(Open(letter, 0), FALSE);
}

TEST_F(ViewerCtrlTest, AnAssociatedProgramInsideTheInstallRootRunsOnlySigned) {
    const auto program = root.Write("BIN/logview", "program");
    HKEY key = nullptr;
    // Builds by hand the two entries that an association consists of: the extension names a type,
    // and the type's open command names the program.
    for (const auto& [name, value] : {std::pair<std::string, std::string>{".log", "log_auto_file"},
                                      {"log_auto_file\\shell\\open\\command", program.string() + " %1"}}) {
        ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, name.c_str(), &key), ERROR_SUCCESS);
        // The size of a REG_SZ value includes the terminating null, hence the one added.
        RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
        RegCloseKey(key);
    }
    const std::string log = root.Write("DOWN/app.log", "text").string();
    const auto run = [&] {
        WhenModal([](QDialog& dialog) { Child<QPushButton>(dialog, 1)->click(); });
        return Open(log, 0);
    };
    // Open returns TRUE although the program was refused, because the result for a chosen program
    // does not depend on whether it started. The document must not reach the opener either.
    EXPECT_EQ(run(), TRUE);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{platform::Utf8ToCp949("실행할 수 없는 프로그램입니다.")});
    Sign(program);
    // Once signed, the program is started directly with the document, not through the document
    // opener, even though it is the associated one.
    EXPECT_EQ(run(), TRUE);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{log});
}

} // namespace
