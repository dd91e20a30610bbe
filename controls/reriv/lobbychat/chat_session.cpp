// chat_session.cpp: the Go lobby's settings store, host values, toolbar size and room-list paging.
#include "controls/reriv/lobbychat/chat_session.h"

#include "chatcommon/chat_profile.h"
#include "chatcommon/common_texts.h"
#include "chatcommon/picture_letters.h"
#include "chatcommon/speaker_lines.h"
#include "chatcommon/text_util.h"
#include "controls/reriv/lobby_texts.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <iterator>

namespace reriv {

namespace {

// Passes the lobby's phrases, member info, headers and tails straight through to a CChatProfile,
// without keeping copies, and asks the owner window for folders, speech and the member number by
// way of HostValue. Create supplies that owner; before it, host reads give their defaults. The
// state held here is the room-list window (range_, start_, end_), the reassembly buffer and the
// seed for picture letters. Phrases, headers and tails sit under keys V1, V2 and so on, each group
// in its own section.
constexpr char kVocabulary[] = "CHATVOCA";
constexpr char kInfo[] = "CHATINFO";
constexpr char kHead[] = "CHATHEAD";
constexpr char kTail[] = "CHATTAIL";
constexpr char kToolbarKey[] = "Software\\Orvane\\LumoWin\\Toolbar Size";
// The member ID kept is at most this long.
constexpr std::size_t kMemberIdLength = 14;
// At most this many headers and tails are stored.
constexpr int kMaxListed = 10;

long long Number(const std::string& text) {
    return chatcommon::DecimalValue(text);
}

} // namespace

// Only a reference is kept, so the profile must outlive the session.
CChatSession::CChatSession(CChatProfile& profile) : profile_(profile) {}

void CChatSession::Create(CChatSessionOwner* owner, unsigned) {
    // The pointer is borrowed: the owner must stay valid while the session can still call it. The
    // id parameter is ignored.
    owner_ = owner;
}

std::string CChatSession::ValueKey(int n) {
    return "V" + std::to_string(n);
}

std::string CChatSession::HostValue(const char* section, const char* key, const char* defaultValue) const {
    return owner_ ? owner_->HostProfileString(section, key, defaultValue) : std::string(defaultValue);
}

bool CChatSession::HasVocabulary() const {
    // Only V1 is tested, so an empty first phrase counts as no vocabulary even if later ones are
    // set.
    return !profile_.GetProfileString(kVocabulary, ValueKey(1)).empty();
}

void CChatSession::WriteDefaultVocabulary() {
    for (int i = 0; i < 10; ++i) {
        profile_.WriteProfileString(kVocabulary, ValueKey(i + 1), reriv_text::kDefaultPhrases[i]);
    }
}

bool CChatSession::NeedsMemberId() {
    const std::string stored = profile_.GetProfileString(kInfo, "BID");
    if (stored.empty()) {
        return true;
    }
    const std::string number = HostValue("~~CommSetting~~", reriv_text::kMemberNumber, "");
    // The host's number is cut exactly as StoreMemberId cuts it; otherwise a number over 14 bytes
    // would differ from its stored form each time. An empty host number leaves a stored ID in
    // place.
    return !number.empty() && platform::TruncateDbcs(number, kMemberIdLength) != stored;
}

void CChatSession::StoreMemberId() {
    const std::string number = HostValue("~~CommSetting~~", reriv_text::kMemberNumber, "");
    // GUEST keeps the entry from being empty, so NeedsMemberId gives false until the host reports
    // a number.
    profile_.WriteProfileString(kInfo, "BID",
                                number.empty() ? std::string("GUEST")
                                               : platform::TruncateDbcs(number, kMemberIdLength));
    profile_.WriteProfileString(kInfo, "TYPE", "A");
}

void CChatSession::LoadVocabulary(std::array<std::string, 10>& phrases) const {
    for (int i = 0; i < 10; ++i) {
        phrases[static_cast<std::size_t>(i)] = profile_.GetProfileString(kVocabulary, ValueKey(i + 1));
    }
}

void CChatSession::LoadMemberInfo(std::string& memberId, std::string& userType) const {
    memberId = profile_.GetProfileString(kInfo, "BID");
    userType = profile_.GetProfileString(kInfo, "TYPE");
}

std::vector<std::string> CChatSession::LoadList(const char* section, const char* countKey) const {
    // The stored count is capped at 10. A count of zero or less skips the loop and gives an empty
    // list.
    const int count =
        std::min(chatcommon::DecimalValue(profile_.GetProfileString(section, countKey)), kMaxListed);
    std::vector<std::string> values;
    for (int n = 1; n <= count; ++n) {
        values.push_back(profile_.GetProfileString(section, ValueKey(n)));
    }
    return values;
}

std::vector<std::string> CChatSession::LoadHeaders() const {
    return LoadList(kHead, "HEADNUM");
}

std::vector<std::string> CChatSession::LoadTails() const {
    return LoadList(kTail, "TAILNUM");
}

bool CChatSession::WriteVocabulary(const std::string& key, const std::string& value) {
    return profile_.WriteProfileString(kVocabulary, key, value);
}

bool CChatSession::WriteHead(const std::string& key, const std::string& value) {
    return profile_.WriteProfileString(kHead, key, value);
}

bool CChatSession::WriteTail(const std::string& key, const std::string& value) {
    return profile_.WriteProfileString(kTail, key, value);
}

bool CChatSession::WriteInfo(const std::string& key, const std::string& value) {
    return profile_.WriteProfileString(kInfo, key, value);
}

std::string CChatSession::ReadInfo(const std::string& key, const std::string& defaultValue) const {
    return profile_.GetProfileString(kInfo, key, defaultValue);
}

int CChatSession::ReadInfoInt(const std::string& key, int defaultValue) const {
    return profile_.GetProfileInt(kInfo, key, defaultValue);
}

std::string CChatSession::GetUpDir() const {
    return HostValue("Path", "UpDir", "");
}

std::string CChatSession::GetDownDir() const {
    return HostValue("Path", "DownDir", "");
}

std::string CChatSession::GetImageDir() const {
    return HostValue("Path", "ImageDir", "");
}

std::string CChatSession::GetVoiceDir() const {
    return HostValue("Path", "VoiceDir", "");
}

bool CChatSession::UseTTS() const {
    const std::string value = HostValue("TTS", "UseTTS", "0M");
    // The default "0M" starts with '0' and so means off, also when there is no owner. An empty
    // value from the host means on.
    return value.empty() || value.front() != '0';
}

bool CChatSession::IsSmallFonts() const {
    // Only exactly 120 dpi counts as large fonts; 96 and 144 both give true, as does a missing
    // owner.
    return !owner_ || owner_->HorizontalDpi() != 120;
}

void CChatSession::ToggleToolbarSize() {
    if (!owner_) {
        return;
    }
    owner_->SetSmallToolbar(!owner_->IsSmallToolbar());
    // The value is read back from the owner after the switch, so the registry records the size now
    // in effect. The layout comes last so that it works with the new size.
    platform::WriteRegistryDword(HKEY_CURRENT_USER, kToolbarKey, "IsSmall", owner_->IsSmallToolbar() ? 1 : 0);
    owner_->LayoutCurrentFace();
}

void CChatSession::ResetRange() {
    start_ = "1";
    // The first window ends at the range size itself, since 1 + range - 1 = range; the string can
    // be copied without converting it.
    end_ = range_;
}

void CChatSession::UpdateRangeEnd() {
    // Both ends are inclusive, hence the -1: start 101 with range 50 ends at 150. SetRange and
    // SetRangeStart don't do this themselves.
    end_ = std::to_string(Number(start_) + Number(range_) - 1);
}

std::string CChatSession::NextRangeRequest() {
    // The request is built from the current window before the window moves on. With 1 to 100 and
    // range 100 it returns "W|1-100|" and leaves 101 to 200 for the next call.
    std::string request = "W|" + start_ + "-" + end_ + "|";
    const long long end = Number(end_);
    start_ = std::to_string(end + 1);
    // The new end is counted from the old one, so a range changed in between takes effect from the
    // following window.
    end_ = std::to_string(end + Number(range_));
    return request;
}

bool CChatSession::AppendPacket(const char* data, std::size_t count) {
    // A total of exactly kMaxPacket is still accepted. On failure the whole buffer goes, including
    // earlier records not yet consumed, so the caller can't go on with the partial transfer.
    if (packet_.Length() + count > kMaxPacket || !packet_.Append(data, count)) {
        packet_.Reset();
        return false;
    }
    return true;
}

std::string CChatSession::RandomLetter() {
    return std::string(1, DrawPictureLetter(seed_));
}

void CChatSession::ParseSpeaker(std::string_view line, std::string& nickname, std::string& id,
                                std::string& letter, bool wantLetter) {
    chatcommon::ParseSpeaker(line, nickname, id, letter, wantLetter, seed_);
}

std::string CChatSession::PhotoWithdrawn(const std::string& nickname) {
    if (owner_) {
        owner_->ShowShortNotice(nickname + chatcommon_text::kPhotoWithdrawn);
    }
    // The letter is drawn even without an owner; only the notice is skipped.
    return RandomLetter();
}

} // namespace reriv
