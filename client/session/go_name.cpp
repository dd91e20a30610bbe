// go_name.cpp: the Go name classification.
#include "client/session/go_name.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <cctype>

namespace {

// Classifies typed text by its form alone, with no network lookup. The tests run from the broadest
// to the narrowest: empty, colon, number of dots, and only for a single dot the table of domains.
constexpr const char* kTopLevelDomains[] = {"COM",   "EDU", "GOV",  "INT", "NET",  "ORG", "FIRM",
                                            "STORE", "WEB", "ARTS", "REC", "INFO", "NOM"};

bool IsDigitAt(const std::string& text, std::size_t pos) {
    // isdigit is undefined for negative values, which CP949 bytes can have as plain char.
    return pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]));
}

} // namespace

int ClassifyGoName(const std::string& text) {
    if (text.empty()) {
        return kGoNameEmpty;
    }
    if (text.find(':') != std::string::npos) {
        return kGoInternetAddress;
    }
    const auto dots = std::count(text.begin(), text.end(), '.');
    if (dots == 0) {
        return kGoName;
    }
    const std::size_t after = text.rfind('.') + 1;
    if (dots >= 2) {
        return IsDigitAt(text, after) ? kGoName : kGoInternetAddress;
    }
    // A final dot leaves nothing to compare with the table.
    if (after == text.size() || IsDigitAt(text, after)) {
        return kGoName;
    }
    const std::string domain = platform::AsciiUpper(text.substr(after));
    for (const char* known : kTopLevelDomains) {
        if (domain == known) {
            return kGoInternetAddress;
        }
    }
    return kGoName;
}
