// slash_interpreter_test.cpp: every command word of a typed slash line by chat kind and audience,
// with its record and pending kind, dialog, posted command, toolbar action or message, and the
// lines that cannot be commands.
#include "controls/chat/chat_texts.h"
#include "controls/chat/slash_interpreter.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

using chat_slash::Interpret;
using chat_slash::SlashContext;
using chat_slash::SlashEffect;
using chat_slash::SlashStep;

constexpr SlashContext kGeneral{0, 0, false};
constexpr SlashContext kQuiet{1, 0, false};
// The second value separates the two club contexts. With 1, ADD and WE are accepted; with 0 both
// are refused, while MAX and REN still work.
constexpr SlashContext kClub{2, 1, false};
constexpr SlashContext kClubOther{2, 0, false};
constexpr SlashContext kLive{3, 0, false};
// Shares chat kind 3 with kLive and differs only in the audience flag, so a row that differs
// between the two tests that flag alone.
constexpr SlashContext kAudience{3, 0, true};

// One typed line with the full step expected from it. A row may leave out trailing values, but
// Check still compares them, so an omitted one asserts an empty text or a zero.
struct Case {
    const char* line;
    SlashContext context;
    SlashEffect effect;
    const char* text = ""; // record or chat text
    int pending = 0;
    int number = 0; // code, dialog, choice or button
    const char* argument = "";
};

void Check(const Case& c) {
    // All rows fail at the same lines below, so the trace names the typed line, the chat kind and
    // the audience flag.
    SCOPED_TRACE(std::string(c.line) + " in kind " + std::to_string(c.context.chatKind) +
                 (c.context.audience ? " (audience)" : ""));
    // Five members of the step are compared here. The second argument and liveGeneral are not, and
    // have their own checks in a later test.
    const SlashStep step = Interpret(c.line, c.context);
    EXPECT_EQ(step.effect, c.effect);
    EXPECT_EQ(step.text, c.text);
    EXPECT_EQ(step.pending, c.pending);
    EXPECT_EQ(step.number, c.number);
    EXPECT_EQ(step.argument, c.argument);
}

// Runs the interpreter alone, without a control or host: a line and a context go in and a step
// comes out. The same line is repeated under several contexts where the answer depends on them, as
// with "/w gr": choice 7 in kLive, but NotAllowed in kAudience and kGeneral.
TEST(SlashInterpreter, EveryWordGivesItsRecordDialogOrCommand) {
    using E = SlashEffect;
    // A row can be traced word by word. For "/t k abcdef" in kLive the word becomes T, the mode K,
    // and the third word is cut to four bytes, giving "T|K|abcd|" with pending kind 44. Without
    // the third word, dialog 1837 opens with "k" passed along. A mode the word does not know, as
    // in "/t z", opens the same dialog with no argument. Simple steps carry a code in number and
    // leave text and pending empty.
    const Case cases[] = {
        // Lines without a command word do nothing.
        {"/", kGeneral, E::None},
        {"/  , ,", kGeneral, E::None},
        {"/,/ ", kLive, E::None},
        // A: a line with an argument is chat text; alone it lists all users.
        {"/a kim", kGeneral, E::ChatText, "/a kim"},
        {"/a", kAudience, E::PostInfoSearch, "", 0, 2},
        // ADD.
        {"/add hi hello", kGeneral, E::Record, "ADD|hi|hello|", 43},
        {"/add hi", kClub, E::CommandDialog, "", 0, 1834, "hi"},
        {"/add", kGeneral, E::CommandDialog, "", 0, 1834},
        {"/add hi hello", kClubOther, E::NotAllowed},
        {"/add hi hello", kLive, E::NotAllowed},
        // C.
        {"/c abcdef", kQuiet, E::Record, "C|K|abcd|", 11},
        {"/c", kQuiet, E::CreateRoom},
        {"/c k", kGeneral, E::CreateRoom, "", 0, 0, "k"},
        // E and NE.
        {"/e", kLive, E::Simple, "", 0, 41},
        {"/ne", kGeneral, E::Simple, "", 0, 42},
        {"/e", kAudience, E::NotAllowed},
        {"/ne", kAudience, E::NotAllowed},
        // EX.
        {"/ex r", kGeneral, E::Simple, "", 0, 36},
        {"/ex abcdefghij", kLive, E::Simple, "", 0, 35, "abcdefgh"},
        {"/ex", kGeneral, E::CommandDialog, "", 0, 1841},
        {"/ex kim", kClub, E::NotAllowed},
        {"/ex kim", kAudience, E::NotAllowed},
        // GR.
        {"/gr", kLive, E::Record, "GR|", 14},
        {"/gr", kAudience, E::NotAllowed},
        {"/gr", kGeneral, E::NotAllowed},
        // H.
        {"/h n", kGeneral, E::ChatText, "/h n"},
        {"/h", kQuiet, E::ToolbarButton, "", 0, 33311},
        // I.
        {"/i abcdefghij", kGeneral, E::Simple, "", 0, 15, "abcdefgh"},
        {"/i", kGeneral, E::ToolbarButton, "", 0, 33304},
        {"/i kim", kAudience, E::NotAllowed},
        // J.
        {"/j 12", kQuiet, E::Record, "J|12|", 13},
        {"/j", kGeneral, E::JoinRoom},
        // KICK.
        {"/kick kim", kGeneral, E::Simple, "", 0, 46, "kim"},
        {"/kick", kGeneral, E::CommandDialog, "", 0, 1838},
        {"/kick kim", kAudience, E::NotAllowed},
        // MAIL, USE.
        {"/mail", kAudience, E::PostInfoSearch, "", 0, 6},
        {"/use", kQuiet, E::PostInfoSearch, "", 0, 5},
        // MAX.
        {"/max 30", kClubOther, E::Record, "MAX|30|", 45},
        {"/max", kLive, E::CommandDialog, "", 0, 1836},
        {"/max 30", kQuiet, E::NotAllowed},
        {"/max 30", kAudience, E::NotAllowed},
        // ME.
        {"/me y", kGeneral, E::Simple, "", 0, 37},
        {"/ME N", kGeneral, E::Simple, "", 0, 38},
        {"/me yes", kGeneral, E::CommandDialog, "", 0, 1833},
        {"/me", kGeneral, E::CommandDialog, "", 0, 1833},
        // N: the word is upper-cased, the argument is not and is cut to ten bytes.
        {"/n abc", kGeneral, E::Record, "N|abc|", 33, 0, "abc"},
        {"/n abcdefghijkl", kAudience, E::Record, "N|abcdefghij|", 33, 0, "abcdefghij"},
        {"/n", kGeneral, E::CommandDialog, "", 0, 1832},
        // O.
        {"/o s", kGeneral, E::CommandDialog, "", 0, 1840, "s"},
        {"/o s kim", kGeneral, E::Simple, "", 0, 39, "kim"},
        {"/o r", kGeneral, E::Simple, "", 0, 40},
        {"/o", kGeneral, E::CommandDialog, "", 0, 1840},
        {"/o x", kGeneral, E::CommandDialog, "", 0, 1840},
        {"/o", kAudience, E::WrongForm},
        {"/o s kim", kAudience, E::WrongForm},
        // PF and U.
        {"/pf abcdefghij", kAudience, E::Simple, "", 0, 56, "abcdefgh"},
        {"/pf", kGeneral, E::SearchDialog, "", 0, 1852},
        {"/u nick", kGeneral, E::Simple, "", 0, 53, "nick"},
        {"/u", kGeneral, E::SearchDialog, "", 0, 1855},
        {"/u nick", kAudience, E::NotAllowed},
        // REN.
        {"/ren", kClubOther, E::CommandDialog, "", 0, 1835},
        {"/ren", kQuiet, E::NotAllowed},
        {"/ren", kAudience, E::NotAllowed},
        // S.
        {"/s", kGeneral, E::FindRoomMenu, "", 0, 1825},
        {"/s title", kQuiet, E::NotAllowed},
        // SCAN, TAIL, V, VOTE.
        {"/scan", kLive, E::PostInfoSearch, "", 0, 8},
        {"/scan", kClub, E::PostInfoSearch, "", 0, 8},
        {"/scan", kGeneral, E::NotAllowed},
        {"/tail", kAudience, E::PostInfoSearch, "", 0, 10},
        {"/tail", kClubOther, E::NotAllowed},
        {"/v", kGeneral, E::PostInfoSearch, "", 0, 7},
        {"/v", kLive, E::NotAllowed},
        {"/vote", kLive, E::PostCommand, "", 0, 13},
        {"/vote", kGeneral, E::NotAllowed},
        // SE.
        {"/se on", kLive, E::ChatText, "/se on"},
        {"/se OFF", kAudience, E::ChatText, "/se OFF"},
        {"/se what", kLive, E::CommandDialog, "", 0, 1843},
        {"/se on", kGeneral, E::NotAllowed},
        // T.
        {"/t", kGeneral, E::CommandDialog, "", 0, 1837},
        {"/t o", kGeneral, E::Record, "T|O|", 44},
        {"/t k abcdef", kLive, E::Record, "T|K|abcd|", 44},
        {"/t k", kGeneral, E::CommandDialog, "", 0, 1837, "k"},
        {"/t p 12", kGeneral, E::Record, "T|P|12|", 44},
        {"/t p 12", kClubOther, E::CommandDialog, "", 0, 1837},
        {"/t z", kGeneral, E::CommandDialog, "", 0, 1837},
        {"/t o", kQuiet, E::NotAllowed},
        {"/t o", kAudience, E::NotAllowed},
        // W.
        {"/w", kGeneral, E::ToolbarButton, "", 0, 33305},
        {"/w 0", kQuiet, E::PostFindRoom, "", 0, 6},
        {"/w my", kGeneral, E::PostFindRoom, "", 0, 2},
        {"/w o", kGeneral, E::PostFindRoom, "", 0, 3},
        {"/w gr", kLive, E::PostFindRoom, "", 0, 7},
        {"/w gr", kAudience, E::NotAllowed},
        {"/w gr", kGeneral, E::NotAllowed},
        {"/w kim", kQuiet, E::NotAllowed},
        {"/w kim", kGeneral, E::Record, "W|kim|", 17},
        {"/w abcdefghij", kGeneral, E::Record, "W|abcdefgh|", 17},
        // WE.
        {"/we", kClub, E::ClubUsers, "WE|", 61},
        {"/we abcdefghij", kClub, E::ClubUsers, "WE|abcdefgh|", 61},
        {"/we", kClubOther, E::NotAllowed},
        // MEMO, TALK, SAVE, END, Q.
        {"/memo abcdefghij", kQuiet, E::Memo, "", 0, 0, "abcdefgh"},
        {"/memo", kGeneral, E::Memo},
        {"/talk", kAudience, E::Talk},
        {"/save", kGeneral, E::Save, "SAVE|"},
        {"/end", kGeneral, E::End, "END|"},
        {"/q", kGeneral, E::Quit, "/q"},
        {"/Q bye", kAudience, E::Quit, "/Q bye"},
        // Words not in the table go out unchanged as chat text.
        {"/x 1 2", kGeneral, E::ChatText, "/x 1 2"},
        {"/nn abc", kGeneral, E::ChatText, "/nn abc"},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST(SlashInterpreter, RoomSearchesOpenTheirTitledDialog) {
    // The hyphen makes this a range search with pending kind 20. A plain word, as in "/w kim", is
    // an ordinary record with pending kind 17 and opens no search dialog.
    SlashStep range = Interpret("/w 1-10", kGeneral);
    EXPECT_EQ(range.effect, SlashEffect::RoomSearch);
    EXPECT_EQ(range.text, "W|1-10|");
    EXPECT_EQ(range.pending, 20);
    // For a room search the argument holds the title of the dialog, not something the user typed.
    EXPECT_EQ(range.argument, chat_text::kSearchRoomRange);

    // Fifty bytes go past the limit for a title search, and the record keeps the first 40.
    const std::string title(50, 'a');
    SlashStep byTitle = Interpret("/s " + title, kLive);
    EXPECT_EQ(byTitle.effect, SlashEffect::RoomSearch);
    EXPECT_EQ(byTitle.text, "S|" + title.substr(0, 40) + "|");
    EXPECT_EQ(byTitle.pending, 21);
    EXPECT_EQ(byTitle.argument, chat_text::kSearchByTitle);
}

TEST(SlashInterpreter, CutsStopOnACharacterBoundaryAndPresetsTakeBothArguments) {
    // Nine ASCII bytes then a Hangul character: the nickname keeps the nine bytes only.
    const std::string nickname = "abcdefghi" + platform::Utf8ToCp949("가");
    SlashStep step = Interpret("/n " + nickname, kGeneral);
    EXPECT_EQ(step.text, "N|abcdefghi|");

    // "secret" is cut to four bytes as the second argument. In kGeneral the line fills in the
    // create dialog, whereas in kQuiet "/c abcdef" becomes a record directly.
    step = Interpret("/c k secret", kGeneral);
    EXPECT_EQ(step.effect, SlashEffect::CreateRoom);
    EXPECT_EQ(step.argument, "k");
    EXPECT_EQ(step.argument2, "secr");

    // The flag needs both conditions: chat kind 3 and a seat outside the audience.
    EXPECT_TRUE(Interpret("/j", kLive).liveGeneral);
    EXPECT_FALSE(Interpret("/j", kAudience).liveGeneral);
    EXPECT_FALSE(Interpret("/j", kGeneral).liveGeneral);
}

// A '|' ends a field in a record, so "/n a|b" would give "N|a|b|", one field more than the
// "N|abc|" of a normal nickname. The list tries each argument position, including both of ADD and
// the second of "/t k" and "/o s". The last two lines show that a tab or another control character
// is refused in the same way.
TEST(SlashInterpreter, ArgumentsThatWouldAddAFieldAreRefused) {
    const char* lines[] = {
        "/n a|b", "/j 1|2",     "/max 3|0",   "/w a|b",  "/w 1-2|3", "/s a|b",    "/t k a|b",
        "/c a|b", "/add a|b c", "/add a b|c", "/ex a|b", "/i a|b",   "/kick a|b", "/o s a|b",
        "/u a|b", "/pf a|b",    "/we a|b",    "/n a\tb", "/n a\x01",
    };
    for (const char* line : lines) {
        // Each line needs a context that accepts its word, so that the refusal can only come from
        // the argument. "/c" builds its record in kQuiet and "/we" is allowed in kClub; the other
        // words in the list are accepted in kGeneral.
        const SlashContext context = std::string_view(line).starts_with("/c")    ? kQuiet
                                     : std::string_view(line).starts_with("/we") ? kClub
                                                                                 : kGeneral;
        SCOPED_TRACE(line);
        EXPECT_EQ(Interpret(line, context).effect, SlashEffect::WrongForm);
    }
    // Chat text keeps what was typed.
    EXPECT_EQ(Interpret("/x a|b", kGeneral).text, "/x a|b");
}

} // namespace
