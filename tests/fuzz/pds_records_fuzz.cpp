// pds_records_fuzz.cpp: the file room's 'P' records split at '|' and the item texts its name
// proposals read (labels, twenty bytes cut at a character boundary).
#include "controls/boardkit/pds/pds_records.h"
#include "listwnd/list_columns.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pds::ParsePdsReply(listwnd::SplitFields(text.substr(0, text.find('\0'))));
    std::tm now{};
    const std::string name = pds::FtpProposal(true, text, text.substr(0, 4), now);
    const std::string keyword = pds::KeywordProposal(text, text);
    if (name.size() > 20 || keyword.size() > 20) {
        std::abort();
    }
    pds::ArchiveTypeAllowed(text);
    pds::BinaryFlag(text);
    return 0;
}
