// chat_session.cpp: the session's profile values, the values asked of the host, the display
// switches, the picture letters, the packet buffer and the room range.
#include "controls/chat/chat_session.h"

#include "controls/chat/roster_records.h"

#include "chatcommon/chat_profile.h"
#include "chatcommon/picture_letters.h"
#include "chatcommon/text_util.h"
#include "controls/chat/chat_texts.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <cstdlib>
#include <new>

namespace {

// Keeps the chat settings as text values in named profile sections and passes questions about
// folders, speech, display and chat kind to the owner. Numbered values share the keys V1, V2 and
// so on, so phrases, headers and footers differ only in their section. Create must supply the
// owner first; until then the host queries return defaults and the toolbar switch does nothing.
// The room range is held as decimal text and moves forward as requests are built.
constexpr char kChatInfo[] = "CHATINFO";
constexpr char kHeadSection[] = "CHATHEAD";
constexpr char kTailSection[] = "CHATTAIL";
constexpr char kToolbarKey[] = "Software\\Orvane\\LumoWin\\Toolbar Size";
// The ID the host's member number gives is at most this long.
constexpr std::size_t kChatIdLength = 15;

// Range numbers stay far below the limits of int.
long long Number(const std::string& text) {
    return chatcommon::DecimalValue(text);
}

} // namespace

CChatSession::CChatSession(CChatProfile& profile) : profile_(profile) {}

CChatSession::~CChatSession() = default;

// The pointer is kept without taking ownership, so the owner must stay alive while the session can
// still call it.
void CChatSession::Create(CChatSessionOwner* owner, unsigned) {
    owner_ = owner;
}

std::string CChatSession::ValueKey(int n) {
    return "V" + std::to_string(n);
}

bool CChatSession::HasChatId() const {
    return !profile_.GetProfileString(kChatInfo, "ID").empty();
}

// Overwrites both ID and TYPE whatever is stored, so test HasChatId first if an existing identity
// has to survive. An empty member number, or no owner, gives the ID GUEST.
void CChatSession::InitChatInfo() {
    std::string number =
        owner_ ? owner_->HostProfileString("~~CommSetting~~", chat_text::kMemberNumber, "") : std::string();
    const std::string id =
        number.empty() ? std::string("GUEST") : platform::TruncateDbcs(number, kChatIdLength);
    profile_.WriteProfileString(kChatInfo, "ID", id);
    profile_.WriteProfileString(kChatInfo, "TYPE", "A");
}

void CChatSession::LoadChatInfo(std::string& chatId, std::string& pictureLetter) const {
    chatId = profile_.GetProfileString(kChatInfo, "ID");
    pictureLetter = profile_.GetProfileString(kChatInfo, "TYPE");
}

// The section is worked out anew on each call, so a change of chat kind switches which phrases are
// read and written. Without an owner it is CHATVOCA.
std::string CChatSession::PhraseSection() const {
    const bool english = owner_ && owner_->GetChatKind() == 2 && owner_->GetSubKind() == 2;
    return english ? "ENGVOCA" : "CHATVOCA";
}

// Only V1 is looked at: with V1 empty the set counts as missing even if V2 to V10 hold text, and
// WriteDefaultPhrases would replace all ten.
bool CChatSession::HasPhrases() const {
    return !profile_.GetProfileString(PhraseSection(), ValueKey(1)).empty();
}

void CChatSession::WriteDefaultPhrases() {
    const std::string section = PhraseSection();
    const bool english = section == "ENGVOCA";
    for (int n = 1; n <= 10; ++n) {
        // Keys count from 1 and the arrays from 0, so V1 takes entry 0 and V10 entry 9.
        const char* text =
            english ? chat_text::kDefaultEnglishPhrases[n - 1] : chat_text::kDefaultPhrases[n - 1];
        profile_.WriteProfileString(section, ValueKey(n), text);
    }
}

void CChatSession::LoadPhrases(std::array<std::string, 10>& phrases) const {
    const std::string section = PhraseSection();
    for (int n = 1; n <= 10; ++n) {
        // A phrase goes out through the control's 200-byte text: a longer one is cut to fit.
        phrases[static_cast<std::size_t>(n - 1)] =
            chat_roster::FitPhrase(profile_.GetProfileString(section, ValueKey(n)));
    }
}

void CChatSession::WritePhrase(const std::string& key, const std::string& text) {
    profile_.WriteProfileString(PhraseSection(), key, text);
}

void CChatSession::WriteHeaderValue(const std::string& key, const std::string& value) {
    profile_.WriteProfileString(kHeadSection, key, value);
}

void CChatSession::WriteFooterValue(const std::string& key, const std::string& value) {
    profile_.WriteProfileString(kTailSection, key, value);
}

void CChatSession::WriteChatInfo(const std::string& key, const std::string& value) {
    profile_.WriteProfileString(kChatInfo, key, value);
}

std::string CChatSession::ReadChatInfo(const std::string& key, const std::string& defaultValue) const {
    return profile_.GetProfileString(kChatInfo, key, defaultValue);
}

int CChatSession::ReadChatInfoInt(const std::string& key, int defaultValue) const {
    return profile_.GetProfileInt(kChatInfo, key, defaultValue);
}

namespace {

std::vector<std::string> LoadStored(const CChatProfile& profile, const char* section, const char* countKey) {
    const int count = chatcommon::DecimalValue(profile.GetProfileString(section, countKey));
    std::vector<std::string> values;
    // At most ten are ever stored.
    for (int n = 1; n <= count && n <= 10; ++n) {
        // Empty values are kept so that the entry at index n - 1 still belongs to key Vn.
        values.push_back(profile.GetProfileString(section, CChatSession::ValueKey(n)));
    }
    return values;
}

} // namespace

std::vector<std::string> CChatSession::LoadHeaders() const {
    return LoadStored(profile_, kHeadSection, "HEADNUM");
}

std::vector<std::string> CChatSession::LoadFooters() const {
    return LoadStored(profile_, kTailSection, "TAILNUM");
}

std::string CChatSession::GetUpDir() const {
    return owner_ ? owner_->HostProfileString("Path", "UpDir", "") : std::string();
}

std::string CChatSession::GetImageDir() const {
    return owner_ ? owner_->HostProfileString("Path", "ImageDir", "") : std::string();
}

std::string CChatSession::GetVoiceDir() const {
    return owner_ ? owner_->HostProfileString("Path", "VoiceDir", "") : std::string();
}

std::string CChatSession::GetDownDir() const {
    return owner_ ? owner_->HostProfileString("Path", "DownDir", "") : std::string();
}

bool CChatSession::IsTtsEnabled() const {
    const std::string value = owner_ ? owner_->HostProfileString("TTS", "UseTTS", "0M") : std::string("0M");
    // Only the first character decides: "0M" means off, and an empty answer from the host counts
    // as on. With no owner the result is off.
    return value.empty() || value.front() != '0';
}

bool CChatSession::IsNormalDpi() const {
    return !owner_ || owner_->HorizontalDpi() != 120;
}

void CChatSession::ToggleToolbarSize() {
    if (!owner_) {
        return;
    }
    // The flag is flipped before it is saved and before the layout runs, since both depend on the
    // new state.
    owner_->SetSmallToolbar(!owner_->IsSmallToolbar());
    platform::WriteRegistryDword(HKEY_CURRENT_USER, kToolbarKey, "IsSmall", owner_->IsSmallToolbar() ? 1 : 0);
    owner_->LayoutCurrentScreen();
}

std::string CChatSession::RandomLetter() {
    // The seed is the one ParseEntryLine hands to its parser, so both draw on the same generator
    // state.
    return std::string(1, DrawPictureLetter(seed_));
}

void CChatSession::ResetRoomRange() {
    rangeFirst_ = "1";
    rangeLast_ = rangeSize_;
}

void CChatSession::UpdateRoomRangeEnd() {
    // Both ends are inclusive, hence the minus one: first 31 with size 30 ends at 60. SetRangeSize
    // leaves the end as it was, so call this or ResetRoomRange after changing the size.
    rangeLast_ = std::to_string(Number(rangeSize_) + Number(rangeFirst_) - 1);
}

std::string CChatSession::NextRoomRangeRequest() {
    // The text is built before the range moves: from 1-30 this returns "W|1-30|" and leaves 31-60.
    // Each call advances, so a request that is dropped skips its rooms until the range is reset.
    std::string request = "W|" + rangeFirst_ + "-" + rangeLast_ + "|";
    const long long last = Number(rangeLast_);
    // The next start follows the current end, not the old start, so an end set through
    // SetRangeLast carries over: 45 with size 30 leads to 46-75.
    rangeFirst_ = std::to_string(last + 1);
    rangeLast_ = std::to_string(last + Number(rangeSize_));
    return request;
}
