// memo_records_test.cpp: the memo and talk records as the host and the messenger exchange them:
// building what the member sends, refusing fields that would break a record, and taking apart
// what arrives, bad input included.
#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_recv_buffer.h"
#include "controls/memo/core/memo_texts.h"
#include "platform/text/cp949.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using memo::KeepEntry;
using memo::ReceivedMemo;
using ::testing::ElementsAre;

// Korean literals are UTF-8 in this source while the records hold CP949 bytes, so they are
// converted before use. ASCII is the same in both and needs no conversion.
std::string Cp(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

std::vector<std::string> Recipients(std::string_view field) {
    // The test's tree knows one group of two members.
    const auto expand = [](std::vector<std::string>& ids, const std::string& group) {
        if (group != Cp("$내 친구들(2명)")) {
            return 0;
        }
        int added = 0;
        for (const char* id : {"kim", "park"}) {
            // IDs already in the list are passed over, so the returned count is what was really
            // added: after "kim", the group of kim and park adds one.
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.emplace_back(id);
                ++added;
            }
        }
        return added;
    };
    return memo::ParseRecipients(field, expand).ids;
}

TEST(MemoRecords, RecipientFieldsGiveDistinctRecipients) {
    // Commas and spaces both separate IDs, yet a group name with a space in it stays whole.
    // Duplicates are found by whole IDs without regard to case, and the first spelling stays:
    // "kim, lee, KIM" gives kim and lee, while "bc abc" gives both. An unknown group adds nothing
    // and does not stop the parse.
    struct Case {
        std::string field;
        std::vector<std::string> ids;
    } const cases[] = {
        {"kim, lee, KIM", {"kim", "lee"}},
        {"  bc abc", {"bc", "abc"}},
        {"kim,,lee  ,", {"kim", "lee"}},
        {"", {}},
        {" , ", {}},
        {Cp("$내 친구들(2명), lee"), {"kim", "park", "lee"}},
        {Cp("kim $내 친구들(2명)"), {"kim", "park"}},
        {Cp("$없는 그룹(3명), lee"), {"lee"}},
        {Cp("민수,hong"), {Cp("민수"), "hong"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Recipients(c.field), c.ids) << c.field;
    }
}

TEST(MemoRecords, RecipientChecksRefuseNoneTooManyAndSelf) {
    using memo::RecipientProblem;
    memo::RecipientList many;
    // IDs m0 to m100 are 101, one over the limit. Dropping the last leaves 100, which passes, so
    // the bound is fixed from both sides.
    for (int i = 0; i < 101; ++i) {
        many.ids.push_back("m" + std::to_string(i));
    }
    EXPECT_EQ(memo::CheckRecipients(many, "me"), RecipientProblem::TooMany);
    many.ids.pop_back();
    EXPECT_EQ(memo::CheckRecipients(many, "me"), RecipientProblem::None);
    EXPECT_EQ(memo::CheckRecipients({}, "me"), RecipientProblem::NoRecipient);
    // The member's own ID is found behind another recipient and in capitals, but "bc" must not be
    // found inside "abc".
    EXPECT_EQ(memo::CheckRecipients({{"kim", "ME"}}, "me"), RecipientProblem::Self);
    EXPECT_EQ(memo::CheckRecipients({{"abc"}}, "bc"), RecipientProblem::None);
}

TEST(MemoRecords, OutgoingRecordsAndRefusedFields) {
    // After the number of recipients and their IDs, header, text and footer share one field: "<",
    // "hi there" and ">" become "<hi there>" with no bar between them.
    EXPECT_EQ(memo::BuildMemoRecord({"kim", "lee"}, "", "hi", ""), "S|2|kim|lee|1|hi|");
    EXPECT_EQ(memo::BuildMemoRecord({"lee"}, "<", "hi there", ">"), "S|1|lee|1|<hi there>|");
    EXPECT_EQ(memo::BuildTalkRequest("kim"), "TALK|kim|");
    EXPECT_EQ(memo::BuildTalkLine("[", "hello", "]"), "[hello]");
    // Nothing is sent with a field that would break the record.
    for (const std::string& bad :
         {std::string("a|b"), std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        // A bar would split a field in two, and a line end or a zero would cut the text short for
        // the receiver. The builders refuse such input outright and do not clean it. The explicit
        // length 3 keeps the zero inside the last string.
        EXPECT_FALSE(memo::BuildMemoRecord({"kim"}, "", bad, "")) << bad;
        EXPECT_FALSE(memo::BuildMemoRecord({"kim"}, bad, "hi", "")) << bad;
        EXPECT_FALSE(memo::BuildMemoRecord({bad}, "", "hi", "")) << bad;
        EXPECT_FALSE(memo::BuildTalkRequest(bad)) << bad;
        EXPECT_FALSE(memo::BuildTalkLine("", "x", bad)) << bad;
    }
    EXPECT_FALSE(memo::BuildMemoRecord({}, "", "hi", ""));
    EXPECT_FALSE(memo::BuildTalkRequest(""));
    EXPECT_EQ(memo::WithoutRecordBreakers(std::string("k|i\r\nm\0", 7)), "kim");
}

TEST(MemoRecords, MemoChannelRecordsAreChosenByTheirKeyword) {
    using memo::MemoRecordKind;
    struct Case {
        std::string record;
        MemoRecordKind kind;
    } const cases[] = {
        {"PUT|1|X/kim|", MemoRecordKind::Put},       {"put|1|", MemoRecordKind::Put},
        {"LST|$a|", MemoRecordKind::GroupList},      {"INS|ok|", MemoRecordKind::GroupInsert},
        {"ERR|no|", MemoRecordKind::Error},          {"ER", MemoRecordKind::Memo},
        {Cp("[메모:kim] hi"), MemoRecordKind::Memo}, {"", MemoRecordKind::Memo},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memo::ClassifyMemoRecord(c.record), c.kind) << c.record;
    }
    // RecordBody skips the keyword and the one character after it, be it a bar or a space; UpToBar
    // then cuts at the first bar or takes the rest.
    EXPECT_EQ(memo::UpToBar(memo::RecordBody("ERR|no such ID|x|")), "no such ID");
    EXPECT_EQ(memo::UpToBar(memo::RecordBody("ERR without bar")), "without bar");
    EXPECT_EQ(memo::RecordBody("ERR"), "");
}

TEST(MemoRecords, PutRecordsListTheUndeliveredAndAreAnswered) {
    std::vector<KeepEntry> entries = memo::ParsePutRecord("2|X/kim|n/lee|");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "kim");
    EXPECT_EQ(entries[0].reason, memotext::kReasonOffline);
    EXPECT_EQ(entries[1].id, "lee");
    EXPECT_EQ(entries[1].reason, memotext::kReasonRefused);
    entries[1].keep = true;
    EXPECT_EQ(memo::BuildPutAnswer(entries), "PUT|2|N|Y|");
    EXPECT_EQ(memo::BuildPutAnswerKeepAll(2), "PUT|2|Y|Y|");

    // The count is an upper limit, and the entries present decide: 5 with one entry gives one, and
    // 999999999999, too large for 32 bits, still gives the two that follow. A count that is no
    // number gives none. The unknown code Q keeps its entry with an empty reason.
    struct Case {
        std::string body;
        std::size_t count;
        std::string firstReason;
    } const cases[] = {
        {"1|U/kim|", 1, memotext::kReasonSystem},
        {"1|Q/kim|", 1, ""},
        {"5|X/kim|", 1, memotext::kReasonOffline},              // a count larger than the entries present
        {"999999999999|X/a|X/b|", 2, memotext::kReasonOffline}, // a huge count
        {"x|X/kim|", 0, ""},                                    // a wrong count
        {"2|kim||lee|", 1, ""},                                 // an entry without a code, then an empty one
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = memo::ParsePutRecord(c.body);
        ASSERT_EQ(parsed.size(), c.count) << c.body;
        if (!parsed.empty()) {
            EXPECT_EQ(parsed[0].reason, c.firstReason) << c.body;
        }
    }
    std::string many = "150|";
    for (int i = 0; i < 150; ++i) {
        many += "X/m" + std::to_string(i) + "|";
    }
    EXPECT_EQ(memo::ParsePutRecord(many).size(), 100u);
}

TEST(MemoRecords, ReceivedMemosAreTakenApartBoundsChecked) {
    // In CP949 the prefix "[메모:" takes 1 + 2 + 2 + 1 = 6 bytes, so the sender starts at offset 6.
    // It ends at "]", one space is skipped, and the text runs to a carriage return or the end.
    // Input shorter than the prefix gives two empty parts.
    struct Case {
        std::string text;
        std::string sender;
        std::string body;
    } const cases[] = {
        {Cp("[메모:kim] hello"), "kim", "hello"},
        {Cp("[메모:kim] hello\rrest"), "kim", "hello"},
        {Cp("[메모:kim]"), "kim", ""},
        {Cp("[메모:kim] "), "kim", ""},
        {Cp("[메모:kim hello"), "kim hello", ""}, // no ']': the rest is the sender
        {"[", "", ""},                            // shorter than the prefix
        {"", "", ""},
        {"xxxxxxlee] hi", "lee", "hi"}, // the sender is read from the sixth byte on regardless
    };
    for (const Case& c : cases) {
        const ReceivedMemo memo = memo::ParseSingleMemo(c.text);
        EXPECT_EQ(memo.sender, c.sender) << c.text;
        EXPECT_EQ(memo.text, c.body) << c.text;
    }
}

TEST(MemoRecords, BlocksOfMemosGiveOneMemoPerLine) {
    // The lines show a sender with several spaces after it, all dropped from the text, an empty
    // line that gives no memo, and a line without a space, which is all sender.
    const std::string block = "kim   first memo\r\n\r\nlee second\r\nparknotext\r\n";
    ASSERT_TRUE(memo::IsMemoBlock(block));
    EXPECT_FALSE(memo::IsMemoBlock("kim hi\r"));
    const auto memos = memo::ParseMemoBlock(block);
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_EQ(memos[0].sender, "kim");
    EXPECT_EQ(memos[0].text, "first memo");
    EXPECT_EQ(memos[1].sender, "lee");
    EXPECT_EQ(memos[1].text, "second");
    EXPECT_EQ(memos[2].sender, "parknotext");
    EXPECT_EQ(memos[2].text, "");
    EXPECT_TRUE(memo::ParseMemoBlock("\n\r\n").empty());
}

TEST(MemoRecords, TalkRecordsAndTalkLines) {
    using memo::TalkRecordKind;
    // After TALK, the words OK!, NOK! and QUIT! are answers in either case, and another text is
    // taken as the ID of a request. Without TALK the record is the notice that the partner left,
    // matched despite uneven spaces, or a line, cut at its first bar.
    struct Case {
        std::string record;
        TalkRecordKind kind;
        std::string text;
    } const cases[] = {
        {"TALK|OK!|", TalkRecordKind::Accepted, ""},
        {"talk|nok!|", TalkRecordKind::Refused, ""},
        {"TALK|QUIT!|", TalkRecordKind::Quit, ""},
        {"TALK|kim|", TalkRecordKind::Request, "kim"},
        {"TALK|", TalkRecordKind::Nothing, ""},
        {"TALK", TalkRecordKind::Nothing, ""},
        {Cp("  #   상대방이 접속을 종료했습니다 !!  "), TalkRecordKind::PartnerLeft, ""},
        {" [lee] hello|junk", TalkRecordKind::Line, "[lee] hello"},
        {"", TalkRecordKind::Line, ""},
    };
    for (const Case& c : cases) {
        const memo::TalkRecord record = memo::ParseTalkRecord(c.record);
        EXPECT_EQ(record.kind, c.kind) << c.record;
        EXPECT_EQ(record.text, c.text) << c.record;
    }
    const ReceivedMemo quit = memo::ParseTalkLine("[lee] /Q");
    EXPECT_EQ(quit.sender, "lee");
    EXPECT_EQ(quit.text, "/Q");
    EXPECT_EQ(memo::ParseTalkLine("[lee").sender, "lee");
    EXPECT_EQ(memo::ParseTalkLine("[lee").text, "");
    EXPECT_EQ(memo::ParseTalkLine("[").text, "[");
    EXPECT_EQ(memo::ParseTalkLine("plain").text, "plain");
}

TEST(MemoRecords, BuddyChannelExposureAndStateRecords) {
    // The letters X, B, A, O and D give modes 0 to 4 in that order, and an unknown or absent
    // letter gives -1. The list after A keeps its closing bar.
    EXPECT_EQ(memo::ParseExposureRecord("P|O|").mode, 3);
    EXPECT_EQ(memo::ParseExposureRecord("P|x|").mode, 0);
    EXPECT_EQ(memo::ParseExposureRecord("P|B|").mode, 1);
    const memo::Exposure allow = memo::ParseExposureRecord("P|A|kim/lee|");
    EXPECT_EQ(allow.mode, 2);
    EXPECT_EQ(allow.list, "kim/lee|");
    EXPECT_EQ(memo::ParseExposureRecord("P|D|x|").mode, 4);
    EXPECT_EQ(memo::ParseExposureRecord("P|Z|").mode, -1);
    EXPECT_EQ(memo::ParseExposureRecord("P").mode, -1);

    // The first part may be empty, as in the offline record below, but a missing part or an
    // unknown state letter fails the whole record.
    const auto online = memo::ParseBuddyState(Cp("E|김철수/kim/O|"));
    ASSERT_TRUE(online);
    EXPECT_EQ(online->koreanId, Cp("김철수"));
    EXPECT_EQ(online->englishId, "kim");
    EXPECT_TRUE(online->online);
    EXPECT_FALSE(memo::ParseBuddyState("E|/lee/x|")->online);
    for (const char* bad : {"E|a/b/Q|", "E|a/b|", "E", "E|ab|"}) {
        EXPECT_FALSE(memo::ParseBuddyState(bad)) << bad;
    }
}

TEST(MemoRecvBuffer, PiecesGatherIntoOneRecordWithinTheBound) {
    CMemoRecvBuffer buffer;
    buffer.Append(Cp("[메모:kim] "));
    buffer.Append("hel");
    buffer.Append("lo");
    EXPECT_EQ(buffer.Take(), Cp("[메모:kim] hello"));
    EXPECT_TRUE(buffer.Empty());

    // A zero ends the text.
    buffer.Append(std::string("abc\0def", 7));
    EXPECT_EQ(buffer.Take(), "abc");

    // A longer block is cut at its last whole line; what follows before the take is dropped.
    std::string block;
    for (int i = 0; block.size() < 5000; ++i) {
        block += "kim line" + std::to_string(i) + "\r\n";
    }
    buffer.Append(block.substr(0, 3000));
    buffer.Append(block.substr(3000));
    // Length reports the full kSize - 1 bytes here, possibly ending in mid-line; the cut back to a
    // whole line shows in what Take returns.
    EXPECT_EQ(buffer.Length(), CMemoRecvBuffer::kSize - 1);
    const std::string text = buffer.Take();
    EXPECT_LE(text.size(), CMemoRecvBuffer::kSize - 1);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(block.compare(0, text.size(), text), 0);

    // The next record starts clean.
    buffer.Append("short");
    EXPECT_EQ(buffer.Take(), "short");
}

} // namespace
