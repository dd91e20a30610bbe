// stock_requests.h: the stock control's requests to the host: the frame of "S-RCD" and "S-RST"
// (code, ten-digit body length, body, CR), the code-date body and the screen request's parameter by
// input kind. Texts are CP949 bytes.
#pragma once

#include "controls/stock/stock_state.h"

#include <optional>
#include <string>
#include <string_view>

// code, the body length by "%.10ld", the body and a CR.
std::string BuildStockFrame(std::string_view code, std::string_view body);

// The "S-RCD" body: "5" and the five file names, each followed by VT.
std::string CodeDatesBody();

// The screen request's parameter for the input kind; nothing when the kind's selection is not set.
std::optional<std::string> ScreenParameter(int kind, const CStockSelections& selections);

// The page a screen request carries: the text page of the disclosure screens while the last
// paging command is "next page", else the page number.
int RequestPage(int kind, const CStockPaging& paging);

// screen, VT, parameter, VT, page, VT.
std::string ScreenRequestBody(int screen, std::string_view parameter, int page);
