// room_data.h: CChatRoomData, what the control knows of the room the member is in: number, type,
// owner, title and participants, each with nickname, member ID, picture letter and icon slot. It
// is filled from the host's room record at entry and kept up to date from the entry, exit and
// nickname-change lines; the participant list and the output view read each speaker's slot from
// it. Slots 0 to 9 go so that a newcomer takes the lowest slot no current participant holds. It
// handles no window messages, so it is a plain object the control makes at room entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CChatSession;

class CChatRoomData {
public:
    struct Participant {
        std::string nickname;
        std::string id;
        std::string letter;
        int slot = 0;
    };

    // chatKind decides the room's capacity (50 in kind 2, else 10), the room types and the slot of
    // an unknown speaker.
    CChatRoomData(CChatSession& session, int chatKind);

    // Fills the room from a room record "number|type|count|owner|title|nick id L,nick id L,...|".
    void ParseRoomRecord(std::string_view record);
    bool GetParticipant(int i, std::string& nickname, std::string& id, std::string& letter, int& slot) const;
    void AddParticipant(const std::string& nickname, const std::string& id, const std::string& letter);
    void RenameParticipant(std::string_view id, const std::string& newNickname);
    void RemoveParticipant(std::string_view id);
    int FindById(std::string_view id) const;
    int FindByNickname(std::string_view nickname) const;
    // The participant's slot; 10 for a nickname not in the room (12 in chat kind 3).
    int SlotOfNickname(std::string_view nickname) const;

    int GetRoomNumber() const { return roomNumber_; }
    // 0 public, 1 keyword, 2 private.
    int GetRoomType() const { return roomType_; }
    int GetCount() const { return static_cast<int>(participants_.size()); }
    int Capacity() const { return chatKind_ == 2 ? 50 : 10; }
    const std::string& GetOwnerText() const { return owner_; }
    const std::string& GetTitle() const { return title_; }
    const std::vector<Participant>& Participants() const { return participants_; }

private:
    int NewcomerSlot() const;

    CChatSession& session_;
    int chatKind_;
    int roomNumber_ = 0;
    int roomType_ = 0;
    std::string owner_;
    std::string title_;
    std::vector<Participant> participants_;
};
