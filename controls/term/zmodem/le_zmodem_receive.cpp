// le_zmodem_receive.cpp: the receive flow of LEZmodem: ZRINIT and the file names, the decision to
// write, resume or skip a file by the options and the existing copy, the data with ZRPOS after
// errors, and the closing exchange (le_zmodem.h). A received name is a name, never a path: it is
// written inside the download folder or skipped, and a link at its name is never followed.
#include "controls/term/zmodem/le_zmodem.h"

#include "controls/term/zmodem/transfer_codes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace term {
namespace {

using namespace zm;

constexpr std::int64_t kMaxWireSize = 0xFFFFFFFFll;
constexpr std::size_t kWriteBlock = 32768;

} // namespace

int LEZmodem::ReceiveFile(const std::string& /*folder*/) {
    monitor_->Begin(LETransferMonitor::kReceiving);
    receiving_ = true;
    finished_ = false;
    DropInput();
    return _ReceiveFile();
}

int LEZmodem::_ReceiveFile() {
    monitor_->direction = LETransferMonitor::kReceiving;
    if (!EnsureFileEngine()) {
        return monitor_->status;
    }
    engine_->noFollow = true;
    struct stat st {};
    if (monitor_->folder.empty() || ::stat(monitor_->folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        monitor_->status = kXferOpenFailed;
        Message("Failed to open file");
        Finish();
        return monitor_->status;
    }
    firstFile_ = true;
    while (GetFileName()) {
        info_ = ParseZFileInfo(data_.data(), monitor_->packetLength);
        const std::string name = ReceivedFileName(info_.name);
        monitor_->currentName = name;
        if (firstFile_) {
            firstFile_ = false;
            monitor_->totalFiles = info_.filesLeft > 0 ? info_.filesLeft : 1;
            monitor_->totalBytes =
                info_.bytesLeft > 0 ? info_.bytesLeft : std::max<std::int64_t>(info_.length, 0);
        }
        monitor_->fileLength = std::max<std::int64_t>(info_.length, 0);
        monitor_->fileTime = info_.time;
        monitor_->position = 0;
        monitor_->NewFile();
        const std::uint8_t zero[4] = {0, 0, 0, 0};
        if (name.empty() || info_.length > kMaxWireSize) {
            Message(name.empty() ? "Bad file name, skipped" : "File too large, skipped");
            SendHexHeader(ZSKIP, zero);
            monitor_->currentName.clear();
            continue;
        }
        Message("Stripped filename %s", name.c_str());
        SetRXFileOptions();
        const int opened = OpenFile(monitor_->TargetPath());
        if (opened == kXferSkipped) {
            SendHexHeader(ZSKIP, zero);
            monitor_->status = 0;
        } else if (opened < 0) {
            break;
        } else {
            ReadFileData();
            if (monitor_->status < 0) {
                break;
            }
            // Data we asked for twice may still be on its way: until the next header, it is
            // garbage to pass over.
            resyncing_ = true;
            if (monitor_->fileTime >= 0) {
                engine_->SetUnixTime(monitor_->fileTime);
                engine_->SetTime();
            }
            engine_->Close();
            fileOpen_ = false;
        }
        monitor_->currentName.clear();
    }
    Finish();
    return monitor_->status;
}

bool LEZmodem::GetFileName() {
    const std::uint8_t zero[4] = {0, 0, 0, 0};
    for (;;) {
        if (monitor_->status < 0) {
            return false;
        }
        Message("GetFileName: sending RINIT");
        const std::uint8_t flags[4] = {
            0, 0, 0,
            static_cast<std::uint8_t>(CANFDX | CANOVIO | CANBRK | CANFC32 | (escapeControl_ ? ESCCTL : 0))};
        if (SendHexHeader(ZRINIT, flags) < 0) {
            Message("GetFileName: Error sending RINIT");
            return false;
        }
        bool again = true;
        while (again) {
            again = false;
            const int t = ReadFrameHeader(1);
            if (t < 0) {
                break;
            }
            if (t != ZDATA && t != ZEOF) {
                resyncing_ = false;
            }
            switch (t) {
            case ZSINIT:
                if (ReadBinaryPacket() >= 0) {
                    Message("GetFileName: good ZSINIT");
                    SendHexHeader(ZACK, zero);
                    again = true;
                } else {
                    Message("GetFileName: ZSINIT + bad packet");
                    CountError(kXferTooManyErrors);
                }
                break;
            case ZFILE:
                if (ReadBinaryPacket() >= 0) {
                    return true;
                }
                CountError(kXferTooManyErrors);
                break;
            case ZFIN:
                AckBiBi();
                return false;
            case ZEOF:
            case ZDATA: // the end or data of a file already in: the sender has yet to see our ZRINIT
                break;
            case ZCOMMAND:
                SendHexHeader(ZNAK, zero);
                again = true;
                break;
            case ZCOMPL:
                again = true;
                break;
            default:
                Message("GetFileName: frame_type=%d", t);
                if (t == ZRQINIT) {
                    if (!hexEndedWithLf_) {
                        Wait(200);
                        for (int i = 0; i < 20 && InputWaiting() > 0; ++i) {
                            if (ReadByteTimeout(55) == '\n') {
                                break;
                            }
                        }
                    }
                } else {
                    CountError(kXferTooManyErrors);
                }
                break;
            }
        }
    }
}

void LEZmodem::SetRXFileOptions() {
    conversion_ = header_[3];
    management_ = header_[2] & 0x1F;
    engine_->SetPath(monitor_->TargetPath());
    engine_->ResetSize();
    existingSize_ = engine_->GetSize();
    existing_ = existingSize_ >= 0;
    existingTime_ = -1;
    if (existing_) {
        engine_->GetTime();
        existingTime_ = engine_->GetUnixTime();
    }
}

int LEZmodem::TruncateAndRestart(const std::string& path) {
    engine_->Close();
    fileOpen_ = false;
    if (engine_->Open(path, "wb") < 0) {
        return kXferOpenFailed;
    }
    fileOpen_ = true;
    return 0;
}

int LEZmodem::OpenFile(const std::string& path) {
    Message("Opening file %s", path.c_str());
    auto open = [&](const char* mode) {
        if (engine_->Open(path, mode) < 0) {
            return false;
        }
        fileOpen_ = true;
        return true;
    };
    auto failed = [&]() {
        monitor_->status = kXferOpenFailed;
        Message("Failed to open file");
        return kXferOpenFailed;
    };
    const int m = management_;
    const bool recover = crashRecovery_ || conversion_ == ZCRESUM;
    const std::int64_t incoming = monitor_->fileLength;
    const std::int64_t incomingTime = monitor_->fileTime;
    const std::int64_t existingTime = existingTime_;
    std::int64_t position = 0;
    enum class Action { Write, Truncate, Skip } action = Action::Write;

    if (m == 4) {
        if (!open("wb")) {
            return failed();
        }
    } else if (recover || m > 0) {
        if (!open("ab")) {
            return failed();
        }
        const std::int64_t size = engine_->Tell();
        bool byExisting = false;
        if (incoming < size) {
            if (recover && m == 0) {
                action = Action::Truncate;
            } else if (!recover && (m == 3 || m == 6)) {
                byExisting = true;
            } else if (m == 1 || m == 5) {
                action = existingTime >= incomingTime ? Action::Skip : Action::Truncate;
            } else if (m == 7) {
                action = Action::Skip;
            } else {
                // Writing a shorter file over a longer one from 0 would leave the old tail behind.
                action = Action::Truncate;
            }
        } else {
            byExisting = true;
        }
        if (byExisting && size > 0) {
            if (recover) {
                if (size != incoming) {
                    Message("Resuming at offset %ld", static_cast<long>(size));
                    position = size;
                } else {
                    if (incomingTime >= 0 && incomingTime != existingTime) {
                        engine_->SetUnixTime(incomingTime);
                        engine_->SetTime();
                    }
                    action = Action::Skip;
                }
            } else if (m == 3) {
                Message("Appending at offset %ld", static_cast<long>(size));
                position = size;
            } else if (m == 6) {
                action = size == incoming && incomingTime == existingTime ? Action::Skip : Action::Truncate;
            } else if (m == 1) {
                action = existingTime >= incomingTime && size >= incoming ? Action::Skip : Action::Truncate;
            } else if (m == 5) {
                action = existingTime >= incomingTime ? Action::Skip : Action::Truncate;
            } else if (m == 7) {
                action = Action::Skip; // a protected file is never written
            } else {
                position = size;
            }
        }
    } else if (!open("wb")) {
        return failed();
    }

    if (action == Action::Skip) {
        engine_->Close();
        fileOpen_ = false;
        return kXferSkipped;
    }
    if (action == Action::Truncate) {
        if (TruncateAndRestart(path) < 0) {
            return failed();
        }
        Message("File Opened");
        position = 0;
    }
    ++monitor_->fileIndex;
    monitor_->position = position;
    monitor_->batchDone += position;
    return 0;
}

int LEZmodem::SendFileOffset(int type) {
    SetHeaderData(static_cast<std::uint32_t>(monitor_->position));
    return SendHexHeader(type, header_.data());
}

int LEZmodem::ReadFileData() {
    Message("ReadFileData: reading %s", monitor_->currentName.c_str());
    if (SendFileOffset(ZRPOS) < 0) {
        Message("ReadFileData: Error sending ZRPOS");
        return monitor_->status;
    }
    auto resync = [this]() {
        DropInput();
        Message("Sending a new file offset!!!");
        SendFileOffset(ZRPOS);
        resyncing_ = true;
    };
    // Whatever way this returns, the data received is in the file and the next file's header
    // search is strict and patient again.
    struct EndData {
        LEZmodem& z;
        ~EndData() {
            z.WriteOut();
            z.resyncing_ = z.inData_ = false;
        }
    } endData{*this};
    inData_ = true;
    for (;;) {
        if (UpdateAndCheck() || monitor_->status < 0) {
            return monitor_->status;
        }
        const int t = ReadFrameHeader(1);
        if (t < 0) {
            if (monitor_->status < 0) {
                Message("ReadFileData: Fatal error on header");
                return monitor_->status;
            }
            resync();
            continue;
        }
        if (t == ZDATA) {
            const auto offset = static_cast<std::int64_t>(ConvertHeaderToOffset());
            if (resyncing_ && offset < monitor_->position) {
                // The answer to one of our earlier ZRPOS: the one for this position is on its way.
                Message("ReadFileData: data from %ld passed over", static_cast<long>(offset));
                continue;
            }
            if (offset != monitor_->position) {
                Message("ReadFileData: Mismatch in rx_pos");
                if (CountError(kXferTooManyErrors)) {
                    return monitor_->status;
                }
                resync();
                continue;
            }
            if (blockBeforeWrite_) {
                Wait(70);
            }
            resyncing_ = false;
            Message("NEW BYTE COUNT: %lx", static_cast<unsigned long>(monitor_->position));
            if (!WriteOut()) {
                return monitor_->status;
            }
            engine_->Seek(monitor_->position, SEEK_SET);
            for (;;) {
                const int r = ReadBinaryPacket();
                if (r < 0) {
                    if (monitor_->status < 0) {
                        return monitor_->status;
                    }
                    if (r != kXferTimeout && CountError(kXferTooManyErrors)) {
                        return monitor_->status;
                    }
                    resync();
                    break;
                }
                const int n = monitor_->packetLength;
                if (blockBeforeWrite_) {
                    Wait(70);
                }
                unwritten_.insert(unwritten_.end(), data_.begin(), data_.begin() + n);
                if (unwritten_.size() >= kWriteBlock && !WriteOut()) {
                    return monitor_->status;
                }
                monitor_->position += n;
                monitor_->batchDone += n;
                monitor_->totalMoved += n;
                ++monitor_->packetCount;
                monitor_->consecutiveErrors = 0;
                if (r == ZCRCQ || r == ZCRCW) {
                    Message("Sending a ZACK");
                    SendFileOffset(ZACK);
                }
                if (r != ZCRCG && r != ZCRCQ) {
                    break;
                }
            }
            continue;
        }
        if (t == ZEOF) {
            if (static_cast<std::int64_t>(ConvertHeaderToOffset()) == monitor_->position) {
                if (!WriteOut()) {
                    return monitor_->status;
                }
                monitor_->RememberName();
                return 0;
            }
            Message("ZEOF at wrong position");
            // Sent before our ZRPOS reached the sender, which answers that one; otherwise data is
            // missing: ask again from where it stops.
            if (!resyncing_) {
                resync();
            }
            continue;
        }
        Message("ReadFileData: frame_type=%d", t);
        if (t == ZFILE || t == ZNAK) {
            // The sender missed our answer: tell it again now rather than after a header time-out.
            if (t == ZFILE) {
                ReadBinaryPacket();
            }
            SendFileOffset(ZRPOS);
        }
    }
}

void LEZmodem::AckBiBi() {
    // Every file is in by now: a peer that leaves without its "OO" does not fail the transfer.
    const int status = monitor_->status;
    const std::uint8_t zero[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3 && monitor_->status == status; ++i) {
        DropInput();
        SendHexHeader(ZFIN, zero);
        const int c = ReadByteTimeout(2000);
        if (c == 'O') {
            ReadByteTimeout(500);
            break;
        }
        if (c == kXferLinkError || c == kXferCancelled) {
            break;
        }
    }
    monitor_->status = status;
}

} // namespace term
