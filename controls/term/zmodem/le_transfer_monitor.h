// le_transfer_monitor.h: LETransferMonitor, through which a transfer reports its progress and learns
// of a cancel. It also holds the running transfer's state (names, sizes, positions, counters and
// status). This base is the hidden monitor a transfer makes when it is given none; the terminal's
// transfer dialog derives from it and shows the state.
#pragma once

#include <cstdint>
#include <string>

namespace term {

struct TransferTexts;

class LETransferMonitor {
public:
    static constexpr int kSending = 1;
    static constexpr int kReceiving = 0;
    static constexpr int kCrc16Kind = 3;
    static constexpr int kCrc32Kind = 4;

    LETransferMonitor();
    virtual ~LETransferMonitor() = default;
    LETransferMonitor(const LETransferMonitor&) = delete;
    LETransferMonitor& operator=(const LETransferMonitor&) = delete;

    /* 1 */ virtual void Begin(int direction);
    // -901 after a cancel, otherwise code.
    /* 2 */ virtual int CheckCancel(int code) { return cancelStatus != 0 ? cancelStatus : code; }
    /* 3 */ virtual void Update(int /*force*/) {}
    /* 4 */ virtual void NewFile();
    /* 5 */ virtual void Message(const std::string& /*text*/) {}
    /* 6 */ virtual int GetCancelStatus() { return cancelStatus; }
    /* 7 */ virtual void Reserved7() {}
    /* 8 */ virtual void RememberName() { lastName = currentName; }

    void SetFolder(const std::string& folder) { this->folder = folder; }
    // The file the receiver opens: the current name when sending, the folder joined with it when
    // receiving.
    std::string TargetPath() const;
    // The last file received in full (the current name when sending).
    std::string LastReceivedPath() const;

    // The transfer's state; the transfer writes it, the monitor shows it.
    int cancelStatus = 0;
    int direction = kReceiving;
    int protocol = 0;
    int crcKind = kCrc32Kind;
    std::int64_t totalFiles = 0;
    std::int64_t totalBytes = 0;
    std::int64_t batchDone = 0;
    std::uint32_t fileStartTick = 0;
    std::uint32_t transferStartTick = 0;
    std::int64_t totalMoved = 0;
    std::int64_t lastShown = 0;
    std::string currentName;
    std::string lastName;
    int fileIndex = 0;
    std::int64_t fileLength = 0;
    std::int64_t fileTime = -1;
    std::int64_t position = 0;
    int packetLength = 0;
    int packetCount = 0;
    int errorTotal = 0;
    int consecutiveErrors = 0;
    int status = 0;
    std::string folder;

protected:
    std::string JoinFolder(const std::string& name) const;
};

} // namespace term
