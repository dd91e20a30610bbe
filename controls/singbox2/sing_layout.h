// sing_layout.h: where the karaoke dialog and its parts stand in each of its three layouts (640 ×
// 480, 800 × 600, and 1024 × 768 for every other screen width). Rectangles are in the dialog's
// coordinates, right and bottom edges excluded.
#pragma once

#include <QRect>
#include <QSize>

namespace singbox2 {

int LayoutIndex(int screenWidth);
QRect DialogRect(int layout, QSize screen);
QRect SlideRect(int layout);
QRect LyricsRect(int layout);

enum SingCommand : int {
    kCmdPlayPause = 1000,
    kCmdKeyDown = 1001,
    kCmdKeyUp = 1002,
    kCmdStop = 1003,
    kCmdTempoDown = 1004,
    kCmdTempoUp = 1005,
    kCmdVolumeDown = 1006,
    kCmdVolumeUp = 1007,
};

struct ButtonSpec {
    int id;
    QRect rect[3];
    int up[3]; // bitmap resource numbers by layout
    int down[3];
};
// The six fixed buttons (key, tempo and volume down and up).
const ButtonSpec* FixedButtons(); // six entries
// The play / pause and stop buttons in the playing and the paused state.
ButtonSpec PlayButton(bool paused);
ButtonSpec StopButton(bool paused);

enum LevelBarId : int { kKeyBar = 3, kTempoBar = 4, kVolumeBar = 5 };
QRect LevelBarRect(int id, int layout);

} // namespace singbox2
