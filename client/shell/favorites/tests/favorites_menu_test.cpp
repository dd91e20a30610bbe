// favorites_menu_test.cpp: the favourites pop-up built from the two favourites files and from a
// web favourites folder, its command ids, the item measures and the embossed picture of a disabled
// item, the file patterns, and the favourites the profile kept.
#include "client/shell/favorites/favorite_menu_style.h"
#include "client/shell/favorites/favorite_profile.h"
#include "client/shell/favorites/favorites_menu.h"
#include "client/shell/favorites/file_spec.h"
#include "tests/support/test_paths.h"

#include "client/shell/favorites/tests/favorite_test_support.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Builds the favourites pop-up from files and from a folder of web shortcuts, and checks the
// helpers around it: file patterns, item measures, the embossed picture and the favourites kept in
// the profile. Every build begins with Reset, which clears what the last one added behind the
// three fixed entries, and the Add calls then append in order and number on from 50000. Dump
// writes the whole menu as indented lines, so order, nesting and ids are compared together.
const fs::path kFixture =
    fs::path(lumo::test::SourcePath("client/shell/favorites/tests/data")) / "small_tree.fav";

// "text" for an item, "[id] text" for a favourite, "-" for a separator, children indented.
std::vector<std::string> Dump(const QMenu* menu, const std::string& indent = "") {
    std::vector<std::string> out;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            out.push_back(indent + "-");
            continue;
        }
        const FAVORITE_MENU_ITEM* item = CFavoritesMenu::ItemOf(action);
        std::string line = indent;
        // Groups have an item as well, but of kind 0, and are printed without an id.
        if (item && item->kind != 0) {
            line += "[" + std::to_string(item->command) + "] ";
        }
        out.push_back(line + action->text().toStdString());
        if (action->menu()) {
            for (const std::string& child : Dump(action->menu(), indent + "  ")) {
                out.push_back(child);
            }
        }
    }
    return out;
}

class FavoritesMenuTest : public FavoritesTest {
protected:
    void SetUp() override {
        FavoritesTest::SetUp();
        // These three entries stand for the fixed head of the menu, which Reset leaves in place; a
        // favourite therefore never comes before index 3.
        popup_.addAction(QString::fromUtf8("추가(&A)\tCtrl+Shift+A"));
        popup_.addAction(QString::fromUtf8("편집...(&E)\tCtrl+Shift+E"));
        popup_.addSeparator();
    }

    void WriteShortcut(const fs::path& file, const std::string& url) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a menu reads it.
        std::ofstream(file) << "[InternetShortcut]\r\nURL=" << url << "\r\n";
    }

    // Declared before menu_, so the pop-up outlives the object that fills it.
    QMenu popup_;
    CFavoritesMenu menu_;
};

} // namespace

TEST_F(FavoritesMenuTest, BothFilesNumberedOnThroughEverySubMenu) {
    std::vector<FavoriteNode> member = {{{0, "Empty", ""}, {}}, {{1, "Stock", "STOCK"}, {}}};
    ASSERT_TRUE(SaveFavoriteFile(MemberFile(), member));
    // The second round must give the same list, which fails if Reset leaves old items behind or
    // goes on counting.
    for (int round = 0; round < 2; ++round) {
        menu_.Reset(&popup_);
        ASSERT_TRUE(menu_.AddFavoriteFile(&popup_, kFixture));
        popup_.addSeparator();
        ASSERT_TRUE(menu_.AddFavoriteFile(&popup_, MemberFile()));
        // A missing file returns false and adds nothing, as the comparison after it shows.
        EXPECT_FALSE(menu_.AddFavoriteFile(&popup_, ExeDir() / "missing.fav"));
        EXPECT_EQ(Dump(&popup_),
                  (std::vector<std::string>{"추가(&A)\tCtrl+Shift+A", "편집...(&E)\tCtrl+Shift+E", "-",
                                            "게임", "  [50000] 바둑", "  [50001] 대화실", "[50002] 편지", "-",
                                            "Empty", "[50003] Stock"}))
            << round;
    }
    ASSERT_NE(menu_.FindCommand(50001), nullptr);
    EXPECT_EQ(menu_.FindCommand(50001)->target, "CHAT");
    // Four favourites use 50000 to 50003, so the next id finds nothing.
    EXPECT_EQ(menu_.FindCommand(50004), nullptr);
    // Four favourites and two groups; the fixed entries and the separators have no item.
    EXPECT_EQ(menu_.Items().size(), 6u);
}

TEST_F(FavoritesMenuTest, WebFolderGivesSubMenusAndShortcutsWithoutFollowingLinks) {
    const fs::path web = WebFavoritesFolder(app_);
    WriteShortcut(web / "News" / "one.url", "http://one.example/");
    // The upper-case extension has to match the pattern *.url too, while the text file beside it
    // must not.
    WriteShortcut(web / "News" / "TWO.URL", "http://two.example/");
    WriteShortcut(web / "notes.txt", "http://not.example/");
    fs::create_directories(folder_.path() / "outside");
    WriteShortcut(folder_.path() / "outside" / "far.url", "http://far.example/");
    // One link leads to a folder and one to a file, both to a shortcut that would match. Neither
    // may add an entry, which also keeps a link loop from being walked.
    fs::create_directory_symlink(folder_.path() / "outside", web / "Linked");
    fs::create_symlink(folder_.path() / "outside" / "far.url", web / "link.url");

    menu_.Reset(&popup_);
    menu_.AddShortcutFolder(&popup_, web, "*.url");
    const std::vector<std::string> items = Dump(&popup_);
    const std::vector<std::string> added(items.begin() + 3, items.end());
    // News and its two shortcuts; the check has to stop the test here, as the lines below index
    // into the list.
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0], "News");
    // The order of a directory listing is unspecified, so both are accepted. The ids follow the
    // order found, and the lookup below picks the id that belongs to one.
    EXPECT_TRUE((added[1] == "  [50000] one" && added[2] == "  [50001] TWO") ||
                (added[1] == "  [50000] TWO" && added[2] == "  [50001] one"));
    const FAVORITE_MENU_ITEM* one = menu_.FindCommand(added[1] == "  [50000] one" ? 50000 : 50001);
    EXPECT_EQ(one->target, "http://one.example/");
}

TEST_F(FavoritesMenuTest, AHugeWebFolderIsReadOnlyUpToItsAllowance) {
    const fs::path web = WebFavoritesFolder(app_) / "Many";
    fs::create_directories(web);
    // Empty folders cost no file writes and still count against the allowance.
    for (int i = 0; i < CFavoritesMenu::kMaxFolderEntries + 100; ++i) {
        fs::create_directory(web / std::to_string(i));
    }
    menu_.Reset(&popup_);
    menu_.AddShortcutFolder(&popup_, web, "*.url");
    EXPECT_EQ(popup_.actions().size(), CFavoritesMenu::kFixedItems + CFavoritesMenu::kMaxFolderEntries);
    // The count of entries read must start afresh here; if it carried over, the second build would
    // add no folder.
    menu_.Reset(&popup_);
    menu_.AddShortcutFolder(&popup_, web, "*.url");
    EXPECT_EQ(popup_.actions().size(), CFavoritesMenu::kFixedItems + CFavoritesMenu::kMaxFolderEntries)
        << "each opening has the whole allowance again";
}

TEST(FileSpec, MatchesPatternsAsTheShortcutSearchNeeds) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // *.* accepts a name without a dot, but *.url needs one, so plain url fails. Case is ignored
    // in the part before the dot and in the extension after a star, whereas Read.me against
    // Read.ME fails because a full name compares its extension exactly.
    const Case cases[] = {
        {"*.*", "anything", true},    {"*.url", "a.URL", true},      {"*.url", "a.txt", false},
        {"*.url", "url", false},      {"Read.*", "READ.me", true},   {"Read.*", "Other.me", false},
        {"Read.me", "READ.me", true}, {"Read.me", "Read.ME", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchFileSpec(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(FavoriteMenuStyle, MeasuresTitlesWithThePictureBesideThem) {
    const QFont font = QApplication::font("QMenu");
    // An empty title still gets a width of 100; the height is the 16 of the picture plus 5.
    EXPECT_EQ(MeasureFavoriteMenuItem("", font, 16), QSize(100, 21));
    const int text = QFontMetrics(font).horizontalAdvance(QStringLiteral("Stock"));
    EXPECT_EQ(MeasureFavoriteMenuItem("Stock", font, 16), QSize(text + 26, 21));
    // A tab has to be measured as expanded, since horizontalAdvance on the raw text would not
    // leave the gap before the shortcut.
    const int tabbed = QFontMetrics(font).size(Qt::TextExpandTabs, QStringLiteral("Go\tF5")).width();
    EXPECT_EQ(MeasureFavoriteMenuItem("Go\tF5", font, 16).width(), tabbed + 26);
}

TEST(FavoriteMenuStyle, EmbossDrawsInkLightBelowRightAndShadowInPlace) {
    const QColor face(192, 192, 192);
    const QColor light(255, 255, 255);
    const QColor shadow(128, 128, 128);
    // The black pixel is the only ink. It turns to shadow at (1, 1) and throws light at (2, 2),
    // one pixel down and right, which is why the result grows from 3 by 3 to 4 by 4.
    QImage shown(3, 3, QImage::Format_ARGB32);
    shown.fill(face);
    shown.setPixelColor(1, 1, Qt::black);
    shown.setPixelColor(0, 0, light); // highlight counts as background
    const QImage out = EmbossImage(shown, face, light, shadow);
    ASSERT_EQ(out.size(), QSize(4, 4));
    EXPECT_EQ(out.pixelColor(1, 1), shadow);
    EXPECT_EQ(out.pixelColor(2, 2), light);
    EXPECT_EQ(out.pixelColor(0, 0), face);
    // The added corner would take light from ink at (2, 2); there is none, so it stays
    // transparent.
    EXPECT_EQ(out.pixelColor(3, 3).alpha(), 0);
}

TEST_F(FavoritesMenuTest, DrawsItsItemsWithAnEmbossedDisabledOne) {
    ASSERT_TRUE(SaveFavoriteFile(MemberFile(), {{{1, "Stock", "STOCK"}, {}},
                                                {{1, "Mail", "MAIL"}, {}},
                                                {{0, "Games", ""}, {{{1, "Go", "DOLGAME"}, {}}}}}));
    menu_.Reset(&popup_);
    menu_.AddFavoriteFile(&popup_, MemberFile());
    // Behind the fixed entries, index 3 is Stock, 4 is Mail and 5 is the group. Mail is disabled
    // and Stock made active, so one picture shows both states.
    popup_.actions()[4]->setEnabled(false);
    popup_.popup(QPoint(0, 0));
    popup_.setActiveAction(popup_.actions()[3]);
    const QImage image = popup_.grab().toImage();
    SaveScreenshot(popup_, "favorites_menu");
    // Item heights are the picture's plus 5.
    EXPECT_EQ(popup_.actionGeometry(popup_.actions()[3]).height(), 21);
    // The disabled item's picture is drawn in the light and shadow colours only.
    const QRect disabled = popup_.actionGeometry(popup_.actions()[4]);
    const QColor shadow = popup_.palette().color(QPalette::Dark);
    bool sawShadow = false;
    for (int y = disabled.top() + 2; y < disabled.bottom() - 2; ++y) {
        // Searches a square as wide as the item is high, at its left end where the picture sits,
        // and two pixels in from the edges. One pixel in the shadow colour is enough.
        for (int x = disabled.left() + 2; x < disabled.left() + disabled.height() - 2; ++x) {
            sawShadow = sawShadow || image.pixelColor(x, y).rgb() == shadow.rgb();
        }
    }
    EXPECT_TRUE(sawShadow);
    popup_.hide();
}

TEST_F(FavoritesMenuTest, ProfileFavouritesLoseTheirRemarksAndOldGoNames) {
    // Without a stored number there are no favourites, whatever else the section may hold.
    EXPECT_TRUE(ReadProfileFavorites(app_).empty());
    app_.WriteProfileInt("Favorite", "Number", 3);
    const std::pair<std::string, std::string> kept[] = {
        {platform::Utf8ToCp949("바둑 (대국실)"), "ongo"},
        {"Chat", "CHAT"},
        {"(none)", "X"},
    };
    for (int i = 0; i < 3; ++i) {
        app_.WriteProfileString("Favorite", ("Title" + std::to_string(i)).c_str(), kept[i].first.c_str());
        app_.WriteProfileString("Favorite", ("GoName" + std::to_string(i)).c_str(), kept[i].second.c_str());
    }
    const std::vector<FAVORITE_RECORD> records = ReadProfileFavorites(app_);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, platform::Utf8ToCp949("바둑 "));
    // The old go name is recognised in lower case as well.
    EXPECT_EQ(records[0].goName, "DOLGAME");
    EXPECT_EQ(records[1].name, "Chat");
    EXPECT_EQ(records[2].name, "");
    // The path is put together from the program folder and the file name that the fixture wrote
    // into the profile.
    EXPECT_EQ(MemberFavoriteFile(app_), MemberFile());
}
