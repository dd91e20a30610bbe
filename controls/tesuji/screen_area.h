// screen_area.h: the screen the problem window lays itself out for: its width (which picks the
// picture sizes and the splitter's default) and its work area (which the window covers). Both come
// from here so that tests set them; by default they are the primary screen's.
#pragma once

#include <QRect>

namespace tesuji {

int ScreenWidth();
QRect WorkArea();

// For tests: the screen until ResetScreenForTests.
void SetScreenForTests(int width, const QRect& workArea);
void ResetScreenForTests();

} // namespace tesuji
