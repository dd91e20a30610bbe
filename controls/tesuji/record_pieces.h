// record_pieces.h: CRecordPieces, the joining of one host record from the pieces the main client
// delivers ('E' chunks with more to follow, then a 'G' chunk). The keyword is the first field of the
// first piece, upper-cased. A record that grows past 64 KB is dropped whole when its last piece
// arrives. Widget-free.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CRecordPieces {
public:
    static constexpr std::size_t kMaxRecord = 64 * 1024;

    bool IsEmpty() const { return m_bEmpty; }
    const std::string& Keyword() const { return m_strKeyword; }

    // One delivery: `data`/`available` as the service-data read gave them, `lParam` with the chunk
    // length in its high word and the sub-code in its low word. Appends at most the chunk length of
    // what is there and answers how many bytes to consume. When this was the last piece of a record
    // that is whole, `record` receives it (up to its first zero byte) and the pieces are emptied.
    long Deliver(const char* data, long available, LPARAM lParam, std::optional<std::string>& record);

    void Empty();

private:
    bool m_bEmpty = true;
    bool m_bOverflow = false;
    std::string m_strData;
    std::string m_strKeyword;
};

// The first '|' field of text, upper-cased (the whole text when it holds no '|').
std::string RecordKeyword(const std::string& text);
// The record's fields, each ended by '|'; a remainder without '|' is the last field.
std::vector<std::string> RecordFields(const std::string& record);
