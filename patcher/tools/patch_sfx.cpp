// patch_sfx.cpp: the program at the head of every update package ("VESK98_PATCH.EXE"). Started in a
// work folder, it unpacks the cabinet it carries (each file with its signature) into that folder
// with the installer's cabinet reader, and exits 0 when every file came out, 1 otherwise.
#include "client/installer/cabinet.h"
#include "patcher/tools/sfx_trailer.h"
#include "platform/files/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

int main() {
    std::string self;
    if (!platform::ReadWholeFile("/proc/self/exe", self)) {
        std::fprintf(stderr, "patch_sfx: cannot read the program\n");
        return 1;
    }
    const auto cabinet = sfx::CabinetOf(self);
    if (!cabinet) {
        std::fprintf(stderr, "patch_sfx: no cabinet in the program\n");
        return 1;
    }
    if (cabinet->empty()) {
        return 0; // a package without files
    }
    const std::filesystem::path folder = std::filesystem::current_path();
    const std::filesystem::path cabinetFile = folder / ".package.cab";
    const bool ok = platform::WriteFileAtomically(cabinetFile, *cabinet) &&
                    ExtractCabinet(cabinetFile.string(), folder.string() + "/");
    ::unlink(cabinetFile.c_str());
    if (!ok) {
        std::fprintf(stderr, "patch_sfx: the cabinet cannot be unpacked\n");
    }
    return ok ? 0 : 1;
}
