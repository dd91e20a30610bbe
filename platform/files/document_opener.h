// document_opener.h: the one way the system opens a document with the program its kind is
// associated with: our registry's association first, else the desktop's opener (xdg-open from
// xdg-utils). The document reaches the program as one argument, its absolute path, never through a
// shell. Executable files are never handed on: running a program is not opening a document. Tests
// replace the opener to see what would have been opened.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The process id of the program that opens the file, or 0 when the file is missing, a folder or
// executable, or no program could be started.
std::int64_t OpenDocument(const std::string& path);

// True for what must not be opened as a document: a file with an execute bit, or with a program's
// extension (".EXE", ".COM", ".BAT", ".desktop", any case).
bool IsExecutableFile(const std::string& path);

// Replaces the opener (a test's recorder); an empty function restores the real one.
using DocumentOpener = std::function<std::int64_t(const std::string&)>;
void SetDocumentOpener(DocumentOpener opener);

} // namespace platform
