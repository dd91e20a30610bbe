// le_file_engine.h: LEFileEngine, the file side of a transfer as an abstract interface: one open file,
// a walk over a list of file specifications, and the date and time of the current file, converted
// to and from UNIX time through the Julian day. Times are UTC, so a file's time crosses the wire
// unchanged under any time zone.
#pragma once

#include <cstdint>
#include <string>

namespace term {

class LEFileEngine {
public:
    LEFileEngine() = default;
    virtual ~LEFileEngine() = default;
    LEFileEngine(const LEFileEngine&) = delete;
    LEFileEngine& operator=(const LEFileEngine&) = delete;

    virtual int BeginSpec(const std::string& spec, int recurse) = 0;
    // Mode letters as the C library's: "rb", "wb", "ab", ...
    virtual int Open(const std::string& name, const char* mode) = 0;
    virtual int Close() = 0;
    virtual int Seek(std::int64_t offset, int origin) = 0;
    virtual std::int64_t Tell() = 0;
    virtual int SetTime() = 0;
    virtual int GetTime() = 0;
    virtual std::int64_t GetSize() = 0;
    virtual bool NextFile() = 0;
    virtual int Write(const void* buffer, int count) = 0;
    virtual int Read(void* buffer, int count) = 0;
    virtual int WriteByte(int byte) = 0;
    virtual int ReadByte(int& byte) = 0;
    virtual int Flush() = 0;

    void ResetSize() { size = -1; }
    const std::string& GetPath() const { return path; }
    void SetPath(const std::string& newPath) { path = newPath; }
    void SetUnixTime(std::int64_t seconds);
    void SetJulianDay(std::int64_t day);
    // 0 for dates before 1 January 1970.
    std::int64_t GetUnixTime() const;
    std::int64_t GetJulianDay() const;
    void SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void GetDateTime(int& year, int& month, int& day, int& hour, int& minute, int& second) const;

    // Set by the receiver: NextFile only tells whether the next name of the list exists.
    bool singleCheck = false;
    // Set by the receiver: a link at the opened name is never followed.
    bool noFollow = false;

protected:
    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    std::int64_t size = -1;
    bool recurse = false;
    std::string path;
    std::string spec;
};

} // namespace term
