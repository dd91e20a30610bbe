// test_paths.h: where a test program finds the source tree, the build tree, the staged install root
// and the screenshot folder. Found at run time (from the program's own location and the build's
// CMakeCache.txt, or LUMOWIN_SOURCE_DIR / LUMOWIN_BINARY_DIR), never compiled in, so that objects
// built in one checkout are reused by the compiler cache in another.
#pragma once

#include <string>

namespace lumo::test {

// The top folder of the checkout.
const std::string& SourceDir();
// The top folder of the build (the one holding bin/ and root/).
const std::string& BinaryDir();
// SourceDir() + "/" + relative.
std::string SourcePath(const std::string& relative);
// BinaryDir() + "/" + relative: a file the build made (test modules and tools name theirs relative
// to the build's top folder).
std::string BuildPath(const std::string& relative);
// The staged install root (BinaryDir()/root) and its module folder (root/BIN).
std::string StageRoot();
std::string StagedModule(const std::string& fileName);
// Where tests save their screenshots (BinaryDir()/screenshots), created on first use.
const std::string& ScreenshotDir();

} // namespace lumo::test
