// ocl_unit_fuzz.cpp: libFuzzer target for the presentation engine's object unit reader
// (libs/zvscore), which reads the unit files the host sends. A damaged file must end in the archive
// exception or a failed result; either way the unit and the resources its table made go cleanly.
#include "zvscore/ocl_unit.h"
#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::stringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CZVMLArchive ar(&in, CZVMLArchive::kLoading);
    {
        auto unit = std::make_unique<COCLUnit>();
        try {
            unit->Serialization(ar);
        } catch (const CZVMLArchiveException&) {
        }
    }
    // Resources the unit's table made are gone with it: nothing uses them.
    if (ZVSMgr::GetResourceMgr()->GetNodeNum() != 0) {
        for (void* p : *ZVSMgr::GetResourceMgr()) {
            auto* r = static_cast<CResource*>(p);
            std::fprintf(stderr, "left: %s kind %d state %d objects %d\n", r->GetResourceName(),
                         r->GetResourceType(), r->GetResourceState(), r->GetNodeNum());
        }
        std::abort();
    }
    return 0;
}
