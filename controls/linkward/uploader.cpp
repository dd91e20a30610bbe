// uploader.cpp: the upload state machine.
#include "controls/linkward/uploader.h"

#include "controls/linkward/driver_messages.h"
#include "platform/prompt/prompt.h"
#include "veskutil/bufferparser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using namespace hostframe;

namespace {

// "파일 보내기 중입니다."
constexpr char kSending[] = "\xC6\xC4\xC0\xCF \xBA\xB8\xB3\xBB\xB1\xE2 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
// "파일 보내기가 끝났습니다."
constexpr char kSent[] =
    "\xC6\xC4\xC0\xCF \xBA\xB8\xB3\xBB\xB1\xE2\xB0\xA1 \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";

// The span refers to the text's own memory, so the text must stay alive while the span is in use.
std::span<const BYTE> Bytes(std::string_view text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

// The file's creation time (its last change where the file system keeps none), local time.
std::string CreationTime(const std::string& path) {
    struct statx info {};
    std::time_t when = 0;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) == 0) {
        // stx_mask tells which of the requested times the file system really supplied. If statx
        // fails, the time stays 0 and the epoch is formatted.
        when = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    }
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    // Gives 14 digits, as in 20260102030405 for 2 January 2026, 03:04:05; tm_year counts from 1900
    // and tm_mon from 0.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

} // namespace

// Reads a record such as "2|/a/x|/a/y": the count first, then that many paths. Nothing is sent or
// opened here; the first UploadStep does that.
void Uploader::Begin(const std::string& record, DWORD total) {
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    const int files = std::clamp(parser.GetInt(0), 0, 0xFFFF); // the header counts in 16 bits
    paths_.clear();
    for (int i = 1; i <= files; ++i) {
        paths_.push_back(parser.GetAt(i));
    }
    header_ = TransferHeader{};
    header_.files = static_cast<WORD>(files);
    header_.left = static_cast<WORD>(files);
    header_.total = total;
    header_.bytesLeft = total;
    flags_.files = files;
    step_ = 'A';
    resumeSent_ = false;
}

// Sends at most one frame per call, with step_ naming the next one: A opens a file, B sends its
// header, C asks for the resume position, D confirms it, E sends blocks, F closes the file and G
// ends the upload. The result tells OnUploadNext whether to go on at once, wait or stop.
int Uploader::UploadStep() {
    LinkState& state = link_.State();
    const bool cancelled = flags_.cancel;
    // Checked before skip, so a cancel wins when both are set.
    if (cancelled) {
        step_ = 'G';
    } else if (flags_.skip) {
        step_ = 'F';
    }
    // A resend request means the previous frame must go out again. Steps A, E and F are left out
    // because their own methods clear or answer the request.
    if (step_ != 'A' && step_ != 'E' && step_ != 'F' && state.resendRequested) {
        static constexpr std::array<std::pair<BYTE, BYTE>, 4> back{
            {{'B', 'A'}, {'C', 'B'}, {'D', 'C'}, {'G', 'F'}}};
        // The order of the pairs keeps this to one step back: D becomes C and no later pair starts
        // from C. In reverse order, D would slide all the way to A.
        for (const auto& [from, to] : back) {
            if (step_ == from) {
                step_ = to;
            }
        }
        state.resendRequested = false;
        return kGoOn;
    }
    switch (step_) {
    case 'A':
        return StepStart();
    case 'B': {
        header_.name = std::filesystem::path(path_).filename().string();
        // A path that ends in a slash has no file name part; the whole path is then sent as the
        // name.
        if (header_.name.empty()) {
            header_.name = path_;
        }
        std::string text = FormatTransferHeader(header_);
        text.push_back('\0');
        link_.SendDataFrame('M', Bytes(text), 'G');
        NotifyDialog();
        step_ = 'C';
        return kWait;
    }
    case 'C':
        link_.SendControlFrame('I', {'C', '*', '*', '*'}, 'A');
        state.resumePositionWanted = true;
        NotifyDialog();
        step_ = 'D';
        return kWait;
    case 'D':
        // The position fills the frame's four bytes, high byte first: 1024 goes out as 00 00 04
        // 00.
        link_.SendControlFrame('F', BigEndian(state.uploadPosition), 'C');
        resumeSent_ = true;
        NotifyDialog();
        step_ = 'E';
        return kWait;
    case 'E':
        return StepBlock();
    case 'F':
        return StepFileDone();
    case 'G':
        return StepEnd(cancelled);
    default:
        return kFailed;
    }
}

// The format must hold exactly one %s, which receives the path; a longer text is cut to fit the
// buffer. The box is shown after the file is closed and transferKind is back at 'A'.
int Uploader::Fail(const char* format) {
    link_.State().transferKind = 'A';
    file_.Close();
    char text[600];
    std::snprintf(text, sizeof text, format, path_.c_str());
    port_.ShowMessageBox(text, "", platform::MB_ICONERROR);
    return kFailed;
}

int Uploader::StepStart() {
    LinkState& state = link_.State();
    // left still counts the current file, so with 3 files and 2 left the index is 1, the second
    // path. An index out of range gives an empty path, which stat then refuses.
    const int index = header_.files - header_.left;
    path_ =
        index >= 0 && index < static_cast<int>(paths_.size()) ? paths_[static_cast<std::size_t>(index)] : "";
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Fail("Snd File Not Found in upload : %s");
    }
    header_.size = static_cast<DWORD>(info.st_size);
    header_.time = CreationTime(path_);
    if (!file_.OpenForUpload(path_)) {
        return Fail("Snd File Can Not Open in upload : %s");
    }
    const BYTE conn = link_.ConnType();
    link_.SendControlFrame(
        'E', {'M', static_cast<BYTE>(conn == kConnSerial || conn == kConnTapi ? 'I' : 'M'), 'P', '*'}, 'C');
    // A request or position left over from the previous file must not be applied to this one.
    state.resendRequested = false;
    state.uploadPosition = 0;
    link_.SetStatusText(kSending);
    flags_.running = true;
    flags_.view->HideWait();
    state.transferKind = 'B';
    const ProgressDialog dialog = flags_.FileDialog();
    // In a batch the dialog is still up from the previous file, so 'D' is sent only when it is
    // first shown.
    if (!flags_.view->IsDialogVisible(dialog)) {
        flags_.view->ShowDialog(dialog);
        if (!flags_.skip) {
            flags_.view->Notify(dialog, 'D', 0);
        }
    }
    flags_.view->Notify(dialog, 'A', 0);
    step_ = 'B';
    return kWait;
}

int Uploader::StepBlock() {
    LinkState& state = link_.State();
    // resumeSent_ shows that the last frame was the position from step D, so that frame is
    // repeated. Once a block has been tried, a request is about data and is handled below.
    if (state.resendRequested && resumeSent_) {
        step_ = 'D';
        state.resendRequested = false;
        resumeSent_ = false;
        return kGoOn;
    }
    resumeSent_ = false;
    if (state.resendRequested) {
        // The host names where it wants the data to go on. The position moves there, is confirmed
        // with an 'F' frame, and the next call reads from it.
        state.uploadPosition = FromBigEndian(state.hostPosition);
        link_.SendControlFrame('F', state.hostPosition, 'C');
        state.resendRequested = false;
        return kWait;
    }
    std::array<BYTE, CommandSender::kBlockSize> block{};
    const long n = file_.ReadAt(state.uploadPosition, block);
    if (n < 0) {
        state.transferKind = 'A';
        file_.Close();
        return kFailed;
    }
    state.uploadPosition += static_cast<DWORD>(n);
    const auto bytes = std::span<const BYTE>(block.data(), static_cast<std::size_t>(n));
    // A short block marks the end of the file, so a file of exactly two blocks sends two full
    // frames and then an empty one. Full blocks return kGoOn and do not wait for an answer; the
    // last one waits.
    if (n < static_cast<long>(block.size())) {
        link_.SendDataFrame('M', bytes, 'G');
        NotifyDialog();
        step_ = 'F';
        return kWait;
    }
    link_.SendDataFrame('M', bytes, 'E');
    NotifyDialog();
    return kGoOn;
}

int Uploader::StepFileDone() {
    LinkState& state = link_.State();
    // The host may still ask for earlier data after the last block. This is checked before Close()
    // because step E will read from the open file again.
    if (state.resendRequested) {
        state.uploadPosition = FromBigEndian(state.hostPosition);
        link_.SendControlFrame('F', state.hostPosition, 'C');
        state.resendRequested = false;
        step_ = 'E';
        return kWait;
    }
    file_.Close();
    if (flags_.skip) {
        link_.SendControlFrame('I', {'A', '*', '*', '*'}, 'A');
        flags_.skip = false;
        flags_.view->HideWait();
    } else {
        link_.SendControlFrame('I', {'D', '*', '*', '*'}, 'A');
    }
    // With two files, the first pass lowers left to 1 and returns to step A; the second finds left
    // at 1 and moves to G.
    if (header_.left > 1) {
        --header_.left;
        // The min stops the unsigned count at 0: with 100 bytes left and a file of 150, it becomes
        // 0 and does not wrap.
        header_.bytesLeft -= std::min(header_.bytesLeft, header_.size);
        step_ = 'A';
    } else {
        step_ = 'G';
    }
    NotifyDialog();
    return kWait;
}

int Uploader::StepEnd(bool cancelled) {
    LinkState& state = link_.State();
    if (cancelled) {
        // A cancel jumps straight to G past step F, so the file can still be open here.
        file_.Close();
        link_.SendControlFrame('I', {'B', '*', '*', '*'}, 'A');
    } else {
        link_.SendControlFrame('I', {'E', '*', '*', '*'}, 'A');
    }
    step_ = 'A';
    state.transferKind = 'A';
    state.senderState = kSenderIdle;
    flags_.view->HideDialog(flags_.FileDialog());
    flags_.view->Notify(flags_.FileDialog(), 'E', 0);
    flags_.running = false;
    std::string text = cancelled ? "F|" : "T|";
    if (cancelled) {
        flags_.view->HideWait();
        flags_.cancel = false;
    }
    // The notice reads "T|path|" after a finished upload and "F|path|" after a cancelled one, with
    // a NUL at the end; the path is that of the last file started.
    text += path_ + "|";
    text.push_back('\0');
    link_.PostNotice('M', {'G', text}, kTargetService);
    link_.SetStatusText(kSent);
    return kDone;
}

void Uploader::OnUploadNext() {
    LinkState& state = link_.State();
    // A call does nothing while an acknowledgement is awaited, unless the host has asked for a
    // resend, which must get through. It also does nothing once the sender has left the upload
    // state.
    if (!state.sessionUp || (state.ackAwaited && !state.resendRequested) ||
        state.senderState != kSenderUpload) {
        return;
    }
    LineWriter* line = link_.Line();
    // Tested before UploadStep so that step_ and the position stay as they are and the same frame
    // is tried later. Serial and TAPI lines start a timer for that retry.
    if (line != nullptr && !line->HasRoom()) {
        const BYTE conn = link_.ConnType();
        if (conn == kConnSerial || conn == kConnTapi) {
            port_.StartDriverTimer(kSendRetryTimer, kSendRetryTimerMs);
        }
        return;
    }
    switch (UploadStep()) {
    case kGoOn:
        // Posting lets other messages, such as a cancel, be handled between two blocks.
        port_.PostToDriver(WM_UPLOADNEXT, 0, 0);
        break;
    case kDone:
        state.senderState = kSenderIdle;
        port_.FireFileTransferState(0);
        break;
    case kFailed:
        // The idle state makes any later OnUploadNext return at its first check.
        state.senderState = kSenderIdle;
        break;
    default:
        // kWait posts nothing; the upload moves on at the next call that passes the checks above.
        break;
    }
}
