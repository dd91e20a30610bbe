// peer_rig.h: what the tests against lrzsz share: a link over a pair of pipes, starting a peer
// (sz or rz) with its standard input and output on given descriptors, waiting for it with a limit,
// a monitor that records captions and can cancel or close the terminal at a position, and file
// helpers.
#pragma once

#include "controls/term/core/gf_com_link.h"
#include "controls/term/zmodem/le_term_zmodem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace term::test {

// A link over a descriptor to read and one to write; reads and writes never block.
class FdLink : public GFComLink {
public:
    FdLink(int readFd, int writeFd);
    ~FdLink() override;
    void GetQueueStatus(GFQueueStatus& status) override;
    int WriteData(const void* bytes, int count) override;
    int ReadChar() override;
    int ReadData(void* buffer, int count) override;
    int ClearQueue() override;

private:
    int readFd_;
    int writeFd_;
};

struct Peer {
    int pid = -1;
    // Waits up to timeoutMs for the peer to end; its exit code, or -1 when it had to be killed.
    int Wait(int timeoutMs = 20000);
    void Signal(int signal) const;
};

// Starts program with args in folder, its standard input and output on the descriptors.
Peer StartPeer(const std::vector<std::string>& args, const std::filesystem::path& folder, int inFd,
               int outFd);

class RecordingMonitor : public LETransferMonitor {
public:
    void NewFile() override;
    int GetCancelStatus() override;
    void Message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> captions; // "n/m" at every new file
    std::vector<std::string> messages;
    // Called with the position of the running file whenever the transfer looks for a cancel.
    std::function<void(LETransferMonitor&)> onCheck;
};

// Makes the port COM9 of the registry in use name the device.
void RegisterCom9(const char* device);

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
std::string Patterned(std::size_t size, std::uint32_t seed);
std::int64_t FileTime(const std::filesystem::path& path);
void SetFileTime(const std::filesystem::path& path, std::int64_t seconds);

} // namespace term::test
