// zvml_stream_fuzz.cpp: libFuzzer target for the presentation engine's object-stream reader
// (libs/zvscore), which reads the pages and backs the host sends. The first byte chooses a page or a
// back as the root; the rest is its record. A tree that loads must store, load again and store to the
// same bytes; a damaged stream must end in the archive exception.
#include "zvscore/page_obj.h"
#include "zvscore/zvml_archive.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::unique_ptr<CContainerObj> NewRoot(bool back) {
    if (back) {
        return std::make_unique<CBackObj>();
    }
    return std::make_unique<CPageObj>();
}

bool Load(CContainerObj* root, const std::string& bytes) {
    std::stringstream in(bytes);
    CZVMLArchive ar(&in, CZVMLArchive::kLoading);
    try {
        ar.Serialize(root);
    } catch (const CZVMLArchiveException&) {
        return false;
    }
    return true;
}

std::string Store(CContainerObj* root) {
    std::stringstream out;
    CZVMLArchive ar(&out, 0);
    ar.Serialize(root);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool back = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto root = NewRoot(back);
    if (!Load(root.get(), bytes)) {
        return 0;
    }
    const std::string stored = Store(root.get());
    auto again = NewRoot(back);
    if (!Load(again.get(), stored) || Store(again.get()) != stored) {
        std::abort();
    }
    return 0;
}
