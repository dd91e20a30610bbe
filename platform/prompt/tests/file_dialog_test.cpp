// file_dialog_test.cpp: the save request answered by its hook, and the real save dialog driven
// headless: a typed name gets the default extension and comes back as a CP949 path.
#include "platform/prompt/file_dialog.h"

#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// "목록 저장" (save the list), "목록" (list)
const std::string kTitle = "\xB8\xF1\xB7\xCF \xC0\xFA\xC0\xE5";
const std::string kName = "\xB8\xF1\xB7\xCF";

void WhenDialogShown(std::function<void(QFileDialog*)> act, int triesLeft = 200) {
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            act(dialog);
        } else if (triesLeft > 0) {
            WhenDialogShown(std::move(act), triesLeft - 1);
        } else {
            ADD_FAILURE() << "no file dialog was shown";
        }
    });
}

TEST(FileSave, HookAnswersWithTheRequestItWasGiven) {
    platform::FileSaveRequest seen;
    const auto previous = platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest& request) {
        seen = request;
        return std::optional<std::string>("/tmp/" + kName + ".TXT");
    });
    platform::FileSaveRequest request;
    request.title = kTitle;
    request.defaultExt = "*.TXT";
    EXPECT_EQ(platform::ChooseFileToSave(nullptr, request), "/tmp/" + kName + ".TXT");
    EXPECT_EQ(seen.title, kTitle);
    // The open hook is a different one: the save hook does not answer open requests.
    EXPECT_FALSE(platform::SetFileOpenHook({}));
    platform::SetFileSaveHook(previous);
}

TEST(FileSave, RealDialogAddsTheDefaultExtensionToATypedKoreanName) {
    TempFolder folder;
    platform::FileSaveRequest request;
    request.title = kTitle;
    request.initialDir = folder.path().string();
    request.defaultExt = "*.TXT";
    request.filter = "Text|*.TXT|";
    QString caption;
    WhenDialogShown([&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile(platform::FromCp949(kName));
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept checks the name
    });
    const auto chosen = platform::ChooseFileToSave(nullptr, request);
    EXPECT_EQ(caption, platform::FromCp949(kTitle));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, folder.path().string() + "/" + kName + ".TXT");
}

TEST(FileSave, CancelGivesNothing) {
    WhenDialogShown([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(platform::ChooseFileToSave(nullptr, platform::FileSaveRequest{}));
}

} // namespace
