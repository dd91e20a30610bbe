// chat_packets_test.cpp: the chat control's host-packet handlers against a recording site: the
// host's deliveries go in as pieces, and what the handlers showed, sent and released comes out as
// a transcript.
#include "controls/chat/chat_packets.h"
#include "controls/chat/tests/chat_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using chattest::K;
using chattest::SessionTest;
using namespace std::string_literals;

// Tests the packet handlers without a control or window: RecordingSite stands in for both the host
// and the screen. Deliver appends a piece to the site's pending bytes and calls a handler, which
// reads them through PullHostData, drops what it used through ReleaseHostData and reports its
// actions through the other site calls. Those calls mostly add a line to a log, which Take returns
// and empties, so each expectation covers what happened since the previous Take. State the
// handlers ask for, such as the pending kind or being in a room, sits in plain fields that tests
// set before a delivery.
class RecordingSite : public CChatPacketSite {
public:
    // Like the main client's ring: the pointer shows every pending byte; option 0 readers take
    // one record of it.
    std::string_view PullHostData(short) override { return pending; }
    // Drops bytes from the front; a length beyond what waits just empties the data. A view taken
    // from PullHostData points into this string, so it must not be used after the release.
    void ReleaseHostData(std::size_t length) override { pending.erase(0, std::min(length, pending.size())); }
    // Leaves the pending bytes untouched, so a test can check that the handler didn't release them
    // either.
    void HandBack(char letter, LPARAM) override { Log("handback "s + letter); }
    void SendToHost(int kind, const std::string& record) override {
        Log("send " + std::to_string(kind) + " " + record);
    }
    void ReleaseStartLock() override { Log("unlock"); }
    void WarningBox(const char* text, const char*) override { Log("box " + std::string(text)); }

    int ChatKind() const override { return chatKind; }
    int SubKind() const override { return 0; }
    bool InRoom() const override { return inRoom; }
    int PendingKind() const override { return pendingKind; }
    void SetPendingKind(int kind) override { pendingKind = kind; }
    void SetBusy(bool b) override { busy = b; }
    int RoomListSetting() const override { return roomListSetting; }
    const std::string& ChatId() const override { return chatId; }
    void SetChatId(const std::string& id) override { chatId = id; }
    const std::string& PictureLetter() const override { return letter; }
    const std::string& OwnNickname() const override { return nickname; }
    void SetOwnNickname(const std::string& n) override { nickname = n; }
    void SetAudience(bool) override {}
    void SetNoMoreRooms(bool none) override { Log(none ? "no more rooms" : "more rooms"); }
    std::string RequestedName() const override { return requested; }

    void ShowWelcome() override { Log("welcome"); }
    void CloseWelcome() override { Log("close welcome"); }
    void ShowStartNotice(const std::string& text) override { Log("start " + text); }
    void ShowShortNotice(const std::string& text) override { Log("short " + text); }
    void ShowLongNotice(const std::string& text) override { Log("long " + text); }
    void ShowNoticeBoard(const std::string& text) override { Log("board " + text); }
    void ShowSurveyNotice(const std::string& text) override { Log("survey " + text); }
    void ShowTextPopup(std::string_view record) override { Log("popup " + std::string(record)); }
    void ShowFlashNote(const std::string& text) override { Log("flash " + text); }
    void ShowInputBox(const std::string& text) override { Log("input " + text); }
    void ShowVote(const std::string& text) override { Log("vote " + text); }
    void ShowWait() override { Log("wait"); }
    void CloseWait() override { Log("close wait"); }
    // The answer is preset in agreeReport, so one test can play both the member's yes and no.
    bool AskReport(const std::string& question) override {
        Log("report " + question);
        return agreeReport;
    }
    void CloseControl() override { Log("close"); }
    // Changes inRoom as well as logging, because later handlers ask InRoom and would otherwise
    // still act as if in the lobby.
    void EnterRoomScreen() override {
        inRoom = true;
        Log("room screen");
    }
    void LeaveRoomScreen() override {
        inRoom = false;
        Log("lobby screen");
    }
    void FocusInput() override {}
    void AddWaitingUsers(const std::string& row) override { Log("waiting " + row); }
    void AddRoom(const std::string& record) override { Log("room " + record); }
    void AddAudienceRow(const std::string& record) override { Log("audience " + record); }
    void FinishRoomList() override { Log("rooms done"); }
    void ShowRoomCountInTitle() override {}
    void LoadRoom(const std::string& record) override { Log("load " + record); }
    void SetAudienceCount(const std::string& count) override { Log("audience count " + count); }
    void AppendLine(const std::string& speaker, const std::string& text) override {
        Log("line " + speaker + ">" + text);
    }
    void SetRoomTitle(const std::string& title) override { Log("title " + title); }
    void SetRoomOwner(const std::string& owner) override { Log("owner " + owner); }
    void AddParticipant(const std::string& n, const std::string& id, const std::string& l) override {
        Log("add " + n + "/" + id + "/" + l);
    }
    void RemoveParticipant(const std::string& id) override { Log("remove " + id); }
    void RenameParticipant(const std::string& id, const std::string& n) override {
        Log("rename " + id + " " + n);
    }
    // Reads the photo file during the call, since the handler deletes it before the delivery ends.
    // The bytes go into the log in brackets, as in "picture bora1 Z [abcdefghi]"; with no photo
    // path only id and letter are logged.
    void ShowPicture(const std::string& id, const std::string& l) override {
        std::string content;
        if (packets != nullptr && !packets->PhotoPath().empty()) {
            std::ifstream file(packets->PhotoPath(), std::ios::binary);
            std::ostringstream read;
            read << file.rdbuf();
            content = " [" + read.str() + "]";
        }
        Log("picture " + id + " " + l + content);
    }
    void MarkTalking(const std::string& n) override { Log("talking " + n); }
    void PlayAction(const std::string& n, int command) override {
        Log("action " + n + std::to_string(command));
    }
    bool OfferListRow(int kind, int state, const std::string& record) override {
        Log("row " + std::to_string(kind) + "/" + std::to_string(state) + " " + record);
        return true;
    }
    void FinishOtherList(int kind) override { Log("list done " + std::to_string(kind)); }
    bool ReleaseWaitingWindow() override { return false; }
    void ShowUserInformation(const std::string& record) override { Log("userinfo [" + record + "]"); }

    void Log(std::string entry) { log.push_back(std::move(entry)); }
    // Leaves an empty log behind, so a skipped Take lets old entries run into the next
    // expectation.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::string pending;
    std::vector<std::string> log;
    int chatKind = 0;
    bool inRoom = false;
    // 1 is also the value the handlers put back when an answer or list is finished, so tests set
    // another number first to see the reset.
    int pendingKind = 1;
    // Starts as true so that a list's end can be seen clearing it.
    bool busy = true;
    int roomListSetting = 0;
    std::string chatId;
    std::string letter = "B";
    std::string nickname = "Mina";
    std::string requested;
    bool agreeReport = false;
    const CChatHostPackets* packets = nullptr;
};

using Log = std::vector<std::string>;

// Declares the site before the handlers, which are built with a reference to it and to the session
// from the base class.
class PacketTest : public SessionTest {
protected:
    // Gives the site its way back to the handlers, which ShowPicture needs to find the photo file.
    void SetUp() override {
        SessionTest::SetUp();
        site.packets = &packets;
    }
    // One delivery: the piece becomes the pending data and the handler runs with its lParam.
    void Deliver(void (CChatHostPackets::*handler)(LPARAM), const std::string& piece, bool last = true) {
        // Appends instead of replacing, so records that an earlier delivery left unread stand in
        // front of the new piece.
        site.pending += piece;
        // The length counts the new piece only, not what was still waiting: "S|hello|" with its
        // zero byte gives 9 in the high word, even with an older record in front.
        const LPARAM lParam = static_cast<LPARAM>((piece.size() << 16) | (last ? 'G' : 'E'));
        (packets.*handler)(lParam);
    }

    RecordingSite site;
    CChatHostPackets packets{session, site};
};

TEST_F(PacketTest, ConfHandlesOneRecordPerDeliveryAndActsOnItsStep) {
    // The s suffix keeps the zero bytes inside the literal; without it the string would stop after
    // the first record.
    Deliver(&CChatHostPackets::OnInfoConf, "A|one|\0A|two|\0"s);
    EXPECT_EQ(site.Take(), (Log{"short one"}));
    // The step records that a notice is open; ContinueAfterNotice takes it back to 0.
    EXPECT_EQ(packets.ConfigStep(), CChatHostPackets::kStepNotice);
    // The second record waits for the next delivery, in front of what that brings.
    Deliver(&CChatHostPackets::OnInfoConf, "S|hello|\0"s);
    EXPECT_EQ(site.Take(), (Log{"short two"}));
    packets.ContinueAfterNotice(); // the member closed the notice
    EXPECT_EQ(packets.ConfigStep(), 0);
    // An empty piece shows nothing and sends nothing, although S|hello was delivered before it.
    Deliver(&CChatHostPackets::OnInfoConf, ""s);
    EXPECT_EQ(site.Take(), (Log{}));

    Deliver(&CChatHostPackets::OnInfoConf, "S|hello|\0"s);
    EXPECT_EQ(site.Take(), (Log{"start hello", "send 1 ID|"}));
    // Two S records have gone in by now, but only one start notice came out and nothing is left
    // waiting.
    EXPECT_TRUE(site.pending.empty());
}

TEST_F(PacketTest, ConfMovesBetweenLobbyAndRoomAndQuits) {
    // The site starts outside a room, so there is nothing to leave: no notice, no screen change
    // and no list request.
    Deliver(&CChatHostPackets::OnInfoConf, "W|bye|\0"s);
    EXPECT_EQ(site.Take(), (Log{})) << "W in the lobby changes nothing";
    EXPECT_EQ(packets.ConfigStep(), 0);

    Deliver(&CChatHostPackets::OnInfoConf, "C|in|\0"s);
    EXPECT_EQ(site.Take(), (Log{"flash in", "room screen", "send 1 W|MY|"}));

    session.NextRoomRangeRequest(); // the lobby had asked for rooms 1-30
    Deliver(&CChatHostPackets::OnInfoConf, "W|out|\0"s);
    // Leaving resets the room paging before the lobby list is asked for again, hence "more rooms"
    // ahead of W|0|.
    EXPECT_EQ(site.Take(), (Log{"flash out", "lobby screen", "more rooms", "send 1 W|0|"}));
    EXPECT_EQ(session.RangeFirst(), "1") << "leaving a room starts the room list again";

    const std::string longText(76, 'x');
    Deliver(&CChatHostPackets::OnInfoConf, "Q|" + longText + "|\0"s);
    packets.ContinueAfterNotice();
    // The log is taken only after the notice was continued, so it holds the quit notice as well as
    // the close. The start lock is released before the notice appears, and the close comes last.
    EXPECT_EQ(site.Take(), (Log{"close welcome", "unlock", "long " + longText, "close"}));
}

TEST_F(PacketTest, ContentOfNoKnownKindGoesBackUnreleased) {
    // Three ways to have no kind: an empty first field, an unknown word, and a record without any
    // separator.
    for (const std::string& record : {"|x|\0"s, "ZZ|x|\0"s, "x\0"s}) {
        // Handed-back records are never released, so without this the next one would be read
        // behind the old one.
        site.pending.clear();
        Deliver(&CChatHostPackets::OnInfoContent, record);
        EXPECT_EQ(site.Take(), (Log{"handback K"})) << record;
        EXPECT_EQ(site.pending, record);
    }
}

TEST_F(PacketTest, ContentIdStoresTheIdAndAsksForTheLobby) {
    Deliver(&CChatHostPackets::OnInfoContent, "ID|abc|0|\0"s);
    EXPECT_EQ(site.chatId, "abc");
    EXPECT_FALSE(packets.HasPhoto());
    EXPECT_EQ(site.Take(), (Log{"send 1 W|0|", "wait"}));
    EXPECT_TRUE(site.pending.empty());

    Deliver(&CChatHostPackets::OnInfoContent, "ID|abcdefghijklmn|1|\0"s);
    // The 14 letters a to n are cut after k, the eleventh.
    EXPECT_EQ(site.chatId, "abcdefghijk") << "at most 11 characters";
    EXPECT_TRUE(packets.HasPhoto());
}

TEST_F(PacketTest, ContentAnswersTheReportQuestion) {
    site.agreeReport = true;
    Deliver(&CChatHostPackets::OnInfoContent, "SAVE_OK|record?|\0"s);
    EXPECT_EQ(site.Take(), (Log{"report record?", "send 8 SAVE_OK|YES|"}));
    site.agreeReport = false;
    Deliver(&CChatHostPackets::OnInfoContent, "SAVE_OK|record?|\0"s);
    EXPECT_EQ(site.Take(), (Log{"report record?", "send 8 SAVE_OK|NO|"}));
    // A vote is only for a room of a live chat.
    Deliver(&CChatHostPackets::OnInfoContent, "VOTE|q|\0"s);
    site.inRoom = true;
    site.chatKind = 3;
    Deliver(&CChatHostPackets::OnInfoContent, "VOTE|q|\0"s);
    // This log covers both VOTE deliveries, so the single entry also proves that the one sent in
    // the lobby showed nothing.
    EXPECT_EQ(site.Take(), (Log{"vote q"}));
}

TEST_F(PacketTest, TextLinesShowOthersOnceAndKeepTheRoomCurrent) {
    struct Case {
        std::string line;
        Log expected;
    };
    // Host lines start with # and are logged with an empty speaker. What changes is taken from the
    // text: the title from the square brackets, the leaving member's id from the parentheses, and
    // for a rename the id before the Korean particle and the new name in quotes. The whisper mark
    // behind a nickname is cut off, so Bora stays the speaker.
    const Case cases[] = {
        {"C|MINA>hi|", {}}, // own nickname in other letter case
        {"C|Bora>hi|", {"talking Bora", "line Bora>hi"}},
        {"C|Bora" + K("(귓속말)") + ">psst|", {"talking Bora", "line Bora>psst"}},
        {"C|# " + K("제목이 [새 방] 으로 바뀌었습니다") + "|",
         {"line >" + K("# 제목이 [새 방] 으로 바뀌었습니다"), "title " + K("새 방")}},
        {"C|# Bora(bora1) " + K("회원이 퇴실했습니다") + "|",
         {"line >" + K("# Bora(bora1) 회원이 퇴실했습니다"), "remove bora1"}},
        {"C|# bora1" + K("님의 대화명이 Bora에서 \"Bori\"(으)로 바뀌었습니다") + "|",
         {"line >" + K("# bora1님의 대화명이 Bora에서 \"Bori\"(으)로 바뀌었습니다"), "rename bora1 Bori"}},
        {"X|whatever|", {}},
    };
    for (const Case& c : cases) {
        Deliver(&CChatHostPackets::OnInfoText, c.line + "\0"s);
        EXPECT_EQ(site.Take(), c.expected) << c.line;
        // The record is used up even when nothing was shown, as for the member's own line or the
        // unknown X.
        EXPECT_TRUE(site.pending.empty());
    }
}

TEST_F(PacketTest, LobbyStartAsksForUsersThenRoomsPageByPage) {
    // With this step set, the end of the room list also sends the picture letter and releases the
    // start lock. The room lists in ListEdgesAndErrors run without it and do neither.
    packets.SetConfigStep(CChatHostPackets::kStepStart);
    Deliver(&CChatHostPackets::OnInfoList, "WR|a b c|\0"s, false);
    Deliver(&CChatHostPackets::OnInfoList, ""s, true);
    EXPECT_EQ(site.Take(), (Log{"waiting a b c", "send 1 W|1-30|"}));
    // Still busy, because the end of the user list has just asked for the rooms and their answer
    // is outstanding.
    EXPECT_TRUE(site.busy);

    // Rooms in pieces that cut records in two; the picture letter goes at the end.
    Deliver(&CChatHostPackets::OnInfoList, "CR|\0CR|1|3|"s, false);
    // Completes the record begun in the previous piece: "CR|1|3|" and "own|t|" come out as one
    // room, and only after the closing zero byte has arrived.
    Deliver(&CChatHostPackets::OnInfoList, "own|t|\0"s, true);
    EXPECT_EQ(site.Take(), (Log{"room CR|1|3|own|t|", "close wait", "send 8 PP|B|", "unlock", "rooms done"}));
    EXPECT_FALSE(site.busy);
    EXPECT_EQ(site.pendingKind, 1);
    EXPECT_EQ(packets.ListKind(), 0);
}

TEST_F(PacketTest, ListEdgesAndErrors) {
    // Setting 1: no room list after the waiting users.
    site.roomListSetting = 1;
    // With setting 0 the same list would go on to request W|1-30|; here the wait simply closes.
    Deliver(&CChatHostPackets::OnInfoList, "WR|a|\0"s);
    EXPECT_EQ(site.Take(), (Log{"waiting a", "close wait"}));
    EXPECT_EQ(site.pendingKind, 1);

    // W announces another header: W then CR is a room list.
    Deliver(&CChatHostPackets::OnInfoList, "W|\0CR|\0CR|2|1|x|y|\0"s);
    EXPECT_EQ(site.Take(), (Log{"room CR|2|1|x|y|", "close wait", "rooms done"}));

    // A header outside the table: the packet error, and the next list starts afresh.
    site.pendingKind = 9;
    // The error takes effect at once, although the piece isn't marked as the last. The room record
    // behind the bad header is dropped too, and no packet bytes are kept that could spoil the next
    // list.
    Deliver(&CChatHostPackets::OnInfoList, "ZZ|\0CR|9|\0"s, false);
    EXPECT_EQ(site.Take(), (Log{"close wait", "box " + K("패킷이 잘못되었습니다!!")}));
    EXPECT_EQ(site.pendingKind, 1);
    EXPECT_EQ(session.PacketLength(), 0u);

    // An empty last piece ends a list at once; an unfinished record is dropped with it.
    site.busy = true;
    site.pendingKind = 7;
    // The record "CR|3|un" has no closing zero byte, so it never counts as a room.
    Deliver(&CChatHostPackets::OnInfoList, "CR|\0CR|3|un"s, false);
    Deliver(&CChatHostPackets::OnInfoList, ""s, true);
    EXPECT_EQ(site.Take(), (Log{"close wait", "rooms done"}));
    EXPECT_FALSE(site.busy);
    EXPECT_EQ(site.pendingKind, 1);
    EXPECT_EQ(session.PacketLength(), 0u);
}

TEST_F(PacketTest, DialogAnswersByPendingKind) {
    const std::string answer74(74, 'n');
    site.pendingKind = 78;
    // The text has no line feeds, so the user information comes out empty and the text itself, 74
    // characters, is shown as a short notice.
    Deliver(&CChatHostPackets::OnInfoDialog, "A|x|y|" + answer74 + "|\0"s);
    EXPECT_EQ(site.Take(), (Log{"userinfo []", "short " + answer74, "close wait"}));
    EXPECT_EQ(site.pendingKind, 1);

    // Has to be set again, because the answer before put the pending kind back to 1.
    site.pendingKind = 78;
    Deliver(&CChatHostPackets::OnInfoDialog,
            "A|x|y|l0\nl1\nkim,Kim Mina,Seoul" + std::string(60, ' ') + "|\0"s);
    // The information is what follows the second line feed; l0 and l1 are skipped. This text is 84
    // characters long and brings no short notice.
    EXPECT_EQ(site.Take(), (Log{"userinfo [kim,Kim Mina,Seoul" + std::string(60, ' ') + "]", "close wait"}));

    Deliver(&CChatHostPackets::OnInfoDialog, "B|x|y|short one|\0"s);
    EXPECT_EQ(site.Take(), (Log{"short short one", "unlock", "close wait"}));
    // A line feed in a B text sends it to the notice board, and unlike the one-line text it
    // doesn't release the start lock.
    Deliver(&CChatHostPackets::OnInfoDialog, "B|x|y|line\nline|\0"s);
    EXPECT_EQ(site.Take(), (Log{"board line\nline", "close wait"}));
    // For F the popup gets the whole record, kind and numbers included, not just the text field.
    Deliver(&CChatHostPackets::OnInfoDialog, "F|40,10|text|\0"s);
    EXPECT_EQ(site.Take(), (Log{"popup F|40,10|text|", "close wait"}));
}

TEST_F(PacketTest, TheNicknameAnswerRenamesTheMemberOnlyWhenTheHostAgrees) {
    const std::string agreed = "\n # mina1" + K("님의 대화명이 Mina에서 \"abc\"(으)로 바뀌었습니다");
    struct Case {
        std::string text;
        bool inRoom;
        int pending;
        bool renamed;
    };
    // The rename needs everything at once: the agreeing text with its leading line feed, a room,
    // and pending kind 33. Each later row breaks just one of these.
    const Case cases[] = {
        {agreed, true, 33, true},
        {" #" + K(" 이미 쓰고 있는 대화명입니다 !!"), true, 33, false},
        {agreed.substr(1), true, 33, false}, // no leading line feed
        {agreed, false, 33, false},
        {agreed, true, 34, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " pending " + std::to_string(c.pending));
        // All of this is set anew for every case, since an agreed rename changes the nickname and
        // each answer resets the pending kind.
        site.chatId = "mina1";
        site.nickname = "Mina";
        site.requested = "abc";
        site.inRoom = c.inRoom;
        site.pendingKind = c.pending;
        Deliver(&CChatHostPackets::OnInfoDialog, "A|||" + c.text + "|\0"s);
        const Log log = site.Take();
        // Only the rename is counted, because the answer also logs entries of its own that don't
        // matter here.
        EXPECT_EQ(std::count(log.begin(), log.end(), "rename mina1 abc"), c.renamed ? 1 : 0);
        EXPECT_EQ(site.nickname, c.renamed ? "abc" : "Mina");
        EXPECT_EQ(site.pendingKind, 1);
    }
}

TEST_F(PacketTest, PhotoIsWrittenShownAndDeleted) {
    TempFolder up;
    packets.SetPhotoFolder(up.path().string());
    site.inRoom = true;
    // The first three characters are not part of the file name, so "xxxbora1.jpg" gives the id
    // bora1. The 9 equals the bytes of the three pieces that follow.
    Deliver(&CChatHostPackets::OnInfoJpg, "xxxbora1.jpg 9|\0"s);
    Deliver(&CChatHostPackets::OnInfoJpg, "abc"s, false);
    Deliver(&CChatHostPackets::OnInfoJpg, "def"s, false);
    Deliver(&CChatHostPackets::OnInfoJpg, "ghi"s, true);
    EXPECT_EQ(site.Take(), (Log{"picture bora1 Z [abcdefghi]"}));
    // The photo exists only while it is being shown; afterwards its folder is empty again.
    EXPECT_TRUE(std::filesystem::is_empty(up.path()));
    EXPECT_TRUE(site.pending.empty());
}

TEST_F(PacketTest, PhotoWithABadNameWritesNothing) {
    TempFolder up;
    packets.SetPhotoFolder(up.path().string());
    // The headers are a name that climbs out of the folder, one shorter than the three leading
    // characters, one with a slash, and one of 12 characters where an id keeps at most 11.
    for (const std::string& header :
         {"xxx../evil|\0"s, "xx|\0"s, "xxxa/b.jpg|\0"s, "xxxtoolongname1.jpg|\0"s}) {
        Deliver(&CChatHostPackets::OnInfoJpg, header);
        // The data after such a header must still be taken from the pending bytes, or it would
        // stand in front of the next record.
        Deliver(&CChatHostPackets::OnInfoJpg, "data"s, true);
        EXPECT_EQ(site.Take(), (Log{})) << header;
        EXPECT_TRUE(site.pending.empty()) << header;
        EXPECT_TRUE(std::filesystem::is_empty(up.path())) << header;
    }
}

TEST_F(PacketTest, PictureLetterAnswerAndLobbyRequest) {
    struct LetterCase {
        bool photo;
        std::string letter;
        Log expected;
    };
    // A member with a photo sends A in place of the letter K, and Z sends no letter at all. The
    // start lock is released in every row, so the start can't hang on a letter that isn't sent.
    const LetterCase letters[] = {
        {false, "K", {"send 8 PP|K|", "unlock"}},
        {true, "K", {"send 8 PP|A|", "unlock"}},
        {true, "Z", {"unlock"}},
    };
    for (const LetterCase& c : letters) {
        // The photo flag is set through a real ID record, the third field being 1 or 0.
        Deliver(&CChatHostPackets::OnInfoContent, c.photo ? "ID|me|1|\0"s : "ID|me|0|\0"s);
        // Discards the lobby request and wait that the ID record logs, leaving only what
        // SendPictureLetter does.
        site.Take();
        site.letter = c.letter;
        packets.SendPictureLetter();
        EXPECT_EQ(site.Take(), c.expected) << c.letter;
    }

    struct RequestCase {
        int kind;
        int setting;
        std::string request;
    };
    // Kinds 1 and 2 ask with a bare W| in these rows. For kinds 0 and 3 the setting decides: 0 and
    // 1 give W|0|, while 2 gives W|GR0| for kind 3 and the first room range, W|1-30|, for kind 0.
    const RequestCase requests[] = {
        {1, 0, "W|"}, {2, 2, "W|"}, {0, 0, "W|0|"}, {3, 1, "W|0|"}, {3, 2, "W|GR0|"}, {0, 2, "W|1-30|"},
    };
    for (const RequestCase& c : requests) {
        site.chatKind = c.kind;
        site.roomListSetting = c.setting;
        packets.SendLobbyListRequest();
        EXPECT_EQ(site.Take(), (Log{"send 1 " + c.request})) << c.kind << "/" << c.setting;
    }
}

} // namespace
