// command_sender.cpp: request queue, block sender and acknowledgement watch.
#include "controls/linkward/command_sender.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/request_file_flag.h"
#include "controls/linkward/rings.h"
#include "platform/prompt/prompt.h"
#include "veskutil/bufferparser.h"

#include <filesystem>

using namespace hostframe;

namespace {

// " 잠시 기다려 주십시요(R)."
constexpr char kRetrying[] =
    " \xC0\xE1\xBD\xC3 \xB1\xE2\xB4\xD9\xB7\xC1 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4(R).";
// "통신 장애로 인하여 접속이 끊어졌습니다.\n다시 접속해 주십시요."
constexpr char kLineDropped[] =
    "\xC5\xEB\xBD\xC5 \xC0\xE5\xBE\xD6\xB7\xCE \xC0\xCE\xC7\xCF\xBF\xA9 \xC1\xA2\xBC\xD3"
    "\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0\xB4\xCF\xB4\xD9.\n\xB4\xD9\xBD\xC3 "
    "\xC1\xA2\xBC\xD3\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4.";
// "안내"
constexpr char kInfoCaption[] = "\xBE\xC8\xB3\xBB";
// "통신 장애가 발생했습니다 ..."
constexpr char kLineFault[] =
    "\xC5\xEB\xBD\xC5 \xC0\xE5\xBE\xD6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9 ...";
// "접속되어 있지 않습니다. \r\n"
constexpr char kNotConnected[] =
    "\xC1\xA2\xBC\xD3\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";

// The file name part of a path the main client gives: after its last separator.
std::string_view FileNameOfPath(std::string_view path) {
    // Both separators count, so "C:\in/a.txt" gives "a.txt"; a path ending in a separator gives an
    // empty name. The result points into the caller's text, which must outlive it.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The record's text without its terminating zero.
std::string_view RecordText(const std::string& record) {
    // Building the view from c_str() stops it at the first zero byte. It points into the record
    // and must not outlive it.
    return std::string_view(record.c_str());
}

std::span<const BYTE> Bytes(std::string_view text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

} // namespace

// Takes the command's record out of the ring, filters it and appends it to the queue; nothing is
// sent from here. SendNextCommand does that later, when WM_SENDNEXT arrives.
void CommandSender::QueueHostCommand(WPARAM letter, LPARAM lParam) {
    RingBuff* ring = RingBySelector(RING_HOSTCMD);
    LONG count = 0;
    const BYTE* span = RingGet(ring, &count, static_cast<LONG>(lParam & 0xFFFF));
    // Only the notice request, the PPP switch and a list's cache notice (a CR on the line) are the
    // letter alone: they go out with an empty record. Any other command whose record is gone (taken
    // by an earlier command) is dropped.
    if (span == nullptr && letter != 'W' && letter != 'p' && letter != '5') {
        return;
    }
    std::string record =
        span ? std::string(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count))
             : std::string();
    count = span ? count : 0;
    // The ring is updated before the download check below, so a command refused during a download
    // to the temp folder has still had its record taken and does not leave it for the next
    // command.
    RingUpdate(ring, count);
    FileTransfer* transfer = link_.Transfer();
    if (transfer != nullptr && transfer->DownloadingToTempFolder()) {
        return;
    }
    // A new connection makes older requests pointless: the queue is emptied and the session marked
    // down before this request is queued, which leaves it the sole entry.
    if (letter == '2') {
        DeleteQueuedCommands();
        link_.State().sessionUp = false;
        link_.ResetLinkState();
    }
    queue_.push_back(std::make_unique<HostCommand>(static_cast<DWORD>(letter), std::move(record)));
    // While a command or an upload is in progress the request just waits. ResumeSender posts
    // WM_SENDNEXT for a non-empty queue when it is called with the sender idle.
    if (link_.State().senderState == kSenderIdle) {
        port_.PostToDriver(WM_SENDNEXT, 0, 0);
    }
}

void CommandSender::SendNextCommand() {
    if (ReadRequestFileFlag() != RequestFileRead::Clear) {
        return; // a file request is outstanding, or its flag could not be read
    }
    LinkState& state = link_.State();
    // An unanswered block holds back the next request, unless the host has asked for a resend. In
    // terminal mode queued requests stay where they are.
    if ((state.ackAwaited && !state.resendRequested) || state.terminalMode) {
        return;
    }
    // Two requests queued before the sender ran post two of these; the second must not replace
    // the request the first started.
    if (state.senderState != kSenderIdle) {
        return;
    }
    current_.reset();
    if (queue_.empty()) {
        return;
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    // The connect letters, the lone CR and the PPP switch bypass the block protocol. They leave
    // senderState idle, need no session and are not covered by the resend logic.
    switch (current_->letter) {
    case '2':
        if (connect_ != nullptr) {
            connect_->StartConnect(*current_);
        }
        return;
    case '3':
        if (connect_ != nullptr) {
            connect_->ConnectCommand(*current_);
        }
        return;
    case '5':
        if (LineWriter* line = link_.Line()) {
            const BYTE cr = CR;
            line->WriteLine(std::span<const BYTE>(&cr, 1));
        }
        return;
    case 'p':
        port_.PostToDriver(WM_PPPSWITCH, 2, 0);
        return;
    default:
        break;
    }
    if (!state.sessionUp) {
        // Nobody would ever send it: say so, and go on with what else is queued.
        current_.reset();
        state.senderState = kSenderIdle;
        link_.DriverText("ERR", kNotConnected);
        ResumeSender();
        return;
    }
    // The step 'A' set here makes the first SendCommandStep announce the request, and the posted
    // WM_SENDNEXTBLOCK then carries on with its data. The state must be complete before that call,
    // which reads sendStep and the positions.
    state.senderState = kSenderCommand;
    state.transferKind = 'C';
    state.sendStep = 'A';
    state.resendRequested = false;
    state.sendPosition = 0;
    state.uploadPosition = 0;
    SendCommandStep();
    port_.PostToDriver(WM_SENDNEXTBLOCK, 0, 0);
}

// Performs one step of the current request and returns what OnSendNextBlock should do next. Step
// 'A' sends the announcement frame with the command letter and step 'E' sends data. A record of
// 2500 bytes goes out as blocks at 0 and 1024, and the remaining 452 bytes go to SendLastBlock.
int CommandSender::SendCommandStep() {
    LinkState& state = link_.State();
    if (!current_) {
        return 2;
    }
    const HostCommand& command = *current_;
    const auto letter = static_cast<BYTE>(command.letter);
    if (state.sendStep == 'A') {
        link_.SendControlFrame('H', {letter, '*', '*', '*'}, 'D');
        state.sendStep = 'E';
        return 1;
    }
    // The host's position replaces our own and is confirmed with an 'F' frame before any data is
    // repeated. Returning 0 posts no further block message, so the data goes on when the sender is
    // next resumed.
    if (state.resendRequested) {
        state.sendPosition = FromBigEndian(state.hostPosition);
        link_.SendControlFrame('F', state.hostPosition, 'C');
        state.resendRequested = false;
        return 0;
    }
    const auto length = static_cast<WORD>(command.record.size());
    const DWORD remaining = state.sendPosition < length ? length - state.sendPosition : 0;
    // A full block is never treated as the last one. A record of exactly 2048 bytes sends two full
    // blocks and then an empty closing frame from SendLastBlock.
    if (remaining >= kBlockSize) {
        link_.SendDataFrame(letter, Bytes(command.record).subspan(state.sendPosition, kBlockSize), 'E');
        state.sendPosition += kBlockSize;
        return 1;
    }
    state.sendStep = 'A';
    state.resendRequested = false;
    return SendLastBlock(command);
}

// Closes the request with a frame marked 'G' instead of 'E'. What it carries depends on the
// letter: the first file's name for the lists 'E' and 'R', the bare file name for 'Q', otherwise
// the rest of the record. transferKind 'A' records that the closing frame is out, which
// HostReportedError relies on.
int CommandSender::SendLastBlock(const HostCommand& command) {
    LinkState& state = link_.State();
    const auto letter = static_cast<BYTE>(command.letter);
    switch (letter) {
    case 'E':
    case 'R':
        return SendFileListHead(command);
    case 'Q':
        link_.SendDataFrame(letter, Bytes(FileNameOfPath(RecordText(command.record))), 'G');
        state.transferKind = 'A';
        return 2;
    case 'b':
        // With the flag set, SendNextCommand starts no further request until the flag reads clear
        // again.
        SetRequestFileFlag(1);
        [[fallthrough]];
    default: {
        const auto length = static_cast<WORD>(command.record.size());
        // The position may come from the host and lie beyond the record. Limiting it keeps subspan
        // within bounds: position 3000 in a record of 2500 bytes gives 2500 and an empty frame.
        const DWORD from = std::min<DWORD>(state.sendPosition, length);
        link_.SendDataFrame(letter, Bytes(command.record).subspan(from, length - from), 'G');
        state.transferKind = 'A';
        return 2;
    }
    }
}

// The record holds a count followed by that many paths, separated by '|'. For
// "2|C:\a.txt|C:\b.txt" the sizes of both files are added up, the whole list goes to BeginUpload,
// and the host is sent "a.txt". The return value 3 moves the sender from command to upload.
int CommandSender::SendFileListHead(const HostCommand& command) {
    LinkState& state = link_.State();
    CBufferParser parser;
    parser.DoParsing(command.record.data(), static_cast<int>(command.record.size()), '|');
    const int files = parser.GetInt(0);
    DWORD total = 0;
    for (int i = 1; i <= files; ++i) {
        const std::string path = parser.GetAt(i);
        std::error_code error;
        // The overload with an error code does not throw, so a missing file is reported in a box
        // and adds nothing to the total, while the loop goes on with the next path.
        const auto size = std::filesystem::file_size(path, error);
        if (error) {
            char text[300];
            std::snprintf(text, sizeof text, "Snd File Not Found : %s", path.c_str());
            port_.ShowMessageBox(text, "", platform::MB_ICONERROR);
            continue;
        }
        total += static_cast<DWORD>(size);
    }
    state.uploadTotalSize = total;
    if (FileTransfer* transfer = link_.Transfer()) {
        transfer->BeginUpload(command.record, total);
    }
    const std::string first = parser.GetAt(1);
    link_.SendDataFrame(static_cast<BYTE>(command.letter), Bytes(FileNameOfPath(first)), 'G');
    state.transferKind = 'B';
    state.uploadPosition = 0;
    return 3;
}

void CommandSender::OnSendNextBlock() {
    LinkState& state = link_.State();
    if (!state.sessionUp || (state.ackAwaited && !state.resendRequested)) {
        return;
    }
    LineWriter* line = link_.Line();
    // The check comes before the step because SendCommandStep advances its position as soon as it
    // hands over a frame. Serial and TAPI lines are polled with the retry timer until there is
    // room.
    if (line != nullptr && !line->HasRoom()) {
        const BYTE connType = link_.ConnType();
        if (connType == kConnSerial || connType == kConnTapi) {
            port_.StartDriverTimer(kSendRetryTimer, kSendRetryTimerMs);
        }
        return; // a blocked socket resumes the sender when it can send again
    }
    // Result 1 posts another message instead of looping, so the driver's window can handle other
    // messages between blocks. Result 0 leaves the sender in its command state, waiting to be
    // resumed.
    switch (SendCommandStep()) {
    case 1:
        port_.PostToDriver(WM_SENDNEXTBLOCK, 0, 0);
        break;
    case 2:
        state.senderState = kSenderIdle;
        break;
    case 3:
        state.senderState = kSenderUpload;
        port_.FireFileTransferState(1);
        break;
    default:
        break;
    }
}

void CommandSender::OnSendRetryTimer() {
    LineWriter* line = link_.Line();
    // A line that is gone counts as having room, so the timer does not run on for nothing.
    if (line == nullptr || line->HasRoom()) {
        port_.StopDriverTimer(kSendRetryTimer);
        ResumeSender();
    }
}

void CommandSender::SetSenderIdle() {
    link_.State().senderState = kSenderIdle;
}

// Posts the message that suits the sender's state, so callers need not know whether a command, an
// upload or a queued request is to go on.
void CommandSender::ResumeSender() {
    switch (link_.State().senderState) {
    case kSenderCommand:
        port_.PostToDriver(WM_SENDNEXTBLOCK, 0, 0);
        break;
    case kSenderUpload:
        port_.PostToDriver(WM_UPLOADNEXT, 0, 0);
        break;
    case kSenderIdle:
        if (!queue_.empty()) {
            port_.PostToDriver(WM_SENDNEXT, 0, 0);
        }
        break;
    default:
        break;
    }
}

void CommandSender::HostReportedError() {
    LinkState& state = link_.State();
    // An error report on the last block comes when the sender has already gone idle; without
    // this the request would be lost silently. Take the request up again where it stands.
    if (state.senderState == kSenderIdle && state.transferKind == 'A' && state.ackAwaited && current_ &&
        state.sessionUp) {
        state.senderState = kSenderCommand;
        state.transferKind = 'C';
        // Step 'E' skips a second announcement. As an acknowledgement is still awaited,
        // OnSendNextBlock goes on only if a resend was requested, and the next step then returns
        // to the host's position.
        state.sendStep = 'E';
        port_.PostToDriver(WM_SENDNEXTBLOCK, 0, 0);
    } else if (state.senderState == kSenderUpload) {
        // The upload steps back to what the host did not take.
        port_.PostToDriver(WM_UPLOADNEXT, 0, 0);
    }
}

void CommandSender::DeleteQueuedCommands() {
    queue_.clear();
}

// On a missed deadline the request is given up, continued or restarted, depending on routing and
// transfer kind. Without a missed deadline the tick serves to check the modem's carrier.
void CommandSender::AckTick() {
    LinkState& state = link_.State();
    if (state.watchSuspended) {
        return;
    }
    if (link_.AckDeadlinePassed()) {
        port_.FireConnectionPanic();
        const int routing = port_.RoutingMode();
        // In these two routings the request is abandoned with everything queued, and no retry is
        // counted.
        if (routing == 1 || routing == 2) {
            DeleteQueuedCommands();
            state.senderState = kSenderIdle;
            state.transferKind = 'A';
            state.sendStep = 'A';
            state.ackAwaited = false;
            state.resendRequested = false;
            state.ackArmed = false;
            return;
        }
        if (state.transferKind == 'B') {
            // The upload asks the host where to go on; requests queued behind it wait for its end.
            link_.SendControlFrame('I', {'C', '*', '*', '*'}, 'A');
            state.resumePositionWanted = true;
            RetryOrDrop();
            return;
        }
        // A command, unlike an upload, starts over from its announcement at position 0. If
        // RetryOrDrop gives the line up, it sets the sender idle again and no block message is
        // posted.
        state.senderState = kSenderCommand;
        state.transferKind = 'C';
        state.sendStep = 'A';
        state.ackAwaited = false;
        state.resendRequested = false;
        state.sendPosition = 0;
        state.uploadPosition = 0;
        if (RetryOrDrop()) {
            port_.PostToDriver(WM_SENDNEXTBLOCK, 0, 0);
        }
        state.ackArmed = false;
        return;
    }
    LineWriter* line = link_.Line();
    if (state.sessionUp && link_.ConnType() == kConnSerial && link_.ModemCheck() && line != nullptr &&
        connect_ != nullptr && !line->CarrierPresent()) {
        connect_->CarrierLost(state.lastSubCode);
    }
}

bool CommandSender::RetryOrDrop() {
    LinkState& state = link_.State();
    // The budget is counted down before the test: starting from 5, four time-outs lead to a retry
    // and the fifth drops the line.
    if (--state.retryBudget != 0) {
        link_.SetStatusText(kRetrying);
        return true;
    }
    DeleteQueuedCommands();
    state.senderState = kSenderIdle;
    state.retryBudget = kRetryBudget;
    state.transferKind = 'A';
    state.sendStep = 'A';
    state.ackAwaited = false;
    state.resendRequested = false;
    port_.FireServiceStatus(6, 2, 100);
    if (FileTransfer* transfer = link_.Transfer()) {
        transfer->CloseFiles();
    }
    // A message box runs its own message loop, so the watch timer would keep ticking behind it. It
    // is stopped until the box is closed, as further time-outs would otherwise be handled on top
    // of this one.
    port_.StopDriverTimer(kAckTimer);
    port_.ShowMessageBox(kLineDropped, kInfoCaption, platform::MB_ICONERROR);
    port_.StartDriverTimer(kAckTimer, kAckTimerMs);
    link_.SetStatusText(kLineFault);
    if (LineWriter* line = link_.Line()) {
        line->HangUp();
    }
    link_.NotifyLineLost(state.lastSubCode);
    return false;
}
