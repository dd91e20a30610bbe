// webleaf_stamp_fuzz.cpp: a host page text "page^stamp" and the bytes of its stamp file (the input
// after its first line feed): the cached page, when one is used, is a file directly inside the
// picture folder, and nothing outside the two folders is looked at.
#include "controls/webleaf/host_page.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

namespace fs = std::filesystem;

const fs::path& Cache() {
    static const fs::path cache = [] {
        const fs::path folder = fs::temp_directory_path() / "webleaf_stamp_fuzz";
        fs::create_directories(folder / "IMAGEON");
        fs::create_directories(folder / "TIME");
        std::ofstream(folder / "IMAGEON" / "NEWS.HTM") << "<html></html>";
        std::ofstream(folder / "secret.htm") << "outside";
        return folder;
    }();
    return cache;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line = input.find('\n');
    const std::string_view text = input.substr(0, line);
    const std::string_view stampBytes =
        line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
    const webleaf::HostPageText page = webleaf::SplitHostPageText(text);
    const fs::path stampFile = Cache() / "TIME" / "NEWS.ltm";
    std::ofstream(stampFile, std::ios::binary | std::ios::trunc).write(stampBytes.data(), stampBytes.size());
    const auto cached =
        webleaf::CurrentCachedPage(page, (Cache() / "IMAGEON").string(), (Cache() / "TIME").string());
    if (cached && fs::path(*cached).parent_path() != Cache() / "IMAGEON") {
        std::abort();
    }
    if (cached && stampBytes.size() < 12) {
        std::abort();
    }
    return 0;
}
