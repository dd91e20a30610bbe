// le_transfer_monitor.cpp: the transfer state and its resets (le_transfer_monitor.h).
#include "controls/term/zmodem/le_transfer_monitor.h"

#include "platform/core/clock.h"

namespace term {

// Holds the state that a transfer writes and a display reads, and builds full paths from the
// folder and the file names.
LETransferMonitor::LETransferMonitor() : transferStartTick(GetTickCount()) {
    fileStartTick = transferStartTick;
}

void LETransferMonitor::Begin(int newDirection) {
    direction = newDirection;
    // The folder, protocol and crcKind are left alone, so they can be set before Begin.
    totalFiles = totalBytes = batchDone = totalMoved = lastShown = 0;
    fileIndex = 0;
    fileLength = position = 0;
    packetLength = packetCount = errorTotal = consecutiveErrors = 0;
    status = 0;
    // A negative time means none is known; the transfer's Finish then leaves the file's time as it
    // is.
    fileTime = -1;
    currentName = "<None>";
}

void LETransferMonitor::NewFile() {
    fileStartTick = GetTickCount();
}

std::string LETransferMonitor::JoinFolder(const std::string& name) const {
    if (folder.empty()) {
        return name;
    }
    // Both "/tmp" and "/tmp/" with "a" give "/tmp/a".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string LETransferMonitor::TargetPath() const {
    return direction == kSending ? currentName : JoinFolder(currentName);
}

std::string LETransferMonitor::LastReceivedPath() const {
    return direction == kSending ? currentName : JoinFolder(lastName);
}

} // namespace term
