// modem_dialer.cpp: the dial machine's steps, reply matching and timers.
#include "controls/linkward/modem_dialer.h"

#include "controls/linkward/driver_messages.h"
#include "libs/veskutil/bufferparser.h"

#include <cstdio>
#include <cstring>

namespace {

// "접속 상태를 확인 중입니다."
constexpr char kChecking[] = "\xC1\xA2\xBC\xD3 \xBB\xF3\xC5\xC2\xB8\xA6 \xC8\xAE\xC0\xCE \xC1\xDF\xC0\xD4"
                             "\xB4\xCF\xB4\xD9.";
// "모뎀 초기화 중입니다."
constexpr char kModemInit[] = "\xB8\xF0\xB5\xA9 \xC3\xCA\xB1\xE2\xC8\xAD \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
// "전화 끊기 실패입니다."
constexpr char kHangUpFailed[] =
    "\xC0\xFC\xC8\xAD \xB2\xF7\xB1\xE2 \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.";
// "전화 끊기 시간 초과입니다."
constexpr char kHangUpTimeout[] =
    "\xC0\xFC\xC8\xAD \xB2\xF7\xB1\xE2 \xBD\xC3\xB0\xA3 \xC3\xCA\xB0\xFA\xC0\xD4"
    "\xB4\xCF\xB4\xD9.";
// "전화를 걸고 있습니다. (☎ %s %d초 %d회)"
constexpr char kDialing[] = "\xC0\xFC\xC8\xAD\xB8\xA6 \xB0\xC9\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9. "
                            "(\xA2\xCF %s %d\xC3\xCA %d\xC8\xB8)";
// "전화 걸기 성공입니다."
constexpr char kDialOk[] = "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBC\xBA\xB0\xF8\xC0\xD4\xB4\xCF\xB4\xD9.";
// "Veskaro에 접속하고 있습니다."
constexpr char kConnectingHost[] = "Veskaro\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xCF\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF"
                                   "\xB4\xD9.";
// "접속 실패 : 다시 접속 바랍니다"
constexpr char kDialFailedRetry[] = "\xC1\xA2\xBC\xD3 \xBD\xC7\xC6\xD0 : \xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3 "
                                    "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9";
// "전화 걸기 시간 초과입니다."
constexpr char kDialTimeout[] = "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBD\xC3\xB0\xA3 \xC3\xCA\xB0\xFA\xC0\xD4"
                                "\xB4\xCF\xB4\xD9.";
// "Veskaro에 연결 하고 있습니다."
constexpr char kLinkingHost[] = "Veskaro\xBF\xA1 \xBF\xAC\xB0\xE1 \xC7\xCF\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF"
                                "\xB4\xD9.";
// "접속망 메뉴 초기화 실패입니다."
constexpr char kMenuFailed[] = "\xC1\xA2\xBC\xD3\xB8\xC1 \xB8\xDE\xB4\xBA \xC3\xCA\xB1\xE2\xC8\xAD \xBD\xC7"
                               "\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.";
// "접속망 메뉴 초기화 시간 초과입니다."
constexpr char kMenuTimeout[] = "\xC1\xA2\xBC\xD3\xB8\xC1 \xB8\xDE\xB4\xBA \xC3\xCA\xB1\xE2\xC8\xAD \xBD\xC3"
                                "\xB0\xA3 \xC3\xCA\xB0\xFA\xC0\xD4\xB4\xCF\xB4\xD9.";
// "Veskaro 접속실패 : 다시 한번 시도하십시요."
constexpr char kHostFailed[] = "Veskaro \xC1\xA2\xBC\xD3\xBD\xC7\xC6\xD0 : \xB4\xD9\xBD\xC3 \xC7\xD1\xB9\xF8 "
                               "\xBD\xC3\xB5\xB5\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xE4.";
// "Veskaro에서 응답이 없습니다. 다시 한번 시도합니다."
constexpr char kHostNoAnswer[] = "Veskaro\xBF\xA1\xBC\xAD \xC0\xC0\xB4\xE4\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF"
                                 "\xB4\xD9. \xB4\xD9\xBD\xC3 \xC7\xD1\xB9\xF8 \xBD\xC3\xB5\xB5\xC7\xD5"
                                 "\xB4\xCF\xB4\xD9.";
// "전화 걸기 실패입니다."
constexpr char kDialFailed[] = "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.";
// "종" (of the access network's "선택 종료" style menus)
constexpr char kJong[] = "\xC1\xBE";

// A modem reply that ends a dial attempt, the text shown when another try follows, and the state
// that try starts from: 'H' dials again at once, 'P' goes back to the carrier check first.
struct FailureReply {
    const char* reply;
    const char* text;
    DWORD next;
};

// Searched in this order; the first found wins.
constexpr FailureReply kModemErrorReplies[] = {
    // "통화중이라 재시도 중입니다."
    {"BUSY",
     "\xC5\xEB\xC8\xAD\xC1\xDF\xC0\xCC\xB6\xF3 \xC0\xE7\xBD\xC3\xB5\xB5 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.",
     'H'},
    // "반송파가 없어 재시도 중입니다."
    {"NO CARRIER",
     "\xB9\xDD\xBC\xDB\xC6\xC4\xB0\xA1 \xBE\xF8\xBE\xEE \xC0\xE7\xBD\xC3\xB5\xB5 "
     "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.",
     'H'},
    // "신호음이 없어 재시도 중입니다."
    {"NO DIAL",
     "\xBD\xC5\xC8\xA3\xC0\xBD\xC0\xCC \xBE\xF8\xBE\xEE \xC0\xE7\xBD\xC3\xB5\xB5 "
     "\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.",
     'H'},
    // "응답이 없어 재시도 중입니다."
    {"NO ANSWER",
     "\xC0\xC0\xB4\xE4\xC0\xCC \xBE\xF8\xBE\xEE \xC0\xE7\xBD\xC3\xB5\xB5 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.",
     'H'},
    // "신호음 반송이 없어 재시도 중입니다."
    {"RING",
     "\xBD\xC5\xC8\xA3\xC0\xBD \xB9\xDD\xBC\xDB\xC0\xCC \xBE\xF8\xBE\xEE \xC0\xE7\xBD\xC3\xB5\xB5 "
     "\xC1\xDF\xC0\xD4"
     "\xB4\xCF\xB4\xD9.",
     'P'},
    // "모뎀 명령어 오류라 재시도 중입니다."
    {"ERROR",
     "\xB8\xF0\xB5\xA9 \xB8\xED\xB7\xC9\xBE\xEE \xBF\xC0\xB7\xF9\xB6\xF3 \xC0\xE7\xBD\xC3\xB5\xB5 "
     "\xC1\xDF\xC0\xD4"
     "\xB4\xCF\xB4\xD9.",
     'H'},
};

constexpr char kDigits[] = "0123456789";
// Eight digits give at most 99999999, which fits 32 bits, so std::stoul cannot fail on a run this
// long.
constexpr std::size_t kMaxSpeedDigits = 8;

// The text of a fixed-size setting. strnlen stops at the array's end, so a field filled to its
// last byte needs no terminating NUL.
template <std::size_t N> std::string_view Field(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

ModemDialer::ModemDialer(HostLink& link, DriverPort& port, ConnectSequencer& sequence, SerialConnection& line,
                         LineWaits& waits)
    : link_(link), port_(port), sequence_(sequence), line_(line), waits_(waits) {}

// Needed before a new connection: with speedSeen_ left set, AccessNetworkText would look for the
// menu prompt without first taking the line speed out of the text.
void ModemDialer::Reset() {
    speedSeen_ = false;
    firstMenuStep_ = false;
}

void ModemDialer::NextStep() {
    port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
}

void ModemDialer::Write(std::string_view text) {
    line_.WriteLine({reinterpret_cast<const BYTE*>(text.data()), text.size()});
}

void ModemDialer::DialStep() {
    const CCB& block = Block();
    switch (State()) {
    case 'A':
        SplitDialList();
        attempts_ = 0;
        number_ = 0;
        sequence_.SetDialCountdown(block.cDialTries);
        SetState('C');
        link_.DriverText("MSG", kChecking);
        NextStep();
        break;
    case 'C':
        // With a carrier the modem is still in a call and would pass commands on as data, so it
        // must be brought back to command mode and hung up before it is set up.
        if (line_.CarrierPresent()) {
            EscapeToCommandMode();
        } else {
            SetState('F');
            NextStep();
        }
        break;
    case 'F':
        sequence_.SetDialCountdown(block.cDialTries);
        // An init string of two bytes or fewer counts as not set: nothing is sent and dialing
        // follows directly.
        if (Field(block.szModemInit).size() > 2) {
            Write(Field(block.szModemInit));
            Write("\r");
            // The step is posted, so it runs after the state has become 'G', where DialStep does
            // nothing; the modem's OK or the timer moves the machine on.
            NextStep();
            SetState('G');
            StartTimer(kInitReplyTimer, kModemWaitMs);
        } else {
            SetState('H');
            NextStep();
        }
        break;
    case 'H':
        Dial();
        break;
    case 'I':
        // cDialWait is in seconds and the timer takes milliseconds: 40 becomes 40000.
        StartTimer(kDialReplyTimer, block.cDialWait * 1000u);
        break;
    case 'J':
        // Right after the connect reply the network is left to speak first. On a retry from the
        // prompt timer the flag is already clear, and the carriage return asks for the menu again.
        if (!firstMenuStep_) {
            Write("\r");
        }
        firstMenuStep_ = false;
        SetState('K');
        link_.DriverText("MSG", kConnectingHost);
        NextStep();
        break;
    case 'K':
        StartTimer(kMenuPromptTimer, kModemWaitMs);
        break;
    case 'L':
        // The state stays 'L' until the delayed write has run, so the answer timer of 'M' starts
        // only after the number has gone out. Block() is read inside the callback, when the write
        // happens.
        waits_.Then(1000, [this] {
            Write(Field(Block().szMenuNumber));
            Write("\r");
            SetState('M');
            NextStep();
        });
        break;
    case 'M':
        StartTimer(kMenuAnswerTimer, kModemWaitMs);
        break;
    // Retry by way of the carrier check, so a line that is still up is hung up before the next
    // dial.
    case 'P':
        SetState('C');
        NextStep();
        break;
    default:
        break; // 'D', 'E', 'G' wait for the modem's reply or their timer
    }
}

void ModemDialer::SplitDialList() {
    const std::string_view list = Field(Block().szDialList);
    CBufferParser parser;
    parser.DoParsing(list.data(), static_cast<int>(list.size()) + 1, '|');
    numbers_.clear();
    for (int i = 0; i < parser.GetCount(); ++i) {
        numbers_.push_back(parser.GetAt(i));
    }
}

// Sends the modem's escape sequence one plus at a time. The state remains 'C' until the third one
// is out; only then does Examine accept an OK as the answer to it. No step is posted here: the
// reply or the guard timer carries on.
void ModemDialer::EscapeToCommandMode() {
    waits_.Then(0, [this] { Write("+"); });
    waits_.Then(200, [this] { Write("+"); });
    waits_.Then(200, [this] {
        Write("+");
        SetState('D');
        StartTimer(kEscapeGuardTimer, kEscapeGuardMs);
    });
}

void ModemDialer::Dial() {
    const CCB& block = Block();
    // With an empty dial list the dial command goes out with no number after it.
    const std::string number = number_ < numbers_.size() ? numbers_[number_] : std::string();
    char text[256];
    std::snprintf(text, sizeof text, kDialing, number.c_str(), block.cDialWait,
                  static_cast<int>(attempts_ + 1));
    link_.DriverText("MSG", text);
    Write(Field(block.szDialCommand));
    Write(number);
    Write("\r");
    // Moves to the next number after cDialTries dials and wraps at the end of the list. With 3
    // tries and two numbers, dials 1 to 3 use the first, 4 to 6 the second and 7 the first again.
    // Only state 'A' starts the count afresh.
    if (++attempts_ >= block.cDialTries) {
        attempts_ = 0;
        number_ = numbers_.empty() ? 0 : (number_ + 1) % numbers_.size();
    }
    SetState('I');
    NextStep();
}

// Feeds the chunk to Examine byte by byte, so a reply is recognised at its last byte, without
// waiting for a line end, and also when it is split over two chunks. The phase is tested before
// each byte because Examine may have ended the dial phase on the one before.
void ModemDialer::MatchModemReply(std::span<const BYTE> bytes) {
    std::string& collected = sequence_.ReplyBuffer();
    std::size_t keepFrom = 0; // the text before it is dropped when the chunk has been looked at
    bool matched = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (sequence_.Phase() != 'E') {
            // Handed over within the chunk: the rest is the switch wait's. After giving up it is
            // dropped.
            if (sequence_.Phase() == 'C') {
                sequence_.RoutePhase(bytes.subspan(i));
            }
            return;
        }
        if (collected.size() >= ConnectSequencer::kReplyBufferSize) {
            // A line that never ends keeps its newest bytes.
            collected.erase(0, 1);
            // The buffer has just lost its first byte, so the mark moves back with it to stay on
            // the same text.
            keepFrom -= keepFrom > 0 ? 1 : 0;
        }
        const char c = static_cast<char>(bytes[i]);
        collected.push_back(c);
        if (IsLineEnd(c)) {
            keepFrom = collected.size();
        }
        if (Examine()) {
            // Examine has already erased the buffer up to the end of the reply, so the old mark no
            // longer fits the text.
            matched = true;
            keepFrom = 0;
        }
    }
    // After a reply, what followed it stays; otherwise the unfinished line. The access network's
    // text is collected whole until its prompt has been seen.
    const DWORD state = State();
    // In 'J' and 'K' finished lines must stay too: the speed that follows the connect reply can
    // arrive before the step that enters 'K', and AccessNetworkText still has to find it.
    if (!matched && sequence_.Phase() == 'E' && state != 'J' && state != 'K') {
        collected.erase(0, keepFrom);
    }
}

// Drops the reply together with everything before it, so the same text cannot match again in the
// next state; what came after it stays.
bool ModemDialer::Matched(std::size_t at, std::size_t length) {
    sequence_.ReplyBuffer().erase(0, at + length);
    return true;
}

// The field size bounds the length, as a full setting may have no NUL. An empty setting is found
// at position 0, so the first byte received counts as the reply.
bool ModemDialer::FindReply(const char* reply, std::size_t field) {
    const std::string_view text(reply, strnlen(reply, field));
    const std::size_t at = sequence_.ReplyBuffer().find(text);
    return at != std::string::npos && Matched(at, text.size());
}

// Checks the collected text against what the current state waits for. True means a reply was taken
// out of the buffer, which MatchModemReply needs to know before trimming. States that wait for
// nothing leave the text alone.
bool ModemDialer::Examine() {
    const CCB& block = Block();
    switch (State()) {
    case 'D':
        if (FindReply(block.szOkReply, sizeof block.szOkReply)) {
            OkForEscape();
            return true;
        }
        return false;
    case 'E':
        if (FindReply(block.szOkReply, sizeof block.szOkReply)) {
            link_.DriverText("MSG", kModemInit);
            SetState('F');
            StopTimer(kHangUpReplyTimer);
            NextStep();
            return true;
        }
        return false;
    case 'G':
        if (FindReply(block.szOkReply, sizeof block.szOkReply)) {
            SetState('H');
            StopTimer(kInitReplyTimer);
            NextStep();
            return true;
        }
        return false;
    case 'I':
        // The connect reply is looked for before the failures, so it wins when the buffer holds
        // both.
        if (FindReply(block.szConnectReply, sizeof block.szConnectReply)) {
            DialReply();
            return true;
        }
        return ClassifyDialFailure();
    case 'K':
        return AccessNetworkText();
    case 'M':
        // Any line end after the menu number will do, whatever the line says. The length of 0
        // makes Matched clear the whole buffer.
        if (IsLineEnd(sequence_.ReplyBuffer().back())) {
            Matched(sequence_.ReplyBuffer().size(), 0);
            StopTimer(kMenuAnswerTimer);
            HandOver();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Reached from the modem's OK and from the guard timer alike, so a modem that stays silent after
// the escape is still told to hang up. In 'E' a step does nothing; the next OK or the hang-up
// timer leads on.
void ModemDialer::OkForEscape() {
    StopTimer(kEscapeGuardTimer);
    NextStep();
    SetState('E');
    StartTimer(kHangUpReplyTimer, kModemWaitMs);
    Write("ath0\r");
}

void ModemDialer::DialReply() {
    link_.DriverText("DIAL", kDialOk);
    StopTimer(kDialReplyTimer);
    // Without a menu number there is no access network to get through, and the connection goes
    // straight to the switch wait.
    if (Block().szMenuNumber[0] != '\0') {
        SetState('J');
        firstMenuStep_ = true;
        NextStep();
        return;
    }
    HandOver();
}

// Ends the dial phase. The scanner is reset before any further byte is routed, because
// MatchModemReply passes the rest of the current chunk to the new phase as soon as this returns.
// The state goes back to 'A', where DialStep begins.
void ModemDialer::HandOver() {
    link_.DriverText("PAD", kConnectingHost);
    link_.DriverText("MSG", kConnectingHost);
    sequence_.SetPhase('C');
    SetState('A');
    sequence_.Scanner().Reset();
    NextStep();
}

// Goes by the order of the table, not by which reply came first in the text. The entries are
// searched as parts of the text, so "NO DIAL" also covers "NO DIALTONE"; the remaining "TONE"
// stays in the buffer.
bool ModemDialer::ClassifyDialFailure() {
    const std::string& collected = sequence_.ReplyBuffer();
    for (const FailureReply& failure : kModemErrorReplies) {
        const std::size_t at = collected.find(failure.reply);
        if (at == std::string::npos) {
            continue;
        }
        Matched(at, std::strlen(failure.reply));
        StopTimer(kDialReplyTimer);
        // Still true after giving up: the reply has been taken, and no new state may be set once
        // the dial is aborted.
        if (!CountDown(kDialFailed, failure.text)) {
            return true;
        }
        SetState(failure.next);
        if (failure.next == 'P') {
            sequence_.ReplyBuffer().clear();
        }
        NextStep();
        return true;
    }
    return false;
}

// Works in two stages over the text kept since the connect reply. If " 9600" and a line end are
// left over, the run 9600 is posted as the speed and cut off; calls for later bytes then look for
// a prompt. A speed alone returns false, so the state stays 'K'.
bool ModemDialer::AccessNetworkText() {
    std::string& collected = sequence_.ReplyBuffer();
    if (!speedSeen_) {
        // The first run of digits is the line speed; the prompt counts only after it.
        const std::size_t first = collected.find_first_of(kDigits);
        if (first == std::string::npos) {
            return false;
        }
        const std::size_t end = collected.find_first_not_of(kDigits, first);
        const std::size_t length = (end == std::string::npos ? collected.size() : end) - first;
        // Tested before the end of the run is known, so an endless run is settled at its ninth
        // digit instead of being collected further.
        if (length > kMaxSpeedDigits) {
            speedSeen_ = true; // no speed to show
            collected.erase(0, first + length);
            return false;
        }
        if (end == std::string::npos) {
            return false; // the run may go on
        }
        port_.PostToDriver(WM_SHOWPORT, std::stoul(collected.substr(first, length)), 0);
        speedSeen_ = true;
        collected.erase(0, end);
        return false;
    }
    const CCB& block = Block();
    // The configured prompt is tried first, then fixed ones. "elect" leaves out the first letter
    // so that "Select" and "select" both match.
    for (const std::string_view prompt : {Field(block.szMenuPrompt), std::string_view("PPP"),
                                          std::string_view(kJong), std::string_view("elect")}) {
        const std::size_t at = collected.find(prompt);
        if (at == std::string::npos) {
            continue;
        }
        Matched(at, prompt.size());
        link_.DriverText("OK", kLinkingHost);
        SetState('L');
        StopTimer(kMenuPromptTimer);
        NextStep();
        return true;
    }
    return false;
}

// Counts one failure and tells whether another try is allowed. Starting from 3, the first two
// failures lower it to 2 and 1 and are retried; the third finds 1, shows lastText and aborts.
bool ModemDialer::CountDown(const char* lastText, const char* retryText) {
    const DWORD left = sequence_.DialCountdown();
    // The count is unsigned: taking 0 here as well keeps the subtraction below from wrapping.
    if (left <= 1) {
        link_.DriverText("ERR", lastText);
        sequence_.AbortDial();
        return false;
    }
    sequence_.SetDialCountdown(left - 1);
    link_.DriverText("NOK", retryText);
    return true;
}

// The timers' form of CountDown. After an abort the state is left as it is. A retry from 'P'
// starts a new call, so old text must not be matched against it; retries in the menu keep what was
// collected.
void ModemDialer::CountDownTo(const char* lastText, const char* retryText, DWORD retryState) {
    if (!CountDown(lastText, retryText)) {
        return;
    }
    SetState(retryState);
    if (retryState == 'P') {
        sequence_.ReplyBuffer().clear();
    }
}

// False means the id is not one of the dialer's timers and the caller may offer it elsewhere; true
// means it was dealt with, even if nothing had to be done.
bool ModemDialer::OnTimer(UINT id) {
    if (id < kDialReplyTimer || id > kMenuAnswerTimer) {
        return false;
    }
    // Window timers repeat until they are stopped, and one run must count as one failure.
    StopTimer(id);
    // A timer of a state the machine has left since does nothing more.
    static constexpr DWORD kStateOf[] = {0, 0, 'I', 'D', 'E', 'G', 'K', 'M'};
    // The table is indexed by timer id, so renumbering a timer means changing it too. The test
    // matters because a timer message already queued can still arrive after its timer was stopped.
    if (sequence_.Phase() != 'E' || State() != kStateOf[id]) {
        return true;
    }
    switch (id) {
    case kDialReplyTimer:
        CountDownTo(kDialFailedRetry, kDialTimeout, 'P');
        NextStep();
        break;
    case kEscapeGuardTimer:
        OkForEscape();
        break;
    case kHangUpReplyTimer:
        CountDownTo(kHangUpFailed, kHangUpTimeout, 'P');
        NextStep(); // without it the retry would wait in 'P' for a step that never comes
        break;
    // A missing answer to the init string is not counted as a failure; dialing is tried anyway.
    case kInitReplyTimer:
        SetState('H');
        NextStep();
        break;
    // Back to 'J', which now sends a carriage return to call up the menu again on the same call.
    case kMenuPromptTimer:
        CountDownTo(kMenuFailed, kMenuTimeout, 'J');
        NextStep();
        break;
    // Back to 'L', so the menu number is sent once more without redialing.
    case kMenuAnswerTimer:
        CountDownTo(kHostFailed, kHostNoAnswer, 'L');
        NextStep();
        break;
    default:
        break;
    }
    return true;
}
