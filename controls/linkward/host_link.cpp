// host_link.cpp: the check table of the receiver, the writers and the driver's notices.
#include "controls/linkward/host_link.h"

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"
#include "platform/core/clock.h"

#include <cstdio>
#include <cstring>

using namespace hostframe;

namespace {

// "수신중 데이타 오류가 발생했습니다.(Header)"
constexpr char kRxHeaderError[] =
    "\xBC\xF6\xBD\xC5\xC1\xDF \xB5\xA5\xC0\xCC\xC5\xB8 \xBF\xC0\xB7\xF9\xB0\xA1 "
    "\xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.(Header)";
// "수신중 데이타 오류가 발생했습니다. (%ld)"
constexpr char kRxDataError[] = "\xBC\xF6\xBD\xC5\xC1\xDF \xB5\xA5\xC0\xCC\xC5\xB8 \xBF\xC0\xB7\xF9\xB0\xA1 "
                                "\xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9. (%ld)";

// Letters whose blocks do not count towards the received position.
bool IsUncountedLetter(BYTE letter) {
    return letter == 'R' || letter == '_' || letter == 'l' || letter == '?';
}

// The sub-code as the low word of a notice's lParam: the letter sign-extended to 16 bits.
LPARAM NoticeParam(std::size_t length, BYTE subCode) {
    // Length 5 with sub-code 'A' gives 0x00050041; a sub-code of 0xC1 fills the low word with
    // 0xFFC1. The length has 16 bits, so higher bits are lost.
    const auto low = static_cast<WORD>(static_cast<short>(static_cast<signed char>(subCode)));
    return static_cast<LPARAM>((static_cast<DWORD>(length) << 16) | low);
}

} // namespace

// The lambda holds this, so the link must stay at one address while its receiver lives.
HostLink::HostLink(DriverPort& port)
    : port_(port), receiver_([this](const ReceivedFrame& frame) { return OnFrameChecked(frame); }) {}

void HostLink::AttachLine(LineWriter* line, BYTE connType, bool modemCheck) {
    line_ = line;
    connType_ = connType;
    modemCheck_ = modemCheck;
}

void HostLink::FrameReceiver(std::span<const BYTE> bytes) {
    receiver_.Consume(bytes);
}

// Puts the link state back to its defaults except for the five values saved here, so a field added
// to LinkState is cleared unless it is saved too. The line, handler and transfer stay attached.
void HostLink::ResetLinkState() {
    receiver_.Reset();
    const bool sessionUp = state_.sessionUp;
    const bool watchSuspended = state_.watchSuspended;
    const WORD sessionValue = state_.sessionValue;
    const WORD lastCrc = state_.lastReceivedCrc;
    const BYTE lastSubCode = state_.lastSubCode;
    state_ = LinkState{};
    state_.sessionUp = sessionUp;
    state_.watchSuspended = watchSuspended;
    state_.sessionValue = sessionValue;
    state_.lastReceivedCrc = lastCrc;
    state_.lastSubCode = lastSubCode;
}

bool HostLink::AsksForAck(const ReceivedFrame& frame) {
    if (frame.control) {
        return frame.subCode == 'A' || frame.subCode == 'C';
    }
    return frame.subCode == 'F' || frame.subCode == 'G';
}

// Returns false just for frames passed over during a resync; those leave the stored CRC, sub-code
// and retry budget as they were.
bool HostLink::OnFrameChecked(const ReceivedFrame& frame) {
    const bool good = frame.Good();
    if (state_.rxResync) {
        // Until the host resumes with control 'F', only good frames count, and only 'F' acts.
        if (!good) {
            return false;
        }
        if (frame.control && frame.letter != 'F') {
            return false;
        }
    }
    // This comes before the error reports because SendControlFrame puts lastReceivedCrc in its
    // field: the answer to a bad frame carries that frame's own CRC.
    state_.lastReceivedCrc = frame.crc;
    state_.lastSubCode = frame.subCode;
    state_.retryBudget = kRetryBudget;
    // A good data frame during a resync gets this far: its CRC is recorded and the retry budget
    // refilled, but it is neither acknowledged nor dispatched.
    if (state_.rxResync) {
        if (frame.control) {
            state_.rxResync = false;
            state_.replyBytes = frame.bytes;
            handler_->DispatchControlFrame(frame);
        }
        return true;
    }
    if (!good) {
        if (frame.control) {
            ReportRxHeaderError(frame);
        } else {
            ReportRxDataError(frame);
        }
        return true;
    }
    if (frame.control) {
        // Set before the dispatch, since an Acknowledge called by the handler sends these bytes
        // back.
        state_.replyBytes = frame.bytes;
        handler_->DispatchControlFrame(frame);
    } else {
        HandleGoodData(frame);
    }
    return true;
}

void HostLink::LineTurnedRaw() {
    // A sender that is not idle, or a transfer of another kind, keeps its watch.
    if (state_.ackAwaited && state_.senderState == kSenderIdle && state_.transferKind == 'A') {
        state_.ackAwaited = false;
        state_.ackArmed = false;
        state_.resendRequested = false;
    }
}

void HostLink::HandleGoodData(const ReceivedFrame& frame) {
    // Taken before the dispatch, so the acknowledgement below reports the download position as it
    // stood before this block.
    state_.replyBytes = BigEndian(state_.downloadPosition);
    switch (state_.receiveMode) {
    case 'E':
        // The acknowledgement goes out ahead of the handler, so it confirms receipt and says
        // nothing of how the handler fared.
        if (AsksForAck(frame)) {
            Acknowledge();
        }
        if (!IsUncountedLetter(frame.letter)) {
            // 'G' and 'H' restart the count and their own bytes are not added: blocks of 1000 and
            // 500 bytes give 1500, then a 'G' block gives 0.
            if (frame.subCode == 'G' || frame.subCode == 'H') {
                state_.receivedCount = 0;
            } else {
                state_.receivedCount += frame.length;
            }
        }
        handler_->DispatchDataFrame(frame);
        break;
    case 'G':
        handler_->RunHostProgram(frame);
        break;
    case 'J':
        handler_->AnswerPosition(frame);
        break;
    default:
        break;
    }
}

void HostLink::ReportRxHeaderError(const ReceivedFrame& frame) {
    if (frame.subCode == 'B' || frame.subCode == 'D') {
        // It asked for nothing, so nothing is lost by acting on it.
        state_.replyBytes = frame.bytes;
        handler_->DispatchControlFrame(frame);
        return;
    }
    // The host gets its own four bytes back. Unlike a data error this starts no resync, so the
    // next frame is handled as usual.
    SendControlFrame('B', frame.bytes, 'B');
    SetStatusText(kRxHeaderError);
}

void HostLink::ReportRxDataError(const ReceivedFrame& frame) {
    DWORD position = state_.receivedCount;
    if (IsDownloadLetter(frame.letter)) {
        // When the transfer answers true, the bad block is dropped without a status text, an error
        // frame or a resync.
        if (transfer_ != nullptr && (frame.letter == 'M' || frame.letter == 'o') &&
            transfer_->StoppingDownload(frame.letter)) {
            return;
        }
        position = state_.downloadPosition;
    }
    // The text has 36 bytes before the number and one after it; with up to 11 characters for the
    // number it stays within this buffer and the 80 bytes SetStatusText accepts.
    char text[96];
    std::snprintf(text, sizeof text, kRxDataError, static_cast<long>(position));
    SetStatusText(text);
    SendControlFrame('B', BigEndian(position), 'B');
    // From here OnFrameChecked holds back data until a good control 'F' arrives.
    state_.rxResync = true;
}

// Every frame written arms the acknowledgement watch when it asks for an answer, else disarms it.
void HostLink::ArmAckWatch(bool answerWanted) {
    state_.ackArmed = answerWanted;
    state_.ackAwaited = answerWanted;
    if (answerWanted) {
        state_.ackDeadline = GetTickCount() + (connType_ == kConnTcp ? kAckWaitTcpMs : kAckWaitOtherMs);
    }
}

void HostLink::SendControlFrame(BYTE type, const FourBytes& bytes, BYTE subCode) {
    // The watch is set even when no line is attached. A frame that wants no answer, such as the
    // error frame 'B', cancels a watch left by an earlier one.
    ArmAckWatch(subCode == 'A' || subCode == 'C');
    const std::size_t length =
        BuildControlFrame(frameBuffer_, connType_, type, state_.lastReceivedCrc, bytes, subCode);
    if (line_ != nullptr) {
        // The span points into frameBuffer_, which both writers share, so its bytes hold until the
        // next frame is built.
        line_->WriteLine(std::span<const BYTE>(frameBuffer_.data(), length));
    }
}

void HostLink::SendDataFrame(BYTE letter, std::span<const BYTE> payload, BYTE subCode) {
    ArmAckWatch(subCode == 'F' || subCode == 'G');
    const std::size_t length = BuildDataFrame(frameBuffer_, connType_, letter, payload, subCode);
    if (line_ != nullptr) {
        line_->WriteLine(std::span<const BYTE>(frameBuffer_.data(), length));
    }
}

void HostLink::Acknowledge() {
    SendControlFrame('A', state_.replyBytes, state_.replySubCode);
}

// With the deadline at 0x00000100, a tick of 0xFFFFFF00 gives a distance of 0xFFFFFE00, not yet
// due; a tick of 0x00000105 gives 5, due. A plain comparison would call the first one late.
bool HostLink::AckDeadlinePassed() const {
    // Ticks wrap: the deadline has come when the distance to it is not "ahead" any more.
    return state_.ackArmed && static_cast<DWORD>(GetTickCount() - state_.ackDeadline) < 0x80000000u;
}

void HostLink::PostNotice(BYTE letter, NoticeRecord record, short target) {
    // The bytes go into the ring before the message is fired, so they are there when the target
    // handles it. An empty record sends the message alone, with length 0.
    if (!record.bytes.empty()) {
        RingPut(RingBySelector(RING_SVCDATA), reinterpret_cast<const BYTE*>(record.bytes.data()),
                static_cast<DWORD>(record.bytes.size()));
        port_.FireServiceStatus(103, 4, record.subCode);
    }
    port_.FireSendMsg(target, WM_HOSTEVENT, letter, NoticeParam(record.bytes.size(), record.subCode), 0);
}

void HostLink::PostMenuNotice(BYTE letter, NoticeRecord record) {
    if (!record.bytes.empty()) {
        RingPut(RingBySelector(RING_MENUDATA), reinterpret_cast<const BYTE*>(record.bytes.data()),
                static_cast<DWORD>(record.bytes.size()));
        port_.FireServiceStatus(102, 4, record.subCode);
    }
    // Other sub-codes just add to the ring; the menu is told once the 'G' record is in, and that
    // message carries no length.
    if (record.subCode == 'G') {
        port_.FireSendMsg(kTargetMenu, WM_HOSTEVENT, letter, 0, 0);
    }
}

void HostLink::DriverText(std::string_view tag, std::string_view message) {
    std::string text;
    // The 3 covers two bars and the zero: tag "A" with "hi" makes "A|hi|" and a zero, 6 bytes.
    text.reserve(tag.size() + message.size() + 3);
    text.append(tag).append("|").append(message).append("|");
    text.push_back('\0'); // the record's terminating zero travels with it
    PostNotice('A', {0, text}, kTargetFrame);
}

void HostLink::SetStatusText(std::string_view text) {
    // A text over 80 bytes is dropped whole: the old one stays and no notice goes out. One of
    // exactly 80 puts its zero at index 80, so the field needs 81 bytes.
    if (text.size() > kMaxStatusText) {
        return;
    }
    CCB* ccb = GetCCB();
    std::memcpy(ccb->szStatusText, text.data(), text.size());
    ccb->szStatusText[text.size()] = '\0';
    port_.FireSendMsg(kTargetFrame, WM_HOSTEVENT, '=', 0, 0);
}

void HostLink::NotifyLineLost(BYTE subCode) {
    // Cleared first, so whoever reacts to the notices below already finds the session down.
    state_.sessionUp = false;
    PostNotice('5', {subCode, {}}, kTargetFrame);
    port_.FireProgress(1, 0);
}
