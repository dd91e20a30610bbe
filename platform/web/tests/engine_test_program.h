// engine_test_program.h: included by one source of a test program that runs the real web engine:
// the engine's own findings pass the sanitizer, and it runs without sandbox or GPU. Like the client,
// the program leaves the engine's preparation to its first browser.
#pragma once

#include <cstdlib>

// The engine's own code frees some objects through a base of another size and keeps its caches to
// the end; neither is this program's to fix.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:detect_leaks=0";
}

namespace platform::test {

// Set during start-up, before main; a fixture asserts it so that the program keeps it.
inline const bool kWebEnginePrepared = [] {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage", 0);
    return true;
}();

} // namespace platform::test
