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

// The result is a view into the caller's text and lives no longer than that text. The casts are
// needed because isspace is undefined for negative values, which bytes above 0x7F become where
// char is signed.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Expects a name already in LowerName's form; "Veskmail.txt" would slip through.
bool IsReservedName(std::string_view lower) {
    if (lower == "veskmail.html" || lower == "veskmail.txt") {
        return true;
    }
    // veskmail<digits>.txt: the body texts' names
    constexpr std::string_view kPrefix = "veskmail";
    constexpr std::string_view kSuffix = ".txt";
    // The length test comes first so that the subtractions below cannot wrap. Prefix and suffix
    // take 12 characters, so at least one more must stand between them.
    if (lower.size() <= kPrefix.size() + kSuffix.size() || lower.substr(0, kPrefix.size()) != kPrefix ||
        lower.substr(lower.size() - kSuffix.size()) != kSuffix) {
        return false;
    }
    std::string_view digits = lower.substr(kPrefix.size(), lower.size() - kPrefix.size() - kSuffix.size());
    // "veskmail12.txt" leaves "12" and is reserved; "veskmail9(2).txt" leaves "9(2)" and is free,
    // which lets UniqueName escape a reserved name.
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A backslash escaping a quote or a backslash. Any other backslash is taken as it stands: senders
// write Windows paths into quoted names unescaped.
bool IsQuotedPair(std::string_view text, std::size_t at) {
    return text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\');
}

// The value of a quoted parameter whose closing quote is gone: from after its opening quote, with
// its quoted pairs undone.
std::string Unquoted(std::string_view piece) {
    std::size_t equals = piece.find('=');
    // Searching from the "=" on skips a quote that stands before the value.
    std::size_t open = piece.find('"', equals == std::string_view::npos ? 0 : equals);
    std::string value;
    // Without an opening quote, open + 1 wraps to 0; the npos test then keeps the loop from
    // running and the value stays empty.
    for (std::size_t i = open + 1; open != std::string_view::npos && i < piece.size(); ++i) {
        if (IsQuotedPair(piece, i)) {
            ++i;
        }
        value += piece[i];
    }
    return std::string(TrimBlanks(value));
}

} // namespace

// Splits the parameters at semicolons, then searches the pieces from the back, so that
// name="a.txt"; filename="b.txt" gives b.txt. The pieces are views into params.
ParamName NameFromParams(std::string_view params) {
    // Semicolons and quotes inside a quoted value belong to the value.
    std::vector<std::string_view> pieces;
    bool inQuotes = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Stepping over the escaped character keeps an escaped quote from toggling inQuotes, which
        // would split the value at the wrong semicolon.
        if (inQuotes && IsQuotedPair(params, i)) {
            ++i;
        } else if (params[i] == '"') {
            inQuotes = !inQuotes;
        } else if (params[i] == ';' && !inQuotes) {
            pieces.push_back(params.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last parameter has no semicolon after it. For empty params this adds one empty piece,
    // which matches nothing.
    pieces.push_back(params.substr(start));
    ParamName result;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        std::string_view piece = TrimBlanks(*it);
        if (LowerName(piece).find("name") == std::string::npos) {
            continue;
        }
        result.found = true;
        // The closing quote goes first, because it would hide the "?=" that ends an encoded word.
        bool quoted = !piece.empty() && piece.back() == '"';
        if (quoted) {
            piece.remove_suffix(1);
        }
        // An encoded word contains "=" itself, so its value starts after the first "=", not after
        // the last as in the plain case below.
        if (piece.size() >= 2 && piece.substr(piece.size() - 2) == "?=") {
            // The value after the parameter's "=" (the whole piece when that "=" is the closing one).
            std::size_t equals = piece.find('=');
            std::string_view value = equals + 1 < piece.size() ? TrimBlanks(piece.substr(equals + 1)) : piece;
            if (quoted && !value.empty() && value.front() == '"') {
                value.remove_prefix(1);
            }
            result.code = DecodeEncodedName(value, result.name);
        } else {
            // Without an "=", rfind gives npos, adding one wraps to 0, and the whole piece becomes
            // the name.
            result.name =
                quoted ? Unquoted(piece) : std::string(TrimBlanks(piece.substr(piece.rfind('=') + 1)));
        }
        // The search ends here even if decoding failed; the caller learns of that from code.
        break;
    }
    return result;
}

std::string NameFromDescription(std::string_view description, bool& removed) {
    std::string name;
    removed = false;
    for (char c : description) {
        // Drops the character and keeps what surrounds it, so "a/b.txt" becomes "ab.txt", whereas
        // BareName would cut it to "b.txt".
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            removed = true;
        } else {
            name += c;
        }
    }
    return name;
}

std::string BareName(std::string_view name) {
    // "../../evil.txt" becomes "evil.txt" and "C:win.txt" becomes "win.txt"; "dir/" leaves nothing
    // and is refused below.
    std::size_t separator = name.find_last_of("\\/:");
    if (separator != std::string_view::npos) {
        name.remove_prefix(separator + 1);
    }
    bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and count as
        // control characters, so Korean names would be refused.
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

// inputName is compared as stored, so it and the takenNames entries must already be in LowerName's
// form.
bool IsNameTaken(const DecodeState& state, std::string_view name) {
    std::string lower = LowerName(name);
    return state.takenNames.count(lower) > 0 || lower == state.inputName || IsReservedName(lower);
}

// Only picks a name and records nothing in the state. The caller must add the result to takenNames
// before asking again, or two parts could get the same name.
std::string UniqueName(const DecodeState& state, const std::string& name) {
    if (!IsNameTaken(state, name)) {
        return name;
    }
    std::size_t dot = name.rfind('.');
    // A leading dot does not start an extension: ".profile" becomes ".profile(2)", and a name
    // without a dot gets its number at the end.
    if (dot == 0 || dot == std::string::npos) {
        dot = name.size();
    }
    // Ends because takenNames is finite. With "same.txt" taken, "SAME.txt" becomes "SAME(2).txt":
    // the comparison ignores case, but the spelling is kept.
    for (int n = 2;; ++n) {
        std::string candidate = name.substr(0, dot) + "(" + std::to_string(n) + ")" + name.substr(dot);
        if (!IsNameTaken(state, candidate)) {
            return candidate;
        }
    }
}

} // namespace veskmime
