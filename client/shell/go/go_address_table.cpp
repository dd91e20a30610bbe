// go_address_table.cpp: loading, parsing and lookup of the Go address table.
#include "client/shell/go/go_address_table.h"

#include "platform/files/atomic_file.h"
#include "platform/text/cp949.h"

namespace {

constexpr char kHttpPrefix[] = "http://";
constexpr std::size_t kHttpPrefixLength = sizeof(kHttpPrefix) - 1;
// The end of the text reads as this byte.
constexpr int kEnd = 255;

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
    return c == '\r' || c == '\n';
}

// Bytes past the cap are dropped without an error and the parser keeps its state, so a 5000-byte
// key is stored as its first 4094 bytes and the value after it is still found.
void AppendCapped(std::string& field, char c) {
    if (field.size() < CGoAddressTable::kMaxField) {
        field.push_back(c);
    }
}

} // namespace

std::string StripHttpPrefix(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    text.remove_prefix(start);
    if (text.size() >= kHttpPrefixLength &&
        platform::EqualsNoCase(text.substr(0, kHttpPrefixLength), kHttpPrefix)) {
        text.remove_prefix(kHttpPrefixLength);
    }
    return std::string(text);
}

// Works in place. For the two bytes 12 34 (hex), the first becomes D (the inverted 2) over 3, that
// is D3; the last becomes B (the inverted 4) over the 1 of the old first byte, that is B1.
void CGoAddressTable::Unscramble(std::uint8_t* data, std::size_t length) {
    if (length == 0) {
        return;
    }
    // Each byte needs the old value of the byte after it; the last needs the old first byte.
    const std::uint8_t first = data[0];
    // The loop must run upwards: data[i + 1] is then still scrambled when byte i needs it. Only
    // the first byte is overwritten before its last use, hence the saved copy.
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t next = i + 1 < length ? data[i + 1] : first;
        data[i] = static_cast<std::uint8_t>(((~data[i] & 0x0F) << 4) | (next >> 4));
    }
}

BOOL CGoAddressTable::Parse(std::string_view text) {
    enum class State { BetweenLines, Key, Gap, Value, RestOfLine };
    State state = State::BetweenLines;
    Entry entry;
    for (std::size_t pos = 0;; ++pos) {
        // The cast keeps CP949 bytes of 0x80 and above positive where char is signed. A byte 0xFF
        // inside the text equals kEnd and so ends the parse just as the real end does.
        const int c = pos < text.size() ? static_cast<unsigned char>(text[pos]) : kEnd;
        const bool ends = c == 0 || c == kEnd;
        switch (state) {
        case State::BetweenLines:
            if (ends) {
                return TRUE;
            }
            if (!IsBlank(c) && !IsLineEnd(c)) {
                entry = Entry{std::string(1, static_cast<char>(c)), {}};
                state = State::Key;
            }
            break;
        case State::Key:
            // A line that stops before its value is malformed and ends the whole parse, not just
            // that line.
            if (ends || IsLineEnd(c)) {
                return FALSE;
            }
            if (IsBlank(c)) {
                // The prefix is stripped once the key is complete, so that stored keys have the
                // same form as the names Lookup compares with them.
                entry.key = StripHttpPrefix(entry.key);
                state = State::Gap;
            } else {
                AppendCapped(entry.key, static_cast<char>(c));
            }
            break;
        case State::Gap:
            if (ends || IsLineEnd(c)) {
                return FALSE;
            }
            if (!IsBlank(c)) {
                entry.value.assign(1, static_cast<char>(c));
                state = State::Value;
            }
            break;
        case State::Value:
            // The end of the text also closes a value, so the last line needs no line break.
            if (ends || IsBlank(c) || IsLineEnd(c)) {
                m_entries.push_back(std::move(entry));
                entry = Entry{};
                if (ends) {
                    return TRUE;
                }
                state = IsBlank(c) ? State::RestOfLine : State::BetweenLines;
            } else {
                AppendCapped(entry.value, static_cast<char>(c));
            }
            break;
        case State::RestOfLine:
            if (ends) {
                return TRUE;
            }
            if (IsLineEnd(c)) {
                state = State::BetweenLines;
            }
            break;
        }
    }
}

BOOL CGoAddressTable::Load(const std::filesystem::path& path) {
    m_path = path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return FALSE;
    }
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        return FALSE;
    }
    // The whole file must be in memory first, because its last byte is restored from its first
    // one.
    Unscramble(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    if (!Parse(bytes)) {
        return FALSE;
    }
    m_bLoaded = TRUE;
    return TRUE;
}

BOOL CGoAddressTable::Lookup(std::string_view name, std::string* value) const {
    if (!m_bLoaded) {
        // Without a table the answer is TRUE with an empty value, so a caller has to check the
        // value as well as the result to recognise a match.
        value->clear();
        return TRUE;
    }
    const std::string address = StripHttpPrefix(name);
    for (const Entry& entry : m_entries) {
        if (platform::EqualsNoCase(entry.key, address)) {
            *value = entry.value;
            return TRUE;
        }
    }
    // On a miss *value keeps whatever the caller had in it.
    return FALSE;
}
