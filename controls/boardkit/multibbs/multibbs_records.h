// multibbs_records.h: the multi-board control's widget-free rules: the board kind in the host's
// "MULTIBBS" answer, its vote request, and which main tool-bar buttons each state and kind shows.
// Texts are CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace multibbs {

// The board kinds (the service type).
enum Kind : int {
    kNoticeBoard = 12,
    kWordBoard = 13,
    kMarketBoard = 14,
    kOpenBoard = 15,
};

// The "MULTIBBS" answer: whether field 0 names it, and for a record of exactly three fields the
// kind its third field holds ("WORD", "NOTICE", "OPEN", "MARKET" in any case; none for another).
struct MultiBbsAnswer {
    bool named = false;
    bool threeFields = false;
    std::optional<int> kind;
};
MultiBbsAnswer ParseMultiBbs(const std::vector<std::string>& fields);

// "MULTIBBS|0|%s|" and "%s|1|%d|%s|" ("OK" for, "NO" against); none for a key a request cannot carry.
std::optional<std::string> BoardRequest(std::string_view key);
std::optional<std::string> VoteRequest(bool agree, int board, std::string_view key);

// Whether the main tool bar's button (151..164) shows in the list or the reading state of a kind.
bool ButtonShown(int id, bool listState, int kind);

} // namespace multibbs
