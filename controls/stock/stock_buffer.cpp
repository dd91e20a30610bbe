// stock_buffer.cpp: CStockUtil's receive buffer, the cutting of records and notices out of it, and
// the record routines of the screen parsers.
#include "controls/stock/stock_util.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kHeaderLength = 15; // code and length field

} // namespace

int CStockUtil::AppendData(const char* data, std::size_t count) {
    try {
        m_data.append(data, count);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    return 1;
}

const char* CStockUtil::FindRecordEnd(std::size_t& length, int mode) const {
    length = 0;
    if (m_data.empty()) {
        return nullptr;
    }
    const std::size_t end = m_data.find(mode == 0 ? '\r' : '\0');
    if (end != std::string::npos) {
        length = end + 1;
    }
    return m_data.data();
}

int CStockUtil::ConsumeData(std::size_t count) {
    if (count >= m_data.size()) {
        ClearData();
    } else {
        m_data.erase(0, count);
    }
    return 1;
}

void CStockUtil::ClearData() {
    std::string().swap(m_data);
}

CStockUtil::CutResult CStockUtil::CutRecords(bool lastBlock, CStockRecordSink& sink) {
    // A view's modal loop may let a further block arrive meanwhile: that block only appends, and
    // this loop goes on with its bytes.
    if (m_bCutting) {
        return CutResult::Waiting;
    }
    m_bCutting = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_bCutting};
    // Records are consumed by moving an offset; the buffer is shortened once at the end.
    std::size_t offset = 0;
    const auto handOn = [&sink](const std::string& record) {
        // A buffer of its own, terminated by the string's NUL.
        const int code = LookupRecordCode(record);
        const long length = GetRecordLength(record);
        if (code == 1) {
            sink.OnDateRecord(record, length);
        } else {
            sink.OnScreenRecord(ViewOfRecordCode(code), record.c_str(), length);
        }
    };
    while (offset < m_data.size()) {
        const std::string_view rest = std::string_view(m_data).substr(offset);
        const std::size_t cr = rest.find('\r');
        if (cr == std::string_view::npos) {
            if (!lastBlock) {
                m_data.erase(0, offset);
                return CutResult::Waiting;
            }
            // The remainder of the last block: a record only when the body its length announces is
            // all there; it is never handed on twice, since the buffer is emptied here.
            if (LookupRecordCode(rest) == 0) {
                ClearData();
                return CutResult::PacketError;
            }
            const long length = GetRecordLength(rest);
            if (rest.size() >= kHeaderLength + static_cast<std::size_t>(length)) {
                handOn(std::string(rest.substr(0, kHeaderLength + static_cast<std::size_t>(length))) + '\r');
            }
            break;
        }
        const std::string record(rest.substr(0, cr + 1));
        if (LookupRecordCode(record) == 0) {
            ClearData();
            return CutResult::PacketError;
        }
        offset += record.size();
        handOn(record);
    }
    ClearData();
    return CutResult::Done;
}

std::optional<std::pair<std::string, std::size_t>> CStockUtil::TakeNotice(bool lastBlock) const {
    std::size_t length = 0;
    if (FindRecordEnd(length, 1) == nullptr || length == 0) {
        if (!lastBlock) {
            return std::nullopt;
        }
        return std::pair<std::string, std::size_t>{};
    }
    return std::pair{NoticeText(std::string_view(m_data.data(), length - 1)), length};
}

int CStockUtil::GetField(const char* text, int n, char separator, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (text == nullptr || n < 0) {
        return 0;
    }
    const char* p = text;
    for (int i = 0; i < n; ++i) {
        while (*p != '\0' && *p != separator) {
            ++p;
        }
        if (*p == '\0') {
            return 0;
        }
        ++p;
    }
    int copied = 0;
    while (copied < size - 1 && p[copied] != '\0' && p[copied] != separator) {
        buffer[copied] = p[copied];
        ++copied;
    }
    buffer[copied] = '\0';
    return p[copied] == separator && separator != '\0' ? 1 : 0;
}

std::string CStockUtil::Field(std::string_view text, int n, char separator) {
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t next = text.find(separator, start);
        if (next == std::string_view::npos) {
            return {};
        }
        start = next + 1;
    }
    const std::size_t end = text.find(separator, start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

StockRecordParts CStockUtil::ReadRecord(std::string_view record) {
    if (record.size() <= kHeaderLength) {
        return {};
    }
    return {record[kHeaderLength] == '1', record.substr(kHeaderLength)};
}

int CStockUtil::CheckMoreData(CStockPaging& paging, std::string_view record) {
    const bool more = ReadRecord(record).more;
    paging.endOfData = !more;
    return more ? 1 : 0;
}

int CStockUtil::CheckMoreList(CStockPaging& paging, std::string_view record) {
    const bool more = ReadRecord(record).more;
    paging.endOfText = !more;
    return more ? 1 : 0;
}

long CStockUtil::GetRecordLength(std::string_view record) {
    long length = 0;
    for (std::size_t i = 5; i < std::min<std::size_t>(record.size(), kHeaderLength); ++i) {
        if (record[i] < '0' || record[i] > '9') {
            break;
        }
        length = length * 10 + (record[i] - '0');
    }
    return length;
}

std::string CStockUtil::NormalizeNewlines(std::string_view source, int mode) {
    std::string out;
    out.reserve(source.size() * 2);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (mode == 0) {
            out += ' ';
            continue;
        }
        // A CR LF or LF CR pair is one break.
        if (i + 1 < source.size() && (source[i + 1] == '\r' || source[i + 1] == '\n') && source[i + 1] != c) {
            ++i;
        }
        out += "\r\n";
    }
    return out;
}

std::string CStockUtil::NoticeText(std::string_view record) {
    record = record.substr(0, std::min(record.size(), record.find('\0')));
    const std::size_t bar = record.find('|');
    // Field 0 followed by a bar: the text is field 3; otherwise the whole record.
    if (bar == std::string_view::npos) {
        return std::string(record);
    }
    return Field(record, 3, '|');
}
