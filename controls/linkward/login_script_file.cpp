// login_script_file.cpp: reading the login-script file line by line.
#include "controls/linkward/login_script_file.h"

#include "controls/linkward/login_script_parser.h"

#include <filesystem>
#include <system_error>

bool ScriptFile::Open(const std::string& path) {
    file_.reset();
    lineNumber_ = 0;
    // Only a plain file: a folder or a pipe would fail or block the driver's window.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    file_.reset(std::fopen(path.c_str(), "rb"));
    return file_ != nullptr;
}

bool ScriptFile::ReadLine(std::string& line) {
    ++lineNumber_;
    line.clear();
    if (!file_) {
        return false;
    }
    std::size_t length = 0; // bytes of the line as it stands in the file
    int last = EOF;
    int c;
    while ((c = std::fgetc(file_.get())) != EOF && c != '\n') {
        // One byte past the limit is kept so that a CR ending a line of exactly the limit is seen.
        if (line.size() <= kMaxScriptLine) {
            line.push_back(static_cast<char>(c));
        }
        last = c;
        ++length;
    }
    if (c == EOF && length == 0) {
        return false;
    }
    if (last == '\r' && line.size() == length) {
        line.pop_back();
    }
    if (line.size() > kMaxScriptLine) {
        line.resize(kMaxScriptLine);
    }
    return true;
}

bool ScriptFile::SeekLabel(std::string_view label) {
    if (!file_) {
        return false;
    }
    std::rewind(file_.get());
    lineNumber_ = 0;
    std::string line;
    for (;;) {
        const long start = std::ftell(file_.get());
        if (!ReadLine(line)) {
            return false;
        }
        if (!label.empty() && ScriptLineLabel(line) == label) {
            std::fseek(file_.get(), start, SEEK_SET);
            --lineNumber_;
            return true;
        }
    }
}
