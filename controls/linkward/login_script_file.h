// login_script_file.h: the member's login-script file as the interpreter reads it: opened
// read-only, read a line at a time with the lines counted, and positioned on the line that
// carries a label. Windows line ends (CR LF) and Unix ones are both taken.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class ScriptFile {
public:
    // False when the path is not a readable file.
    bool Open(const std::string& path);
    // Releases the file; closing one that is not open does nothing.
    void Close() { file_.reset(); }
    bool IsOpen() const { return file_ != nullptr; }

    // The next line without its line end, cut to kMaxScriptLine bytes. The line number counts
    // every attempt, the one that meets the end of the file too (which returns false).
    bool ReadLine(std::string& line);
    // Positions the file so that the next line read is the first whose label equals label byte
    // for byte, and the line number so that line is read with its own number. False when no line
    // carries it.
    bool SeekLabel(std::string_view label);
    int LineNumber() const { return lineNumber_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::unique_ptr<std::FILE, Closer> file_;
    int lineNumber_ = 0;
};
