// test_main.cpp: the main of every test program. It makes the run headless and silent before any
// case starts (an environment the caller set wins), then runs the cases.
#include "tests/support/test_paths.h"

#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LUMOWIN_SOUND", "silent", 0);
    // Programs the tests start (the test host, stand-ins) find the tree through the environment.
    setenv("LUMOWIN_SOURCE_DIR", lumo::test::SourceDir().c_str(), 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
