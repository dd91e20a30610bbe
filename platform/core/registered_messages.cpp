// registered_messages.cpp: RegisterWindowMessage, one number per name for the whole process so
// that components agree on a message by its name alone.
#include "platform/core/messages.h"

#include "platform/text/cp949.h"

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

std::mutex gMutex;
std::map<std::string, UINT> gNumbers; // by upper-cased name
UINT gNext = kFirstRegistered;

} // namespace

UINT RegisterWindowMessage(const char* name) {
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    std::string key = platform::AsciiUpper(name);
    std::lock_guard lock(gMutex);
    if (const auto it = gNumbers.find(key); it != gNumbers.end()) {
        return it->second;
    }
    if (gNext > kLastRegistered) {
        return 0;
    }
    const UINT number = gNext++;
    gNumbers.emplace(std::move(key), number);
    return number;
}
