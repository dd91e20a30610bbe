// sing_layout.cpp: the layout tables.
#include "controls/singbox2/sing_layout.h"

namespace singbox2 {

namespace {

// Holds fixed coordinates and picture numbers for three screen sizes, and the functions pick from
// them by the index LayoutIndex returns. That index is used unchecked, so it must be 0, 1 or 2.
// This helper turns edges into the width and height QRect wants: 168 to 183 becomes a width of 15,
// whose QRect::right() is 182.
constexpr QRect Ltrb(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// The three entries in each group follow the layout index. Key, tempo and volume share one set of
// pictures for down and one for up; just the places differ.
const ButtonSpec kFixed[6] = {
    {kCmdKeyDown,
     {Ltrb(168, 448, 183, 461), Ltrb(210, 561, 226, 575), Ltrb(260, 719, 279, 735)},
     {202, 234, 232},
     {203, 231, 229}},
    {kCmdKeyUp,
     {Ltrb(242, 448, 256, 461), Ltrb(299, 561, 316, 575), Ltrb(382, 719, 397, 735)},
     {204, 240, 238},
     {205, 237, 235}},
    {kCmdTempoDown,
     {Ltrb(275, 448, 290, 461), Ltrb(346, 561, 362, 575), Ltrb(443, 719, 461, 735)},
     {202, 234, 232},
     {203, 231, 229}},
    {kCmdTempoUp,
     {Ltrb(348, 448, 363, 461), Ltrb(436, 561, 452, 575), Ltrb(565, 719, 584, 735)},
     {204, 240, 238},
     {205, 237, 235}},
    {kCmdVolumeDown,
     {Ltrb(382, 448, 396, 461), Ltrb(483, 561, 498, 575), Ltrb(623, 719, 642, 735)},
     {202, 234, 232},
     {203, 231, 229}},
    {kCmdVolumeUp,
     {Ltrb(455, 448, 469, 461), Ltrb(572, 561, 588, 575), Ltrb(743, 719, 763, 735)},
     {204, 240, 238},
     {205, 237, 235}},
};

} // namespace

// Only exact widths of 640 and 800 get their own layout; 1280 gives 2, and so does 720.
int LayoutIndex(int screenWidth) {
    return screenWidth == 640 ? 0 : screenWidth == 800 ? 1 : 2;
}

QRect DialogRect(int layout, QSize screen) {
    switch (layout) {
    case 0:
        return QRect(0, 0, 640, 480);
    case 1:
        return QRect(0, 0, 800, 600);
    default:
        // Centres the dialog: a 1920 × 1080 screen gives (448, 156). At a width of exactly 1024 it
        // sits at the top whatever the height.
        return QRect((screen.width() - 1024) / 2, screen.width() == 1024 ? 0 : (screen.height() - 768) / 2,
                     1024, 768);
    }
}

QRect SlideRect(int layout) {
    static const QRect rects[3] = {Ltrb(91, 40, 549, 319), Ltrb(113, 50, 686, 399), Ltrb(145, 63, 879, 510)};
    return rects[layout];
}

QRect LyricsRect(int layout) {
    static const QRect rects[3] = {Ltrb(88, 320, 550, 398), Ltrb(110, 400, 688, 498),
                                   Ltrb(143, 512, 881, 638)};
    return rects[layout];
}

const ButtonSpec* FixedButtons() {
    return kFixed;
}

// Both states share the id and rectangle, so the button swaps pictures in place and sends the same
// command.
ButtonSpec PlayButton(bool paused) {
    ButtonSpec spec{kCmdPlayPause,
                    {Ltrb(79, 445, 156, 464), Ltrb(102, 555, 191, 577), Ltrb(144, 712, 236, 740)},
                    {257, 214, 256},
                    {254, 255, 253}};
    if (paused) {
        spec.up[0] = 221, spec.up[1] = 222, spec.up[2] = 220;
        spec.down[0] = 218, spec.down[1] = 219, spec.down[2] = 217;
    }
    return spec;
}

ButtonSpec StopButton(bool paused) {
    ButtonSpec spec{kCmdStop,
                    {Ltrb(483, 446, 559, 463), Ltrb(607, 555, 696, 577), Ltrb(788, 712, 880, 740)},
                    {227, 228, 226},
                    {224, 225, 223}};
    if (paused) {
        spec.up[0] = 251, spec.up[1] = 252, spec.up[2] = 250;
        spec.down[0] = 248, spec.down[1] = 249, spec.down[2] = 247;
    }
    return spec;
}

// An id other than key or tempo yields the volume rectangle.
QRect LevelBarRect(int id, int layout) {
    static const QRect key[3] = {Ltrb(190, 450, 233, 459), Ltrb(233, 561, 292, 573),
                                 Ltrb(289, 719, 375, 734)};
    static const QRect tempo[3] = {Ltrb(296, 450, 341, 459), Ltrb(369, 561, 427, 573),
                                   Ltrb(469, 719, 557, 734)};
    static const QRect volume[3] = {Ltrb(404, 450, 448, 459), Ltrb(505, 561, 565, 573),
                                    Ltrb(650, 719, 737, 734)};
    return id == kKeyBar ? key[layout] : id == kTempoBar ? tempo[layout] : volume[layout];
}

} // namespace singbox2
