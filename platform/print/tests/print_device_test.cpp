// print_device_test.cpp: the print dialog by device names through its hook, and documents on the
// recording printer; a device whose name no printer has cannot be made.
#include "platform/print/print_device.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the dialog hook, the recording printer and the refusal of unknown names, without showing
// a dialog or using a real printer. Hook and recorder are shared by the whole process, so each
// test removes what it installed: the first puts the old hook back, the second lets its recorder
// go out of scope.
TEST(PrintDevice, DialogHookAnswersWithDeviceNamesAndCopies) {
    PrintDialogOptions asked;
    // Starts opposite to the default, so the last check can pass only if the hook received the
    // options.
    asked.noSelection = false;
    const auto old = SetPrintDeviceDialogHook([&](QWidget*, const PrintDialogOptions& options) {
        asked = options;
        return std::optional<PrintDeviceChoice>(PrintDeviceChoice{"Desk", "drv", "LPT1:", 2});
    });
    const auto choice = ChoosePrintDevice(nullptr, {});
    // The hook refers to the local variable asked and must be gone before that variable is.
    SetPrintDeviceDialogHook(old);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->device, "Desk");
    EXPECT_EQ(choice->copies, 2);
    EXPECT_TRUE(asked.noSelection && asked.noPageNumbers && asked.copiesInDevice && asked.hidePrintToFile);
}

TEST(PrintDevice, RecordingPrinterKeepsJobsPagesAndLines) {
    PrintRecorder recorder({"Desk"});
    EXPECT_EQ(PrintDevice::Create("drv", "Nowhere", "LPT1:"), nullptr);
    auto device = PrintDevice::Create("drv", "Desk", "LPT1:");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->StartDoc("job"));
    device->SelectPointFont("face", 12);
    // (12 * 600 + 36) / 72 is 100.5, cut to 100.
    EXPECT_EQ(device->LineHeight(), 100); // 12 points at 600 units an inch
    device->StartPage();
    device->TextOut(20, 200, "one");
    device->EndPage();
    device->StartPage();
    device->TextOut(20, 200, "two");
    device->EndPage();
    ASSERT_TRUE(device->EndDoc());
    ASSERT_EQ(recorder.jobs.size(), 1u);
    const RecordedPrintJob& job = recorder.jobs[0];
    EXPECT_EQ(job.name, "job");
    EXPECT_TRUE(job.ended);
    // The last EndPage opened a third page, which EndDoc removed because it was empty.
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[1][0].text, "two");
    EXPECT_EQ(job.pages[0][0].points, 12);
}

TEST(PrintDevice, NoPrinterOfThatNameOnTheSystem) {
    // No recorder is alive here, so Create takes the path that asks the system for its printers.
    EXPECT_EQ(PrintDevice::Create("", "", ""), nullptr);
    EXPECT_EQ(PrintDevice::Create("", "surely-no-such-printer-here", ""), nullptr);
}

} // namespace
} // namespace platform
