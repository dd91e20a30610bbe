// room_member_table.h: CRoomMemberTable, the members of the game room the member is in: the
// room's number and texts from its row, and per member the nickname, ID, state, picture letter and
// a mark from 0 to 9 that stays with the member while it is in the room (10 for nobody). At most
// ten members. Widget-free; texts are CP949.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace reriv {

class CChatSession;

class CRoomMemberTable {
public:
    static constexpr unsigned kChildId = 562;
    static constexpr int kMaxMembers = 10;
    static constexpr int kNoMark = 10;

    struct Member {
        std::string nickname;
        std::string id;
        std::string letter;
        int mark = 0;
    };

    // Reads a room row: number, public flag, count, the two texts and the members (at most ten,
    // and no more than the row holds); the parser draws letters for entries without one.
    void Load(std::string_view record, CChatSession& session);
    // Member index as loaded; a member whose state is "P)" is reported (and kept) with letter "Y".
    bool GetMember(int index, Member& out);
    void GetIdAndNickname(int index, std::string& id, std::string& nickname) const;
    void AddMember(const std::string& nickname, const std::string& id, const std::string& letter);
    void SetNickname(const std::string& id, const std::string& nickname);
    void RemoveMember(const std::string& id);
    int FindById(std::string_view id) const;
    int FindByNickname(std::string_view nickname) const;
    int MarkOf(std::string_view nickname) const;

    int Count() const { return static_cast<int>(nicknames_.size()); }
    int RoomNumber() const { return number_; }
    bool IsPublic() const { return public_; }
    const std::string& Grade() const { return grade_; }
    const std::string& State() const { return state_; }

private:
    int FirstFreeMark();

    int number_ = 0;
    bool public_ = false;
    std::string grade_;
    std::string state_;
    std::vector<std::string> nicknames_;
    std::vector<std::string> ids_;
    std::vector<std::string> states_;
    std::vector<std::string> letters_;
    std::vector<int> marks_;
    std::array<int, 50> markTable_ = MakeFreeTable();

    static std::array<int, 50> MakeFreeTable() {
        std::array<int, 50> table{};
        table.fill(-1);
        return table;
    }
};

} // namespace reriv
