// composer_records_fuzz.cpp: the mail composer's readers of outside input: the host's 'K', 'P' and
// 'M' records as the composer reads them, refusal texts, print ranges, and ".ADR" group files of
// any bytes, long lines and blank lines included.
#include "controls/postly/address_file.h"
#include "controls/postly/composer_records.h"
#include "controls/postly/mail_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A record as the ring hands it: up to its first zero.
    const std::string record = bytes.substr(0, bytes.find('\0'));
    const std::vector<std::string> fields = postly::SplitFields(record);
    const postly::ComposerAnswer answer = postly::ReadComposerAnswer(fields);
    if (answer.kind != postly::ComposerReply::None && answer.message.size() > record.size()) {
        __builtin_trap();
    }
    const int newest = size > 0 ? data[0] * 37 : 1;
    if (const auto numbers = postly::RefusalNumbers(record, newest)) {
        if (numbers->size() > record.size() + 1) {
            __builtin_trap();
        }
    }
    std::vector<int> numbers;
    for (std::size_t i = 0; i + 1 < size && numbers.size() < 64; i += 2) {
        numbers.push_back(static_cast<int>(data[i]) - static_cast<int>(data[i + 1]));
    }
    for (const int row : postly::PrintRangeRows(numbers, size > 0 ? data[0] : 0, size > 1 ? data[1] : 0)) {
        if (row < 0 || static_cast<std::size_t>(row) >= numbers.size()) {
            __builtin_trap();
        }
    }
    postly::IdOfInputLine(record);
    postly::IsGroupNameValid(record);

    char path[] = "/tmp/composer-adr-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) {
        return 0;
    }
    if (::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        ::unlink(path);
        return 0;
    }
    ::close(fd);
    for (const std::string& id : postly::ReadAddressFile(path)) {
        if (id.empty() || id.size() > 99 || id.front() == ' ' || id.back() == ' ') {
            __builtin_trap();
        }
    }
    ::unlink(path);
    return 0;
}
