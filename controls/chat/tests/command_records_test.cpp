// command_records_test.cpp: the requests of the control's commands as tables of choice, fields,
// record and pending request kind; the vote text and answers; the popup size; the picture files.
#include "controls/chat/command_records.h"
#include "controls/chat/notice_texts.h"
#include "controls/chat/picture_paths.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace chat_request;

std::string Text(const std::optional<Request>& request) {
    return request ? request->text : "<none>";
}

// Gives 0 for a refused request; the tables expect no kind of 0, so a refusal cannot pass for a
// match.
int Pending(const std::optional<Request>& request) {
    return request ? request->pending : 0;
}

TEST(CommandRecords, RoomCreationByChatKind) {
    struct Case {
        int chatKind;
        CreateFields fields;
        const char* record;
        int pending;
    };
    // In kinds 0, 2 and 3 the first field picks the letter: 0 gives O, 1 gives K, and in kind 0
    // also 2 gives P. Kind 1 sends K whatever it says. An empty limit becomes 10, or 50 in kind 2,
    // where the flag is sent before it as 1 or 0. Kind 3 cuts the key to four bytes, "abcdef" to
    // "abcd".
    const Case cases[] = {
        {0, {0, "", "fun", "8", true}, "C|O|fun|8|", 10},
        {0, {1, "ab12", "fun", "", true}, "C|K|ab12|fun|10|", 10},
        {0, {2, "zz", "me", "4", true}, "C|P|zz|me|4|", 10},
        {1, {0, "key", "", "", true}, "C|K|key|", 11},
        {2, {0, "", "meet", "", true}, "C|O|meet|1|50|", 9},
        {2, {1, "k", "meet", "12", false}, "C|K|k|meet|0|12|", 9},
        {3, {0, "", "live", "", true}, "C|O|live|10|", 12},
        {3, {1, "abcdef", "live", "6", true}, "C|K|abcd|live|6|", 12},
    };
    for (const Case& c : cases) {
        const auto request = BuildCreateRoom(c.chatKind, c.fields);
        EXPECT_EQ(Text(request), c.record) << c.chatKind;
        EXPECT_EQ(Pending(request), c.pending) << c.record;
    }
    // A title longer than the field is cut on a character boundary; a '|' refuses the record.
    const std::string title = platform::Utf8ToCp949("가나다라마바사아자차카타파하가나다라마바사아");
    EXPECT_EQ(Text(BuildCreateRoom(0, {0, "", title, "5", true})),
              "C|O|" + platform::TruncateDbcs(title, 40) + "|5|");
    // The separator inside a field would shift the fields behind it, so the whole record is
    // refused rather than cleaned. The next line shows the same for a control character.
    EXPECT_FALSE(BuildCreateRoom(0, {0, "", "a|b", "5", true}));
    EXPECT_FALSE(BuildCreateRoom(1, {0, "k\x01", "", "", true}));
}

TEST(CommandRecords, JoinFromTheDialogsOrTheLobby) {
    struct Case {
        int chatKind;
        JoinSource source;
        const char* record;
        int pending;
    };
    // With the first flag set, the number behind it decides: 1 joins the room in the fourth field,
    // 0 asks for GR even though both room fields are filled. With it clear, the third flag chooses
    // between the fourth field and the fifth. In kind 3, having no room number at all also gives
    // GR. GR waits under kind 14, J under 13.
    const Case cases[] = {
        {0, {false, 0, true, "7", "3"}, "J|7|", 13},  {0, {false, 0, false, "", "3"}, "J|3|", 13},
        {3, {true, 1, false, "12", ""}, "J|12|", 13}, {3, {true, 0, false, "12", "5"}, "GR|", 14},
        {3, {false, 0, true, "8", ""}, "J|8|", 13},   {3, {false, 0, false, "", "5"}, "J|5|", 13},
        {3, {false, 0, false, "", ""}, "GR|", 14},
    };
    for (const Case& c : cases) {
        const auto request = BuildJoin(c.chatKind, c.source);
        EXPECT_EQ(Text(request), c.record);
        EXPECT_EQ(Pending(request), c.pending) << c.record;
    }
    // The lobby's text is checked like typed text: "3|W|0" would otherwise add fields to the
    // record.
    EXPECT_FALSE(BuildJoin(0, {false, 0, false, "", "3|W|0"}));
}

TEST(CommandRecords, FindRoomChoices) {
    struct Case {
        int choice;
        const char* text;
        bool audience;
        const char* record;
        int pending;
    };
    // Only choices 1, 4 and 5 send the text. Choice 2 depends on the audience flag: set, it gives
    // the same record and kind 23 as choice 7.
    const Case cases[] = {
        {1, "kim", false, "W|kim|", 17}, {2, "", false, "W|MY|", 18},       {2, "", true, "W|GR|", 23},
        {3, "", false, "W|O|", 19},      {4, "1-10", false, "W|1-10|", 20}, {5, "fun", false, "S|fun|", 21},
        {6, "", false, "W|0|", 22},      {7, "", false, "W|GR|", 23},
    };
    for (const Case& c : cases) {
        const auto request = BuildFindRoom(c.choice, c.text, c.audience);
        EXPECT_EQ(Text(request), c.record) << c.choice;
        EXPECT_EQ(Pending(request), c.pending) << c.choice;
    }
    // Tests both sides of the range 1 to 7, and a negative number.
    for (const int choice : {0, 8, -1}) {
        EXPECT_FALSE(BuildFindRoom(choice, "x", false)) << choice;
    }
}

TEST(CommandRecords, CommandMenuChoices) {
    struct Case {
        int choice;
        CommandFields fields;
        std::string record;
        int pending;
    };
    // The fields are text, second text, flag and number. In choices 3 and 4 a clear flag sends the
    // bare command and ignores the rest. With it set, the number decides: choice 3 sends R for 1
    // and the name for 0, choice 4 sends Y or N. Choice 5 drops the name when the number is 1, and
    // choice 8 maps 0, 1 and 2 to O, K and P. Choice 1 cuts its name to ten bytes.
    const Case cases[] = {
        {1, {"abcdefghijkl", "", true, 0}, "N|abcdefghij|", 33},
        {2, {"new title", "", true, 0}, "REN|new title|", 34},
        {3, {"kim", "", false, 0}, "EX|", 35},
        {3, {"kim", "", true, 1}, "EX|R|", 35},
        {3, {"kim", "", true, 0}, "EX|kim|", 35},
        {4, {"", "", false, 1}, "ME|", 37},
        {4, {"", "", true, 1}, "ME|Y|", 37},
        {4, {"", "", true, 0}, "ME|N|", 37},
        {5, {"lee", "", true, 0}, "O|S|lee|", 39},
        {5, {"lee", "", true, 1}, "O|R|", 39},
        {6, {"", "", true, 1}, "E|", 41},
        {6, {"", "", true, 0}, "NE|", 41},
        {7, {"hi", "waves", true, 0}, "ADD|hi|waves|", 43},
        // The expression dialog's own limits: a 20-byte command, a 60-byte text.
        {7,
         {"abcdefghijklmnopqrstu", std::string(61, 'x'), true, 0},
         "ADD|abcdefghijklmnopqrst|" + std::string(60, 'x') + "|",
         43},
        {8, {"", "", true, 0}, "T|O|", 44},
        {8, {"ky", "", true, 1}, "T|K|ky|", 44},
        {8, {"ky", "", true, 2}, "T|P|ky|", 44},
        {9, {"20", "", true, 0}, "MAX|20|", 45},
        {12, {"why?", "", true, 0}, "SE|why?|", 49},
        // A question keeps the line breaks between its lines.
        {12, {"one\r\ntwo\r\nthree", "", true, 0}, "SE|one\r\ntwo\r\nthree|", 49},
        {13, {}, "VOTE|", 50},
        {14, {"bad", "", true, 0}, "KICK|bad|", 46},
    };
    for (const Case& c : cases) {
        const auto request = BuildCommand(c.choice, c.fields);
        EXPECT_EQ(Text(request), c.record) << c.choice;
        EXPECT_EQ(Pending(request), c.pending) << c.record;
    }
    // Saving on the PC and unknown choices send nothing.
    for (const int choice : {10, 11, 15}) {
        EXPECT_FALSE(BuildCommand(choice, {"file.txt", "", true, 0})) << choice;
    }
    // A line break is refused here, although the question of choice 12 may contain them.
    EXPECT_FALSE(BuildCommand(7, {"hi", "a\nb", true, 0}));
    // Allowing line breaks in a question loosens nothing else: the separator and the tab are still
    // refused.
    EXPECT_FALSE(BuildCommand(12, {"a\r\nb|c", "", true, 0}));
    EXPECT_FALSE(BuildCommand(12, {"a\tb", "", true, 0}));
}

TEST(CommandRecords, InformationSearchAndStopRecords) {
    const std::pair<int, const char*> search[] = {
        {1, "U|kim|"}, {2, "A|"}, {3, "A|kim|"}, {4, "PF|kim|"}, {5, "USE|"},
        {6, "MAIL|"},  {7, "V|"}, {8, "SCAN|"},  {10, "TAIL|"},
    };
    // Runs in step with the table above by index, so a row added to one needs its partner in the
    // other. Choice 9 is in neither, because its record depends on the flag and is tested below.
    const int pending[] = {53, 54, 55, 78, 57, 58, 59, 60, 62};
    for (std::size_t i = 0; i < std::size(search); ++i) {
        const auto request = BuildInfoSearch(search[i].first, "kim", false);
        EXPECT_EQ(Text(request), search[i].second);
        EXPECT_EQ(Pending(request), pending[i]) << search[i].second;
    }
    EXPECT_EQ(Text(BuildInfoSearch(9, "kim", false)), "WE|");
    EXPECT_EQ(Text(BuildInfoSearch(9, "kim", true)), "WE|kim|");
    EXPECT_FALSE(BuildInfoSearch(11, "", false));

    // Only these four choices can be stopped. A stop is the command with an S field, and it waits
    // under a kind of its own, so its answer is not taken for that of the search: 54 for A, 77 for
    // its stop.
    const std::tuple<int, const char*, int> stops[] = {
        {2, "A|S|", 77}, {7, "V|S|", 79}, {8, "SCAN|S|", 80}, {9, "WE|S|", 81}};
    for (const auto& [choice, record, kind] : stops) {
        EXPECT_EQ(Text(BuildStop(choice)), record);
        EXPECT_EQ(Pending(BuildStop(choice)), kind);
    }
    EXPECT_FALSE(BuildStop(1));
    // The picture's position counts from the letter A, so 0 gives A and 10 gives K. Position 20 is
    // refused.
    EXPECT_EQ(Text(BuildPictureChoice(0)), "PP|A|");
    EXPECT_EQ(Text(BuildPictureChoice(10)), "PP|K|");
    EXPECT_FALSE(BuildPictureChoice(20));
}

TEST(NoticeTexts, VoteTextAndAnswers) {
    // The first line is the question. The rest is kept as it stands, line ends included, and the
    // numbers its lines begin with give the range of valid answers.
    const chat_notice::VoteText vote = chat_notice::ParseVoteText("Lunch?\r\n1. rice\r\n2. noodles\r\n");
    EXPECT_EQ(vote.question, "Lunch?");
    EXPECT_EQ(vote.choices, "1. rice\r\n2. noodles\r\n");
    EXPECT_EQ(vote.lowest, 1);
    EXPECT_EQ(vote.highest, 2);
    using chat_notice::VoteAnswer;
    // "1a" has to fail as a whole instead of being read as 1. The eleven digits of the last answer
    // exceed a 32-bit integer and must still count as out of range, not wrap round to a valid
    // choice.
    const std::pair<const char*, VoteAnswer> answers[] = {
        {"1", VoteAnswer::Ok},         {"2", VoteAnswer::Ok},
        {"3", VoteAnswer::OutOfRange}, {"0", VoteAnswer::OutOfRange},
        {"a", VoteAnswer::NotDigits},  {"1a", VoteAnswer::NotDigits},
        {"", VoteAnswer::Empty},       {"99999999999", VoteAnswer::OutOfRange},
    };
    for (const auto& [answer, expected] : answers) {
        EXPECT_EQ(chat_notice::CheckVoteAnswer(vote, answer), expected) << answer;
    }
    // A question without choices, an LF CR line end, choices without numbers.
    EXPECT_EQ(chat_notice::ParseVoteText("only").choices, "");
    // The \n\r after the question counts as one line end, so no empty line is left before "3 x".
    // The range starts at 3, not at 1, because it comes from the numbers themselves.
    const chat_notice::VoteText odd = chat_notice::ParseVoteText("q\n\r3 x\n9 y");
    EXPECT_EQ(odd.choices, "3 x\n9 y");
    EXPECT_EQ(odd.lowest, 3);
    EXPECT_EQ(odd.highest, 9);
    // Choices without leading numbers leave the upper bound at 0.
    EXPECT_EQ(chat_notice::ParseVoteText("q\nx\ny\n").highest, 0);
}

TEST(NoticeTexts, PopupSize) {
    // A missing or unreadable half becomes 0 without spoiling the other: ",7" still gives seven
    // rows. Ten nines come out as nine nines, which fit a 32-bit integer.
    const std::tuple<const char*, int, int> cases[] = {
        {"40,10", 40, 10}, {"5", 5, 0}, {",7", 0, 7}, {"x,y", 0, 0}, {"9999999999,3", 999999999, 3},
        {"", 0, 0}};
    for (const auto& [field, columns, rows] : cases) {
        const chat_notice::PopupSize size = chat_notice::ParsePopupSize(field);
        EXPECT_EQ(size.columns, columns) << field;
        EXPECT_EQ(size.rows, rows) << field;
    }
}

TEST(PicturePaths, LettersPhotosAndActions) {
    TempFolder images;
    TempFolder up;
    const std::string imageDir = images.path().string();
    const std::string upDir = up.path().string();
    // The letters A to J stand for the men's pictures 01 to 10, and K begins again with the
    // women's 01.
    EXPECT_EQ(chat_pictures::PicturePath(imageDir, upDir, "kim", "K"), imageDir + "/WOMAN01.BMP");
    EXPECT_EQ(chat_pictures::PicturePath(imageDir, upDir, "kim", "J"), imageDir + "/MAN10.BMP");
    EXPECT_EQ(chat_pictures::PicturePath(imageDir, upDir, "kim", "A"), imageDir + "/MAN01.BMP");
    // Z asks for the user's own photo. As long as the folder has none, the first picture is used.
    EXPECT_EQ(chat_pictures::PicturePath(imageDir, upDir, "kim", "Z"), imageDir + "/MAN01.BMP");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next lookup, which now finds the photo.
    std::ofstream(up.path() / "kim.jpg") << "x";
    EXPECT_EQ(chat_pictures::PicturePath(imageDir, upDir, "kim", "Z"), upDir + "/kim.jpg");
    // An ID that is no plain name never reaches the photo folder.
    EXPECT_EQ(chat_pictures::PicturePath(imageDir, upDir, "../kim", "Z"), imageDir + "/MAN01.BMP");
    // The picture number is the command minus 1951, written with two digits: 1960 gives 09 and
    // 1961 gives 10. So 1951 itself would be number 0 and has no picture.
    EXPECT_EQ(chat_pictures::ActionPicturePath(imageDir, 1960), imageDir + "/SMILEY09.BMP");
    EXPECT_EQ(chat_pictures::ActionPicturePath(imageDir, 1961), imageDir + "/SMILEY10.BMP");
    EXPECT_EQ(chat_pictures::ActionPicturePath(imageDir, 1951), "");
}

} // namespace
