// member_profile.h: a member's profile as the host's member-information reply gives it, taken apart
// for the profile pop-up: seven fields (ID, name, job, birthday, join date, region, hobby), the
// self-introduction without line breaks, and one status line (the current menu and whether talks
// are welcome, or the last access time). Texts are CP949 bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace memo {

struct MemberProfile {
    std::array<std::string, 7> fields; // controls 233 to 239
    std::string note;                  // 240: the short-term ID's remark
    std::string introduction;          // 230
    std::string status;                // 242
};

MemberProfile ParseMemberProfile(std::string_view text, bool shortTerm);

} // namespace memo
