// library_error.cpp: the fatal stop of the terminal's base classes (library_error.h).
#include "controls/term/core/library_error.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace term {
namespace {

// Keeps the sink in a function-local static, built on first use, so one can be set even during
// static initialization; PureVirtualCalled cuts its text to 159 characters, passes it to the sink
// or standard error, then exits either way.
LibraryErrorSink& Sink() {
    static LibraryErrorSink sink;
    return sink;
}

} // namespace

void SetLibraryErrorSink(LibraryErrorSink sink) {
    Sink() = std::move(sink);
}

void PureVirtualCalled(const char* source, int line) {
    char text[160];
    std::snprintf(text, sizeof text, "Pure Virtual function called @%s,%d\nUnable to continue execution",
                  source, line);
    if (Sink()) {
        Sink()("Library Error", text);
    } else {
        std::fprintf(stderr, "Library Error: %s\n", text);
    }
    std::exit(1);
}

} // namespace term
