// sound_file_dlg_test.cpp: the sound-file dialog over a temporary profile, with the file-open
// dialog answered by a hook: the rows it shows, where the file dialog starts, Enter on a row, and
// what OK and Cancel leave in "Prompt Voice".
#include "client/shell/settings/list_ctrl_ex.h"
#include "client/shell/settings/sound_file_dlg.h"
#include "client/shell/settings/tests/settings_fixture.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

// The order is that of the dialog's rows, so an index here is also a row and a ChooseFile
// argument: 2 is the mail sound, 5 the download sound and 10 the end sound.
const char* const kKeys[] = {
    "Start Wave File",
    "Login Wave File",
    "Mail Wave File",
    "Memo Wave File",
    "Content Display Wave File",
    "File Download Wave File",
    "File Upload Wave File",
    "File UpDown Error Wave File",
    "Enter Wave File",
    "Leave Wave File",
    "End Wave File",
};

class SoundFileDlgTest : public SettingsTest {
protected:
    // The base set-up must come first: it points the registry at the temporary folder, and the
    // writes below would otherwise go to another one.
    void SetUp() override {
        SettingsTest::SetUp();
        app_.WriteProfileString("Path", "VoiceDir", "/lumo/VOICE");
        for (const char* key : kKeys) {
            // Each path ends in its own key, so a file shown in or saved from the wrong row is
            // noticed.
            app_.WriteProfileString("Prompt Voice", key, (std::string("/lumo/VOICE/") + key).c_str());
        }
        // One situation never set.
        app_.WriteProfileString("Prompt Voice", "Memo Wave File", nullptr);
        // Stands in for the file-open dialog. Each request is recorded and the next queued answer
        // is returned; an empty queue gives no value, which the dialog takes as a cancel.
        previous_ = platform::SetFileOpenHook([this](QWidget*, const platform::FileOpenRequest& request) {
            requests_.push_back(request);
            std::optional<std::string> answer;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so the earlier one is put back before the
        // fixture goes away.
        platform::SetFileOpenHook(previous_);
        SettingsTest::TearDown();
    }

    std::vector<platform::FileOpenRequest> requests_;
    // Answers are used from the front, one for each request; std::nullopt stands for a cancelled
    // file dialog.
    std::deque<std::optional<std::string>> answers_;
    platform::FileOpenHook previous_;
};

} // namespace

TEST_F(SoundFileDlgTest, ShowsElevenSituationsWithTheirFiles) {
    CSoundFileDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "248");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("사운드 파일 지정"));
    CListCtrlEx* list = dialog.GetList();
    EXPECT_EQ(list->objectName(), "1000");
    EXPECT_EQ(list->headerItem()->text(0), QString::fromUtf8("상황"));
    EXPECT_EQ(list->headerItem()->text(1), QString::fromUtf8("사운드 파일"));
    EXPECT_EQ(list->header()->sectionSize(0), 120);
    EXPECT_EQ(list->header()->sectionSize(1), 420);
    ASSERT_EQ(list->GetItemCount(), 11);
    // Cell texts come back as double-byte strings, unlike the header texts above, which are Qt
    // strings.
    EXPECT_EQ(list->GetItemText(0, 0), "\xBD\xC3\xC0\xDB");                           // 시작
    EXPECT_EQ(list->GetItemText(7, 0), "\xBC\xDB/\xBC\xF6\xBD\xC5 \xBF\xC0\xB7\xF9"); // 송/수신 오류
    EXPECT_EQ(list->GetItemText(10, 0), "\xC1\xBE\xB7\xE1");                          // 종료
    EXPECT_EQ(list->GetItemText(2, 1), "/lumo/VOICE/Mail Wave File");
    EXPECT_EQ(list->GetItemText(3, 1), "") << "a missing key gives an empty path";
    EXPECT_EQ(list->GetItemText(10, 1), "/lumo/VOICE/End Wave File");

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + "/sound-file-dlg.png"));
}

TEST_F(SoundFileDlgTest, FileDialogStartsInTheFolderOfTheLastChoice) {
    CSoundFileDlg dialog;
    dialog.show();
    // The first request gets a file and the second is cancelled, so a single test covers both
    // outcomes.
    answers_ = {std::string("/music/waves/ding.wav"), std::nullopt};
    dialog.ChooseFile(2);
    dialog.ChooseFile(5);
    ASSERT_EQ(requests_.size(), 2u);
    // Nothing has been chosen yet, so the start folder is VoiceDir from the profile.
    EXPECT_EQ(requests_[0].initialDir, "/lumo/VOICE");
    EXPECT_EQ(requests_[0].title,
              "\xBF\xFE\xC0\xCC\xBA\xEA \xC6\xC4\xC0\xCF \xBC\xB1\xC5\xC3"); // 웨이브 파일 선택
    EXPECT_EQ(requests_[0].filter, "*.WAV|*.WAV|*.*|*.*|");
    EXPECT_EQ(requests_[0].defaultExt, "*.WAV");
    EXPECT_EQ(requests_[0].fileName, "");
    // Row 5's own file lies in /lumo/VOICE, yet the dialog starts in the folder just used for row
    // 2. The last choice decides, not the row's path, and the trailing slash is kept.
    EXPECT_EQ(requests_[1].initialDir, "/music/waves/");
    EXPECT_EQ(dialog.GetPath(2), "/music/waves/ding.wav");
    EXPECT_EQ(dialog.GetList()->GetItemText(2, 1), "/music/waves/ding.wav");
    EXPECT_EQ(dialog.GetPath(5), "/lumo/VOICE/File Download Wave File") << "cancel changes nothing";
}

TEST_F(SoundFileDlgTest, ClickOrEnterOnARowChoosesItsFileWithoutClosing) {
    CSoundFileDlg dialog;
    // Keys and focus need an active window, so this test uses ShowActive where others just call
    // show().
    ASSERT_TRUE(ShowActive(dialog));
    CListCtrlEx* list = dialog.GetList();
    answers_ = {std::string("/w/one.wav"), std::string("/w/two.wav")};
    // One plain click on the file column is enough to open the file dialog, and it uses up the
    // first answer.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->GetCellRect(4, 1).center());
    EXPECT_EQ(dialog.GetPath(4), "/w/one.wav");

    list->setFocus();
    list->SetItemState(6, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The click left row 4 selected. Clearing it leaves row 6 as the only selected row, so there
    // is no doubt which one Enter means.
    list->SetItemState(4, 0, LVIS_SELECTED);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.GetPath(6), "/w/two.wav");
    // Enter in a QDialog normally presses the default button. The dialog staying open shows that a
    // selected row takes the key instead.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(requests_.size(), 2u);
}

TEST_F(SoundFileDlgTest, EnterWithNoRowSelectedClosesWithOk) {
    CSoundFileDlg dialog;
    ASSERT_TRUE(ShowActive(dialog));
    dialog.GetList()->setFocus();
    QTest::keyClick(dialog.GetList(), Qt::Key_Return);
    // With no row selected Enter asks for no file and accepts the dialog.
    EXPECT_TRUE(requests_.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The key was missing before, so the empty value proves that this way of closing saves as OK
    // does.
    EXPECT_EQ(Profile("Prompt Voice", "Memo Wave File"), "");
}

TEST_F(SoundFileDlgTest, OkWritesAllElevenAndCancelNothing) {
    {
        // The first dialog lives in its own block, so it is gone before the second one reads the
        // profile.
        CSoundFileDlg dialog;
        dialog.show();
        answers_ = {std::string("/w/new.wav")};
        dialog.ChooseFile(0);
        dialog.findChild<QPushButton*>("2")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Profile("Prompt Voice", "Start Wave File"), "/lumo/VOICE/Start Wave File");
    // Still missing, not empty: Cancel did not create the value either.
    EXPECT_EQ(Profile("Prompt Voice", "Memo Wave File"), "<missing>");

    CSoundFileDlg dialog;
    dialog.show();
    answers_ = {std::string("/w/new.wav")};
    dialog.ChooseFile(0);
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Profile("Prompt Voice", "Start Wave File"), "/w/new.wav");
    EXPECT_EQ(Profile("Prompt Voice", "Memo Wave File"), "") << "written as an empty value";
    // Starts at 1 because row 0 was given a new file above. The memo sound is skipped as it had no
    // path; the others must come back just as they were seeded.
    for (std::size_t i = 1; i < std::size(kKeys); ++i) {
        if (std::string(kKeys[i]) != "Memo Wave File") {
            EXPECT_EQ(Profile("Prompt Voice", kKeys[i]), std::string("/lumo/VOICE/") + kKeys[i]);
        }
    }
}

TEST(FileOpenDialog, FilterPairsBecomeNameFiltersOfEitherCase) {
    // The filter is a run of label and pattern pairs split by bars. Each letter of a pattern
    // becomes a two-case set, W giving [wW], so that ding.wav matches where file names are
    // case-sensitive. "*.*" has no letters and stays as it is.
    EXPECT_EQ(platform::NameFiltersFromFilter("*.WAV|*.WAV|*.*|*.*|"),
              QStringList({"*.WAV (*.[wW][aA][vV])", "*.* (*.*)"}));
    EXPECT_EQ(platform::NameFiltersFromFilter("*.EXE|*.EXE|"), QStringList({"*.EXE (*.[eE][xX][eE])"}));
    // An empty filter yields no entries rather than one empty entry.
    EXPECT_TRUE(platform::NameFiltersFromFilter("").isEmpty());
}
