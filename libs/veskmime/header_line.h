// header_line.h: header texts as the message writer puts them on one header line.
#pragma once

#include <string>
#include <string_view>

namespace veskmime {

// The text with every carriage return and line feed turned into a space, so that no input can end
// a header line or start another header.
inline std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

} // namespace veskmime
