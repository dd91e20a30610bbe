// score_record.cpp: the score text and the per-member totals.
#include "controls/tesuji/score_record.h"

#include "chatcommon/chat_profile.h"
#include "platform/text/cp949.h"

#include <cstdio>

namespace tesuji {

// Failures are not counted anywhere: they are derived here as tries minus successes.
std::string ScoreText(int successes, int tries) {
    char text[96];
    // Keeps the division below from a zero divisor; a negative count read from the profile ends
    // here too.
    if (tries <= 0) {
        std::snprintf(text, sizeof text, "0%s 0%s (%s : 0%%)", platform::Utf8ToCp949("승").c_str(),
                      platform::Utf8ToCp949("패").c_str(), platform::Utf8ToCp949("승률").c_str());
    } else {
        // The cast drops the fraction: 2 successes in 3 tries give 66.6 and show as 66.
        const int rate = static_cast<int>(static_cast<double>(successes) / tries * 100.0);
        std::snprintf(text, sizeof text, "%d%s %d%s (%s : %d%%)", successes,
                      platform::Utf8ToCp949("승").c_str(), tries - successes,
                      platform::Utf8ToCp949("패").c_str(), platform::Utf8ToCp949("승률").c_str(), rate);
    }
    return text;
}

std::optional<std::string> ScoreSection(const std::string& memberNumber) {
    if (memberNumber.empty()) {
        return std::nullopt;
    }
    for (const char c : memberNumber) {
        // Plain char may be signed, and a CP949 byte from 0x80 up would then be negative and
        // wrongly pass as a control byte below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || byte < 0x20 || byte == 0x7F) {
            return std::nullopt;
        }
    }
    return platform::Utf8ToCp949("점수\\") + memberNumber;
}

// Without a section the totals stay as they are, which is 0 in fresh counters.
void ScoreCounters::ReadTotals(const CChatProfile& profile, const std::optional<std::string>& section) {
    if (section) {
        totalTries = profile.GetProfileInt(*section, platform::Utf8ToCp949("시도"), 0);
        totalSuccesses = profile.GetProfileInt(*section, platform::Utf8ToCp949("성공"), 0);
    }
}

// Only the totals are stored; this visit's counts end with the object.
void ScoreCounters::WriteTotals(CChatProfile& profile, const std::optional<std::string>& section) const {
    if (section) {
        profile.WriteProfileInt(*section, platform::Utf8ToCp949("시도"), totalTries);
        profile.WriteProfileInt(*section, platform::Utf8ToCp949("성공"), totalSuccesses);
    }
}

} // namespace tesuji
