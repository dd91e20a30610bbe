// chat_session.h: CChatSession, the chat control's store of settings and its toolbox for the chat
// protocol's texts: the control's own profile (phrases, headers, footers, chat identity), the
// folders and options asked of the host, the field, word and token extractors and the parsers of
// the host's chat, entry, nickname-change, action and user-information lines, the keyword tables,
// the packet buffer that joins host pieces into records, the picture-letter generator and the
// lobby's room range. Texts are CP949 bytes; every extractor reads a std::string_view and copies
// at most its limit, cut on a character boundary. It handles no window messages, so it is a plain
// object of the control rather than a hidden window. User-interface thread only.
#pragma once

#include "chatcommon/packet_buffer.h"
#include "chatcommon/speaker_lines.h"
#include "chatcommon/text_fields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CChatProfile;
class QFont;

// What the session needs of the control that embeds it.
class CChatSessionOwner {
public:
    virtual ~CChatSessionOwner() = default;
    // 0 general, 1 quiet, 2 conference, 3 live chat; sub-kind 1-10 in kind 2.
    virtual int GetChatKind() const = 0;
    virtual int GetSubKind() const = 0;
    // The host's profile event (EventGetProfileString).
    virtual std::string HostProfileString(const char* section, const char* key, const char* defaultValue) = 0;
    virtual void ShowShortNotice(const std::string& text) = 0;
    virtual bool IsSmallToolbar() const = 0;
    virtual void SetSmallToolbar(bool small) = 0;
    // Lays out the screen shown now (room or lobby).
    virtual void LayoutCurrentScreen() = 0;
    // Horizontal dots per inch of the control's display.
    virtual int HorizontalDpi() const = 0;
};

class CChatSession {
public:
    static constexpr unsigned kControlId = 501;

    // Record kinds of the keyword tables (-1: not in the table, 0: the empty word).
    enum class Table { Conf, Content, List, ListState, Text, Dialog, File, NoticeSubject };

    explicit CChatSession(CChatProfile& profile);
    ~CChatSession();
    CChatSession(const CChatSession&) = delete;
    CChatSession& operator=(const CChatSession&) = delete;

    void Create(CChatSessionOwner* owner, unsigned id);
    CChatSessionOwner* Owner() const { return owner_; }

    // The control's own profile.
    bool HasChatId() const;
    void InitChatInfo();
    void LoadChatInfo(std::string& chatId, std::string& pictureLetter) const;
    // "ENGVOCA" in the English chat (kind 2, sub-kind 2), else "CHATVOCA".
    std::string PhraseSection() const;
    bool HasPhrases() const;
    void WriteDefaultPhrases();
    void LoadPhrases(std::array<std::string, 10>& phrases) const;
    void WritePhrase(const std::string& key, const std::string& text);
    void WriteHeaderValue(const std::string& key, const std::string& value);
    void WriteFooterValue(const std::string& key, const std::string& value);
    void WriteChatInfo(const std::string& key, const std::string& value);
    std::string ReadChatInfo(const std::string& key, const std::string& defaultValue) const;
    int ReadChatInfoInt(const std::string& key, int defaultValue) const;
    // The stored headers (footers): HEADNUM (TAILNUM) values V1.., empty ones included.
    std::vector<std::string> LoadHeaders() const;
    std::vector<std::string> LoadFooters() const;
    // "V1" .. "V10".
    static std::string ValueKey(int n);

    // Asked of the host.
    std::string GetUpDir() const;
    std::string GetImageDir() const;
    std::string GetVoiceDir() const;
    std::string GetDownDir() const;
    bool IsTtsEnabled() const;

    // Display.
    // style 1 italic, 2 bold, 3 underline; height -(points x 96 / 72) pixels, Hangul character set.
    static QFont CreateChatFont(const std::string& faceName, int pointSize, int style);
    bool IsNormalDpi() const;
    void ToggleToolbarSize();

    // Text extraction: the shared routines of chatcommon/text_fields.h.
    static int GetField(std::string_view text, int index, char separator, std::string& out,
                        std::size_t size) {
        return chatcommon::GetField(text, index, separator, out, size);
    }
    static int GetRest(std::string_view text, int index, char separator, std::string& out, std::size_t size) {
        return chatcommon::GetRest(text, index, separator, out, size);
    }
    static std::size_t GetWord(std::string_view text, int n, std::string& out) {
        return chatcommon::GetWord(text, n, out);
    }
    static bool GetToken(std::string_view text, int n, std::string& out) {
        return chatcommon::GetToken(text, n, out);
    }
    static void SplitLastWord(std::string_view text, std::string& head, std::string& last) {
        chatcommon::SplitLastWord(text, head, last);
    }
    void SplitUserEntry(std::string_view entry, std::string& nickname, std::string& id, std::string& letter);
    static std::string GetBracketed(std::string_view text) { return chatcommon::GetBracketed(text); }
    static std::string ConvertNewlines(std::string_view source, bool toCrlf) {
        return chatcommon::ConvertNewlines(source, toCrlf);
    }
    static bool IsShortNotice(std::string_view text) { return chatcommon::IsShortNotice(text); }
    static bool IsAllDigits(std::string_view text) { return chatcommon::IsAllDigits(text); }

    // Host-line parsers.
    static int ParseChatLine(std::string_view line, std::string& nickname, std::string& text) {
        return chatcommon::SplitChatLine(line, nickname, text);
    }
    void ParseEntryLine(std::string_view line, std::string& nickname, std::string& id, std::string& letter,
                        bool withLetter) {
        chatcommon::ParseSpeaker(line, nickname, id, letter, withLetter, seed_);
    }
    static void ParseNickChange(std::string_view line, std::string& newNickname, std::string& id) {
        chatcommon::ParseQuotedNotice(line, newNickname, id);
    }
    static int FindActionCommand(std::string_view line);
    static int ActionCommandOf(std::string_view line);
    struct UserInfo {
        std::string id, name, region, hobby, job, introduction, usage1, usage2;
    };
    UserInfo ParseUserInfo(std::string_view record) const;
    void ReportPhotoWithdrawn(const std::string& nickname, std::string& letter);
    static std::string BuildUserTable(std::string_view text) { return chatcommon::UserListHeader(text); }
    static void IgnoreText(std::string_view, std::size_t) {}

    // Keyword lookups.
    static int LookupKeyword(std::string_view word, int count, const char* const* table) {
        return chatcommon::LookupKeyword(word, count, table);
    }
    static int Lookup(Table table, std::string_view word);
    static int ConfKind(std::string_view word) { return Lookup(Table::Conf, word); }
    static int ContentKind(std::string_view word) { return Lookup(Table::Content, word); }
    static int ListKind(std::string_view word) { return Lookup(Table::List, word); }
    static int ListStateKind(std::string_view word) { return Lookup(Table::ListState, word); }
    static int TextKind(std::string_view word) { return Lookup(Table::Text, word); }
    static int DialogKind(std::string_view word) { return Lookup(Table::Dialog, word); }
    static int FileKind(std::string_view word) { return Lookup(Table::File, word); }
    static int NoticeSubjectKind(std::string_view word) { return Lookup(Table::NoticeSubject, word); }

    // The random picture letter 'A'..'T', from the control's own generator (see
    // chatcommon/picture_letters.h).
    std::string RandomLetter();
    std::int32_t Seed() const { return seed_; }

    // Packet buffer: host pieces joined into NUL-terminated records.
    int AppendPacket(const char* data, std::size_t length) { return packet_.Append(data, length) ? 1 : 0; }
    // The start of the held bytes (null when empty); length = the first record with its NUL, 0
    // while it is incomplete.
    const char* FindRecord(std::size_t& length) const { return packet_.FindRecord(length); }
    int ConsumeRecord(std::size_t count) {
        packet_.Consume(count);
        return 1;
    }
    void ResetPacket() { packet_.Reset(); }
    std::size_t PacketLength() const { return packet_.Length(); }

    // Room range of the lobby's room list: "W|first-last|" requests of the range size.
    void SetRangeSize(const std::string& size) { rangeSize_ = size; }
    const std::string& RangeSize() const { return rangeSize_; }
    const std::string& RangeFirst() const { return rangeFirst_; }
    const std::string& RangeLast() const { return rangeLast_; }
    void SetRangeLast(const std::string& last) { rangeLast_ = last; }
    void ResetRoomRange();
    void UpdateRoomRangeEnd();
    std::string NextRoomRangeRequest();

private:
    CChatProfile& profile_;
    CChatSessionOwner* owner_ = nullptr;
    std::int32_t seed_ = 0;
    chatcommon::CPacketBuffer packet_;
    std::string rangeSize_ = "30";
    std::string rangeFirst_ = "1";
    std::string rangeLast_ = "30";
};
