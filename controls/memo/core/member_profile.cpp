// member_profile.cpp: taking a member-information reply apart.
#include "controls/memo/core/member_profile.h"

#include "platform/text/cp949.h"

namespace memo {
namespace {

// "1개월/3개월 사용 ID"
constexpr char kShortTerm[] = "1\xB0\xB3\xBF\xF9/3\xB0\xB3\xBF\xF9 \xBB\xE7\xBF\xEB ID";
// "현재메뉴 : %s\n대화초대 : "
constexpr char kMenuPrefix[] = "\xC7\xF6\xC0\xE7\xB8\xDE\xB4\xBA : ";
// The leading line break puts the invitation on a second line of the status.
constexpr char kInvitePrefix[] = "\n\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB : ";
// "허용", "거부"
constexpr char kAllowed[] = "\xC7\xE3\xBF\xEB";
constexpr char kRefused[] = "\xB0\xC5\xBA\xCE";
// "전회접속 : %s"
constexpr char kLastAccess[] = "\xC0\xFC\xC8\xB8\xC1\xA2\xBC\xD3 : ";

// Cuts the next field off the front of text. It fails only when nothing is left, so "a||b" has an
// empty middle field, while the bar ending "a|" adds no further field. On failure *field stays as
// it was.
bool TakeField(std::string_view& text, std::string* field) {
    if (text.empty()) {
        return false;
    }
    const std::size_t bar = text.find('|');
    *field = std::string(text.substr(0, bar));
    text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
    return true;
}

} // namespace

// Reads the fields strictly in order. A reply that ends early gives a profile with what was read
// so far, the remaining texts empty and the note kept.
MemberProfile ParseMemberProfile(std::string_view text, bool shortTerm) {
    MemberProfile profile;
    if (shortTerm) {
        profile.note = kShortTerm;
    }
    for (std::string& field : profile.fields) {
        if (!TakeField(text, &field)) {
            return profile;
        }
    }
    if (!TakeField(text, &profile.introduction)) {
        return profile;
    }
    // The breaks are removed with nothing in their place: "a\r\nb" becomes "ab".
    std::erase(profile.introduction, '\r');
    std::erase(profile.introduction, '\n');
    std::string next;
    if (!TakeField(text, &next)) {
        return profile;
    }
    std::string invite;
    // The meaning of the ninth field depends on whether a tenth follows. After the introduction,
    // "x|O" makes x the current menu, while "x" or "x|" makes it the last access time.
    if (TakeField(text, &invite)) {
        const std::string upper = platform::AsciiUpper(invite);
        // An answer other than O or X leaves the invitation line without a word.
        profile.status = kMenuPrefix + next + kInvitePrefix +
                         (upper == "O"   ? kAllowed
                          : upper == "X" ? kRefused
                                         : "");
    } else {
        profile.status = kLastAccess + next;
    }
    return profile;
}

} // namespace memo
