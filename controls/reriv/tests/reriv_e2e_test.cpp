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
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <gmock/gmock.h>

namespace {

const char kScript[] = R"JSON([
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
        {"cue": "BYE"},
        {"send": "5"}]
}
},
    {"serve": true}])JSON";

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
        )JSON") +
           waiting + ",\n        " + rooms + R"JSON(,
        {"expect": "K", "text": "PP|A|"},
        {"cue": "SCROLL"},
        {"range": "101-200", "none": "더 이상 대화실이 없습니다"},
        {"cue": "ROOMS"},
        )JSON" +
           waiting + ",\n        " + rooms + R"JSON(,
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
        )JSON" +
           waiting + ",\n        " + rooms + R"JSON(,
        {"cue": "BYE"},
        {"send": "5"}]}
},
    {"serve": true}])JSON";
}

// A game against the host's GNU Go player: the room with GNU Go in it, "대국신청" sent from the
// request form, the pending-request notice, the start, the game room on the raw line, then the
// lobby again. The host's acknowledgement of "START|" arrives after the line has turned raw for the
// room, so the driver sends the request once more when the room has ended.
const char kGameScript[] = R"JSON([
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
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["7", "O", "1", "5급(30분)", "휴식", [["그누고", "GNUGo"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "JOIN"},
        {"join": {"room": "7", "notice": "7번 대국실에 입실하였습니다",
                  "row": ["7", "공개", "2", "5급(30분)", "휴식", [["그누고", "GNUGo", "C"], ["lumo", "lumo01", "A"]]]}},
        {"expect": "U", "text": "BP|GNUGO|0|0|19|0|2|"},
        {"send": "K", "fields": ["BR", "GNUGo님께 대국을 신청하였습니다"]},
        {"play": {"mode": 0, "seed": 2}},
        {"expect": "U", "text": "START|"},
        {"cue": "BYE"},
        {"send": "5"}]}
},
    {"serve": true}])JSON";

// A record from the waiting room: the host's start of the record viewer, the record stepped on
// the raw line and the viewer stopped.
const char kRecordScript[] = R"JSON([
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
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["7", "O", "1", "5급(30분)", "휴식", [["민수", "minsu"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "GIBO"},
        {"gibo": {"seed": 3, "moves": 12}},
        {"cue": "BYE"},
        {"send": "5"}]}
},
    {"serve": true}])JSON";

// A watched game: the room joined, the host's self-played game on the raw line, the welcome
// confirmed, and "퇴실".
const char kWatchScript[] = R"JSON([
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
        {"waiting": [["민수", "minsu"]]},
        {"range": "1-100", "rooms": [["7", "O", "2", "5급(30분)", "대국중", [["흑고", "GNUGo-B(P)"], ["백고", "GNUGo-W(P)"]]]]},
        {"expect": "K", "text": "PP|A|"},
        {"cue": "JOIN"},
        {"join": {"room": "7", "notice": "7번 대국실에 입실하였습니다",
                  "row": ["7", "공개", "3", "5급(30분)", "대국중",
                          [["흑고", "GNUGo-B(P)", "C"], ["백고", "GNUGo-W(P)", "D"], ["lumo", "lumo01", "A"]]]}},
        {"cue": "WATCH"},
        {"play": {"mode": 1, "seed": 4, "moves": 4, "interval": 0.3}},
        {"expect": "U", "text": "START|"},
        {"cue": "BYE"},
        {"send": "5"}]}
},
    {"serve": true}])JSON";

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
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder_ / "NAVIGATOR.OCX");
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
    // The board's tiles, stones and background in the client's image folder.
    void CopyBoardPictures() {
        const fs::path images = app_->GetProfileString("Path", "ImageDir", "");
        fs::create_directories(images / "Reriv");
        fs::copy(fs::path(lumo::test::StageRoot()) / "IMAGE" / "Reriv", images / "Reriv",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The navigator opens the Go page; the lobby has started when its picture choice was sent.
    void OpenGoService(linktest::TestHost& host, CMenuItem& go) {
        CServiceManager* manager = g_pServiceManager;
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000)) << host.Diagnostics();
        go.m_strType = "A";
        go.m_strPage = "TOP.RERIV";
        go.m_strScript = "###RERIV.EXE";
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(go.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&go))});
        ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST K PP|A|"); }, 30000)) << host.Diagnostics();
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
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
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
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO REQUEST K PP|A|"); }, 30000)) << host.Diagnostics();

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

    manager->SendMoveCommand("BYE");
    ASSERT_TRUE(
        PumpUntil([&] { return !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive(); }, 20000))
        << host.Diagnostics();
    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

TEST_F(GoRoadTest, AGameAgainstGnuGoIsPlayedInTheGameRoomAndTheLobbyReturns) {
    linktest::TestHost host(hostframe::kConnTcp, kGameScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CopyBoardPictures();
    CMenuItem go;
    OpenGoService(host, go);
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
    LogIn(host);
    CopyBoardPictures();
    CMenuItem go;
    OpenGoService(host, go);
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
    LogIn(host);
    CopyBoardPictures();
    CMenuItem go;
    OpenGoService(host, go);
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

    // Watching: the welcome asks for a redraw and the buttons wait for its confirmation.
    manager->SendMoveCommand("WATCH");
    ASSERT_TRUE(PumpUntil([&] { return GameRoomWindow() != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* room = GameRoomWindow();
    const auto button = [&](const char* id) { return room->findChild<QToolButton*>(id); };
    ASSERT_TRUE(PumpUntil([&] { return room->findChild<QWidget*>("2054") != nullptr; }, 20000));
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO ROOM '/2'"); }, 20000)) << host.Diagnostics();
    EXPECT_FALSE(button("33311")->isEnabled());
    Shoot(room, "reriv_e2e_watch_welcome");
    room->findChild<QWidget*>("2054")->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return button("33311")->isEnabled(); }, 20000)) << host.Diagnostics();
    const auto panel = [&](const char* id) {
        auto* label = room->findChild<QLabel*>(id);
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(PumpUntil([&] { return panel("2065") == "4"; }, 30000)) << host.Diagnostics();
    EXPECT_EQ(panel("2058"), "GNUGo-B");
    Shoot(room, "reriv_e2e_watching");

    // "퇴실": the host ends the room for the leaving watcher.
    button("33328")->click();
    ASSERT_TRUE(PumpUntil([&] { return GameRoomWindow() == nullptr; }, 20000)) << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GO ROOM '/q'"));
    ASSERT_NE(Lobby("506"), nullptr);
    EndGoService(host);
}

} // namespace
