// score_record.h: the score of the problem service: tries and successes of this visit and in
// total, the totals kept per member in the module's profile section "점수\<member number>". A member
// number that could not name a key of its own (a '\' or a control byte in it, or none at all) keeps
// the score for the run only. Widget-free; texts are CP949 bytes.
#pragma once

#include <optional>
#include <string>

class CChatProfile;

namespace tesuji {

// "%d승 %d패 (승률 : %d%%)" from the successes, the failures and the truncated rate; "0승 0패
// (승률 : 0%)" when there were no tries.
std::string ScoreText(int successes, int tries);

// The profile section of a member's totals; nullopt when the number cannot name a key.
std::optional<std::string> ScoreSection(const std::string& memberNumber);

struct ScoreCounters {
    int currentTries = 0;
    int currentSuccesses = 0;
    int totalTries = 0;
    int totalSuccesses = 0;

    void CountTry() {
        ++currentTries;
        ++totalTries;
    }
    void CountSuccess() {
        ++currentSuccesses;
        ++totalSuccesses;
    }
    void Clear() { *this = ScoreCounters(); }
    // The totals of the section "시도" and "성공", 0 when missing or when there is no section.
    void ReadTotals(const CChatProfile& profile, const std::optional<std::string>& section);
    void WriteTotals(CChatProfile& profile, const std::optional<std::string>& section) const;
};

} // namespace tesuji
