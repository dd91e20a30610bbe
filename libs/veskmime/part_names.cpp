// part_names.cpp: part names from the message and the guard on them.
#include "libs/veskmime/part_names.h"

#include "libs/veskmime/decode_records.h"
#include "libs/veskmime/encoded_words.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace veskmime {
namespace {

// Longest name kept, leaving room for a "(n)" inside the file system's 255-byte limit.
constexpr std::size_t kMaxNameLength = 240;

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsReservedName(std::string_view lower) {
    if (lower == "veskmail.html" || lower == "veskmail.txt") {
        return true;
    }
    // veskmail<digits>.txt: the body texts' names
    constexpr std::string_view kPrefix = "veskmail";
    constexpr std::string_view kSuffix = ".txt";
    if (lower.size() <= kPrefix.size() + kSuffix.size() || lower.substr(0, kPrefix.size()) != kPrefix ||
        lower.substr(lower.size() - kSuffix.size()) != kSuffix) {
        return false;
    }
    std::string_view digits = lower.substr(kPrefix.size(), lower.size() - kPrefix.size() - kSuffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ParamName NameFromParams(std::string_view params) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t semicolon = params.find(';', start);
        pieces.push_back(params.substr(start, semicolon - start));
        if (semicolon == std::string_view::npos) {
            break;
        }
        start = semicolon + 1;
    }
    ParamName result;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        std::string_view piece = TrimBlanks(*it);
        if (LowerName(piece).find("name") == std::string::npos) {
            continue;
        }
        result.found = true;
        bool quoted = !piece.empty() && piece.back() == '"';
        if (quoted) {
            piece.remove_suffix(1);
        }
        if (piece.size() >= 2 && piece.substr(piece.size() - 2) == "?=") {
            // The value after the parameter's "=" (the whole piece when that "=" is the closing one).
            std::size_t equals = piece.find('=');
            std::string_view value = equals + 1 < piece.size() ? TrimBlanks(piece.substr(equals + 1)) : piece;
            if (quoted && !value.empty() && value.front() == '"') {
                value.remove_prefix(1);
            }
            result.code = DecodeEncodedName(value, result.name);
        } else {
            std::size_t from = quoted ? piece.rfind('"') : piece.rfind('=');
            result.name =
                std::string(TrimBlanks(from == std::string_view::npos ? piece : piece.substr(from + 1)));
        }
        break;
    }
    return result;
}

std::string NameFromDescription(std::string_view description, bool& removed) {
    std::string name;
    removed = false;
    for (char c : description) {
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            removed = true;
        } else {
            name += c;
        }
    }
    return name;
}

std::string BareName(std::string_view name) {
    std::size_t separator = name.find_last_of("\\/:");
    if (separator != std::string_view::npos) {
        name.remove_prefix(separator + 1);
    }
    bool control = std::any_of(name.begin(), name.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (name.empty() || name == "." || name == ".." || control || name.size() > kMaxNameLength) {
        return {};
    }
    return std::string(name);
}

std::string LowerName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool IsNameTaken(const DecodeState& state, std::string_view name) {
    std::string lower = LowerName(name);
    return state.takenNames.count(lower) > 0 || lower == state.inputName || IsReservedName(lower);
}

std::string UniqueName(const DecodeState& state, const std::string& name) {
    if (!IsNameTaken(state, name)) {
        return name;
    }
    std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string::npos) {
        dot = name.size();
    }
    for (int n = 2;; ++n) {
        std::string candidate = name.substr(0, dot) + "(" + std::to_string(n) + ")" + name.substr(dot);
        if (!IsNameTaken(state, candidate)) {
            return candidate;
        }
    }
}

} // namespace veskmime
