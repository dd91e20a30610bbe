// patch_dialog_test.cpp: the progress dialog's bar (steps of 10, starting over past 100) and its
// status text, and pictures of the run's windows: the question, the progress dialog and the end box,
// shown for real on the offscreen platform and grabbed into the screenshot folder.
#include "patcher/patch_status_dlg.h"
#include "patcher/patch_texts.h"
#include "platform/prompt/prompt.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PatchStatusDlg, TheBarStepsByTenAndStartsOverPastTheEnd) {
    CPatchStatusDlg dialog;
    dialog.SetRange(0, 100);
    dialog.SetStep(10);
    std::vector<int> positions;
    for (int i = 0; i < 12; ++i) {
        dialog.StepIt();
        positions.push_back(dialog.GetPos());
    }
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 20}));
    EXPECT_EQ(dialog.StatusText(), patchtext::kStatusInitial);
    dialog.SetStatusText(patchtext::kStepCompareDate);
    EXPECT_EQ(dialog.StatusText(), patchtext::kStepCompareDate);
}

void Save(QWidget* widget, const char* name) {
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_TRUE(widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name)));
}

// Shows a real box and grabs it once it is up, then answers it.
void ShowAndGrab(const char* text, const char* caption, UINT type, const char* name) {
    QTimer::singleShot(200, [name] {
        QWidget* box = QApplication::activeModalWidget();
        Save(box, name);
        if (box) {
            box->close();
        }
    });
    platform::MessageBox(nullptr, text, caption, type);
}

TEST(PatchScreens, QuestionProgressAndEnd) {
    ShowAndGrab(patchtext::kAskUpgrade, patchtext::kNoticeCaption,
                platform::MB_OKCANCEL | platform::MB_ICONINFORMATION, "patcher_question.png");
    CPatchStatusDlg dialog;
    dialog.SetRange(0, 100);
    dialog.SetStep(10);
    dialog.show();
    for (int i = 0; i < 4; ++i) {
        dialog.StepIt();
    }
    dialog.SetStatusText(patchtext::kStepExtract);
    Save(&dialog, "patcher_progress.png");
    dialog.close();
    ShowAndGrab(patchtext::kDone, "Mendrun2", platform::MB_OK, "patcher_done.png");
}

} // namespace
