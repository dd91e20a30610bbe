// tip_records_fuzz.cpp: the start page's 'K' records ("TIPDATA" and the pieces after it), split at
// '|' as the page splits them.
#include "controls/boardkit/notice/notice_record.h"
#include "listwnd/list_columns.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string record(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = listwnd::SplitFields(record.substr(0, record.find('\0')));
    const std::optional<notice::TipPiece> piece = notice::ParseTipRecord(fields);
    if (piece && piece->text.size() > record.size()) {
        std::abort();
    }
    return 0;
}
