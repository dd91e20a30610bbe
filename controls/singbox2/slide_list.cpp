// slide_list.cpp: listing the image folder by category.
#include "controls/singbox2/slide_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace singbox2 {

// Picks the slides for a song by file name: a name belongs to a category when it starts with its
// two-digit number, so category 3 takes names beginning "03". Names are sorted first, because
// directory order is unspecified and the per-category limit would otherwise pick varying files. An
// unreadable folder or no match yields the default slide, so the list is not empty.
std::vector<std::string> BuildSlideList(const std::string& folder,
                                        const std::array<std::uint8_t, 6>& categories) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) {
            files.push_back(it->path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<std::string> slides;
    for (const std::uint8_t category : categories) {
        char prefix[4];
        std::snprintf(prefix, sizeof prefix, "%02d", category);
        std::size_t taken = 0;
        for (const std::string& name : files) {
            if (slides.size() == kMaxSlides || taken == kSlidesPerCategory) {
                break;
            }
            if (name.size() <= kMaxSlideName && name.starts_with(prefix)) {
                slides.push_back(name);
                ++taken;
            }
        }
    }
    if (slides.empty()) {
        slides.push_back(kDefaultSlide);
    }
    return slides;
}

} // namespace singbox2
