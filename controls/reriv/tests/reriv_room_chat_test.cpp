// reriv_room_chat_test.cpp: the room face's chat on the test site: slash lines typed into the
// input line and what reaches the host, the join dialog, the output view's scroll lock, capture,
// save, select all and menus, the input line's keys and menu, and the quick-phrase bar with its
// tips, picture and scroll-lock buttons. Screenshots of the room face, the join dialog and menus.
#include "controls/reriv/tests/lobby_panes_fixture.h"

#include "controls/reriv/waitroom/join_room_dlg.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/phrase_bar.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/slash_command.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "platform/prompt/file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class RoomChat : public LobbyPanes {
protected:
    void SetUp() override {
        LobbyPanes::SetUp();
        previousSave = platform::SetFileSaveHook(
            [this](QWidget*, const platform::FileSaveRequest& request) -> std::optional<std::string> {
                saveRequests.push_back(request);
                if (saveAnswer.empty()) {
                    return std::nullopt;
                }
                return saveAnswer;
            });
    }
    void TearDown() override {
        platform::SetFileSaveHook(previousSave);
        LobbyPanes::TearDown();
    }
    void InRoom() {
        CreateFilled();
        EnterRoom();
        Lobby()->SetBusy(false);
        host.requests.clear();
    }
    // Types text into the input line's last line and presses Enter.
    void Type(const std::string& text) {
        reriv::CLobbyInputEdit& input = *Lobby()->InputLine();
        input.moveCursor(QTextCursor::End);
        input.insertPlainText(platform::FromCp949(text));
        QTest::keyClick(&input, Qt::Key_Return);
        Pump();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (QTextBlock block = Lobby()->InputLine()->document()->begin(); block.isValid();
             block = block.next()) {
            lines.push_back(platform::ToCp949(block.text()));
        }
        return lines;
    }
    void Say(const std::string& nickname, const std::string& text) {
        Lobby()->OutputView()->AddLine(nickname, text + "\n");
    }

    platform::FileSaveHook previousSave;
    std::vector<platform::FileSaveRequest> saveRequests;
    std::string saveAnswer;
};

TEST_F(RoomChat, SlashLinesReachTheHostAsTheirRequests) {
    InRoom();
    struct Case {
        const char* line; // UTF-8
        std::vector<std::string> sent;
        bool busy;
        int tag; // 0: unchanged
    };
    const Case cases[] = {
        {"/w my", {"U 0 W|MY|"}, true, 14},
        {"/W 12-20", {"U 0 W|12-20|"}, true, 16},
        {"/w 0", {"U 0 W|0|"}, true, 18},
        {"/j 7", {"U 0 J|7|"}, true, 11},
        {"/n 가나다라마바사아자차카", {K("U 0 N|가나다라마|")}, true, 22},
        {"/t k 12345", {"U 0 T|K|1234|"}, true, 31},
        {"/me y", {"U 0 ME|Y|"}, true, 24},
        {"/o s kim", {"U 0 O|S|kim|"}, true, 26},
        {"/i hong7", {"U 0 I|hong7|"}, true, 0},
        {"/pf hong7", {"U 0 PF|hong7|"}, true, 55},
        {"/a", {"U 0 A|"}, true, 36},
        {"/use", {"U 0 USE|"}, true, 38},
        {"/add smile hello", {"U 0 ADD|smile|hello|"}, true, 30},
        {"/a hello", {"V 0 /a hello"}, false, 0},
        {"/xyz 1", {"V 0 /xyz 1"}, false, 0},
        {"/", {}, false, 0},
        {"/ , ,", {}, false, 0},
        {"/q", {"V 0 /q"}, true, 0},
    };
    for (const Case& c : cases) {
        host.requests.clear();
        Lobby()->SetBusy(false);
        Lobby()->SetRequestTag(99);
        Type(K(c.line));
        EXPECT_EQ(Requests(), c.sent) << c.line;
        EXPECT_EQ(Lobby()->IsBusy(), c.busy) << c.line;
        EXPECT_EQ(Lobby()->RequestTag(), c.tag ? c.tag : 99) << c.line;
    }
    // The new nickname waits in the hand-over buffer until the host confirms it.
    Lobby()->SetBusy(false);
    Type(K("/n 가나다라마바사아자차카"));
    EXPECT_EQ(Lobby()->HandOver(), K("가나다라마"));
    // The room's keyword does not stay readable in the input line.
    EXPECT_EQ(Lines()[5], "/t k *****");

    // A field that would break the record is refused with a message, and nothing is sent.
    host.requests.clear();
    prompts.clear();
    Lobby()->SetBusy(false);
    Type("/n a|b");
    EXPECT_TRUE(Requests().empty());
    EXPECT_THAT(prompts, ElementsAre(K("'|' 문자와 제어 문자는 입력할 수 없습니다")));
    EXPECT_FALSE(Lobby()->IsBusy());

    // Memo and talk go to the main client; nothing goes to the host.
    Type("/memo hong7");
    Type("/memo");
    const auto memos = host.EventsOf(ServiceEvent::EventDoMemo);
    ASSERT_EQ(memos.size(), 2u);
    std::u16string id;
    memos[0].args[0].Get(&id);
    EXPECT_EQ(id, u"hong7");
    memos[1].args[0].Get(&id);
    EXPECT_EQ(id, u"");
    host.sent.clear();
    Type("/talk");
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].msg, static_cast<long>(WM_ONETOONETALK));
    EXPECT_TRUE(Requests().empty());

    // An emote addresses the others by name, or everybody when aimed at oneself.
    reriv::CLobbySlashCommand(Lobby()).SendEmote(K("철수"), K("영희"), 1956);
    reriv::CLobbySlashCommand(Lobby()).SendEmote(K("철수"), K("철수"), 1952);
    EXPECT_THAT(Requests(), ElementsAre(K("V 0 ☆ 철수님이 영희님을 사랑합니다(뽀뽀~~)"),
                                        K("V 0 ☆ 철수님이 모든분에게 기뻐합니다")));
}

TEST_F(RoomChat, TheJoinDialogAsksForARoomNumber) {
    CreateFilled();
    reriv::CWaitRoomToolBar& bar = *Lobby()->ToolBar();
    Lobby()->RoomList()->setCurrentItem(Lobby()->RoomList()->topLevelItem(1));
    Lobby()->SetBusy(false);
    bar.OnButton(33344);
    reriv::CJoinRoomDlg* dialog = bar.JoinDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Edit()->text(), QStringLiteral("8"));
    EXPECT_EQ(dialog->Edit()->maxLength(), 40);
    Shot(*dialog, "reriv_join_dialog");
    // One dialog at a time.
    bar.OnButton(33344);
    EXPECT_EQ(bar.JoinDialog(), dialog);

    // Empty: the member is asked for a number and the dialog stays.
    dialog->Edit()->clear();
    QTest::keyClick(dialog->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_THAT(prompts, ElementsAre(K("참여하실 방번호를 입력해 주십시오")));
    EXPECT_EQ(bar.JoinDialog(), dialog);
    EXPECT_TRUE(Requests().empty());

    // Esc closes it without a request; /j opens it again, and Enter joins.
    QTest::keyClick(dialog->Edit(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(bar.JoinDialog(), nullptr);
    EXPECT_TRUE(Requests().empty());
    Lobby()->SetHandOver("/j");
    Lobby()->SendInputLine();
    ASSERT_NE(bar.JoinDialog(), nullptr);
    bar.JoinDialog()->Edit()->setText("7");
    QTest::keyClick(bar.JoinDialog()->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 J|7|"));
    EXPECT_EQ(Lobby()->RequestTag(), 11);
    EXPECT_TRUE(Lobby()->IsBusy());
    EXPECT_EQ(bar.JoinDialog(), nullptr);
}

TEST_F(RoomChat, TheOutputLocksScrollingCapturesSavesAndSelects) {
    InRoom();
    reriv::CLobbyOutputView& output = *Lobby()->OutputView();
    for (int i = 0; i < 60; ++i) {
        Say(K("영희"), "line " + std::to_string(i));
    }
    Pump();
    const int bottom = output.verticalScrollBar()->value();
    EXPECT_EQ(bottom, output.verticalScrollBar()->maximum());

    // Scroll lock: new lines come below without moving the view; after the release the next line
    // scrolls to itself.
    output.verticalScrollBar()->setValue(0);
    Lobby()->PhraseBar()->ToggleScrollLock();
    ASSERT_TRUE(output.ScrollLock());
    Say(K("영희"), "locked");
    Pump();
    EXPECT_EQ(output.verticalScrollBar()->value(), 0);
    ChooseFromMenu(0);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                output.viewport()->mapToGlobal(QPoint(5, 5)));
    menuShot = "reriv_output_menu";
    QApplication::sendEvent(output.viewport(), &menuEvent);
    EXPECT_THAT(menuItems, ElementsAre("1888+" + K("복사 (&C)"), "1889+" + K("전체선택 (&A)"),
                                       "1890+" + K("갈무리 시작"), "1891+" + K("대화내용 저장(&S) ..."),
                                       "1892+" + K("대화내용 스크롤 해제")));
    output.OnMenuCommand(reriv::CLobbyOutputView::kScroll);
    EXPECT_FALSE(output.ScrollLock());
    EXPECT_EQ(output.verticalScrollBar()->value(), 0);
    Say(K("영희"), "free");
    Pump();
    EXPECT_EQ(output.verticalScrollBar()->value(), output.verticalScrollBar()->maximum());

    // Capture: every new line goes to the chosen file, without the colon a save writes.
    saveAnswer = (files.path() / "capture.txt").string();
    output.OnMenuCommand(reriv::CLobbyOutputView::kCapture);
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].defaultExt, "TXT");
    EXPECT_EQ(saveRequests[0].filter, K("텍스트 파일(*.txt)|*.txt|모든 파일(*.*)|*.*||"));
    ASSERT_TRUE(output.Capturing());
    Say(K("영희"), "hi");
    Lobby()->OutputView()->AddLine("", "   # sys\r");
    output.OnMenuCommand(reriv::CLobbyOutputView::kCapture);
    EXPECT_FALSE(output.Capturing());
    Say(K("영희"), "after");
    EXPECT_EQ(FileBytes(files.path() / "capture.txt"),
              K("영희") + "         hi\r\n" + std::string(12, ' ') + " # sys\r\n");
    // A file that cannot be opened leaves the capture off and says so.
    prompts.clear();
    saveAnswer = (files.path() / "missing" / "capture.txt").string();
    output.OnMenuCommand(reriv::CLobbyOutputView::kCapture);
    EXPECT_FALSE(output.Capturing());
    EXPECT_THAT(prompts, ElementsAre(K("갈무리 파일을 열 수 없습니다")));

    // Save: all lines, or the page on screen and one line more.
    const auto saved = files.path() / "saved.txt";
    ASSERT_TRUE(output.SaveToFile(saved.string(), false));
    const std::string all = FileBytes(saved);
    EXPECT_EQ(all.rfind(K("영희") + ":        line 0\r\n" + K("영희") + ":        line 1\r\n", 0), 0u);
    EXPECT_NE(all.find(std::string(12, ' ') + " # sys\r\n"), std::string::npos);
    output.scrollToItem(output.topLevelItem(10), QAbstractItemView::PositionAtTop);
    Pump();
    ASSERT_TRUE(output.SaveToFile(saved.string(), true));
    const std::string page = FileBytes(saved);
    EXPECT_EQ(page.rfind(K("영희") + ":        line 10\r\n", 0), 0u);
    const int perPage = output.viewport()->height() / output.visualItemRect(output.topLevelItem(0)).height();
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), perPage + 1);
    // A save that fails is reported, and the earlier file stays whole.
    prompts.clear();
    EXPECT_FALSE(output.SaveToFile((files.path() / "missing" / "x.txt").string(), false));
    EXPECT_THAT(prompts, ElementsAre(K("대화내용을 저장하지 못했습니다")));
    EXPECT_EQ(FileBytes(saved), page);

    // Select all, then copy: every line on the clipboard, the last one the paste text.
    output.OnMenuCommand(reriv::CLobbyOutputView::kSelectAll);
    output.OnMenuCommand(reriv::CLobbyOutputView::kCopy);
    const std::string copied = platform::ToCp949(QApplication::clipboard()->text());
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), output.LineCount());
    EXPECT_EQ(Lobby()->PasteText(), K("영희") + "         after");
    output.clearSelection();
    output.OnCopy();
    EXPECT_EQ(Lobby()->PasteText(), std::string(13, ' '));
}

TEST_F(RoomChat, TheInputLineKeepsItsLinesAndSendsPhrases) {
    InRoom();
    reriv::CLobbyInputEdit& input = *Lobby()->InputLine();
    // Alt+0 sends the tenth phrase and leaves the text as it was.
    input.setPlainText("typing");
    QTest::keyClick(&input, Qt::Key_0, Qt::AltModifier);
    EXPECT_THAT(Requests(), ElementsAre(K("V 0 저는 이만 물러갑니다!! 꾸벅~~")));
    EXPECT_EQ(input.toPlainText(), QStringLiteral("typing"));

    // Lines stay; Enter on an earlier line sends it again and opens a line below it.
    input.clear();
    host.requests.clear();
    Type("first");
    Type("second");
    QTextCursor cursor(input.document()->findBlockByNumber(0));
    input.setTextCursor(cursor);
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_THAT(Requests(), ElementsAre("V 0 first", "V 0 second", "V 0 first"));
    EXPECT_THAT(Lines(), ElementsAre("first", "", "second", ""));

    // Backspace at the start of a line joins nothing.
    input.setTextCursor(QTextCursor(input.document()->findBlockByNumber(2)));
    QTest::keyClick(&input, Qt::Key_Backspace);
    EXPECT_THAT(Lines(), ElementsAre("first", "", "second", ""));

    // A line of 300 bytes goes as its first 255.
    host.requests.clear();
    Type(std::string(300, 'x'));
    EXPECT_THAT(Requests(), ElementsAre("V 0 " + std::string(255, 'x')));

    // The menu pastes the line last copied.
    Lobby()->SetPasteText(K("영희         안녕"));
    ChooseFromMenu(reriv::CLobbyInputEdit::kPaste);
    menuShot = "reriv_input_menu";
    input.clear();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), input.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(input.viewport(), &menuEvent);
    EXPECT_THAT(menuItems, ElementsAre("1882+" + K("붙여넣기 (&P)"), "1883+" + K("특수문자 입력 (&S)..."),
                                       "1884+" + K("머리말/꼬리말 등록 (&H)...")));
    EXPECT_EQ(platform::ToCp949(input.toPlainText()), K("영희         안녕"));
}

TEST_F(RoomChat, ThePhraseBarSendsShowsTipsAndTogglesPicturesAndScrolling) {
    InRoom();
    reriv::CChatPhraseBar& bar = *Lobby()->PhraseBar();
    ASSERT_TRUE(bar.isVisible());
    bar.Button(3312)->click();
    EXPECT_THAT(Requests(), ElementsAre(K("V 0 안녕하세요?")));

    // Hovering "Alt+3" shows the third phrase below the cursor; leaving removes it.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar.Button(3314), &enter);
    ASSERT_NE(bar.Tip(), nullptr);
    EXPECT_EQ(bar.Tip()->Text(), Lobby()->Phrases()[2]);
    EXPECT_EQ(bar.Tip()->objectName(), QStringLiteral("563"));
    Shot(*control, "reriv_room_phrase_tip");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar.Button(3314), &leave);
    EXPECT_EQ(bar.Tip(), nullptr);

    // While the lobby is busy, and while the host's input box waits, no phrase is sent.
    host.requests.clear();
    Lobby()->SetBusy(true);
    bar.OnPhraseButton(0);
    Lobby()->SetBusy(false);
    Lobby()->ShowInputBox(K("ID를 입력하세요"));
    ASSERT_NE(Lobby()->InputBox(), nullptr);
    bar.OnPhraseButton(0);
    EXPECT_TRUE(Requests().empty());

    // The picture button flips the setting and keeps it.
    const bool shown = Lobby()->PicturesShown();
    bar.Button(3322)->click();
    EXPECT_EQ(Lobby()->PicturesShown(), !shown);
    EXPECT_EQ(Lobby()->Session().ReadInfo("PIC_STATE", ""), shown ? "0" : "1");

    // The scroll-lock button and the settings menu's 1877 item are one switch.
    bar.Button(3324)->click();
    EXPECT_TRUE(Lobby()->OutputView()->ScrollLock());
    ChooseFromMenu(0);
    menuShot = "reriv_settings_menu_room";
    Lobby()->ToolBar()->OnButton(33351);
    EXPECT_EQ(menuItems.back(), "1877+" + K("대화내용 스크롤 해제"));
    ChooseFromMenu(1877);
    Lobby()->ToolBar()->OnButton(33351);
    EXPECT_FALSE(Lobby()->OutputView()->ScrollLock());
    Shot(*control, "reriv_room_face");
}

} // namespace
