// reriv_picture_strip_test.cpp: the room face's member picture strip on the test site: the file
// each picture letter and smiley names, the boxes filled from the room row and the chat lines
// (entry, exit, speaker highlight, smiley growth and return, picture changes, a received photo),
// the eleventh member, and the strip's place in the room face. Screenshot of the strip.
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/lobbydlgs/pick_dlgs.h"
#include "controls/reriv/lobbydlgs/search_dlgs.h"
#include "controls/reriv/tests/lobby_panes_fixture.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/game_request_dlgs.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"

#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/picture_paths.h"
#include "controls/reriv/waitroom/picture_strip.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <fstream>

namespace {

using namespace rerivtest;
using reriv::CChatPictureDlg;
using reriv::CChatPictureStrip;

void Touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(PicturePaths, LettersAndSmileysNameTheirFiles) {
    TempFolder images;
    TempFolder up;
    const std::string image = images.path().string();
    for (const char* name : {"Reriv/MAN03.BMP", "Reriv/WOMAN03.BMP", "Reriv/reriver.BMP", "MAN01.BMP",
                             "SMILEY01.BMP", "SMILEY10.BMP", "SMILEY25.BMP"}) {
        Touch(images.path() / name);
    }
    Touch(up.path() / "kim7.JPG");
    Touch(up.path() / "lee.BMP");
    Touch(up.path() / "lee.JPG");
    struct Case {
        std::string id, letter, expected;
    };
    const Case cases[] = {
        {"a", "C", image + "/Reriv/MAN03.BMP"},
        {"a", "M", image + "/Reriv/WOMAN03.BMP"},
        {"a", "Y", image + "/Reriv/reriver.BMP"},
        {"nophoto", "Z", image + "/MAN01.BMP"},
        {"kim7", "Z", (up.path() / "kim7.JPG").string()},
        {"lee", "Z", (up.path() / "lee.BMP").string()},
        // A photo name is never made from an ID that could leave the photo folder.
        {"../kim7", "Z", image + "/MAN01.BMP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reriv::MemberPicturePath(image, up.path().string(), c.id, c.letter), c.expected)
            << c.letter;
    }
    struct Smiley {
        int command;
        std::string picture, sound;
    };
    const Smiley smileys[] = {{1952, image + "/SMILEY01.BMP", "/v/SMILEY01.WAV"},
                              {1961, image + "/SMILEY10.BMP", "/v/SMILEY10.WAV"},
                              {1976, image + "/SMILEY25.BMP", "/v/SMILEY25.WAV"},
                              {1951, "", ""},
                              {1977, "", ""}};
    for (const Smiley& s : smileys) {
        std::string picture = "old";
        std::string sound = "old";
        reriv::SmileyFiles(image, "/v", s.command, picture, sound);
        EXPECT_EQ(picture, s.picture) << s.command;
        EXPECT_EQ(sound, s.sound) << s.command;
    }
}

class PictureStrip : public LobbyPanes {
protected:
    void SetUp() override {
        LobbyPanes::SetUp();
        host.profile[{"Path", "ImageDir"}] = lumo::test::StageRoot() + "/IMAGE";
        host.profile[{"Path", "VoiceDir"}] = lumo::test::StageRoot() + "/VOICE";
    }
    void InRoom() {
        CreateFilled();
        EnterRoom();
        Lobby()->SetBusy(false);
    }
    CChatPictureStrip& Strip() { return *Lobby()->PictureStrip(); }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (int i = 0; i < CChatPictureStrip::kBoxes; ++i) {
            ids.push_back(Strip().Box(i).Id());
        }
        return ids;
    }
    std::vector<bool> Highlights() {
        std::vector<bool> on;
        for (int i = 0; i < CChatPictureStrip::kBoxes; ++i) {
            on.push_back(Strip().Box(i).IsHighlighted());
        }
        return on;
    }
    void Line(const std::string& text) { Deliver('O', Records({"C|" + text + "\n|"})); }
    void Tick(CChatPictureDlg& box) { box.WindowProc(WM_TIMER, CChatPictureDlg::kTimer, 0); }
};

TEST_F(PictureStrip, TheRoomRowAndChatLinesFillTheBoxes) {
    InRoom();
    ASSERT_NE(Lobby()->PictureStrip(), nullptr);
    CChatPictureStrip& strip = Strip();
    ASSERT_EQ(strip.Count(), 3);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"cs", "yh", "lumo01", "", "", "", "", "", "", ""}));
    // Players of the room's game show the player picture; the member's own box names the lobby's nickname.
    EXPECT_TRUE(strip.Box(0).PicturePath().ends_with("/Reriv/reriver.BMP"));
    EXPECT_TRUE(strip.Box(2).PicturePath().ends_with("/Reriv/MAN05.BMP"));
    EXPECT_TRUE(strip.Box(2).IsLoaded());
    EXPECT_FALSE(strip.Box(3).IsLoaded());
    EXPECT_EQ(Lobby()->OwnNickname(), "lumo");

    // The strip lies between the room header and the chat output.
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.y(), Lobby()->RoomHeader()->geometry().bottom() + 2);
    EXPECT_GT(Lobby()->OutputView()->y(), strip.geometry().bottom());
    EXPECT_EQ(strip.Box(1).x(), strip.Box(0).geometry().right() + 4);

    Line(K("# 새손님(guest) 회원이 입실하셨습니다 !!   "));
    Line(K("영희>안녕하세요"));
    EXPECT_EQ(strip.Count(), 4);
    EXPECT_EQ(strip.Box(3).Id(), "guest");
    EXPECT_EQ(Highlights()[1], true);
    Line(K("새손님>반가워요"));
    EXPECT_EQ(Highlights(),
              (std::vector<bool>{false, false, false, true, false, false, false, false, false, false}));
    Shot(strip, "reriv_picture_strip");

    // A member who leaves closes the gap, and no box stays highlighted.
    Line(K("# 영희(yh) 회원이 퇴실하셨습니다"));
    EXPECT_EQ(strip.Count(), 3);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"cs", "lumo01", "guest", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Highlights(), std::vector<bool>(10, false));
    EXPECT_FALSE(strip.Box(3).IsLoaded());
    EXPECT_EQ(strip.IndexByNickname(K("새손님")), 2);

    // 'J' changes one member's picture; unknown members change nothing.
    Deliver('K', Records({"J|guest|M|", "J|nobody|C|"}));
    EXPECT_TRUE(strip.Box(2).PicturePath().ends_with("/Reriv/WOMAN03.BMP"));
    EXPECT_EQ(strip.Count(), 3);
}

TEST_F(PictureStrip, ASmileyGrowsHoldsAndGivesWayToTheMembersPicture) {
    InRoom();
    CChatPictureDlg& box = Strip().Box(1);
    const std::string own = box.PicturePath();
    // The line as the host echoes an emote: its line break is the character the check drops.
    Line(K("영희>☆ 영희님이 철수님에게 윙크합니다"));
    EXPECT_TRUE(box.PicturePath().ends_with("/SMILEY03.BMP"));
    EXPECT_TRUE(box.IsAnimating());
    std::vector<QRect> steps;
    for (int i = 0; i < 6; ++i) {
        Tick(box);
        steps.push_back(box.AnimationRect());
    }
    EXPECT_EQ(steps.front(), QRect(QPoint(30, 24), QPoint(60 - 31, 48 - 25)));
    EXPECT_EQ(steps.back(), QRect(QPoint(5, 4), QPoint(60 - 6, 48 - 5)));
    EXPECT_FALSE(box.IsAnimating());
    EXPECT_TRUE(box.PicturePath().ends_with("/SMILEY03.BMP"));
    // After the hold the member's own picture returns.
    Tick(box);
    EXPECT_EQ(box.PicturePath(), own);
    EXPECT_TRUE(box.IsLoaded());
}

TEST_F(PictureStrip, TenBoxesAtMostAndPhotosShowOnlyWhileTheyArrive) {
    InRoom();
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        Line(K("# 손님") + n + "(g" + n + K(") 회원이 입실하셨습니다 !! "));
    }
    EXPECT_EQ(Strip().Count(), 10);
    EXPECT_EQ(Strip().IndexById("g7"), -1);
    EXPECT_EQ(Strip().IndexById("g6"), 9);

    // A received photo is shown from the upload folder, which keeps nothing afterwards.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage photo(20, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));
    Deliver('g', Records({"FN:yh.JPG"}));
    const std::string bytes(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
    Deliver('g', std::string_view(bytes).substr(0, 100), false);
    Deliver('g', std::string_view(bytes).substr(100), true);
    CChatPictureDlg& box = Strip().Box(1);
    EXPECT_EQ(box.PicturePath(), (files.path() / "yh.JPG").string());
    EXPECT_TRUE(box.IsLoaded());
    EXPECT_TRUE(std::filesystem::is_empty(files.path()));

    // A member entering with the photo letter is told photos are no longer shown.
    Line(K("# 영희(yh) 회원이 퇴실하셨습니다"));
    Line(K("# 사진맨(pm) 회원이 입실하셨습니다 !!") + std::string(22, ' ') + ".");
    ASSERT_NE(Lobby()->ShortNotice(), nullptr);
    EXPECT_EQ(Lobby()->ShortNotice()->Text(),
              K("사진맨") + K(" 께서 개인사진을 등록하셨으나 더이상 개인사진을 사용할 수 없습니다"));
    EXPECT_TRUE(Strip().Box(9).PicturePath().ends_with("/IMAGE/MAN01.BMP"));
}

TEST_F(PictureStrip, HiddenPicturesGiveTheirRowToTheChat) {
    InRoom();
    const int shownTop = Lobby()->OutputView()->y();
    Lobby()->SetPicturesShown(false);
    Lobby()->LayoutRoom();
    EXPECT_FALSE(Strip().isVisible());
    EXPECT_LT(Lobby()->OutputView()->y(), shownTop);
}

TEST_F(PictureStrip, TheNameMenuSendsTheMembersRequests) {
    InRoom();
    struct Case {
        int box;
        int command;
        std::string request;
    };
    const Case cases[] = {
        {1, 1924, "U 0 PF|yh|"},
        {1, 1925, "U 0 U|" + K("영희") + "|"},
        {1, 1927, "U 0 O|S|" + K("영희") + "|"},
        {1, 1928, "U 0 O|R|"},
        {2, 1903, "U 0 PF|lumo01|"},
        {2, 1908, "U 0 ME|Y|"},
        {2, 1911, "U 0 NE|"},
    };
    for (const Case& c : cases) {
        host.requests.clear();
        Lobby()->SetBusy(false);
        ChooseFromMenu(c.command);
        Strip().Box(c.box).Clicked(false);
        EXPECT_EQ(Requests(), std::vector<std::string>{c.request}) << c.command;
        EXPECT_TRUE(Lobby()->IsBusy());
    }
    // The own box offers the own member's commands; its first item names the member's ID.
    EXPECT_EQ(menuItems.front(), "1877+ID : lumo01");
    // Its own-room item looks the member's room up through the lobby's find command.
    host.requests.clear();
    Lobby()->SetBusy(false);
    ChooseFromMenu(1906);
    Strip().Box(2).Clicked(false);
    Pump();
    EXPECT_EQ(Requests(), std::vector<std::string>{"U 0 W|MY|"});
    // Nothing is offered while the lobby is busy or for an empty box.
    host.requests.clear();
    menuItems.clear();
    ChooseFromMenu(1924);
    Strip().Box(1).Clicked(false);
    Lobby()->SetBusy(false);
    Strip().Box(5).Clicked(false);
    // A waiting input box is brought forward instead.
    Lobby()->ShowInputBox(K("입력"));
    ASSERT_NE(Lobby()->InputBox(), nullptr);
    Strip().Box(1).Clicked(false);
    EXPECT_TRUE(menuItems.empty());
    EXPECT_TRUE(host.requests.empty());
}

// The picture opens the game request with the member as opponent; the menus' picture choice, new
// nickname and game request open their dialogs; an open user list comes forward instead of either.
TEST_F(PictureStrip, BoxesOpenTheirDialogsOrBringAnOpenListForward) {
    InRoom();
    reriv::CWaitRoomToolBar* toolbar = Lobby()->ToolBar();
    ASSERT_NE(toolbar, nullptr);
    Strip().Box(1).Clicked(true);
    Pump();
    ASSERT_NE(toolbar->GameRequestForm(), nullptr);
    toolbar->CloseGameRequest();

    ChooseFromMenu(1923);
    Strip().Box(1).Clicked(false);
    Pump();
    EXPECT_EQ(menuItems.at(1), "1923+" + K("대국신청 (S)"));
    ASSERT_NE(toolbar->GameRequestForm(), nullptr);
    toolbar->CloseGameRequest();

    host.requests.clear();
    ChooseFromMenu(1904);
    Strip().Box(2).Clicked(false);
    Pump();
    EXPECT_NE(Lobby()->Lookups()->PictureDialog(), nullptr);
    ChooseFromMenu(1907);
    Strip().Box(2).Clicked(false);
    Pump();
    EXPECT_NE(Lobby()->CommandWnd().NickNameDialog(), nullptr);
    EXPECT_EQ(Requests(), std::vector<std::string>{});

    Lobby()->Lookups()->OpenPagedList(2);
    ASSERT_NE(Lobby()->Lookups()->UserList(), nullptr);
    host.requests.clear();
    menuItems.clear();
    ChooseFromMenu(1924);
    Strip().Box(1).Clicked(false);
    Strip().Box(1).Clicked(true);
    Pump();
    EXPECT_TRUE(menuItems.empty());
    EXPECT_EQ(toolbar->GameRequestForm(), nullptr);
    EXPECT_EQ(Requests(), std::vector<std::string>{});
}

} // namespace
