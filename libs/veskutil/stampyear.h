// stampyear.h: the host's picture and page stamps carry a two-digit year ("YYMMDDhhmm"); widened to
// four digits they compare in time order as plain text.
#pragma once

#include <string>
#include <string_view>

// "19" before a stamp whose year starts with 9 (the 1990s), "20" before any other; empty stays empty.
std::string WidenStampYear(std::string_view stamp);
