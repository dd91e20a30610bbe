// host_text.cpp: line-feed normalisation and field separators of host texts.
#include "client/session/host_text.h"

#include <algorithm>

void NormalizeNewlines(std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    char previous = '\0';
    for (const char c : text) {
        // Looks at the previous input character, so "a\nb\r\n" becomes "a\r\nb\r\n" and a second
        // pass changes nothing. A carriage return standing alone is kept.
        if (c == '\n' && previous != '\r') {
            out += '\r';
        }
        out += c;
        previous = c;
    }
    text = std::move(out);
}

void ReplacePipes(std::string& text) {
    std::replace(text.begin(), text.end(), '|', ' ');
}
