// Tests of the transfer monitor: the dialog's texts for a state (rates past 2 GB, times past an hour,
// a first look at 0 ms), and the dialog itself offscreen on the test clock: its timer, caption,
// bars and Cancel, with a screenshot.
#include "controls/term/zmodem/transfer_codes.h"
#include "controls/term/zmodem/transfer_dlg.h"
#include "controls/term/zmodem/transfer_texts.h"

#include "platform/core/clock.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/staticprogress.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace term {
namespace {

TEST(TransferTexts, RateTimesAndPercents) {
    LETransferMonitor s;
    s.transferStartTick = 1000;
    s.fileStartTick = 1000 + 600'000;
    s.totalMoved = 6'000'000'000; // past what 32 bits hold
    s.batchDone = 6'000'000'000;
    s.totalBytes = 9'000'000'000;
    s.fileLength = 4'000'000'000;
    s.position = 3'000'000'000;
    const TransferTexts t = MakeTransferTexts(s, 1000 + 3'725'000);
    // 6e9 bytes in 3,725 s: 1,610,738 per second.
    EXPECT_EQ(t.fileTimes, "00:52:05 / 00:10:20(1610738 CPS)");
    EXPECT_EQ(t.batchTimes, "01:02:05 / 00:31:02");
    EXPECT_EQ(t.fileBytes, "3000000000 / 4000000000 bytes");
    EXPECT_EQ(t.batchBytes, "6000000000 / 9000000000 bytes");
    EXPECT_EQ(t.filePercent, 75);
    EXPECT_EQ(t.batchPercent, 66);
}

TEST(TransferTexts, NothingMovedAndZeroElapsed) {
    LETransferMonitor s;
    s.transferStartTick = 5000;
    TransferTexts t = MakeTransferTexts(s, 5000);
    EXPECT_EQ(t.fileTimes, "00:00:00 / 00:00:00");
    EXPECT_EQ(t.fileBytes, "0 / 0 bytes");
    EXPECT_EQ(t.filePercent, 0);
    s.totalMoved = 10;
    t = MakeTransferTexts(s, 5000); // a first look at 0 ms counts as 1 ms
    EXPECT_EQ(t.fileTimes.substr(t.fileTimes.find('(')), "(10000 CPS)");
}

QString Text(const CTransferDlg& dlg, int id) {
    return dlg.findChild<QLabel*>(QString::number(id))->text();
}

TEST(TransferDialog, ShowsProgressOnItsTimerAndCancels) {
    platform::TestClock clock;
    CTransferDlg dlg;
    dlg.Begin(LETransferMonitor::kReceiving);
    dlg.SetFolder("/home/member/down");
    dlg.totalFiles = 3;
    dlg.totalBytes = 30'000'000;
    dlg.currentName = "report.dat";
    dlg.fileLength = 20'000'000;
    dlg.NewFile();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), platform::FromCp949("\xC6\xC4\xC0\xCF\xBC\xF6\xBD\xC5 (1/3)"));
    EXPECT_EQ(Text(dlg, CTransferDlg::kPathId), "/home/member/down/report.dat");

    dlg.position = dlg.batchDone = dlg.totalMoved = 15'000'000;
    clock.Advance(3'725'000);
    EXPECT_EQ(Text(dlg, CTransferDlg::kFileTimeId), "01:02:05 / 00:20:41(4026 CPS)");
    EXPECT_EQ(Text(dlg, CTransferDlg::kBatchTimeId), "01:02:05 / 01:02:05");
    EXPECT_EQ(Text(dlg, CTransferDlg::kFileBytesId), "15000000 / 20000000 bytes");
    EXPECT_EQ(Text(dlg, CTransferDlg::kBatchBytesId), "15000000 / 30000000 bytes");
    EXPECT_EQ(dlg.FileBar()->GetPos(), 75);
    EXPECT_EQ(dlg.BatchBar()->GetPos(), 50);
    dlg.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/transfer_dlg.png"));

    // The next file shows its own counts at once, not the last file's until the timer comes.
    dlg.currentName = "next.dat";
    dlg.fileLength = 5'000'000;
    dlg.position = 0;
    dlg.NewFile();
    EXPECT_EQ(Text(dlg, CTransferDlg::kFileBytesId), "0 / 5000000 bytes");
    EXPECT_EQ(dlg.FileBar()->GetPos(), 0);

    EXPECT_EQ(dlg.CheckCancel(0), 0);
    dlg.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dlg.GetCancelStatus(), kXferCancelled);
    EXPECT_EQ(dlg.CheckCancel(0), kXferCancelled);
    EXPECT_TRUE(dlg.isVisible()); // it stays until the view destroys it
}

TEST(TransferDialog, SendingCaptionShowsThePath) {
    CTransferDlg dlg;
    dlg.Begin(LETransferMonitor::kSending);
    dlg.totalFiles = 1;
    dlg.currentName = "/tmp/up/a.txt";
    dlg.NewFile();
    EXPECT_EQ(dlg.windowTitle(), platform::FromCp949("\xC6\xC4\xC0\xCF\xBC\xDB\xBD\xC5 (1/1)"));
    EXPECT_EQ(Text(dlg, CTransferDlg::kPathId), "/tmp/up/a.txt");
}

} // namespace
} // namespace term
