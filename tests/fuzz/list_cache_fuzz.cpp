// list_cache_fuzz.cpp: the list cache files and the row records. The input is read as a TXT cache
// file (its own path the first line), as an IDX file, and as a row record under a header whose
// widths are the input's first fields; what a TXT file yields must write back to the same reading.
#include "controls/boardkit/listbase/item_cache.h"
#include "controls/boardkit/listbase/list_records.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t line = input.find('\n');
    const std::string path = line == std::string::npos ? input : input.substr(0, line);
    if (const auto cache = listbase::ParseItemCache(input, path)) {
        std::vector<listbase::PictureSize> sizes(cache->sizes.begin(), cache->sizes.end());
        const std::string again = listbase::FormatItemCache(path, cache->header, cache->pictureCount, sizes,
                                                            cache->media, cache->text);
        // Written back, it reads again, unless the picture sizes or the media name outgrow the
        // 256 bytes within which the reader looks for "##" and "@@".
        const std::size_t sizesEnd = again.find("##", again.find(path) + path.size());
        const bool fits = sizesEnd != std::string::npos && sizesEnd - again.find(path) - path.size() <= 256 &&
                          cache->media.size() <= 256 && cache->header.find(path) == std::string::npos;
        if (fits && !listbase::ParseItemCache(again, path)) {
            std::abort();
        }
    }
    const auto marks = listbase::ParseReadMarks(input);
    if (marks.size() > input.size()) {
        std::abort();
    }
    const std::vector<std::string> fields = listbase::SplitFields(input);
    std::vector<int> widths;
    for (std::size_t i = 0; i < fields.size() && i < 8; ++i) {
        widths.push_back(listbase::LeadingNumber(fields[i]));
    }
    const std::vector<std::string> row(
        fields.begin() + static_cast<long>(std::min<std::size_t>(fields.size(), 2)), fields.end());
    if (listbase::RebuildRow(row, widths).size() > input.size() + 2 * widths.size() + row.size() + 16) {
        std::abort();
    }
    listbase::MakeColumns(fields, fields, static_cast<int>(fields.size()), listbase::LeadingNumber(path), 0,
                          listbase::kListColumns);
    listbase::BuildKeyList(fields, 1024);
    listbase::SafeNamePart(path);
    return 0;
}
