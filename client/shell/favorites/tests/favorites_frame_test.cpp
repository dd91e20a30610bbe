// favorites_frame_test.cpp: the frame's favourites on a started application: the move of the
// profile's favourites into the file at the first start, the favourites pop-up built from the
// recommended and the member's files with its command ids and update rule, and the add and edit
// commands.
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/favorites/dock_wnd.h"
#include "client/shell/favorites/favorite_file.h"
#include "client/shell/favorites/favorite_tree.h"
#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/favorites/favorites_menu.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/tests/app_fixture.h"
#include "libs/veskutil/menuitem.h"
#include "platform/core/cmd_ui.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Runs the favourites commands of a started application's main frame and checks the member's file,
// the pop-up and the enabled state of the commands. Profile values must be preset before Start(),
// because the start is what moves them into the file. After it, the tests steer the frame through
// the global service manager: its login state, web flags, recommended file and current item decide
// what the frame offers and what the add command stores. Names and Commands reduce a file and a
// menu to string lists for comparison.
const fs::path kFixture =
    fs::path(lumo::test::SourcePath("client/shell/favorites/tests/data")) / "small_tree.fav";

std::vector<std::string> Names(const fs::path& file) {
    std::vector<FavoriteNode> roots;
    LoadFavoriteFile(file, roots);
    std::vector<std::string> out;
    // Lists the root level alone; favourites inside groups do not show up here.
    for (const FavoriteNode& node : roots) {
        out.push_back(platform::Cp949ToUtf8(node.record.name) + "=" + node.record.goName);
    }
    return out;
}

// Enabled favourites and their ids, in menu order through the sub-menus.
std::vector<std::string> Commands(const QMenu* menu) {
    std::vector<std::string> out;
    for (const QAction* action : menu->actions()) {
        // A group contributes its contents but no entry of its own, and plain actions such as add
        // and edit carry no item and are skipped. Disabled favourites are listed too, marked off.
        if (action->menu()) {
            for (const std::string& inner : Commands(action->menu())) {
                out.push_back(inner);
            }
        } else if (const FAVORITE_MENU_ITEM* item = CFavoritesMenu::ItemOf(action)) {
            out.push_back(std::to_string(item->command) + (action->isEnabled() ? " on" : " off"));
        }
    }
    return out;
}

class FavoritesFrameTest : public AppTest {
protected:
    // Dereferences the main frame, so it is for use after Start().
    CMainFrame& Frame() { return *app_->GetMainFrame(); }
    fs::path MemberFile() const { return root_ / "BIN" / "Favorite.Fav"; }
};

} // namespace

TEST_F(FavoritesFrameTest, FirstStartMovesTheProfileFavouritesIntoTheFile) {
    PresetDword("Favorite", "Number", 2);
    PresetString("Favorite", "Title0", platform::Utf8ToCp949("바둑 (대국실)"));
    PresetString("Favorite", "GoName0", "OnGo");
    PresetString("Favorite", "Title1", "Chat");
    PresetString("Favorite", "GoName1", "CHAT");
    Start();
    // The title is cut at the opening bracket, which leaves the blank before it, and the go name
    // OnGo is replaced by DOLGAME.
    EXPECT_THAT(Names(MemberFile()), ElementsAre("바둑 =DOLGAME", "Chat=CHAT"));
}

TEST_F(FavoritesFrameTest, FirstStartWithoutProfileFavouritesWritesAnEmptyFile) {
    Start();
    // Without favourites to move, the file is still created, and a tree without nodes takes no
    // bytes.
    ASSERT_TRUE(fs::exists(MemberFile()));
    EXPECT_EQ(fs::file_size(MemberFile()), 0u);
}

TEST_F(FavoritesFrameTest, ThePopUpHoldsBothFilesNumberedOnFrom50000) {
    Start();
    ASSERT_TRUE(SaveFavoriteFile(MemberFile(), {{{1, "Stock", "STOCK"}, {}}, {{0, "Empty", ""}, {}}}));
    // The fixture serves as the recommended file. Its three favourites take 50000 to 50002, so the
    // member's Stock gets 50003, and the two groups use up no id.
    g_pServiceManager->m_strFavoriteFile = kFixture.string();
    QMenu popup;
    popup.addAction("add");
    popup.addAction("edit");
    popup.addSeparator();
    Frame().BuildFavoritesMenu(&popup);
    // add, edit, -, the recommended group and favourite, -, the member's favourite and group
    ASSERT_EQ(popup.actions().size(), 8);
    EXPECT_TRUE(popup.actions()[5]->isSeparator());
    EXPECT_EQ(popup.actions()[7]->text(), "Empty");
    ASSERT_NE(popup.actions()[7]->menu(), nullptr);
    EXPECT_TRUE(popup.actions()[7]->menu()->actions().isEmpty());
    // Logged out: the login rule turns every favourite off.
    EXPECT_THAT(Commands(&popup), ElementsAre("50000 off", "50001 off", "50002 off", "50003 off"));
    // Index 4 is the recommended root favourite, after add, edit, the separator and the group;
    // hovering over it puts its title into the first status pane.
    popup.actions()[4]->hover();
    EXPECT_EQ(Frame().GetStatusBar().GetPaneText(0), platform::Utf8ToCp949("편지"));
    EXPECT_TRUE(Frame().OnFavoriteCommand(50003));
    // The frame claims the 4096 ids from 50000 to 54095 even where no favourite has the id; 54096
    // is the first it leaves to others.
    EXPECT_TRUE(Frame().OnFavoriteCommand(54095));
    EXPECT_FALSE(Frame().OnFavoriteCommand(54096));

    g_pServiceManager->SetLoggedIn();
    g_pServiceManager->m_strFavoriteFile = (root_ / "BIN" / "missing.fav").string();
    // Building again into the same pop-up keeps the first three entries, drops the rest and starts
    // numbering at 50000 again, so 3 + Stock + Empty makes 5.
    Frame().BuildFavoritesMenu(&popup);
    ASSERT_EQ(popup.actions().size(), 5) << "no recommended file, no separator";
    EXPECT_THAT(Commands(&popup), ElementsAre("50000 on"));

    // In web mode the favourites stay off while the page came through the address table.
    g_pServiceManager->m_bWebMode = TRUE;
    g_pServiceManager->m_bIpWww = TRUE;
    // In web mode the pop-up is filled from shortcut files in this folder instead of the two
    // favourites files, so Home takes the first place after the fixed entries and the id 50000.
    WriteRootFile("WINDOWS/Favorites/Home.url", "[InternetShortcut]\r\nURL=http://home.example/\r\n");
    Frame().BuildFavoritesMenu(&popup);
    EXPECT_THAT(Commands(&popup), ElementsAre("50000 off"));
    EXPECT_EQ(popup.actions()[3]->text(), "Home");
    g_pServiceManager->m_bWebMode = FALSE;
    g_pServiceManager->m_bIpWww = FALSE;
}

TEST_F(FavoritesFrameTest, AddingRefusesServicesWithoutAGoNameOrStartingWithZzz) {
    Start();
    const std::string before = ReadFile(MemberFile());
    // The refusals show in the host notice box, read and closed as it opens.
    std::vector<std::string> notices;
    QTimer closer;
    // The notice box is modal and holds up the command until it closes, but its event loop still
    // serves timers. The command could not return without this one rejecting the box.
    QObject::connect(&closer, &QTimer::timeout, [&notices] {
        if (auto* notice = dynamic_cast<CHostNoticeDlg*>(QApplication::activeModalWidget())) {
            notices.push_back(platform::Cp949ToUtf8(notice->m_strText));
            notice->reject();
        }
    });
    closer.start(5);
    CMenuItem secret;
    // The prefix is lower case here; the title is an ordinary one, so the refusal comes from the
    // go name.
    secret.m_strHeader = "zzzHidden";
    secret.m_strTitle = "Hidden";
    g_pServiceManager->m_pCurrentItem = nullptr;
    // A refused add still counts as handled, so the command returns true.
    EXPECT_TRUE(Frame().OnFavoriteCommand(ID_FAVORITE_ADD));
    g_pServiceManager->m_pCurrentItem = &secret;
    Frame().OnFavoriteCommand(ID_FAVORITE_ADD);
    // The manager holds a plain pointer to an object on this stack, so it is cleared before that
    // object goes away.
    g_pServiceManager->m_pCurrentItem = nullptr;
    closer.stop();
    EXPECT_THAT(notices, ElementsAre("이서비스는 즐겨찾기에 추가할 수 없습니다.",
                                     "이서비스는 즐겨찾기에 추가할 수 없습니다."));
    EXPECT_EQ(ReadFile(MemberFile()), before);
}

TEST_F(FavoritesFrameTest, AddingGoesIntoTheFileOrTheOpenWindow) {
    Start();
    CMenuItem chat;
    // With no header set, the page serves as the go name.
    chat.m_strPage = "CHAT";
    chat.m_strTitle = "Chat";
    g_pServiceManager->m_pCurrentItem = &chat;
    Frame().OnFavoriteCommand(ID_FAVORITE_ADD);
    EXPECT_THAT(Names(MemberFile()), ElementsAre("Chat=CHAT"));

    // From here on the window is open, and adding goes through its tree, which writes the file as
    // well.
    EXPECT_TRUE(Frame().OnFavoriteCommand(ID_FAVORITE_EDIT));
    CDockWnd* window = Frame().GetFavoritesWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTree()->topLevelItemCount(), 1);
    CMenuItem mail;
    // When both are set, the header wins over the page, so MAIL is stored and the page is ignored.
    mail.m_strHeader = "MAIL";
    mail.m_strPage = "ignored";
    mail.m_strTitle = "Mail";
    g_pServiceManager->m_pCurrentItem = &mail;
    window->GetTree()->clearSelection();
    Frame().OnFavoriteCommand(ID_FAVORITE_ADD);
    g_pServiceManager->m_pCurrentItem = nullptr;
    EXPECT_EQ(window->GetTree()->topLevelItemCount(), 2);
    EXPECT_THAT(Names(MemberFile()), ElementsAre("Chat=CHAT", "Mail=MAIL"));
    window->close();
    // The frame's pointer is checked after the pending events have run; the local window pointer
    // must not be used past this point.
    DrainEvents();
    EXPECT_EQ(Frame().GetFavoritesWnd(), nullptr);
}

TEST_F(FavoritesFrameTest, UpdateRulesFollowTheSessionAndWebState) {
    Start();
    CServiceManager& manager = *g_pServiceManager;
    CMenuItem current;
    struct Case {
        bool loggedIn;
        bool web;
        bool ipWww;
        bool item;
        // 50000, 32974, 32798, 32799, 32844
        std::string enabled;
    };
    // The digits follow the order of ids given above. Logged out and outside web mode, 32799 alone
    // is on. Logging in adds the others except 32798, which also needs a current item. In web mode
    // with the address-table flag set, 32974 and 32844 remain.
    const Case cases[] = {
        {false, false, false, false, "00010"}, {true, false, false, false, "11011"},
        {true, false, false, true, "11111"},   {true, true, false, true, "11111"},
        {true, true, true, true, "01001"},     {false, true, false, false, "00000"},
    };
    for (const Case& c : cases) {
        // Every case sets all four inputs anew, so no case depends on the one before it.
        if (c.loggedIn) {
            manager.SetLoggedIn();
        } else {
            manager.ClearLoggedIn();
        }
        manager.m_bWebMode = c.web;
        manager.m_bIpWww = c.ipWww;
        manager.m_pCurrentItem = c.item ? &current : nullptr;
        std::string enabled;
        for (const UINT id : {50000u, 32974u, 32798u, 32799u, 32844u}) {
            CCmdUI ui(id);
            // Starts from off, so a 1 shows that the rule itself turned the command on.
            ui.Enable(FALSE);
            EXPECT_TRUE(Frame().OnUpdateFavoriteCommand(ui)) << id;
            enabled += ui.m_bEnabled ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled) << c.loggedIn << c.web << c.ipWww << c.item;
    }
    manager.m_bWebMode = FALSE;
    manager.m_bIpWww = FALSE;
    manager.m_pCurrentItem = nullptr;
    // An id outside the favourites commands is reported as not handled, which leaves it to other
    // handlers.
    CCmdUI other(32771);
    EXPECT_FALSE(Frame().OnUpdateFavoriteCommand(other));
    // With the window open, edit needs a current service outside web mode.
    Frame().OnFavoriteCommand(ID_FAVORITE_EDIT);
    // The last case left the session logged out, and neither web mode nor a current item is set
    // now, so the open window alone decides here.
    CCmdUI edit(ID_FAVORITE_EDIT);
    Frame().OnUpdateFavoriteCommand(edit);
    EXPECT_FALSE(edit.m_bEnabled);
}
