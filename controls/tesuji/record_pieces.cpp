// record_pieces.cpp: joining a host record from its pieces.
#include "controls/tesuji/record_pieces.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Joins the pieces of a host record and splits the joined text into fields. Deliver appends the
// pieces in the order they come and hands the record out with the 'G' piece, cut at its first zero
// byte. The keyword comes from the first piece alone, so it can be read before the record is
// whole.
std::string RecordKeyword(const std::string& text) {
    const std::string upToZero = text.substr(0, text.find('\0'));
    return platform::AsciiUpper(upToZero.substr(0, upToZero.find('|')));
}

std::vector<std::string> RecordFields(const std::string& record) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // "A||B" gives "A", an empty field and "B", while "A|" gives just "A".
    for (std::size_t bar = record.find('|'); bar != std::string::npos; bar = record.find('|', start)) {
        fields.push_back(record.substr(start, bar - start));
        start = bar + 1;
    }
    if (start < record.size()) {
        fields.push_back(record.substr(start));
    }
    return fields;
}

long CRecordPieces::Deliver(const char* data, long available, LPARAM lParam,
                            std::optional<std::string>& record) {
    record.reset();
    // An lParam of 0x00050047 means 5 bytes and sub-code 'G'.
    const long chunk = static_cast<long>((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF);
    const bool last = (lParam & 0xFFFF) == 'G';
    long consumed = 0;
    const bool came = data != nullptr && available > 0;
    if (came) {
        consumed = std::min(chunk, available);
        const std::string piece(data, static_cast<std::size_t>(consumed));
        if (m_bEmpty) {
            m_strKeyword = RecordKeyword(piece);
            m_bEmpty = false;
        }
        // Overflow sticks until Empty, so a later, smaller piece cannot be joined on after a gap.
        if (m_strData.size() + piece.size() > kMaxRecord) {
            m_bOverflow = true;
        } else if (!m_bOverflow) {
            m_strData += piece;
        }
    }
    // A last piece without data still completes a record begun earlier.
    if (!last || (!came && m_bEmpty)) {
        return consumed;
    }
    if (!m_bOverflow) {
        record = m_strData.substr(0, m_strData.find('\0'));
    } else {
        record = std::string();
        m_strKeyword.clear();
    }
    return consumed;
}

void CRecordPieces::Empty() {
    m_bEmpty = true;
    m_bOverflow = false;
    m_strData.clear();
    m_strKeyword.clear();
}
