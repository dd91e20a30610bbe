// le_win32_file_engine.h: LEWin32FileEngine, the file engine over the platform's files (POSIX
// descriptors). It opens one file at a time and walks a list of file specifications: names with the
// wildcards '*' and '?', separated by ',' or ';', each split into folder and pattern at its last '/'
// or '\', optionally into subfolders to depth 9. The walk never follows a symbolic link.
#pragma once

#include "controls/term/zmodem/le_file_engine.h"
#include "platform/files/folder_walk.h"

#include <memory>
#include <vector>

namespace term {

class LEWin32FileEngine : public LEFileEngine {
public:
    static constexpr int kMaxDepth = 9;

    LEWin32FileEngine() = default;
    ~LEWin32FileEngine() override;

    int BeginSpec(const std::string& spec, int recurse) override;
    int Open(const std::string& name, const char* mode) override;
    int Close() override;
    int Seek(std::int64_t offset, int origin) override;
    std::int64_t Tell() override;
    int SetTime() override;
    int GetTime() override;
    std::int64_t GetSize() override;
    bool NextFile() override;
    int Write(const void* buffer, int count) override;
    int Read(void* buffer, int count) override;
    int WriteByte(int byte) override;
    int ReadByte(int& byte) override;
    int Flush() override;

    bool IsOpen() const { return fd_ >= 0; }

private:
    // One folder level of the walk: its matching files, then its subfolders.
    struct Level {
        std::string folder; // with its trailing separator, or empty for the current folder
        std::vector<std::string> files;
        std::size_t nextFile = 0;
        std::vector<std::string> folders;
        std::size_t nextFolder = 0;
    };
    struct WalkState {
        std::size_t specPos = 0;
        std::string folder;
        std::string pattern;
        std::vector<Level> levels; // the open levels, depth = size - 1
    };

    // The next name of the list into the walk's folder and pattern; false when none is left.
    bool NextSpecName();
    Level ReadLevel(const std::string& folder) const;

    int fd_ = -1;
    std::unique_ptr<WalkState> walk_;
};

// Whether name matches a pattern of '*' and '?' without regard to ASCII case; "*.*" matches all.
bool MatchFilePattern(const std::string& pattern, const std::string& name);

} // namespace term
