// library_error.h: how an abstract operation of the terminal's own base classes stops the program:
// the box "Pure Virtual function called @<source>,<line>" titled "Library Error", then exit code 1.
// The box goes to a sink the screen window installs (it shows it through the prompt hook); without
// one the text goes to standard error.
#pragma once

#include <functional>
#include <string>

namespace term {

using LibraryErrorSink = std::function<void(const std::string& title, const std::string& text)>;

// Replaces the sink; an empty function removes it.
void SetLibraryErrorSink(LibraryErrorSink sink);

[[noreturn]] void PureVirtualCalled(const char* source, int line);

} // namespace term
