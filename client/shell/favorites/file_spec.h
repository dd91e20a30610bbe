// file_spec.h: matching a file name against a pattern of the form "<base>.<extension>", where
// either part may be "*", as the favourites menu picks internet shortcuts ("*.url") from a folder.
#pragma once

#include <string_view>

// "*.*" matches every name; "*.<ext>" names with that extension and "<base>.*" names with that
// base, either without regard to case; otherwise the base is compared without regard to case and
// the extension exactly.
bool MatchFileSpec(std::string_view pattern, std::string_view name);
