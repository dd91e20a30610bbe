// mailbox_protocol_test.cpp: the mailbox conversation on a fake host: the open sequence as a
// transcript, rows over several frames split into the tabs, searches and the first page, the 'K'
// and 'P' records, and closing with marks.
#include "controls/postly/mailbox_protocol.h"
#include "controls/postly/postly_texts.h"
#include "controls/postly/tests/fake_mail_host.h"

#include <gtest/gtest.h>

namespace {

using namespace postly;
using postly::test::FakeMailHost;

// Joins letter and text with a blank, so a request 'L' with "H|1|1|" reads "L H|1|1|" and a whole
// conversation compares as one list.
std::vector<std::string> Transcript(const FakeMailHost& host) {
    std::vector<std::string> lines;
    for (const auto& request : host.requests) {
        lines.push_back(std::string(1, request.letter) + " " + request.text);
    }
    return lines;
}

const std::string kNumberTitle = kRightNumber;
const std::string kSubjectTitle = kTitleSubject;

class MailboxProtocolTest : public ::testing::Test {
protected:
    // The notice carries just the letter. The data has to be in the host's ring before this call,
    // because the protocol fetches it from there.
    void Deliver(char letter) { protocol.OnSvcData(static_cast<WPARAM>(letter), 0); }

    // Opens the mailbox up to the rows: '6', the notices, the header.
    void OpenToRows() {
        Deliver('6');
        protocol.SendRequest("L|A|1|0|30|", kKindList); // what the banner sends once shown
        // The record "\x04" ends the notices. The protocol answers that end by asking for the
        // header with "H|1|1|".
        host.Push({"L|A|1|0|30|", "|notice one|", "|notice two|", "\x04"});
        Deliver('L');
        // The record before "H" must be skipped. The widths 1, 5, 3 and 20 describe four columns
        // but there are three titles, since the first column holds the status mark. Once the
        // header is read the protocol asks for the rows, and that request is still out when this
        // method returns.
        host.Push({"junk|", "H|1|x|x|x|x|x|", "3|0|", "1|5|3|20|",
                   "S|" + kNumberTitle + "|ID|" + kSubjectTitle + "|"});
        Deliver('L');
    }

    FakeMailHost host;
    // Has to stay below host: members are built in declaration order, and the protocol takes
    // references to the fake for both of its constructor parameters.
    CMailboxProtocol protocol{host, host};
};

TEST_F(MailboxProtocolTest, TheMailboxOpensInItsOrderAndHoldsTheLockWhileARequestIsOut) {
    OpenToRows();
    EXPECT_EQ(Transcript(host),
              (std::vector<std::string>{"U ADIMGINFO|", "L L|A|1|0|30|", "L H|1|1|", "L L|1|1 |0|30|"}));
    EXPECT_EQ(host.notices, (std::vector<std::string>{"|notice one|", "|notice two|"}));
    EXPECT_TRUE(host.ring.empty());
    EXPECT_TRUE(host.lock);
    ASSERT_EQ(host.columns.size(), 0u); // inserted with the first row
    EXPECT_EQ(protocol.KeyColumn(), 1);
    EXPECT_EQ(host.handedBack, (std::vector<char>{'6'}));
    // A second '6' is dropped.
    Deliver('6');
    EXPECT_EQ(host.requests.size(), 4u);
    EXPECT_EQ(host.handedBack.size(), 1u);
}

TEST_F(MailboxProtocolTest, RowsOverSeveralFramesLandInTheirTabsOnlyWithTheLastFrame) {
    OpenToRows();
    // Sub-code 'E' says that more frames follow, 'G' that this frame is the last. Rows of an 'E'
    // frame are gathered without refilling the list.
    host.subCode = 'E';
    host.Push({"L|1|3|0|30|", "*|12|kim|read one|", ">|11|lee|replied|"});
    Deliver('L');
    EXPECT_EQ(host.fills, 1); // only the notices' refill so far
    EXPECT_TRUE(host.lock) << "'E' keeps the lock taken";
    ASSERT_EQ(host.columns.size(), 4u);
    EXPECT_TRUE(host.columns[1].rightAligned);

    host.subCode = 'G';
    host.Push({"|10|park|new one|", "|9|choi|newaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|", "\x04", "left|"});
    Deliver('L');
    EXPECT_FALSE(host.lock);
    EXPECT_EQ(host.ring, std::string("left|") + '\0') << "reading stops at the end record";
    // Two rows without a mark go to box 0, the '*' row to box 1 and the '>' row to box 2, which
    // makes four. The notices are not counted.
    EXPECT_EQ(protocol.RowsReceived(), 4);
    ASSERT_EQ(host.list.size(), 2u);
    EXPECT_EQ(host.list[0], std::make_pair(std::string("|10|park|new one|"), 0));
    EXPECT_EQ(protocol.Box(1), (std::vector<std::string>{"*|12|kim|read one|"}));
    EXPECT_EQ(protocol.Box(2), (std::vector<std::string>{">|11|lee|replied|"}));
    // The header is asked for once only.
    EXPECT_EQ(host.requests.size(), 4u);
    // Only box 0 holds two rows: its first row's number is the newest.
    EXPECT_EQ(protocol.GetNewestLetterNumber(), 10);
}

TEST_F(MailboxProtocolTest, PackedRowsAreRebuiltAndAMarkedRowKeepsImage3InEveryTab) {
    OpenToRows();
    // Two fields under four widths: field 1 packs cells of 6, 4 and 21 bytes.
    host.Push({"*|00012 kim good day|"});
    Deliver('L');
    ASSERT_EQ(protocol.Box(1).size(), 1u);
    // The cell sizes are the header's widths 5, 3 and 20 plus one: "00012 " fills 6 bytes, "kim "
    // fills 4, and "good day" is the shorter rest. The blanks inside the last cell do not split
    // it.
    EXPECT_EQ(protocol.Box(1)[0], "*|00012 |kim |good day|");
    EXPECT_EQ(protocol.KeyOfRow(protocol.Box(1)[0]), 12);

    // The mark is kept by letter number, not by row position, so it is found again when a tab is
    // filled anew. The key is 12 although the row says "00012".
    protocol.Marks().Toggle(12);
    protocol.SelectTab(1);
    ASSERT_EQ(host.list.size(), 1u);
    EXPECT_EQ(host.list[0].second, 3);
    protocol.SelectTab(0);
    EXPECT_TRUE(host.list.empty());
}

TEST_F(MailboxProtocolTest, AHeaderWithoutItsRecordsLeavesAnEmptyListAndExtraFieldsGetColumns) {
    Deliver('6');
    protocol.RequestListHeader(1, kKindHeader);
    // The frame answers a header request but holds no "H" record. It is used up all the same, and
    // the next frame is taken as rows.
    host.Push({"no header here|"});
    Deliver('L');
    EXPECT_TRUE(host.ring.empty());
    host.Push({"|1|a|b|c|"});
    Deliver('L');
    EXPECT_TRUE(host.columns.empty()) << "no header, no columns";
    EXPECT_EQ(protocol.Box(0).size(), 1u);

    // A new header in the middle of rows is read again; rows wider than it get blank-titled columns.
    protocol.RequestList(0, kKindList);
    // The header gives two widths and one title, while the row "|7|x|y|" has four fields counting
    // the empty status. Columns 2 and 3 therefore come from the row and get a heading of ten
    // blanks.
    host.Push({"H|1|x|x|x|x|x|", "3|0|", "1|5|", "S|" + kNumberTitle + "|", "|7|x|y|"});
    Deliver('L');
    ASSERT_EQ(host.columns.size(), 4u);
    EXPECT_EQ(host.columns[3].heading, "          ");
}

TEST_F(MailboxProtocolTest, SearchesAndTheFirstPageAskAnewFromPositionZero) {
    OpenToRows();
    host.Push({"|10|a|b|"});
    Deliver('L');
    // The search field and the text are joined by a blank into one record field, "2 hello". Box
    // and list are emptied at once, before a reply arrives, and the newest number of an empty
    // mailbox is 1.
    protocol.StartSearch(2, "hello", kKindOther);
    EXPECT_EQ(host.requests.back().letter, 'U');
    EXPECT_EQ(host.requests.back().text, "L|1|2 hello|0|30|");
    EXPECT_TRUE(protocol.Box(0).empty());
    EXPECT_TRUE(host.list.empty());
    EXPECT_EQ(protocol.GetNewestLetterNumber(), 1);
    protocol.RequestFirstPage();
    // The same text as the rows request of the opening, but sent under 'U' as the search was,
    // where the opening used 'L'.
    EXPECT_EQ(host.requests.back().text, "L|1|1 |0|30|");
    EXPECT_EQ(host.requests.back().letter, 'U');
    // A search's reply is read as rows.
    host.Push({"|3|x|y|"});
    Deliver('L');
    EXPECT_EQ(protocol.Box(0).size(), 1u);
    EXPECT_EQ(protocol.RequestKindInUse(), kKindList);
}

TEST_F(MailboxProtocolTest, ReplyRecordsAreHandledOrGoBackUnconsumed) {
    const std::string failed = kForwardFailed;
    const struct {
        std::string record;
        std::vector<std::string> messages;
        std::vector<UINT> posted;
        bool consumed;
    } cases[] = {
        {"FW|OK|", {kForwarded}, {}, true},
        {"fw|ok|", {kForwarded}, {}, true},
        {"FW|NO|", {failed}, {}, true}, // only two fields
        {"FW|", {failed}, {}, true},
        {"FW|NO|full box|", {failed + "\nfull box"}, {}, true},
        {"D|1|x|deleted|", {"deleted"}, {kCloseCommand}, true},
        {"D|1|x||", {}, {kCloseCommand}, true},
        {"R|1|x|said|", {"said"}, {}, true},
        {"RET|OK|", {}, {}, true},
        {"COPY|1|", {}, {}, true},
        {"WHAT|x|", {}, {}, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own host and protocol, hiding the fixture's, so an unconsumed record
        // cannot reach the next case.
        FakeMailHost host;
        CMailboxProtocol protocol(host, host);
        host.Push({c.record});
        protocol.OnSvcData('K', 7);
        EXPECT_EQ(host.messages, c.messages) << c.record;
        EXPECT_EQ(host.posted, c.posted) << c.record;
        EXPECT_EQ(host.ring.empty(), c.consumed) << c.record;
        EXPECT_EQ(host.handedBack.size(), c.consumed ? 0u : 1u) << c.record;
    }
}

TEST_F(MailboxProtocolTest, QuitAnswersAndClosesAndInfoRecordsAreAlwaysReleased) {
    host.Push({"QUIT|bye|"});
    Deliver('K');
    EXPECT_EQ(host.messages, (std::vector<std::string>{"bye"}));
    EXPECT_EQ(Transcript(host), (std::vector<std::string>{"U QUIT|"}));
    EXPECT_EQ(host.ended, 1);

    host.Push({"AD|MAIL.AD|ad.gif|0012010000|", "SOMETHING|x|"});
    Deliver('P');
    // One notice takes one record: the first brings the three fields after "AD" to the host, and
    // the second just drops the unknown record.
    EXPECT_EQ(host.ad, (std::vector<std::string>{"MAIL.AD", "ad.gif", "0012010000"}));
    Deliver('P');
    EXPECT_TRUE(host.ring.empty());
    Deliver('b');
    EXPECT_EQ(host.bannerNotices, 1);
    Deliver('Z');
    EXPECT_EQ(host.handedBack.back(), 'Z');
}

TEST_F(MailboxProtocolTest, ClosingWithMarksAsksAndSendsTheirNumbers) {
    // The numbers go out in the order they were marked, not sorted: 5 then 3 gives "5,3".
    protocol.Marks().Toggle(5);
    protocol.Marks().Toggle(3);
    host.answer = 6; // Yes
    protocol.CloseMailbox();
    EXPECT_EQ(Transcript(host), (std::vector<std::string>{"U D|1|5,3|"}));
    EXPECT_TRUE(protocol.Marks().Empty());
    EXPECT_EQ(host.ended, 0);
    // The host's "D" answer closes again, which now ends the service.
    host.Push({"D|1|OK||"});
    Deliver('K');
    EXPECT_EQ(host.posted, (std::vector<UINT>{kCloseCommand}));
    protocol.CloseMailbox();
    EXPECT_EQ(host.ended, 1);
    EXPECT_TRUE(protocol.KeysOff());

    // No: the marks go, a second close follows and ends the service without a request.
    FakeMailHost other;
    CMailboxProtocol closing(other, other);
    closing.Marks().Toggle(9);
    other.answer = 7;
    closing.CloseMailbox();
    EXPECT_TRUE(other.requests.empty());
    EXPECT_EQ(other.posted, (std::vector<UINT>{kCloseCommand}));
    closing.CloseMailbox();
    EXPECT_EQ(other.ended, 1);
    EXPECT_TRUE(other.requests.empty());
}

} // namespace

TEST_F(MailboxProtocolTest, LetterFramesAreCopiedReleasedAndHoldTheLockUntilTheLast) {
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end: 10 bytes, the zero and 9 more make 20.
    host.ring = std::string("first part\0with zero", 20);
    host.subCode = 'E';
    Deliver('O');
    EXPECT_TRUE(host.ring.empty());
    EXPECT_TRUE(host.lock) << "the lock is held between the frames of a letter";
    host.ring = "rest\n";
    host.subCode = 'G';
    Deliver('O');
    EXPECT_FALSE(host.lock);
    ASSERT_EQ(host.frames.size(), 2u);
    EXPECT_EQ(host.frames[0].text, std::string("first part\0with zero", 20));
    EXPECT_FALSE(host.frames[0].last);
    EXPECT_TRUE(host.frames[1].last);

    // Both frames taken at the first notice: the second finds the ring empty and the sub-code
    // reset, and must neither take the lock nor end the letter again.
    host.subCode = 'H';
    Deliver('O');
    EXPECT_FALSE(host.lock);
    EXPECT_EQ(host.frames.size(), 2u);
}

TEST_F(MailboxProtocolTest, ReadingRecordsReachTheViewAndAreReleased) {
    host.Push({"PASSWORD|1|5|YES|pw|", "ATTLIST|1|5|1|a.zip|", "MULTIATTACH|YES|", "MIMEINFO|TEXT|1|x.txt|",
               "SPAM|refused|", "MIMEINFO|", "ATTLIST|1|"});
    for (int i = 0; i < 7; ++i) {
        Deliver('P');
    }
    EXPECT_TRUE(host.ring.empty());
    ASSERT_EQ(host.passwords.size(), 1u);
    EXPECT_EQ(host.passwords[0].expected, "pw");
    ASSERT_EQ(host.attachLists.size(), 2u);
    // The short ATTLIST still reaches the host as a second entry, but with no names, whereas the
    // short MIMEINFO is not passed on.
    EXPECT_TRUE(host.attachLists[1].names.empty()) << "missing fields change nothing";
    EXPECT_EQ(host.multiAttach, std::vector<bool>{true});
    ASSERT_EQ(host.mimeInfos.size(), 1u) << "a MIMEINFO without its fields is no answer";
    EXPECT_EQ(host.messages, std::vector<std::string>{"refused"});

    host.Push({"RET|OK|12,13||", "COPY|1|44|x|pw|", "F|/no/file|"});
    Deliver('K');
    Deliver('K');
    Deliver('M');
    EXPECT_TRUE(host.ring.empty());
    ASSERT_EQ(host.rets.size(), 1u);
    EXPECT_EQ(host.rets[0].readNumbers, (std::vector<int>{12, 13}));
    // The pair is taken from the third and fifth fields of the COPY record.
    EXPECT_EQ(host.copies, (std::vector<std::pair<std::string, std::string>>{{"44", "pw"}}));
    ASSERT_EQ(host.transfers.size(), 1u);
    EXPECT_FALSE(host.transfers[0].arrived);
}

TEST_F(MailboxProtocolTest, MarkingARowRewritesItsStatusOnlyInTheNewAndReadBoxes) {
    host.ring.clear();
    // An empty status and a blank one both belong to box 0. Marking puts '*' in the place of
    // either, and the rows stay in box 0 instead of moving to box 1.
    host.Push({"|12|a|", " |11|b|", ">|10|c|"});
    host.Push({std::string(1, '\x04')});
    protocol.RequestList(0, kKindList);
    Deliver('L');
    ASSERT_EQ(protocol.Box(0).size(), 2u);
    EXPECT_TRUE(protocol.MarkRow(0, '*'));
    EXPECT_TRUE(protocol.MarkRow(1, '*'));
    EXPECT_EQ(protocol.Box(0), (std::vector<std::string>{"*|12|a|", "*|11|b|"}));
    // Box 0 has rows 0 and 1, so row 2 is past the end and is refused.
    EXPECT_FALSE(protocol.MarkRow(2, '*'));
    // MarkRow works on the tab that is shown, hence the switch before trying box 2.
    protocol.SelectTab(2);
    EXPECT_FALSE(protocol.MarkRow(0, '*'));
    EXPECT_EQ(protocol.Box(2).front(), ">|10|c|");
}
