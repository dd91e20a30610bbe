// game_dialog_checks.h: the checks and pages of the game-request and game-record dialogs, apart
// from their widgets: the request form's OK checks, the replay interval's check, the record list's
// pages and the record number of a row. Texts are CP949.
#pragma once

#include "chatcommon/paged_list.h"
#include "controls/reriv/waitroom/lobby_requests.h"

#include <optional>
#include <string>
#include <string_view>

namespace reriv {

// The request form's OK checks in their order: the message of the first that fails, or nullptr.
// When all pass and the time is unlimited (begins with "0"), the byo-yomi becomes "0".
const char* CheckGameRequest(GameRequestFields& fields);

// The replay interval dialog's OK check: the message, or nullptr for "1" .. "60".
const char* CheckReplayInterval(std::string_view interval);

// The record a row opens: its first word when that begins with a letter or a digit.
std::optional<std::string> RecordOfRow(std::string_view row);

// The record list's memory: the host's rows as they arrive, each with two blanks in front, shown
// 20 a page.
CChatPagedList RecordPages();

} // namespace reriv
