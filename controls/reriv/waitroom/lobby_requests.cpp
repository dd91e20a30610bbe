// lobby_requests.cpp: the requests of the find, search, command menu and game request commands.
#include "controls/reriv/waitroom/lobby_requests.h"

#include "controls/reriv/waitroom/request_fields.h"

#include <initializer_list>

namespace reriv {

namespace {

// Builds the '|' request texts and pairs each with its tag. Every builder picks a branch by kind
// or code, passes typed fields through Usable and joins them with Record. An empty or refused
// field and an unknown kind or code both give nullopt, so the caller has one case to test before
// sending. Nothing is sent or remembered here.
bool Usable(std::string_view field) {
    return !field.empty() && IsSafeRequestField(field);
}

// Ends every field with '|', the last one too, so {"W", "12"} becomes "W|12|", the same shape as
// the fixed texts below. It checks nothing itself; typed fields must have passed Usable first.
std::string Record(std::initializer_list<std::string_view> fields) {
    std::string text;
    for (std::string_view field : fields) {
        text.append(field);
        text.push_back('|');
    }
    return text;
}

} // namespace

// Kinds 1 and 4 build the same text, and only the tag (13 or 16) tells their answers apart. The
// fixed kinds ignore typed, and kind 5 falls to the default and builds nothing.
std::optional<LobbyRequest> FindRoomRequest(int kind, std::string_view typed) {
    switch (kind) {
    case 1:
        return Usable(typed) ? std::optional(LobbyRequest{Record({"W", typed}), 13}) : std::nullopt;
    case 2:
        return LobbyRequest{"W|MY|", 14};
    case 3:
        return LobbyRequest{"W|O|", 15};
    case 4:
        return Usable(typed) ? std::optional(LobbyRequest{Record({"W", typed}), 16}) : std::nullopt;
    case 6:
        return LobbyRequest{"W|0|", 18};
    default:
        return std::nullopt;
    }
}

std::optional<LobbyRequest> SearchRequest(int kind, std::string_view typed) {
    switch (kind) {
    case 1:
        return Usable(typed) ? std::optional(LobbyRequest{Record({"U", typed}), 35}) : std::nullopt;
    case 2:
        return LobbyRequest{"A|", 36};
    case 3:
        return Usable(typed) ? std::optional(LobbyRequest{Record({"A", typed}), 63}) : std::nullopt;
    case 4:
        return Usable(typed) ? std::optional(LobbyRequest{Record({"PF", typed}), 55}) : std::nullopt;
    case 5:
        return LobbyRequest{"USE|", 38};
    case 6:
        return LobbyRequest{"MAIL|", 39};
    case 7:
        return LobbyRequest{"V|", 40};
    default:
        return std::nullopt;
    }
}

std::optional<LobbyRequest> CommandMenuRequest(int code, const CommandFields& f) {
    const auto with = [](std::string text, int tag) {
        return std::optional(LobbyRequest{std::move(text), tag});
    };
    switch (code) {
    case 1:
        return Usable(f.text) ? with(Record({"N", f.text}), 22) : std::nullopt;
    case 3:
        // The order of the tests matters: action 0 wins whatever the direction is, then direction
        // 1, and only the remaining case needs a typed text.
        if (f.action == 0) {
            return with("EX|", 23);
        }
        if (f.direction == 1) {
            return with("EX|R|", 23);
        }
        return Usable(f.text) ? with(Record({"EX", f.text}), 23) : std::nullopt;
    case 4:
        // With action 0 the direction is not read; otherwise direction 0 gives "Y" and any other
        // value "N".
        return with(f.action == 0 ? "ME|" : f.direction == 0 ? "ME|Y|" : "ME|N|", 24);
    case 5:
        if (f.action == 1) {
            return with("O|R|", 26);
        }
        return Usable(f.text) ? with(Record({"O", "S", f.text}), 26) : std::nullopt;
    case 6:
        return with(f.action == 0 ? "E|" : "NE|", 28);
    case 7:
        return Usable(f.text) && Usable(f.text2) ? with(Record({"ADD", f.text, f.text2}), 30) : std::nullopt;
    case 8:
        if (f.action == 0) {
            return with("T|O|", 31);
        }
        return Usable(f.text) ? with(Record({"T", "K", f.text}), 31) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<LobbyRequest> GameRequest(const GameRequestFields& f) {
    // Kind 2 is replaced by the handicap text before the loop, so an empty handicap is refused by
    // the same check as the other fields.
    const std::string kind = f.gameKind == 2 ? f.handicap : std::to_string(f.gameKind);
    for (std::string_view field : {std::string_view(f.opponent), std::string_view(f.timeLimit),
                                   std::string_view(f.byoyomi), std::string_view(kind)}) {
        if (!Usable(field)) {
            return std::nullopt;
        }
    }
    if (f.gameKind < 0 || f.gameKind > 2) {
        return std::nullopt;
    }
    // With opponent "abc", time "30", byoyomi "3", kind 0 and stone choice 0, all passing the
    // check, the text is "BP|abc|30|3|19|0|2|". Any stone choice other than 0 goes as "1".
    return LobbyRequest{
        Record({"BP", f.opponent, f.timeLimit, f.byoyomi, "19", kind, f.stoneChoice == 0 ? "2" : "1"}), 10};
}

} // namespace reriv
