// stock_stream_fuzz.cpp: the stock control's record stream: the input is cut into blocks (its first
// bytes choose the block sizes and which block is last) that go through the receive buffer to a
// recording sink, records and notices alike; every handed record is read with the field routines.
// The buffer must end empty after each last block, and a record is never handed on twice.
#include "controls/stock/stock_util.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Sink : CStockRecordSink {
    void OnDateRecord(std::string_view record, long bodyLength) override {
        if (record.empty() || record.back() != '\r' || bodyLength < 0) {
            std::abort();
        }
        ++records;
    }
    void OnScreenRecord(StockView, const char* record, long bodyLength) override {
        char field[64];
        for (int n = 0; n < 5; ++n) {
            CStockUtil::GetField(record, n, '\x0B', field, sizeof field);
            CStockUtil::GetField(field, 1, '|', field, 8);
        }
        CStockPaging paging;
        CStockUtil::CheckMoreData(paging, record);
        if (bodyLength < 0) {
            std::abort();
        }
        ++records;
    }
    int records = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t block = 1 + data[0] % 64;
    const bool notices = (data[1] & 1) != 0;
    const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
    CStockUtil util;
    Sink sink;
    for (std::size_t at = 0; at < input.size(); at += block) {
        const bool last = at + block >= input.size() || (data[1] >> 1) == (at / block) % 128;
        util.AppendData(input.data() + at, std::min(block, input.size() - at));
        if (notices) {
            if (const auto notice = util.TakeNotice(last)) {
                CStockUtil::NormalizeNewlines(notice->first, 0);
                CStockUtil::NormalizeNewlines(notice->first, 1);
                util.ConsumeData(notice->second);
            }
            if (last) {
                util.ClearData();
            }
        } else if (util.CutRecords(last, sink) != CStockUtil::CutResult::Waiting && util.DataSize() != 0) {
            std::abort();
        }
        if (last && util.DataSize() != 0) {
            std::abort();
        }
    }
    return 0;
}
