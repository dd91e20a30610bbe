// patch_control_fuzz.cpp: libFuzzer target for the patch program's control-file reader and the plan
// it makes (patcher/patch_control.h). The input is the control file; every folder of the plan must
// lie inside the install root and every file name must be one plain component, so no step of a run
// can write outside the install.
#include "patcher/patch_control.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "patchfuzz.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        for (const char* folder : {"BIN", "ZVS", "WINDOWS/SYSTEM", "WINDOWS/INI"}) {
            fs::create_directories(fs::path(pattern) / folder);
        }
        return fs::path(pattern);
    }();
    return root;
}

bool Inside(const fs::path& folder) {
    const fs::path relative = folder.lexically_normal().lexically_relative(Root());
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Root() / "control.tim";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const patcher::PatchPlan plan = patcher::ReadPatchPlan(file.string(), Root());
    if (!plan.valid) {
        return 0;
    }
    for (const auto* placements : {&plan.windows, &plan.destination, &plan.newFolders}) {
        for (const patcher::Placement& placement : *placements) {
            if (!Inside(placement.folder) || placement.files.size() > patcher::kMaxEntries) {
                std::abort();
            }
            for (const std::string& name : placement.files) {
                if (!patcher::IsPackageName(name) || !Inside(placement.folder / name)) {
                    std::abort();
                }
            }
        }
    }
    for (const auto* names : {&plan.unregister, &plan.components}) {
        for (const std::string& name : *names) {
            if (!patcher::IsPackageName(name) || !Inside(Root() / "BIN" / name)) {
                std::abort();
            }
        }
    }
    if ((!plan.postDir.empty() && !Inside(Root() / plan.postDir)) ||
        (!plan.postExec.empty() && !patcher::IsPackageName(plan.postExec))) {
        std::abort();
    }
    return 0;
}
