// slash_interpreter.cpp: the command words of typed slash lines and where each is allowed.
#include "controls/chat/slash_interpreter.h"

#include "chatcommon/text_fields.h"
#include "controls/chat/chat_texts.h"
#include "controls/chat/command_records.h"
#include "controls/chat/slash_records.h"
#include "platform/text/cp949.h"

#include <cctype>

namespace chat_slash {
namespace {

// Decides what a slash line asks for without touching the control. Interpret drops the leading
// byte, takes the command word and up to two arguments, and walks a chain of word tests in which
// the first match returns a SlashStep; a word that matches none sends the line as chat text.
// Permissions come from the chat kind, sub kind and audience flag, tested here or in the helper of
// the command. RecordOf and SimpleOf turn an argument with an unsafe byte into the wrong-form
// step, so a new command with one argument should go through them.
constexpr int kInviteButton = 33304;
constexpr int kFindRoomButton = 33305;
constexpr int kHelpButton = 33311;

// The parsed line. The flags keep the result of GetToken, so branches test whether a word was
// typed, not whether its text is empty. The view of the whole line points into the caller's text
// and is valid only during Interpret; steps copy what they need.
struct Line {
    std::string_view whole;
    std::string arg1;
    std::string arg2;
    bool has1 = false;
    bool has2 = false;
};

bool Is(std::string_view argument, std::string_view word) {
    return platform::EqualsNoCase(argument, word);
}

SlashStep Step(SlashEffect effect) {
    SlashStep step;
    step.effect = effect;
    return step;
}

SlashStep WithText(SlashEffect effect, std::string text, int pending = 0) {
    SlashStep step = Step(effect);
    step.text = std::move(text);
    step.pending = pending;
    return step;
}

SlashStep WithNumber(SlashEffect effect, int number, std::string argument = {}) {
    SlashStep step = Step(effect);
    step.number = number;
    step.argument = std::move(argument);
    return step;
}

// The limit counts bytes, not characters: 8 bytes hold eight ASCII letters or four two-byte
// Hangul. One letter followed by four Hangul is 9 bytes and comes back as 7, since half a
// character is not kept.
std::string Cut(std::string_view argument, std::size_t maxBytes) {
    return platform::TruncateDbcs(argument, maxBytes);
}

// A record with one argument field; an argument that cannot travel in a field gives the
// wrong-form message instead.
SlashStep RecordOf(std::string_view head, std::string_view argument, int pending) {
    // '|' separates fields, so an argument "3|x" after "J|" would read as two fields. The head is
    // a literal with its own separators and is not checked.
    if (chat_request::HasUnsafeByte(argument)) {
        return Step(SlashEffect::WrongForm);
    }
    return WithText(SlashEffect::Record, std::string(head) + std::string(argument) + "|", pending);
}

// The check has to happen here, because BuildCommandRecord later puts the argument into the record
// without testing it.
SlashStep SimpleOf(int code, std::string_view argument) {
    if (chat_request::HasUnsafeByte(argument)) {
        return Step(SlashEffect::WrongForm);
    }
    return WithNumber(SlashEffect::Simple, code, std::string(argument));
}

SlashStep ChatText(const Line& line) {
    return WithText(SlashEffect::ChatText, std::string(line.whole));
}

SlashStep CreateRoom(const Line& line, const SlashContext& context) {
    // The quiet chat sends the creation record straight away when an argument is given: "/c 12345"
    // becomes "C|K|1234|". Other kinds go through the dialog, where the first argument is the mode
    // and the second, cut to 4 bytes, its value.
    if (context.chatKind == 1) {
        return line.has1 ? RecordOf("C|K|", Cut(line.arg1, 4), chat_request::kCreateQuiet)
                         : Step(SlashEffect::CreateRoom);
    }
    SlashStep step = Step(SlashEffect::CreateRoom);
    step.argument = line.arg1;
    step.argument2 = line.has2 ? Cut(line.arg2, 4) : std::string();
    return step;
}

SlashStep Whisper(const Line& line) {
    if (!line.has1) {
        return WithNumber(SlashEffect::CommandDialog, 1840);
    }
    // "/o s kim" gives the simple whisper request with "kim" cut to 10 bytes, while "/o s" opens
    // dialog 1840 preset with the letter. A first word other than S or R opens the dialog with
    // nothing preset.
    if (Is(line.arg1, "S")) {
        return line.has2 ? SimpleOf(kWhisperSet, Cut(line.arg2, 10))
                         : WithNumber(SlashEffect::CommandDialog, 1840, line.arg1);
    }
    if (Is(line.arg1, "R")) {
        return WithNumber(SlashEffect::Simple, kWhisperRelease);
    }
    return WithNumber(SlashEffect::CommandDialog, 1840);
}

SlashStep RoomState(const Line& line, const SlashContext& context) {
    constexpr int kDialog = 1837;
    if (!line.has1) {
        return WithNumber(SlashEffect::CommandDialog, kDialog);
    }
    if (Is(line.arg1, "O")) {
        return WithText(SlashEffect::Record, "T|O|", chat_request::kRoomState);
    }
    const bool keyword = Is(line.arg1, "K");
    // In chat kind 2 the letter P is not accepted as a state, so it falls through to the empty
    // dialog like an unknown word.
    const bool personal = Is(line.arg1, "P") && context.chatKind != 2;
    if (!keyword && !personal) {
        return WithNumber(SlashEffect::CommandDialog, kDialog);
    }
    // A state without its second word opens the dialog preset with the letter typed. With one, "/t
    // k 12345" becomes "T|K|1234|".
    if (!line.has2) {
        return WithNumber(SlashEffect::CommandDialog, kDialog, line.arg1);
    }
    return RecordOf(keyword ? "T|K|" : "T|P|", Cut(line.arg2, 4), chat_request::kRoomState);
}

SlashStep FindRooms(const Line& line, const SlashContext& context) {
    if (!line.has1) {
        return WithNumber(SlashEffect::ToolbarButton, kFindRoomButton);
    }
    // The fixed words are tested before the range and the ID, so "0", "MY", "GR" and "O" are never
    // looked up as user IDs.
    if (line.arg1 == "0") {
        return WithNumber(SlashEffect::PostFindRoom, 6);
    }
    if (Is(line.arg1, "MY")) {
        return WithNumber(SlashEffect::PostFindRoom, 2);
    }
    // In chat kind 1 every argument that gets this far is refused, since the inner test needs kind
    // 3; only a bare "/w", "0" and "MY" work there.
    if (Is(line.arg1, "GR") || context.chatKind == 1) {
        return context.chatKind == 3 && !context.audience ? WithNumber(SlashEffect::PostFindRoom, 7)
                                                          : Step(SlashEffect::NotAllowed);
    }
    if (Is(line.arg1, "O")) {
        return WithNumber(SlashEffect::PostFindRoom, 3);
    }
    // A hyphen anywhere makes the argument a range: "1-10" gives "W|1-10|" uncut. Without one it
    // is an ID, so "kim" gives "W|kim|" with a different pending kind.
    if (line.arg1.find('-') != std::string::npos) {
        SlashStep step = RecordOf("W|", line.arg1, chat_request::kRoomRange);
        // RecordOf may have answered with the wrong-form step. Changing the effect regardless
        // would turn that refusal into a search with empty text.
        if (step.effect == SlashEffect::Record) {
            step.effect = SlashEffect::RoomSearch;
            step.argument = chat_text::kSearchRoomRange;
        }
        return step;
    }
    return RecordOf("W|", Cut(line.arg1, 8), chat_request::kRoomsOfId);
}

SlashStep SearchByTitle(const Line& line) {
    if (!line.has1) {
        return WithNumber(SlashEffect::FindRoomMenu, 1825);
    }
    // Only the first argument word is searched for, cut to 40 bytes. As with a room range, only a
    // successful record becomes a room search, with the argument as the dialog's title.
    SlashStep step = RecordOf("S|", Cut(line.arg1, 40), chat_request::kRoomsByTitle);
    if (step.effect == SlashEffect::Record) {
        step.effect = SlashEffect::RoomSearch;
        step.argument = chat_text::kSearchByTitle;
    }
    return step;
}

SlashStep ClubUsers(const Line& line) {
    const std::string id = Cut(line.arg1, 8);
    if (chat_request::HasUnsafeByte(id)) {
        return Step(SlashEffect::WrongForm);
    }
    // Without an ID the record is "WE|" alone, with no empty field after it; with "kim" it is
    // "WE|kim|".
    return WithText(SlashEffect::ClubUsers, line.has1 ? "WE|" + id + "|" : "WE|", chat_request::kClubUsers);
}

} // namespace

SlashStep Interpret(std::string_view whole, const SlashContext& context) {
    // The first byte is dropped without being looked at, so the caller must pass only lines that
    // begin with '/'. A lone "/" has no word and ends as None.
    const std::string_view body = whole.empty() ? whole : whole.substr(1);
    std::string word;
    if (!chatcommon::GetToken(body, 0, word)) {
        return Step(SlashEffect::None);
    }
    for (char& c : word) {
        // The cast to unsigned char matters: CP949 lead bytes are negative in a signed char, and
        // std::toupper is undefined for such values. Only the command word is raised; the
        // arguments keep their case.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    Line line;
    line.whole = whole;
    line.has1 = chatcommon::GetToken(body, 1, line.arg1);
    line.has2 = chatcommon::GetToken(body, 2, line.arg2);

    const int kind = context.chatKind;
    // The audience flag counts only in chat kind 3, so a flag left set in another kind restricts
    // nothing.
    const bool audience = context.audience && kind == 3;
    const bool clubRoom = kind == 2 && context.subKind == 1;
    const bool roomOwnerKinds = kind == 0 || kind == 2 || (kind == 3 && !audience);
    // Both arguments are evaluated before the call, so the step is built even when it is refused.
    // That costs only a discarded value, because building a step has no side effects; keep it that
    // way in the helpers.
    const auto allowed = [](bool ok, SlashStep step) { return ok ? step : Step(SlashEffect::NotAllowed); };
    const auto dialog = [](int number, std::string argument = {}) {
        return WithNumber(SlashEffect::CommandDialog, number, std::move(argument));
    };

    if (word == "A") {
        // With an argument the untouched line, slash included, goes out as chat text; only the
        // bare word opens the information search.
        return line.has1 ? ChatText(line) : WithNumber(SlashEffect::PostInfoSearch, 2);
    }
    if (word == "ADD") {
        if (kind != 0 && !clubRoom) {
            return Step(SlashEffect::NotAllowed);
        }
        if (!line.has2) {
            return dialog(1834, line.arg1);
        }
        // This record has two argument fields, so it cannot use RecordOf and checks both itself.
        // "/add a b" gives "ADD|a|b|"; with one word missing the dialog opens instead, preset with
        // the first if there is one.
        if (chat_request::HasUnsafeByte(line.arg1) || chat_request::HasUnsafeByte(line.arg2)) {
            return Step(SlashEffect::WrongForm);
        }
        return WithText(SlashEffect::Record, "ADD|" + line.arg1 + "|" + line.arg2 + "|",
                        chat_request::kExpression);
    }
    if (word == "C") {
        return CreateRoom(line, context);
    }
    if (word == "E") {
        return allowed(!audience, WithNumber(SlashEffect::Simple, kEcho));
    }
    if (word == "EX") {
        if (kind != 0 && !(kind == 3 && !audience)) {
            return Step(SlashEffect::NotAllowed);
        }
        if (!line.has1) {
            return dialog(1841);
        }
        const std::string id = Cut(line.arg1, 8);
        // R in either case means release and is never taken as an ID, so "/ex r" carries no
        // argument while "/ex kim" refuses "kim".
        return Is(id, "R") ? WithNumber(SlashEffect::Simple, kRefuseRelease) : SimpleOf(kRefuse, id);
    }
    if (word == "GR") {
        return allowed(kind == 3 && !audience,
                       WithText(SlashEffect::Record, "GR|", chat_request::kJoinAudience));
    }
    if (word == "H") {
        return line.has1 ? ChatText(line) : WithNumber(SlashEffect::ToolbarButton, kHelpButton);
    }
    if (word == "I") {
        if (audience) {
            return Step(SlashEffect::NotAllowed);
        }
        return line.has1 ? SimpleOf(kInvite, Cut(line.arg1, 8))
                         : WithNumber(SlashEffect::ToolbarButton, kInviteButton);
    }
    if (word == "J") {
        if (line.has1) {
            // The room argument is passed on uncut and in every chat kind, unlike the IDs of other
            // commands, which are cut to 8 bytes.
            return RecordOf("J|", line.arg1, chat_request::kJoin);
        }
        SlashStep step = Step(SlashEffect::JoinRoom);
        step.liveGeneral = kind == 3 && !audience;
        return step;
    }
    if (word == "KICK") {
        if (audience) {
            return Step(SlashEffect::NotAllowed);
        }
        return line.has1 ? SimpleOf(kKick, Cut(line.arg1, 8)) : dialog(1838);
    }
    if (word == "MAIL") {
        return WithNumber(SlashEffect::PostInfoSearch, 6);
    }
    if (word == "MAX") {
        if (!roomOwnerKinds) {
            return Step(SlashEffect::NotAllowed);
        }
        return line.has1 ? RecordOf("MAX|", line.arg1, chat_request::kRoomSize) : dialog(1836);
    }
    if (word == "ME") {
        if (line.has1 && Is(line.arg1, "Y")) {
            return WithNumber(SlashEffect::Simple, kInviteAllow);
        }
        if (line.has1 && Is(line.arg1, "N")) {
            return WithNumber(SlashEffect::Simple, kInviteDeny);
        }
        return dialog(1833);
    }
    if (word == "N") {
        if (!line.has1) {
            return dialog(1832);
        }
        const std::string nickname = Cut(line.arg1, 10);
        SlashStep step = RecordOf("N|", nickname, chat_request::kNickname);
        // The same cut text goes into the record and into the argument, so the name the control
        // keeps equals the one sent. On a wrong form the argument is set as well, but that effect
        // does not read it.
        step.argument = nickname;
        return step;
    }
    if (word == "NE") {
        return allowed(!audience, WithNumber(SlashEffect::Simple, kEchoRelease));
    }
    if (word == "O") {
        return audience ? Step(SlashEffect::WrongForm) : Whisper(line);
    }
    if (word == "PF") {
        return line.has1 ? SimpleOf(kUserInfo, Cut(line.arg1, 8))
                         : WithNumber(SlashEffect::SearchDialog, 1852);
    }
    if (word == "REN") {
        return allowed(roomOwnerKinds, dialog(1835));
    }
    if (word == "S") {
        return allowed(kind != 1, SearchByTitle(line));
    }
    if (word == "SCAN") {
        return allowed(kind == 3 || clubRoom, WithNumber(SlashEffect::PostInfoSearch, 8));
    }
    if (word == "SE") {
        if (kind != 3) {
            return Step(SlashEffect::NotAllowed);
        }
        // Only ON and OFF, in either case, pass through as chat text; a missing or different word
        // opens dialog 1843.
        return line.has1 && (Is(line.arg1, "ON") || Is(line.arg1, "OFF")) ? ChatText(line) : dialog(1843);
    }
    if (word == "T") {
        return allowed(roomOwnerKinds, RoomState(line, context));
    }
    if (word == "TAIL") {
        return allowed(kind == 3 || clubRoom, WithNumber(SlashEffect::PostInfoSearch, 10));
    }
    if (word == "U") {
        if (audience) {
            return Step(SlashEffect::NotAllowed);
        }
        return line.has1 ? SimpleOf(kNickSearch, Cut(line.arg1, 10))
                         : WithNumber(SlashEffect::SearchDialog, 1855);
    }
    if (word == "USE") {
        return WithNumber(SlashEffect::PostInfoSearch, 5);
    }
    if (word == "V") {
        return allowed(kind == 0 || clubRoom, WithNumber(SlashEffect::PostInfoSearch, 7));
    }
    if (word == "VOTE") {
        return allowed(kind == 3, WithNumber(SlashEffect::PostCommand, 13));
    }
    if (word == "W") {
        return FindRooms(line, context);
    }
    if (word == "WE") {
        return allowed(clubRoom, ClubUsers(line));
    }
    if (word == "MEMO") {
        SlashStep step = Step(SlashEffect::Memo);
        // A missing ID leaves the argument empty, and the memo step is still returned. The ID goes
        // to the control's memo event, not into a field of a record.
        step.argument = Cut(line.arg1, 8);
        return step;
    }
    if (word == "TALK") {
        return Step(SlashEffect::Talk);
    }
    if (word == "SAVE") {
        return WithText(SlashEffect::Save, "SAVE|");
    }
    if (word == "END") {
        return WithText(SlashEffect::End, "END|");
    }
    // Only the exact word Q raises the busy flag; a longer word such as "/quit" falls to the last
    // line and goes out as ordinary chat text.
    if (word == "Q") {
        return WithText(SlashEffect::Quit, std::string(whole));
    }
    return ChatText(line);
}

} // namespace chat_slash
