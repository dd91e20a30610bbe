// downloader.cpp: downloads, from the host's announcement to the end notices.
#include "controls/linkward/downloader.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/request_file_flag.h"
#include "controls/linkward/rings.h"
#include "platform/files/atomic_file.h"

#include <cstdio>

using namespace hostframe;

namespace {

// "파일 받기를 시작합니다 ... "
constexpr char kFileStart[] =
    "\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2\xB8\xA6 \xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9 ... ";
// "파일 받기를 시작합니다."
constexpr char kStreamStart[] =
    "\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2\xB8\xA6 \xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9.";
// "실시간 음성 출력을 시작합니다."
constexpr char kSoundStart[] = "\xBD\xC7\xBD\xC3\xB0\xA3 \xC0\xBD\xBC\xBA \xC3\xE2\xB7\xC2\xC0\xBB "
                               "\xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9.";
// "HTML 파일 받기를 시작합니다 ..."
constexpr char kHtmlStart[] =
    "HTML \xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2\xB8\xA6 \xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9 ...";
// "실시간 동영상 출력을 시작합니다 ..."
constexpr char kVideoStart[] = "\xBD\xC7\xBD\xC3\xB0\xA3 \xB5\xBF\xBF\xB5\xBB\xF3 \xC3\xE2\xB7\xC2\xC0\xBB "
                               "\xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9 ...";
// "파일받기 (%ld/%ld)"
constexpr char kFileProgress[] = "\xC6\xC4\xC0\xCF\xB9\xDE\xB1\xE2 (%ld/%ld)";
// "HTML 파일 받기 (%ld/%ld)"
constexpr char kHtmlProgress[] = "HTML \xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2 (%ld/%ld)";
// "실시간 음성 출력 중입니다 ... (%ld/%ld)"
constexpr char kSoundProgress[] = "\xBD\xC7\xBD\xC3\xB0\xA3 \xC0\xBD\xBC\xBA \xC3\xE2\xB7\xC2 "
                                  "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9 ... (%ld/%ld)";
// "실시간 동영상 출력 중입니다 ... (%ld/%ld)"
constexpr char kVideoProgress[] = "\xBD\xC7\xBD\xC3\xB0\xA3 \xB5\xBF\xBF\xB5\xBB\xF3 \xC3\xE2\xB7\xC2 "
                                  "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9 ... (%ld/%ld)";
// "파일 받기가 끝났습니다."
constexpr char kFileDone[] =
    "\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2\xB0\xA1 \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";
// "파일을 만들 수 없습니다."
constexpr char kCannotCreate[] =
    "\xC6\xC4\xC0\xCF\xC0\xBB \xB8\xB8\xB5\xE9 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "파일을 쓸 수 없습니다."
constexpr char kCannotWrite[] =
    "\xC6\xC4\xC0\xCF\xC0\xBB \xBE\xB5 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

// The kinds whose file is announced to the service while it is still arriving. 'M' is not among
// them: its progress goes to a dialog instead.
bool IsStreamLetter(BYTE letter) {
    return letter == 'N' || letter == 'b' || letter == 'j' || letter == 'm' || letter == 'n' || letter == 'o';
}

// The format must take exactly two longs. A text beyond 127 characters is cut.
std::string Formatted(const char* format, long a, long b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// For example, tag "B|", path "/d/a.wav" and size 5000 give "B|/d/a.wav|5000|".
std::string PathNotice(const char* tag, const std::string& path, long size) {
    return tag + path + "|" + std::to_string(size) + "|";
}

} // namespace

// Starts a download from the host's control frame: it notes the kind, prepares the reply and, for
// sub codes 'C' and 'D', expects a header as the next data frame. The file itself is opened later,
// by the first 'C' command in FileCommand.
void Downloader::OpenDownload(const ReceivedFrame& control) {
    LinkState& state = link_.State();
    const BYTE letter = control.bytes[0];
    if (letter == 'M') {
        flags_.view->HideWait();
        waitShownOnRequest_ = false;
    }
    // Makes the next 'C' command open the file instead of reporting a position.
    secondPhase_ = false;
    state.downloadLetter = letter;
    const BYTE conn = link_.ConnType();
    // Set before any acknowledgement below, so the reply is in place when that is sent. Serial and
    // TAPI lines answer 'I', other connections 'M'.
    state.replyBytes = {letter, static_cast<BYTE>(conn == kConnSerial || conn == kConnTapi ? 'I' : 'M'), 'P',
                        control.bytes[3]};
    switch (control.subCode) {
    case 'A':
        link_.Acknowledge();
        break;
    // 'C' differs from 'D' only in the acknowledgement. 'A' is acknowledged but expects no header.
    case 'C':
        link_.Acknowledge();
        [[fallthrough]];
    case 'D':
        headerExpected_ = true;
        port_.FireFileTransferState(1);
        break;
    default:
        break;
    }
}

void Downloader::ReceiveData(const ReceivedFrame& data) {
    // EndNotice needs the kind after TransferDone has already reset the link's download letter, so
    // it is remembered here.
    lastLetter_ = data.letter;
    // Drops frames of another kind, and also frames arriving after the letter was set to '1' at a
    // stop or an end.
    if (data.letter != link_.State().downloadLetter) {
        return;
    }
    if (headerExpected_) {
        Header(data);
    } else {
        Block(data);
    }
}

// The two special dialogs take precedence over the ordinary file dialog. The flags therefore have
// to be set before the first call for a file.
void Downloader::NotifyProgressDialog(WPARAM code, LPARAM value) {
    ProgressDialog dialog = flags_.FileDialog();
    if (program_) {
        dialog = ProgressDialog::InfoFile;
    } else if (upgrade_) {
        dialog = ProgressDialog::Upgrade;
    }
    flags_.view->Notify(dialog, code, value);
}

// Takes the file's name, size and time from the first data frame and shows its start. An 'M' file
// reports through a dialog; the stream kinds report through the status line and the progress
// event.
void Downloader::Header(const ReceivedFrame& data) {
    header_ = ParseTransferHeader(
        std::string_view(reinterpret_cast<const char*>(data.payload.data()), data.length));
    flags_.files = header_.files;
    name_ = SplitDownloadName(header_.name);
    ResolvePath(); // the dialog shows it from the start of the file
    // From here on the data frames go to Block.
    headerExpected_ = false;
    TransferProgressView& view = *flags_.view;
    switch (data.letter) {
    case 'M':
        flags_.running = true;
        // These two kinds have dialogs of their own. Their flag is set before the 'A' below, so
        // that NotifyProgressDialog picks the right one.
        if (name_.kind == DownloadKind::Program || name_.kind == DownloadKind::Upgrade) {
            const ProgressDialog dialog =
                name_.kind == DownloadKind::Program ? ProgressDialog::InfoFile : ProgressDialog::Upgrade;
            view.ShowDialog(dialog);
            view.Notify(dialog, 'D', 0);
            (name_.kind == DownloadKind::Program ? program_ : upgrade_) = true;
        } else if (!view.IsDialogVisible(flags_.FileDialog())) {
            // Reached only when the dialog is not yet open; a dialog left open by the previous
            // file of a batch is reused.
            view.HideWait();
            view.ShowDialog(flags_.FileDialog());
            if (!flags_.skip) {
                view.Notify(flags_.FileDialog(), 'D', 0);
            }
        }
        NotifyProgressDialog('A', 0);
        link_.SetStatusText(kFileStart);
        return;
    case 'N':
    case 'b':
        link_.SetStatusText(kStreamStart);
        break;
    case 'j':
        link_.SetStatusText(kSoundStart);
        break;
    case 'm':
    case 'n':
        link_.SetStatusText(kHtmlStart);
        break;
    case 'o':
        link_.SetStatusText(kVideoStart);
        break;
    default:
        return;
    }
    port_.FireProgress(static_cast<LONG>(header_.size), 0);
}

// Writes one block at the link's download position and moves the position on only when the write
// succeeded. With no open file it returns false and changes nothing, which is how the blocks after
// a failure are dropped.
bool Downloader::WriteAtPosition(std::span<const BYTE> payload, bool flushAlways) {
    if (!file_.IsOpen()) {
        return false;
    }
    DWORD& position = link_.State().downloadPosition;
    // Tests the position before the write: blocks of 1024 bytes are flushed at 0, 65536 and so on,
    // every 64th block.
    const bool flush = flushAlways || position % 65536 == 0;
    if (!file_.WriteAt(position, payload) || (flush && !file_.Flush())) {
        // Nothing more goes into a file that could not take this block; the end says "F|".
        file_.TruncateAndClose(position);
        Fail(kCannotWrite);
        return false;
    }
    position += static_cast<DWORD>(payload.size());
    return true;
}

// Stores a block and reports it in the way its kind needs.
void Downloader::Block(const ReceivedFrame& data) {
    const DWORD size = header_.size;
    const auto payload = std::span<const BYTE>(data.payload.data(), data.length);
    switch (data.letter) {
    case 'M':
        // The result is not needed here: after a failure the position stands still and the dialog
        // is still told.
        WriteAtPosition(payload, false);
        NotifyProgressDialog('B', 0);
        break;
    case 'N':
    case 'b':
    case 'm':
    case 'n':
        WriteAtPosition(payload, false);
        port_.FireProgress(static_cast<LONG>(size), static_cast<LONG>(link_.State().downloadPosition));
        StreamNotices(data.letter, data.subCode, 1023,
                      data.letter == 'N' || data.letter == 'b' ? kFileProgress : kHtmlProgress);
        break;
    case 'j':
    case 'o': {
        // These kinds are flushed with each block, before a notice can name the file. A failed 'o'
        // block ends here, so the failure stays in the status line.
        if (!WriteAtPosition(payload, true) && data.letter == 'o') {
            return;
        }
        const DWORD position = link_.State().downloadPosition;
        link_.SetStatusText(Formatted(data.letter == 'j' ? kSoundProgress : kVideoProgress,
                                      static_cast<long>(position), static_cast<long>(size)));
        port_.FireProgress(static_cast<LONG>(size), static_cast<LONG>(position));
        // No status format is passed, because the status line has just been set.
        StreamNotices(data.letter, data.subCode, data.letter == 'j' ? 4095 : 8191, nullptr);
        break;
    }
    default:
        break;
    }
}

// Tells the service about a growing file: "A|" once enough of a temporary file has arrived, then
// "C|" with the position. With threshold 1023 and blocks of 1024 bytes, "A|" goes out at 1024 and
// "C|" at 2048, 3072 and so on.
void Downloader::StreamNotices(BYTE letter, BYTE subCode, DWORD threshold, const char* statusFormat) {
    const DWORD position = link_.State().downloadPosition;
    if (position <= threshold) {
        return;
    }
    if (temporary_ && !firstNotice_) {
        Notice(letter, subCode, PathNotice("A|", path_, static_cast<long>(header_.size)), kTargetService);
        // Also keeps EndNotice from sending a second "A|".
        firstNotice_ = true;
    } else if (position > threshold + 1 && position % 1024 == 0) {
        // A position that is no multiple of 1024 sends nothing.
        Notice(letter, subCode, PathNotice("C|", path_, static_cast<long>(position)), kTargetService);
        if (statusFormat != nullptr) {
            link_.SetStatusText(
                Formatted(statusFormat, static_cast<long>(position), static_cast<long>(header_.size)));
        }
    }
}

void Downloader::Notice(BYTE letter, BYTE subCode, const std::string& text, short target) {
    std::string record = text;
    // The closing zero is part of the record, so it counts towards its length.
    record.push_back('\0');
    link_.PostNotice(letter, {subCode, record}, target);
}

// Carries out the host's command in the first byte: 'C' opens the file or asks for the position,
// 'D' stops the file, 'E' ends the transfer. Others are only acknowledged, when the host asks for
// it.
void Downloader::FileCommand(const ReceivedFrame& control) {
    LinkState& state = link_.State();
    switch (control.bytes[0]) {
    case 'C':
        // The first 'C' after OpenDownload opens the target; later ones answer with the count
        // reached so far, high byte first. A position of 4096 goes out as 00 00 10 00.
        if (!secondPhase_) {
            Target();
        } else {
            state.replyBytes = BigEndian(IsDownloadLetter(state.downloadLetter) ? state.downloadPosition
                                                                                : state.receivedCount);
        }
        if (HostLink::AsksForAck(control)) {
            link_.Acknowledge();
        }
        break;
    case 'D':
        if (HostLink::AsksForAck(control)) {
            link_.Acknowledge();
        }
        // Must come before the position is set to zero, or the whole file would be cut away
        // instead of keeping what arrived.
        file_.TruncateAndClose(state.downloadPosition);
        state.downloadPosition = 0;
        state.downloadLetter = '1';
        headerExpected_ = false;
        // With a cancel pending, EndNotice fires this state and clears the flag.
        if (!flags_.cancel) {
            port_.FireFileTransferState(0);
        }
        flags_.skip = false;
        break;
    case 'E':
        TransferDone(control);
        break;
    default:
        if (HostLink::AsksForAck(control)) {
            link_.Acknowledge();
        }
        break;
    }
}

// Opens the file on disk and answers the host with the position to start from. It relies on the
// name that Header took from the first data frame.
void Downloader::Target() {
    LinkState& state = link_.State();
    flags_.view->HideWait();
    secondPhase_ = true;
    // Forgets the previous file's failure, which would otherwise be reported for this one.
    failure_ = nullptr;
    if (name_.kind == DownloadKind::Temporary || name_.kind == DownloadKind::Image) {
        temporary_ = true;
        firstNotice_ = false;
        // TransferDone sends the same message with 0 at the end.
        port_.FireSendMsg(kTargetFrame, WM_ENABLENAVIGATOR, 1, 0, 0);
    }
    const auto path = ResolvePath();
    // Stays zero when no path is found. Temporary, program and upgrade files are opened with
    // resuming turned off.
    DWORD resume = 0;
    // The host gets its reply even after a failure. The blocks that follow find no open file, and
    // the end notice reports "F|".
    if (!path) {
        Fail(kCannotCreate);
    } else if (!file_.OpenForDownload(*path, !(temporary_ || program_ || upgrade_), resume)) {
        Fail(kCannotCreate);
    }
    // Position and reply must agree: with a resume of 5000 the first block is written at 5000 and
    // the host is told 5000.
    state.downloadPosition = resume;
    state.replyBytes = BigEndian(resume);
}

std::optional<std::filesystem::path> Downloader::ResolvePath() {
    // Every name, with or without a prefix, lands in a folder of its own kind and nowhere else.
    auto path =
        ResolveDownloadPath(port_.GetProfileString("Path", DownloadFolderKey(name_.kind), ""), name_.name);
    // Without a valid path the bare name is kept, so that the notices and the dialog still have
    // something to show.
    path_ = path ? path->string() : name_.name;
    return path;
}

// Only the pointer is kept, until the next file's Target, so the text must be a constant that
// stays alive.
void Downloader::Fail(const char* text) {
    failure_ = text;
    link_.SetStatusText(text);
    link_.DriverText("ERR", text);
}

// Writes the header's time text beside no download but into the time folder, under the file's
// stem: "news.wav" with ".tim" becomes "news.tim". The first two characters are left out, and a
// time of two or fewer gives an empty file.
void Downloader::WriteTimeFile(const char* extension) {
    const std::string folder = port_.GetProfileString("Path", "TimeDir", "");
    const std::string stem = std::filesystem::path(name_.name).stem().string();
    const auto file = ResolveDownloadPath(folder, stem + extension);
    if (file) {
        platform::WriteFileAtomically(*file, header_.time.size() > 2 ? header_.time.substr(2) : "");
    }
}

// Ends the transfer: closes the dialogs, sends the end notice, disconnects if the member asked for
// it and lets the sender go on. The order matters, because the end notice and the disconnect test
// both read flags that are cleared afterwards.
void Downloader::TransferDone(const ReceivedFrame& control) {
    LinkState& state = link_.State();
    TransferProgressView& view = *flags_.view;
    if (HostLink::AsksForAck(control)) {
        link_.Acknowledge();
    }
    state.downloadLetter = '1';
    headerExpected_ = false;
    // A failed file keeps its reason as the last word.
    link_.SetStatusText(failure_ != nullptr ? failure_ : kFileDone);
    view.HideDialog(flags_.FileDialog());
    view.Notify(flags_.FileDialog(), 'E', 0);
    flags_.running = false;
    // The special dialogs are hidden and told of the end whether or not they were in use.
    view.HideDialog(ProgressDialog::InfoFile);
    view.Notify(ProgressDialog::InfoFile, 'E', 0);
    view.HideDialog(ProgressDialog::Upgrade);
    view.Notify(ProgressDialog::Upgrade, 'E', 0);
    view.HideWait();
    // Has to run while program_, upgrade_ and firstNotice_ still describe this file.
    EndNotice(control);
    port_.FireSendMsg(kTargetFrame, WM_ENABLENAVIGATOR, 0, 0, 0);
    firstNotice_ = false;
    // Program and upgrade files never end the connection, even when the file dialog's option is
    // set.
    if (!program_ && !upgrade_ && view.DisconnectWhenDone(flags_.FileDialog())) {
        if (view.PowerOffWhenDone(flags_.FileDialog())) {
            port_.FirePowerOff();
        }
        static constexpr BYTE kBye[] = "BYE|";
        // The command is put into the ring before the message is posted, so it is there when the
        // message is handled. The size includes the closing zero, five bytes in all.
        RingPut(RingBySelector(RING_HOSTCMD), kBye, sizeof kBye);
        port_.PostToDriver(WM_HOSTCOMMAND, 'U', 0);
    }
    program_ = false;
    upgrade_ = false;
    SetRequestFileFlag(0);
    // Set to idle before the sender is resumed, so that it does not start from the state of the
    // transfer.
    state.senderState = kSenderIdle;
    sender_.ResumeSender();
}

// Reports the end of the file to its receiver and clears the cancel and skip flags. Temporary
// files have their own course and return early; other files get a single 'M' notice.
void Downloader::EndNotice(const ReceivedFrame& control) {
    const long size = static_cast<long>(header_.size);
    if (temporary_) {
        const bool stream = IsStreamLetter(lastLetter_);
        // A short stream never passes the threshold in StreamNotices, such as an 'N' file of 600
        // bytes. Its "A|" is sent now, so the closing notice does not arrive without one.
        if (!firstNotice_ && stream) {
            port_.FireProgress(size, 0);
            Notice(lastLetter_, control.subCode, PathNotice("A|", path_, size), kTargetService);
        }
        if (failure_ != nullptr) {
            // A file that could not be created or written is reported as failed, never complete.
            Notice(stream ? lastLetter_ : 'M', control.subCode, "F|" + path_ + "|", kTargetService);
        } else {
            // The time file is written before "B|" is posted, so the receiver can find it on that
            // notice.
            if (lastLetter_ == 'b') {
                WriteTimeFile(".tim");
            } else if (lastLetter_ == 'm' || lastLetter_ == 'n') {
                WriteTimeFile(".ltm");
            }
            if (stream) {
                Notice(lastLetter_, control.subCode, PathNotice("B|", path_, size), kTargetService);
            }
        }
        temporary_ = false;
        flags_.skip = false;
        if (flags_.cancel) {
            port_.FireFileTransferState(0);
            flags_.cancel = false;
        }
        // Shows the full amount first and then sets the progress back to zero.
        port_.FireProgress(size, size);
        port_.FireProgress(size, 0);
        return;
    }
    std::string tag;
    // A cancel is tested first and a failure next, so neither a program nor an upgrade is
    // announced as complete when it was stopped or could not be written.
    if (flags_.cancel) {
        tag = "F|";
        port_.FireFileTransferState(0);
        flags_.cancel = false;
    } else if (failure_ != nullptr) {
        tag = "F|";
    } else if (program_) {
        tag = "T|";
    } else if (upgrade_) {
        tag = "UPGRADE|";
    } else {
        tag = flags_.view->DisconnectWhenDone(flags_.FileDialog()) ? "F|" : "T|";
    }
    // An upgrade's result goes to the frame, also when it failed; other files report to the
    // service.
    Notice('M', control.subCode, tag + path_ + "|", upgrade_ ? kTargetFrame : kTargetService);
    flags_.skip = false;
}

// Keeps the bytes received so far. The position itself is left unchanged.
void Downloader::StopFile() {
    file_.TruncateAndClose(link_.State().downloadPosition);
}

// Drops the state of the current file without sending a notice. The file is cut and closed first,
// while the link's position is still that of this file.
void Downloader::Reset() {
    StopFile();
    temporary_ = false;
    program_ = false;
    upgrade_ = false;
    firstNotice_ = false;
    headerExpected_ = false;
}
