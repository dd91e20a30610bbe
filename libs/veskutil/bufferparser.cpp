// bufferparser.cpp: splitting a byte buffer into fields at a separator byte or string.
#include "veskutil/bufferparser.h"

#include <cstdlib>
#include <cstring>

namespace {

// The text at p of at most n bytes, cut at its first zero byte.
std::string CutAtZero(const char* p, std::size_t n) {
    const void* zero = std::memchr(p, 0, n);
    return std::string(p, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p) : n);
}

} // namespace

void CBufferParser::DoParsing(const char* buf, int len, char sep) {
    if (!buf || len < 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(len);
    CStringArray fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (buf[i] == sep) {
            fields.push_back(CutAtZero(buf + start, i - start));
            start = i + 1;
        }
    }
    // The remainder counts when it is two bytes or more (the zero of a caller's len = strlen+1 plus
    // anything behind it), or one byte that is not the terminating zero.
    const std::size_t rest = n - start;
    if (rest >= 2 || (rest == 1 && buf[start] != 0)) {
        fields.push_back(CutAtZero(buf + start, rest));
    }
    m_arrFields.swap(fields);
}

void CBufferParser::DoParsing(const char* buf, int len, const char* sep) {
    if (!buf || !sep || len < 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(len);
    // The copy stops at the first zero of buf and is zero-filled behind it, so nothing past a
    // terminating zero is read and every field ends at a zero.
    std::string copy(n + 1, '\0');
    std::memcpy(copy.data(), buf, strnlen(buf, n));
    const std::size_t sepLen = std::strlen(sep);

    CStringArray fields;
    std::size_t cursor = 0;
    std::size_t start = 0;
    for (std::size_t steps = 0; steps < n && cursor < n; ++steps) {
        // sep holds no zero byte, so a match never reaches the zero behind the copy.
        if (cursor + sepLen <= n && std::memcmp(copy.data() + cursor, sep, sepLen) == 0) {
            copy[cursor] = '\0';
            fields.emplace_back(copy.c_str() + start);
            cursor += sepLen;
            start = cursor;
        } else {
            ++cursor;
        }
    }
    if (cursor > start) {
        fields.emplace_back(copy.c_str() + start);
    }
    m_arrFields.swap(fields);
}

std::string CBufferParser::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return m_arrFields[static_cast<std::size_t>(index)];
}

int CBufferParser::GetInt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    // atoi's reading; strtol keeps an out-of-range number defined.
    return static_cast<int>(std::strtol(m_arrFields[static_cast<std::size_t>(index)].c_str(), nullptr, 10));
}

char CBufferParser::GetChar(int index) const {
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    const std::string& field = m_arrFields[static_cast<std::size_t>(index)];
    return field.empty() ? '\0' : field[0];
}

void CBufferParser::AddString(const char* text) {
    if (text) {
        m_arrFields.emplace_back(text);
    }
}
