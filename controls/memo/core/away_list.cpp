// away_list.cpp: reading and writing the stored away messages.
#include "controls/memo/core/away_list.h"

#include "controls/memo/core/memo_texts.h"

#include <cstdio>

namespace memo {

// Converts between one stored text and a list of title and message pairs, and puts the reply
// prefix before a message. Reading yields at least one entry, since the default fills an empty
// result. Writing escapes nothing, so a list survives the round trip only if no title holds '/'
// and no message holds '|'.
std::vector<AwayMessage> ParseAwayList(std::string_view stored) {
    std::vector<AwayMessage> entries;
    for (std::size_t i = 0; i < kMaxAwayMessages; ++i) {
        const std::size_t slash = stored.find('/');
        const std::string_view title = stored.substr(0, slash);
        // Without a slash the title is the whole rest, and slash + 1 below would wrap to 0.
        if (title.empty() || slash == std::string_view::npos) {
            break;
        }
        stored.remove_prefix(slash + 1);
        const std::size_t bar = stored.find('|');
        // Further slashes belong to the message, and the last entry may lack its '|': "a/b/c"
        // gives title a and message b/c.
        const std::string_view message = stored.substr(0, bar);
        if (message.empty()) {
            break;
        }
        stored.remove_prefix(bar == std::string_view::npos ? stored.size() : bar + 1);
        entries.push_back({std::string(title), std::string(message)});
    }
    if (entries.empty()) {
        entries.push_back({memotext::kAwayDefaultTitle, memotext::kAwayDefaultMessage});
    }
    return entries;
}

std::string FormatAwayList(const std::vector<AwayMessage>& entries) {
    std::string stored;
    for (const AwayMessage& entry : entries) {
        stored += entry.title + "/" + entry.message + "|";
    }
    return stored;
}

bool IsDefaultAwayTitle(std::string_view title) {
    return title == memotext::kAwayDefaultTitle;
}

std::string AwayReply(const AwayMessage& entry) {
    std::string reply = "(\xBA\xCE\xC0\xE7\xC1\xDF)"; // "(부재중)"
    return reply + entry.message;
}

} // namespace memo
