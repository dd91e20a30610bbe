// notice_record_fuzz.cpp: the start notice record as the main client hands it to the start page:
// the input split at '|' into fields, read into the page's contents; every scrolling-line field
// is also read on its own. What is read stays inside the fields the record has.
#include "controls/boardkit/notice/notice_record.h"
#include "veskutil/bufferparser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CBufferParser parser;
    parser.DoParsing(text.c_str(), static_cast<int>(text.size()) + 1, '|');
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
        notice::ParseScrollLine(fields.back());
    }
    const notice::NoticeRecord record = notice::ParseNoticeRecord(fields);
    if (record.tabs.size() * 2 > fields.size()) {
        std::abort();
    }
    for (const std::string& field : fields) {
        notice::AnchorOf(field, true);
    }
    return 0;
}
