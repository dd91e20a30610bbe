// archive_listing_fuzz.cpp: an archive listing as the host sends it to the file room, one line per
// zero-ended record, each split at blanks as the control splits it and fed to the listing's states;
// the rows picked are the input's bytes, and the request never passes its block.
#include "controls/boardkit/pds/archive_listing.h"
#include "veskutil/bufferparser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    pds::ArchiveListing listing;
    std::vector<int> rows;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string line = bytes.substr(start, end - start);
        CBufferParser parser;
        parser.DoParsing(line.c_str(), static_cast<int>(line.size()) + 1, ' ');
        std::vector<std::string> fields;
        for (int i = 0; i < parser.GetCount(); ++i) {
            fields.push_back(parser.GetAt(i));
        }
        if (listing.Feed(fields, line).kind == pds::ArchiveListing::Effect::Row) {
            rows.push_back(static_cast<int>(rows.size()) + 1);
        }
        start = end + 1;
    }
    const std::optional<std::string> request = pds::PartialDownloadRequest(
        static_cast<int>(size), static_cast<int>(bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0])),
        rows);
    if (request && request->size() > pds::kPartialRequestLimit) {
        std::abort();
    }
    return 0;
}
