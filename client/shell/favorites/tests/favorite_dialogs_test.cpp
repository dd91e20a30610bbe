// favorite_dialogs_test.cpp: the add-favourite dialog's suggestion and the shortcut it writes or
// refuses, and the new-group dialog.
#include "client/shell/favorites/add_favorite_dlg.h"
#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/favorites/new_group_dlg.h"

#include "client/shell/favorites/tests/favorite_test_support.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives both naming dialogs without a user, by setting the edit's text and calling accept or
// clicking a button. This subclass counts beeps in place of sounding them, and PromptRecorder
// collects the notices, so a refusal shows up as a number. The shortcut test works in the
// fixture's folder and reads its result back from the written file.
class CountingAddDlg : public CAddFavoriteDlg {
public:
    using CAddFavoriteDlg::CAddFavoriteDlg;
    int beeps = 0;

protected:
    void MessageBeep() override { ++beeps; }
};

} // namespace

TEST(AddFavoriteDlg, SuggestsTheTitleUpToAnExcludedCharacter) {
    const std::string noName = platform::Utf8ToCp949("이름을 주세요");
    // The title is cut at the first excluded character and trimmed: "  News/Sports " gives "News".
    // When nothing is left before that character, as in the second case, the default name stands
    // in.
    const std::pair<std::string, std::string> cases[] = {
        {"  News/Sports ", "News"},
        {"\\/*?[]|\".:", noName},
        {"", noName},
        {platform::Utf8ToCp949("증권 정보: 오늘"), platform::Utf8ToCp949("증권 정보")},
        {"a.b", "a"},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(CAddFavoriteDlg::SuggestName(title), name) << title;
    }
}

TEST(AddFavoriteDlg, AcceptsOnlyWebAddressesWithoutControlCharacters) {
    EXPECT_TRUE(CAddFavoriteDlg::IsShortcutAddress("http://a.example/"));
    EXPECT_TRUE(CAddFavoriteDlg::IsShortcutAddress("HTTPS://a.example/"));
    EXPECT_TRUE(CAddFavoriteDlg::IsShortcutAddress("ftp://a.example/"));
    EXPECT_FALSE(CAddFavoriteDlg::IsShortcutAddress("file:///etc/passwd"));
    EXPECT_FALSE(CAddFavoriteDlg::IsShortcutAddress("javascript:alert(1)"));
    // A line break would end the URL entry and start new lines in the shortcut file.
    EXPECT_FALSE(CAddFavoriteDlg::IsShortcutAddress("http://a.example/\r\n[x]"));
    EXPECT_FALSE(CAddFavoriteDlg::IsShortcutAddress(""));
}

TEST_F(FavoritesTest, AddFavoriteWritesTheShortcutOrSaysWhyNot) {
    platform::PromptRecorder prompts;
    const auto folder = folder_.path() / "Favorites";
    {
        CountingAddDlg dialog(nullptr, folder, "Daily News", "http://news.example/");
        auto* edit = dialog.findChild<QLineEdit*>(QString::number(IDC_ADD_FAVORITE_NAME));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "Daily News");
        dialog.show();
        SaveScreenshot(dialog, "add_favorite_dlg");
        edit->clear();
        dialog.accept();
        // An empty name beeps without a notice, which the count of notices at the end relies on.
        EXPECT_EQ(dialog.beeps, 1);
        EXPECT_TRUE(prompts.Shown().empty());
        edit->setText("Daily");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    char url[260] = {};
    // Read back through the same profile call the menu uses, so the test covers what the menu will
    // find.
    GetPrivateProfileString("InternetShortcut", "URL", "", url, sizeof url, (folder / "Daily.url").c_str());
    EXPECT_STREQ(url, "http://news.example/");

    for (const char* bad : {"file:///etc/passwd", ""}) {
        CountingAddDlg dialog(nullptr, folder, "Page", bad);
        dialog.show();
        dialog.accept();
        EXPECT_EQ(dialog.beeps, 1) << bad;
        // A refused address leaves the dialog open after accept.
        EXPECT_TRUE(dialog.isVisible()) << bad;
    }
    CountingAddDlg escaping(nullptr, folder, "x", "http://a.example/");
    escaping.findChild<QLineEdit*>()->setText("../../evil");
    escaping.accept();
    EXPECT_EQ(escaping.beeps, 1);
    // Two notices come from the bad addresses and one from the name with path parts; the empty
    // name added none.
    EXPECT_EQ(prompts.Shown().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "evil.url"));
}

TEST(NewGroupDlg, GivesTheNameTyped) {
    CNewGroupDlg dialog;
    EXPECT_EQ(dialog.objectName(), QString::number(IDD_NEW_GROUP));
    auto* edit = dialog.findChild<QLineEdit*>(QString::number(IDC_NEW_GROUP_NAME));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 255);
    edit->setText(QString::fromUtf8("게임"));
    // The OK button is found by its command number as object name, so the click runs through the
    // connection made in LayOutNameDialog.
    dialog.findChild<QPushButton*>(QString::number(1))->click();
    EXPECT_EQ(dialog.GetName(), platform::Utf8ToCp949("게임"));
}
