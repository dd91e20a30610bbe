// mime_files.cpp: the MIME library's file access on stdio, failures thrown as std::system_error.
#include "libs/veskmime/mime_files.h"

#include <cerrno>
#include <system_error>

namespace veskmime {
namespace {

// Takes the error code by value, so building the message string, which may itself change errno,
// cannot alter what is reported.
[[noreturn]] void ThrowFileError(int error, const char* what, const std::string& path) {
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + path);
}

} // namespace

OutFile::OutFile(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")), m_path(path) {
    // Throwing here skips the destructor, and there is no open file to close.
    if (m_file == nullptr) {
        ThrowFileError(errno, "cannot create", path);
    }
}

// Closes without reporting a failure; a caller that must know the data was written calls Close
// first.
OutFile::~OutFile() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void OutFile::Write(std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        ThrowFileError(errno, "cannot write", m_path);
    }
}

void OutFile::Close() {
    // The member is cleared before fclose, so a throw cannot lead the destructor to close the file
    // twice, and a second Close does nothing. fclose flushes buffered bytes, so a write failure
    // may first show here.
    std::FILE* file = m_file;
    m_file = nullptr;
    if (file != nullptr && std::fclose(file) != 0) {
        ThrowFileError(errno, "cannot write", m_path);
    }
}

InFile::InFile(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")), m_path(path) {
    if (m_file == nullptr) {
        ThrowFileError(errno, "cannot open", path);
    }
}

InFile::~InFile() {
    std::fclose(m_file);
}

std::size_t InFile::Read(char* buffer, std::size_t size) {
    std::size_t got = std::fread(buffer, 1, size, m_file);
    // A short count means either the end of the file or an error, and ferror tells them apart.
    if (got < size && std::ferror(m_file)) {
        ThrowFileError(errno, "cannot read", m_path);
    }
    return got;
}

// The result points into the caller's text; "a/b\c.txt" gives "c.txt", and a path ending in a
// slash gives an empty name.
std::string_view BaseName(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace veskmime
