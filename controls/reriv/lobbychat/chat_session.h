// chat_session.h: the Go lobby's CChatSession: the settings its chat facilities keep between runs
// (quick phrases, own member ID and picture letter, headers and tails, the room-list range and
// destination) in the module's own profile, the folder and speech values asked of the host, the
// toolbar size, the paging window of the room list, and the record side of the lobby's intake:
// the bounded reassembly buffer, the keyword tables and the parsers of member entries,
// profiles and emote lines. The class is the Go module's own (namespace reriv): the chat control has
// one of the same name that behaves otherwise. Texts are CP949. User-interface thread only.
#pragma once

#include "chatcommon/packet_buffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CChatProfile;

namespace reriv {

// What the settings store needs of the lobby window that owns it.
class CChatSessionOwner {
public:
    virtual ~CChatSessionOwner() = default;
    // The host's profile value (EventGetProfileString).
    virtual std::string HostProfileString(const char* section, const char* key, const char* defaultValue) = 0;
    virtual bool IsSmallToolbar() const = 0;
    virtual void SetSmallToolbar(bool small) = 0;
    // Lays out the face shown now (room or waiting room).
    virtual void LayoutCurrentFace() = 0;
    virtual int HorizontalDpi() const = 0;
    virtual void ShowShortNotice(const std::string& text) = 0;
};

class CChatSession {
public:
    static constexpr unsigned kChildId = 551;
    // The reassembly buffer holds at most this much; past it the transfer's records are lost.
    static constexpr std::size_t kMaxPacket = 256 * 1024;

    explicit CChatSession(CChatProfile& profile);
    CChatSession(const CChatSession&) = delete;
    CChatSession& operator=(const CChatSession&) = delete;

    void Create(CChatSessionOwner* owner, unsigned id);

    // The module's own profile.
    bool HasVocabulary() const;
    void WriteDefaultVocabulary();
    // True when "BID" is empty or differs from the host's member number (a new member logged in).
    bool NeedsMemberId();
    void StoreMemberId();
    void LoadVocabulary(std::array<std::string, 10>& phrases) const;
    void LoadMemberInfo(std::string& memberId, std::string& userType) const;
    std::vector<std::string> LoadHeaders() const;
    std::vector<std::string> LoadTails() const;
    bool WriteVocabulary(const std::string& key, const std::string& value);
    bool WriteHead(const std::string& key, const std::string& value);
    bool WriteTail(const std::string& key, const std::string& value);
    bool WriteInfo(const std::string& key, const std::string& value);
    std::string ReadInfo(const std::string& key, const std::string& defaultValue) const;
    int ReadInfoInt(const std::string& key, int defaultValue) const;
    // "V1" .. "V10".
    static std::string ValueKey(int n);

    // Asked of the host.
    std::string GetUpDir() const;
    std::string GetDownDir() const;
    std::string GetImageDir() const;
    std::string GetVoiceDir() const;
    bool UseTTS() const;

    bool IsSmallFonts() const;
    void ToggleToolbarSize();

    // Paging window of the room list: "W|start-end|" requests of the range size.
    void SetRange(const std::string& range) { range_ = range; }
    const std::string& Range() const { return range_; }
    const std::string& RangeStart() const { return start_; }
    const std::string& RangeEnd() const { return end_; }
    void SetRangeStart(const std::string& start) { start_ = start; }
    void SetRangeEnd(const std::string& end) { end_ = end; }
    void ResetRange();
    void UpdateRangeEnd();
    std::string NextRangeRequest();

    // Reassembly buffer. false (and the buffer emptied) when the bytes would pass kMaxPacket.
    bool AppendPacket(const char* data, std::size_t count);
    const char* FindRecord(std::size_t& length) const { return packet_.FindRecord(length); }
    void ConsumeRecord(std::size_t count) { packet_.Consume(count); }
    void ResetPacket() { packet_.Reset(); }
    std::size_t PacketLength() const { return packet_.Length(); }

    // Keyword tables: -1 not in the table, 0 the empty word.
    static int LookupConfKind(std::string_view word);
    static int LookupListKind(std::string_view word);
    static int LookupContentKind(std::string_view word);

    // A room-member entry "nickname... id(state) [letter]"; returns the blanks the nickname spans.
    int ParseMemberEntry(std::string_view entry, std::string& nickname, std::string& id, std::string& state,
                         std::string& letter);
    struct Profile {
        std::string id, name, region, hobby, job, introduction, usage1, usage2;
    };
    static Profile ParseProfile(std::string_view record);
    // The smiley command 1952..1976 of a "☆ a b에게 phrase." line, or 0.
    static int FindEmote(std::string_view line);

    // 'A' + (random mod 20) from the object's seed.
    std::string RandomLetter();
    // Shows the withdrawn-photo notice for nickname and gives a drawn letter.
    std::string PhotoWithdrawn(const std::string& nickname);
    // The speaker of an entry or exit line, the letter drawn from the object's seed when wanted.
    void ParseSpeaker(std::string_view line, std::string& nickname, std::string& id, std::string& letter,
                      bool wantLetter);

private:
    std::string HostValue(const char* section, const char* key, const char* defaultValue) const;
    std::vector<std::string> LoadList(const char* section, const char* countKey) const;

    CChatProfile& profile_;
    CChatSessionOwner* owner_ = nullptr;
    chatcommon::CPacketBuffer packet_;
    std::int32_t seed_ = 0;
    std::string range_ = "100";
    std::string start_ = "1";
    std::string end_ = "100";
};

} // namespace reriv
