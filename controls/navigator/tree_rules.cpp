// tree_rules.cpp: pictures by type, the children's order and the pop-up's line breaks.
#include "controls/navigator/tree_rules.h"

namespace navigator {

namespace {

// The length of the character at text[at]: two bytes after a lead byte, when the second is there.
std::size_t CharLength(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte > 128 && at + 1 < text.size() ? 2 : 1;
}

void BreakParagraph(std::string_view text, int width, const std::function<int(std::string_view)>& measure,
                    std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        // The longest run of whole characters from start that fits.
        std::size_t end = start;
        while (end < text.size()) {
            const std::size_t next = end + CharLength(text, end);
            if (measure(text.substr(start, next - start)) > width) {
                break;
            }
            end = next;
        }
        if (end == text.size()) {
            lines.emplace_back(text.substr(start));
            return;
        }
        if (end == start) {
            // Not even one character fits: it stands alone.
            end = start + CharLength(text, start);
            lines.emplace_back(text.substr(start, end - start));
            start = end;
            continue;
        }
        // The last blank that fits (the character that does not fit may be that blank).
        std::size_t blank = std::string_view::npos;
        if (text[end] == ' ') {
            blank = end;
        } else {
            for (std::size_t at = start; at < end; at += CharLength(text, at)) {
                if (text[at] == ' ' && at > start) {
                    blank = at;
                }
            }
        }
        if (blank != std::string_view::npos) {
            lines.emplace_back(text.substr(start, blank - start));
            start = blank + 1;
        } else {
            lines.emplace_back(text.substr(start, end - start));
            start = end;
        }
    }
}

} // namespace

NodePictures PicturesOf(std::string_view type, bool open) {
    if (type.size() != 1) {
        return {-1, -1};
    }
    switch (type[0]) {
    case 'M':
    case 'm':
        return open ? NodePictures{1, 1} : NodePictures{0, 0};
    case 'A':
    case 'a':
        return {2, 3};
    case 'B':
    case 'b':
        return {4, 5};
    case 'D':
    case 'd':
        return {6, 7};
    case 'H':
    case 'h':
        return {8, 9};
    case 'L':
    case 'l':
        return {10, 11};
    case 'N':
    case 'n':
        return {12, 13};
    case 'P':
    case 'p':
        return {14, 15};
    case 'T':
    case 't':
        return {18, 19};
    default:
        return {-1, -1};
    }
}

bool SortsBefore(std::string_view typeA, std::string_view typeB) {
    const auto menu = [](std::string_view type) { return type == "M" || type == "m"; };
    if (menu(typeA) != menu(typeB)) {
        return menu(typeA);
    }
    if (menu(typeA)) {
        return false;
    }
    // string_view compares its chars through char_traits<char>, which compare as unsigned char.
    return typeA < typeB;
}

std::vector<std::string> BreakPopupLines(std::string_view text, int width,
                                         const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (paragraph.empty()) {
            if (end != std::string_view::npos) {
                lines.emplace_back();
            }
        } else {
            BreakParagraph(paragraph, width, measure, lines);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
        if (start == text.size()) {
            break;
        }
    }
    return lines;
}

} // namespace navigator
