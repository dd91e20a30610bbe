// encoded_words.cpp: decoding of RFC 2047 encoded words in part names.
#include "libs/veskmime/encoded_words.h"

#include "libs/veskmime/body_decoders.h"

#include "platform/text/cp949.h"

#include <iconv.h>

namespace veskmime {
namespace {

// Characters outside the alphabet are skipped; decoding stops at "=".
std::string DecodeBase64Word(std::string_view text) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        int value = Base64Value(c);
        if (value < 0) {
            continue;
        }
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// "=" counts as an escape only with two hex digits after it; otherwise it is kept as it stands.
// "a_=41" becomes "a A".
std::string DecodeQWord(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            out += ' ';
        } else if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// `out` is left untouched when the letter is unknown.
bool DecodeWordText(char letter, std::string_view text, std::string& out) {
    if (letter == 'B' || letter == 'b') {
        out = DecodeBase64Word(text);
        return true;
    }
    if (letter == 'Q' || letter == 'q') {
        out = DecodeQWord(text);
        return true;
    }
    return false;
}

// One "=?charset?L?text?=" at `pos`; on success `pos` moves past it.
struct Word {
    // Both views point into the value being parsed, so a Word must not outlive it.
    std::string_view charset;
    char letter;
    std::string_view text;
};
// For "=?utf-8?B?QQ==?=" the charset ends at 7, the letter is at 8, the text runs from 10 to 13
// and `pos` becomes 16. On failure neither `pos` nor `word` changes, which lets the caller test
// the same position again.
bool ParseWord(std::string_view value, std::size_t& pos, Word& word) {
    if (value.compare(pos, 2, "=?") != 0) {
        return false;
    }
    std::size_t charsetEnd = value.find('?', pos + 2);
    if (charsetEnd == std::string_view::npos || charsetEnd + 2 >= value.size() ||
        value[charsetEnd + 2] != '?') {
        return false;
    }
    std::size_t textStart = charsetEnd + 3;
    std::size_t textEnd = value.find("?=", textStart);
    if (textEnd == std::string_view::npos) {
        return false;
    }
    word = Word{value.substr(pos + 2, charsetEnd - pos - 2), value[charsetEnd + 1],
                value.substr(textStart, textEnd - textStart)};
    pos = textEnd + 2;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string CharsetToCp949(std::string_view bytes, std::string_view charset) {
    std::string label(charset.substr(0, charset.find('*'))); // an RFC 2231 language suffix
    // EUC-KR and ASCII text is already valid CP949, so these labels need no conversion.
    for (std::string_view korean : {"euc-kr", "cp949", "ks_c_5601-1987", "ks_c_5601", "x-windows-949",
                                    "windows-949", "uhc", "us-ascii", "ascii"}) {
        if (platform::EqualsNoCase(label, korean)) {
            return std::string(bytes);
        }
    }
    if (platform::EqualsNoCase(label, "utf-8") || platform::EqualsNoCase(label, "utf8")) {
        return platform::Utf8ToCp949(bytes);
    }
    iconv_t cd = iconv_open("CP949", label.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(bytes);
    }
    // CP949 needs at most two bytes a character, so four per input byte plus 16 leaves ample room;
    // 10 bytes get 56.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(bytes.data());
    std::size_t srcLeft = bytes.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // Conversion is all or nothing: one bad sequence discards the partial output and returns the
    // original bytes.
    if (rc == static_cast<std::size_t>(-1)) {
        return std::string(bytes);
    }
    out.resize(out.size() - dstLeft);
    return out;
}

int DecodeEncodedName(std::string_view value, std::string& name) {
    // The last word decides the codes: its "?" and the letter in front of it.
    if (value.size() < 2) {
        return kNoEncodedText;
    }
    // Relies on the value ending in "?=", which is cut off here. The last word is decoded first,
    // both to reject an unknown letter early and to serve as the fallback for a malformed word.
    std::string_view head = value.substr(0, value.size() - 2);
    std::size_t question = head.rfind('?');
    if (question == std::string_view::npos) {
        return kNoEncodedText;
    }
    char letter = question > 0 ? head[question - 1] : '\0';
    std::string lastWord;
    if (!DecodeWordText(letter, head.substr(question + 1), lastWord)) {
        return kUnknownEncoding;
    }

    std::string decoded;
    // Blanks are held back until what follows is known. Between two encoded words they are
    // dropped, so words for "A" and "B" give "AB"; next to plain text they are kept, so "x" and a
    // word for "B" give "x B".
    std::string blanks;
    bool afterWord = false;
    for (std::size_t pos = 0; pos < value.size();) {
        Word word;
        if (ParseWord(value, pos, word)) {
            std::string bytes;
            if (!DecodeWordText(word.letter, word.text, bytes)) {
                return kUnknownEncoding;
            }
            if (!afterWord) {
                decoded += blanks;
            }
            decoded += CharsetToCp949(bytes, word.charset);
            blanks.clear();
            afterWord = true;
        } else if (value.compare(pos, 2, "=?") == 0) {
            // A malformed word: only the last word's text can be had.
            name = lastWord;
            return 0;
        } else if (IsBlank(value[pos])) {
            blanks += value[pos++];
        } else {
            // Plain text brings back the held blanks and clears `afterWord`, so blanks before a
            // following word count again.
            decoded += blanks;
            decoded += value[pos++];
            blanks.clear();
            afterWord = false;
        }
    }
    name = decoded;
    return 0;
}

} // namespace veskmime
