// away_list.h: the member's away messages as the messenger stores them ("부재 메세지"): up to 20
// entries, each a title and a one-line message, stored as "title/message|" one after the other,
// with the default entry when nothing is stored. Texts are CP949 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace memo {

inline constexpr std::size_t kMaxAwayMessages = 20;

struct AwayMessage {
    std::string title;
    std::string message;
};

// The stored entries in order; reading stops at an empty title or message; the default entry alone
// when none was read.
std::vector<AwayMessage> ParseAwayList(std::string_view stored);
std::string FormatAwayList(const std::vector<AwayMessage>& entries);
// Whether a title is the default entry's (compared byte for byte).
bool IsDefaultAwayTitle(std::string_view title);
// "(부재중)message".
std::string AwayReply(const AwayMessage& entry);

} // namespace memo
