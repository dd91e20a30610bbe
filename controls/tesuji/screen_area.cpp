// screen_area.cpp: the screen's width and work area, or a test's.
#include "controls/tesuji/screen_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace tesuji {

namespace {

// One static shared by both setters and both getters, returned by reference so that they change
// and read the same value; while it is empty the real screen is used.
std::optional<std::pair<int, QRect>>& TestScreen() {
    static std::optional<std::pair<int, QRect>> screen;
    return screen;
}

} // namespace

int ScreenWidth() {
    if (TestScreen()) {
        return TestScreen()->first;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

QRect WorkArea() {
    if (TestScreen()) {
        return TestScreen()->second;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The available geometry leaves out task bars and docks, so it can be narrower than
    // ScreenWidth().
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SetScreenForTests(int width, const QRect& workArea) {
    TestScreen() = std::make_pair(width, workArea);
}

void ResetScreenForTests() {
    TestScreen().reset();
}

} // namespace tesuji
