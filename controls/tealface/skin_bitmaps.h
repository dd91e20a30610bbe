// skin_bitmaps.h: the skin's pictures as both the skin control and the resource generator know
// them: the 292 bitmaps of the skin module with their sizes and what they draw, the outlines of the
// three body shapes, and the 235-colour palette. Header only, so the generator (which draws the
// bitmaps into BIN/res/TEALFACE/bitmap-<id>.bmp) needs nothing else of the control.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace skin {

// The kind decides how Bitmap::state is read, so one number has several meanings: state 1 is the
// small body for kBody but the pressed look for kButton and kStrip.
enum BitmapKind : std::uint8_t {
    kBody,   // a body of the player: state 0 large, 1 small
    kButton, // one button in one state (0 normal, 1 pressed, 2 focus, 3 disabled)
    kStrip,  // the buttons of a window part side by side, in one state
    kInfo,   // an information mark: state 0 lit, 3 unlit
    kSpare,  // carried, named by no member
};

// One row of the table. Width and height are in pixels. For a strip the width covers all its
// buttons: 910 is 168 wide, which is eight buttons of 21 in the window part that uses it.
struct Bitmap {
    int id;
    int width;
    int height;
    BitmapKind kind;
    int state;
};

// Rows are in ascending id order. Inside a button or strip group the states usually run 0, 2, 1,
// 3, so focus comes before pressed: 932 is normal, 933 focus, 934 pressed and 935 disabled. Code
// that picks a bitmap by adding the state to the first id would therefore swap those two. Some
// groups have no disabled picture, such as 926 to 928, and the strip 1106 and 1107 has only normal
// and pressed.
inline constexpr Bitmap kBitmaps[] = {
    {136, 292, 315, kBody, 0},  {274, 16, 16, kSpare, 0},   {275, 16, 16, kSpare, 0},
    {276, 16, 16, kSpare, 0},   {277, 16, 16, kSpare, 0},   {278, 16, 16, kSpare, 0},
    {279, 16, 16, kSpare, 0},   {280, 16, 16, kSpare, 0},   {281, 16, 16, kSpare, 0},
    {282, 16, 16, kSpare, 0},   {283, 16, 16, kSpare, 0},   {284, 16, 16, kSpare, 0},
    {285, 16, 16, kSpare, 0},   {286, 16, 16, kSpare, 0},   {287, 16, 16, kSpare, 0},
    {288, 16, 16, kSpare, 0},   {298, 17, 11, kInfo, 0},    {304, 17, 11, kInfo, 3},
    {326, 16, 16, kSpare, 0},   {353, 292, 90, kBody, 1},   {494, 17, 11, kInfo, 0},
    {495, 17, 11, kInfo, 0},    {496, 17, 11, kInfo, 3},    {497, 17, 11, kInfo, 0},
    {498, 17, 11, kInfo, 3},    {499, 17, 11, kInfo, 3},    {676, 16, 16, kSpare, 0},
    {677, 16, 16, kSpare, 0},   {678, 16, 16, kSpare, 0},   {679, 16, 16, kSpare, 0},
    {680, 16, 16, kSpare, 0},   {681, 16, 16, kSpare, 0},   {682, 16, 16, kSpare, 0},
    {683, 16, 16, kSpare, 0},   {807, 27, 20, kButton, 0},  {808, 27, 20, kButton, 2},
    {809, 27, 20, kButton, 1},  {810, 27, 20, kButton, 0},  {811, 27, 20, kButton, 2},
    {812, 27, 20, kButton, 1},  {910, 168, 19, kStrip, 0},  {911, 168, 19, kStrip, 2},
    {912, 168, 19, kStrip, 1},  {913, 168, 19, kStrip, 3},  {914, 84, 19, kStrip, 0},
    {915, 84, 19, kStrip, 2},   {916, 84, 19, kStrip, 1},   {917, 84, 19, kStrip, 3},
    {918, 231, 14, kStrip, 0},  {919, 231, 14, kStrip, 2},  {920, 231, 14, kStrip, 1},
    {921, 231, 14, kStrip, 3},  {922, 332, 16, kStrip, 0},  {923, 332, 16, kStrip, 2},
    {924, 332, 16, kStrip, 1},  {925, 332, 16, kStrip, 3},  {926, 21, 23, kButton, 0},
    {927, 21, 23, kButton, 2},  {928, 21, 23, kButton, 1},  {929, 21, 23, kButton, 0},
    {930, 21, 23, kButton, 2},  {931, 21, 23, kButton, 1},  {932, 27, 20, kButton, 0},
    {933, 27, 20, kButton, 2},  {934, 27, 20, kButton, 1},  {935, 27, 20, kButton, 3},
    {936, 27, 20, kButton, 0},  {937, 27, 20, kButton, 2},  {938, 27, 20, kButton, 1},
    {939, 27, 20, kButton, 3},  {940, 27, 20, kButton, 0},  {941, 27, 20, kButton, 2},
    {942, 27, 20, kButton, 1},  {943, 27, 20, kButton, 3},  {944, 27, 20, kButton, 0},
    {945, 27, 20, kButton, 2},  {946, 27, 20, kButton, 1},  {947, 27, 20, kButton, 3},
    {952, 13, 13, kButton, 0},  {953, 13, 13, kButton, 2},  {954, 13, 13, kButton, 1},
    {955, 13, 13, kButton, 3},  {956, 13, 13, kButton, 0},  {957, 13, 13, kButton, 2},
    {958, 13, 13, kButton, 1},  {959, 13, 13, kButton, 3},  {960, 14, 13, kButton, 0},
    {961, 14, 13, kButton, 2},  {962, 14, 13, kButton, 1},  {963, 16, 16, kSpare, 0},
    {964, 13, 13, kButton, 0},  {965, 13, 13, kButton, 2},  {966, 13, 13, kButton, 1},
    {967, 13, 13, kButton, 3},  {968, 65, 18, kButton, 0},  {969, 65, 18, kButton, 2},
    {970, 65, 18, kButton, 1},  {971, 16, 16, kSpare, 0},   {972, 13, 13, kButton, 0},
    {973, 13, 13, kButton, 2},  {974, 13, 13, kButton, 1},  {975, 13, 13, kButton, 3},
    {976, 63, 16, kButton, 0},  {977, 63, 16, kButton, 2},  {978, 63, 16, kButton, 1},
    {979, 16, 16, kSpare, 0},   {980, 228, 15, kStrip, 0},  {981, 228, 15, kStrip, 2},
    {982, 228, 15, kStrip, 1},  {983, 228, 15, kStrip, 3},  {991, 16, 16, kSpare, 0},
    {992, 16, 16, kSpare, 0},   {993, 16, 16, kSpare, 0},   {994, 16, 16, kSpare, 0},
    {995, 16, 16, kSpare, 0},   {996, 16, 16, kSpare, 0},   {998, 170, 63, kInfo, 0},
    {1000, 40, 11, kInfo, 0},   {1001, 40, 11, kInfo, 0},   {1002, 40, 11, kInfo, 0},
    {1003, 40, 11, kInfo, 0},   {1004, 40, 11, kInfo, 0},   {1005, 40, 11, kInfo, 0},
    {1006, 40, 11, kInfo, 0},   {1007, 40, 11, kInfo, 0},   {1008, 40, 11, kInfo, 0},
    {1009, 40, 11, kInfo, 0},   {1010, 40, 11, kInfo, 0},   {1011, 40, 11, kInfo, 0},
    {1012, 40, 11, kInfo, 0},   {1050, 57, 15, kInfo, 0},   {1052, 57, 15, kInfo, 0},
    {1054, 57, 15, kInfo, 0},   {1056, 57, 15, kInfo, 0},   {1058, 57, 15, kInfo, 0},
    {1060, 13, 13, kButton, 0}, {1061, 13, 13, kButton, 2}, {1062, 13, 13, kButton, 1},
    {1063, 13, 13, kButton, 3}, {1064, 16, 16, kSpare, 0},  {1065, 16, 16, kSpare, 0},
    {1066, 16, 16, kSpare, 0},  {1067, 16, 16, kSpare, 0},  {1068, 168, 19, kStrip, 0},
    {1069, 168, 19, kStrip, 2}, {1070, 168, 19, kStrip, 1}, {1071, 168, 19, kStrip, 3},
    {1072, 16, 16, kSpare, 0},  {1073, 16, 16, kSpare, 0},  {1074, 16, 16, kSpare, 0},
    {1075, 16, 16, kSpare, 0},  {1076, 16, 16, kSpare, 0},  {1077, 16, 16, kSpare, 0},
    {1078, 16, 16, kSpare, 0},  {1079, 16, 16, kSpare, 0},  {1080, 27, 20, kButton, 0},
    {1081, 27, 20, kButton, 2}, {1082, 27, 20, kButton, 1}, {1083, 27, 20, kButton, 3},
    {1084, 27, 20, kButton, 0}, {1085, 27, 20, kButton, 2}, {1086, 27, 20, kButton, 1},
    {1087, 27, 20, kButton, 3}, {1088, 27, 20, kButton, 0}, {1089, 27, 20, kButton, 2},
    {1090, 27, 20, kButton, 1}, {1091, 27, 20, kButton, 3}, {1092, 27, 20, kButton, 0},
    {1093, 27, 20, kButton, 2}, {1094, 27, 20, kButton, 1}, {1095, 27, 20, kButton, 3},
    {1096, 27, 20, kButton, 0}, {1097, 27, 20, kButton, 2}, {1098, 27, 20, kButton, 1},
    {1099, 27, 20, kButton, 0}, {1100, 27, 20, kButton, 2}, {1101, 27, 20, kButton, 1},
    {1102, 13, 13, kButton, 0}, {1103, 13, 13, kButton, 2}, {1104, 13, 13, kButton, 1},
    {1105, 13, 13, kButton, 3}, {1106, 684, 16, kStrip, 0}, {1107, 684, 16, kStrip, 1},
    {1108, 21, 23, kButton, 0}, {1109, 21, 23, kButton, 2}, {1110, 21, 23, kButton, 1},
    {1111, 21, 23, kButton, 0}, {1112, 21, 23, kButton, 2}, {1113, 21, 23, kButton, 1},
    {1114, 16, 16, kButton, 0}, {1115, 16, 16, kButton, 2}, {1116, 16, 16, kButton, 1},
    {1117, 16, 16, kButton, 3}, {1118, 16, 16, kButton, 0}, {1119, 16, 16, kButton, 2},
    {1120, 16, 16, kButton, 1}, {1121, 16, 16, kButton, 3}, {1122, 16, 16, kButton, 0},
    {1123, 16, 16, kButton, 2}, {1124, 16, 16, kButton, 1}, {1125, 16, 16, kButton, 3},
    {1126, 30, 20, kButton, 0}, {1127, 30, 20, kButton, 2}, {1128, 30, 20, kButton, 1},
    {1129, 30, 20, kButton, 3}, {1130, 30, 20, kButton, 0}, {1131, 30, 20, kButton, 2},
    {1132, 30, 20, kButton, 1}, {1133, 30, 20, kButton, 3}, {1134, 30, 20, kButton, 0},
    {1135, 30, 20, kButton, 2}, {1136, 30, 20, kButton, 1}, {1137, 30, 20, kButton, 3},
    {1138, 16, 16, kButton, 0}, {1139, 16, 16, kButton, 2}, {1140, 16, 16, kButton, 1},
    {1141, 16, 16, kButton, 3}, {1142, 16, 16, kButton, 0}, {1143, 16, 16, kButton, 2},
    {1144, 16, 16, kButton, 1}, {1145, 16, 16, kButton, 3}, {1147, 51, 11, kInfo, 0},
    {1148, 51, 11, kInfo, 3},   {1149, 33, 11, kInfo, 0},   {1150, 33, 11, kInfo, 3},
    {1151, 16, 8, kInfo, 0},    {1152, 16, 8, kInfo, 3},    {1153, 16, 8, kInfo, 0},
    {1154, 16, 8, kInfo, 3},    {1155, 68, 14, kButton, 0}, {1156, 21, 23, kButton, 0},
    {1157, 21, 23, kButton, 2}, {1158, 21, 23, kButton, 1}, {1159, 21, 23, kButton, 0},
    {1160, 21, 23, kButton, 2}, {1161, 21, 23, kButton, 1}, {1162, 14, 14, kButton, 0},
    {1163, 14, 14, kButton, 2}, {1164, 14, 14, kButton, 1}, {1165, 14, 14, kButton, 3},
    {1166, 14, 14, kButton, 0}, {1167, 14, 14, kButton, 2}, {1168, 14, 14, kButton, 1},
    {1169, 14, 14, kButton, 3}, {1170, 14, 14, kButton, 0}, {1171, 14, 14, kButton, 2},
    {1172, 14, 14, kButton, 1}, {1173, 14, 14, kButton, 3}, {1174, 30, 16, kButton, 0},
    {1175, 30, 16, kButton, 2}, {1176, 30, 16, kButton, 1}, {1177, 30, 16, kButton, 3},
    {1178, 30, 16, kButton, 0}, {1179, 30, 16, kButton, 2}, {1180, 30, 16, kButton, 1},
    {1181, 30, 16, kButton, 3}, {1182, 30, 16, kButton, 0}, {1183, 30, 16, kButton, 2},
    {1184, 30, 16, kButton, 1}, {1185, 30, 16, kButton, 3}, {1186, 14, 14, kButton, 0},
    {1187, 14, 14, kButton, 2}, {1188, 14, 14, kButton, 1}, {1189, 14, 14, kButton, 3},
    {1190, 14, 14, kButton, 0}, {1191, 14, 14, kButton, 2}, {1192, 14, 14, kButton, 1},
    {1193, 14, 14, kButton, 3}, {1195, 16, 16, kSpare, 0},  {1200, 16, 16, kSpare, 0},
    {1201, 16, 16, kSpare, 0},  {1202, 16, 16, kSpare, 0},  {1203, 16, 16, kSpare, 0},
    {1204, 16, 16, kSpare, 0},  {1205, 16, 16, kSpare, 0},  {1206, 16, 16, kSpare, 0},
    {1207, 16, 16, kSpare, 0},  {1208, 16, 16, kSpare, 0},  {1209, 16, 16, kSpare, 0},
    {1210, 16, 16, kSpare, 0},  {1211, 17, 18, kButton, 0}, {1212, 17, 18, kButton, 2},
    {1213, 17, 18, kButton, 1}, {1214, 17, 18, kButton, 3}, {1215, 17, 18, kButton, 0},
    {1216, 17, 18, kButton, 2}, {1217, 17, 18, kButton, 1}, {1218, 17, 18, kButton, 3},
    {1219, 73, 12, kButton, 0}, {1220, 73, 12, kButton, 2}, {1221, 73, 12, kButton, 1},
    {1222, 73, 12, kButton, 3},
};
// Stops the build when a row is lost or added without changing the count. It does not notice a
// wrong id, size or state, so those need checking by hand.
static_assert(std::size(kBitmaps) == 292);

// The id of the state 0 body row, 292 x 315. Its outline is region 0, whose largest coordinates,
// 291 and 314, are the last pixel column and row of this picture.
inline constexpr int kLargeBody = 136;
// The id of the state 1 body row, 292 x 90, which matches region 1 with its largest coordinates
// 291 and 89.
inline constexpr int kSmallBody = 353;

using Point = std::pair<int, int>;

// A body outline: the corner given from the top edge to the left edge, repeated round the four
// corners of a width x height box; close repeats the first point at the end.
inline std::vector<Point> CornerOutline(const std::vector<Point>& corner, int width, int height, bool close) {
    // The walk starts at the top-left corner and goes down the left side, along the bottom, up the
    // right side and back to the top. Width and height are the largest coordinates, not pixel
    // counts, because mirroring is a plain subtraction: with width 291, x = 4 becomes 287 and x =
    // 0 becomes 291.
    std::vector<Point> points(corner);
    // Bottom-left corner, mirrored top to bottom. It is read backwards because the walk arrives on
    // the left edge: in region 1 the first corner ends at (0, 4), so this one starts at (0, 85)
    // and ends at (4, 89). Read forwards, the outline would cross itself.
    for (auto it = corner.rbegin(); it != corner.rend(); ++it) {
        points.emplace_back(it->first, height - it->second);
    }
    // Bottom-right corner, mirrored both ways. Two mirrorings restore the original direction, so
    // the points are read forwards: region 1 goes from (287, 89) to (291, 85).
    for (const auto& [x, y] : corner) {
        points.emplace_back(width - x, height - y);
    }
    // Top-right corner, mirrored left to right and read backwards again: region 1 goes from (291,
    // 4) to (287, 0), on the same top edge as the very first point.
    for (auto it = corner.rbegin(); it != corner.rend(); ++it) {
        points.emplace_back(width - it->first, it->second);
    }
    // Closing needs a corner of at least one point, since front() on an empty vector is undefined.
    // The corners given by BodyOutline all have points.
    if (close) {
        points.push_back(points.front());
    }
    return points;
}

// Region 0, the large body (72 points in 0-291 x 0-314); regions 1 and 2, the small bodies (25
// points in 0-291 x 0-89 and 0-230 x 0-64).
inline std::vector<Point> BodyOutline(int region) {
    // The argument is a region number, not a bitmap id. An unknown region gives an empty outline,
    // so callers must be ready for no points.
    switch (region) {
    case 0:
        // Eighteen corner points times four make the 72. The outline is left open: it ends at
        // (263, 0), and the edge back to (28, 0) is for the user of the points to draw or imply.
        return CornerOutline({{28, 0},
                              {28, 1},
                              {25, 1},
                              {25, 2},
                              {23, 2},
                              {20, 3},
                              {17, 5},
                              {14, 6},
                              {11, 9},
                              {8, 11},
                              {6, 14},
                              {5, 17},
                              {3, 20},
                              {2, 23},
                              {2, 25},
                              {1, 25},
                              {1, 28},
                              {0, 28}},
                             291, 314, false);
    case 1:
        // Six corner points times four make 24, and the repeated first point (4, 0) makes 25.
        return CornerOutline({{4, 0}, {3, 1}, {2, 1}, {1, 2}, {1, 4}, {0, 4}}, 291, 89, true);
    case 2:
        // Also 24 points and a closing one, with (5, 0) at both ends. The largest coordinates 230
        // and 64 span 231 x 65 pixels, smaller than region 1 in both directions.
        return CornerOutline({{5, 0}, {4, 1}, {3, 1}, {1, 3}, {1, 4}, {0, 5}}, 230, 64, true);
    default:
        return {};
    }
}

// Valid indices are 0 to 234. PaletteEntry fixes the first and last and computes those between, so
// changing this count moves white and changes how far the ramps are used.
inline constexpr int kPaletteEntries = 235;

// Palette entry i as red, green, blue: black, then ramps of the skin's blues, greys and accents,
// then white.
inline std::array<std::uint8_t, 3> PaletteEntry(int i) {
    // Negative indices are black too, which also keeps the division and remainder below on
    // non-negative numbers.
    if (i <= 0) {
        return {0, 0, 0};
    }
    // Index 234 and anything above it is white, so no index is refused.
    if (i >= kPaletteEntries - 1) {
        return {255, 255, 255};
    }
    // Subtracting 1 skips the black entry. Index 60 gives 59, so ramp 1 and step 1: the second
    // grey, (23, 27, 33).
    const int step = (i - 1) % 58; // four ramps of 58 shades
    const int ramp = (i - 1) / 58;
    // Step 0 gives exactly the first value and step 57 exactly the last. The multiplication must
    // come before the division, for a division of step by 57 in whole numbers would be 0 for every
    // step but the last. At step 29, shade(10, 120) is 10 + 3190 / 57, which is 65.
    const auto shade = [step](int from, int to) {
        return static_cast<std::uint8_t>(from + (to - from) * step / 57);
    };
    switch (ramp) {
    case 0:
        // Indices 1 to 58, from (10, 30, 80) to (120, 170, 250). The three channels share one
        // step, so they reach their ends together.
        return {shade(10, 120), shade(30, 170), shade(80, 250)}; // blues
    case 1:
        // Indices 59 to 116, from (20, 24, 30) to (235, 238, 242).
        return {shade(20, 235), shade(24, 238), shade(30, 242)}; // greys
    case 2:
        // Indices 117 to 174, from (90, 40, 0) to (250, 180, 40).
        return {shade(90, 250), shade(40, 180), shade(0, 40)}; // ambers
    default:
        // Indices 175 to 232, ending at (120, 230, 170). Index 233 has ramp 4 and step 0, so it
        // also comes here and gets (0, 80, 60), the same as index 175.
        return {shade(0, 120), shade(80, 230), shade(60, 170)}; // greens
    }
}

} // namespace skin
