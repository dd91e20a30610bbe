// game_dialog_checks.cpp: the dialogs' checks, compared as the texts they are (a three-digit time
// limit against "180", a two-digit interval against "60").
#include "controls/reriv/waitroom/game_dialog_checks.h"

#include "chatcommon/text_fields.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "platform/text/cp949.h"

namespace reriv {

namespace {

constexpr std::size_t kRowLimit = 1023;

bool Unlimited(std::string_view time) {
    return !time.empty() && time.front() == '0';
}

} // namespace

const char* CheckGameRequest(GameRequestFields& f) {
    const std::string& time = f.timeLimit;
    if (time.empty()) {
        return reriv_text::kEnterTimeLimit;
    }
    if ((time.size() == 3 && time > "180") || time.size() > 3 || (time.size() > 1 && Unlimited(time))) {
        return reriv_text::kBadTimeLimit;
    }
    if (!Unlimited(time) && f.byoyomi.empty()) {
        return reriv_text::kEnterByoyomi;
    }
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
        f.byoyomi = "0";
    }
    return nullptr;
}

const char* CheckReplayInterval(std::string_view interval) {
    if (interval.empty()) {
        return reriv_text::kEnterInterval;
    }
    if (interval.front() == '0' || interval.size() > 2 || (interval.size() == 2 && interval > "60")) {
        return reriv_text::kBadInterval;
    }
    return nullptr;
}

std::vector<std::string> RecordRows(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string row = platform::TruncateDbcs(text.substr(0, end), kRowLimit);
        rows.push_back("  " + chatcommon::ConvertNewlines(row, false));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return rows;
}

PageButtons RecordPageButtons(int page, int pages, bool allReceived) {
    if (page <= 1) {
        return {!(pages == 1 && allReceived), false};
    }
    return {!(page == pages && allReceived), true};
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

std::vector<std::string> CRecordPages::Add(std::string_view text, bool last) {
    std::vector<std::string> rows = RecordRows(text);
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    ++pages_;
    page_ = pages_;
    allReceived_ = allReceived_ || last;
    return rows;
}

bool CRecordPages::Next() {
    if (page_ < pages_) {
        ++page_;
        return false;
    }
    return true;
}

void CRecordPages::Previous() {
    if (page_ > 1) {
        --page_;
    }
}

std::vector<std::string> CRecordPages::PageRows() const {
    const std::size_t first = static_cast<std::size_t>(kRowsPerPage) * static_cast<std::size_t>(page_ - 1);
    std::vector<std::string> rows;
    for (std::size_t i = first; i < first + kRowsPerPage && i < rows_.size(); ++i) {
        rows.push_back(rows_[i]);
    }
    return rows;
}

} // namespace reriv
