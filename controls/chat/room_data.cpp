// room_data.cpp: the room's participants and their icon slots.
#include "controls/chat/room_data.h"

#include "chatcommon/text_util.h"
#include "controls/chat/chat_session.h"
#include "controls/chat/chat_texts.h"

#include <algorithm>

namespace {

// Fields of a room record are shorter than this.
constexpr std::size_t kFieldLimit = 1024;
// A participant entry is at most this long.
constexpr std::size_t kEntryLimit = 25;

} // namespace

// The object starts with an empty participant list, which ParseRoomRecord appends to without
// clearing it first. The chat kind is fixed here because the capacity, the accepted type words and
// the unknown-speaker slot depend on it.
CChatRoomData::CChatRoomData(CChatSession& session, int chatKind) : session_(session), chatKind_(chatKind) {}

void CChatRoomData::ParseRoomRecord(std::string_view record) {
    std::string field;
    CChatSession::GetField(record, 0, '|', field, kFieldLimit);
    roomNumber_ = chatcommon::DecimalValue(field);
    CChatSession::GetField(record, 1, '|', field, kFieldLimit);
    // The two S words count only in chat kind 2. A word that matches neither group makes the room
    // private (2), so an unexpected type is never shown as open.
    const bool isPublic = field == chat_text::kPublic || (chatKind_ == 2 && field == chat_text::kPublicS);
    const bool isKeyword = field == chat_text::kKeyword || (chatKind_ == 2 && field == chat_text::kKeywordS);
    roomType_ = isPublic ? 0 : isKeyword ? 1 : 2;
    CChatSession::GetField(record, 2, '|', field, kFieldLimit);
    const int count = chatcommon::DecimalValue(field);
    CChatSession::GetField(record, 3, '|', owner_, kFieldLimit);
    CChatSession::GetField(record, 4, '|', title_, kFieldLimit);
    std::string people;
    CChatSession::GetField(record, 5, '|', people, kFieldLimit);
    // The record's count is the host's word; the room keeps only the entries that are there, and
    // never more than it can hold.
    for (int i = 0; i < count && GetCount() < Capacity(); ++i) {
        std::string entry;
        CChatSession::GetField(people, i, ',', entry, kEntryLimit);
        // An empty entry ends the list even if count promises more: with a count of 5 and three
        // entries, the loop stops at i = 3.
        if (entry.empty()) {
            break;
        }
        Participant participant;
        session_.SplitUserEntry(entry, participant.nickname, participant.id, participant.letter);
        // Slots follow the position in the record and repeat after ten, so the twelfth entry (i =
        // 11) shares slot 1 with the second.
        participant.slot = i % 10;
        participants_.push_back(std::move(participant));
    }
}

bool CChatRoomData::GetParticipant(int i, std::string& nickname, std::string& id, std::string& letter,
                                   int& slot) const {
    // On a bad index the four outputs keep whatever the caller had in them, so the result must be
    // checked first.
    if (i < 0 || i >= GetCount()) {
        return false;
    }
    const Participant& participant = participants_[static_cast<std::size_t>(i)];
    nickname = participant.nickname;
    id = participant.id;
    letter = participant.letter;
    slot = participant.slot;
    return true;
}

// Looks for the first gap by sorting the slots in use: while slots 0, 1, 2... are all held, the
// sorted value at i equals i, and a larger value means that i is free. Slots 0, 1, 3 give 2,
// because taken[2] is 3. Without a gap the next slot is the head count modulo 10.
int CChatRoomData::NewcomerSlot() const {
    std::vector<int> taken;
    for (const Participant& participant : participants_) {
        taken.push_back(participant.slot);
    }
    std::sort(taken.begin(), taken.end());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (taken[i] > static_cast<int>(i)) {
            return static_cast<int>(i % 10);
        }
    }
    return GetCount() % 10;
}

void CChatRoomData::AddParticipant(const std::string& nickname, const std::string& id,
                                   const std::string& letter) {
    // A full room drops the newcomer silently, and callers get no sign of it.
    if (GetCount() >= Capacity()) {
        return;
    }
    // NewcomerSlot runs before the entry is in the list, so the newcomer's own slot does not count
    // as taken.
    participants_.push_back({nickname, id, letter, NewcomerSlot()});
}

// The ID is the key because the nickname is what changes. The slot stays, so the participant keeps
// the same icon under the new name; an unknown ID is ignored.
void CChatRoomData::RenameParticipant(std::string_view id, const std::string& newNickname) {
    const int index = FindById(id);
    if (index >= 0) {
        participants_[static_cast<std::size_t>(index)].nickname = newNickname;
    }
}

void CChatRoomData::RemoveParticipant(std::string_view id) {
    const int index = FindById(id);
    if (index >= 0) {
        // Later participants move down one index but keep their slots. The freed slot becomes the
        // gap that NewcomerSlot can hand out again.
        participants_.erase(participants_.begin() + index);
    }
}

// The index returned is good only until the next removal; -1 means that nobody has this ID.
int CChatRoomData::FindById(std::string_view id) const {
    for (std::size_t i = 0; i < participants_.size(); ++i) {
        if (participants_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CChatRoomData::FindByNickname(std::string_view nickname) const {
    for (std::size_t i = 0; i < participants_.size(); ++i) {
        if (participants_[i].nickname == nickname) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CChatRoomData::SlotOfNickname(std::string_view nickname) const {
    const int index = FindByNickname(nickname);
    if (index >= 0) {
        return participants_[static_cast<std::size_t>(index)].slot;
    }
    // Participants hold slots 0 to 9, so neither fallback can be mistaken for a participant's
    // slot.
    return chatKind_ == 3 ? 12 : 10;
}
