// room_member_table.cpp: loading a room row, the marks, members coming, going and renamed.
#include "controls/reriv/lobbychat/room_member_table.h"

#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"

#include <algorithm>
#include <cstdlib>

namespace reriv {

namespace {

// Keeps the people of one game room in parallel vectors, one position per member, and gives each a
// small number called a mark. Load fills the vectors from a '|' record, AddMember appends, and
// RemoveMember erases the same position everywhere, so an index found by ID or nickname fits them
// all. The exception is states_, which Load alone fills and which can therefore be shorter.
// markTable_ mirrors the marks by position, with -1 for a free slot.
constexpr std::size_t kFieldBytes = 256;
constexpr std::size_t kEntryBytes = 25;

std::string Field(std::string_view record, int index) {
    std::string out;
    chatcommon::GetField(record, index, '|', out, kFieldBytes);
    return out;
}

} // namespace

void CRoomMemberTable::Load(std::string_view record, CChatSession& session) {
    record = chatcommon::UpToNul(record);
    number_ =
        static_cast<int>(std::clamp(std::strtol(Field(record, 0).c_str(), nullptr, 10), -99999L, 99999L));
    public_ = Field(record, 1) == reriv_ui::kPublic;
    const long promised = std::strtol(Field(record, 2).c_str(), nullptr, 10);
    grade_ = Field(record, 3);
    state_ = Field(record, 4);
    const std::string members = Field(record, 5);
    // Stops at the promised count, at ten members or at the first entry GetField does not deliver,
    // whichever comes first. An empty or non-numeric count reads as 0 and loads nobody.
    for (int i = 0; i < promised && Count() < kMaxMembers; ++i) {
        std::string entry;
        if (chatcommon::GetField(members, i, ',', entry, kEntryBytes) != 1) {
            break;
        }
        std::string nickname, id, state, letter;
        session.ParseMemberEntry(entry, nickname, id, state, letter);
        nicknames_.push_back(nickname);
        ids_.push_back(id);
        states_.push_back(state);
        letters_.push_back(letter);
        // The nickname must be pushed first, because FirstFreeMark searches as many slots as
        // Count() reports. The first member of an empty table would otherwise get kNoMark instead
        // of 0.
        marks_.push_back(FirstFreeMark());
    }
}

int CRoomMemberTable::FirstFreeMark() {
    // The position about to be filled is the last of the table's members.
    const int count = Count();
    for (int i = 0; i < count && i < static_cast<int>(markTable_.size()); ++i) {
        if (markTable_[static_cast<std::size_t>(i)] == -1) {
            markTable_[static_cast<std::size_t>(i)] = i % 10;
            return i % 10;
        }
    }
    return kNoMark;
}

bool CRoomMemberTable::GetMember(int index, Member& out) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    // AddMember stores no state, so the index can lie past the end of states_. Loaded members stay
    // in front of added ones, which keeps the existing states aligned.
    if (i < states_.size() && states_[i] == "P)") {
        letters_[i].assign(1, 'Y');
    }
    out = {nicknames_[i], ids_[i], letters_[i], marks_[i]};
    return true;
}

void CRoomMemberTable::GetIdAndNickname(int index, std::string& id, std::string& nickname) const {
    if (index < 0 || index >= Count()) {
        id.clear();
        nickname.clear();
        return;
    }
    id = ids_[static_cast<std::size_t>(index)];
    nickname = nicknames_[static_cast<std::size_t>(index)];
}

void CRoomMemberTable::AddMember(const std::string& nickname, const std::string& id,
                                 const std::string& letter) {
    if (Count() >= kMaxMembers) {
        return;
    }
    // Finds the lowest mark nobody holds by walking a sorted copy: held marks 3, 0, 1 sort to 0,
    // 1, 3, mark climbs to 2 and the 3 ends the walk. With at most nine holders the result stays
    // within 0 to 9.
    std::vector<int> held = marks_;
    std::sort(held.begin(), held.end());
    int mark = 0;
    for (int m : held) {
        if (m == mark) {
            ++mark;
        } else if (m > mark) {
            break;
        }
    }
    // Count() is still the new member's index here; after the nickname is pushed it would be one
    // too high.
    markTable_[static_cast<std::size_t>(Count())] = mark;
    nicknames_.push_back(nickname);
    ids_.push_back(id);
    letters_.push_back(letter);
    marks_.push_back(mark);
}

void CRoomMemberTable::SetNickname(const std::string& id, const std::string& nickname) {
    const int index = FindById(id);
    if (index >= 0) {
        nicknames_[static_cast<std::size_t>(index)] = nickname;
    }
}

void CRoomMemberTable::RemoveMember(const std::string& id) {
    const int index = FindById(id);
    if (index < 0) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    const int count = Count();
    nicknames_.erase(nicknames_.begin() + index);
    ids_.erase(ids_.begin() + index);
    letters_.erase(letters_.begin() + index);
    marks_.erase(marks_.begin() + index);
    if (i < states_.size()) {
        states_.erase(states_.begin() + index);
    }
    // Closes the gap so that each mark stays at its member's position: 0, 1, 2 without index 0
    // becomes 1, 2, -1. The shift leaves the last slot duplicated, so that one is reset as well.
    std::move(markTable_.begin() + index + 1, markTable_.end(), markTable_.begin() + index);
    markTable_[static_cast<std::size_t>(count - 1)] = -1;
    markTable_.back() = -1;
}

int CRoomMemberTable::FindById(std::string_view id) const {
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    return found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin());
}

int CRoomMemberTable::FindByNickname(std::string_view nickname) const {
    const auto found = std::find(nicknames_.begin(), nicknames_.end(), nickname);
    return found == nicknames_.end() ? -1 : static_cast<int>(found - nicknames_.begin());
}

int CRoomMemberTable::MarkOf(std::string_view nickname) const {
    const int index = FindByNickname(nickname);
    return index < 0 ? kNoMark : marks_[static_cast<std::size_t>(index)];
}

} // namespace reriv
