// balloon_rules.cpp: the colour schemes, letters and layout of the balloon banner.
#include "controls/memo/buddy/balloon_rules.h"

namespace banner {

namespace {

// Constant data and small calculations behind the balloon banner, with no state kept between
// calls. A text is split into letters, a colour scheme is picked from the table, and one origin
// point feeds both the letter layout and the button layout, so all places share its coordinates.
// LayoutLetters relies on the kind of permutation RandomOrder returns: each letter index once,
// used to index the result without a range check. RegroupOrigin goes the other way, from one
// letter's place to an origin for the rest.
constexpr PaintStyle S(int outline, int pattern, std::uint32_t outlineColour, std::uint32_t colour,
                       std::uint32_t fill) {
    return {outline != 0, pattern != 0, outlineColour, colour, fill};
}

constexpr PaintStyle kNone = S(0, 0, 0x000000, 0x000000, 0x000000);
constexpr PaintStyle kWhite = S(0, 0, 0x000000, 0xFFFFFF, 0x000000);
constexpr PaintStyle kWhiteOutlined = S(1, 0, 0x000000, 0xFFFFFF, 0x000000);

} // namespace

// Rows are filled by position: text, background, highlight, then the three body styles. The row
// number is what ChooseScheme returns. A row added here needs kSchemeCount raised, and kNoScheme
// with it so that it stays outside the valid indexes; a row too few would compile and leave a
// zeroed scheme at the end.
const BalloonScheme kSchemes[kSchemeCount] = {
    {kNone,
     kNone,
     kWhiteOutlined,
     {S(1, 0, 0x000000, 0xFC5103, 0x000000), S(1, 1, 0x000000, 0xBF673F, 0xFFE2C3),
      S(1, 1, 0x000000, 0xD31D56, 0xFFC3FA)}},
    {S(1, 0, 0x1D1101, 0xFFFF08, 0x000000),
     kNone,
     kWhite,
     {S(1, 0, 0x000000, 0x27008A, 0x000000), S(1, 0, 0x000000, 0x00029E, 0x000000),
      S(1, 0, 0x000000, 0x0200FE, 0x000000)}},
    {S(1, 0, 0xFFD24A, 0x5E0078, 0x000000),
     kNone,
     kWhiteOutlined,
     {S(1, 0, 0x000000, 0xFF004C, 0x000000), S(1, 0, 0x000000, 0x9C0200, 0x000000),
      S(1, 1, 0x000000, 0xDE2662, 0xFFB4FA)}},
    {S(1, 0, 0x000000, 0xA7000F, 0x000000),
     kNone,
     kWhite,
     {S(1, 0, 0x000000, 0x4E1353, 0x000000), S(1, 1, 0x000000, 0x510049, 0xFFE3FF),
      S(1, 1, 0x000000, 0x391E41, 0xFFFFFF)}},
    {S(1, 0, 0x000000, 0x0A3927, 0x000000),
     kNone,
     kWhiteOutlined,
     {S(1, 1, 0x000000, 0x462D57, 0xFFEEFF), S(1, 1, 0x000000, 0x248A1D, 0xBAFFB5),
      S(1, 1, 0x000000, 0xCD7047, 0xFFEBCA)}},
    {S(1, 0, 0x670250, 0xFFFFFF, 0x000000),
     kNone,
     kWhite,
     {S(1, 1, 0x671D36, 0xAB3981, 0xFFCAFF), S(1, 1, 0x2E2C00, 0x01940F, 0xBEFFB5),
      S(1, 1, 0x280C60, 0x0D0D93, 0xF4ECFF)}},
    {kNone,
     kNone,
     S(1, 0, 0xFFFFFF, 0x280C7D, 0x000000),
     {S(1, 1, 0x160050, 0x310030, 0xFFEEFF), S(1, 1, 0x28083A, 0x530021, 0x8A3B74),
      S(1, 1, 0x16097B, 0x0A0B7F, 0xEDEDFF)}},
    {S(1, 0, 0x5F148B, 0xC3663B, 0x000000),
     kNone,
     kWhite,
     {S(1, 1, 0x43233A, 0x9C746A, 0xFFF6C3), S(1, 1, 0x43233A, 0x9C746A, 0xFFF6C3),
      S(1, 1, 0x43233A, 0x9C746A, 0xFFF6C3)}},
    {S(1, 0, 0x47876F, 0xFFF7DA, 0x000000),
     S(0, 0, 0x000000, 0xB95636, 0x000000),
     kWhite,
     {S(1, 1, 0x1C3015, 0x239813, 0xBDFFAC), S(1, 1, 0x0A4F10, 0x317E36, 0xD3FFC8),
      S(1, 0, 0x005800, 0x009905, 0x000000)}},
    {S(1, 0, 0x000000, 0xFFFFFF, 0x000000),
     kNone,
     kWhite,
     {S(1, 0, 0x002300, 0x00A207, 0x000000), S(1, 1, 0x4B0000, 0xE85C1F, 0xFFDD8F),
      S(1, 0, 0x000000, 0xFFFF00, 0x000000)}},
    {S(1, 0, 0xBF7700, 0x00ACB2, 0x000000),
     kNone,
     S(1, 1, 0x1800BD, 0x0D0E9C, 0xDFE8FF),
     {S(1, 0, 0x221421, 0xFEFF00, 0x000000), S(1, 1, 0x292210, 0xF2F448, 0xFAFE6B),
      S(1, 1, 0x33250A, 0xFEFF00, 0xFFFF44)}},
    {S(1, 0, 0xEDF586, 0xFFFFFF, 0x000000),
     S(0, 0, 0x000000, 0x000062, 0x000000),
     S(1, 0, 0xA6365C, 0xFFE2FD, 0x000000),
     {kNone, kNone, kNone}},
    {S(1, 0, 0x000000, 0xFFFFFF, 0x000000),
     kNone,
     S(0, 1, 0x000000, 0x191B66, 0xFFFFFF),
     {S(1, 0, 0x070025, 0x1D008F, 0x000000), S(1, 0, 0x070025, 0x1D008F, 0x000000),
      S(1, 0, 0x070025, 0x1D008F, 0x000000)}},
};

// Draws again on a repeat, so the source must sooner or later give another remainder. With last 4,
// a draw of 17 gives 17 % 13 = 4 and is rejected, then 18 gives 5 and is returned. kNoScheme is
// 13, which no remainder reaches, so the first draw stands.
int ChooseScheme(const RandomSource& random, int last) {
    while (true) {
        const int scheme = static_cast<int>(random() % kSchemeCount);
        if (scheme != last) {
            return scheme;
        }
    }
}

std::vector<std::string> SplitLetters(std::string_view text) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A high byte at the very end has no second byte to take, so it falls through to the last
        // branch and becomes a one-byte letter.
        if ((byte & 0x80) != 0 && i + 1 < text.size()) {
            letters.emplace_back(text.substr(i, 2));
            // Steps over the second byte, which in CP949 can be an ASCII letter and would
            // otherwise be counted as a letter of its own.
            ++i;
        } else if (byte >= 'A' && byte <= 'Z' && !letters.empty()) {
            // Reached only once a letter is stored, so the first keeps its case: "KIM" becomes
            // "K", "i", "m".
            letters.emplace_back(1, static_cast<char>(byte - 'A' + 'a'));
        } else {
            letters.emplace_back(1, static_cast<char>(byte));
        }
    }
    return letters;
}

int LetterBottom(std::string_view letter) {
    // A lone high byte, as SplitLetters can leave at the end of a text, is treated like a
    // double-byte letter.
    if (letter.size() > 1 || (!letter.empty() && (static_cast<unsigned char>(letter[0]) & 0x80) != 0)) {
        return 43;
    }
    const char ch = letter.empty() ? ' ' : letter[0];
    // Must come before the range test below, since these five letters also lie between a and z and
    // would get 55.
    if (std::string_view("gjpqy").find(ch) != std::string_view::npos) {
        return 50;
    }
    return ch >= 'a' && ch <= 'z' ? 55 : 60;
}

// Draws indexes and skips those already taken until all are there. With count 3, draws of 4, 1, 2
// and 3 give 1, 1 again (skipped), 2 and 0, so the order is 1, 2, 0. A count of 0 returns at once
// without reaching the modulo; a negative count is not allowed, because it sizes the vector.
std::vector<int> RandomOrder(const RandomSource& random, int count) {
    std::vector<int> order;
    std::vector<bool> drawn(static_cast<std::size_t>(count), false);
    while (static_cast<int>(order.size()) < count) {
        const int next = static_cast<int>(random() % static_cast<unsigned>(count));
        if (!drawn[static_cast<std::size_t>(next)]) {
            drawn[static_cast<std::size_t>(next)] = true;
            order.push_back(next);
        }
    }
    return order;
}

// For a 1920 by 1080 area and 3 letters: x = 960 - 75 = 885, y = 540 - 96 = 444.
Point BannerOrigin(int workWidth, int workHeight, int count) {
    return {workWidth / 2 - count * kTileWidth / 2, workHeight / 2 - 96};
}

// 40 is the largest of the heights in LayoutLetters, so no regrouped letter lands lower than the
// moved one. Letter 2 at (300, 200) gives the origin (200, 160), and the others then sit at y 170,
// 185 or 200.
Point RegroupOrigin(Point letter, int index) {
    return {letter.x - kTileWidth * index, letter.y - 40};
}

// The result is indexed by letter, not by step. With origin (100, 200) and order 2, 0, 1, letter 2
// goes to (205, 210), letter 0 to (105, 225) and letter 1 to (155, 240). The excepted letter still
// uses up its step, so the heights of the others do not depend on it.
std::vector<std::optional<Point>> LayoutLetters(Point origin, const std::vector<int>& order, int excepted) {
    std::vector<std::optional<Point>> places(order.size());
    static constexpr int kHeights[3] = {10, 25, 40};
    for (std::size_t step = 0; step < order.size(); ++step) {
        const int letter = order[step];
        if (letter != excepted) {
            places[static_cast<std::size_t>(letter)] =
                Point{origin.x + kTileWidth * letter + 5, origin.y + kHeights[step % 3]};
        }
    }
    return places;
}

std::vector<std::pair<int, Point>> LayoutButtons(Point origin, int count, bool withButtons) {
    // 250 is the width of the full row: the last button starts at 168 and is 82 wide. With fewer
    // than five letters the row is wider than the letters and starts left of them; 3 letters give
    // (150 - 250) / 2 = -50.
    const int baseX = origin.x + (count * kTileWidth - 250) / 2;
    const int baseY = origin.y + 130;
    if (!withButtons) {
        // The middle place of the row, with 84 free on either side of the 82 wide button, keeps it
        // centred.
        return {{2, {baseX + 84, baseY}}};
    }
    return {{0, {baseX, baseY}}, {1, {baseX + 84, baseY}}, {2, {baseX + 168, baseY}}};
}

} // namespace banner
