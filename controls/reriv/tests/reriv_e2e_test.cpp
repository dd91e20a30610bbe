// reriv_e2e_test.cpp: the Go service in the real client, headless, against the test host over
// loopback: the member logs in, the navigator (its recording stand-in) opens the Go page, the
// service-window library creates RERIV.OCX, and the host's Go stage plays the lobby's start (the
// configuration, the member record, a waiting-member list and a room list in pieces), a notice, a
// prompt the member answers, a dialog answer, the next range asked through the tool bar and the
// service's end, checking every request byte for byte. The rooms and members appear in the lobby's
// panes; the frame's bars stay disabled while the lobby holds lock slot 1. A game is requested from a
// room and played against the host's GNU Go player in the game room on the raw line: a move
// clicked, GNU Go's answer drawn, a pass, counting with the reader's answers to the host's prompts,
// and the lobby again when the host ends the room.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/toolbar_container.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "platform/core/clock.h"
#include "platform/prompt/popup_menu.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <gmock/gmock.h>

namespace {

// A Go session on the test host: the login, the Go page's start with the member record, then the
// steps given, and the host's end of the service when the test cues "BYE".
std::string GoScript(const std::string& steps) {
    return std::string(R"JSON([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"go": {"page": "TOP.RERIV", "steps": [
        {"send": "A", "fields": ["S"]},
        {"expect": "U", "text": "BID|"},
        {"send": "K", "fields": ["BID", "lumo01", "1"]},
)JSON") + steps +
           R"JSON(
        {"cue": "BYE"},
        {"send": "5"}]}
},
    {"serve": true}])JSON";
}

const std::string kScript = GoScript(R"JSON(
        {"expect": "U", "text": "W|0|"},
        {"send": "L", "members": [["민수", "minsu"], ["길동", "hong7"]], "pieces": 2},
        {"expect": "U", "text": "W|1-100|"},
        {"cue": "ROOMS"},
        {"send": "L", "rooms": [["1", "O", "2", "18K(30분)", "대국중", [["민수", "minsu(P)"], ["길동", "hong7(P)"]]],
                                ["2", "X", "1", "5K(10분)", "휴식", [["별님", "star"]]]], "pieces": 3
},
        {"expect": "K", "text": "PP|A|"},
        {"send": "A", "fields": ["A", "바둑 대기실에 오신 것을 환영합니다"]},
        {"send": "K", "fields": ["F", "대국 신청자의 ID를 입력하세요"]},
        {"expect": "V", "text": "hong7"},
        {"send": "Q", "fields": ["Q", "0", "0", "hong7님께 대국을 신청했습니다"]},
        {"cue": "NEXT"},
        {"expect": "U", "text": "W|101-200|"},
        {"send": "Q", "fields": ["Q", "0", "0", "더 이상 대화실이 없습니다"]},
)JSON");

// Thirty rooms, enough for the room list to scroll: room 1 with its two players, the rest empty.
std::string ThirtyRooms() {
    std::string rooms =
        R"R([["1", "O", "2", "5급(30분)", "대국중", [["민수", "minsu(P)"], ["길동", "hong7(P)"]]])R";
    for (int i = 2; i <= 30; ++i) {
        rooms += ", [\"" + std::to_string(i) + R"R(", "X", "0", "18급", "휴식", []])R";
    }
    return rooms + "]";
}

// The lobby's rooms asked by range and by scrolling, the face rebuilt, a room joined by a double
// click, chat both ways with members coming and going, a new nickname and title, an emote, a
// quick phrase and slash commands, and /q back to the waiting room.
std::string RoomScript() {
    const std::string waiting = R"({"waiting": [["민수", "minsu"], ["길동", "hong7"]]})";
    const std::string rooms = R"({"range": "1-100", "rooms": )" + ThirtyRooms() + "}";
    return GoScript(waiting + ",\n        " + rooms + R"JSON(,
        {"expect": "K", "text": "PP|A|"},
        {"cue": "SCROLL"},
        {"range": "101-200", "none": "더 이상 대화실이 없습니다"},
        {"cue": "ROOMS"},
        )JSON" + waiting +
                    ",\n        " + rooms + R"JSON(,
        {"cue": "JOIN"},
        {"join": {"room": "1", "notice": "1번 대국실에 입실하였습니다",
                  "row": ["1", "공개", "3", "5급(30분)", "대국중",
                          [["민수", "minsu(P)", "C"], ["길동", "hong7(P)", "D"], ["lumo", "lumo01", "A"]]]}},
        {"cue": "CHAT"},
        {"expect": "V", "text": "안녕하세요 여러분"},
        {"say": ["민수", "반갑습니다"]},
        {"system": "별님(star) 회원이 입실하셨습니다 !!"},
        {"system": "길동(hong7) 회원이 퇴실하셨습니다"},
        {"system": "minsu님의 대화명이 바뀌었습니다: \"바둑왕\"으로"},
        {"system": "제목이 [초보환영] 으로 바뀌었습니다"},
        {"say": ["별님", "처음 뵙겠습니다"]},
        {"say": ["바둑왕", "네"]},
        {"say": ["바둑왕", "☆ 바둑왕님이 모든분에게 기뻐합니다"]},
        {"expect": "V", "text": "안녕하세요?"},
        {"expect": "U", "text": "T|K|1234|"},
        {"expect": "U", "text": "W|MY|"},
        {"send": "L", "rooms": [["1", "O", "2", "5급(30분)", "초보환영", [["바둑왕", "minsu(P)"], ["별님", "star"]]]]},
        {"say": ["별님", "잘 가요"]},
        {"quit": "대기실로 나왔습니다"},
        )JSON" + waiting +
                    ",\n        " + rooms + R"JSON(,
)JSON");
}

// Lookups in a room: a member's room, the own room, the open rooms and rooms by number, a join
// from the room search, the room lists of "대국실", the user list paged to its end and a profile.
std::string LookupScript() {
    const std::string room1 =
        R"R(["1", "O", "2", "5급(30분)", "대국중", [["민수", "minsu(P)"], ["길동", "hong7(P)"]]])R";
    const std::string room2 = R"R(["2", "K", "1", "18급", "휴식", [["별님", "star"]]])R";
    const std::string ownRow =
        R"R(["1", "O", "3", "5급(30분)", "대국중", [["민수", "minsu(P)"], ["길동", "hong7(P)"], ["lumo", "lumo01"]]])R";
    std::string firstPage = "[";
    for (int i = 1; i <= 20; ++i) {
        firstPage += (i > 1 ? ", \"" : "\"") + std::string("user") + std::to_string(i) + "  member\"";
    }
    firstPage += "]";
    return GoScript(R"JSON(
        {"waiting": [["민수", "minsu"], ["길동", "hong7"]]},
        {"range": "1-100", "rooms": [)JSON" +
                    room1 + ", " + room2 + R"JSON(]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "JOIN"},
        {"join": {"room": "1", "notice": "1번 대국실에 입실하였습니다", "row": )JSON" +
                    ownRow + R"JSON(}},
        {"cue": "FIND"},
        {"lookup": "W|hong7|", "rooms": [)JSON" +
                    room1 + R"JSON(]},
        {"lookup": "W|MY|", "rooms": [)JSON" +
                    ownRow + R"JSON(]},
        {"lookup": "W|O|", "rooms": [)JSON" +
                    room1 + ", " + room2 + R"JSON(]},
        {"lookup": "W|1-10|", "rooms": [)JSON" +
                    room2 + R"JSON(]},
        {"join": {"room": "2", "notice": "2번 대국실에 입실하였습니다", "row": ["2", "K", "2", "18급", "휴식",
                  [["별님", "star"], ["lumo", "lumo01"]]]}},
        {"cue": "LISTS"},
        {"waiting": [["민수", "minsu"], ["길동", "hong7"]]},
        {"range": "1-100", "rooms": [)JSON" +
                    room1 + ", " + room2 + R"JSON(]},
        {"cue": "USERS"},
        {"pages": "A", "lines": [)JSON" +
                    firstPage + R"JSON(, ["user21  member", "user22  member"]]},
        {"cue": "PROFILE"},
        {"profile": "hong7", "fields": ["hong7", "홍길동", "서울", "바둑", "학생", "반갑습니다", "대국실 1번", "PCMEET"]},
)JSON");
}

// The settings and help of the lobby: the list settings turn the waiting room into rooms only with
// a range of 50, the help list and one description, then a header and tail around a line typed in
// a room.
std::string SettingsScript() {
    const std::string rooms = R"({"range": "1-50", "rooms": )" + ThirtyRooms() + "}";
    return GoScript(std::string(R"JSON(
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["1", "O", "2", "5급(30분)", "대국중", [["민수", "minsu(P)"], ["길동", "hong7(P)"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "SETTINGS"},
        )JSON") + rooms +
                    R"JSON(,
        {"cue": "HELP"},
        {"expect": "U", "text": "H|"},
        {"send": "L", "header": ["H"], "records": [["대국실 명령어"], ["/W id  회원이 있는 대국실"]]},
        {"expect": "U", "text": "H|/W|"},
        {"send": "L", "header": ["H"], "records": [["회원의 대국실을 찾습니다\n예: /W minsu"]]},
        {"cue": "JOIN"},
        {"join": {"room": "1", "notice": "1번 대국실에 입실하였습니다",
                  "row": ["1", "공개", "3", "5급(30분)", "대국중",
                          [["민수", "minsu(P)", "C"], ["길동", "hong7(P)", "D"], ["lumo", "lumo01", "A"]]]}},
        {"cue": "CHAT"},
        {"expect": "V", "text": "<<hello>>"},
        {"quit": "대기실로 나왔습니다"},
        )JSON" + rooms +
                    R"JSON(,
)JSON");
}

// A game against the host's GNU Go player: the room with GNU Go in it, "대국신청" sent from the
// request form, the pending-request notice, the start, the game room on the raw line, then the
// lobby again. The host's acknowledgement of "START|" arrives after the line has turned raw for the
// room; the room is the answer, and the request is not sent again when the room has ended.
const std::string kGameScript = GoScript(R"JSON(
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["7", "O", "1", "5급(30분)", "휴식", [["그누고", "GNUGo"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "JOIN"},
        {"join": {"room": "7", "notice": "7번 대국실에 입실하였습니다",
                  "row": ["7", "공개", "2", "5급(30분)", "휴식", [["그누고", "GNUGo", "C"], ["lumo", "lumo01", "A"]]]}},
        {"expect": "U", "text": "BP|GNUGO|0|0|19|0|2|"},
        {"send": "K", "fields": ["BR", "GNUGo님께 대국을 신청하였습니다"]},
        {"play": {"mode": 0, "seed": 2}},
)JSON");

// A record from the waiting room: the host's start of the record viewer, the record stepped on
// the raw line and the viewer stopped.
const std::string kRecordScript = GoScript(R"JSON(
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["7", "O", "1", "5급(30분)", "휴식", [["민수", "minsu"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "GIBO"},
        {"gibo": {"seed": 3, "moves": 12}},
)JSON");

// A watched game: the room joined, the host's self-played game on the raw line, the welcome
// confirmed, and "퇴실".
const std::string kWatchScript = GoScript(R"JSON(
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["7", "O", "2", "5급(30분)", "대국중", [["흑고", "GNUGo-B(P)"], ["백고", "GNUGo-W(P)"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "JOIN"},
        {"join": {"room": "7", "notice": "7번 대국실에 입실하였습니다",
                  "row": ["7", "공개", "3", "5급(30분)", "대국중",
                          [["흑고", "GNUGo-B(P)", "C"], ["백고", "GNUGo-W(P)", "D"], ["lumo", "lumo01", "A"]]]}},
        {"cue": "WATCH"},
        {"play": {"mode": 1, "seed": 4, "moves": 4, "interval": 0.3}},
)JSON");

// The member's pictures in a room: a new picture chosen and the host's answer, a quick phrase
// edited and sent with Alt+0, a member's smiley, and an invitation with the host's answer.
const std::string kPicturesScript = GoScript(R"JSON(
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["1", "O", "2", "5급(30분)", "대국중", [["민수", "minsu"], ["길동", "hong7"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "JOIN"},
        {"join": {"room": "1", "notice": "1번 대국실에 입실하였습니다",
                  "row": ["1", "공개", "3", "5급(30분)", "대국중",
                          [["민수", "minsu", "C"], ["길동", "hong7", "D"], ["lumo", "lumo01", "A"]]]}},
        {"cue": "PICTURE"},
        {"expect": "K", "text": "PP|M|"},
        {"send": "K", "fields": ["J", "lumo01", "M"]},
        {"cue": "PHRASE"},
        {"expect": "V", "text": "잘 부탁드립니다"},
        {"cue": "SMILEY"},
        {"say": ["민수", "☆ 민수님이 lumo님에게 행복해합니다"]},
        {"cue": "INVITE"},
        {"expect": "U", "text": "I|star|"},
        {"send": "Q", "fields": ["Q", "0", "0", "star님께 대국실 초대를 보냈습니다"]},
)JSON");

// The mean difference of the colour channels (0-255) between the top `area` of a drawn widget
// and a picture file stretched over that area, within `part` of it (the whole area but its border
// pixels when empty).
double PictureDifference(const QImage& drawn, QSize area, const fs::path& file, QRect part = {}) {
    QImage picture(QString::fromStdString(file.string()));
    if (picture.isNull()) {
        ADD_FAILURE() << file;
        return 255;
    }
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32).scaled(area);
    if (part.isEmpty()) {
        part = QRect(QPoint(0, 0), area).adjusted(2, 2, -2, -2);
    }
    double sum = 0;
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            sum +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            count += 3;
        }
    }
    return count ? sum / count : 255;
}

// The game room's dialog (template 2047) while it is shown.
QWidget* GameRoomWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "2047" && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

class GoRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
    void LogIn(linktest::TestHost& host) {
        setenv("LUMOWIN_SERVICE_HOST", "127.0.0.1", 1);
        setenv("LUMOWIN_SERVICE_PORT", std::to_string(host.port).c_str(), 1);
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
        InstallLibraryWithRecordingNavigator();
        fs::copy_file(lumo::test::StagedModule("RERIV.OCX"), programFolder_ / "RERIV.OCX");
        CConnectDlg* dialog = frame_->GetConnectDlg();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("1196")->setEditText("lumo01");
        dialog->findChild<CTextEdit*>("1197")->SetText("test");
        dialog->findChild<QPushButton*>(QString::number(CConnectDlg::IDC_CONNECT))->click();
        ASSERT_TRUE(PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; }, 20000))
            << host.Diagnostics();
        CloseNoticesAsTheyOpen();
    }
    QWidget* Lobby(const char* id) {
        CServiceManager* manager = g_pServiceManager;
        return manager && manager->m_pServiceWnd ? manager->m_pServiceWnd->findChild<QWidget*>(id) : nullptr;
    }
    void Shoot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name + ".png"));
    }
    bool BarsEnabled() { return frame_->GetToolBar().m_wndMainBar.isEnabled(); }
    // Logs in, opens the Go page through the navigator and waits for the lobby's first picture choice.
    void OpenGoLobby(linktest::TestHost& host) {
        LogIn(host);
        CServiceManager* manager = g_pServiceManager;
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil(
            [&] {
                return std::find(navigators.calls.begin(), navigators.calls.end(),
                                 "CNavigator msg 1030 69 0") != navigators.calls.end();
            },
            20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000)) << host.Diagnostics();
        go_.m_strType = "A";
        go_.m_strPage = "TOP.RERIV";
        go_.m_strScript = "###RERIV.EXE";
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(go_.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&go_))});
        ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST K PP|A|"); }, 30000)) << host.Diagnostics();
    }

    // The board's tiles, stones and background in the client's image folder.
    void CopyBoardPictures() {
        const fs::path images = app_->GetProfileString("Path", "ImageDir", "");
        fs::create_directories(images / "Reriv");
        fs::copy(fs::path(lumo::test::StageRoot()) / "IMAGE" / "Reriv", images / "Reriv",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Installs a menu hook that chooses the item of `command`; returns the hook it replaces.
    static platform::PopupMenuHook Choose(int command) {
        return platform::SetPopupMenuHook([command](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->data().toInt() == command) {
                    return action;
                }
            }
            return nullptr;
        });
    }
    // The host's '5' ends the service; the client and the host end.
    void EndGoService(linktest::TestHost& host) {
        CServiceManager* manager = g_pServiceManager;
        manager->SendMoveCommand("BYE");
        ASSERT_TRUE(PumpUntil(
            [&] { return !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive(); }, 20000))
            << host.Diagnostics();
        noticeCloser_.stop();
        Stop();
        app_.reset();
        std::string log;
        EXPECT_TRUE(host.Finish(&log)) << log;
    }

    CMenuItem go_;
};

TEST_F(GoRoadTest, TheLobbyStartsAnswersThePromptAndEndsWithTheHost) {
    linktest::TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
    // The session start has reached the navigator.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return std::find(navigators.calls.begin(), navigators.calls.end(), "CNavigator msg 1030 69 0") !=
                   navigators.calls.end();
        },
        20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000)) << host.Diagnostics();

    CMenuItem go;
    go.m_strType = "A";
    go.m_strPage = "TOP.RERIV";
    go.m_strScript = "###RERIV.EXE";
    navigators.Find("CNavigator")
        ->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(go.m_strPage.c_str())),
                      Variant(reinterpret_cast<long>(&go))});
    ASSERT_TRUE(PumpUntil([&] { return Lobby("506") != nullptr; }, 20000)) << host.Diagnostics();
    EXPECT_NE(go.m_nItemData, 0);
    Shoot(Lobby("3402"), "reriv_e2e_welcome");

    // The lobby holds the frame's lock until its first room list has ended.
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U W|1-100|"); }, 20000)) << host.Diagnostics();
    DrainEvents();
    EXPECT_FALSE(BarsEnabled());
    EXPECT_EQ(Lobby("3402"), nullptr);
    Shoot(Lobby("3403"), "reriv_e2e_wait");
    manager->SendMoveCommand("ROOMS");
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST K PP|A|"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return BarsEnabled(); }, 5000));

    // The waiting members and the rooms are in the panes, the first room's members beside them.
    auto* waiting = qobject_cast<QListWidget*>(Lobby("553"));
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    auto* members = qobject_cast<QTreeWidget*>(Lobby("555"));
    ASSERT_TRUE(waiting && rooms && members);
    ASSERT_EQ(waiting->count(), 2);
    EXPECT_EQ(waiting->item(0)->text(), QString::fromUtf8("[길동       hong7   ]"));
    ASSERT_EQ(rooms->topLevelItemCount(), 2);
    EXPECT_EQ(rooms->topLevelItem(0)->text(4),
              QString::fromUtf8(" 민수(minsu)") + QString(11, ' ') + QString::fromUtf8("길동(hong7)"));
    EXPECT_EQ(rooms->topLevelItem(1)->text(3), QString::fromUtf8("휴식"));
    ASSERT_EQ(members->topLevelItemCount(), 2);
    EXPECT_EQ(members->topLevelItem(1)->text(1), QString("hong7"));

    // The notice and the prompt; the member answers it.
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3406") && Lobby("3408"); }, 20000)) << host.Diagnostics();
    Shoot(Lobby("3406"), "reriv_e2e_short_notice");
    Shoot(Lobby("3408"), "reriv_e2e_input_box");
    Lobby("3408")->findChild<QLineEdit*>("3414")->setText("hong7");
    Lobby("3408")->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST V hong7"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil(
        [&] {
            const QLabel* text = Lobby("3406") ? Lobby("3406")->findChild<QLabel*>("3410") : nullptr;
            return text && text->text() == QString::fromUtf8("hong7님께 대국을 신청했습니다");
        },
        20000))
        << host.Diagnostics();
    EXPECT_TRUE(
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/reriv_e2e_lobby.png"));

    // The tool bar's "다음목록" asks for the next range; the host has no more rooms.
    manager->SendMoveCommand("NEXT");
    auto* next = qobject_cast<QToolButton*>(Lobby("33348"));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return next->isEnabled(); }, 5000));
    next->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U W|101-200|"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil(
        [&] {
            const QLabel* text = Lobby("3406") ? Lobby("3406")->findChild<QLabel*>("3410") : nullptr;
            return text && text->text() == QString::fromUtf8("더 이상 대화실이 없습니다");
        },
        20000))
        << host.Diagnostics();

    // The host's '5' ends the service.
    manager->SendMoveCommand("BYE");
    ASSERT_TRUE(
        PumpUntil([&] { return !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive(); }, 20000))
        << host.Diagnostics();
    EXPECT_EQ(Lobby("506"), nullptr);
    EXPECT_TRUE(BarsEnabled());

    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("BDUK9830.CAB")));
}

TEST_F(GoRoadTest, TheLobbyJoinsARoomChatsAndComesBack) {
    linktest::TestHost host(hostframe::kConnTcp, RoomScript());
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CServiceManager* manager = g_pServiceManager;

    // The tiles and rooms are in; the selected room shows its members.
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rooms->topLevelItemCount() == 30; }, 5000));
    auto* members = qobject_cast<QTreeWidget*>(Lobby("555"));
    ASSERT_NE(members, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return members->topLevelItemCount() == 2; }, 5000));
    EXPECT_EQ(qobject_cast<QListWidget*>(Lobby("553"))->count(), 2);

    // Scrolling one line past the last room asks for the next range.
    manager->SendMoveCommand("SCROLL");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33348") && Lobby("33348")->isEnabled(); }, 5000));
    QScrollBar* bar = rooms->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setSliderPosition(bar->maximum() - 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U W|101-200|"); }, 20000)) << host.Diagnostics();

    ASSERT_TRUE(PumpUntil(
        [&] {
            const QLabel* text = Lobby("3406") ? Lobby("3406")->findChild<QLabel*>("3410") : nullptr;
            return text && text->text() == QString::fromUtf8("더 이상 대화실이 없습니다");
        },
        20000))
        << host.Diagnostics();

    // "대국실" makes the waiting-room face anew and asks for its lists from the start.
    manager->SendMoveCommand("ROOMS");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33347") && Lobby("33347")->isEnabled(); }, 10000))
        << host.Diagnostics();
    qobject_cast<QToolButton*>(Lobby("33347"))->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* list = qobject_cast<QTreeWidget*>(Lobby("554"));
            return list && list != rooms && list->topLevelItemCount() == 30;
        },
        20000))
        << host.Diagnostics();
    rooms = qobject_cast<QTreeWidget*>(Lobby("554"));

    // A double click on room 1 joins it; the room face fills from its row.
    manager->SendMoveCommand("JOIN");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33344") && Lobby("33344")->isEnabled(); }, 10000));
    const QRect row = rooms->visualItemRect(rooms->topLevelItem(0));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {}, row.center());
    const auto K = [](const char* utf8) { return platform::Utf8ToCp949(utf8); };
    const auto header = [&] { return Lobby("556") ? platform::ToCp949(Lobby("556")->accessibleName()) : ""; };
    ASSERT_TRUE(PumpUntil(
        [&] { return header() == K("  방번호 : 1    급수(제한시간) : 5급(30분)    상태 : 대국중 "); }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GO REQUEST U J|1|"));
    Shoot(Lobby("506"), "reriv_e2e_room_joined");

    // Chat both ways.
    manager->SendMoveCommand("CHAT");
    auto* input = qobject_cast<QPlainTextEdit*>(Lobby("559"));
    ASSERT_NE(input, nullptr);
    const auto type = [&](const char* utf8) {
        input->moveCursor(QTextCursor::End);
        input->insertPlainText(QString::fromUtf8(utf8));
        QTest::keyClick(input, Qt::Key_Return);
    };
    type("안녕하세요 여러분");
    auto* output = qobject_cast<QTreeWidget*>(Lobby("558"));
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return output->topLevelItemCount() == 8; }, 20000)) << host.Diagnostics();
    // Each line: speaker, text and icon (the speaker's mark in the room, 11 for the system).
    const auto line = [&](int row) {
        const QTreeWidgetItem* item = output->topLevelItem(row);
        return platform::ToCp949(item->text(0)) + "|" + platform::ToCp949(item->text(1)) + "|" +
               std::to_string(item->data(0, Qt::UserRole).toInt());
    };
    EXPECT_EQ(line(0), K("민수|반갑습니다|0"));
    EXPECT_EQ(line(1), K("|# 별님(star) 회원이 입실하셨습니다 !!|11"));
    EXPECT_EQ(line(2), K("|# 길동(hong7) 회원이 퇴실하셨습니다|11"));
    EXPECT_EQ(line(5), K("별님|처음 뵙겠습니다|3"));
    // The new nickname keeps the member's mark; the title is the header's new state.
    EXPECT_EQ(line(6), K("바둑왕|네|0"));
    EXPECT_EQ(header(), K("  방번호 : 1    급수(제한시간) : 5급(30분)    상태 : 초보환영 "));
    // An emote is shown without a speaker.
    EXPECT_EQ(line(7), K("|☆ 바둑왕님이 모든분에게 기뻐합니다|11"));

    // A quick phrase, a room keyword and a lookup of the own room, as typed.
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33344") && Lobby("33344")->isEnabled(); }, 10000));
    qobject_cast<QPushButton*>(Lobby("3312"))->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST V 안녕하세요?"); }, 20000)) << host.Diagnostics();
    type("/t k 12345");
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U T|K|1234|"); }, 20000)) << host.Diagnostics();
    EXPECT_TRUE(input->toPlainText().contains(QStringLiteral("/t k *****")));
    // The room's own lookup was asked once already, on joining.
    const auto lookups = [&] {
        const std::string output = host.Output();
        std::size_t count = 0;
        for (std::size_t at = output.find("GO REQUEST U W|MY|"); at != std::string::npos;
             at = output.find("GO REQUEST U W|MY|", at + 1)) {
            ++count;
        }
        return count;
    };
    type("/w my");
    ASSERT_TRUE(PumpUntil([&] { return lookups() == 2; }, 20000)) << host.Diagnostics();
    // Its answer has come when the line the host sends after it is shown.
    ASSERT_TRUE(PumpUntil([&] { return output->topLevelItemCount() == 9; }, 20000)) << host.Diagnostics();
    Shoot(Lobby("506"), "reriv_e2e_room");

    // /q goes back to the waiting room, which asks for its lists again.
    type("/q");
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* list = qobject_cast<QTreeWidget*>(Lobby("554"));
            return list && list->topLevelItemCount() == 30;
        },
        20000))
        << host.Diagnostics();
    EXPECT_EQ(Lobby("558"), nullptr);
    Shoot(Lobby("506"), "reriv_e2e_back_in_the_waiting_room");

    ASSERT_NO_FATAL_FAILURE(EndGoService(host));
}

TEST_F(GoRoadTest, LookupsInARoomShowTheirDialogsAndJoinFromTheSearch) {
    linktest::TestHost host(hostframe::kConnTcp, LookupScript());
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CServiceManager* manager = g_pServiceManager;
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rooms->topLevelItemCount() == 2; }, 5000));

    manager->SendMoveCommand("JOIN");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33344") && Lobby("33344")->isEnabled(); }, 10000));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(PumpUntil([&] { return Lobby("559") != nullptr && Lobby("33344")->isEnabled(); }, 20000))
        << host.Diagnostics();
    // The room's input line, made anew with each room entered.
    const auto type = [&](const char* utf8) {
        auto* input = qobject_cast<QPlainTextEdit*>(Lobby("559"));
        ASSERT_NE(input, nullptr);
        input->moveCursor(QTextCursor::End);
        input->insertPlainText(QString::fromUtf8(utf8));
        QTest::keyClick(input, Qt::Key_Return);
    };
    const auto idle = [&] { return Lobby("33344") && Lobby("33344")->isEnabled(); };
    // The room is entered when its header shows the row the host answered the join with.
    const auto header = [&] { return Lobby("556") ? Lobby("556")->accessibleName() : QString(); };
    ASSERT_TRUE(
        PumpUntil([&] { return header().contains(QString::fromUtf8("방번호 : 1")) && idle(); }, 20000))
        << host.Diagnostics();

    // A member's room, the own room, the open rooms and rooms by number.
    manager->SendMoveCommand("FIND");
    type("/w hong7");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3541") && idle(); }, 20000)) << host.Diagnostics();
    EXPECT_EQ(Lobby("3541")->findChild<QLineEdit*>("3545")->text(), QString::fromUtf8("2명"));
    Shoot(Lobby("3541"), "reriv_e2e_room_info");
    type("/w my");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3565") && idle(); }, 20000)) << host.Diagnostics();
    EXPECT_EQ(Lobby("3565")->findChild<QTreeWidget*>("3568")->topLevelItemCount(), 3);
    Shoot(Lobby("3565"), "reriv_e2e_my_room");
    type("/w o");
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* table = Lobby("3561") ? Lobby("3561")->findChild<QTreeWidget*>("3562") : nullptr;
            return table && table->topLevelItemCount() == 2 && idle();
        },
        20000))
        << host.Diagnostics();
    type("/w 1-10");
    auto* table = Lobby("3561")->findChild<QTreeWidget*>("3562");
    ASSERT_TRUE(PumpUntil([&] { return table->topLevelItemCount() == 3 && idle(); }, 20000))
        << host.Diagnostics();
    table->setCurrentItem(table->topLevelItem(2));
    Shoot(Lobby("3561"), "reriv_e2e_room_search");
    // Joining from the search closes it and the room information; the new room comes in.
    Lobby("3561")->findChild<QPushButton*>("3564")->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U J|2|"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3561") == nullptr && Lobby("3541") == nullptr; }, 5000));
    ASSERT_TRUE(
        PumpUntil([&] { return header().contains(QString::fromUtf8("방번호 : 2")) && idle(); }, 20000))
        << host.Diagnostics();
    EXPECT_EQ(Lobby("3565"), nullptr) << "entering a room closes the own-room dialog";

    // "대국실" in a room opens the waiting-room list dialog and fills it.
    manager->SendMoveCommand("LISTS");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33347") && Lobby("33347")->isEnabled(); }, 10000));
    qobject_cast<QToolButton*>(Lobby("33347"))->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* list = Lobby("3131") ? Lobby("3131")->findChild<QTreeWidget*>("3134") : nullptr;
            auto* ok = Lobby("3131") ? Lobby("3131")->findChild<QPushButton*>("1") : nullptr;
            return list && list->topLevelItemCount() == 2 && ok->isEnabled();
        },
        20000))
        << host.Diagnostics();
    EXPECT_EQ(Lobby("3131")->findChild<QListWidget*>("3133")->count(), 2);
    Shoot(Lobby("3131"), "reriv_e2e_room_lists");
    Lobby("3131")->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3131") == nullptr; }, 5000));

    // The user list, paged to its final page.
    manager->SendMoveCommand("USERS");
    ASSERT_TRUE(PumpUntil(idle, 10000));
    type("/a");
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* list = Lobby("3522") ? Lobby("3522")->findChild<QListWidget*>("3523") : nullptr;
            return list && list->count() == 20;
        },
        20000))
        << host.Diagnostics();
    Lobby("3522")->findChild<QPushButton*>("3524")->click();
    auto* users = Lobby("3522")->findChild<QListWidget*>("3523");
    ASSERT_TRUE(PumpUntil([&] { return users->count() == 2; }, 20000)) << host.Diagnostics();
    EXPECT_EQ(users->item(1)->text(), QStringLiteral("  22       user22  member"));
    EXPECT_FALSE(Lobby("3522")->findChild<QPushButton*>("3524")->isEnabled());
    Shoot(Lobby("3522"), "reriv_e2e_user_list");
    Lobby("3522")->activateWindow();
    QApplication::setActiveWindow(Lobby("3522"));
    Lobby("3522")->findChild<QPushButton*>("2")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3522") == nullptr; }, 5000));

    // A profile.
    manager->SendMoveCommand("PROFILE");
    ASSERT_TRUE(PumpUntil(idle, 10000));
    type("/pf hong7");
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* name = Lobby("3526") ? Lobby("3526")->findChild<QLineEdit*>("3528") : nullptr;
            return name && name->text() == QString::fromUtf8("홍길동");
        },
        20000))
        << host.Diagnostics();
    Shoot(Lobby("3526"), "reriv_e2e_profile");

    ASSERT_NO_FATAL_FAILURE(EndGoService(host));
}

TEST_F(GoRoadTest, ListSettingsHelpAndAHeaderAndTail) {
    linktest::TestHost host(hostframe::kConnTcp, SettingsScript());
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CServiceManager* manager = g_pServiceManager;
    const auto choose = [](int command) {
        return platform::SetPopupMenuHook([command](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->data().toInt() == command) {
                    return action;
                }
            }
            return nullptr;
        });
    };
    const auto button = [&](const char* id) {
        QWidget* widget = Lobby(id);
        return PumpUntil([&] { return widget && widget->isEnabled(); }, 10000)
                   ? qobject_cast<QToolButton*>(widget)
                   : nullptr;
    };

    // List settings: rooms only, fifty at a time; the waiting room is made anew and asks for them.
    manager->SendMoveCommand("SETTINGS");
    platform::PopupMenuHook previous = choose(1875);
    ASSERT_NE(button("33351"), nullptr);
    button("33351")->click();
    platform::SetPopupMenuHook(previous);
    QWidget* list = Lobby("3232");
    ASSERT_NE(list, nullptr);
    list->findChild<QCheckBox*>("3236")->click();
    list->findChild<QLineEdit*>("3238")->setText("50");
    Shoot(list, "reriv_e2e_3232_list_settings");
    list->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
            return rooms && rooms->topLevelItemCount() == 30;
        },
        20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GO REQUEST U W|1-50|"));
    Shoot(Lobby("506"), "reriv_e2e_rooms_only");

    // Help: the host's list, one description on a double click, then OK closes it.
    manager->SendMoveCommand("HELP");
    ASSERT_NE(button("33352"), nullptr);
    button("33352")->click();
    QListWidget* commands = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* help = Lobby("3251");
            commands = help ? help->findChild<QListWidget*>("3253") : nullptr;
            return commands && commands->count() == 2 && help->findChild<QPushButton*>("1")->isEnabled();
        },
        20000))
        << host.Diagnostics();
    commands->setCurrentRow(1);
    emit commands->itemDoubleClicked(commands->item(1));
    QWidget* help = Lobby("3251");
    ASSERT_TRUE(PumpUntil(
        [&] {
            return help->findChild<QPlainTextEdit*>("3252")->toPlainText() ==
                   QString::fromUtf8("회원의 대국실을 찾습니다\n예: /W minsu");
        },
        20000))
        << host.Diagnostics();
    Shoot(help, "reriv_e2e_3251_help");
    help->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3251") == nullptr; }, 5000));

    // A room, and a line with the header and tail around it.
    manager->SendMoveCommand("JOIN");
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    ASSERT_NE(button("33344"), nullptr);
    rooms->setCurrentItem(rooms->topLevelItem(0));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(PumpUntil([&] { return Lobby("559") != nullptr && host.Saw("GO REQUEST U W|MY|"); }, 20000))
        << host.Diagnostics();
    manager->SendMoveCommand("CHAT");
    previous = choose(1874);
    ASSERT_NE(button("33351"), nullptr);
    button("33351")->click();
    platform::SetPopupMenuHook(previous);
    QWidget* headTail = Lobby("3231");
    ASSERT_NE(headTail, nullptr);
    headTail->findChild<QComboBox*>("3233")->lineEdit()->setText("<<");
    headTail->findChild<QComboBox*>("3234")->lineEdit()->setText(">>");
    Shoot(headTail, "reriv_e2e_3231_head_tail");
    headTail->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3231") == nullptr; }, 5000));
    auto* input = qobject_cast<QPlainTextEdit*>(Lobby("559"));
    ASSERT_NE(input, nullptr);
    input->moveCursor(QTextCursor::End);
    input->insertPlainText("hello");
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST V <<hello>>"); }, 20000)) << host.Diagnostics();

    input->insertPlainText("/q");
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* list = qobject_cast<QTreeWidget*>(Lobby("554"));
            return list && list->topLevelItemCount() == 30;
        },
        20000))
        << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(EndGoService(host));
}

TEST_F(GoRoadTest, AGameAgainstGnuGoIsPlayedInTheGameRoomAndTheLobbyReturns) {
    linktest::TestHost host(hostframe::kConnTcp, kGameScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CopyBoardPictures();
    CServiceManager* manager = g_pServiceManager;
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rooms->topLevelItemCount() == 1; }, 5000));

    // Into room 7, where GNU Go waits.
    manager->SendMoveCommand("JOIN");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33344") && Lobby("33344")->isEnabled(); }, 10000));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Lobby("556") && Lobby("556")->accessibleName().contains(QString::fromUtf8("방번호 : 7")) &&
                   Lobby("33343") && Lobby("33343")->isEnabled();
        },
        20000))
        << host.Diagnostics();

    // "대국신청": the opponent from the room's members, unlimited time, an even game.
    qobject_cast<QToolButton*>(Lobby("33343"))->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("2048") != nullptr; }, 5000));
    auto* opponents = Lobby("2048")->findChild<QComboBox*>("2037");
    ASSERT_NE(opponents, nullptr);
    ASSERT_EQ(opponents->count(), 2);
    opponents->setCurrentIndex(0);
    Shoot(Lobby("2048"), "reriv_e2e_game_request");
    Lobby("2048")->findChild<QPushButton*>("1")->click();
    const auto room = GameRoomWindow;
    // The pending-request notice stands until the host starts the game (which may follow at once).
    ASSERT_TRUE(PumpUntil([&] { return Lobby("2051") != nullptr || room() != nullptr; }, 20000))
        << host.Diagnostics();
    if (Lobby("2051")) {
        Shoot(Lobby("2051"), "reriv_e2e_request_pending");
    }

    // The host starts the game: the game room opens on the raw line, the notice closes.
    ASSERT_TRUE(PumpUntil([&] { return room() != nullptr; }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U START|"); }, 20000)) << host.Diagnostics();
    EXPECT_EQ(Lobby("2051"), nullptr);
    const auto output = [&] {
        auto* edit = room()->findChild<QPlainTextEdit*>("502");
        return edit ? edit->toPlainText() : QString();
    };
    ASSERT_TRUE(PumpUntil([&] { return output().contains(QString::fromUtf8("대국을 시작합니다")); }, 20000))
        << host.Diagnostics();
    const auto panel = [&](const char* id) {
        auto* label = room()->findChild<QLabel*>(id);
        return label ? label->text() : QString();
    };
    EXPECT_EQ(panel("2058"), "lumo01");
    EXPECT_EQ(panel("2059"), "GNUGo");

    // A move clicked at D4; GNU Go answers and the host redraws.
    QWidget* board = room()->findChild<QWidget*>("2005");
    ASSERT_NE(board, nullptr);
    const int cell = board->height() / 19;
    const int margin = (board->height() - 18 * cell) / 2;
    const QPoint d4(margin + 3 * cell, margin + 15 * cell);
    QTest::mouseClick(board, Qt::LeftButton, {}, d4);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO ROOM 'd 16'"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "2"; }, 30000)) << host.Diagnostics();
    const QImage drawn = board->grab().toImage();
    EXPECT_LT(qGray(drawn.pixel(d4 + QPoint(2, 3))), 90);
    Shoot(room(), "reriv_e2e_game_room");

    // A pass, then counting: the reader answers the host's prompts and the host ends the room.
    room()->findChild<QToolButton*>("33316")->click();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "4"; }, 30000)) << host.Diagnostics();
    room()->findChild<QToolButton*>("33329")->click();
    room()->findChild<QToolButton*>("33320")->click();
    ASSERT_TRUE(PumpUntil([&] { return room() == nullptr; }, 30000)) << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GO ROOM '/7'"));
    ASSERT_NE(Lobby("506"), nullptr);
    Shoot(Lobby("506"), "reriv_e2e_after_the_game");

    EndGoService(host);
}

TEST_F(GoRoadTest, ARecordIsSteppedInTheRecordViewerAndStopped) {
    linktest::TestHost host(hostframe::kConnTcp, kRecordScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CopyBoardPictures();
    CServiceManager* manager = g_pServiceManager;

    manager->SendMoveCommand("GIBO");
    ASSERT_TRUE(PumpUntil([&] { return GameRoomWindow() != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* room = GameRoomWindow();
    EXPECT_EQ(room->windowTitle(), QString::fromUtf8("Veskaro 바둑 기보"));
    const auto panel = [&](const char* id) {
        auto* label = room->findChild<QLabel*>(id);
        return label ? label->text() : QString();
    };
    const auto button = [&](const char* id) { return room->findChild<QToolButton*>(id); };
    ASSERT_TRUE(PumpUntil([&] { return panel("2064").startsWith("1998"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(button("33301") && button("33301")->isVisible());
    EXPECT_FALSE(button("33304")->isVisible());

    // "수동진행" shows the first move and the stepping buttons; "다음수" and "물리기" step.
    button("33301")->click();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "1"; }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(button("33304")->isVisible());
    button("33304")->click();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "2"; }, 20000)) << host.Diagnostics();
    button("33304")->click();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "3"; }, 20000)) << host.Diagnostics();
    button("33305")->click();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "2"; }, 20000)) << host.Diagnostics();
    Shoot(room, "reriv_e2e_record_viewer");

    // "중단" quits the viewer; the room closes and the waiting room is back.
    button("33307")->click();
    ASSERT_TRUE(PumpUntil([&] { return GameRoomWindow() == nullptr; }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO ROOM 'q'"); }, 20000)) << host.Diagnostics();
    ASSERT_NE(Lobby("506"), nullptr);

    EndGoService(host);
}

TEST_F(GoRoadTest, AWatcherConfirmsTheWelcomeWatchesAndLeaves) {
    linktest::TestHost host(hostframe::kConnTcp, kWatchScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CopyBoardPictures();
    CServiceManager* manager = g_pServiceManager;
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rooms->topLevelItemCount() == 1; }, 5000));
    manager->SendMoveCommand("JOIN");
    ASSERT_TRUE(PumpUntil([&] { return Lobby("33344") && Lobby("33344")->isEnabled(); }, 10000));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Lobby("556") && Lobby("556")->accessibleName().contains(QString::fromUtf8("방번호 : 7"));
        },
        20000))
        << host.Diagnostics();

    // Watching: the buttons wait for the welcome's confirmation, which asks for a redraw. The
    // redraw asked as the room opens can leave before the queued request for the room, and the
    // host drops it; so the member confirms once the host's room is drawn, as a member would.
    manager->SendMoveCommand("WATCH");
    ASSERT_TRUE(PumpUntil([&] { return GameRoomWindow() != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* room = GameRoomWindow();
    const auto button = [&](const char* id) { return room->findChild<QToolButton*>(id); };
    const auto panel = [&](const char* id) {
        auto* label = room->findChild<QLabel*>(id);
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(PumpUntil([&] { return room->findChild<QWidget*>("2054") != nullptr; }, 20000));
    ASSERT_TRUE(PumpUntil([&] { return panel("2058") == "GNUGo-B"; }, 30000)) << host.Diagnostics();
    EXPECT_FALSE(button("33311")->isEnabled());
    Shoot(room, "reriv_e2e_watch_welcome");
    room->findChild<QWidget*>("2054")->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO ROOM '/2'"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return button("33311")->isEnabled(); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "4"; }, 30000)) << host.Diagnostics();
    Shoot(room, "reriv_e2e_watching");

    // "퇴실": the host ends the room for the leaving watcher.
    button("33328")->click();
    ASSERT_TRUE(PumpUntil([&] { return GameRoomWindow() == nullptr; }, 20000)) << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GO ROOM '/q'"));
    ASSERT_NE(Lobby("506"), nullptr);
    EndGoService(host);
}

TEST_F(GoRoadTest, APictureAPhraseASmileyAndAnInvitationInARoom) {
    linktest::TestHost host(hostframe::kConnTcp, kPicturesScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(OpenGoLobby(host));
    CopyBoardPictures();
    const fs::path staged = fs::path(lumo::test::StageRoot());
    const fs::path images = app_->GetProfileString("Path", "ImageDir", "");
    const fs::path voices = app_->GetProfileString("Path", "VoiceDir", "");
    fs::create_directories(voices);
    fs::copy_file(staged / "IMAGE" / "SMILEY06.BMP", images / "SMILEY06.BMP",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(staged / "VOICE" / "SMILEY06.WAV", voices / "SMILEY06.WAV",
                  fs::copy_options::overwrite_existing);
    const fs::path pictures = staged / "IMAGE" / "Reriv";
    CServiceManager* manager = g_pServiceManager;
    const auto button = [&](const char* id) {
        QWidget* widget = Lobby(id);
        return PumpUntil([&] { return widget && widget->isEnabled(); }, 10000)
                   ? qobject_cast<QToolButton*>(widget)
                   : nullptr;
    };
    const auto activate = [](QWidget* dialog) {
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
    };
    const auto settings = [&](int command) {
        platform::PopupMenuHook previous = Choose(command);
        QToolButton* menu = button("33351");
        ASSERT_NE(menu, nullptr);
        menu->click();
        platform::SetPopupMenuHook(previous);
    };

    // Into room 1: the strip shows its three members, the member's own box third.
    auto* rooms = qobject_cast<QTreeWidget*>(Lobby("554"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rooms->topLevelItemCount() == 1; }, 5000));
    manager->SendMoveCommand("JOIN");
    ASSERT_NE(button("33344"), nullptr);
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(PumpUntil([&] { return Lobby("557") != nullptr && host.Saw("GO REQUEST U W|MY|"); }, 20000))
        << host.Diagnostics();
    ASSERT_NE(button("33351"), nullptr);
    QWidget* strip = Lobby("557");
    QList<QWidget*> boxes = strip->findChildren<QWidget*>("3301", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 10);
    std::sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    // A box drawn, and the height of its picture above the nickname's band.
    const auto drawn = [](QWidget* box) {
        return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto pictureArea = [&](QWidget* box) {
        const QImage image = drawn(box);
        int y = image.height() - 1;
        while (y > 0 && image.pixel(1, y - 1) == image.pixel(1, image.height() - 1)) {
            --y;
        }
        return QSize(image.width(), y);
    };
    const auto difference = [&](QWidget* box, const fs::path& file) {
        return PictureDifference(drawn(box), pictureArea(box), file);
    };
    ASSERT_TRUE(PumpUntil([&] { return difference(boxes[2], pictures / "MAN01.BMP") < 12; }, 10000));
    EXPECT_LT(difference(boxes[0], pictures / "MAN03.BMP"), 12);
    ASSERT_GT(difference(boxes[2], pictures / "WOMAN03.BMP"), 20) << "the pictures must tell apart";

    // "그림선택": picture 12 is chosen; the preview shows it, "PP|M|" goes, and the host's answer
    // puts it in the member's own box.
    manager->SendMoveCommand("PICTURE");
    ASSERT_NO_FATAL_FAILURE(settings(1872));
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3571") != nullptr; }, 5000));
    QWidget* select = Lobby("3571");
    activate(select);
    QTest::mouseClick(select->findChild<QPushButton*>("3584"), Qt::LeftButton);
    QWidget* preview = select->findChild<QPushButton*>("3592");
    ASSERT_NE(preview, nullptr);
    EXPECT_LT(PictureDifference(drawn(preview), preview->size(), pictures / "WOMAN03.BMP"), 12);
    Shoot(select, "reriv_e2e_3571_picture_select");
    select->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST K PP|M|"); }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3571") == nullptr; }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return difference(boxes[2], pictures / "WOMAN03.BMP") < 12; }, 20000))
        << host.Diagnostics();
    EXPECT_LT(difference(boxes[0], pictures / "MAN03.BMP"), 12);
    // The own box's menu opens the dialog too; "취소" closes it without a request (the host takes
    // the next request as the phrase).
    platform::PopupMenuHook previous = Choose(1904);
    QTest::mouseClick(boxes[2], Qt::LeftButton, {}, QPoint(boxes[2]->width() / 2, boxes[2]->height() - 4));
    platform::SetPopupMenuHook(previous);
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3571") != nullptr; }, 5000));
    activate(Lobby("3571"));
    Lobby("3571")->findChild<QPushButton*>("2")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3571") == nullptr; }, 5000));

    // "상용구 등록": the tenth phrase typed and the first emptied, both kept in the profile; Alt+0 in
    // the chat input sends the tenth.
    manager->SendMoveCommand("PHRASE");
    ASSERT_NO_FATAL_FAILURE(settings(1873));
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3501") != nullptr; }, 5000));
    QWidget* phrases = Lobby("3501");
    phrases->findChild<QLineEdit*>("3511")->setText(QString::fromUtf8("잘 부탁드립니다"));
    phrases->findChild<QLineEdit*>("3502")->clear();
    Shoot(phrases, "reriv_e2e_3501_phrases");
    activate(phrases);
    phrases->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3501") == nullptr; }, 5000));
    const std::string vocabulary = "Software\\Orvane\\reriv\\CHATVOCA";
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, vocabulary, "V10"),
              platform::Utf8ToCp949("잘 부탁드립니다"));
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, vocabulary, "V1", "unset"), "");
    auto* input = qobject_cast<QPlainTextEdit*>(Lobby("559"));
    ASSERT_NE(input, nullptr);
    QTest::keyClick(input, Qt::Key_0, Qt::AltModifier);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST V 잘 부탁드립니다"); }, 20000))
        << host.Diagnostics();

    // A smiley of 민수 on the test clock: it grows from the middle of the box in steps of 70 ms,
    // its sound plays, and after five seconds 민수's picture is back.
    {
        platform::TestClock clock;
        sink_->Clear();
        manager->SendMoveCommand("SMILEY");
        const auto played = [&] {
            const std::vector<std::string> lines = sink_->Lines();
            return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.starts_with("wave ") && line.ends_with("/SMILEY06.WAV async");
            });
        };
        ASSERT_TRUE(PumpUntil(played, 20000)) << host.Diagnostics();
        EXPECT_THAT(sink_->Lines(),
                    ::testing::Contains("wave " + (voices / "SMILEY06.WAV").string() + " async"));
        DrainEvents();
        QWidget* box = boxes[0];
        const QSize area = pictureArea(box);
        const QPoint middle(area.width() / 2, area.height() / 2);
        const QPoint corner(3, 3);
        const fs::path smiley = staged / "IMAGE" / "SMILEY06.BMP";
        // Until the first step the picture area is white.
        EXPECT_EQ(drawn(box).pixel(middle), qRgb(255, 255, 255));
        clock.Advance(70);
        DrainEvents();
        EXPECT_EQ(drawn(box).pixel(middle), qRgb(255, 255, 255)) << "the first step shows nothing yet";
        clock.Advance(140);
        DrainEvents();
        // The third step shows the middle of the smiley (its colours dithered by the 8-bit load, white
        // would differ by some 80); the corners are still white.
        const QImage growing = drawn(box);
        EXPECT_EQ(growing.pixel(corner), qRgb(255, 255, 255));
        const QRect inner(area.width() * 2 / 5, area.height() * 2 / 5, area.width() / 5, area.height() / 5);
        EXPECT_LT(PictureDifference(growing, area, smiley, inner), 40);
        Shoot(strip, "reriv_e2e_smiley");
        clock.Advance(210);
        DrainEvents();
        EXPECT_LT(difference(box, smiley), 12) << "grown whole after six steps";
        clock.Advance(4990);
        DrainEvents();
        EXPECT_LT(difference(box, smiley), 12) << "held for five seconds";
        clock.Advance(10);
        DrainEvents();
        EXPECT_LT(difference(box, pictures / "MAN03.BMP"), 12);
    }

    // "대국실초대": the ID typed, "I|star|" sent, the host's answer shown.
    manager->SendMoveCommand("INVITE");
    ASSERT_NE(button("33345"), nullptr);
    button("33345")->click();
    ASSERT_TRUE(PumpUntil([&] { return Lobby("3081") != nullptr; }, 5000));
    QWidget* invite = Lobby("3081");
    invite->findChild<QLineEdit*>("3082")->setText("star");
    Shoot(invite, "reriv_e2e_3081_invite");
    invite->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST U I|star|"); }, 20000)) << host.Diagnostics();
    EXPECT_EQ(Lobby("3081"), nullptr);
    ASSERT_TRUE(PumpUntil(
        [&] {
            const QLabel* text = Lobby("3406") ? Lobby("3406")->findChild<QLabel*>("3410") : nullptr;
            return text && text->text() == QString::fromUtf8("star님께 대국실 초대를 보냈습니다");
        },
        20000))
        << host.Diagnostics();

    ASSERT_NO_FATAL_FAILURE(EndGoService(host));
}

} // namespace
