// balloon_rules.h: the balloon banner's rules that need no window: the 13 colour schemes, the
// choice of a scheme, the letters an ID is spelled with, where a letter's baseline sits in its
// balloon, the random order of the letters and where the letters and buttons go. The random source
// is handed in, so that tests fix it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace banner {

// A balloon tile, a banner button and the letter step.
inline constexpr int kTileWidth = 50;
inline constexpr int kTileHeight = 100;
inline constexpr int kButtonWidth = 82;
inline constexpr int kButtonHeight = 32;
// A banner's text is shorter than this many bytes.
inline constexpr std::size_t kMaxTextBytes = 9;
inline constexpr int kSchemeCount = 13;
inline constexpr int kNoScheme = 13;

// Colours are 0xRRGGBB.
struct PaintStyle {
    bool outline = false;
    bool pattern = false;
    std::uint32_t outlineColour = 0;
    std::uint32_t colour = 0;
    std::uint32_t patternFill = 0;
};
struct BalloonScheme {
    PaintStyle text;
    PaintStyle background;
    PaintStyle highlight;
    PaintStyle body[3];
};
extern const BalloonScheme kSchemes[kSchemeCount];

using RandomSource = std::function<unsigned()>;

// Draws until a scheme other than last comes (any for kNoScheme).
int ChooseScheme(const RandomSource& random, int last);
// One letter per character: a byte with the high bit set starts a two-byte letter; one-byte
// letters after the first are lower-cased.
std::vector<std::string> SplitLetters(std::string_view text);
// The bottom of the rectangle a letter is aligned to: 43 for a double-byte letter, 50 for g, j, p,
// q and y, 55 for other lower-case letters, 60 for anything else.
int LetterBottom(std::string_view letter);
// Every index below count once, in the order drawn.
std::vector<int> RandomOrder(const RandomSource& random, int count);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
// Centred in the work area: x = width / 2 - count * 50 / 2, y = height / 2 - 96.
Point BannerOrigin(int workWidth, int workHeight, int count);
// The origin that keeps a moved letter k where it is: its left - 50 k, its top - 40.
Point RegroupOrigin(Point letter, int index);
// Letter d at origin x + 50 d + 5, at height origin y + 10, 25 or 40 by its step in order modulo 3;
// the excepted letter (or -1) keeps its place (no position).
std::vector<std::optional<Point>> LayoutLetters(Point origin, const std::vector<int>& order, int excepted);
// The buttons (kind, place) centred under count letters: "메모", "1:1 대화", "확인" 84 apart, or
// "확인" alone in the middle.
std::vector<std::pair<int, Point>> LayoutButtons(Point origin, int count, bool withButtons);

} // namespace banner
