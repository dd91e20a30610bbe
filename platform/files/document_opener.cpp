// document_opener.cpp: opening documents through their association or xdg-open.
#include "platform/files/document_opener.h"

#include "platform/files/associations.h"
#include "platform/files/program_starter.h"

#include <filesystem>
#include <mutex>
#include <strings.h>
#include <unistd.h>

namespace platform {
namespace {

// Opens a document by starting another program with the file's path as its argument. OpenDocument
// prefers a stored opener, copied under the lock, and otherwise uses OpenWithAssociation, which
// rejects unsuitable files before it looks for a program.
std::mutex& OpenerLock() {
    static std::mutex lock;
    return lock;
}

DocumentOpener& Opener() {
    static DocumentOpener opener;
    return opener;
}

std::int64_t OpenWithAssociation(const std::string& path) {
    std::error_code error;
    // The error-code overload returns false for a missing file instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error) || IsExecutableFile(path)) {
        return 0;
    }
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    if (error) {
        return 0;
    }
    // A file without an extension gives an empty string here, which has no association and so
    // leads to xdg-open.
    std::string program = AssociatedProgram(file.extension().string());
    if (program.empty()) {
        program = "xdg-open";
    }
    // An absolute path starts with '/', so the program cannot take a file name such as "-x.txt"
    // for a switch.
    return StartProgram({program, {file.lexically_normal().string()}, {}});
}

} // namespace

// The extension is tested before the disk is touched, so "setup.EXE" counts as executable even
// when no such file exists.
bool IsExecutableFile(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    for (const char* program : {".exe", ".com", ".bat", ".desktop"}) {
        if (strcasecmp(extension.c_str(), program) == 0) {
            return true;
        }
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::int64_t OpenDocument(const std::string& path) {
    DocumentOpener opener;
    {
        std::lock_guard<std::mutex> guard(OpenerLock());
        opener = Opener();
    }
    return opener ? opener(path) : OpenWithAssociation(path);
}

void SetDocumentOpener(DocumentOpener opener) {
    std::lock_guard<std::mutex> guard(OpenerLock());
    Opener() = std::move(opener);
}

} // namespace platform
