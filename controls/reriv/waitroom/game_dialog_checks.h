// game_dialog_checks.h: the checks and page arithmetic of the game-request and game-record
// dialogs, apart from their widgets: the request form's OK checks, the replay interval's check,
// the record list's rows, its page buttons and the record number of a row. Texts are CP949.
#pragma once

#include "controls/reriv/waitroom/lobby_requests.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reriv {

// The request form's OK checks in their order: the message of the first that fails, or nullptr.
// When all pass and the time is unlimited (begins with "0"), the byo-yomi becomes "0".
const char* CheckGameRequest(GameRequestFields& fields);

// The replay interval dialog's OK check: the message, or nullptr for "1" .. "60".
const char* CheckReplayInterval(std::string_view interval);

// The rows of one list piece: split at line feeds (rows of at most 1,023 bytes), CR and LF made
// blanks and two blanks put in front. An empty last piece gives no row.
std::vector<std::string> RecordRows(std::string_view text);

// The list dialog's two page buttons for the current page (from 1), the pages received and the
// all-received flag.
struct PageButtons {
    bool next = false;
    bool previous = false;
};
PageButtons RecordPageButtons(int page, int pages, bool allReceived);

// The record a row opens: its first word when that begins with a letter or a digit.
std::optional<std::string> RecordOfRow(std::string_view row);

// The record list's rows as they arrive, shown 20 a page: the pages received, the current page
// (from 1) and whether the host has sent its final piece.
class CRecordPages {
public:
    static constexpr int kRowsPerPage = 20;

    // One piece of the host's list (last: the final one): its rows, kept and given back to show;
    // the pages received and the current page both become one more.
    std::vector<std::string> Add(std::string_view text, bool last);
    // "다음": the next page received, or true when the host is to be asked for it.
    bool Next();
    // "이전": the page before (none before the first).
    void Previous();
    std::vector<std::string> PageRows() const;
    PageButtons Buttons() const { return RecordPageButtons(page_, pages_, allReceived_); }
    int Page() const { return page_; }
    int Pages() const { return pages_; }
    bool AllReceived() const { return allReceived_; }
    const std::vector<std::string>& Rows() const { return rows_; }

private:
    std::vector<std::string> rows_;
    int pages_ = 0;
    int page_ = 1;
    bool allReceived_ = false;
};

} // namespace reriv
