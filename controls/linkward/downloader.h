// downloader.h: the receiving side of file transfers: control 'E' for a download letter, the
// header and blocks of that letter, control 'I' with its target folder, resume position and end,
// the notices that stream to the current service window and the end-of-transfer actions.
#pragma once

#include "controls/linkward/command_sender.h"
#include "controls/linkward/host_file_name.h"
#include "controls/linkward/transfer_file.h"
#include "controls/linkward/transfer_header.h"
#include "controls/linkward/transfer_progress_view.h"

class Downloader {
public:
    Downloader(HostLink& link, CommandSender& sender, DriverPort& port, TransferFlags& flags)
        : link_(link), sender_(sender), port_(port), flags_(flags) {}

    void OpenDownload(const ReceivedFrame& control);
    void ReceiveData(const ReceivedFrame& data);
    void FileCommand(const ReceivedFrame& control);
    void NotifyProgressDialog(WPARAM code, LPARAM value);

    // How far a resume may go: the open file's length (a position past it would leave a hole in the
    // file); no limit while no file is open.
    DWORD ResumeLimit() const { return file_.IsOpen() ? file_.Length() : 0xFFFFFFFF; }
    // The file is cut at the position reached and closed.
    void StopFile();
    // Files closed and the kinds of the current download forgotten.
    void Reset();
    void ClearTempFlag() { temporary_ = false; }
    bool Temporary() const { return temporary_; }
    void SetWaitShownOnRequest() { waitShownOnRequest_ = true; }
    // The current file, as the progress dialogs show it.
    const TransferHeader& Header() const { return header_; }
    const std::string& Path() const { return path_; }

private:
    void Header(const ReceivedFrame& data);
    void Block(const ReceivedFrame& data);
    void Target();
    // Where the current name lands in the folder of its kind (the bare name when it cannot).
    std::optional<std::filesystem::path> ResolvePath();
    void TransferDone(const ReceivedFrame& control);
    void EndNotice(const ReceivedFrame& control);
    bool WriteAtPosition(std::span<const BYTE> payload, bool flushAlways);
    // The "A" and "C" notices of a streamed letter once the position passes threshold.
    void StreamNotices(BYTE letter, BYTE subCode, DWORD threshold, const char* statusFormat);
    void Notice(BYTE letter, BYTE subCode, const std::string& text, short target);
    void Fail(const char* text);
    void WriteTimeFile(const char* extension);

    HostLink& link_;
    CommandSender& sender_;
    DriverPort& port_;
    TransferFlags& flags_;
    TransferFile file_;
    TransferHeader header_;
    DownloadName name_;
    std::string path_;
    bool headerExpected_ = false;
    bool secondPhase_ = false;
    bool temporary_ = false;
    bool program_ = false;
    bool upgrade_ = false;
    bool firstNotice_ = false;
    bool waitShownOnRequest_ = false;
    const char* failure_ = nullptr; // why the file could not be created or written
    BYTE lastLetter_ = 0;
};
