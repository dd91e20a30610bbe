// le_zmodem_send.cpp: construction, options and the send flow of LEZmodem: the link opening, each
// file's ZFILE, its data frames with windowing or the back channel, ZRPOS and ZSKIP, ZEOF, and the
// closing ZFIN and "OO" (le_zmodem.h).
#include "controls/term/zmodem/le_zmodem.h"

#include "controls/term/zmodem/transfer_codes.h"
#include "platform/core/clock.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace term {
namespace {

using namespace zm;

// A sentinel of SendDataFrame: go and read the receiver's answer.
constexpr int kReadAnswer = 1000;
// A sentinel of SendDataFrame: the whole file went out.
constexpr int kAtEof = 1001;
// Positions on the wire are 32 bits.
constexpr std::int64_t kMaxWireSize = 0xFFFFFFFFll;
constexpr int kBackChannelGarbage = 100;
constexpr DWORD kAckWaitMs = 1500;
// The smallest subpacket a noisy line brings the sender down to.
constexpr int kMinBlock = 128;
// How often a streaming sender runs the idle step when no answer waits: after this long, or this
// much data, whichever comes first. A fast line would otherwise carry far more data past a ZRPOS
// than a receiver passes over before it asks again.
constexpr DWORD kPollMs = 10;
constexpr int kPollBytes = 8192;

} // namespace

LEZmodem::LEZmodem(LETransferMonitor* monitor) : LEFileTransfer(monitor) {
    monitor_->protocol = kProtocolZmodem;
    monitor_->crcKind = LETransferMonitor::kCrc32Kind;
}

void LEZmodem::SetOverwriteOption(ZmodemOverwriteOptions option) {
    static constexpr int kManagement[] = {0, 1, 3, 4, 6, 7, 5};
    if (option >= 1 && option <= 6) {
        management_ = kManagement[option];
    }
}

int LEZmodem::SendFile(const std::string& spec) {
    monitor_->Begin(LETransferMonitor::kSending);
    receiving_ = false;
    finished_ = false;
    if (!EnsureFileEngine()) {
        return monitor_->status;
    }
    const int r = engine_->BeginSpec(spec, recurse_ ? 1 : 0);
    if (r < 0) {
        return r;
    }
    DropInput();
    streamed_.clear(); // what a cancelled transfer left
    return _SendFile();
}

int LEZmodem::_SendFile() {
    monitor_->currentName = "<none>";
    monitor_->fileTime = -1;
    monitor_->direction = LETransferMonitor::kSending;
    filesSent_ = 0;
    if (OpenLink()) {
        for (;;) {
            const int next = OpenNextFile();
            if (next == 0) {
                break;
            }
            if (next == 2) {
                continue;
            }
            Message("SendFile: sending filename & size");
            monitor_->NewFile();
            if (StartFileTransfer() == 0) {
                SendFileData();
            }
            if (fileOpen_) {
                engine_->Close();
                fileOpen_ = false;
            }
            if (monitor_->status < 0) {
                break;
            }
        }
        if (monitor_->status == 0) {
            CloseLink();
        }
    }
    Finish();
    if (monitor_->status == 0 && filesSent_ == 0) {
        monitor_->status = kXferNothingSent;
    }
    return monitor_->status;
}

bool LEZmodem::OpenLink() {
    const std::uint8_t zero[4] = {0, 0, 0, 0};
    if (SendHexHeader(ZRQINIT, zero) < 0) {
        Message("OpenLink: Error sending ZRQINIT");
        return false;
    }
    for (;;) {
        const int t = ReadFrameHeader(1);
        if (t == ZRINIT) {
            Message("OpenLink: Got ZRINIT");
            rxBufferSize_ = header_[0] | header_[1] << 8;
            rxFlags_ = header_[3];
            if ((rxFlags_ & ESCCTL) != 0) {
                escapeControl_ = true;
            }
            if ((rxFlags_ & CANFDX) == 0) {
                useWindow_ = false;
            }
            // A receiver that does not escape control bytes by itself is asked to, when we must.
            return SendZSINIT() >= 0;
        }
        if (monitor_->status < 0) {
            return false;
        }
        Message("OpenLink: got %d instead of ZRINIT", t);
        if (CountError(kXferLinkErrors)) {
            return false;
        }
    }
}

int LEZmodem::OpenNextFile() {
    engine_->ResetSize();
    if (!engine_->NextFile()) {
        return 0;
    }
    engine_->GetTime();
    existingTime_ = engine_->GetUnixTime();
    const std::int64_t size = engine_->GetSize();
    if (size < 0 || size > kMaxWireSize) {
        Message("File too large to send: %s", engine_->GetPath().c_str());
        return 2;
    }
    if (!OpenFile()) {
        Message("Failed to open file %s", engine_->GetPath().c_str());
        return 2;
    }
    return 1;
}

bool LEZmodem::OpenFile() {
    if (engine_->Open(engine_->GetPath(), "rb") < 0) {
        return false;
    }
    fileOpen_ = true;
    monitor_->currentName = engine_->GetPath();
    monitor_->fileLength = engine_->GetSize();
    monitor_->fileTime = existingTime_;
    monitor_->totalFiles = 1;
    monitor_->totalBytes = monitor_->fileLength;
    monitor_->batchDone = 0;
    monitor_->position = 0;
    return true;
}

int LEZmodem::StartFileTransfer() {
    if ((rxFlags_ & CANFC32) != 0) {
        Message("Sending with CRC-32");
    }
    std::string name = engine_->GetPath();
    if (stripPath_) {
        name = StripPath(name);
        Message("Stripped filename: %s", name.c_str());
    }
    const std::string info = FormatZFileInfo(name, monitor_->fileLength, existingTime_);
    const int infoLength = static_cast<int>(std::min<std::size_t>(info.size(), kDataSize));
    int zrinits = 0;
    bool send = true;
    for (;;) {
        if (send) {
            const std::uint8_t flags[4] = {0, 0, static_cast<std::uint8_t>(management_),
                                           static_cast<std::uint8_t>(resumeSend_ ? ZCRESUM : 0)};
            std::memcpy(data_.data(), info.data(), static_cast<std::size_t>(infoLength));
            SendBinaryHeader(ZFILE, flags);
            SendBinaryPacket(infoLength, ZCRCW);
            send = false;
        }
        const int t = ReadFrameHeader(1);
        if (t < 0) {
            if (monitor_->status < 0) {
                return monitor_->status;
            }
            // The answer was lost or spoilt: ask again rather than wait for the receiver to.
            send = true;
            continue;
        }
        if (t == ZSKIP) {
            Message("SendFile: received a ZSKIP frame");
            return 1;
        }
        if (t == ZRPOS) {
            const std::int64_t offset = std::min<std::int64_t>(ConvertHeaderToOffset(), monitor_->fileLength);
            engine_->Seek(offset, SEEK_SET);
            monitor_->position = offset;
            monitor_->batchDone += offset;
            return 0;
        }
        if (t == ZRINIT) {
            // The first is the answer to the opening; a later one means our ZFILE was lost.
            send = ++zrinits > 1;
            continue;
        }
        Message("SendFile: read frame type %d", t);
        if (CountError(kXferTooManyErrors)) {
            return monitor_->status;
        }
        send = t == ZNAK;
    }
}

int LEZmodem::ReadBlock(int size) {
    const int n = engine_->Read(data_.data(), size);
    if (n <= 0) {
        monitor_->status = kXferReadFailed;
        Message("Failed to read file");
        return kXferReadFailed;
    }
    return n;
}

int LEZmodem::BackChannelActivity() {
    if (InputWaiting() == 0) {
        Yield();
        return 0;
    }
    int garbage = 0;
    while (InputWaiting() > 0) {
        const int c = ReadByteTimeout(70);
        if (c < 0) {
            return 0;
        }
        if (c == 0x11 || c == 0x13 || c == 0x91 || c == 0x93) {
            continue;
        }
        if (c == ZDLE || c == ZPAD) {
            return 1;
        }
        if (++garbage % 32 == 0) {
            Message("BackChannel: garbage detected");
        }
        if (garbage > kBackChannelGarbage) {
            Message("BackChannel: exceeded garbage count");
            SendBinaryPacket(0, ZCRCE);
            return 2;
        }
    }
    return 0;
}

int LEZmodem::SendDataFrame() {
    if (monitor_->position >= monitor_->fileLength) {
        return kAtEof; // nothing left: a frame without a subpacket would read as a broken one
    }
    const int back = BackChannelActivity();
    if (back == 1) {
        Message("BackChannel: backtalk ZCAN/ZPAD");
        SendBinaryPacket(0, ZCRCE);
        return kReadAnswer;
    }
    if (back == 2) {
        return kReadAnswer;
    }
    const std::int64_t length = monitor_->fileLength;
    SetHeaderData(static_cast<std::uint32_t>(monitor_->position));
    SendBinaryHeader(ZDATA, header_.data());
    frameBytes_ = 0;
    for (;;) {
        if (IsCancelled() || monitor_->status < 0) {
            return monitor_->status;
        }
        std::int64_t& position = monitor_->position;
        if (useWindow_) {
            DWORD quietSince = GetTickCount();
            while (position - ackedPosition_ >= windowSize_ ||
                   (position >= length && position > ackedPosition_)) {
                if (InputWaiting() > 0) {
                    const int t = ReadFrameHeader(1);
                    if (t != ZACK) {
                        return t;
                    }
                    ackedPosition_ = ConvertHeaderToOffset();
                    monitor_->consecutiveErrors = 0;
                    quietSince = GetTickCount();
                    continue;
                }
                if (IsCancelled() || monitor_->status < 0) {
                    return monitor_->status;
                }
                if (GetTickCount() - quietSince >= kAckWaitMs) {
                    quietSince = GetTickCount();
                    if (CountError(kXferLinkErrors)) {
                        return monitor_->status;
                    }
                }
                Pause();
            }
        } else if (position < length && (InputWaiting() > 0 || unpolledBytes_ >= kPollBytes ||
                                         GetTickCount() - lastPoll_ >= kPollMs)) {
            // Also polled while nothing waits: on the host link only the idle step brings the
            // receiver's answers in, and the window needs its events.
            lastPoll_ = GetTickCount();
            unpolledBytes_ = 0;
            const int talk = BackChannelActivity();
            if (talk == 1) {
                Message("BackChannel: backtalk ZCAN/ZPAD");
                SendBinaryPacket(0, ZCRCE);
            }
            if (talk != 0) {
                return kReadAnswer;
            }
        }
        if (position >= length) {
            return kAtEof;
        }
        int size = blockSize_;
        if (rxBufferSize_ > 0) {
            size = std::min(size, rxBufferSize_ - frameBytes_);
        }
        size = static_cast<int>(std::min<std::int64_t>(size, length - position));
        const int n = ReadBlock(size);
        if (n < 0) {
            return n;
        }
        const bool ends = position + n >= length || (rxBufferSize_ > 0 && frameBytes_ + n >= rxBufferSize_) ||
                          (rxBufferSize_ == 0 && (rxFlags_ & CANOVIO) == 0);
        const int frameEnd = ends ? ZCRCW : useWindow_ ? ZCRCQ : ZCRCG;
        if (SendBinaryPacket(n, frameEnd) < 0) {
            return monitor_->status;
        }
        position += n;
        frameBytes_ += n;
        unpolledBytes_ += n;
        monitor_->batchDone += n;
        monitor_->totalMoved += n;
        ++monitor_->packetCount;
        if (ends && position < length) {
            return kReadAnswer;
        }
        if (ends && !useWindow_) {
            return kAtEof;
        }
    }
}

int LEZmodem::SendFileData() {
    auto reposition = [this](std::int64_t offset) {
        offset = std::min<std::int64_t>(offset, monitor_->fileLength);
        Message("SendFileData: ZRPOS location %ld", static_cast<long>(offset));
        monitor_->batchDone -= monitor_->position - offset;
        monitor_->totalMoved -= monitor_->position - offset;
        monitor_->position = offset;
        ackedPosition_ = offset;
        engine_->Seek(offset, SEEK_SET);
        endFlag_ = true;
    };
    auto fileDone = [this]() {
        ++monitor_->fileIndex;
        ++filesSent_;
        return 0;
    };
    // A receiver's position only grows within a file, so a ZRPOS below one it has already reported
    // was queued before that report and is stale.
    std::int64_t reported = monitor_->position;
    // Once the whole file has gone out with its ZEOF, the receiver's ZRINIT means it has it all,
    // even when it comes while a stale ZRPOS has us sending again.
    bool eofSent = false;
    int restarts = 0; // at the same position
    blockSize_ = kDataSize;
    // A spoilt or lost answer sends us back to where the receiver last was: a receiver further on
    // says so at once, where asking again would wait for its time-out.
    auto readAnswer = [&]() {
        const int t = ReadFrameHeader(1);
        if (t >= 0 || monitor_->status < 0) {
            return t >= 0 ? t : monitor_->status;
        }
        SetHeaderData(static_cast<std::uint32_t>(reported));
        return ZRPOS;
    };
    ackedPosition_ = monitor_->position;
    endFlag_ = false;
    for (;;) {
        if (monitor_->status < 0) {
            return monitor_->status;
        }
        int t = SendDataFrame();
        if (monitor_->status < 0) {
            return monitor_->status;
        }
        const bool atEof = t == kAtEof;
        if (atEof) {
            SetHeaderData(static_cast<std::uint32_t>(monitor_->position));
            SendBinaryHeader(ZEOF, header_.data());
            eofSent = true;
        }
        if (atEof || t == kReadAnswer || t < 0) {
            t = readAnswer();
        }
        for (;;) {
            if (t < 0) {
                return monitor_->status < 0 ? monitor_->status : t;
            }
            const auto offset = static_cast<std::int64_t>(ConvertHeaderToOffset());
            if (t == ZACK) {
                Message("SendFile: received an ACK frame");
                monitor_->consecutiveErrors = 0;
                ackedPosition_ = offset;
                reported = std::max(reported, offset);
                if (!atEof) {
                    break;
                }
            } else if (t == ZRPOS) {
                if (offset >= reported) {
                    if (offset > reported) {
                        monitor_->consecutiveErrors = 0; // the receiver got further
                        blockSize_ = kDataSize;
                        restarts = 0;
                    } else if (++restarts >= 3) {
                        // A noisy line keeps spoiling the same block: smaller ones get through.
                        blockSize_ = std::max(kMinBlock, blockSize_ / 2);
                    }
                    reported = offset;
                    reposition(offset);
                    break;
                }
                Message("SendFileData: stale ZRPOS %ld passed over", static_cast<long>(offset));
            } else if (t == ZRINIT || t == ZSKIP) {
                if (eofSent) {
                    return fileDone();
                }
                monitor_->status = kXferRemoteCancel;
                return monitor_->status;
            } else {
                Message("SendFile: frame type %d", t);
            }
            t = readAnswer();
        }
    }
}

void LEZmodem::CloseLink() {
    const std::uint8_t zero[4] = {0, 0, 0, 0};
    for (;;) {
        if (SendHexHeader(ZFIN, zero) < 0) {
            Message("Error sending ZFIN frame");
            return;
        }
        int t = ReadFrameHeader(1);
        while (t == ZRINIT || t == ZFERR) {
            t = ReadFrameHeader(1);
        }
        if (t == ZFIN) {
            break;
        }
        if (monitor_->status < 0) {
            return;
        }
        Message("CloseLink: got %d instead of ZFIN", t);
        if (CountError(kXferLinkErrors)) {
            return;
        }
    }
    WriteBuffer("OO", 2);
    SendAllTx();
}

} // namespace term
