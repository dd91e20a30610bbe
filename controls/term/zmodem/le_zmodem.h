// le_zmodem.h: LEZmodem, the terminal's ZMODEM: the wire layer (hex and binary headers, ZDLE
// escaping, data subpackets, the header search in a noisy stream) and the two flows that send files
// to the host and receive files from it, with their option setters. The port operations come from
// a subclass (LETermZmodem over the terminal's line).
#pragma once

#include "controls/term/zmodem/le_checksum.h"
#include "controls/term/zmodem/le_file_transfer.h"
#include "controls/term/zmodem/zfile_info.h"

#include <array>
#include <cstdint>
#include <vector>

namespace term {

namespace zm {
constexpr std::uint8_t ZPAD = '*';
constexpr std::uint8_t ZDLE = 0x18;
constexpr std::uint8_t ZBIN = 'A';
constexpr std::uint8_t ZHEX = 'B';
constexpr std::uint8_t ZBIN32 = 'C';

constexpr int ZRQINIT = 0;
constexpr int ZRINIT = 1;
constexpr int ZSINIT = 2;
constexpr int ZACK = 3;
constexpr int ZFILE = 4;
constexpr int ZSKIP = 5;
constexpr int ZNAK = 6;
constexpr int ZFIN = 8;
constexpr int ZRPOS = 9;
constexpr int ZDATA = 10;
constexpr int ZEOF = 11;
constexpr int ZFERR = 12;
constexpr int ZCOMPL = 15;
constexpr int ZCAN = 16;
constexpr int ZCOMMAND = 18;
constexpr int kMaxFrameType = 19;

constexpr int ZCRCE = 'h';
constexpr int ZCRCG = 'i';
constexpr int ZCRCQ = 'j';
constexpr int ZCRCW = 'k';
constexpr int kFrameEndFlag = 256; // a reader returns a frame end as 256 + its letter

constexpr std::uint8_t CANFDX = 0x01;
constexpr std::uint8_t CANOVIO = 0x02;
constexpr std::uint8_t CANBRK = 0x04;
constexpr std::uint8_t CANFC32 = 0x20;
constexpr std::uint8_t ESCCTL = 0x40;

constexpr int ZCRESUM = 3; // ZF0 of ZFILE: resume an interrupted file
} // namespace zm

enum ZmodemOverwriteOptions {
    ZmodemNewerOrLonger = 1,
    ZmodemAppend = 2,
    ZmodemReplace = 3,
    ZmodemDifferent = 4,
    ZmodemProtect = 5,
    ZmodemNewer = 6,
};

class LEZmodem : public LEFileTransfer {
public:
    static constexpr int kProtocolZmodem = 7;
    static constexpr int kSendBufferSize = 2060;

    explicit LEZmodem(LETransferMonitor* monitor);

    int SendFile(const std::string& spec) override;
    int ReceiveFile(const std::string& folder) override;

    void SetRecurseFlag(int on) { recurse_ = on != 0; }
    void SetEscapeControl(int on) { escapeControl_ = on != 0; }
    void SetStripPathOption(int on) { stripPath_ = on != 0; }
    void SetCrashRecovery(int on) { crashRecovery_ = on != 0; }
    void SetResumeSend(int on) { resumeSend_ = on != 0; }
    void SetUseWindow(int on) { useWindow_ = on != 0; }
    void SetBlockBeforeWrite(int on) { blockBeforeWrite_ = on != 0; }
    void SetOverwriteOption(ZmodemOverwriteOptions option);
    void SetMaxErrors(int count) { maxErrors_ = count > 0 ? count : 1; }
    // The waits inside headers and data, and for each header's pad byte (50,000 and 6,000 ms).
    void SetTimeouts(int byteMs, int padMs) {
        byteTimeout_ = byteMs;
        padTimeout_ = padMs;
    }

    // Wire layer.
    int SendHexHeader(int type, const std::uint8_t* data);
    int SendBinaryHeader(int type, const std::uint8_t* data);
    int SendBinaryPacket(int length, int frameEnd);
    int EncodeCharacter(std::uint8_t* out, std::uint8_t byte) const;
    void SendEncodedCharacter(std::uint8_t byte);
    void SendAllTx();
    int ReadFrameHeader(int once);
    int GetPad();
    int GetHeaderType();
    int ReadHexFrameHeaderData();
    int ReadBinaryHeaderData16();
    int ReadBinaryHeaderData32();
    int ReadHexByte();
    int GetCookedChar();
    int ReadBinaryByte();
    int ReadBinaryBytes(std::uint8_t* buffer, int count, int timeout);
    int ReadBinaryPacket();
    int ReadCrc16(int frameEnd);
    int ReadCrc32(int frameEnd);
    int SendZSINIT();

    const std::array<std::uint8_t, 4>& HeaderData() const { return header_; }
    void SetHeaderData(std::uint32_t value);
    std::uint32_t HeaderValue() const;
    const std::uint8_t* DataBuffer() const { return data_.data(); }
    std::uint8_t* DataBuffer() { return data_.data(); }
    int ReceivedLength() const { return monitor_->packetLength; }
    int SendBufferLength() const { return sendLength_; }
    void SetReceiverFlags(std::uint8_t flags) { rxFlags_ = flags; }
    bool EscapeControl() const { return escapeControl_; }

protected:
    // Sender steps.
    int _SendFile();
    bool OpenLink();
    // 1 a file is open, 0 none is left, 2 the file was passed over (too large, or not opened).
    int OpenNextFile();
    bool OpenFile();
    // 0 to send data, 1 the receiver skipped the file, negative the status.
    int StartFileTransfer();
    int SendDataFrame();
    int ReadBlock(int size);
    int BackChannelActivity();
    int SendFileData();
    void CloseLink();
    // Receiver steps.
    int _ReceiveFile();
    bool GetFileName();
    void SetRXFileOptions();
    int OpenFile(const std::string& path);
    int ReadFileData();
    int SendFileOffset(int type);
    std::int64_t ConvertHeaderToOffset() const { return HeaderValue(); }
    void AckBiBi();

private:
    bool CountError(int code);
    // Writes the streamed subpackets that wait; WriteBuffer's result, 0 when none waited.
    int FlushStreamed();
    // The wait for each byte inside a header or subpacket.
    int ByteWait() const;
    void EndFrame(int frameEnd);
    int ReadDecoded(int timeout);
    int ReadHeaderBytes(std::uint8_t* out, int count);
    int TruncateAndRestart(const std::string& path);

    // Options.
    bool stripPath_ = true;
    bool recurse_ = false;
    bool crashRecovery_ = true;
    bool resumeSend_ = false;
    bool blockBeforeWrite_ = false;
    bool useWindow_ = true;
    int windowSize_ = 4096;
    int conversion_ = 0;
    int management_ = 0;
    int maxErrors_ = 10;
    bool escapeControl_ = false;
    int byteTimeout_ = 50000;
    int padTimeout_ = 6000;

    // Framing state.
    std::array<std::uint8_t, 4> header_{};
    int headerFormat_ = 0;
    bool hexEndedWithLf_ = false;
    std::uint8_t rxFlags_ = 0;
    bool dataCrc32_ = false; // the CRC of subpackets, as the header before them chose
    int rxBufferSize_ = 0;
    int canCount_ = 0;
    int garbageCount_ = 0;
    // A receiver that asked for data again: until it comes, the sender's data still on its way is
    // garbage to pass over, headers' look-alikes in it too.
    bool resyncing_ = false;
    // Receiving a file's data: silences are cut short (the sender streams or waits for us).
    bool inData_ = false;
    std::array<std::uint8_t, kSendBufferSize> sendBuffer_{};
    int sendLength_ = 0;
    // Streamed subpackets (ZCRCG) wait here and go out in blocks, before anything else is written.
    std::vector<std::uint8_t> streamed_;
    LECrc16 crc16_;
    LECrc32 crc32_;

    // Transfer state.
    std::int64_t existingTime_ = -1;
    std::int64_t existingSize_ = -1;
    bool existing_ = false;
    bool endFlag_ = false;
    std::int64_t ackedPosition_ = 0;
    int frameBytes_ = 0;
    int blockSize_ = kDataSize;  // of the sender's subpackets
    std::uint32_t lastPoll_ = 0; // tick of the streaming sender's last idle step
    int unpolledBytes_ = 0;      // and the data it sent since
    bool firstFile_ = true;
    ZFileInfo info_;
    int filesSent_ = 0;
};

} // namespace term
