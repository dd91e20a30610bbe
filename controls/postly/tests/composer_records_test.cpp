// composer_records_test.cpp: the writing side's records as tables: the service letter's header and
// upload list, record-safe texts, the sender, the receiver history, body lines and quoting, the
// composer's answers, the forward preset, the refusal request and the address files.
#include "controls/postly/address_file.h"
#include "controls/postly/composer_records.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace postly;

// Tables of inputs go through the writing side's text functions, and the tests compare the results
// byte for byte with the expected records, body files and lists. Each row builds its own input, so
// rows do not depend on one another. Only the address-file test touches the disk: it writes in a
// temporary folder and reads back what the earlier step stored there. Texts outside ASCII are
// spelled as escaped CP949 bytes, so the comparison does not depend on the encoding of the source.
TEST(ComposerRecords, HeaderRecordCarriesTypeNamesAndOptions) {
    struct Case {
        bool html, body;
        std::vector<std::string> attachments;
        SendOptions options;
        const char* expected;
    };
    // The two option sets hold the same password and date and differ only in their ticks. With
    // "all" the record ends in "pw12|12 531||1||||", with "unticked" these places are empty and
    // the flag is 0, so values left behind an unticked option must not reach the host.
    SendOptions all;
    all.secret = true;
    all.password = "pw12";
    all.reserved = true;
    all.date = "12 531";
    all.notify = true;
    SendOptions unticked = all;
    unticked.secret = unticked.reserved = unticked.notify = false;
    const Case cases[] = {
        {false, true, {}, {}, "WMAILH|kim lee|hello|T|P|body.tmp|||||0||||"},
        {false,
         true,
         {"/up/a.bin", "C:\\up\\b.zip"},
         {},
         "WMAILH|kim lee|hello|C|P|body.tmp|a.bin,b.zip||||0||||"},
        {true,
         true,
         {},
         all,
         "WMAILH|kim lee|hello|H|P|body.tmp|R0W4HtmlText.txt,R0W4a.gif,R0W4b.jpg|pw12|12 531||1||||"},
        {true,
         true,
         {"/x/c.doc"},
         unticked,
         "WMAILH|kim lee|hello|I|P|body.tmp|R0W4HtmlText.txt,R0W4a.gif,R0W4b.jpg,c.doc||||0||||"},
        {false, false, {"/x/c.doc"}, {}, "WMAILH|kim lee|hello|B|P||c.doc||||0||||"},
        {false, false, {}, {}, "WMAILH|kim lee|hello||P||||||0||||"},
    };
    for (const Case& c : cases) {
        MailHeader header;
        header.receivers = "kim lee";
        header.subject = "hello";
        header.html = c.html;
        header.hasBody = c.body;
        // Set in every row, also where hasBody is false. The last two rows expect an empty body
        // field, so hasBody decides and not the presence of a path.
        header.bodyFile = "/tmp/x/body.tmp";
        // The order in the names field is the text copy, the inline pictures, then the
        // attachments. The text copy arrives with its prefix in place, while the builder puts
        // "R0W4" before each inline name: "a.gif" becomes "R0W4a.gif". Attachments such as "c.doc"
        // stay bare.
        if (c.html) {
            header.htmlTextCopy = "R0W4HtmlText.txt";
            header.inlineNames = {"a.gif", "b.jpg"};
        }
        header.attachments = c.attachments;
        header.options = c.options;
        EXPECT_EQ(BuildMailHeader(header), c.expected);
    }
    // The count comes first and a bar closes each path, the last one included, so a blank inside a
    // path needs no quoting. An empty list still gives a countable record, "0|".
    EXPECT_EQ(BuildUploadList({"/t/body.tmp", "/u/a b.bin"}), "2|/t/body.tmp|/u/a b.bin|");
    EXPECT_EQ(BuildUploadList({}), "0|");
}

TEST(ComposerRecords, UploadNamesHoldNoSeparators) {
    // A bar would end the field and a comma would split the name list, so both become underscores,
    // as do blanks and tabs. Each byte is replaced by itself: the comma and blank in "report,
    // final" give two underscores. The bytes of two-byte CP949 characters pass unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"plain.txt", "plain.txt"},
        {"my report, final|v2.txt", "my_report__final_v2.txt"},
        {"tab\tname", "tab_name"},
        {"\xBA\xB8\xB0\xED\xBC\xAD \xC3\xD6\xC1\xBE.bin", "\xBA\xB8\xB0\xED\xBC\xAD_\xC3\xD6\xC1\xBE.bin"},
    };
    for (const auto& [name, upload] : cases) {
        EXPECT_EQ(UploadName(name), upload) << name;
    }
}

TEST(ComposerRecords, RecordSafeTextsAndEnglishNames) {
    // Bytes above 0x7F must pass, or Korean text could not be sent. The separator bar and control
    // characters, DEL (0x7F) among them, are refused; an empty text is accepted.
    EXPECT_TRUE(IsRecordSafe("kim lee \xC7\xD1\xB1\xDB"));
    EXPECT_TRUE(IsRecordSafe(""));
    for (const char* bad : {"a|b", "a\nb", "tab\there", "\x7F"}) {
        EXPECT_FALSE(IsRecordSafe(bad)) << bad;
    }
    // BuildSender puts the name between double quotes and the address between angle brackets, so a
    // name holding one of these or a line break would break the sender line apart.
    EXPECT_TRUE(IsEnglishNameValid("Gil-dong Hong"));
    for (const char* bad : {"Hong \"GD\"", "a<b", "a>b", "two\nlines", "cr\r"}) {
        EXPECT_FALSE(IsEnglishNameValid(bad)) << bad;
    }
    EXPECT_EQ(BuildSender("Gil-dong Hong", "lumo01", "veskaro.example"),
              "\"Gil-dong Hong\" <lumo01@veskaro.example>");
}

TEST(ComposerRecords, HistoryKeepsTenEntriesAndCaseDuplicatesOnce) {
    // The typed text goes first in its own spelling. An entry equal to it apart from case is
    // blanked but keeps its place: "KIM" leaves an empty string between "lee" and "park", so code
    // reading the result must expect gaps.
    EXPECT_EQ(HistoryToSave("Kim", {"lee", "KIM", "park"}),
              (std::vector<std::string>{"Kim", "lee", "", "park"}));
    // The typed text already first in the list is written once.
    EXPECT_EQ(HistoryToSave("lee", {"lee", "kim"}), (std::vector<std::string>{"lee", "", "kim"}));
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) {
        twelve.push_back("id" + std::to_string(i));
    }
    // The limit of ten counts the typed text: "new" and id0 to id8 are kept, id9 to id11 drop off
    // the end.
    const std::vector<std::string> saved = HistoryToSave("new", twelve);
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved.front(), "new");
    EXPECT_EQ(saved.back(), "id8");
}

TEST(ComposerRecords, BodyLinesEndInABlankAndAreNeverCut) {
    const std::string longLine(600, 'x');
    // In the body file a blank and CRLF replace each line feed, with or without a carriage return
    // before it, and a last line without one stays open. Quoting closes that line too:
    // "one\r\ntwo" ends in "two" as a body but in ">two \r\n" as a quote. A final line feed adds
    // no further quoted line, yet an empty text still gives one, "> \r\n". The 600-byte line must
    // come through whole.
    const struct {
        std::string text, body, quoted;
    } cases[] = {
        {"one\r\ntwo", "one \r\ntwo", ">one \r\n>two \r\n"},
        {"one\n\nthree\n", "one \r\n \r\nthree \r\n", ">one \r\n> \r\n>three \r\n"},
        {"", "", "> \r\n"},
        {longLine + "\nend", longLine + " \r\nend", ">" + longLine + " \r\n>end \r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BodyFileText(c.text), c.body);
        EXPECT_EQ(QuoteText(c.text), c.quoted);
    }
}

TEST(ComposerRecords, AnswersByKeywordWithTheirStatusFields) {
    // The status sits in field 1 for RID, WMAILH and SNDLET but in field 2 for R and FWM, whose
    // field 1 is passed over. The message is field 2 for RID and SNDLET and field 3 for the others
    // that carry one. A bare WMAILD is still recognised, as a failure, while SNDLET or R without a
    // status counts as no answer.
    const struct {
        std::vector<std::string> fields;
        ComposerReply kind;
        bool ok;
        const char* message;
    } cases[] = {
        {{"RID", "OK"}, ComposerReply::Rid, true, ""},
        {{"rid", "NOK", "no such id"}, ComposerReply::Rid, false, "no such id"},
        {{"WMAILH", "OK", "x", ""}, ComposerReply::MailHeader, true, ""},
        {{"WMAILH", "NOK", "x", "refused"}, ComposerReply::MailHeader, false, "refused"},
        {{"WMAILD"}, ComposerReply::MailData, false, ""},
        {{"SNDLET", "OK", "sent"}, ComposerReply::SendResult, true, "sent"},
        {{"SNDLET", "FAIL", "full"}, ComposerReply::SendResult, false, "full"},
        {{"R", "7", "OK"}, ComposerReply::ReplyStart, true, ""},
        {{"R", "7", "NOK", "gone"}, ComposerReply::ReplyStart, false, "gone"},
        {{"FWM", "7", "GO"}, ComposerReply::ReplyStep, true, ""},
        {{"FWM", "7", "NOK", "no"}, ComposerReply::ReplyStep, false, "no"},
        // Missing status fields: nothing.
        {{"SNDLET"}, ComposerReply::None, false, ""},
        {{"R", "7"}, ComposerReply::None, false, ""},
        {{"WHAT", "OK"}, ComposerReply::None, false, ""},
        {{}, ComposerReply::None, false, ""},
    };
    for (const auto& c : cases) {
        const ComposerAnswer answer = ReadComposerAnswer(c.fields);
        // The last row has no fields, so the failure label must not index field 0 unconditionally.
        EXPECT_EQ(answer.kind, c.kind) << (c.fields.empty() ? "" : c.fields[0]);
        EXPECT_EQ(answer.ok, c.ok) << (c.fields.empty() ? "" : c.fields[0]);
        EXPECT_EQ(answer.message, c.message);
    }
}

TEST(ComposerRecords, ForwardPresetAndRefusalNumbers) {
    EXPECT_EQ(ForwardSubject(true, "kim", "hello"), "FW:kim:hello");
    EXPECT_EQ(ForwardSubject(false, "", "hello"), "hello");
    // With 40 as the highest number, 0 and 999 are dropped silently and 40 itself is kept: "0,5,
    // 40" gives "5 40 ", each number followed by a blank. A character other than a digit, comma or
    // blank refuses the whole text, which differs from the empty result for an empty text.
    const struct {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"12,999", "12 "}, {"12 13 ", "12 13 "},    {"0,5, 40", "5 40 "},
        {"", ""},          {"12;13", std::nullopt}, {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalNumbers(c.text, 40), c.expected) << c.text;
    }
}

TEST(AddressFile, RoundTripLongAndBlankLinesAndNames) {
    TempFolder folder;
    const auto file = GroupFile(folder.path(), "friends");
    ASSERT_TRUE(WriteAddressFile(file, {"kim", "lee"}));
    // Read raw and in binary, because ReadAddressFile strips the line ends and so could not show
    // that CRLF was written.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kim\r\nlee\r\n");
    EXPECT_EQ(ReadAddressFile(file), (std::vector<std::string>{"kim", "lee"}));

    // Reading takes at most 99 bytes at a time, so the 150-byte line comes back as two entries of
    // 99 and 51. Outer blanks are trimmed and lines left empty are skipped.
    const std::string longId(150, 'a');
    std::ofstream(folder.path() / "LONG.adr", std::ios::binary) << "  park  \r\n\r\n   \n"
                                                                << longId << "\nend";
    EXPECT_EQ(ReadAddressFile(folder.path() / "LONG.adr"),
              (std::vector<std::string>{"park", std::string(99, 'a'), std::string(51, 'a'), "end"}));
    EXPECT_TRUE(ReadAddressFile(folder.path() / "missing.ADR").empty());
    // Group names come without their extension and in byte order, which puts the capital "LONG"
    // before "friends".
    EXPECT_EQ(GroupNames(folder.path()), (std::vector<std::string>{"LONG", "friends"}));
    // An existing file is found whatever its case, so saving the group "long" reuses "LONG.adr"
    // and does not create a second file beside it.
    EXPECT_EQ(GroupFile(folder.path(), "long"), folder.path() / "LONG.adr");

    EXPECT_TRUE(IsGroupNameValid("\xC4\xA3\xB1\xB8 2"));
    // Separators, wildcards and the other characters listed here cannot be part of a file name on
    // every system. An empty name and one of 41 bytes are refused as well.
    for (const std::string& bad : std::vector<std::string>{"", "a/b", "a\\b", "x:y", "*", "q?", "\"", "<",
                                                           ">", "a|b", std::string(41, 'n')}) {
        EXPECT_FALSE(IsGroupNameValid(bad)) << bad;
    }
    EXPECT_EQ(IdOfInputLine("  kim  and more "), "kim");
    EXPECT_EQ(IdOfInputLine("   "), "");
}

} // namespace
