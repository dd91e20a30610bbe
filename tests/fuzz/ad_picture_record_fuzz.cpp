// ad_picture_record_fuzz.cpp: the advertisement control's picture part record and its date check fed
// any bytes. A record that is taken names a file directly inside the picture folder in at most 259
// bytes, with a size of at most 11 digits; the date check of any name and wanted date never reads
// outside its two folders (a small cache made once holds a picture and its date file).
#include "controls/ad/ad_records.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

const std::filesystem::path& Cache() {
    static const std::filesystem::path cache = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "ad_picture_record_fuzz";
        std::filesystem::create_directories(folder / "IMAGEON");
        std::filesystem::create_directories(folder / "TIME");
        std::ofstream(folder / "IMAGEON" / "pic.gif") << "GIF89a";
        std::ofstream(folder / "TIME" / "pic.tim") << "9912312359";
        std::ofstream(folder / "secret.gif") << "outside";
        return folder;
    }();
    return cache;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = "/root/IMAGEON";
    if (const auto record = ParseAdPictureRecord(input, folder)) {
        const std::filesystem::path path(record->path);
        if (record->path.size() > kAdMaxPath || path.parent_path() != folder || record->size < 0 ||
            record->size > 99'999'999'999LL || !IsAdPictureName(path.filename().string())) {
            std::abort();
        }
    }
    // The first byte splits the rest into a name and a wanted date.
    if (!input.empty()) {
        const std::size_t cut = std::min<std::size_t>(static_cast<unsigned char>(input[0]), input.size() - 1);
        const std::string_view name = input.substr(1, cut);
        const std::string_view wanted = input.substr(1 + cut);
        const AdDateCheck result = CheckAdDate(Cache() / "IMAGEON", Cache() / "TIME", name, wanted);
        if (result != kAdNoName && !IsAdPictureName(name)) {
            std::abort();
        }
    }
    return 0;
}
