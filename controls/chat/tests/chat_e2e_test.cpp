// chat_e2e_test.cpp: the chat in the real client, headless, against the test host over loopback:
// the member logs in, double-clicks the chat page's node in the real navigator, the service-window
// library creates CHAT.OCX in the frame, and the host's chat stage answers the page's move command
// and plays the lobby. The control holds the frame's modal lock until 20 seconds have passed on the
// test clock; the member leaves by typing a board's Go name into the frame's Go box, and the board
// opens. The chat stores its identity as it ends.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_contract.h"
#include "platform/com/module_loader.h"
#include "platform/core/clock.h"
#include "platform/prompt/popup_menu.h"
#include "platform/registry/registry_values.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <string>

namespace {

// The test host's login, then the session's menu with the chat page (its script given) and a board,
// served until the member opens the chat; each script's chat stage follows, then the menu again
// with every move's start, until the client leaves.
const char kLogin[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Script(const char* rest, const char* chatScript = "###CHAT.EXE") {
    std::string stages = rest;
    ReplaceAll(stages, R"({"chat": {)", R"({"chat": {"moved": true, )");
    ReplaceAll(stages, R"({"serve": true})", R"({"serve_menu": {"start_services": true}})");
    return std::string(kLogin) + R"(
    {"serve_menu": {"until": {"letter": "N", "text": "TOP.CHAT"},
                    "menu": {"TOP": [["A", "CHAT", "대화방", ")" +
           chatScript + R"("], ["L", "BBS", "자유게시판", "BBS.LST"]]}}},)" + stages;
}

const char kScript[] = R"(
    {"chat": {"page": "TOP.CHAT",
              "waiting": [["민수", "minsu"], ["길동", "hong"], ["별님", "star"]],
              "rooms": [["1", "O", "2/10", "hong", "즐거운 대화방", [["길동", "hong"], ["민수", "minsu"]]],
                        ["3", "O", "10/10", "chul", "꽉 찬 방",
                         [["a", "a1"], ["b", "b2"], ["c", "c3"], ["d", "d4"], ["e", "e5"],
                          ["f", "f6"], ["g", "g7"], ["h", "h8"], ["i", "i9"], ["j", "j0"]]]],
              "then": [{"expect": "cue", "text": "LOBBY"}]}},
    {"serve": true}])";

// The host ends the chat through a notice once the member is in the lobby.
const char kQuitScript[] = R"(
    {"chat": {"page": "TOP.CHAT",
              "world": {"member": ["lumo", "lumo01", "A"],
                        "waiting": [["민수", "minsu"]],
                        "rooms": [["1", "O", "1/10", "minsu", "조용한 방", [["민수", "minsu", "K"]]]]},
              "steps": [{"start": "어서 오세요"},
                        {"expect": "cue", "text": "LOBBY"},
                        {"conf": ["Q", "채팅 서비스를 마칩니다"]}]}},
    {"serve": true}])";

// A whole session in the general chat: the start notice, the lobby, joining room 1, a line answered
// by a scripted member, the member's whisper, a host question, a new nickname refused and then
// taken, and leaving the room again.
const char kWorldScript[] = R"json(
    {"chat": {"page": "TOP.CHAT",
              "world": {"member": ["lumo", "lumo01", "A"],
                        "waiting": [["민수", "minsu"], ["길동", "hong"]],
                        "rooms": [["1", "O", "2/10", "hong", "즐거운 대화방",
                                   [["길동", "hong", "J"], ["민수", "minsu", "K"]]]],
                        "members": {"minsu": {"nickname": "민수", "answers": {"hello": "반가워요"}}}},
              "steps": [{"start": "어서 오세요\n즐거운 대화 되세요"},
                        {"expect": "cue", "text": "LOBBY"},
                        {"join": "1", "note": "대화실에 입장합니다"},
                        {"say": "hello"},
                        {"whisper": ["minsu", "비밀이야"]},
                        {"ask": "이름을 입력하세요", "answer": "LUMO"},
                        {"rename": "kim", "refuse": " # 이미 쓰고 있는 대화명입니다 !!"},
                        {"say": "still lumo"},
                        {"rename": "abc"},
                        {"request": "☆ abc님이 모든분에게 웃고있습니다(하하~~)", "letter": "V"},
                        {"say": "hello again"},
                        {"request": "/x hi", "letter": "V"},
                        {"leave": "대화실에서 나갑니다"},
                        {"expect": "cue", "text": "BACK"}]}},
    {"serve": true}])json";

// The live chat: its lobby has the audience room too, and a room receives the host's vote.
const char kLiveScript[] = R"(
    {"chat": {"page": "TOP.CHAT",
              "world": {"member": ["lumo", "lumo01", "A"], "audience": "12",
                        "waiting": [["민수", "minsu"]],
                        "rooms": [["1", "O", "1/10", "minsu", "라이브 무대", [["민수", "minsu", "K"]]]]},
              "steps": [{"start": "라이브 대화실입니다"},
                        {"expect": "cue", "text": "LOBBY"},
                        {"join": "1", "note": "입장합니다"},
                        {"vote": "오늘의 노래는?\r\n1 첫째 곡\r\n2 둘째 곡\r\n", "answer": "2"},
                        {"leave": "나갑니다"},
                        {"expect": "cue", "text": "BACK"}]}},
    {"serve": true}])";

// Looking things up from a room: the room-list dialog paged once, the member's rooms, all users
// over two pages stopped with Cancel, one member's information, a picture chosen and a new set
// of quick phrases, the first of which goes out from the phrase bar.
const char kLookupScript[] = R"(
    {"chat": {"page": "TOP.CHAT",
              "world": {"member": ["lumo", "lumo01", "A"],
                        "waiting": [["민수", "minsu"]],
                        "rooms": [["1", "O", "2/10", "hong", "즐거운 대화방",
                                   [["길동", "hong", "J"], ["민수", "minsu", "K"]]]]},
              "steps": [{"start": "어서 오세요"},
                        {"expect": "cue", "text": "LOBBY"},
                        {"join": "1", "note": "입장합니다"},
                        {"answer": "W|0|", "records": [["WR", "민수 minsu,lumo lumo01,"]]},
                        {"answer": "W|1-30|", "records": [["CR"],
                            ["1", "O", "3/10", "hong", "즐거운 대화방", "길동 hong,민수 minsu,lumo lumo01,"]]},
                        {"answer": "W|31-60|", "records": [["CR"],
                            ["31", "O", "1/10", "star", "다음 쪽의 방", "별님 star,"]]},
                        {"answer": "W|MY|", "records": [["CR"],
                            ["1", "O", "3/10", "hong", "즐거운 대화방", "길동 hong J,민수 minsu K,lumo lumo01 A,"]]},
                        {"answer": "A|", "records": [{"page": [0, 20], "state": "N"}]},
                        {"answer": "A|N|", "records": [{"page": [20, 20], "state": "N"}]},
                        {"request": "A|S|"},
                        {"member": "MINSU", "record": "MINSU,김민수,서울,바둑,개발자,반갑습니다,LOGOUT 21:00"},
                        {"request": "PP|K|", "letter": "K"},
                        {"say": "new phrase one"},
                        {"leave": "나갑니다"},
                        {"expect": "cue", "text": "DONE"}]}},
    {"serve": true}])";

// The room's commands from a room: a whisper opened with "/o s" both ways and ended with "/o r",
// an invitation that brings another member in, the help list and one explanation, and a report
// of offensive talk whose notice the member accepts; the toolbar's "나가기" leaves.
const char kCommandScript[] = R"(
    {"chat": {"page": "TOP.CHAT",
              "world": {"member": ["lumo", "lumo01", "A"],
                        "waiting": [["민수", "minsu"], ["별님", "star"]],
                        "rooms": [["1", "O", "2/10", "hong", "즐거운 대화방",
                                   [["길동", "hong", "J"], ["민수", "minsu", "K"]]]],
                        "members": {"minsu": {"nickname": "민수", "answers": {}}}},
              "steps": [{"start": "어서 오세요"},
                        {"expect": "cue", "text": "LOBBY"},
                        {"join": "1", "note": "입장합니다"},
                        {"request": "O|S|minsu|"},
                        {"dialog": ["A", "", "", "민수님과 귓속말을 합니다"]},
                        {"say": "secret"},
                        {"whisper": ["minsu", "비밀 대답"]},
                        {"request": "O|R|"},
                        {"dialog": ["A", "", "", "귓속말을 끝냅니다"]},
                        {"request": "I|star|"},
                        {"dialog": ["A", "", "", "star님을 초대했습니다"]},
                        {"enter": ["별님", "star"]},
                        {"request": "H|"},
                        {"list": [["H"], ["명령어 목록입니다"], ["/N 대화명  대화명을 바꿉니다"]]},
                        {"request": "H|/N|"},
                        {"list": [["H"], ["대화명을 바꿉니다\n예: /N 철수"]]},
                        {"request": "SAVE|"},
                        {"content": ["SAVE_OK", "지금부터 대화 내용이 기록됩니다. 신고하시겠습니까?"]},
                        {"request": "SAVE_OK|YES|", "letter": "K"},
                        {"leave": "나갑니다"},
                        {"expect": "cue", "text": "DONE"}]}},
    {"serve": true}])";

// How the host logs the driver's acknowledgement of a record.
const char kZeroAck[] = "b'\\x00\\x00\\x00\\x00'";

class ChatRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // The client with the library, the navigator, the chat module and the boards in its program
    // folder, logged in.
    void LogIn(linktest::TestHost& host) {
        // The member keeps the navigator bar shown (a first start hides it).
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        PutNavigatorInProgramFolder();
        InstallModule("CHAT");
        InstallModule("BOARDKIT");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    // The chat page opened from the navigator, with the room's pictures and the module's bitmaps
    // in place as an install has them.
    void OpenChat(linktest::TestHost& host) {
        // The room's pictures and the module's bitmaps, as an install has them.
        for (const auto& entry : fs::directory_iterator(lumo::test::StageRoot() + "/IMAGE")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("MAN", 0) == 0 || name.rfind("WOMAN", 0) == 0 || name.rfind("SMILEY", 0) == 0) {
                fs::copy_file(entry.path(), root_ / "IMAGE" / name, fs::copy_options::overwrite_existing);
            }
        }
        OpenFromNavigator(host, "TOP.CHAT");
    }

    // The host's chat stage is told its cue; the member types the board's Go name into the frame's
    // Go box: the chat ends and the board opens.
    void GoElsewhere(linktest::TestHost& host, const char* cue) {
        g_pServiceManager->SendMoveCommand(cue);
        DrainEvents();
        TypeGo("bbs");
        WaitForTheBoard(host);
    }
    // The chat's lobby has gone and the board is open, with its first page: the host's start of it
    // has been taken.
    void WaitForTheBoard(linktest::TestHost& host) {
        CServiceManager* manager = g_pServiceManager;
        ASSERT_TRUE(PumpUntil(
            [&] { return Pane("502") == nullptr && manager->m_pCurrentItem == NavigatorNode("TOP.BBS"); },
            20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST N " + HostHex("TOP.BBS")); }, 20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy() && manager->m_pServiceWnd != nullptr; }, 20000))
            << host.Diagnostics();
    }

    // The lobby shows its one room and the control holds no lock.
    void WaitForTheLobby(linktest::TestHost& host) {
        ASSERT_TRUE(PumpUntil(
            [&] {
                auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
                return rooms && rooms->topLevelItemCount() == 1 && !g_pServiceManager->IsBusy();
            },
            20000))
            << host.Diagnostics();
    }

    // The current service window's child with that id, while there is one.
    static QWidget* Pane(const char* id) {
        CServiceManager* manager = g_pServiceManager;
        return manager->m_pServiceWnd ? manager->m_pServiceWnd->findChild<QWidget*>(id) : nullptr;
    }
    static void Shoot(QWidget* widget, const char* name) {
        EXPECT_TRUE(widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name));
    }
    // A line typed into the room's input line and sent.
    static void Type(const char* line) {
        auto* input = qobject_cast<QTextEdit*>(Pane("509"));
        ASSERT_NE(input, nullptr);
        input->setFocus();
        input->clear();
        QTest::keyClicks(input, line);
        QTest::keyClick(input, Qt::Key_Return);
    }

    // Back in the lobby with its one room, the move command cue, then the service and the client
    // end and the host's script must be done.
    void EndInTheLobby(linktest::TestHost& host, const char* cue) {
        CServiceManager* manager = g_pServiceManager;
        ASSERT_TRUE(PumpUntil(
            [&] {
                auto* lobbyRooms = qobject_cast<QTreeWidget*>(Pane("504"));
                return Pane("509") == nullptr && lobbyRooms && lobbyRooms->topLevelItemCount() == 1 &&
                       !manager->IsBusy();
            },
            20000))
            << host.Diagnostics();
        ASSERT_NO_FATAL_FAILURE(GoElsewhere(host, cue));
        noticeCloser_.stop();
        Stop();
        app_.reset();
        std::string log;
        EXPECT_TRUE(host.Finish(&log)) << log;
    }
};

TEST_F(ChatRoadTest, TheChatOpensFromTheNavigatorHoldsTheLockAndClosesFromItsLobby) {
    linktest::TestHost host(hostframe::kConnTcp, Script(kScript));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_NO_FATAL_FAILURE(OpenFromNavigator(host, "TOP.CHAT"));
    const CMenuItem& chat = *NavigatorNode("TOP.CHAT");
    // The lobby's four panes in the service window.
    ASSERT_TRUE(PumpUntil([&] { return Pane("502") != nullptr; }, 20000)) << host.Diagnostics();
    // The control took the lock and set its timer just before its lobby appeared.
    const DWORD shown = GetTickCount();
    for (const char* id : {"503", "504", "505"}) {
        EXPECT_NE(Pane(id), nullptr) << id;
    }
    EXPECT_TRUE(manager->m_pServiceWnd->IsWindowAlive());
    EXPECT_EQ(chat.m_nItemData != 0, true);
    EXPECT_TRUE(manager->IsBusy());

    // The host answers the page's move command with the start event and plays the lobby's two
    // records, each acknowledged with four zero bytes after those of the login and the session start.
    ASSERT_TRUE(PumpUntil(
        [&] {
            const std::string& log = host.Output();
            std::size_t acks = 0;
            for (std::size_t at = log.find(kZeroAck); at != std::string::npos;
                 at = log.find(kZeroAck, at + 1)) {
                ++acks;
            }
            return acks >= 4;
        },
        20000))
        << host.Diagnostics();
    manager->SendMoveCommand("LOBBY");
    DrainEvents();
    {
        // The rest of the 20 seconds passes on the test clock (the line waits meanwhile).
        const DWORD elapsed = GetTickCount() - shown;
        ASSERT_LT(elapsed, 19'000u);
        platform::TestClock clock;
        clock.Advance(19'000 - elapsed);
        DrainEvents();
        EXPECT_TRUE(manager->IsBusy());
        clock.Advance(1'000);
        DrainEvents();
        EXPECT_FALSE(manager->IsBusy());
    }
    EXPECT_TRUE(
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/chat_e2e_lobby.png"));

    // The member goes to the board through the Go box; the chat ends.
    TypeGo("bbs");
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoard(host));
    // The login wrote the member's ID where the chat control reads it, so the chat keeps it.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\CHAT\\CHATINFO", "ID"),
              "lumo01");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\CHAT\\CHATINFO", "TYPE"),
              "A");
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());

    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("CHAT9830.CAB")));
}

QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The member closes the host's closing notice: the chat ends from inside the notice's own handler,
// the navigator answers the end by moving to the top menu while the chat's code is still running,
// and the member goes on to a board.
TEST_F(ChatRoadTest, TheHostsClosingNoticeEndsTheChatAndTheNextPageOpens) {
    linktest::TestHost host(hostframe::kConnTcp, Script(kQuitScript));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_NO_FATAL_FAILURE(OpenChat(host));
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2401") != nullptr; }, 20000)) << host.Diagnostics();
    TopLevel("2401")->findChild<QPushButton*>("1")->click();
    ASSERT_NO_FATAL_FAILURE(WaitForTheLobby(host));

    manager->SendMoveCommand("LOBBY");
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2406") != nullptr; }, 20000)) << host.Diagnostics();
    TopLevel("2406")->findChild<QPushButton*>("1")->click();
    // The navigator answers the end by opening the top menu again, and the member goes on to the board.
    ASSERT_TRUE(PumpUntil([&] { return Pane("502") == nullptr && !manager->IsBusy(); }, 20000))
        << host.Diagnostics();
    TypeGo("bbs");
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoard(host));
    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

// The hex the host logs for a request record (CP949 bytes and its NUL).
std::string RequestHex(const char* letter, const std::string& utf8) {
    std::string hex = std::string("REQUEST ") + letter + " ";
    for (const unsigned char byte : platform::Utf8ToCp949(utf8)) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex + "00";
}

int RowsWith(QTreeWidget* view, const QString& speaker, const QString& text) {
    int rows = 0;
    for (int i = 0; view && i < view->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = view->topLevelItem(i);
        rows += item->text(0) == speaker && item->text(1) == text ? 1 : 0;
    }
    return rows;
}

TEST_F(ChatRoadTest, AMemberJoinsARoomTalksAndLeaves) {
    linktest::TestHost host(hostframe::kConnTcp, Script(kWorldScript));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_NO_FATAL_FAILURE(OpenChat(host));
    const auto shot = [&](const char* name) {
        EXPECT_TRUE(frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name));
    };

    // The start notice, closed as a member closes it.
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2401") != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* notice = TopLevel("2401");
    EXPECT_TRUE(notice->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) +
                                    "/chat_e2e_start_notice.png"));
    notice->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2401") == nullptr; }, 5000));

    // The lobby: the waiting users by ID, the room, the start lock given back with the picture letter.
    ASSERT_NO_FATAL_FAILURE(WaitForTheLobby(host));
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST K 50507c417c00"); }, 20000)) << host.Diagnostics();
    auto* waiting = qobject_cast<QListWidget*>(Pane("503"));
    ASSERT_NE(waiting, nullptr);
    QStringList labels;
    for (int i = 0; i < waiting->count(); ++i) {
        labels << waiting->item(i)->text();
    }
    EXPECT_TRUE(labels.join(' ').contains("minsu")) << labels.join(' ').toStdString();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2403") == nullptr; }, 5000)) << "the wait notice closed";
    shot("chat_e2e_world_lobby.png");
    manager->SendMoveCommand("LOBBY");

    // A double click joins room 1; the flash note comes and goes, the room shows its participants.
    auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
    rooms->setCurrentItem(rooms->topLevelItem(0));
    const QPoint row = rooms->visualItemRect(rooms->topLevelItem(0)).center();
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(PumpUntil([&] { return Pane("507") != nullptr && Pane("509") != nullptr; }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3407") == nullptr; }, 5000)) << "the flash note went";
    // The room's record has arrived once the host saw it acknowledged after "W|MY|".
    const auto ackedAfter = [&](const char* request) {
        const std::string& log = host.Output();
        const std::size_t at = log.find(request);
        return at != std::string::npos && log.find(kZeroAck, at) != std::string::npos;
    };
    ASSERT_TRUE(PumpUntil([&] { return ackedAfter("REQUEST U 577c4d597c00"); }, 20000)) << host.Diagnostics();
    DrainEvents();

    // A line goes to the room; the host's copy is not shown again, the member's answer and
    // whisper appear under the member's nickname.
    auto* input = qobject_cast<QTextEdit*>(Pane("509"));
    ASSERT_NE(input, nullptr);
    input->setFocus();
    QTest::keyClicks(input, "hello");
    QTest::keyClick(input, Qt::Key_Return);
    auto* output = qobject_cast<QTreeWidget*>(Pane("508"));
    const QString minsu = QString::fromUtf8("민수");
    ASSERT_TRUE(PumpUntil([&] { return RowsWith(output, minsu, QString::fromUtf8("비밀이야")) == 1; }, 20000))
        << host.Diagnostics();
    EXPECT_EQ(RowsWith(output, minsu, QString::fromUtf8("반가워요")), 1);
    EXPECT_EQ(RowsWith(output, "lumo", "hello"), 1) << "the own line shows once";
    EXPECT_EQ(RowsWith(output, "", "hello"), 0);

    // The host's question in the input box.
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2408") != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* box = TopLevel("2408");
    QTest::keyClicks(box->findChild<QLineEdit*>("2414"), "lumo");
    shot("chat_e2e_room.png");
    box->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2408") == nullptr; }, 5000));

    const auto type = [&](const char* line) {
        input->setFocus();
        input->clear();
        QTest::keyClicks(input, line);
        QTest::keyClick(input, Qt::Key_Return);
    };
    // A line the host echoes has been read once the driver acknowledged the echo.
    const auto said = [&](const char* line) {
        type(line);
        const std::string request = RequestHex("V", line);
        EXPECT_TRUE(PumpUntil([&] { return ackedAfter(request.c_str()) && !manager->IsBusy(); }, 20000))
            << host.Diagnostics();
        DrainEvents();
    };

    // A new nickname the host refuses leaves the name; the one it takes renames the member's
    // picture, the own lines and the name the member's actions go out with, and the room is told.
    type("/n kim");
    ASSERT_TRUE(PumpUntil([&] { return host.Saw(RequestHex("U", "N|kim|")) && !manager->IsBusy(); }, 20000))
        << host.Diagnostics();
    said("still lumo");
    EXPECT_EQ(RowsWith(output, "lumo", "still lumo"), 1);
    type("/n abc");
    const QString change = QString::fromUtf8("# lumo01님의 대화명이 lumo에서 \"abc\"(으)로 바뀌었습니다");
    ASSERT_TRUE(PumpUntil([&] { return RowsWith(output, "", change) == 1 && !manager->IsBusy(); }, 20000))
        << host.Diagnostics();
    shot("chat_e2e_renamed.png");
    const auto previousHook = platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
        for (QMenu* sub : menu.findChildren<QMenu*>()) {
            for (QAction* action : sub->actions()) {
                if (action->data().toInt() == 1953) {
                    return action;
                }
            }
        }
        return nullptr;
    });
    const QList<QWidget*> pictures = Pane("507")->findChildren<QWidget*>("2301", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(pictures.size(), 10);
    QTest::mouseClick(pictures[2], Qt::LeftButton, {}, QPoint(pictures[2]->width() / 2, 4));
    platform::SetPopupMenuHook(previousHook);
    ASSERT_TRUE(PumpUntil(
        [&] { return host.Saw(RequestHex("V", "☆ abc님이 모든분에게 웃고있습니다(하하~~)")); }, 20000))
        << "the own picture and the own name both say abc" << host.Diagnostics();
    said("hello again");
    EXPECT_EQ(RowsWith(output, "abc", "hello again"), 1)
        << "the host's echo under the new name is not shown again";
    EXPECT_EQ(RowsWith(output, "lumo", "hello again"), 0);

    // An unknown command word goes on as chat text.
    type("/x hi");
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST V 2f78206869"); }, 20000)) << host.Diagnostics();

    // Closing in the room asks to leave; the host sends the member back to the lobby.
    auto* control = dynamic_cast<MessageWindow*>(Pane("509")->parentWidget());
    ASSERT_NE(control, nullptr);
    ::PostMessage(control->GetSafeHwnd(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Pane("504") != nullptr && Pane("509") == nullptr; }, 20000))
        << host.Diagnostics();
    // The lobby's first page of rooms is asked for a second time.
    const auto pages = [&] {
        const std::string& log = host.Output();
        int count = 0;
        for (std::size_t at = log.find("REQUEST U 577c312d33307c00"); at != std::string::npos;
             at = log.find("REQUEST U 577c312d33307c00", at + 1)) {
            ++count;
        }
        return count;
    };
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* lobbyRooms = qobject_cast<QTreeWidget*>(Pane("504"));
            return pages() == 2 && lobbyRooms && lobbyRooms->topLevelItemCount() == 1 && !manager->IsBusy();
        },
        20000))
        << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(GoElsewhere(host, "BACK"));
    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

TEST_F(ChatRoadTest, ALiveChatMemberAnswersTheRoomsVote) {
    linktest::TestHost host(hostframe::kConnTcp, Script(kLiveScript, "###CHAT.EXE 3"));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_NO_FATAL_FAILURE(OpenChat(host));
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2401") != nullptr; }, 20000)) << host.Diagnostics();
    QTest::keyClick(TopLevel("2401")->findChild<QWidget*>("2409"), Qt::Key_Escape);
    // The audience room's row and the room's row, then the picture letter.
    const auto roomRows = [&] {
        auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
        return rooms ? rooms->topLevelItemCount() : 0;
    };
    ASSERT_TRUE(PumpUntil([&] { return roomRows() == 2 && host.Saw("REQUEST K 50507c417c00"); }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("REQUEST U 577c4752307c00")) << "the audience room was asked for";
    manager->SendMoveCommand("LOBBY");
    auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
    const QList<QTreeWidgetItem*> room = rooms->findItems("1", Qt::MatchExactly, 0);
    ASSERT_EQ(room.size(), 1);
    rooms->setCurrentItem(room.front());
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(room.front()).center());

    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2416") != nullptr; }, 20000)) << host.Diagnostics();
    QWidget* vote = TopLevel("2416");
    EXPECT_TRUE(
        vote->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/chat_e2e_vote.png"));
    vote->findChild<QLineEdit*>("2419")->setText("3");
    vote->findChild<QPushButton*>("1")->click();
    EXPECT_NE(TopLevel("2416"), nullptr) << "3 is not among the choices";
    vote->findChild<QLineEdit*>("2419")->setText("2");
    vote->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil(
        [&] { return TopLevel("2416") == nullptr && host.Saw("REQUEST U 564f54457c327c00"); }, 20000))
        << host.Diagnostics();

    auto* control = dynamic_cast<MessageWindow*>(Pane("509")->parentWidget());
    ASSERT_NE(control, nullptr);
    ::PostMessage(control->GetSafeHwnd(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            const std::string& log = host.Output();
            return Pane("509") == nullptr && roomRows() == 2 &&
                   log.find("REQUEST K", log.find("REQUEST V 2f7100")) == std::string::npos &&
                   log.rfind("REQUEST U 577c312d33307c00") > log.find("REQUEST V 2f7100") &&
                   !manager->IsBusy();
        },
        20000))
        << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(GoElsewhere(host, "BACK"));
    // The one warning: the answer outside the choices.
    EXPECT_THAT(ShownTexts(), ::testing::ElementsAre("보기 범위를 벗어났습니다 !!"));
    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

TEST_F(ChatRoadTest, AMemberLooksThingsUpFromARoom) {
    linktest::TestHost host(hostframe::kConnTcp, Script(kLookupScript));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_NO_FATAL_FAILURE(OpenChat(host));
    const auto button = [](QWidget* dialog, const char* id) { return dialog->findChild<QPushButton*>(id); };

    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2401") != nullptr; }, 20000)) << host.Diagnostics();
    TopLevel("2401")->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
            return rooms && rooms->topLevelItemCount() == 1 && !manager->IsBusy() &&
                   host.Saw("REQUEST K 50507c417c00");
        },
        20000))
        << host.Diagnostics();
    manager->SendMoveCommand("LOBBY");
    auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
    rooms->setCurrentItem(rooms->topLevelItem(0));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(
        PumpUntil([&] { return Pane("2311") != nullptr && host.Saw("REQUEST U 577c4d597c00"); }, 20000))
        << host.Diagnostics();
    auto* control = dynamic_cast<MessageWindow*>(Pane("509")->parentWidget());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3407") == nullptr && TopLevel("2403") == nullptr; }, 20000));
    DrainEvents();

    // The room-list button: the waiting room and the first page of rooms, then one page more.
    ::PostMessage(control->GetSafeHwnd(), WM_COMMAND, 33306, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* lists = TopLevel("2131");
            return lists && button(lists, "2136")->isEnabled();
        },
        20000))
        << host.Diagnostics();
    QWidget* lists = TopLevel("2131");
    Shoot(lists, "chat_e2e_2131_room_list.png");
    button(lists, "2136")->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* listRooms = lists->findChild<QTreeWidget*>("2134");
            return listRooms && listRooms->topLevelItemCount() == 2 && button(lists, "1")->isEnabled();
        },
        20000))
        << host.Diagnostics();
    button(lists, "1")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2131") == nullptr; }, 5000));

    // The member's rooms.
    Type("/w my");
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3067") != nullptr; }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil(
        [&] { return TopLevel("3067")->findChild<QTreeWidget*>("3070")->topLevelItemCount() == 3; }, 20000));
    Shoot(TopLevel("3067"), "chat_e2e_3067_my_room.png");
    QTest::keyClick(TopLevel("3067")->findChild<QTreeWidget*>("3070"), Qt::Key_Escape);
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3067") == nullptr; }, 5000));

    // All users over two pages, then Cancel stops the host.
    Type("/a");
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* users = TopLevel("3025");
            return users && button(users, "3027")->isEnabled() && TopLevel("2403") == nullptr;
        },
        20000))
        << host.Diagnostics();
    button(TopLevel("3025"), "3027")->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* users = TopLevel("3025");
            return users && button(users, "3028")->isEnabled() && button(users, "2")->isEnabled();
        },
        20000))
        << host.Diagnostics();
    EXPECT_EQ(TopLevel("3025")->findChild<QListWidget*>("3026")->item(0)->text().left(11), "  21       ");
    Shoot(TopLevel("3025"), "chat_e2e_3025_user_list.png");
    button(TopLevel("3025"), "2")->click();
    ASSERT_TRUE(
        PumpUntil([&] { return TopLevel("3025") == nullptr && host.Saw("REQUEST U 417c537c00"); }, 20000))
        << host.Diagnostics();

    // One member's information.
    Type("/pf MINSU");
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* info = TopLevel("3029");
            return info && info->findChild<QLineEdit*>("3030")->text() == "MINSU";
        },
        20000))
        << host.Diagnostics();
    EXPECT_EQ(TopLevel("3029")->findChild<QLineEdit*>("3035")->text(), "LOGOUT 21:00");
    Shoot(TopLevel("3029"), "chat_e2e_3029_user_info.png");
    button(TopLevel("3029"), "1")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3029") == nullptr && !manager->IsBusy(); }, 5000));

    // The picture menu of the member's own picture opens the picture choice; the first woman
    // picture goes to the host.
    const auto previousHook = platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (menu.objectName() == "1881" && action->data().toInt() == 1884) {
                return action;
            }
        }
        return nullptr;
    });
    for (QWidget* picture : Pane("507")->findChildren<QWidget*>()) {
        if (TopLevel("3074") == nullptr && picture->isVisible() && picture->height() > 20) {
            QTest::mouseClick(picture, Qt::LeftButton, {},
                              QPoint(picture->width() / 2, picture->height() - 4));
        }
    }
    platform::SetPopupMenuHook(previousHook);
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3074") != nullptr; }, 5000)) << "the picture choice opened";
    QWidget* pictures = TopLevel("3074");
    QTest::mouseClick(button(pictures, "3085"), Qt::LeftButton);
    button(pictures, "1")->click();
    ASSERT_TRUE(
        PumpUntil([&] { return TopLevel("3074") == nullptr && host.Saw("REQUEST K 50507c4b7c00"); }, 20000))
        << host.Diagnostics();

    // New quick phrases from the bar's registration button, the first sent with its Alt+1 button.
    QWidget* bar = Pane("2311");
    ASSERT_NE(bar, nullptr);
    bar->findChild<QPushButton*>("2323")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3011") != nullptr; }, 5000));
    QWidget* phrases = TopLevel("3011");
    for (int i = 0; i < 10; ++i) {
        phrases->findChild<QLineEdit*>(QString::number(3012 + i))
            ->setText(i == 0 ? QStringLiteral("new phrase one") : QStringLiteral("phrase %1").arg(i + 1));
    }
    Shoot(phrases, "chat_e2e_3011_phrases.png");
    button(phrases, "1")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3011") == nullptr; }, 5000));
    bar->findChild<QPushButton*>("2312")->click();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST V 6e657720706872617365206f6e65"); }, 20000))
        << host.Diagnostics();
    // The host's echo of the line is in before the room is left.
    auto* roomOutput = qobject_cast<QTreeWidget*>(Pane("508"));
    ASSERT_TRUE(PumpUntil([&] { return RowsWith(roomOutput, "lumo", "new phrase one") == 1; }, 20000))
        << host.Diagnostics();
    Shoot(frame_, "chat_e2e_phrase_bar.png");

    // Closing in the room leaves it; back in the lobby the service ends.
    ::PostMessage(control->GetSafeHwnd(), WM_CLOSE, 0, 0);
    EndInTheLobby(host, "DONE");
}

TEST_F(ChatRoadTest, AMemberUsesTheRoomsCommandsHelpInviteAndReport) {
    linktest::TestHost host(hostframe::kConnTcp, Script(kCommandScript));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_NO_FATAL_FAILURE(OpenChat(host));
    const auto saw = [&](const char* letter, const std::string& utf8) {
        return PumpUntil([&] { return host.Saw(RequestHex(letter, utf8)); }, 20000);
    };
    const auto idle = [&] { return PumpUntil([&] { return !manager->IsBusy(); }, 20000); };

    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2401") != nullptr; }, 20000)) << host.Diagnostics();
    TopLevel("2401")->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
            return rooms && rooms->topLevelItemCount() == 1 && !manager->IsBusy() &&
                   host.Saw("REQUEST K 50507c417c00");
        },
        20000))
        << host.Diagnostics();
    manager->SendMoveCommand("LOBBY");
    auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
    rooms->setCurrentItem(rooms->topLevelItem(0));
    QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {},
                       rooms->visualItemRect(rooms->topLevelItem(0)).center());
    ASSERT_TRUE(
        PumpUntil([&] { return Pane("509") != nullptr && host.Saw("REQUEST U 577c4d597c00"); }, 20000))
        << host.Diagnostics();
    auto* control = dynamic_cast<MessageWindow*>(Pane("509")->parentWidget());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("3407") == nullptr && TopLevel("2403") == nullptr; }, 20000));
    DrainEvents();

    // "/o s" without a name opens the whisper dialog; its OK starts the whisper with minsu.
    Type("/o s");
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2164") != nullptr; }, 5000));
    QWidget* option = TopLevel("2164");
    QTest::keyClicks(option->findChild<QLineEdit*>("2179"), "minsu");
    Shoot(option, "chat_e2e_2164_whisper.png");
    option->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(saw("U", "O|S|minsu|")) << host.Diagnostics();
    ASSERT_TRUE(idle()) << host.Diagnostics();
    EXPECT_EQ(TopLevel("2164"), nullptr);
    Type("secret");
    auto* output = qobject_cast<QTreeWidget*>(Pane("508"));
    ASSERT_TRUE(PumpUntil(
        [&] { return RowsWith(output, QString::fromUtf8("민수"), QString::fromUtf8("비밀 대답")) == 1; },
        20000))
        << host.Diagnostics();
    Type("/o r");
    ASSERT_TRUE(saw("U", "O|R|")) << host.Diagnostics();
    ASSERT_TRUE(idle()) << host.Diagnostics();

    // The toolbar's invitation: star is asked in and enters.
    ::PostMessage(control->GetSafeHwnd(), WM_COMMAND, 33304, 0);
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2081") != nullptr; }, 5000));
    QWidget* invite = TopLevel("2081");
    QTest::keyClicks(invite->findChild<QLineEdit*>("2082"), "star");
    Shoot(invite, "chat_e2e_2081_invite.png");
    QTest::keyClick(invite->findChild<QLineEdit*>("2082"), Qt::Key_Return);
    ASSERT_TRUE(saw("U", "I|star|")) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2081") == nullptr && !manager->IsBusy(); }, 20000));
    // The host's answer and star's entry are in before help is asked (an answer that comes while
    // help waits closes the help dialog).
    const auto entered = [&] {
        for (int i = 0; output && i < output->topLevelItemCount(); ++i) {
            if (output->topLevelItem(i)->text(1).contains("star")) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(PumpUntil(entered, 20000)) << host.Diagnostics();

    // Help: the host's list, then the explanation of the double-clicked command.
    ::PostMessage(control->GetSafeHwnd(), WM_COMMAND, 33311, 0);
    ASSERT_TRUE(saw("U", "H|")) << host.Diagnostics();
    QListWidget* list = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            QWidget* help = TopLevel("2251");
            list = help ? help->findChild<QListWidget*>("2253") : nullptr;
            return list && list->count() == 2 && list->isEnabled();
        },
        20000))
        << (TopLevel("2251") ? "open" : "none") << " " << (list ? list->count() : -1) << " "
        << (list && list->isEnabled()) << host.Diagnostics();
    list->setCurrentRow(1);
    emit list->itemDoubleClicked(list->item(1));
    ASSERT_TRUE(saw("U", "H|/N|")) << host.Diagnostics();
    QWidget* help = TopLevel("2251");
    ASSERT_TRUE(PumpUntil(
        [&] {
            return help->findChild<QPlainTextEdit*>("2252")->toPlainText().contains(
                QString::fromUtf8("철수"));
        },
        20000))
        << host.Diagnostics();
    Shoot(help, "chat_e2e_2251_help.png");
    help->findChild<QPushButton*>("1")->click();
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("2251") == nullptr; }, 5000));

    // A report: "SAVE|" from the command menu, the host's notice accepted.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [&] {
        if (QWidget* notice = QApplication::activeModalWidget(); notice && notice->objectName() == "315") {
            Shoot(notice, "chat_e2e_315_report.png");
            notice->findChild<QPushButton*>("1")->click();
        }
    });
    accept.start(20);
    const auto previousHook = platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == 32890) {
                return action;
            }
        }
        return nullptr;
    });
    ::PostMessage(control->GetSafeHwnd(), WM_COMMAND, 33308, 0);
    ASSERT_TRUE(saw("U", "SAVE|")) << host.Diagnostics();
    platform::SetPopupMenuHook(previousHook);
    ASSERT_TRUE(saw("K", "SAVE_OK|YES|")) << host.Diagnostics();
    accept.stop();
    Shoot(frame_, "chat_e2e_commands_room.png");

    // The toolbar's "나가기" leaves the room.
    ::PostMessage(control->GetSafeHwnd(), WM_COMMAND, 33312, 0);
    EndInTheLobby(host, "DONE");
}

// `scripts/run`'s session: the member types the chat's Go name, the preset host's chat starts with
// members waiting and a room open, the tool bar's buttons come alive, and "나가기" ends the chat.
class PresetChatRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
    static QWidget* Pane(const char* id) {
        CServiceManager* manager = g_pServiceManager;
        return manager->m_pServiceWnd ? manager->m_pServiceWnd->findChild<QWidget*>(id) : nullptr;
    }
};

TEST_F(PresetChatRoadTest, ThePresetChatStartsItsLobbyAndTheMemberLeavesByTheToolBar) {
    linktest::TestHost host(hostframe::kConnTcp, "[]", {"--login-preset"});
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogInToThePresetSession(host, {"CHAT", "BOARDKIT", "MEMO", "ZVSHOST"});
    ASSERT_TRUE(PumpUntil([this] { return frame_->GetToolBar().m_wndGoBox.isEnabled(); }, 20000))
        << host.Diagnostics();
    TypeGo("chat");
    QWidget* leave = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* rooms = qobject_cast<QTreeWidget*>(Pane("504"));
            leave = Pane("33312");
            return rooms && rooms->topLevelItemCount() == 1 && leave && leave->isEnabled();
        },
        20000))
        << host.Diagnostics();
    for (unsigned id = 33302; id <= 33312; ++id) {
        EXPECT_TRUE(Pane(std::to_string(id).c_str())->isEnabled()) << id;
    }
    frame_->show();
    EXPECT_TRUE(frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) +
                                    "/chat_e2e_preset_lobby.png"));
    qobject_cast<QAbstractButton*>(leave)->click();
    EXPECT_TRUE(PumpUntil([] { return Pane("502") == nullptr; }, 20000)) << host.Diagnostics();
    EXPECT_FALSE(host.Saw("FAIL")) << host.Diagnostics();
}

} // namespace
