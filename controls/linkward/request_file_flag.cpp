// request_file_flag.cpp: the module-wide request-file flag and its mutex.
#include "controls/linkward/request_file_flag.h"

#include <chrono>
#include <mutex>

namespace {

// Keeps one process-wide byte behind a timed mutex, so a caller gives up after kWait instead of
// blocking on.
std::timed_mutex gReqFileMutex;
BYTE gRequestFileFlag = 0;
constexpr std::chrono::milliseconds kWait{500};

} // namespace

int SetRequestFileFlag(BYTE value) {
    std::unique_lock lock(gReqFileMutex, kWait);
    if (!lock.owns_lock()) {
        return 0;
    }
    gRequestFileFlag = value;
    return 1;
}

RequestFileRead ReadRequestFileFlag() {
    std::unique_lock lock(gReqFileMutex, kWait);
    if (!lock.owns_lock()) {
        return RequestFileRead::Busy;
    }
    // Only the value 1 reads as Set; 0 and, say, 2 both read as Clear.
    return gRequestFileFlag == 1 ? RequestFileRead::Set : RequestFileRead::Clear;
}
