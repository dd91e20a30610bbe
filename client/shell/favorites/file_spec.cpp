// file_spec.cpp: splitting names at their last dot and comparing the parts.
#include "client/shell/favorites/file_spec.h"

#include "platform/text/cp949.h"

namespace {

// Splits pattern and name at their last dot into views of the caller's text, then compares the
// parts, with "*" standing for a whole part.
struct SplitName {
    std::string_view base;
    std::string_view extension; // with its dot; empty without one
};

SplitName Split(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {name, {}};
    }
    // ".url" gives an empty base, and "a.b.url" gives "a.b" and ".url".
    return {name.substr(0, dot), name.substr(dot)};
}

} // namespace

bool MatchFileSpec(std::string_view pattern, std::string_view name) {
    const SplitName spec = Split(pattern);
    const SplitName file = Split(name);
    const bool anyBase = spec.base == "*";
    const bool anyExtension = spec.extension == ".*";
    if (anyBase && anyExtension) {
        return true;
    }
    if (anyBase) {
        return platform::EqualsNoCase(spec.extension, file.extension);
    }
    if (anyExtension) {
        return platform::EqualsNoCase(spec.base, file.base);
    }
    // Pattern "news.url" matches "NEWS.url" but not "news.URL".
    return platform::EqualsNoCase(spec.base, file.base) && spec.extension == file.extension;
}
