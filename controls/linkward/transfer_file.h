// transfer_file.h: the file a download writes into and an upload reads from. A download file is
// created or opened without following a link at its name, and only a regular file is taken.
#pragma once

#include "platform/core/wintypes.h"

#include <filesystem>
#include <span>

class TransferFile {
public:
    TransferFile() = default;
    TransferFile(const TransferFile&) = delete;
    TransferFile& operator=(const TransferFile&) = delete;
    ~TransferFile() { Close(); }

    // Created empty, or (append) opened with its size as the resume size. False when it cannot be.
    bool OpenForDownload(const std::filesystem::path& path, bool append, DWORD& resumeSize);
    bool OpenForUpload(const std::filesystem::path& path);
    bool IsOpen() const { return fd_ >= 0; }

    // Writes all of bytes at position; false when they could not all be written (disk full).
    bool WriteAt(DWORD position, std::span<const BYTE> bytes);
    bool Flush();
    // Bytes read at position, or -1.
    long ReadAt(DWORD position, std::span<BYTE> buffer);
    // The file's length on disk; 0 while none is open.
    DWORD Length() const;
    // Cuts the file at position and closes it.
    void TruncateAndClose(DWORD position);
    void Close();

private:
    int fd_ = -1;
};
