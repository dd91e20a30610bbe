// buddy_records.cpp: building the tree's requests and taking the host's buddy and memo-group
// replies apart.
#include "controls/memo/buddy/buddy_records.h"

#include "controls/memo/buddy/buddy_texts.h"
#include "controls/memo/core/memo_records.h"
#include "platform/text/cp949.h"

namespace buddy {

namespace {

// Builds the '|'-ended requests of the ID tree and turns reply bodies into structs that own their
// strings. Requests are built only from fields that memo::IsSendableField accepts; otherwise the
// caller gets nothing to send. The parsers cut the body at '|' and '/', fold any reply code to
// upper case and map it to a note, an effect or data, leaving all action to the caller. Note
// formats passed to WithId must contain "%s".
std::string WithId(const char* format, std::string_view id) {
    const std::string_view pattern(format);
    const std::size_t at = pattern.find("%s");
    std::string out(pattern.substr(0, at));
    out += id;
    out += pattern.substr(at + 2);
    return out;
}

// Without the stop character find returns npos, and substr then yields the whole text.
std::string_view UpTo(std::string_view text, char stop) {
    return text.substr(0, text.find(stop));
}

} // namespace

// Empty fields inside the body are kept, so positions hold: "a||b|" gives "a", "" and "b", with
// nothing after the final '|'. The views point into the body, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view body) {
    std::vector<std::string_view> fields;
    while (!body.empty()) {
        const std::size_t bar = body.find('|');
        if (bar == std::string_view::npos) {
            fields.push_back(body);
            break;
        }
        fields.push_back(body.substr(0, bar));
        body.remove_prefix(bar + 1);
    }
    return fields;
}

std::optional<std::string> BuildBuddyRequest(char letter, std::string_view id) {
    if (!memo::IsSendableField(id)) {
        return std::nullopt;
    }
    return std::string("BUDDY|") + letter + '|' + std::string(id) + '|';
}

std::optional<std::string> BuildGroupRequest(std::string_view verb, std::string_view group,
                                             std::string_view id) {
    // The id is checked even when it is empty and only the group is meant.
    if (!memo::IsSendableField(group) || !memo::IsSendableField(id)) {
        return std::nullopt;
    }
    // The '$' marks a group name, the same mark ParseGroupListReply looks for.
    std::string out = std::string(verb) + "|$" + std::string(group) + '|';
    if (!id.empty()) {
        out += std::string(id) + '|';
    }
    return out;
}

std::string RefusesNote(const std::string& id) {
    return WithId(buddytext::kNoteListRefuses, id);
}

// The first field is a code, the rest are entries. "1|kim/O|lee/n|" gives kim as online and lee as
// refusing. U and A end with a note, 0 and a lone "|" with an empty list; an empty body also
// yields no entries.
BuddyListReply ParseBuddyListReply(std::string_view body) {
    BuddyListReply reply;
    if (body == "|") {
        return reply;
    }
    const std::vector<std::string_view> fields = SplitFields(body);
    const std::string code = fields.empty() ? std::string() : platform::AsciiUpper(fields.front());
    if (code == "U") {
        reply.note = buddytext::kNoteListFailed;
    } else if (code == "A") {
        reply.note = buddytext::kNoteNoPermission;
    }
    if (code == "U" || code == "A" || code == "0") {
        return reply;
    }
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const std::string_view id = UpTo(field, '/');
        if (id.empty()) {
            continue;
        }
        // The field cannot be empty here, since its id is not, so back() is valid. The cast to
        // unsigned char is needed because toupper is undefined for negative values, which high
        // bytes can give.
        const char state = static_cast<char>(std::toupper(static_cast<unsigned char>(field.back())));
        reply.entries.push_back({std::string(id), state == 'O', state == 'N'});
    }
    return reply;
}

BuddyInsertReply ParseBuddyInsertReply(std::string_view body) {
    BuddyInsertReply reply;
    if (body.empty()) {
        reply.empty = true;
        return reply;
    }
    const std::size_t bar = body.find('|');
    // Only a bare "A" or "A|" is the refusal. "A/O|" is an answer about the ID "A" and goes on to
    // the split below.
    if ((bar == std::string_view::npos || bar + 1 == body.size()) &&
        platform::AsciiUpper(body.substr(0, bar)) == "A") {
        reply.note = buddytext::kNoteNoPermission;
        reply.effect = BuddyInsertReply::Effect::RemoveNew;
        return reply;
    }
    // The ID comes before the slash and the code after it: "kim/d|" gives the id kim and the code
    // D, thus the registered note and RemoveNew. Without a slash the code is empty and the effect
    // stays Nothing.
    const std::string_view first = UpTo(body, '|');
    const std::size_t slash = first.find('/');
    reply.id = std::string(first.substr(0, slash));
    const std::string code =
        slash == std::string_view::npos ? std::string() : platform::AsciiUpper(first.substr(slash + 1));
    // These four codes share one outcome and differ only in wording; null sends the code on to the
    // branches below.
    const char* note = code == "U"   ? buddytext::kNoteInsertFailed
                       : code == "S" ? buddytext::kNoteSuspended
                       : code == "F" ? buddytext::kNoteNoSuchId
                       : code == "D" ? buddytext::kNoteRegistered
                                     : nullptr;
    if (note) {
        reply.note = WithId(note, reply.id);
        reply.effect = BuddyInsertReply::Effect::RemoveNew;
    } else if (code == "N") {
        reply.note = WithId(buddytext::kNoteInsertRefuses, reply.id);
        // Unlike the failures above, this note comes with Keep, not RemoveNew.
        reply.effect = BuddyInsertReply::Effect::Keep;
    } else if (code == "B") {
        reply.note = buddytext::kNoteSelf;
        reply.effect = BuddyInsertReply::Effect::RemoveNew;
    } else if (code == "O") {
        reply.effect = BuddyInsertReply::Effect::Online;
    }
    return reply;
}

// Five codes give a note; any other code, known or not, counts as success. "M|a|b|" gives the
// profile "a|b|" with shortTerm set: only the first '|' separates, later ones stay in the profile.
MemberInfoReply ParseMemberInfoReply(std::string_view body, const std::string& shownId) {
    MemberInfoReply reply;
    const std::size_t bar = body.find('|');
    const std::string code = platform::AsciiUpper(body.substr(0, bar));
    if (code == "S") {
        reply.note = WithId(buddytext::kNoteInfoSuspended, shownId);
    } else if (code == "F") {
        reply.note = WithId(buddytext::kNoteInfoNoSuchId, shownId);
    } else if (code == "N") {
        reply.note = WithId(buddytext::kNoteInfoHidden, shownId);
    } else if (code == "U") {
        reply.note = buddytext::kNoteInfoFailed;
    } else if (code == "A") {
        reply.note = buddytext::kNoteInfoNoPermission;
    } else {
        reply.profile = bar == std::string_view::npos ? std::string() : std::string(body.substr(bar + 1));
        reply.shortTerm = code == "M";
    }
    return reply;
}

// Each ID joins the group opened last: "$work|kim|lee|$home|" gives work with kim and lee, and
// home with none. A repeated group name opens a second entry; the two are not merged.
std::vector<MemoGroup> ParseGroupListReply(std::string_view body) {
    std::vector<MemoGroup> groups;
    for (const std::string_view field : SplitFields(body)) {
        if (field.empty()) {
            continue;
        }
        if (field.front() == '$') {
            groups.push_back({std::string(field.substr(1)), {}});
        } else if (!groups.empty()) {
            groups.back().ids.emplace_back(field);
        }
    }
    return groups;
}

GroupInsertReply ParseGroupInsertReply(std::string_view body) {
    GroupInsertReply reply;
    const std::size_t bar = body.find('|');
    if (bar == std::string_view::npos) {
        return reply;
    }
    // Here the code comes before the ID, the reverse of the buddy insert reply. "$work|D/kim|"
    // skips the first field and gives the code D and the id kim.
    const std::string_view rest = UpTo(body.substr(bar + 1), '|');
    const std::size_t slash = rest.find('/');
    const std::string code = platform::AsciiUpper(rest.substr(0, slash));
    reply.id = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash + 1));
    const char* note = code == "U"   ? buddytext::kNoteInsertFailed
                       : code == "S" ? buddytext::kNoteSuspended
                       : code == "F" ? buddytext::kNoteNoSuchId
                       : code == "D" ? buddytext::kNoteRegistered
                                     : nullptr;
    if (note) {
        reply.note = WithId(note, reply.id);
        reply.removeNew = true;
    } else if (code == "B") {
        reply.note = buddytext::kNoteSelf;
        reply.removeNew = true;
    }
    // Codes without a branch above, and a body without '|', leave removeNew false and the note
    // empty.
    return reply;
}

} // namespace buddy
