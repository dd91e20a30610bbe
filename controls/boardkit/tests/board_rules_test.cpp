// board_rules_test.cpp: the widget-free rules of boards, write forms and keeping texts, as tables:
// permission records, write requests and upload lists of each kind, question-and-answer categories,
// mail-reply columns, field and title checks, attachment kinds and drops, the start of a body, the
// body and panic folders, capture and copy texts and print ranges.
#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/listbase/keep_text.h"
#include "controls/boardkit/writedlg/write_rules.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// "질문", "답변", "♣", "번호", "제목", "등록자"
const std::string kQuestion = "\xC1\xFA\xB9\xAE";
// Each of these words of two syllables takes four bytes in CP949, so a category in square brackets
// is six bytes long, which is the length the question check on a title depends on.
const std::string kAnswer = "\xB4\xE4\xBA\xAF";
const std::string kClub = "\xA2\xC0";
const std::string kNumber = "\xB9\xF8\xC8\xA3";
const std::string kTitle = "\xC1\xA6\xB8\xF1";
const std::string kWriter = "\xB5\xEE\xB7\xCF\xC0\xDA";

// The record name and the Y or N are matched without regard to case. On a general board the fields
// from the third on are joined with a bar after each, so "JPG", "VIV" becomes "JPG|VIV|"; a
// refused PERM keeps no kinds even when the record lists some.
TEST(PermReply, EachRecordBecomesItsKindGrantAndKinds) {
    struct Case {
        std::vector<std::string> fields;
        bool qna;
        bbs::PermReply::Kind kind;
        bool granted;
        std::string kinds;
        // Filled from the third field of a refused RPERM, the host's own reason; empty when the
        // host gives none.
        std::string text;
    } cases[] = {
        {{"PERM", "Y", "JPG", "VIV"}, false, bbs::PermReply::Perm, true, "JPG|VIV|", ""},
        {{"perm", "y", "ALL"}, false, bbs::PermReply::Perm, true, "ALL|", ""},
        // Two fields: no kinds, so no attach button.
        {{"PERM", "Y"}, false, bbs::PermReply::Perm, true, "", ""},
        {{"PERM", "N", "JPG"}, false, bbs::PermReply::Perm, false, "", ""},
        // A question-and-answer board keeps the last field alone: its categories.
        {{"PERM", "Y", "x", kQuestion + " " + kAnswer},
         true,
         bbs::PermReply::Perm,
         true,
         kQuestion + " " + kAnswer,
         ""},
        {{"PERM", "Y"}, true, bbs::PermReply::Perm, true, "", ""},
        {{"RPERM", "Y"}, false, bbs::PermReply::ReplyPerm, true, "", ""},
        {{"rperm", "N", "no mail"}, false, bbs::PermReply::ReplyPerm, false, "", "no mail"},
        {{"RPERM", "N"}, false, bbs::PermReply::ReplyPerm, false, "", ""},
        {{"W", "OK"}, false, bbs::PermReply::Write, false, "", ""},
        {{"RET", "OK", "1"}, false, bbs::PermReply::Other, false, "", ""},
        {{}, false, bbs::PermReply::Other, false, "", ""},
    };
    for (const Case& c : cases) {
        const bbs::PermReply reply = bbs::ParsePermReply(c.fields, c.qna);
        // The record without fields has no first field to name the case by, hence the placeholder.
        SCOPED_TRACE(c.fields.empty() ? std::string("(empty)") : c.fields[0]);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.granted, c.granted);
        EXPECT_EQ(reply.kinds, c.kinds);
        EXPECT_EQ(reply.text, c.text);
    }
}

TEST(QnaStart, CategoriesAndTheAnswerRule) {
    // Runs of spaces separate as one, and spaces at either end make no empty category.
    EXPECT_EQ(bbs::SplitCategories("  " + kQuestion + "  " + kAnswer + " "),
              (std::vector<std::string>{kQuestion, kAnswer}));
    EXPECT_TRUE(bbs::SplitCategories("").empty());

    // List mode: "질문" is pre-selected, else the first; none without categories.
    EXPECT_EQ(bbs::PrepareQna({"A", kQuestion}, false, "", "").selected, 1);
    EXPECT_EQ(bbs::PrepareQna({"A", "B"}, false, "", "").selected, 0);
    // With no categories there is no valid index, so a caller has to expect -1 before using it.
    EXPECT_EQ(bbs::PrepareQna({}, false, "", "").selected, -1);

    // A shown question: "답변" is added and chosen, the title names the writer and the question.
    const bbs::QnaStart answer = bbs::PrepareQna({kQuestion}, true, "kim", "[" + kQuestion + "] how so");
    EXPECT_EQ(answer.categories, (std::vector<std::string>{kQuestion, kAnswer}));
    EXPECT_EQ(answer.selected, 1);
    EXPECT_TRUE(answer.answering);
    // The first six bytes, the bracketed question word, are replaced: "[질문] how so" leaves " how
    // so", which keeps its space and follows "kim/".
    EXPECT_EQ(answer.title, "[" + kAnswer + "] kim/ how so");
    // Not a question (the word after the first six bytes does not count).
    const bbs::QnaStart other = bbs::PrepareQna({"A"}, true, "kim", "[tips] " + kQuestion);
    // "[tips]" is itself six bytes long, so the question word behind it starts past the part that
    // is compared. The selection then falls back to the first category, as in list mode.
    EXPECT_FALSE(other.answering);
    EXPECT_EQ(other.selected, 0);
}

// The upload list is a count followed by that many paths, each closed by a bar. The general and
// application records name the body by its file name alone, while the addressed and
// question-and-answer records carry its full path. Only the general write hands the body back as
// its temporary file. A question puts its category into the title and sends -1 as its last field;
// an answer leaves the title bare and sends the given key, 77 here.
TEST(WriteRequest, EachKindSendsItsRecordAndUploadList) {
    const std::string body = "/tmp/w/veskwrite.tmp";
    struct Case {
        bbs::WriteRequest write;
        std::string request;
        std::string uploads;
        std::string temp;
    } cases[] = {
        {bbs::GeneralWrite("hello", body, "", false), "W|1|2|0|hello||0|veskwrite.tmp|N|", "1|" + body + "|",
         body},
        {bbs::GeneralWrite("hello", body, "/up/pic.jpg", true),
         "W|1|2|0|hello||0|veskwrite.tmp|Y|W|1|1|0|pic.jpg|1|/up/pic.jpg|", "2|" + body + "|/up/pic.jpg|",
         body},
        {bbs::ApplicationWrite("t", body, "Seoul", "Kim", "02-1"),
         "W|2|0|t|veskwrite.tmp|type|Seoul|Kim|02-1|", "1|" + body + "|", ""},
        {bbs::AddressedWrite("t", body, "ALL"), "W|2|0|t|" + body + "|type|ALL|", "1|" + body + "|", ""},
        {bbs::QnaWrite("t", body, kQuestion, "77"), "W|2|0|[" + kQuestion + "] t|" + body + "|type|-1|",
         "1|" + body + "|", ""},
        {bbs::QnaWrite("t", body, kAnswer, "77"), "W|2|0|t|" + body + "|type|77|", "1|" + body + "|", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.write.request, c.request);
        EXPECT_EQ(c.write.uploads, c.uploads);
        EXPECT_EQ(c.write.tempFile, c.temp);
    }
    // The title is cut to 500 bytes without halving a character.
    std::string title = "a";
    // The single leading byte puts the two-byte characters at odd offsets: 1 + 2 * 249 = 499, so a
    // plain cut at 500 would keep only the first half of the 250th character.
    for (int i = 0; i < 300; ++i) {
        title += "\xB0\xA1";
    }
    const std::string sent = bbs::AddressedWrite(title, body, "ALL").request;
    // "W|2|0|" fills the first six bytes, so the title runs from offset 6 to the next bar.
    const std::string cut = sent.substr(6, sent.find('|', 6) - 6);
    EXPECT_EQ(cut.size(), 499u);
}

TEST(ReplyColumns, KeyAndWriterFromTheHeadings) {
    EXPECT_EQ(bbs::FindReplyColumns({kNumber, kTitle, kWriter}).keyColumn, 0);
    EXPECT_EQ(bbs::FindReplyColumns({kNumber, kTitle, kWriter}).writerColumn, 2);
    // The key column is found by its heading, wherever it stands, and "NO" serves as well as the
    // Korean word. "ID" is not taken for the writer, which gives -1.
    EXPECT_EQ(bbs::FindReplyColumns({kTitle, "NO", "ID"}).keyColumn, 1);
    EXPECT_EQ(bbs::FindReplyColumns({kTitle, "NO", "ID"}).writerColumn, -1);
}

TEST(TextButtons, EachKindHidesItsButtons) {
    EXPECT_EQ(bbs::HiddenTextButtons(bbs::kTextBoard).size(), 16u);
    EXPECT_EQ(bbs::HiddenTextButtons(bbs::kOpinionBoard),
              (std::vector<int>{4, 5, 10, 11, 12, 13, 15, 16, 18}));
    // These four kinds share one list: that of the opinion board with buttons 7 and 8 added.
    for (const int kind : {12, 14, 15, 16}) {
        EXPECT_EQ(bbs::HiddenTextButtons(kind), (std::vector<int>{4, 5, 7, 8, 10, 11, 12, 13, 15, 16, 18}));
    }
    EXPECT_TRUE(bbs::HiddenTextButtons(5).empty());
}

TEST(WriteRules, FieldsTitlesAndDates) {
    // The bar separates the fields of a record, so one inside a title would shift every field
    // after it.
    for (const char* bad : {"a|b", "a\rb", "a\nb", "a\x04"}) {
        EXPECT_FALSE(writedlg::FieldAllowed(bad)) << bad;
    }
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end at "a" and be allowed.
    EXPECT_FALSE(writedlg::FieldAllowed(std::string("a\0b", 3)));
    // Bytes of a Korean character are negative where char is signed, so the check must not take
    // them for control characters.
    EXPECT_TRUE(writedlg::FieldAllowed("\xB0\xA1 ok"));

    EXPECT_TRUE(writedlg::TitleBlank("  "));
    EXPECT_FALSE(writedlg::TitleBlank(" a"));
    EXPECT_EQ(writedlg::ApplyClubRule("  " + kClub + "word"), "word");
    // Tabs and carriage returns are skipped before the mark just like spaces, but a space after
    // the mark stays. A mark that does not lead the title is left alone.
    EXPECT_EQ(writedlg::ApplyClubRule("\t\r" + kClub + " x"), " x");
    EXPECT_EQ(writedlg::ApplyClubRule("word" + kClub), "word" + kClub);

    EXPECT_TRUE(writedlg::EndDateValid("19990131"));
    // In turn: seven digits, eight characters with slashes among them, nine digits, and eight
    // letters.
    for (const char* bad : {"1999013", "1999/1/3", "199901311", "abcdefgh"}) {
        EXPECT_FALSE(writedlg::EndDateValid(bad)) << bad;
    }
}

TEST(WriteRules, AttachmentKindsFiltersAndDrops) {
    EXPECT_FALSE(writedlg::KindsAllowAttachment("ALL|"));
    EXPECT_FALSE(writedlg::KindsAllowAttachment(""));
    EXPECT_TRUE(writedlg::KindsAllowAttachment("RA|"));
    // The filter is made of description and pattern pairs with one more bar to close it. The
    // unknown kind X adds no pair, and a list with nothing but unknown kinds gives the same filter
    // as an empty one.
    EXPECT_EQ(writedlg::AttachmentFilter("JPG|ALL|X|"),
              "\xC0\xCC\xB9\xCC\xC1\xF6\xC6\xC4\xC0\xCF (*.JPG)|*.JPG|\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF "
              "(*.*)|*.*||");
    EXPECT_EQ(writedlg::AttachmentFilter("X|"), writedlg::AttachmentFilter(""));

    // The extension is compared with the granted kinds without regard to case.
    EXPECT_TRUE(writedlg::DropAttaches("/a/pic.jpg", "JPG|"));
    EXPECT_FALSE(writedlg::DropAttaches("/a/pic.jpg", "RA|"));
    EXPECT_TRUE(writedlg::DropAttaches("/a/voice.ra", "RA|"));

    EXPECT_EQ(writedlg::ClassifyPdsDrop("/a/READ.txt"), writedlg::PdsDrop::Text);
    EXPECT_EQ(writedlg::ClassifyPdsDrop("/a/pack.arj"), writedlg::PdsDrop::Data);
    EXPECT_EQ(writedlg::ClassifyPdsDrop("/a/noext"), writedlg::PdsDrop::Ask);
}

TEST(WriteRules, InitialBodyFromTheHeadAndTailSettings) {
    // Head and tail alone: around an empty body, the caret after the head line.
    auto body = writedlg::ComposeInitialBody({"Hi", "Bye", 1, 0}, false, "");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text, "Hi \r\n \r\nBye");
    // "Hi", the added space and CR LF make five bytes, so typing starts on the blank line between
    // head and tail.
    EXPECT_EQ(body->caret, 5u);
    // Quoting on reply with head and tail.
    body = writedlg::ComposeInitialBody({"Hi", "Bye", 1, 1}, true, ">q\r\n");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text, "Hi \r\n>q\r\n \r\n \r\n \r\n \r\nBye");
    // Quoting alone, and nothing at all.
    EXPECT_EQ(writedlg::ComposeInitialBody({"Hi", "Bye", 0, 1}, true, ">q")->text, ">q");
    // No value is returned here, which a caller can tell from an empty body.
    EXPECT_FALSE(writedlg::ComposeInitialBody({"Hi", "Bye", 0, 0}, true, ">q"));
    // CR LF counts as one line end, a lone LF or CR as one each, and a text that closes with a
    // line end yields a last empty line.
    EXPECT_EQ(writedlg::SplitLines("a\r\nb\nc\r"), (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(WriteRules, BodyAndPanicFolders) {
    const std::string folder = writedlg::PrivateBodyFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(writedlg::PrivateBodyFolder(), folder) << "made once per process";
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must let the owner alone into the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(writedlg::BodyFilePath(), folder + "/veskwrite.tmp");

    EXPECT_EQ(writedlg::PanicFolder("/r/DOWN", "/x/BIN"), "/r/DOWN");
    // Without a folder of its own, the result is DOWN beside the program folder: "/r/BIN" gives
    // "/r/DOWN".
    EXPECT_EQ(writedlg::PanicFolder("", "/r/BIN"), "/r/DOWN");
    // Relative paths and the root give an empty string, so callers must check for it before
    // building a path.
    EXPECT_EQ(writedlg::PanicFolder("DOWN", "BIN"), "");
    EXPECT_EQ(writedlg::PanicFolder("/", "/BIN"), "");

    EXPECT_EQ(writedlg::PathInsideFolder("/r/DOWN", "a.txt"), "/r/DOWN/a.txt");
    EXPECT_EQ(writedlg::PathInsideFolder("/r/DOWN", "/else/a.txt"), "/else/a.txt");
    EXPECT_FALSE(writedlg::PathInsideFolder("/r/DOWN", "../a.txt"));
    // The path is judged as a whole: one step down and two up ends in "/r", outside the folder.
    EXPECT_FALSE(writedlg::PathInsideFolder("/r/DOWN", "sub/../../a.txt"));
    EXPECT_FALSE(writedlg::PathInsideFolder("", "a.txt"));

    TempFolder temp;
    const std::string file = (temp.path() / "b.txt").string();
    ASSERT_TRUE(writedlg::WriteLinesFile(file, {"one", "", "\xB0\xA1"}));
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "one\r\n\r\n\xB0\xA1\r\n");
    // On Linux this device can be opened but fails writes for lack of space, so the result has to
    // reflect the writing and not just the opening.
    EXPECT_FALSE(writedlg::WriteLinesFile("/dev/full", {"x"}));
}

TEST(KeepText, CaptureCopyAndQuoteTexts) {
    EXPECT_EQ(listbase::RowText({"30", "\xB0\xA1", "kim"}, "\n"), "30 \xB0\xA1 kim \n");
    EXPECT_EQ(listbase::RowText({"1"}, "\r\n"), "1 \r\n");
    // The mark goes directly before the line, whose own leading space separates the two. With the
    // flag set, lines end in a space and LF instead of CR LF.
    EXPECT_EQ(listbase::GatherLines({" a", " b"}, false, '>'), "> a\r\n> b\r\n");
    EXPECT_EQ(listbase::GatherLines({" a"}, true, 0), " a \n");
    // The header's CR LF ends become a space and LF like those of the body, and one more blank
    // line closes the item after the body's empty one.
    EXPECT_EQ(listbase::CapturedItem("Subj\r\nFrom\r\n", {" x", ""}), "Subj \nFrom \n x \n \n \n");
    EXPECT_EQ(listbase::CaptureFileName(1998, 7, 5), "19980705.txt");
    // A long line is kept whole.
    const std::string longLine(3000, 'z');
    EXPECT_EQ(listbase::GatherLines({longLine}, false, 0).size(), 3002u);
}

// The numbers run downwards. Printing starts at the first row whose number is not above the larger
// bound and stops after the first row not above the smaller one: 28 to 25 starts at 27 (row 2) and
// stops at 25 (row 4).
TEST(KeepText, PrintRangesAreLookedUpByNumber) {
    const std::vector<int> numbers{30, 29, 27, 26, 25, 24};
    struct Case {
        int first, second;
        std::vector<int> rows;
    } cases[] = {
        {30, 26, {0, 1, 2, 3}}, {26, 30, {0, 1, 2, 3}}, // either order
        {28, 25, {2, 3, 4}},                            // 28 was deleted: the first row below it
        {25, 10, {4, 5}},                               // the list ends first
        {29, 29, {1}},          {100, 99, {0}},         // the first row below the range ends it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listbase::PrintRangeRows(numbers, c.first, c.second), c.rows) << c.first << "-" << c.second;
    }
    EXPECT_TRUE(listbase::PrintRangeRows({}, 5, 1).empty());
}

} // namespace
