// phone_dir.cpp: reading the access phone book through the profile-file calls.
#include "client/connect/phone_dir.h"

#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"

#include <cstddef>
#include <string_view>

namespace {

// "전화번호부" (phone book), "갯수" (count), "제목" (title), "전화번호" (phone numbers)
constexpr char kBookSection[] = "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3\xBA\xCE";
// Kept as CP949 bytes because the profile calls compare names with the bytes in the file; a UTF-8
// literal would not match.
constexpr char kCountKey[] = "\xB0\xB9\xBC\xF6";
constexpr char kTitleKey[] = "\xC1\xA6\xB8\xF1";
constexpr char kNumbersKey[] = "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3";

constexpr std::size_t kMaxTitle = 39;
constexpr std::size_t kMaxNumbers = 255;
constexpr std::size_t kMaxNumber = 31;
constexpr char kSeparator = '|';

// The value, or up to limit + 1 bytes of it, so that a longer one shows.
std::string ReadValue(int area, const char* key, std::size_t limit, const std::string& path) {
    // One byte is for the terminating zero and one lies beyond the limit: for limit 39 the buffer
    // has 41 bytes, at most 40 come back, and a size over 39 tells of a longer value.
    std::string buffer(limit + 2, '\0');
    const DWORD length = GetPrivateProfileString(std::to_string(area).c_str(), key, "", buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), path.c_str());
    buffer.resize(length);
    return buffer;
}

} // namespace

std::string PhoneDirPath(const std::string& programFolder) {
    return programFolder + "/PhoneDir.ini";
}

std::vector<std::string> ReadPhoneAreas(const std::string& path) {
    const int count = static_cast<int>(GetPrivateProfileInt(kBookSection, kCountKey, 0, path.c_str()));
    std::vector<std::string> areas;
    // A count that is negative after the cast runs no iteration and gives no areas.
    for (int area = 0; area < count; ++area) {
        areas.push_back(platform::TruncateDbcs(ReadValue(area, kTitleKey, kMaxTitle, path), kMaxTitle));
    }
    return areas;
}

std::vector<std::string> ReadPhoneNumbers(const std::string& path, int area) {
    std::string text = ReadValue(area, kNumbersKey, kMaxNumbers, path);
    // Byte 256, when there is one, only shows that the text goes on; it is dropped before the
    // splitting.
    const bool cut = text.size() > kMaxNumbers;
    if (cut) {
        text.resize(kMaxNumbers);
    }
    std::vector<std::string> numbers;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(kSeparator, start);
        // With no separator after it, the last piece of a cut text may be just the start of a
        // number. In an uncut text it is whole and is kept.
        if (end == std::string::npos && cut) {
            break;
        }
        const std::string_view piece =
            std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty() && piece.size() <= kMaxNumber) {
            numbers.emplace_back(piece);
        }
        if (end == std::string::npos) {
            break;
        }
        // After a closing separator start equals the size and the loop ends, so "01433|" gives one
        // number.
        start = end + 1;
    }
    return numbers;
}
