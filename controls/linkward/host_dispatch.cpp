// host_dispatch.cpp: control types, session sub-commands and the service-letter table.
#include "controls/linkward/host_dispatch.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/host_program.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/request_file_flag.h"
#include "controls/linkward/rings.h"

#include <cstdio>
#include <cstring>
#include <string_view>

using namespace hostframe;

namespace {

// "송신중 데이타 오류가 발생했습니다 ..."
constexpr char kTxError[] = "\xBC\xDB\xBD\xC5\xC1\xDF \xB5\xA5\xC0\xCC\xC5\xB8 \xBF\xC0\xB7\xF9\xB0\xA1 "
                            "\xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9 ...";
// "회원ID와 비밀번호를 확인하고 있습니다."
constexpr char kCheckingLogin[] =
    "\xC8\xB8\xBF\xF8ID\xBF\xCD \xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6 \xC8\xAE"
    "\xC0\xCE\xC7\xCF\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
// "Veskaro에 접속 되었습니다."
constexpr char kConnected[] = "Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3 \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
// "실행할 수 없는 프로그램입니다."
constexpr char kProgramRefused[] =
    "\xBD\xC7\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xB4\xC2 \xC7\xC1\xB7\xCE\xB1\xD7"
    "\xB7\xA5\xC0\xD4\xB4\xCF\xB4\xD9.";
// Acts on received host frames: control frames change the shared LinkState or start and steer
// transfers, and data frames are routed by letter to a ring and a target window. The FileTransfer
// may be absent, so it is tested for null before use. Answers go through state.replyBytes, which
// has to be filled before the acknowledgement is sent. Session commands that end a transfer finish
// in EndTransfer, which puts the link's transfer state back to rest.
constexpr FourBytes kDefaultVersion{'9', '8', '2', '1'};

// Service letters only acknowledged when control 'E' names them.
bool IsServiceLetter(BYTE b) {
    // The gaps in these ranges, M, N, b, j, m, n and o, are exactly the download letters, so the
    // two tests never both hold.
    return b == '4' || b == '?' || (b >= 'A' && b <= 'L') || (b >= 'O' && b <= 'S') || b == '_' ||
           b == 0x60 || b == 'a' || (b >= 'c' && b <= 'i') || b == 'k' || b == 'l' || b == 's';
}

// Letters whose payload goes to RING_SVCDATA for the current service window (target 3).
// '5' is the host's end of the service shown (the Go services end their window on it).
bool IsServiceWindowLetter(BYTE b) {
    return std::string_view("5ADGHJKLOPacdefghiks").find(static_cast<char>(b)) != std::string_view::npos;
}

// The view points into the frame and lives no longer than it. It goes by the stored length, so
// zero bytes inside the payload are kept.
std::string_view PayloadOf(const ReceivedFrame& frame) {
    return {reinterpret_cast<const char*>(frame.payload.data()), frame.length};
}

// lParam of a data notice: the length and the sub-code sign-extended in the low word.
LPARAM DataParam(const ReceivedFrame& frame) {
    // The cast to WORD keeps the extended sign out of the length above it. Length 300 with
    // sub-code 0xC7 gives 0x012CFFC7; with 'G' (0x47) it gives 0x012C0047.
    const auto low = static_cast<WORD>(static_cast<short>(static_cast<signed char>(frame.subCode)));
    return static_cast<LPARAM>((DWORD{frame.length} << 16) | low);
}

} // namespace

bool IsDownloadLetter(BYTE letter) {
    return std::string_view("MNbjmno").find(static_cast<char>(letter)) != std::string_view::npos;
}

void HostDispatcher::AcknowledgeIfAsked(const ReceivedFrame& frame) {
    if (HostLink::AsksForAck(frame)) {
        link_.Acknowledge();
    }
}

void HostDispatcher::DispatchControlFrame(const ReceivedFrame& frame) {
    LinkState& state = link_.State();
    FileTransfer* transfer = link_.Transfer();
    switch (frame.letter) {
    case 'A':
        state.ackArmed = false;
        state.ackAwaited = false;
        // The four bytes of an acknowledgement are read as a position only when one was asked for,
        // and only once; otherwise uploadPosition stays as it is.
        if (state.resumePositionWanted) {
            state.uploadPosition = FromBigEndian(frame.bytes);
            state.resumePositionWanted = false;
        }
        sender_.ResumeSender();
        break;
    case 'B':
        // The request and the host's position are stored before HostReportedError runs, so the
        // sender code finds both in the state.
        state.resendRequested = true;
        state.hostPosition = frame.bytes;
        state.ackArmed = false;
        link_.SetStatusText(kTxError);
        sender_.HostReportedError();
        break;
    case 'C':
        link_.PostNotice('A', {frame.subCode, {}}, kTargetService);
        break;
    case 'D':
        DispatchSessionCommand(frame);
        break;
    case 'E':
        TransferStart(frame);
        break;
    case 'F':
        // With a file of 5000 bytes, a host position of 8000 is answered by 'B' carrying 5000, and
        // no position moves. Exactly 5000 is accepted, as it only appends.
        if (transfer != nullptr && FromBigEndian(frame.bytes) > transfer->ResumeLimit()) {
            // Past the end of the file: writing there would leave a hole. The host is asked to go on
            // from the file's end instead, as after a data error.
            link_.SendControlFrame('B', BigEndian(transfer->ResumeLimit()), 'B');
            state.rxResync = true;
            break;
        }
        state.downloadPosition = FromBigEndian(frame.bytes);
        state.receivedCount = state.downloadPosition;
        state.uploadPosition = state.downloadPosition;
        AcknowledgeIfAsked(frame);
        if (transfer != nullptr) {
            // Comes after the positions are set, because the progress dialog is told of the move
            // here.
            transfer->PositionResumed();
        }
        break;
    case 'G':
    case 'J':
        state.receiveMode = frame.letter;
        state.downloadLetter = frame.bytes[0];
        AcknowledgeIfAsked(frame);
        break;
    case 'I':
        if (transfer != nullptr) {
            transfer->FileCommand(frame);
        }
        break;
    default:
        break;
    }
}

void HostDispatcher::TransferStart(const ReceivedFrame& frame) {
    LinkState& state = link_.State();
    // Set for whatever letter follows, even one that no branch below handles.
    state.receiveMode = 'E';
    const BYTE letter = frame.bytes[0];
    if (letter == ';') {
        AcknowledgeIfAsked(frame);
        port_.FireSendMsg(kTargetFrame, WM_HOSTEVENT, ';', 0, 0);
        state.transferKind = 'A';
        state.senderState = kSenderIdle;
    } else if (IsDownloadLetter(letter)) {
        if (FileTransfer* transfer = link_.Transfer()) {
            // No acknowledgement is sent from here for a download letter; that is left to the
            // transfer code.
            transfer->OpenDownload(frame);
        }
    } else if (IsServiceLetter(letter)) {
        AcknowledgeIfAsked(frame);
    }
}

FourBytes HostDispatcher::VersionBytes() {
    const std::filesystem::path file =
        std::filesystem::path(port_.GetProfileString("Path", "ExeDir", "")) / "version.ini";
    FourBytes bytes = kDefaultVersion;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        FourBytes read{};
        // Read into a separate array so that a file shorter than four bytes leaves the default
        // whole instead of mixing the two.
        if (std::fread(read.data(), 1, read.size(), f) == read.size()) {
            bytes = read;
        }
        std::fclose(f);
    }
    return bytes;
}

void HostDispatcher::DispatchSessionCommand(const ReceivedFrame& frame) {
    LinkState& state = link_.State();
    const BYTE command = frame.bytes[0];
    const BYTE parameter = frame.bytes[1];
    // Default answer for commands that set none of their own: 'H' is answered with 'H' and three
    // '*'.
    state.replyBytes = {command, '*', '*', '*'};
    switch (command) {
    case 'A':
    case 'B':
        state.replyBytes = VersionBytes();
        break;
    case 'C':
        // The session value goes out high byte first, as command 'D' brought it in: 0x1234 becomes
        // 0x12, 0x34.
        state.replyBytes = {command, '*', static_cast<BYTE>(state.sessionValue >> 8),
                            static_cast<BYTE>(state.sessionValue)};
        break;
    case 'D': {
        state.sessionValue = static_cast<WORD>((frame.bytes[2] << 8) | frame.bytes[3]);
        state.replyBytes = {command, '*', frame.bytes[2], frame.bytes[3]};
        // Acknowledged here, ahead of EndTransfer, which may clear the acknowledgement flags and
        // reset the receiver. The return below keeps the frame from being acknowledged a second
        // time at the end.
        AcknowledgeIfAsked(frame);
        // Of the three notices only '1' makes EndTransfer close the files and reset the state; ':'
        // and '8' just take down the wait dialog.
        const BYTE notice = parameter == 'B' ? ':' : (parameter == 'C' || parameter == 'D') ? '8' : '1';
        link_.PostMenuNotice(notice, {'G', {}});
        EndTransfer(notice);
        return;
    }
    case 'E':
        state.replyBytes = {command, '*', static_cast<BYTE>(state.sessionValue >> 8),
                            static_cast<BYTE>(state.sessionValue)};
        // The answer needs the line, so it goes out before HangUp and before ResetLinkState. This
        // case also returns early to avoid a second acknowledgement.
        AcknowledgeIfAsked(frame);
        link_.PostNotice('5', {}, kTargetFrame);
        state.sessionUp = false;
        port_.FireSendMsg(kTargetFrame, WM_CONNECTPHASE, 0, 0, 0);
        if (LineWriter* line = link_.Line()) {
            line->HangUp();
        }
        sender_.DeleteQueuedCommands();
        link_.ResetLinkState();
        return;
    case 'F':
        port_.FireSendMsg(kTargetFrame, WM_TERMINALMODE, GetCCB()->cTextOnly, 0, 0);
        port_.FireServiceStatus(3, 1, 0);
        // Both flags stay set until command 'K' clears them.
        state.terminalMode = true;
        state.watchSuspended = true;
        break;
    case 'G':
        state.sessionUp = true;
        port_.FireSendMsg(kTargetFrame, WM_HOSTEVENT, '4', frame.bytes[3], 0);
        link_.DriverText("MSG", kCheckingLogin);
        link_.SetStatusText(kConnected);
        break;
    case 'H':
        link_.PostNotice('6', {}, kTargetService);
        break;
    case 'I':
        link_.PostNotice('7', {parameter, {}}, kTargetMenu);
        if (parameter == 'B') {
            link_.PostNotice('7', {parameter, {}}, kTargetFrame);
            EndTransfer('1');
        }
        break;
    case 'K':
        // Raw bytes left over from terminal mode are dropped before the mode is switched off and
        // the sender resumes.
        ResetRing(RingBySelector(RING_TERMDATA));
        ResetRing(RingBySelector(RING_LINEOUT));
        state.terminalMode = false;
        state.watchSuspended = false;
        sender_.ResumeSender();
        break;
    case 'L':
        if (parameter >= 'A' && parameter <= 'D') {
            // The length of 3 takes in the closing NUL, so parameter 'B' is passed on as 'B', '|'
            // and a zero byte.
            const char text[3] = {static_cast<char>(parameter), '|', '\0'};
            link_.PostNotice('>', {frame.subCode, std::string_view(text, 3)}, kTargetFrame);
        }
        break;
    default:
        break;
    }
    AcknowledgeIfAsked(frame);
}

void HostDispatcher::DispatchDataFrame(const ReceivedFrame& frame) {
    const BYTE letter = frame.letter;
    const std::string_view payload = PayloadOf(frame);
    auto toRing = [&](LONG ring) { RingPut(RingBySelector(ring), frame.payload.data(), frame.length); };
    auto svcData = [&](short target, LPARAM lParam) {
        // The payload is in the ring before the notice is fired, so the window finds it there. An
        // empty payload skips the status event but still sends the notice.
        toRing(RING_SVCDATA);
        if (!payload.empty()) {
            port_.FireServiceStatus(103, 4, frame.subCode);
        }
        port_.FireSendMsg(target, WM_HOSTEVENT, letter, lParam, 0);
    };
    auto menuData = [&](short target) {
        toRing(RING_MENUDATA);
        if (!payload.empty()) {
            port_.FireServiceStatus(102, 4, frame.subCode);
        }
        // Menu payloads gather in the ring over several frames; only the one with sub-code 'G'
        // tells the window to read them.
        if (frame.subCode == 'G') {
            port_.FireSendMsg(target, WM_HOSTEVENT, letter, 0, 0);
        }
    };
    if (letter == '4') {
        // Letter '4' carries a fixed 0x20 in the low word in place of the sub-code, so a length of
        // 10 gives 0x000A0020.
        svcData(kTargetFrame, static_cast<LPARAM>((DWORD{frame.length} << 16) | 0x20));
    } else if (letter == 'C') {
        svcData(kTargetFrame, DataParam(frame));
    } else if (letter == 'Q') {
        svcData(kTargetService, DataParam(frame));
        SetRequestFileFlag(0);
    } else if (IsServiceWindowLetter(letter)) {
        svcData(kTargetService, DataParam(frame));
    } else if (letter == 'E' || letter == 'I' || letter == 'S') {
        menuData(kTargetMenu);
    } else if (letter == 'F') {
        menuData(kTargetFrame);
    } else if (letter == 0x60) {
        // This letter stores no payload, so the length is masked off and only the sub-code is
        // passed.
        port_.FireSendMsg(kTargetMenu, WM_HOSTEVENT, letter, DataParam(frame) & 0xFFFF, 0);
    } else if (letter == 'R') {
        toRing(RING_ADVDATA);
        port_.FireSendMsg(kTargetAdvert, WM_HOSTEVENT, letter, DataParam(frame), 0);
    } else if (letter == 'l') {
        toRing(RING_MEMODATA);
        port_.FireSendMsg(kTargetMemo, WM_HOSTEVENT, letter, DataParam(frame), 0);
    } else if (letter == '_') {
        toRing(RING_BUDDYDATA);
        port_.FireSendMsg(kTargetBuddy, WM_HOSTEVENT, letter, DataParam(frame), 0);
    } else if (letter == '?') {
        toRing(RING_TALKDATA);
        port_.FireSendMsg(kTargetTalk, WM_HOSTEVENT, letter, DataParam(frame), 0);
    } else if (IsDownloadLetter(letter)) {
        if (FileTransfer* transfer = link_.Transfer()) {
            transfer->ReceiveDownloadData(frame);
        }
    }
}

void HostDispatcher::RunHostProgram(const ReceivedFrame& frame) {
    const std::string exeDir = port_.GetProfileString("Path", "ExeDir", "");
    // The machine's INI files lie in the Windows folder under the install root, beside BIN.
    const HostProgramFolders folders{exeDir, std::filesystem::path(exeDir).parent_path() / "WINDOWS"};
    // Read up to the first NUL, which the receiver writes at ETX, and not by the stored length.
    const std::string_view name(reinterpret_cast<const char*>(frame.payload.data()));
    // Stays 2 when the name does not resolve to a program, so the host gets an answer for a
    // refusal as well.
    unsigned result = 2;
    if (const auto program = ResolveHostProgram(name, folders)) {
        result = StartHostProgram(*program);
    } else {
        link_.SetStatusText(kProgramRefused);
    }
    if (HostLink::AsksForAck(frame)) {
        link_.State().replyBytes = {static_cast<BYTE>(result), 0, 0, 0};
        link_.Acknowledge();
    }
}

void HostDispatcher::AnswerPosition(const ReceivedFrame& frame) {
    // Filled in even when no acknowledgement is asked for. Position 300 becomes 0, 0, 1, 0x2C.
    link_.State().replyBytes = BigEndian(link_.State().downloadPosition);
    if (HostLink::AsksForAck(frame)) {
        link_.Acknowledge();
    }
}

void HostDispatcher::EndTransfer(BYTE letter) {
    if (FileTransfer* transfer = link_.Transfer()) {
        transfer->HideWaitDialog();
    }
    // Any other letter leaves files and positions as they are.
    if (letter != '1') {
        return;
    }
    LinkState& state = link_.State();
    state.ackAwaited = false;
    state.ackArmed = false;
    state.resendRequested = false;
    state.sendPosition = 0;
    if (FileTransfer* transfer = link_.Transfer()) {
        transfer->CloseFiles();
    }
    // Cleared only after CloseFiles, which cuts the download file at its position; a zero set
    // earlier would cut away what was received.
    state.downloadPosition = 0;
    state.downloadLetter = '1';
    state.receiveMode = '1';
    link_.ResetReceiver();
    state.uploadPosition = 0;
    // Sender state and transfer kind return to the values that control 'E' with ';' also sets.
    state.senderState = kSenderIdle;
    state.transferKind = 'A';
    state.sendStep = 'A';
}
