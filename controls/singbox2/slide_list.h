// slide_list.h: the slides of a song, chosen by its six picture category numbers from the image
// folder: for each number k in order, the files whose names begin with k as two decimal digits, in
// name order, at most ten a category and sixty in all; names longer than 24 characters are passed
// over. With none found the list is the default picture alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace singbox2 {

constexpr char kDefaultSlide[] = "SINGBOX.JPG";
constexpr std::size_t kMaxSlides = 60;
constexpr std::size_t kSlidesPerCategory = 10;
constexpr std::size_t kMaxSlideName = 24;

std::vector<std::string> BuildSlideList(const std::string& folder,
                                        const std::array<std::uint8_t, 6>& categories);

} // namespace singbox2
