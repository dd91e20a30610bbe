// game_dialog_checks.cpp: the dialogs' checks, compared as the texts they are (a three-digit time
// limit against "180", a two-digit interval against "60").
#include "controls/reriv/waitroom/game_dialog_checks.h"

#include "chatcommon/text_fields.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"

namespace reriv {

namespace {

// Validates dialog input as text, without converting it to numbers, and returns the message to
// show or nullptr. Length tests go with the string comparisons because text order matches number
// order only at equal length. The request check also rewrites its fields once everything has
// passed. The record helpers pick the word a row opens with and set up the list's pages.
bool Unlimited(std::string_view time) {
    return !time.empty() && time.front() == '0';
}

} // namespace

const char* CheckGameRequest(GameRequestFields& f) {
    const std::string& time = f.timeLimit;
    if (time.empty()) {
        return reriv_text::kEnterTimeLimit;
    }
    // "181" fails the comparison, while "90" skips it, being shorter, although "90" > "180" as
    // text. "05" fails because a leading 0 is accepted only as the single character.
    if ((time.size() == 3 && time > "180") || time.size() > 3 || (time.size() > 1 && Unlimited(time))) {
        return reriv_text::kBadTimeLimit;
    }
    if (!Unlimited(time) && f.byoyomi.empty()) {
        return reriv_text::kEnterByoyomi;
    }
    // This also runs for an unlimited time, so the byo-yomi must hold "10" to "60" even then.
    if (f.byoyomi.size() != 2 || f.byoyomi < "10" || f.byoyomi > "60") {
        return reriv_text::kBadTimeLimit;
    }
    if (f.gameKind == 2) {
        if (f.handicap.empty()) {
            return reriv_text::kEnterHandicap;
        }
        if (f.handicap.size() != 1 || f.handicap < "2" || f.handicap > "9") {
            return reriv_text::kBadHandicap;
        }
    }
    if (f.opponent.empty()) {
        return reriv_text::kEnterOpponent;
    }
    if (Unlimited(time)) {
        // assign: GCC 12 takes operator= with a literal here for an overlapping copy.
        f.byoyomi.assign(1, '0');
    }
    return nullptr;
}

const char* CheckReplayInterval(std::string_view interval) {
    if (interval.empty()) {
        return reriv_text::kEnterInterval;
    }
    // "7" passes on its length; compared as text it would exceed "60".
    if (interval.front() == '0' || interval.size() > 2 || (interval.size() == 2 && interval > "60")) {
        return reriv_text::kBadInterval;
    }
    return nullptr;
}

std::optional<std::string> RecordOfRow(std::string_view row) {
    std::string word;
    chatcommon::GetWord(row, 0, word);
    if (word.empty()) {
        return std::nullopt;
    }
    const unsigned char first = static_cast<unsigned char>(word.front());
    if (!((first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z') ||
          (first >= 'a' && first <= 'z'))) {
        return std::nullopt;
    }
    return word;
}

CChatPagedList RecordPages() {
    return CChatPagedList(20, 0, CChatPagedList::Style::Indented);
}

} // namespace reriv
