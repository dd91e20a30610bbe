// mime_fields.cpp: reading the structured MIME header fields for the parser.
#include "libs/veskmime/parser/mime_fields.h"

#include "libs/veskmime/parser/vesk_libmime.h"

namespace vesk_libmime {
namespace {

// Changes A to Z alone, whatever the locale, and leaves bytes of the high half as they are.
constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits "first; rest" at the first semicolon outside quotes.
std::pair<std::string_view, std::string_view> SplitAtSemicolon(std::string_view text) {
    // A semicolon inside quotes belongs to the value: a="x;y"; b=1 is split after the closing
    // quote. If a quote is never closed, the semicolons after it do not split.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Steps over the character after a backslash, so that an escaped quote does not end the
        // quoted text.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            return {text.substr(0, i), text.substr(i + 1)};
        }
    }
    // The empty rest is what ends the loop in ParamValue.
    return {text, {}};
}

} // namespace

// Returns a view into the caller's text, which must outlive it; text of blanks alone gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = ToLower(c);
    }
    return lower;
}

MediaType ParseMediaType(std::string_view value) {
    auto [media, params] = SplitAtSemicolon(value);
    MediaType result;
    result.params = std::string(TrimBlanks(params));
    std::size_t slash = media.find('/');
    // Without a slash, npos makes substr take the whole text: "Text" gives type "text" and an
    // empty subtype, while "Text/HTML; a=b" gives "text", "HTML" and "a=b".
    result.type = LowerAscii(TrimBlanks(media.substr(0, slash)));
    if (slash != std::string_view::npos) {
        result.subtype = std::string(TrimBlanks(media.substr(slash + 1)));
    }
    return result;
}

TokenWithParams ParseTokenWithParams(std::string_view value) {
    auto [token, params] = SplitAtSemicolon(value);
    return {LowerAscii(TrimBlanks(token)), std::string(TrimBlanks(params))};
}

// The first parameter of that name wins. An empty result can mean an absent parameter or an empty
// value.
std::string ParamValue(std::string_view params, std::string_view name) {
    while (!params.empty()) {
        auto [piece, rest] = SplitAtSemicolon(params);
        // Moves on before the piece is tested, so that the continue below still makes progress.
        params = rest;
        // Splits at the first equals sign, so boundary=a=b gives "a=b".
        std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos || !EqualsNoCase(TrimBlanks(piece.substr(0, equals)), name)) {
            continue;
        }
        std::string_view raw = TrimBlanks(piece.substr(equals + 1));
        if (raw.empty() || raw.front() != '"') {
            return std::string(raw);
        }
        std::string value;
        // Stops at the first unescaped quote and drops what follows it; without a closing quote
        // the value runs to the end. The raw text "a\"b" gives a"b, and a backslash that is the
        // last character is kept.
        for (std::size_t i = 1; i < raw.size() && raw[i] != '"'; ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                ++i;
            }
            value += raw[i];
        }
        return value;
    }
    return {};
}

int TypeCode(std::string_view lowerType) {
    // Indexed by the type code, so the order here must match the MIME_TYPE_ constants, and those
    // must run from 0 without gaps.
    constexpr std::string_view kTypes[] = {"text", "audio", "image", "video", "application"};
    for (int code = MIME_TYPE_TEXT; code <= MIME_TYPE_APPLICATION; ++code) {
        if (lowerType == kTypes[code]) {
            return code;
        }
    }
    // Types such as "message" and "multipart" have no code here.
    return -1;
}

// Compares exactly, so the token must already be in lower case, as ParseTokenWithParams returns
// it.
int DispositionCode(std::string_view lowerToken) {
    if (lowerToken == "inline") {
        return MIME_DISP_INLINE;
    }
    if (lowerToken == "attachment") {
        return MIME_DISP_ATTACHMENT;
    }
    return -1;
}

int EncodingCode(std::string_view value) {
    // Trims and lowers the value itself, so callers can pass the field as it was read.
    std::string lower = LowerAscii(TrimBlanks(value));
    if (lower == "base64") {
        return MIME_ENC_BASE64;
    }
    if (lower == "quoted-printable") {
        return MIME_ENC_QUOTED_PRINTABLE;
    }
    if (lower == "7bit") {
        return MIME_ENC_7BIT;
    }
    if (lower == "8bit") {
        return MIME_ENC_8BIT;
    }
    if (lower == "binary") {
        return MIME_ENC_BINARY;
    }
    return -1;
}

std::size_t HeaderNameLength(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c == ':') {
            return i;
        }
        // A blank, a control character or a byte of the high half before the colon rules out a
        // field name: "Subject: hi" gives 7, "Subject : hi" gives 0. A line that starts with a
        // colon gives 0 as well.
        if (c < 33 || c > 126) {
            return 0;
        }
    }
    return 0;
}

} // namespace vesk_libmime
