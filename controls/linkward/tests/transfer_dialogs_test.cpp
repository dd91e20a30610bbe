// transfer_dialogs_test.cpp: the driver control's progress dialogs wired to its file transfers: the
// window's creation makes them hidden and its destruction removes them, a download through the
// control's session shows the file-transfer dialog with the file and moves its bar, and Cancel in
// the dialog stops the download at the host.
#include "controls/linkward/dialogs/driver_wait_dlg.h"
#include "controls/linkward/dialogs/file_transfer_dlg.h"
#include "controls/linkward/linkward_ctrl.h"
#include "controls/linkward/request_file_flag.h"
#include "link_test_support.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"
#include "veskutil/staticprogress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace linktest;
namespace fs = std::filesystem;
using hostframe::kConnSerial;

// 수신중인 데이타를 정리중입니다.
const std::string kReceivingWait = "\xBC\xF6\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                                   "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";

// The control with the main client's folders in place of its profile.
class FolderLinkward : public CLinkwardCtrl {
public:
    // Any key of section "Path" becomes a folder of that name under root, so "DownDir" gives
    // root/DownDir; other sections get the caller's default. No real profile is read.
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override {
        return std::string(section) == "Path" ? (root / key).string() : defaultValue;
    }
    fs::path root;
};

// Controls are found by their numeric id used as the object name. A missing label gives "(none)",
// so the comparison fails with a readable message and no null pointer is followed. The text is
// turned into CP949 bytes to match the expected strings.
std::string Text(const QWidget& dialog, int id) {
    const auto* label = dialog.findChild<QLabel*>(QString::number(id));
    return label == nullptr ? "(none)" : platform::ToCp949(label->text());
}

// By template id: the dialogs have no meta-objects of their own, so findChild cannot tell them apart.
template <typename Dialog> Dialog* Find(const QWidget& parent) {
    // The cast keeps a null from findChild as null, and also gives null for a dialog of another
    // class, so callers assert on the result before using it.
    return dynamic_cast<Dialog*>(
        parent.findChild<QDialog*>(QString::number(Dialog::kTemplateId), Qt::FindDirectChildrenOnly));
}

// -1 stands for a missing bar, which keeps it apart from a bar that rests at 0.
int BarPos(const QWidget& dialog, int id) {
    const auto* bar = dialog.findChild<CStaticProgress*>(QString::number(id));
    return bar == nullptr ? -1 : bar->GetPos();
}

// Drives the control over an in-memory line. Receive hands bytes to the link's frame receiver, and
// the frames the driver sends gather in line.written, which TakeFrames decodes and empties. A test
// therefore sees only the frames sent since the last TakeFrames.
class TransferDialogsWiring : public ::testing::Test {
protected:
    void SetUp() override {
        AllocRings();
        SetRequestFileFlag(0);
        // The process id keeps test processes running side by side out of each other's folders;
        // whatever an earlier run left under the same name is removed first.
        ctrl.root = fs::temp_directory_path() / ("lw_dlgs_" + std::to_string(::getpid()));
        fs::remove_all(ctrl.root);
        fs::create_directories(ctrl.root / "DownDir");
        ctrl.SendMessage(WM_CREATE);
        ctrl.Session().Link().AttachLine(&line, kConnSerial, true);
        Receive(HostControl(kConnSerial, 'D', std::string("G**\0", 4), 'A'));
        // Drops what the driver sent during the set-up, so that it is not counted among a test's
        // frames.
        line.written.clear();
    }
    void TearDown() override {
        ctrl.SendMessage(WM_DESTROY);
        fs::remove_all(ctrl.root);
        FreeRings();
    }

    void Receive(const std::string& bytes) {
        ctrl.Session().Link().FrameReceiver(
            std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
        // Work queued by the received bytes runs here, so a test can check its effects as soon as
        // Receive returns.
        QCoreApplication::processEvents();
    }
    std::vector<OutFrame> TakeFrames() {
        std::vector<OutFrame> frames = Frames(line.written);
        line.written.clear();
        return frames;
    }
    // The host opens a one-file 'M' download and the driver answers its resume position.
    void StartDownload(const std::string& name, std::size_t size) {
        Receive(HostControl(kConnSerial, 'E', "M***", 'C'));
        // For "part.bin" and 4096 this gives "part.bin 4096 20260102030405 1 4096 1 4096": one
        // file in total, one left, and all bytes still to come. The single file is what selects
        // the file-transfer dialog over the multi-transfer one.
        std::string header = name + " " + std::to_string(size) + " 20260102030405 1 " + std::to_string(size) +
                             " 1 " + std::to_string(size);
        header.push_back('\0');
        Receive(HostData(kConnSerial, 'M', header, 'E'));
        Receive(HostControl(kConnSerial, 'I', "C***", 'A'));
        TakeFrames();
    }

    platform::TestClock clock;
    FolderLinkward ctrl;
    MemoryLine line;
};

TEST_F(TransferDialogsWiring, WindowMakesTheDialogsHiddenAndItsDestructionRemovesThem) {
    for (const char* id : {"202", "201", "204", "206", "203"}) {
        const auto* dialog = ctrl.findChild<QDialog*>(id, Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_FALSE(dialog->isVisible()) << id;
    }
    ctrl.SendMessage(WM_DESTROY);
    EXPECT_TRUE(ctrl.findChildren<QDialog*>().isEmpty());
    // The transfers run on unseen.
    ctrl.SendMessage(WM_CREATE);
    // Five again: the destroyed set is replaced by one new set. The window made again here is also
    // the one that TearDown destroys.
    EXPECT_EQ(ctrl.findChildren<QDialog*>().size(), 5);
}

TEST_F(TransferDialogsWiring, DownloadShowsItsFileAndBarAndCancelStopsIt) {
    // Looked up before the download starts, since the dialog already exists hidden and the
    // transfer only shows it.
    auto* dialog = Find<CFileTransferDlg>(ctrl);
    ASSERT_NE(dialog, nullptr);
    const std::string content(4096, 'x');
    StartDownload("part.bin", content.size());

    const fs::path file = ctrl.root / "DownDir" / "part.bin";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text(*dialog, CFileTransferDlg::kNameId), file.string());
    EXPECT_EQ(BarPos(*dialog, CFileTransferDlg::kBarId), 0);

    clock.Advance(1000);
    Receive(HostData(kConnSerial, 'M', content.substr(0, 1024), 'E'));
    // 1024 of 4096 bytes is 25 percent; the second block makes it 2048, or 50.
    EXPECT_EQ(BarPos(*dialog, CFileTransferDlg::kBarId), 25);
    clock.Advance(1000);
    Receive(HostData(kConnSerial, 'M', content.substr(1024, 1024), 'E'));
    EXPECT_EQ(BarPos(*dialog, CFileTransferDlg::kBarId), 50);
    EXPECT_EQ(Text(*dialog, CFileTransferDlg::kBytesId), "2048 / 4096 bytes");
    // Clears the frames sent during the download, so that the one frame expected below can only
    // come from the Cancel click.
    TakeFrames();

    auto* cancel = dialog->findChild<QPushButton*>("2");
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    const auto frames = TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].letter, 'I');
    EXPECT_EQ(frames[0].bytes, "B***");
    EXPECT_EQ(frames[0].subCode, 'B');
    EXPECT_TRUE(ctrl.Session().Transfers().Flags().cancel);
    EXPECT_EQ(ctrl.Session().Link().State().downloadLetter, '1');
    // The two blocks already received stay on disk; the cancel neither deletes the file nor
    // empties it.
    EXPECT_EQ(fs::file_size(file), 2048u);
    EXPECT_FALSE(dialog->isVisible());
    const auto* wait = Find<CDriverWaitDlg>(ctrl);
    ASSERT_NE(wait, nullptr);
    // At this point the cancel flag is still set and the wait box has taken the place of the
    // progress dialog.
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->Text(), kReceivingWait);
}

} // namespace
