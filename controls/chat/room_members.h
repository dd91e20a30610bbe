// room_members.h: CChatRoomMembers, the participants that one row of a room list keeps: pairs of
// nickname and member ID in the host's order.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CChatRoomMembers {
public:
    virtual ~CChatRoomMembers() = default;

    void Add(std::string nickname, std::string id) {
        pairs_.emplace_back(std::move(nickname), std::move(id));
    }
    int GetCount() const { return static_cast<int>(pairs_.size()); }
    // False for an index outside the pairs.
    bool Get(int i, std::string& nickname, std::string& id) const {
        if (i < 0 || i >= GetCount()) {
            return false;
        }
        nickname = pairs_[static_cast<std::size_t>(i)].first;
        id = pairs_[static_cast<std::size_t>(i)].second;
        return true;
    }
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};
