// progress_dialogs_test.cpp: the four progress dialogs and the wait box driven by WM_PROGRESSDLG on
// a test clock: their texts and bars, the dependent boxes, Cancel and Next, hiding when shown again
// with nothing transferred, and a screenshot of each.
#include "controls/linkward/dialogs/driver_wait_dlg.h"
#include "controls/linkward/dialogs/file_transfer_dlg.h"
#include "controls/linkward/dialogs/multi_transfer_dlg.h"
#include "controls/linkward/dialogs/package_dlg.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"
#include "screenshot.h"
#include "veskutil/staticprogress.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// 수신중인 데이타를 정리중입니다. / 송신중인 데이타를 정리중입니다.
const std::string kReceivingWait = "\xBC\xF6\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                                   "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
// Both texts repeat the literals in CProgressDlgBase::StopTransfer byte for byte; a change there
// has to be made here too.
const std::string kSendingWait = "\xBC\xDB\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                                 "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";

// The driver as the dialogs see it: its window records the messages posted to it.
class FakeOwner : public ProgressDialogOwner, public MessageWindow {
public:
    TransferValues& Transfer() override { return transfer; }
    // The fake's own window, so that a message the dialogs post to the driver ends up in
    // WindowProc below.
    HWND ControlWindow() const override { return GetSafeHwnd(); }
    CDriverWaitDlg& WaitDialog() override { return wait; }
    // Only records the letter, in order of the calls, so a test can check both that a stop was
    // asked for and which one.
    void StopDownload(BYTE letter) override { stops.push_back(letter); }
    std::string GetProfileString(const char* section, const char* key) override {
        // A key no test has set gives an empty string.
        return profile[std::string(section) + "/" + key];
    }
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        messages.push_back(msg);
        return 0;
    }

    // Tests write these fields directly. The dialogs hold a reference to the owner and read the
    // values afresh at each command, so a change shows at the next command and not before.
    TransferValues transfer;
    CDriverWaitDlg wait;
    std::vector<BYTE> stops;
    std::vector<UINT> messages;
    std::map<std::string, std::string> profile;
};

std::string Text(const QWidget& dialog, int id) {
    // The label's text goes back to CP949, so expected strings are compared as the bytes the
    // dialogs were given. A missing label fails the test but lets it run on with an empty string.
    const auto* label = dialog.findChild<QLabel*>(QString::number(id));
    EXPECT_NE(label, nullptr) << id;
    return label == nullptr ? std::string() : platform::ToCp949(label->text());
}

int BarPos(const QWidget& dialog, int id) {
    const auto* bar = dialog.findChild<CStaticProgress*>(QString::number(id));
    EXPECT_NE(bar, nullptr) << id;
    // No test expects -1, so a missing bar cannot pass for one standing at 0.
    return bar == nullptr ? -1 : bar->GetPos();
}

template <typename Widget> Widget* Child(const QWidget& dialog, int id) {
    auto* child = dialog.findChild<Widget*>(QString::number(id));
    // The failure is recorded here with the id, and the null pointer is still handed to the
    // caller.
    EXPECT_NE(child, nullptr) << id;
    return child;
}

// On the box itself: a wide check box takes clicks only on its indicator and label.
void ClickBox(QCheckBox* box) {
    // A real click makes the box emit clicked, which the link between the two end-of-transfer
    // boxes listens to; setChecked would not set it off.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

std::string Caption(const QWidget& dialog) {
    return platform::ToCp949(dialog.windowTitle());
}

class ProgressDialogsTest : public ::testing::Test {
protected:
    // The start is a whole second that fits in 32 bits. ProgressNow drops fractions, so after
    // Seconds(n) the elapsed time is exactly n.
    ProgressDialogsTest() { clock.SetWallTime(std::chrono::system_clock::from_time_t(1'000'000'000)); }

    // Sent, not posted: the dialog has handled the command when this returns, and its texts can be
    // checked at once.
    void Command(MessageWindow& dialog, WPARAM command) { dialog.SendMessage(WM_PROGRESSDLG, command, 0); }
    void Seconds(DWORD seconds) { clock.Advance(seconds * 1000); }

    // Declared before owner, so the test clock is in place before the owner and its wait box are
    // built, and outlives them.
    platform::TestClock clock;
    FakeOwner owner;
};

TEST_F(ProgressDialogsTest, PackageDialogsShowPathSizeTimeAndRate) {
    owner.profile["Path/ExeDir"] = "/lumo/BIN";
    owner.profile["Path/TempDir"] = "/lumo/TEMP";
    CInfoFileDlg info(owner);
    CUpgradeDlg upgrade(owner);
    EXPECT_EQ(info.objectName(), QStringLiteral("202"));
    EXPECT_EQ(Caption(info), "\xC1\xA4\xBA\xB8\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2"); // 정보파일 받기
    EXPECT_EQ(upgrade.objectName(), QStringLiteral("206"));
    EXPECT_EQ(Caption(upgrade), "Upgrade \xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2");

    struct Case {
        CPackageProgressDlg* dialog;
        int nameId;
        std::string hostName;
        LONG size;
        std::string expected;
    };
    // 1572864 bytes are 1 MB with 524288 left over, and 524288 / 1024 = 512 follows the point.
    // 1023 bytes are 0 KB, and 1023 / 100 = 10 follows it. Each dialog gets a name with its own
    // prefix and one with the other's.
    const Case cases[] = {
        {&info, 1000, "$$$NOTICE.DAT", 1572864, "/lumo/BIN/NOTICE.DAT (1.512 MB)"},
        {&info, 1000, ">>>UP.CAB", 1023, " (0.10 KB)"}, // not an information file: the size alone
        {&upgrade, 220, ">>>UP.CAB", 1023, "/lumo/TEMP/UP.CAB (0.10 KB)"},
        {&upgrade, 220, "$$$NOTICE.DAT", 1572864, " (1.512 MB)"},
    };
    for (const Case& c : cases) {
        owner.transfer.hostName = c.hostName;
        owner.transfer.fileSize = c.size;
        // Name and size are read at this command, so both are set first; with a size of 0 it would
        // be dropped.
        Command(*c.dialog, 'A');
        EXPECT_EQ(Text(*c.dialog, c.nameId), c.expected);
    }

    // 5 of 100 bytes after 10 seconds: 900 CPS, 190 seconds to go.
    owner.transfer.fileSize = 100;
    owner.transfer.downloadPosition = 5;
    Command(info, 'A');
    Seconds(10);
    Command(info, 'B');
    // (100 - 5) * 10 / 5 = 190 seconds, and 5 / 10 truncates to 0, which is reported as 900. The
    // digits of the 10 are written as hex escapes because a plain 1 after \xD0 would be taken as
    // part of that escape.
    EXPECT_EQ(Text(info, 1006), "\xBE\xE0 3\xBA\xD0\x31\x30\xC3\xCA (900 CPS)"); // 약 3분10초 (900 CPS)
    EXPECT_EQ(BarPos(info, 504), 5);
    // Nothing received yet.
    owner.transfer.downloadPosition = 0;
    Command(upgrade, 'A');
    Seconds(3);
    Command(upgrade, 'B');
    // Three seconds have passed, but with position 0 nothing counts as measured, and the text
    // falls back to zeros.
    EXPECT_EQ(Text(upgrade, 221), " 0\xC3\xCA(0 CPS)"); //  0초(0 CPS)
    Command(info, 'E');
    EXPECT_EQ(BarPos(info, 504), 0);
}

TEST_F(ProgressDialogsTest, EveryCommandIsIgnoredWhileNoFileIsUnderWay) {
    CFileTransferDlg dialog(owner);
    owner.transfer.fileSize = 200;
    owner.transfer.downloadPosition = 100;
    // Gives the bar and the byte line a known state while the size is still set: 100 of 200 is 50
    // percent.
    Command(dialog, 'B');
    ASSERT_EQ(BarPos(dialog, 503), 50);
    // From here the gate in WindowProc drops what comes. If it let them through, 64 and 'E' would
    // take the bar to 0, as other tests here show.
    owner.transfer.fileSize = 0;
    for (WPARAM command : {WPARAM{64}, WPARAM{'A'}, WPARAM{'B'}, WPARAM{'D'}, WPARAM{'E'}}) {
        Command(dialog, command);
    }
    EXPECT_EQ(BarPos(dialog, 503), 50);
    EXPECT_EQ(Text(dialog, 206), "100 / 200 bytes");
}

TEST_F(ProgressDialogsTest, FileTransferShowsBytesTimesAndABarThatNeverGoesBack) {
    CFileTransferDlg dialog(owner);
    owner.transfer.fileSize = 200;
    owner.transfer.localPath = "/lumo/DOWN/A.TXT";
    owner.transfer.hostName = "A.TXT";
    Command(dialog, 'D');
    EXPECT_EQ(Caption(dialog), "\xB3\xBB\xB7\xC1\xB9\xDE\xB1\xE2"); // 내려받기
    // isHidden, not isVisible: the dialog itself has not been shown, so none of its children is
    // visible, whether hidden on purpose or not.
    EXPECT_FALSE(Child<QCheckBox>(dialog, 203)->isHidden());
    EXPECT_FALSE(Child<QWidget>(dialog, 218)->isHidden());
    Command(dialog, 'A');
    EXPECT_EQ(Text(dialog, 204), "/lumo/DOWN/A.TXT");

    owner.transfer.downloadPosition = 50;
    Seconds(5);
    Command(dialog, 'B');
    EXPECT_EQ(Text(dialog, 206), "50 / 200 bytes");
    // 50 bytes in 5 seconds are 10 a second, and the remaining 150 take 150 * 5 / 50 = 15 seconds.
    EXPECT_EQ(Text(dialog, 205), "00:00:05 / 00:00:15 (10 CPS)");
    EXPECT_EQ(BarPos(dialog, 503), 25);
    // A resumed transfer restarting lower leaves the bar where it was.
    owner.transfer.downloadPosition = 20;
    Command(dialog, 'B');
    // 20 of 200 is 10 percent, below the 25 already shown, so ForwardBar skips it while the byte
    // line follows the position down.
    EXPECT_EQ(BarPos(dialog, 503), 25);
    EXPECT_EQ(Text(dialog, 206), "20 / 200 bytes");
    Command(dialog, 'E');
    EXPECT_EQ(BarPos(dialog, 503), 0);

    // An upload reads the upload position and hides the download's boxes.
    owner.transfer.transferKind = kTransferUpload;
    // downloadPosition still holds 20, which would give 10 percent; the 75 expected below can only
    // come from 150 of 200.
    owner.transfer.uploadPosition = 150;
    Command(dialog, 'D');
    EXPECT_EQ(Caption(dialog), "\xC6\xC4\xC0\xCF \xBF\xC3\xB8\xAE\xB1\xE2"); // 파일 올리기
    for (int id : {203, 207, 218}) {
        EXPECT_TRUE(Child<QWidget>(dialog, id)->isHidden()) << id;
    }
    Command(dialog, 'A');
    // An upload is labelled with the host name; the download above showed the local path.
    EXPECT_EQ(Text(dialog, 204), "A.TXT");
    Command(dialog, 'B');
    EXPECT_EQ(BarPos(dialog, 503), 75);
    // The clock has not moved since 'A', so the elapsed time is 0 and neither a remaining time nor
    // a rate is measured.
    EXPECT_EQ(Text(dialog, 205), "00:00:00 / 00:00:00 (0 CPS)");
}

TEST_F(ProgressDialogsTest, PowerOffFollowsTheAutoCloseBox) {
    CFileTransferDlg single(owner);
    CMultiTransferDlg multi(owner);
    // The same clicks run on both dialogs, whose boxes have different ids but are held to the same
    // rule.
    for (auto [dialog, first, second] :
         {std::tuple<QDialog*, int, int>{&single, 203, 207}, {&multi, 214, 215}}) {
        dialog->show();
        auto* autoClose = Child<QCheckBox>(*dialog, first);
        auto* powerOff = Child<QCheckBox>(*dialog, second);
        EXPECT_FALSE(powerOff->isEnabled());
        EXPECT_FALSE(powerOff->isChecked());
        ClickBox(autoClose);
        EXPECT_TRUE(powerOff->isEnabled());
        ClickBox(powerOff);
        EXPECT_TRUE(powerOff->isChecked());
        // Clearing the first box has to undo both effects: the check mark of the second box and
        // its being enabled.
        ClickBox(autoClose);
        EXPECT_FALSE(powerOff->isEnabled());
        EXPECT_FALSE(powerOff->isChecked());
    }
}

TEST_F(ProgressDialogsTest, CancelStopsADownloadAndShowsTheReceivingWaitBox) {
    CFileTransferDlg dialog(owner);
    owner.transfer.fileSize = 200;
    dialog.show();
    auto* autoClose = Child<QCheckBox>(dialog, 203);
    auto* powerOff = Child<QCheckBox>(dialog, 207);
    ClickBox(autoClose);
    ClickBox(powerOff);

    // QDialog turns Escape into a call of reject(), so this covers cancelling without the button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The letter tells the two ways of stopping apart: 'B' for Cancel here, 'A' for Next in the
    // test further down.
    EXPECT_EQ(owner.stops, std::vector<BYTE>{'B'});
    EXPECT_TRUE(owner.transfer.cancelRequested);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(owner.wait.isVisible());
    EXPECT_EQ(owner.wait.Text(), kReceivingWait);
    // Unchecked without a click: the power-off box keeps its state.
    EXPECT_FALSE(autoClose->isChecked());
    EXPECT_TRUE(powerOff->isChecked());
    EXPECT_TRUE(powerOff->isEnabled());
}

TEST_F(ProgressDialogsTest, CancelDuringAnUploadSendsNothing) {
    CMultiTransferDlg dialog(owner);
    owner.transfer.transferKind = kTransferUpload;
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(dialog, 2), Qt::LeftButton);
    // StopTransfer calls StopDownload for downloads only. An upload is still marked as cancelled,
    // and the wait box still opens, with the sending text.
    EXPECT_TRUE(owner.stops.empty());
    EXPECT_TRUE(owner.transfer.cancelRequested);
    EXPECT_FALSE(owner.transfer.nextFileRequested);
    EXPECT_EQ(owner.wait.Text(), kSendingWait);
    EXPECT_TRUE(owner.wait.isVisible());
}

TEST_F(ProgressDialogsTest, MultiTransferTracksTheFileAndTheBatch) {
    CMultiTransferDlg dialog(owner);
    dialog.show();
    TransferValues& t = owner.transfer;
    t.fileSize = 100;
    t.fileCount = 3;
    t.filesRemaining = 2;
    t.batchTotal = 400;
    t.batchRemaining = 300; // a first file of 100 bytes is done
    t.localPath = "/lumo/DOWN/B.TXT";
    // 'D' starts the batch's time and 'A' the file's. The 10 seconds between them keep the two
    // apart: at the next 'B' the file has run 10 seconds and the batch 20.
    Command(dialog, 'D');
    Seconds(10);
    Command(dialog, 'A');
    // Of 3 files 2 remain, the current one among them, so this is the second.
    EXPECT_EQ(Caption(dialog), "\xC6\xC4\xC0\xCF\xB9\xDE\xB1\xE2(2/3)"); // 파일받기(2/3)
    EXPECT_EQ(Text(dialog, 210), "/lumo/DOWN/B.TXT");
    EXPECT_FALSE(Child<QPushButton>(dialog, 3)->isHidden());

    t.downloadPosition = 50;
    Seconds(10);
    Command(dialog, 'B');
    EXPECT_EQ(Text(dialog, 213), "50 / 100 bytes");
    // The batch position is what earlier files brought plus the current one: 400 - 300 + 50 = 150.
    EXPECT_EQ(Text(dialog, 209), "150 / 400 bytes");
    EXPECT_EQ(BarPos(dialog, 501), 50);
    // 150 * 100 / 400 is 37.5, cut to 37.
    EXPECT_EQ(BarPos(dialog, 502), 37);
    // 50 bytes in 10 seconds are 5 a second, and the other 50 need 10 seconds more.
    EXPECT_EQ(Text(dialog, 212), "00:00:10 / 00:00:10 (5 CPS)");
    // 150 of 400 in 20 s: 250 more take 33 s.
    EXPECT_EQ(Text(dialog, 208), "00:00:20 / 00:00:33");

    // The last file: no Next, and its bar starts again from 0.
    t.filesRemaining = 1;
    t.batchRemaining = 200;
    t.downloadPosition = 0;
    Command(dialog, 'A');
    EXPECT_EQ(Caption(dialog), "\xC6\xC4\xC0\xCF\xB9\xDE\xB1\xE2(3/3)");
    EXPECT_TRUE(Child<QPushButton>(dialog, 3)->isHidden());
    // 'A' puts the file's bar back to 0; without that, the 10 percent expected below would be held
    // back by the 50 from the file before.
    EXPECT_EQ(BarPos(dialog, 501), 0);
    Command(dialog, 'B');
    EXPECT_EQ(Text(dialog, 208), "00:00:20 / 00:00:33"); // not measured yet: the batch line stays
    t.downloadPosition = 10;
    Seconds(1);
    Command(dialog, 'B');
    EXPECT_EQ(BarPos(dialog, 501), 10);
    // 400 - 200 + 10 = 210 bytes of 400 are 52.5 percent, cut to 52. The batch bar carries on
    // across files.
    EXPECT_EQ(BarPos(dialog, 502), 52);

    // An upload hides the download's boxes and is titled as one.
    t.transferKind = kTransferUpload;
    Command(dialog, 'D');
    Command(dialog, 'A');
    EXPECT_EQ(Caption(dialog), "\xC6\xC4\xC0\xCF \xBF\xC3\xB8\xAE\xB1\xE2");
    for (int id : {214, 215, 219}) {
        EXPECT_TRUE(Child<QWidget>(dialog, id)->isHidden()) << id;
    }
}

TEST_F(ProgressDialogsTest, BatchValuesThatDoNotAddUpDivideByNothing) {
    CMultiTransferDlg dialog(owner);
    TransferValues& t = owner.transfer;
    t.fileSize = 100;
    t.downloadPosition = 10;
    // A total of 0 with 500 remaining puts the batch position at 0 - 500 + 10 = -490. A size of 0
    // gives 0 percent, and a position below 1 is not measured, so the batch's time line stays
    // empty while the byte line shows the raw numbers.
    t.batchTotal = 0;
    t.batchRemaining = 500;
    Command(dialog, 'D');
    Command(dialog, 'A');
    Seconds(2);
    Command(dialog, 'B');
    EXPECT_EQ(BarPos(dialog, 502), 0);
    EXPECT_EQ(Text(dialog, 208), "");
    EXPECT_EQ(Text(dialog, 209), "-490 / 0 bytes");
}

TEST_F(ProgressDialogsTest, NextStopsTheFileAndAsksForTheNextOne) {
    CMultiTransferDlg dialog(owner);
    owner.transfer.fileSize = 100;
    owner.transfer.filesRemaining = 2;
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(dialog, 3), Qt::LeftButton);
    EXPECT_EQ(owner.stops, std::vector<BYTE>{'A'});
    // Next and Cancel both stop the download and open the wait box; these two flags keep them
    // distinct, and just one of them may be set.
    EXPECT_TRUE(owner.transfer.nextFileRequested);
    EXPECT_FALSE(owner.transfer.cancelRequested);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(owner.wait.Text(), kReceivingWait);
}

TEST_F(ProgressDialogsTest, ShownAgainWithTheParentWhileIdleTheDriverHidesTheDialogs) {
    CFileTransferDlg dialog(owner);
    owner.transfer.fileSize = 200;
    owner.transfer.downloadPosition = 100;
    Command(dialog, 'B');
    owner.transfer.transferRunning = true;
    dialog.OnShowWindow(true, SW_PARENTOPENING);
    // Posted messages arrive only when the event loop runs. Without this call the list would be
    // empty in any case and the check would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_EQ(BarPos(dialog, 503), 0); // command 64 in every case

    owner.transfer.transferRunning = false;
    // An ordinary show, with status 0, posts nothing even when idle; it takes the restored parent
    // and the idle state together.
    dialog.OnShowWindow(true, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.messages.empty());
    dialog.OnShowWindow(true, SW_PARENTOPENING);
    QCoreApplication::processEvents();
    // Exactly one message over the whole test, from the last call alone.
    EXPECT_EQ(owner.messages, std::vector<UINT>{WM_HIDEPROGRESS});
}

TEST_F(ProgressDialogsTest, Screenshots) {
    owner.profile["Path/ExeDir"] = "/lumo/BIN";
    owner.profile["Path/TempDir"] = "/lumo/TEMP";
    TransferValues& t = owner.transfer;
    // The file and the batch both stand at a third: 524288 of 1572864, and 3145728 - 2621440 +
    // 524288 = 1048576 of 3145728. After 12 seconds each has 24 to go.
    t.fileSize = 1572864;
    t.downloadPosition = 524288;
    t.fileCount = 3;
    t.filesRemaining = 2;
    t.batchTotal = 3145728;
    t.batchRemaining = 2621440;
    t.localPath = "/lumo/DOWN/\xC0\xDA\xB7\xE1.ZIP"; // 자료.ZIP

    CInfoFileDlg info(owner);
    CUpgradeDlg upgrade(owner);
    CFileTransferDlg single(owner);
    CMultiTransferDlg multi(owner);
    struct Shot {
        CProgressDlgBase* dialog;
        const char* hostName;
        const char* name;
    };
    for (const Shot& shot :
         {Shot{&info, "$$$NOTICE.DAT", "linkward_infofile"},
          Shot{&upgrade, ">>>UPGRADE.CAB", "linkward_upgrade"}, Shot{&single, "", "linkward_filetransfer"},
          Shot{&multi, "", "linkward_multitransfer"}}) {
        // Each package dialog gets a name with its own prefix, so that its path appears. The other
        // two show localPath for a download and need no host name.
        t.hostName = shot.hostName;
        // Shown before the commands, because showing sends command 64, which would set the file
        // dialogs' bars back to 0 just before the picture.
        shot.dialog->show();
        // 'D' goes first: in the package dialogs it zeroes the start time that 'A' then sets. The
        // other way round, 'B' would count the elapsed time from the clock's epoch.
        Command(*shot.dialog, 'D');
        Command(*shot.dialog, 'A');
        Seconds(12);
        Command(*shot.dialog, 'B');
        EXPECT_TRUE(SaveScreenshot(*shot.dialog, shot.name)) << shot.name;
    }
    // Same order as in StopTransfer: the text is set before the box is shown.
    owner.wait.SetText(kReceivingWait);
    owner.wait.CenterAndShow();
    EXPECT_TRUE(SaveScreenshot(owner.wait, "linkward_driverwait"));
}

} // namespace
