// forum_rules_test.cpp: the forum and multi-board controls' widget-free rules: request texts and
// their bounds, the host's 'P' answers (with picture lists), the purpose marker, the waiting
// forum's vote answers, the "MULTIBBS" kinds and the multi-board tool-bar states.
#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/multibbs/multibbs_records.h"

#include <gtest/gtest.h>

namespace {

using forum::Answer;
using forum::WaitAnswer;

// These are exact-string checks because the fields are positional. Each text ends with a
// separator, and an empty value still keeps its place.
TEST(ForumRequests, ListAndItemTextsCarryTheirFields) {
    EXPECT_EQ(forum::HeaderRequest(0), "H|0|0|");
    // The second field follows from the number itself: zero gives 0, and a number such as 12 gives
    // 1.
    EXPECT_EQ(forum::HeaderRequest(12), "H|1|12|");
    // The room list's second field is the digit 0 and a single blank; a word only outside mode 0.
    EXPECT_EQ(forum::UpperListRequest(0, "ignored", 0), "L|0 |0|0|C|");
    // Mode and word share one field, joined by a blank. The upper list puts a fixed 0 in the third
    // field, where the lower list below puts its board number, 7.
    EXPECT_EQ(forum::UpperListRequest(5, "KIM", 40), "L|5 KIM|0|40|C|");
    EXPECT_EQ(forum::LowerListRequest(1, "ignored", 7, 0), "L|1 |7|0|C|");
    EXPECT_EQ(forum::LowerListRequest(2, "word", 7, 15), "L|2 word|7|15|C|");
    // The comma-joined keys travel as one field. The comma and the dash are not separators, so
    // "15-13,10" arrives unsplit.
    EXPECT_EQ(forum::ItemRequest(7, "15-13,10"), "RET|1|7|15-13,10|C|");
    EXPECT_EQ(forum::PictureRequest(7, "15"), "SEE|1|7|15|1|");
}

TEST(ForumRequests, PermissionMarksTheBoardAndCarriesKeys) {
    EXPECT_EQ(forum::PermissionRequest("DEL", 7, "3-1"), "PERM|1|7|3-1|DEL|");
    // Board 0 turns both the marker and the board field to 0, while the key and the operation keep
    // their places.
    EXPECT_EQ(forum::PermissionRequest("DEL", 0, "12"), "PERM|0|0|12|DEL|");
    // With no key the field stays empty but present, so the operation is still the fifth field.
    EXPECT_EQ(forum::PermissionRequest("WRITE", 7, ""), "PERM|1|7||WRITE|");
    // A key list the permission cannot hold is refused whole, never cut.
    const std::string keys(300, '1');
    EXPECT_FALSE(forum::PermissionRequest("DEL", 7, keys));
    // The first argument, not the board number, picks the layout. With true the board number 7 is
    // left out and the key moves up to the third field, followed by a 0; with false the board
    // comes before the key.
    EXPECT_EQ(forum::DeleteRequest(true, 7, "12"), "DEL|0|12|0|C|");
    EXPECT_EQ(forum::DeleteRequest(false, 7, "3-1"), "DEL|1|7|3-1|C|");
    // The keys alone take 1020 characters. "DEL|1|7|" and "|C|" add 11 more, which makes 1031 and
    // is refused.
    EXPECT_FALSE(forum::DeleteRequest(false, 7, std::string(1020, '1')));
}

TEST(ForumRequests, TypedValuesWithSeparatorsOrControlBytesAreRefused) {
    // The NUL case is built with an explicit length of 3. From a plain literal the string would
    // end at "a", and the refusal of an embedded zero byte would go untested.
    for (const std::string& bad :
         std::vector<std::string>{"a|b", std::string("a\0b", 3), "a\x04", "a\r", "a\nb"}) {
        EXPECT_FALSE(forum::Compose({"CHG", bad})) << bad;
    }
    // Bytes above 0x7F must pass, as must blanks and brackets. Where char is signed these bytes
    // are negative, so a control-byte test written as a plain "less than 0x20" would wrongly
    // refuse them.
    EXPECT_TRUE(forum::Compose({"CHG", "\xC1\xA6\xB8\xF1 [ok]"}));
}

// A write yields two texts that must agree: the request names files by their bare names, and the
// upload list gives the full paths to read them from, headed by their count.
TEST(ForumRequests, WritesNameTheirFilesAndUploads) {
    const auto plain = forum::OpinionWrite(7, "title", "kim", "C:\\tmp\\veskwrite.tmp", "", false);
    // An ASSERT, not an EXPECT: a refused write returns an empty result, and the lines below
    // dereference it.
    ASSERT_TRUE(plain);
    // The name "kim" goes out in capitals while the title keeps its case. The bare file name is
    // cut after the last backslash here and after the last slash in the next case. N with an empty
    // last field means nothing is attached.
    EXPECT_EQ(plain->request, "WRITE|1|7|title|KIM|veskwrite.tmp|N||");
    EXPECT_EQ(plain->uploads, "1|C:\\tmp\\veskwrite.tmp|");
    const auto attached = forum::OpinionWrite(7, "t", "ALL", "/tmp/body.tmp", "/home/a/pic.jpg", true);
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->request, "WRITE|1|7|t|ALL|body.tmp|Y|pic.jpg|");
    EXPECT_EQ(attached->uploads, "2|/tmp/body.tmp|/home/a/pic.jpg|");
    EXPECT_FALSE(forum::OpinionWrite(7, "a|b", "ALL", "/tmp/b", "", false));

    EXPECT_EQ(forum::ApplicationWrite("room", "/tmp/b.tmp")->request, "S|0|room|b.tmp|");
    EXPECT_FALSE(forum::ApplicationWrite(std::string(256, 'x'), "/tmp/b.tmp"));
    // The edge of the title bound: 255 characters pass, and the 256 above are refused.
    EXPECT_TRUE(forum::ApplicationWrite(std::string(255, 'x'), "/tmp/b.tmp"));
    EXPECT_FALSE(forum::TitledRequest({"CHG", std::string(256, 'x')}, std::string(256, 'x')));
    const auto support = forum::SupportWrite("31", "/tmp/b.tmp");
    EXPECT_EQ(support->request, "V|1|31|b.tmp|");
    EXPECT_EQ(support->uploads, "1|/tmp/b.tmp|");
}

struct AnswerCase {
    std::vector<std::string> fields;
    // Tells the parser whether a write has files waiting. With it set, a successful WRITE or CHG
    // leads to Upload; without it the WRITE row ends as Finished.
    bool writeUpload;
    Answer kind;
    // Empty when the answer carries no message field, as in the three-field refusal of "REPLY".
    std::optional<std::string> text;
    // Not set by a granted permission: the "PERM" rows expect false even for "ok", so the kind has
    // to be read for those.
    bool success;
};

TEST(ForumAnswers, TheTableOfPAnswers) {
    const std::vector<AnswerCase> cases = {
        {{"perm", "del", "ok"}, false, Answer::PermGranted, std::nullopt, false},
        {{"PERM", "WRITE", "NO", "not yours"}, false, Answer::PermRefused, "not yours", false},
        {{"PERM", "REPLY", "NO"}, false, Answer::PermRefused, std::nullopt, false},
        // Two fields, or another operation: the board's own handling.
        {{"PERM", "Y"}, false, Answer::BoardAnswer, std::nullopt, false},
        {{"PERM", "S", "OK"}, false, Answer::BoardAnswer, std::nullopt, false},
        {{"WRITE", "SUCCESS"}, true, Answer::Upload, std::nullopt, true},
        {{"WRITE", "SUCCESS", "done"}, false, Answer::Finished, "done", true},
        {{"WRITE", "FAIL"}, true, Answer::Finished, std::nullopt, false},
        // A delete is never uploaded, even after a write left the flag.
        {{"del", "success", "gone"}, true, Answer::Finished, "gone", true},
        {{"CHG", "SUCCESS"}, true, Answer::Upload, std::nullopt, true},
        {{"SYSOP", "FAIL", "no right"}, false, Answer::ModeRefused, "no right", false},
        {{"SYSOP", "SUCCESS"}, false, Answer::OperatorOn, std::nullopt, true},
        {{"user", "success"}, false, Answer::UserOn, std::nullopt, true},
        {{"SBBS", "SUCCESS", "made"}, false, Answer::Listed, "made", true},
        {{"MV"}, false, Answer::Listed, std::nullopt, false},
        {{"IMG", "N"}, false, Answer::NoPictures, std::nullopt, false},
        {{"OKAGREE", "x"}, false, Answer::Other, std::nullopt, false},
    };
    for (const AnswerCase& c : cases) {
        const forum::ForumAnswer answer = forum::ParseForumAnswer(c.fields, c.writeUpload);
        // Several rows share a first field, so the printed name narrows a failure only to a group
        // of rows; the compared values tell which one it is.
        EXPECT_EQ(answer.kind, c.kind) << c.fields[0];
        EXPECT_EQ(answer.text, c.text) << c.fields[0];
        EXPECT_EQ(answer.success, c.success) << c.fields[0];
    }
}

TEST(ForumAnswers, PictureListsKeepOnlyBareNames) {
    const forum::ForumAnswer answer = forum::ParseForumAnswer(
        {"IMG", "Y", "4", "a.jpg", "../etc/passwd", "b\\c.gif", "d.gif", "x\x01.jpg"}, false);
    EXPECT_EQ(answer.kind, Answer::Pictures);
    // The count is the host's own figure, not a tally: five names follow it here and only two are
    // kept, yet it stays 4. Code walking the pictures must therefore go by the list's size.
    EXPECT_EQ(answer.pictureCount, 4);
    EXPECT_EQ(answer.pictures, (std::vector<std::string>{"a.jpg", "d.gif"}));
    // A count far above its names is held to the base's most pictures.
    const forum::ForumAnswer many = forum::ParseForumAnswer({"IMG", "Y", "99999999", "a.jpg"}, false);
    EXPECT_EQ(many.pictureCount, 256);
    EXPECT_EQ(many.pictures.size(), 1U);
    // A list without a count field is read as zero pictures.
    EXPECT_EQ(forum::ParseForumAnswer({"IMG", "Y"}, false).pictureCount, 0);
}

TEST(ForumPurpose, TheMarkerHidesTheHostPartInOperatorMode) {
    const std::string text = "head&#/~$};&\nbody";
    EXPECT_EQ(forum::PurposeShown(text, false), text);
    // Everything up to and including the marker goes, together with the line break after it, so
    // "body" starts without a blank line.
    EXPECT_EQ(forum::PurposeShown(text, true), "body");
    EXPECT_EQ(forum::PurposeShown("no marker", true), "no marker");
    EXPECT_EQ(forum::PurposeShown("x&#/~$};&", true), "");
    // A carriage return and line feed pair is dropped as one break.
    EXPECT_EQ(forum::ChangeContent("x&#/~$};&\r\nbody"), "body");
    EXPECT_EQ(forum::ChangeContent("plain"), "plain");
}

struct WaitCase {
    std::vector<std::string> fields;
    bool writeUpload;
    // Whether the supporters window is open. The same "VDIR" answer is shown with it set and
    // dropped without it.
    bool supporters;
    WaitAnswer kind;
    // An empty string and no value are different results here: "VDIR" without names expects "",
    // while a granted vote expects no text at all.
    std::optional<std::string> text;
};

TEST(WaitAnswers, TheTableOfVotesApplicationsAndSupporters) {
    const std::vector<WaitCase> cases = {
        {{"PERM", "v", "OK"}, false, false, WaitAnswer::VotePermGranted, std::nullopt},
        {{"PERM", "V", "NO", "closed"}, false, false, WaitAnswer::VotePermRefused, "closed"},
        {{"PERM", "WRITE", "OK"}, false, true, WaitAnswer::PassOn, std::nullopt},
        // "NOK" holds "NO": a refusal.
        {{"V", "NOK", "voted already"}, false, false, WaitAnswer::VoteRefused, "voted already"},
        {{"V", "OK"}, false, false, WaitAnswer::OpinionWanted, std::nullopt},
        {{"V", "SUCCESS"}, true, false, WaitAnswer::Upload, std::nullopt},
        {{"V", "SUCCESS", "thanks"}, false, false, WaitAnswer::VoteFinished, "thanks"},
        {{"S", "SUCCESS"}, true, false, WaitAnswer::Upload, std::nullopt},
        {{"S", "FAIL", "full"}, true, false, WaitAnswer::ApplyFinished, "full"},
        {{"VDIR", "1", "kim lee"}, false, true, WaitAnswer::Supporters, "kim lee"},
        {{"VDIR", "1"}, false, true, WaitAnswer::Supporters, ""},
        {{"VDIR", "1", "kim"}, false, false, WaitAnswer::Dropped, ""},
        {{"SEQ", "SUCCESS"}, false, false, WaitAnswer::PassOn, std::nullopt},
    };
    for (const WaitCase& c : cases) {
        // The second argument is the whole record, left empty because no row's result is drawn
        // from it. The message prints the second field too, so each row needs at least two fields.
        const forum::WaitReply reply = forum::ParseWaitAnswer(c.fields, "", c.writeUpload, c.supporters);
        EXPECT_EQ(reply.kind, c.kind) << c.fields[0] << " " << c.fields[1];
        EXPECT_EQ(reply.text, c.text) << c.fields[0] << " " << c.fields[1];
    }
    // Any other record goes whole into an open supporters window.
    const forum::WaitReply other =
        forum::ParseWaitAnswer({"SEQ", "x"}, std::string("SEQ|x|\0", 7), false, true);
    EXPECT_EQ(other.kind, WaitAnswer::Supporters);
    // The record passed in is seven bytes, six characters and a closing zero byte. The zero must
    // be gone from the text, or this comparison would fail.
    EXPECT_EQ(other.text, "SEQ|x|");
}

TEST(ForumSplitter, BandStaysBetweenItsBounds) {
    // 30 pixels from the top, three button heights from the bottom.
    EXPECT_FALSE(forum::SplitterAllows(30, 500, 40));
    EXPECT_TRUE(forum::SplitterAllows(31, 500, 40));
    // With a height of 500 and buttons of 40 the lower bound is 500 - 3 * 40 = 380. Both bounds
    // are exclusive, so 31 to 379 is allowed.
    EXPECT_TRUE(forum::SplitterAllows(379, 500, 40));
    EXPECT_FALSE(forum::SplitterAllows(380, 500, 40));
}

TEST(MultiBbsRules, KindsFromTheAnswer) {
    EXPECT_EQ(multibbs::ParseMultiBbs({"multibbs", "0", "word"}).kind, multibbs::kWordBoard);
    EXPECT_EQ(multibbs::ParseMultiBbs({"MULTIBBS", "0", "NOTICE"}).kind, multibbs::kNoticeBoard);
    EXPECT_EQ(multibbs::ParseMultiBbs({"MULTIBBS", "0", "Open"}).kind, multibbs::kOpenBoard);
    EXPECT_EQ(multibbs::ParseMultiBbs({"MULTIBBS", "0", "MARKET"}).kind, multibbs::kMarketBoard);
    // An unknown board word gives no kind instead of falling back to one of the four.
    EXPECT_FALSE(multibbs::ParseMultiBbs({"MULTIBBS", "0", "FAQ"}).kind);
    for (const std::vector<std::string>& odd : {std::vector<std::string>{"MULTIBBS", "0"},
                                                std::vector<std::string>{"MULTIBBS", "0", "WORD", "x"}}) {
        const multibbs::MultiBbsAnswer answer = multibbs::ParseMultiBbs(odd);
        // The name is judged apart from the field count, so a caller can tell a malformed
        // "MULTIBBS" answer from a record of another name, such as the "PERM" one below.
        EXPECT_TRUE(answer.named);
        EXPECT_FALSE(answer.threeFields);
        EXPECT_FALSE(answer.kind);
    }
    EXPECT_FALSE(multibbs::ParseMultiBbs({"PERM", "0", "WORD"}).named);
    EXPECT_EQ(multibbs::BoardRequest("3"), "MULTIBBS|0|3|");
    EXPECT_EQ(multibbs::VoteRequest(true, 3, "17"), "OK|1|3|17|");
    EXPECT_EQ(multibbs::VoteRequest(false, 3, "17"), "NO|1|3|17|");
}

TEST(MultiBbsRules, ToolbarStatesByKind) {
    using multibbs::ButtonShown;
    // The expected state of one button in both views: list is compared with a second argument of
    // true, reading with false.
    struct Row {
        int id;
        bool list;
        bool reading;
    };
    // An open board; votes only while reading a word board, writing hidden on a notice board.
    for (const Row& row : std::vector<Row>{{151, true, false},
                                           {152, false, true},
                                           {155, true, false},
                                           {158, false, true},
                                           {160, true, false},
                                           {163, true, true}}) {
        EXPECT_EQ(ButtonShown(row.id, true, multibbs::kOpenBoard), row.list) << row.id;
        EXPECT_EQ(ButtonShown(row.id, false, multibbs::kOpenBoard), row.reading) << row.id;
    }
    EXPECT_TRUE(ButtonShown(156, false, multibbs::kWordBoard));
    // Button 156 depends on the board kind as well as the view: it shows while reading a word
    // board but not an open one.
    EXPECT_FALSE(ButtonShown(156, false, multibbs::kOpenBoard));
    EXPECT_FALSE(ButtonShown(157, true, multibbs::kWordBoard));
    EXPECT_FALSE(ButtonShown(154, true, multibbs::kNoticeBoard));
    EXPECT_TRUE(ButtonShown(154, false, multibbs::kMarketBoard));
}

} // namespace
