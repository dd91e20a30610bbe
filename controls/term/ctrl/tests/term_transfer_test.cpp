// term_transfer_test.cpp: the view's ZMODEM commands in the control module, offscreen, in a
// recording host whose line is Debian's sz or rz: the automatic receive of a batch into the
// download folder (times kept, the dialog's file count, the viewer hand-over and "AutoExe" 0, the
// install root's DOWN folder when "DownDir" is empty), the automatic send of a chosen file, a
// cancelled file choice, the member's Cancel, "ZMODEM 송신 실패", and Terminate during a transfer.
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/ctrl/tests/term_host.h"
#include "platform/clipboard/clipboard.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>

namespace term::test {
namespace {

namespace fs = std::filesystem;

// Message number that PeerHost looks for in event 1. An event carrying it also carries a buffer
// the host must free.
constexpr UINT kViewerOpen = 1103;
// Written as escaped CP949 bytes, so the comparison with the recorded prompt is byte for byte and
// does not depend on this file's encoding.
constexpr char kSendFailed[] = "ZMODEM \xBC\xDB\xBD\xC5 \xBD\xC7\xC6\xD0";

// A file that is missing or can't be opened reads as an empty string, so comparing it with
// non-empty expected bytes fails without a separate existence check.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes, time_t when) {
    // The temporary stream is flushed and closed at the end of this statement. That has to come
    // before utime, because a later write would set the modification time to now again.
    std::ofstream(path, std::ios::binary) << bytes;
    const utimbuf times{when, when};
    ::utime(path.c_str(), &times);
}

time_t FileTime(const fs::path& path) {
    // Zeroed first, so a failed stat gives time 0, which none of the expected times equals.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtime;
}

// Repeatable pseudo-random bytes: the same size and seed give the same content, so a test can
// compare against it after the transfer. The multiplication wraps as unsigned arithmetic, and each
// byte comes from bits 16 to 23 because the low bits of such a generator repeat quickly. With seed
// 1 the first state is 1103527590, shifted 16838, so the first byte is 0xC6.
std::string Patterned(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned x = seed;
    for (char& c : bytes) {
        x = x * 1103515245U + 12345U;
        c = static_cast<char>(x >> 16);
    }
    return bytes;
}

// The recording host whose line is a program: what the control writes goes to its input, what it
// prints reaches the control as the driver's notices. The viewer hand-over is recorded and freed.
class PeerHost : public TermHost {
public:
    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override {
        // With no peer set the bytes are not forwarded, but the base class still appends them to
        // its line record.
        if (id == 202 && peer != nullptr) {
            LPARAM bytes = 0;
            LONG count = 0;
            args[0].Get(&bytes);
            args[1].Get(&count);
            peer->write(reinterpret_cast<const char*>(bytes), count);
        }
        if (id == 1) {
            LONG msg = 0;
            WPARAM buffer = 0;
            args[1].Get(&msg);
            args[2].Get(&buffer);
            if (msg == static_cast<LONG>(kViewerOpen)) {
                // The host takes ownership here: the buffer is released with delete[] at the end
                // of this block, so the path is copied into viewerPaths first.
                const std::unique_ptr<char[]> path(reinterpret_cast<char*>(buffer));
                viewerPaths.emplace_back(path.get());
            }
        }
        return TermHost::OnControlEvent(controlId, id, args);
    }

    // Not owned. The fixture sets it once the process has started and clears it before killing the
    // process in TearDown.
    QProcess* peer = nullptr;
    std::vector<std::string> viewerPaths;
};

class TermTransferTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(lumo::test::StageRoot() + "/BIN/TERM.OCX"), S_OK);
        // The table is filled before Create so the control finds these values whenever it reads
        // them. ReceiveWithoutAutoExeOrDownDir changes entries after Create and expects them to
        // count, so the download folder can't be fixed at creation.
        host.profile[{"Services", "\xC0\xFC\xBF\xEB\xB8\xF0\xB5\xE5\xBB\xE7\xBF\xEB"}] = "Y";
        host.profile[{"Services", "ConnectMode"}] = "T";
        host.profile[{"Path", "DownDir"}] = down().string();
        host.profile[{"Path", "UpDir"}] = hostSide().string();
        fs::create_directories(down());
        fs::create_directories(hostSide());
        // The peer's half of the line: each chunk of its standard output goes into the ring first,
        // and only then is the control told, so the data is there when it looks.
        QObject::connect(&peer_, &QProcess::readyReadStandardOutput, [this] {
            const QByteArray bytes = peer_.readAllStandardOutput();
            host.termRing.Push(bytes.toStdString());
            host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{0});
        });
        host.resize(720, 500);
        ASSERT_EQ(host.Create(CLSID_TermCtrl, QRect(0, 0, 720, 500)), S_OK);
        host.show();
        Pump();
    }
    void TearDown() override {
        // Puts back what ChooseToSend saved, or an empty hook if the test never called it.
        platform::SetFileOpenHook(previousOpen_);
        // The line is cut before the process is killed, so late writes from the control don't
        // reach a dying process. The wait can still deliver output to the control, which is why
        // Destroy comes after it.
        host.peer = nullptr;
        peer_.kill();
        peer_.waitForFinished(2000);
        host.Destroy();
        Pump();
        ModuleTest::TearDown();
    }
    fs::path down() const { return root.path() / "DOWN"; }
    fs::path hostSide() const { return root.path() / "host"; }

    // Starts the program on the line; its output reaches the control as it comes.
    void StartPeer(const QStringList& args, const fs::path& folder) {
        // QProcess won't start a second program while one is running, so a peer left over from an
        // earlier step is ended first.
        if (peer_.state() != QProcess::NotRunning) {
            peer_.kill();
            peer_.waitForFinished(2000);
        }
        peer_.setWorkingDirectory(QString::fromStdString(folder.string()));
        // Only standard output carries the protocol. Status text on standard error would corrupt
        // the stream if the channels were merged.
        peer_.setProcessChannelMode(QProcess::SeparateChannels);
        // The first entry is the program and the rest its arguments, so the list must not be
        // empty; {"rz"} simply passes none.
        peer_.start(args.front(), args.mid(1));
        // A failure here returns from StartPeer only; the calling test carries on.
        ASSERT_TRUE(peer_.waitForStarted(5000));
        host.peer = &peer_;
    }
    // Runs events until the peer has ended and the transfer is over; the peer's exit code.
    int WaitForPeer(DWORD limitMs = 30000) {
        const DWORD start = GetTickCount();
        // Both conditions matter, since the process can end while the dialog is still up. The
        // unsigned subtraction stays right when the tick count wraps. A transfer runs nested in
        // one processEvents call, so the limit is checked only after that call returns.
        while ((peer_.state() != QProcess::NotRunning || Transferring()) &&
               GetTickCount() - start < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        Pump();
        // -1 means the time limit passed with the peer still running.
        return peer_.state() == QProcess::NotRunning ? peer_.exitCode() : -1;
    }
    // Runs events until done() holds. A transfer runs nested inside one of these passes.
    static void RunUntil(const std::function<bool()>& done, DWORD limitMs = 30000) {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        Pump();
    }
    static QWidget* TransferDialog() {
        // The dialog is found by object name among the visible top-level windows, so one that is
        // closed but not yet deleted doesn't count as a transfer.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "204" && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    static bool Transferring() { return TransferDialog() != nullptr; }
    // Calls `act` from inside the transfer, once its dialog is up.
    void DuringTransfer(std::function<void(QWidget* dialog)> act) {
        // Call this before StartPeer, so the timer is already polling when the dialog opens. The
        // host owns the timer. If no dialog ever shows, the action never runs, so a test that
        // relies on it should record that it did.
        auto* poll = new QTimer(&host);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (QWidget* dialog = TransferDialog()) {
                // Stopped before the action, which may itself run events and would otherwise be
                // entered again.
                poll->stop();
                act(dialog);
            }
        });
        poll->start(5);
    }
    std::string ScreenText() {
        // Reads the screen by selecting all and copying, so it replaces the clipboard's content.
        // The text comes back in CP949.
        host.Call(dispidSelAll);
        host.Call(dispidCopy);
        return platform::GetClipboardCp949();
    }
    void ChooseToSend(std::optional<std::string> path) {
        // Call at most once per test: a second call would save this hook as the previous one, and
        // TearDown would restore that. An empty path stands for a cancelled choice.
        previousOpen_ = platform::SetFileOpenHook([this, path](QWidget*, const platform::FileOpenRequest& r) {
            asked = r;
            ++choices;
            return path;
        });
    }
    int Count(DISPID id) const { return static_cast<int>(host.EventsOf(id).size()); }

    TempFolder root;
    platform::PromptRecorder prompts;
    PeerHost host;
    platform::FileOpenRequest asked;
    int choices = 0;

private:
    // Declared after host and so destroyed before it, because the output handler connected to this
    // process uses host.
    QProcess peer_;
    platform::FileOpenHook previousOpen_;
};

TEST_F(TermTransferTest, AutomaticReceiveOfABatchHandsTheLastFileToTheViewer) {
    // The tail adds bytes that ZMODEM treats specially on the line: its escape character 0x18,
    // XON, XOFF and carriage return with and without the high bit. They must arrive unchanged.
    const std::string first = Patterned(70000, 1) + std::string("\x18\x11\x13\x0D\x8D", 5);
    const std::string second = Patterned(3000, 2);
    // Times far in the past, the first and last second of 1999 in UTC, can't be mistaken for the
    // time of writing.
    WriteFile(hostSide() / "first.bin", first, 915148800);
    WriteFile(hostSide() / "second.txt", second, 946684799);
    std::vector<std::string> captions;
    auto* watch = new QTimer(&host);
    // Samples the title every millisecond and keeps it only when it changes, so captions holds the
    // sequence of titles seen.
    QObject::connect(watch, &QTimer::timeout, [&captions] {
        if (QWidget* dialog = TransferDialog()) {
            const std::string title = dialog->windowTitle().toStdString();
            if (captions.empty() || captions.back() != title) {
                captions.push_back(title);
                if (title.find("2/2") != std::string::npos) {
                    dialog->grab().save(
                        QString::fromStdString(lumo::test::ScreenshotDir() + "/term_transfer.png"));
                }
            }
        }
    });
    watch->start(1);
    StartPeer({"sz", "first.bin", "second.txt"}, hostSide());
    EXPECT_EQ(WaitForPeer(), 0);
    watch->stop();
    EXPECT_EQ(FileBytes(down() / "first.bin"), first);
    EXPECT_EQ(FileBytes(down() / "second.txt"), second);
    EXPECT_EQ(FileTime(down() / "first.bin"), 915148800);
    EXPECT_EQ(FileTime(down() / "second.txt"), 946684799);
    const auto has = [&](const char* count) {
        return std::any_of(captions.begin(), captions.end(),
                           [count](const std::string& c) { return c.find(count) != std::string::npos; });
    };
    EXPECT_TRUE(has("(1/2)"));
    EXPECT_TRUE(has("(2/2)"));
    // Two files arrive but one hand-over is expected, for the last of the batch.
    ASSERT_EQ(host.viewerPaths.size(), 1u);
    EXPECT_EQ(fs::path(host.viewerPaths[0]), down() / "second.txt");
    // Text after the transfer is shown again.
    host.termRing.Push("after the batch\r\n");
    // The peer has ended, so nothing else announces the pushed text; the test sends the notice
    // itself.
    host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{0});
    Pump();
    EXPECT_NE(ScreenText().find("after the batch"), std::string::npos);
}

TEST_F(TermTransferTest, ReceiveWithoutAutoExeOrDownDir) {
    // "AutoExe" 0 hands nothing over; an empty "DownDir" falls back to the install root's DOWN.
    host.profile[{"TERMINAL", "AutoExe"}] = "0";
    host.profile[{"Path", "DownDir"}] = "";
    host.profile[{"Path", "SysDir"}] = (root.path() / "root").string();
    WriteFile(hostSide() / "one.dat", "one file", 1000000000);
    StartPeer({"sz", "one.dat"}, hostSide());
    EXPECT_EQ(WaitForPeer(), 0);
    // The test never creates this folder, so the receive has to create it.
    EXPECT_EQ(FileBytes(root.path() / "root" / "DOWN" / "one.dat"), "one file");
    EXPECT_TRUE(host.viewerPaths.empty());
}

TEST_F(TermTransferTest, AutomaticSendOfAChosenFile) {
    // A run of 0x18 is also ZMODEM's cancel sequence, so sending these 300 bytes unescaped would
    // abort the session.
    const std::string bytes = Patterned(100000, 3) + std::string(300, '\x18') + std::string(300, '\x11');
    WriteFile(root.path() / "up.bin", bytes, 1200000000);
    ChooseToSend((root.path() / "up.bin").string());
    // A separate working folder for rz keeps the received copy apart from the source of the same
    // name.
    fs::create_directories(root.path() / "rz");
    // The tool bar's commands during the transfer start no second one on the same line.
    bool tried = false;
    DuringTransfer([this, &tried](QWidget*) {
        tried = true;
        const HWND frame =
            HWND::FromId(host.Control()->findChild<QWidget*>("TermFrame")->property("hwnd").toULongLong());
        ::SendMessage(frame, WM_COMMAND, 33771, 0);
        ::SendMessage(frame, WM_COMMAND, 32780, 0);
    });
    StartPeer({"rz"}, root.path() / "rz");
    EXPECT_EQ(WaitForPeer(), 0);
    EXPECT_TRUE(tried);
    // Command 33771 opens the file choice, so a second transfer started from the dialog's poll
    // would have raised this to 2.
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(FileBytes(root.path() / "rz" / "up.bin"), bytes);
    EXPECT_EQ(asked.initialDir, hostSide().string());
    // The filter must end with this six-character entry: in a filter of 20 characters the last
    // match has to be at 14.
    EXPECT_EQ(asked.filter.rfind("|*.*||"), asked.filter.size() - 6);
    EXPECT_TRUE(host.viewerPaths.empty());
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(TermTransferTest, CancelledChoiceLeavesNoTransferAndTerminateExitsAtOnce) {
    const HWND frame =
        HWND::FromId(host.Control()->findChild<QWidget*>("TermFrame")->property("hwnd").toULongLong());
    ChooseToSend(std::nullopt);
    ::SendMessage(frame, WM_COMMAND, 33771, 0);
    Pump();
    EXPECT_FALSE(Transferring());
    host.Call(dispidTerminate);
    // Checked without running events in between: with no transfer left over, the exit event must
    // be raised within the Terminate call.
    EXPECT_EQ(Count(8), 1);
}

TEST_F(TermTransferTest, TerminateWhileTheMemberChoosesExitsOnceTheChoiceIsCancelled) {
    const HWND frame =
        HWND::FromId(host.Control()->findChild<QWidget*>("TermFrame")->property("hwnd").toULongLong());
    // Starts true so the test also fails if the hook is never called.
    bool exitedWhileChoosing = true;
    platform::SetFileOpenHook([&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
        // Terminate arrives re-entrantly, while the control is still waiting for this choice to
        // return.
        host.Call(dispidTerminate);
        exitedWhileChoosing = Count(8) != 0;
        return std::nullopt;
    });
    ::SendMessage(frame, WM_COMMAND, 33771, 0);
    Pump();
    EXPECT_FALSE(exitedWhileChoosing);
    EXPECT_EQ(Count(8), 1);
}

TEST_F(TermTransferTest, MemberCancelsAReceive) {
    // 8 << 20 is 8388608 bytes, large enough that the transfer should still be running when the
    // poll finds the dialog.
    WriteFile(hostSide() / "big.bin", Patterned(8 << 20, 4), 1000000000);
    DuringTransfer([](QWidget* dialog) { dialog->findChild<QPushButton*>("2")->click(); });
    StartPeer({"sz", "big.bin"}, hostSide());
    EXPECT_NE(WaitForPeer(), 0);
    EXPECT_TRUE(host.viewerPaths.empty());
    host.termRing.Push("\r\nback to text\r\n");
    host.Call(dispidTermRecvMsg, LONG{1027}, WPARAM{0}, LPARAM{0}, short{0});
    Pump();
    EXPECT_NE(ScreenText().find("back to text"), std::string::npos);
    // Cancelling a transfer must not be taken for a request to exit.
    EXPECT_EQ(Count(8), 0);
}

TEST_F(TermTransferTest, SendToAPeerThatDiesSaysSo) {
    WriteFile(root.path() / "up.bin", Patterned(8 << 20, 5), 1200000000);
    ChooseToSend((root.path() / "up.bin").string());
    fs::create_directories(root.path() / "rz");
    // Interrupted, rz cancels the transfer on the line before it exits.
    bool tried = false;
    DuringTransfer([this, &tried](QWidget*) {
        tried = true;
        // terminate sends SIGTERM, which rz can handle and so cancel on the line; kill would give
        // it no chance to.
        host.peer->terminate();
    });
    StartPeer({"rz"}, root.path() / "rz");
    EXPECT_NE(WaitForPeer(), 0);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(prompts.Texts().empty());
    EXPECT_EQ(prompts.Texts().back(), kSendFailed);
}

TEST_F(TermTransferTest, TerminateDuringATransferExitsOnceAfterIt) {
    WriteFile(hostSide() / "big.bin", Patterned(8 << 20, 6), 1000000000);
    // True until the action has run, so a transfer that never shows its dialog fails the check
    // below.
    bool exitedDuringTransfer = true;
    DuringTransfer([this, &exitedDuringTransfer](QWidget*) {
        host.Call(dispidTerminate);
        exitedDuringTransfer = Count(8) != 0;
    });
    StartPeer({"sz", "big.bin"}, hostSide());
    const DWORD start = GetTickCount();
    // Waits for the exit event rather than the peer. The 10 second bound below is tighter than the
    // 30 seconds allowed here, so running into the limit fails the test.
    RunUntil([this] { return Count(8) != 0; });
    EXPECT_LT(GetTickCount() - start, 10000u);
    EXPECT_FALSE(exitedDuringTransfer);
    EXPECT_EQ(Count(8), 1);
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_TRUE(host.viewerPaths.empty());

    // A host that keeps the control after the exit can still transfer.
    WriteFile(hostSide() / "later.txt", "later", 1000000000);
    // StartPeer first ends the earlier sz if it is still running.
    StartPeer({"sz", "later.txt"}, hostSide());
    EXPECT_EQ(WaitForPeer(), 0);
    EXPECT_EQ(FileBytes(down() / "later.txt"), "later");
}

} // namespace
} // namespace term::test
