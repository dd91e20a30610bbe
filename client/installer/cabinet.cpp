// cabinet.cpp: extraction through libmspack's cabinet decompressor, with the entry-name check.
#include "client/installer/cabinet.h"

#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <mspack.h>
#include <sys/stat.h>
#include <vector>

namespace {

struct Decompressor {
    mscab_decompressor* cabd = mspack_create_cab_decompressor(nullptr);
    mscabd_cabinet* cabinet = nullptr;
    ~Decompressor() {
        if (cabd != nullptr) {
            if (cabinet != nullptr) {
                cabd->close(cabd, cabinet);
            }
            mspack_destroy_cab_decompressor(cabd);
        }
    }
};

// A name, not a path: no separator, no "." or "..", no drive.
bool IsBareEntryName(const std::string& name) {
    return platform::IsPlainFileName(name) && name.find(':') == std::string::npos;
}

// The stored time is local time; the stored attributes keep only read-only here.
void ApplyStoredTimeAndAttributes(const std::string& path, const mscabd_file& file) {
    std::tm stored{};
    stored.tm_year = file.date_y - 1900;
    stored.tm_mon = file.date_m - 1;
    stored.tm_mday = file.date_d;
    stored.tm_hour = file.time_h;
    stored.tm_min = file.time_m;
    stored.tm_sec = file.time_s;
    stored.tm_isdst = -1;
    const std::time_t when = std::mktime(&stored);
    if (when != static_cast<std::time_t>(-1)) {
        const timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    if (file.attribs & MSCAB_ATTRIB_RDONLY) {
        ::chmod(path.c_str(), 0444);
    }
}

} // namespace

bool ExtractCabinet(const std::string& cabinetPath, const std::string& destinationPrefix) {
    Decompressor d;
    if (d.cabd == nullptr) {
        return false;
    }
    d.cabinet = d.cabd->open(d.cabd, const_cast<char*>(cabinetPath.c_str()));
    if (d.cabinet == nullptr) {
        return false;
    }
    // Every name is checked before the first file is written; an entry may not overwrite the cabinet
    // being read.
    const std::filesystem::path cabinet(cabinetPath);
    const bool besideCabinet = std::filesystem::path(destinationPrefix).lexically_normal() ==
                               (cabinet.parent_path() / "").lexically_normal();
    std::vector<mscabd_file*> files;
    for (mscabd_file* file = d.cabinet->files; file != nullptr; file = file->next) {
        const std::string name = file->filename;
        if (!IsBareEntryName(name) ||
            (besideCabinet && platform::CompareNoCase(name, cabinet.filename().string()) == 0)) {
            return false;
        }
        files.push_back(file);
    }
    for (mscabd_file* file : files) {
        const std::string target = destinationPrefix + file->filename;
        if (d.cabd->extract(d.cabd, file, const_cast<char*>(target.c_str())) != MSPACK_ERR_OK) {
            return false;
        }
        ApplyStoredTimeAndAttributes(target, *file);
    }
    return true;
}
