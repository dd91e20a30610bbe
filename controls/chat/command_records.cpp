// command_records.cpp: building the requests of the chat control's commands.
#include "controls/chat/command_records.h"

#include "platform/text/cp949.h"

#include <initializer_list>

namespace chat_request {
namespace {

// A record made of its fields, each cut to its limit; nothing when one of them cannot travel.
class RecordBuilder {
public:
    // Turns a choice and its fields into a request text whose parts each end in '|', paired with
    // the pending kind for the reply. Records with typed text go through RecordBuilder, which
    // checks and cuts each field; constant ones go through Fixed, and questions through
    // BuildQuestion because they may hold line breaks. The functions keep no state between calls.
    // An unlisted choice in a switch or an unsafe byte in a field gives nullopt, so callers must
    // test the result before using it.
    explicit RecordBuilder(std::string_view head) : text_(head) {}
    RecordBuilder& Add(std::string_view field, std::size_t limit) {
        // The whole field is checked before it is cut, so a '|' beyond the limit also spoils the
        // record.
        if (HasUnsafeByte(field)) {
            bad_ = true;
        }
        // The limit counts bytes: "a" followed by five two-byte Hangul syllables is 11 bytes, and
        // a limit of 10 leaves 9, since half a syllable may not stay.
        text_ += platform::TruncateDbcs(field, limit);
        // An empty field still gets its separator, which keeps the later fields in their places.
        text_ += '|';
        return *this;
    }
    std::optional<Request> Done(int pending) const {
        // One bad field is remembered to the end of the chain, so no partly built record gets out.
        if (bad_) {
            return std::nullopt;
        }
        return Request{text_, pending};
    }

private:
    std::string text_;
    bool bad_ = false;
};

// The question keeps the CR LF pairs between its lines; no other control byte travels.
std::optional<Request> BuildQuestion(std::string_view question) {
    // The check runs on a copy without CR LF pairs, while the text with its pairs is sent. A lone
    // CR or LF stays in the copy and refuses the question.
    if (HasUnsafeByte(WithoutLineBreaks(question))) {
        return std::nullopt;
    }
    return Request{"SE|" + platform::TruncateDbcs(question, kQuestionBytes) + "|", kQuestion};
}

// The text must be a complete record with its closing '|', since nothing is checked or added here.
std::optional<Request> Fixed(const char* text, int pending) {
    return Request{text, pending};
}

std::string OrDefault(const std::string& count, const char* fallback) {
    // Only an empty count takes the fallback; "0" goes out as typed.
    return count.empty() ? std::string(fallback) : count;
}

} // namespace

bool HasUnsafeByte(std::string_view text) {
    for (const char c : text) {
        // The cast matters where char is signed: CP949 lead bytes would be negative there, count
        // as below 0x20 and make all Korean text unsafe. Testing single bytes for '|' works
        // because 0x7C is never the second byte of a CP949 character.
        if (c == '|' || static_cast<unsigned char>(c) < 0x20) {
            return true;
        }
    }
    return false;
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string lines(text);
    // The search goes on from the place of the removed pair, so "a\r\n\r\nb" becomes "ab".
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at)) {
        lines.erase(at, 2);
    }
    return lines;
}

// The kind of chat decides which fields the record has. In kind 0, choice 1 with keyword "ab",
// title "Hi" and no head count gives "C|K|ab|Hi|10|".
std::optional<Request> BuildCreateRoom(int chatKind, const CreateFields& f) {
    switch (chatKind) {
    case 0: {
        const char* heads[] = {"C|O|", "C|K|", "C|P|"};
        // Guards the index into heads, which has three entries.
        if (f.choice < 0 || f.choice > 2) {
            return std::nullopt;
        }
        RecordBuilder record(heads[f.choice]);
        // A public room leaves the keyword field out altogether instead of sending it empty.
        if (f.choice != 0) {
            record.Add(f.keyword, kKeywordBytes);
        }
        return record.Add(f.title, kTitleBytes)
            .Add(OrDefault(f.headCount, "10"), kHeadCountBytes)
            .Done(kCreateGeneral);
    }
    case 1:
        // This kind uses the keyword alone; choice, title and head count are ignored.
        return RecordBuilder("C|K|").Add(f.keyword, kKeywordBytes).Done(kCreateQuiet);
    case 2: {
        // Any choice other than 0 counts as private here.
        RecordBuilder record(f.choice == 0 ? "C|O|" : "C|K|");
        if (f.choice != 0) {
            record.Add(f.keyword, kKeywordBytes);
        }
        // The minutes flag stands between title and head count: a public room "Talk" with minutes
        // and no count gives "C|O|Talk|1|50|".
        return record.Add(f.title, kTitleBytes)
            .Add(f.saveMinutes ? "1" : "0", 1)
            .Add(OrDefault(f.headCount, "50"), kHeadCountBytes)
            .Done(kCreateConference);
    }
    case 3: {
        RecordBuilder record(f.choice == 0 ? "C|O|" : "C|K|");
        if (f.choice != 0) {
            record.Add(f.keyword, kKeywordBytes);
        }
        return record.Add(f.title, kTitleBytes)
            .Add(OrDefault(f.headCount, "10"), kHeadCountBytes)
            .Done(kCreateLive);
    }
    default:
        return std::nullopt;
    }
}

// For kind 3 the live dialog comes first, then the join dialog, then the shared text, where an
// empty text means the audience room.
std::optional<Request> BuildJoin(int chatKind, const JoinSource& s) {
    const auto byNumber = [](std::string_view number) {
        return RecordBuilder("J|").Add(number, kRoomNumberBytes).Done(kJoin);
    };
    if (chatKind == 3) {
        if (s.liveDialogOpen) {
            return s.liveChoice == 1 ? byNumber(s.number) : Fixed("GR|", kJoinAudience);
        }
        if (s.joinDialogOpen) {
            return byNumber(s.number);
        }
        return s.sharedText.empty() ? Fixed("GR|", kJoinAudience) : byNumber(s.sharedText);
    }
    // Outside kind 3 there is no audience fallback: an empty number still gives "J||".
    return byNumber(s.joinDialogOpen ? s.number : s.sharedText);
}

std::optional<Request> BuildFindRoom(int choice, std::string_view text, bool audience) {
    switch (choice) {
    case 1:
        return RecordBuilder("W|").Add(text, kIdBytes).Done(kRoomsOfId);
    case 2:
        // In a live audience this builds the same request as choice 7.
        return audience ? Fixed("W|GR|", kAudienceRoster) : Fixed("W|MY|", kMyRooms);
    case 3:
        return Fixed("W|O|", kPublicRooms);
    case 4:
        // Shares the "W|" head with the ID search of choice 1; the pending kind tells the two
        // replies apart.
        return RecordBuilder("W|").Add(text, kRoomNumberBytes).Done(kRoomRange);
    case 5:
        return RecordBuilder("S|").Add(text, kTitleBytes).Done(kRoomsByTitle);
    case 6:
        return Fixed("W|0|", kWaitingRooms);
    case 7:
        return Fixed("W|GR|", kAudienceRoster);
    default:
        return std::nullopt;
    }
}

std::optional<Request> BuildCommand(int choice, const CommandFields& f) {
    switch (choice) {
    case 1:
        return RecordBuilder("N|").Add(f.text, kNicknameBytes).Done(kNickname);
    case 2:
        return RecordBuilder("REN|").Add(f.text, kTitleBytes).Done(kRoomTitle);
    case 3:
        // With the switch off, mode and text are ignored and a bare "EX|" goes out. With it on,
        // mode 1 gives "EX|R|" and mode 0 with text "abc" gives "EX|abc|".
        if (!f.option) {
            return Fixed("EX|", kRefuse);
        }
        return f.mode == 1 ? Fixed("EX|R|", kRefuse)
                           : RecordBuilder("EX|").Add(f.text, kIdBytes).Done(kRefuse);
    case 4:
        if (!f.option) {
            return Fixed("ME|", kInvitePermission);
        }
        return Fixed(f.mode == 1 ? "ME|Y|" : "ME|N|", kInvitePermission);
    case 5:
        return f.mode == 1 ? Fixed("O|R|", kWhisper)
                           : RecordBuilder("O|S|").Add(f.text, kNicknameBytes).Done(kWhisper);
    case 6:
        return Fixed(f.mode == 1 ? "E|" : "NE|", kEcho);
    case 7:
        return RecordBuilder("ADD|")
            .Add(f.text, kExpressionBytes)
            .Add(f.text2, kExpressionTextBytes)
            .Done(kExpression);
    case 8:
        // Mode 1 with text "ab" gives "T|K|ab|" and mode 2 "T|P|ab|"; other modes open the room
        // and drop the text.
        if (f.mode == 1 || f.mode == 2) {
            return RecordBuilder(f.mode == 1 ? "T|K|" : "T|P|").Add(f.text, kKeywordBytes).Done(kRoomState);
        }
        return Fixed("T|O|", kRoomState);
    case 9:
        return RecordBuilder("MAX|").Add(f.text, kHeadCountBytes).Done(kRoomSize);
    case 12:
        return BuildQuestion(f.text);
    case 13:
        return Fixed("VOTE|", kVote);
    case 14:
        return RecordBuilder("KICK|").Add(f.text, kIdBytes).Done(kKick);
    default:
        return std::nullopt;
    }
}

std::optional<Request> BuildInfoSearch(int choice, std::string_view text, bool withId) {
    switch (choice) {
    case 1:
        return RecordBuilder("U|").Add(text, kNicknameBytes).Done(kNickSearch);
    case 2:
        return Fixed("A|", kAllUsers);
    case 3:
        // The same head as choice 2 with an ID added, so the text alone separates one user from
        // all users.
        return RecordBuilder("A|").Add(text, kIdBytes).Done(kOneUser);
    case 4:
        return RecordBuilder("PF|").Add(text, kIdBytes).Done(kUserInfo);
    case 5:
        return Fixed("USE|", kUsageTime);
    case 6:
        return Fixed("MAIL|", kMailCheck);
    case 7:
        return Fixed("V|", kExpressionList);
    case 8:
        return Fixed("SCAN|", kMinutes);
    case 9:
        return withId ? RecordBuilder("WE|").Add(text, kIdBytes).Done(kClubUsers) : Fixed("WE|", kClubUsers);
    case 10:
        return Fixed("TAIL|", kMinutesTail);
    default:
        return std::nullopt;
    }
}

// The choice numbers are those of BuildInfoSearch, and each record is that search's head with "S|"
// added, as "SCAN|" becomes "SCAN|S|".
std::optional<Request> BuildStop(int choice) {
    switch (choice) {
    case 2:
        return Fixed("A|S|", kStopUsers);
    case 7:
        return Fixed("V|S|", kStopExpressions);
    case 8:
        return Fixed("SCAN|S|", kStopMinutes);
    case 9:
        return Fixed("WE|S|", kStopClub);
    default:
        return std::nullopt;
    }
}

std::optional<Request> BuildPictureChoice(int index) {
    if (index < 0 || index > 19) {
        return std::nullopt;
    }
    // The sum is an int, so it is cast back to one character; index 2 gives "PP|C|" and the last
    // index, 19, gives "PP|T|".
    return Request{std::string("PP|") + static_cast<char>('A' + index) + "|", kPictureChoice};
}

} // namespace chat_request
