// stock_strings.h: the stock module's string table, by the ids its screens and tool bar name.
#pragma once

#include "platform/core/wintypes.h"

// The text of string id (CP949), or an empty text for an id the table lacks.
const char* LoadStockString(UINT id);
