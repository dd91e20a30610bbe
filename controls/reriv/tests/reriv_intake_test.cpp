// reriv_intake_test.cpp: the lobby's host intake on the test site: the start of the conversation
// with the requests it provokes byte for byte, the list stream, the picture choice, the notices'
// thresholds, the start records, the dialog answers by tag, pieces and bad records.
#include "controls/reriv/tests/reriv_fixture.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/notice_dialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to the base fixture; it only gives these tests their own suite name.
class LobbyIntake : public RerivTest {};

// Plays the whole start in order. Each request is expected only after the record that provokes it,
// so the growing list checks the order as well as the bytes.
TEST_F(LobbyIntake, TheConversationStartsWithBidMembersRoomsAndThePicture) {
    Create();
    reriv::CWaitRoomWnd* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby->WelcomeNotice(), nullptr);
    // The lobby holds lock 1 and stays busy from its creation until the first room list is
    // complete.
    EXPECT_TRUE(host.LockHeld(1));
    EXPECT_TRUE(lobby->IsBusy());

    Deliver('A', Records({"S|"}));
    EXPECT_EQ(lobby->WelcomeNotice(), nullptr);
    EXPECT_NE(lobby->WaitNotice(), nullptr);
    Deliver('K', Records({"BID|lumo01|1|"}));
    EXPECT_EQ(lobby->MemberId(), "lumo01");
    EXPECT_TRUE(lobby->PhotoFlag());
    // One waiting-member record, in two pieces, then the first room range.
    const std::string members = Records({"WR|" + K("민수") + " minsu," + K("길동") + " hong,|"});
    // The cut after 7 bytes falls inside the member entry: "WR|" is 3 bytes and 민수 4 in CP949. The
    // lobby must keep the piece and join it with the next one.
    Deliver('L', members.substr(0, 7), false);
    // An unfinished member list does not yet ask for rooms; "W|1-100|" goes out with the last
    // piece.
    EXPECT_THAT(Requests(), ElementsAre("U 0 BID|", "U 0 W|0|"));
    Deliver('L', members.substr(7), true);
    EXPECT_TRUE(lobby->IsBusy());
    EXPECT_TRUE(host.LockHeld(1));
    // The end of the first room list finishes the start: the picture request is sent, the lock is
    // released, the busy state ends and the wait notice closes.
    Deliver('L', Records({"W|", "CR|", "1|O|2|18K|" + K("휴식") + "|a b,c d,|"}));
    EXPECT_THAT(Requests(), ElementsAre("U 0 BID|", "U 0 W|0|", "U 0 W|1-100|", "K 1 PP|A|"));
    EXPECT_FALSE(host.LockHeld(1));
    EXPECT_FALSE(lobby->IsBusy());
    EXPECT_EQ(lobby->WaitNotice(), nullptr);
    // Whatever the lobby handled was also taken out of the ring.
    EXPECT_EQ(host.serviceRing.Bytes(), "");

    // A later room list sends no picture and releases no lock it does not hold.
    const std::size_t statuses = host.EventsOf(lumo::test::kEventServiceStatus).size();
    lobby->SendMessage(WM_COMMAND, LobbyCommand::RoomList);
    Deliver('L', Records({"W|", "WR|x y,|"}));
    Deliver('L', Records({"W|", "CR|"}));
    EXPECT_THAT(Requests(),
                ElementsAre("U 0 BID|", "U 0 W|0|", "U 0 W|1-100|", "K 1 PP|A|", "U 0 W|0|", "U 0 W|1-100|"));
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceStatus).size(), statuses);
}

TEST_F(LobbyIntake, ThePictureChoiceFollowsThePhotoFlagAndUserType) {
    struct Case {
        std::string bid;
        std::string userType;
        std::vector<std::string> picture;
    };
    // For type "C" the photo mark picks the letter, 0 giving "PP|C|" and 1 giving "PP|A|". Type
    // "Z" gets no picture request even with the flag set.
    const Case cases[] = {
        {"BID|lumo01|0|", "C", {"K 1 PP|C|"}},
        {"BID|lumo01|1|", "C", {"K 1 PP|A|"}},
        {"BID|lumo01||", "Z", {}},
        {"BID|lumo01|", "Z", {}}, // a missing mark sets the flag too
    };
    for (const Case& c : cases) {
        // The profile has to be written before the lobby is created, so that the values are there
        // when it starts.
        CChatProfile("reriv").WriteProfileString("CHATINFO", "TYPE", c.userType);
        CChatProfile("reriv").WriteProfileString("CHATINFO", "BID", "lumo01");
        CreateStarted(c.bid);
        Deliver('L', Records({"WR|a b,|"}));
        // Drops the start's own requests, leaving just what the final room list provokes.
        host.requests.clear();
        Deliver('L', Records({"CR|", "1|O|1|x|y|a b,|"}));
        EXPECT_EQ(Requests(), c.picture) << c.bid;
        // The picture is asked for once, at the end of the first room list, so each row needs a
        // new lobby.
        Destroy();
        host.requests.clear();
    }
}

TEST_F(LobbyIntake, AnotherIdFromTheHostReplacesTheOwnId) {
    CreateStarted("BID|kim7|0|");
    EXPECT_EQ(Lobby()->MemberId(), "kim7");
    EXPECT_FALSE(Lobby()->PhotoFlag());
    // The closing is posted and happens in Pump. The profile is read back afterwards and must hold
    // the host's ID, not the one the lobby started with.
    Lobby()->PostMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CChatProfile("reriv").GetProfileString("CHATINFO", "BID"), "kim7");
}

TEST_F(LobbyIntake, ConfigurationAndDialogTextsChooseTheirNotice) {
    Create();
    reriv::CWaitRoomWnd* lobby = Lobby();
    struct Case {
        char letter;
        std::size_t size;
        bool board;
    };
    // Each pair stands on both sides of a threshold. Up to 75 bytes a configuration text gets a
    // small notice and from 76 the notice board; for dialog texts the limit is 150.
    const Case cases[] = {{'A', 75, false}, {'A', 76, true}, {'Q', 150, false}, {'Q', 151, true}};
    for (const Case& c : cases) {
        const std::string text(c.size, 'n');
        // The text is the second field of an "A" record, but the fourth of a dialog record.
        Deliver(c.letter, Records({c.letter == 'A' ? "A|" + text + "|" : "X|y|z|" + text + "|"}));
        EXPECT_EQ(lobby->NoticeBoard() != nullptr, c.board) << c.letter << c.size;
        // Which of the two small notices opens is left open here; the point is that one of them
        // does when the board does not.
        EXPECT_EQ(lobby->ShortNotice() != nullptr || lobby->ChatNotice() != nullptr, !c.board)
            << c.letter << c.size;
        // All three closing commands are sent because the cases open different windows, and one
        // left open would spoil the next check.
        for (UINT close : {LobbyCommand::CloseNoticeBoard, LobbyCommand::CloseShortNotice,
                           LobbyCommand::CloseChatNotice}) {
            lobby->SendMessage(WM_COMMAND, close);
        }
    }
    // A dialog record without '|' is shown whole; one with fewer than four fields shows nothing.
    Deliver('Q', Records({"plain text"}));
    ASSERT_NE(lobby->ShortNotice(), nullptr);
    EXPECT_EQ(lobby->ShortNotice()->Text(), "plain text");
    // A line break sends the text to the chat notice instead of the short one, and the leading
    // blanks are dropped.
    Deliver('Q', Records({"  a\nb"}));
    ASSERT_NE(lobby->ChatNotice(), nullptr);
    EXPECT_EQ(lobby->ChatNotice()->Text(), "a\nb");
    // Short notices are cut at the last whole character within 255 bytes.
    Deliver('K', Records({"BZ|  " + std::string(254, 'z') + K("가") + "|"}));
    // The two leading blanks do not count. 254 + 2 bytes would make 256, so the whole character 가
    // is left out rather than split; below, 253 + 2 = 255 just fits.
    EXPECT_EQ(lobby->ShortNotice()->Text(), std::string(254, 'z'));
    Deliver('K', Records({"BZ|" + std::string(253, 'z') + K("가") + "|"}));
    EXPECT_EQ(lobby->ShortNotice()->Text(), std::string(253, 'z') + K("가"));
}

TEST_F(LobbyIntake, TwoRecordsInOnePieceAreHandledOneByOne) {
    Create();
    reriv::CWaitRoomWnd* lobby = Lobby();
    // One delivery handles one record. The second stays in the buffer and is not lost.
    Deliver('A', Records({"A|first|", "A|second|"}));
    ASSERT_NE(lobby->ShortNotice(), nullptr);
    EXPECT_EQ(lobby->ShortNotice()->Text(), "first");
    // The next delivery finds the second record first.
    Deliver('A', Records({"A|third|"}));
    EXPECT_EQ(lobby->ShortNotice()->Text(), "second");
    // A delivery with nothing pending empties the buffer.
    Deliver('A', "");
    EXPECT_EQ(lobby->Session().PacketLength(), 0u);
}

TEST_F(LobbyIntake, StartRecordsOpenTheGameRoomOnlyWhereTheyBelong) {
    CreateStarted();
    host.requests.clear();
    Deliver('K', Records({"S|RERIV PLAY|"}));
    // The text after the last '|' keeps this from being a start record, though its beginning
    // matches.
    Deliver('K', Records({"S|RERIV GIBO|more"}));
    EXPECT_THAT(play.modes, IsEmpty());
    EXPECT_THAT(Requests(), IsEmpty());
    // The refused start records are consumed all the same and not handed back.
    EXPECT_EQ(host.serviceRing.Bytes(), "");
    Deliver('K', Records({"S|RERIV GIBO|"}));
    // A game record opens the room in mode 2, while a game to play, tested with the dialogs, opens
    // it in mode 0.
    EXPECT_THAT(play.modes, ElementsAre(2));
    EXPECT_TRUE(control->InGameRoom());
    EXPECT_TRUE(Lobby()->IsBusy());
}

TEST_F(LobbyIntake, ContentRecordsOfNoKnownKindGoBackUnconsumed) {
    Create();
    for (const std::string record : {"XX|1|", "BID", "|x|"}) {
        // An unknown record stays in the ring, so every round needs an empty one.
        host.serviceRing = lumo::test::HostRing();
        const std::size_t sent = host.sent.size();
        Deliver('K', Records({record}));
        // Exactly one message goes back, carrying the same letter, and the record with its ending
        // zero is still in the ring.
        EXPECT_EQ(host.sent.size(), sent + 1) << record;
        EXPECT_EQ(host.sent.back().wParam, static_cast<WPARAM>('K'));
        EXPECT_EQ(host.serviceRing.Bytes(), record + std::string(1, '\0'));
    }
}

TEST_F(LobbyIntake, DialogAnswersToRoomRanges) {
    CreateStarted();
    reriv::CWaitRoomWnd* lobby = Lobby();
    host.requests.clear();
    // The tag tells the lobby what a dialog text answers. With 21 it is read as the answer to a
    // room range instead of being shown as a plain notice.
    lobby->SetRequestTag(21);
    Deliver('Q', Records({"Q|0|0|" + K("대기실에 방이 더 있습니다") + "|"}));
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|1-100|"));
    EXPECT_TRUE(lobby->IsBusy());
    EXPECT_EQ(lobby->RequestTag(), 19); // the last piece moves 21 on
    // Set again because the first answer moved the tag on to 19.
    lobby->SetRequestTag(21);
    Deliver('Q', Records({"Q|0|0|" + K("더 이상 방이 없습니다") + "|"}));
    EXPECT_TRUE(lobby->EndOfRooms());
    EXPECT_EQ(lobby->RequestTag(), 1);
    EXPECT_NE(lobby->ShortNotice(), nullptr);
}

TEST_F(LobbyIntake, ProfileAnswersWithoutAMember) {
    Create();
    reriv::CWaitRoomWnd* lobby = Lobby();
    // 55 is the tag of a "PF|" profile request, so the text is read as a profile.
    lobby->SetRequestTag(55);
    // The third line begins with a blank field where a member would stand. The lobby then shows
    // its own message instead of the host's text.
    Deliver('Q', Records({"Q|0|0|" + std::string("head\nline\n ,x,") + std::string(80, 'y') + "|"}));
    ASSERT_NE(lobby->ShortNotice(), nullptr);
    EXPECT_EQ(lobby->ShortNotice()->Text(), K("# 해당되는 회원ID가 없습니다 !!"));
}

TEST_F(LobbyIntake, TheInputBoxAsksOnceAndAnswers) {
    CreateStarted();
    reriv::CWaitRoomWnd* lobby = Lobby();
    Deliver('K', Records({"F|" + K("이름을\r\n입력하세요") + "|"}));
    ASSERT_NE(lobby->InputBox(), nullptr);
    EXPECT_EQ(lobby->InputBox()->Prompt(), K("이름을  입력하세요"));
    // A second question while the box is open must not change the prompt the member is answering.
    Deliver('K', Records({"F|second|"}));
    EXPECT_EQ(lobby->InputBox()->Prompt(), K("이름을  입력하세요"));

    host.requests.clear();
    lobby->InputBox()->OnOK(); // empty: warned, nothing sent
    Pump();
    EXPECT_EQ(prompts.size(), 1u);
    // The answer may contain '|': it is sent as typed, converted to CP949, without field marks.
    lobby->InputBox()->Edit()->setText(QString::fromUtf8("바둑 a|b"));
    lobby->InputBox()->OnOK();
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("V 0 " + K("바둑 a|b")));
    EXPECT_EQ(lobby->InputBox(), nullptr);

    Deliver('K', Records({"F|again|"}));
    // Busy state and tag are set by hand to values that the cancel must undo, otherwise the checks
    // below would pass without it doing anything.
    lobby->SetBusy(true);
    lobby->SetRequestTag(22);
    lobby->InputBox()->OnCancel();
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("V 0 " + K("바둑 a|b"), "K 1 Q|"));
    EXPECT_FALSE(lobby->IsBusy());
    EXPECT_EQ(lobby->RequestTag(), 1);
}

TEST_F(LobbyIntake, PhotosAreStoredOnlyInTheUploadFolder) {
    Create();
    const std::filesystem::path up = files.path();
    struct Case {
        std::string header;
        bool stored;
    };
    // Only a plain file name is taken; a name with folder parts stores nothing.
    const Case cases[] = {{"FN:hong7.JPG", true}, {"FN:../../evil.BMP", false}, {"FN:a/b/c.exe", false}};
    for (const Case& c : cases) {
        host.serviceRing = lumo::test::HostRing();
        Deliver('g', Records({c.header}));
        Deliver('g', "JPEGBYTES", false);
        // Looked up between the data and the last piece, because the file does not stay: the
        // folder is empty again at the end.
        const bool sawFile = std::filesystem::exists(up / "hong7.JPG");
        Deliver('g', "MORE", true);
        EXPECT_EQ(sawFile, c.stored) << c.header;
        // The data of a refused photo is consumed too, so it cannot be taken for the next record.
        EXPECT_EQ(host.serviceRing.Bytes(), "") << c.header;
    }
    EXPECT_TRUE(std::filesystem::is_empty(up));
    EXPECT_FALSE(std::filesystem::exists(up.parent_path() / "evil.BMP"));
}

TEST_F(LobbyIntake, PhotoWithdrawnLinesShowTheirNotice) {
    Create();
    // The notice takes just the ID from the line, the word after "# ", and puts its own wording
    // around it.
    Deliver('O', Records({"C|# hong7 " + K("회원이 사진을 내렸습니다") + "|"}));
    ASSERT_NE(Lobby()->ShortNotice(), nullptr);
    EXPECT_EQ(Lobby()->ShortNotice()->Text(),
              "hong7" + K(" 께서 개인사진을 등록하셨으나 더이상 개인사진을 사용할 수 없습니다"));
}

TEST_F(LobbyIntake, BadInputNeitherCrashesNorLoops) {
    Create();
    // Covers missing fields, a record longer than one piece, a CP949 lead byte without its second
    // byte and 0xFF, which starts no character.
    const std::string cases[] = {
        "",       "|",   "||||",  "L", "W|", "WR", "CR|" + std::string(70000, 'x'), K("가") + "\xB0",
        "A|\xFF", "H|x", "ID|N|",
    };
    for (const std::string& bytes : cases) {
        for (char letter : {'A', 'K', 'L', 'O', 'Q', 'M', 'g'}) {
            // Each text comes first without an end, cut to 65535 bytes, and then again as a last
            // piece with its ending zero.
            Deliver(letter, bytes.substr(0, 0xFFFF), false);
            Deliver(letter, bytes + std::string(1, '\0'), true);
            host.serviceRing = lumo::test::HostRing();
        }
    }
    // An endless list never grows past its bound.
    for (int i = 0; i < 40; ++i) {
        // 40 pieces of 65535 bytes are over 2.6 million bytes without an end, and the empty last
        // piece below must still release the buffer.
        Deliver('L', std::string(0xFFFF, 'r'), false);
    }
    EXPECT_LE(Lobby()->Session().PacketLength(), reriv::CChatSession::kMaxPacket);
    Deliver('L', "", true);
    EXPECT_EQ(Lobby()->Session().PacketLength(), 0u);
}

} // namespace
