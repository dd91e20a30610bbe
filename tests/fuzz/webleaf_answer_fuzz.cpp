// webleaf_answer_fuzz.cpp: the browser host control's reading of the driver's 'm' announcement fed
// any bytes: a record is taken only with exactly three fields and a one-letter kind, and a picture
// entry's file name is always a bare name.
#include "controls/webleaf/host_page.h"
#include "platform/files/file_names.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto record = webleaf::ParseTransferRecord(input)) {
        if (record->path.find('|') != std::string::npos || record->path.find('\0') != std::string::npos) {
            std::abort();
        }
        webleaf::IsPagePath(record->path);
    }
    if (const auto name = webleaf::PictureFileName(input)) {
        if (!platform::IsPlainFileName(*name) || name->find_first_of("/\\") != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
