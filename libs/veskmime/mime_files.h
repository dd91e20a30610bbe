// mime_files.h: the files the MIME library reads and writes. Opening, reading or writing a file that
// fails throws std::system_error carrying errno and the path: the file layer's error passes to the
// caller of the library rather than becoming a result code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace veskmime {

// Created (an existing file replaced) on construction, closed on destruction.
class OutFile {
public:
    explicit OutFile(const std::string& path);
    ~OutFile();
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    void Write(std::string_view bytes);
    void Close();

private:
    std::FILE* m_file;
    std::string m_path;
};

class InFile {
public:
    explicit InFile(const std::string& path);
    ~InFile();
    InFile(const InFile&) = delete;
    InFile& operator=(const InFile&) = delete;

    // Fills the buffer up to `size` bytes; fewer only at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);

private:
    std::FILE* m_file;
    std::string m_path;
};

// Text after the last slash or backslash of a path (the whole path when it has none).
std::string_view BaseName(std::string_view path);

} // namespace veskmime
