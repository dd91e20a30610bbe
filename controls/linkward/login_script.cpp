// login_script.cpp: carrying out the login script's commands, its receive matcher and its timers.
#include "controls/linkward/login_script.h"

#include "controls/linkward/driver_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// "Script 파일 수행을 종료하고 로긴을 수행합니다"
constexpr char kHandOver[] =
    "Script \xC6\xC4\xC0\xCF \xBC\xF6\xC7\xE0\xC0\xBB \xC1\xBE\xB7\xE1\xC7\xCF\xB0\xED "
    "\xB7\xCE\xB1\xE4\xC0\xBB \xBC\xF6\xC7\xE0\xC7\xD5\xB4\xCF\xB4\xD9";
// "Script 파일 수행이 강제 종료되었습니다. (줄번호:%d)"
constexpr char kStopped[] =
    "Script \xC6\xC4\xC0\xCF \xBC\xF6\xC7\xE0\xC0\xCC \xB0\xAD\xC1\xA6 "
    "\xC1\xBE\xB7\xE1\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립트 파일이 설정되지 않았습니다."
constexpr char kNoScriptFile[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF\xC0\xCC "
                                 "\xBC\xB3\xC1\xA4\xB5\xC7\xC1\xF6 \xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
// "스크립트 파일을 찾을수가 없습니다."
constexpr char kScriptNotFound[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF\xC0\xBB "
                                   "\xC3\xA3\xC0\xBB\xBC\xF6\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "스크립트 명령어가 틀립니다. (줄번호:%d)"
constexpr char kBadKeyword[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xB8\xED\xB7\xC9\xBE\xEE\xB0\xA1 "
                               "\xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립트 변수가 모자랍니다. (줄번호:%d)"
constexpr char kMissingArgument[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xBA\xAF\xBC\xF6\xB0\xA1 "
                                    "\xB8\xF0\xC0\xDA\xB6\xF8\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립트 숫자변수가 아닙니다. (줄번호:%d)"
constexpr char kNotANumber[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xBC\xFD\xC0\xDA\xBA\xAF\xBC\xF6\xB0\xA1 "
                               "\xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립트 라벨형식이 틀립니다. (줄번호:%d)"
constexpr char kBadLabel[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xB6\xF3\xBA\xA7\xC7\xFC\xBD\xC4\xC0\xCC "
                             "\xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립트 문장변수가 틀렸습니다. (줄번호:%d)"
constexpr char kBadString[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xB9\xAE\xC0\xE5\xBA\xAF\xBC\xF6\xB0\xA1 "
                              "\xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "스크립트 파일의 끝입니다. (줄번호:%d)"
constexpr char kEndOfFile[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF\xC0\xC7 "
                              "\xB3\xA1\xC0\xD4\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "Script 파일에서 해당되는 라벨이 없습니다. (라벨:%s)"
constexpr char kNoSuchLabel[] =
    "Script \xC6\xC4\xC0\xCF\xBF\xA1\xBC\xAD \xC7\xD8\xB4\xE7\xB5\xC7\xB4\xC2 "
    "\xB6\xF3\xBA\xA7\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. (\xB6\xF3\xBA\xA7:%s)";
// "Script 받기명령 시간초과가 %d회 발생했습니다. (줄번호:%d)"
constexpr char kTimedOut[] =
    "Script \xB9\xDE\xB1\xE2\xB8\xED\xB7\xC9 \xBD\xC3\xB0\xA3\xC3\xCA\xB0\xFA\xB0\xA1 "
    "%d\xC8\xB8 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";
// "Script 받기명령 반복회수가 %d회를 넘었습니다. (줄번호:%d)"
constexpr char kTooManyTimeOuts[] =
    "Script \xB9\xDE\xB1\xE2\xB8\xED\xB7\xC9 \xB9\xDD\xBA\xB9\xC8\xB8\xBC\xF6\xB0\xA1 "
    "%d\xC8\xB8\xB8\xA6 \xB3\xD1\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. (\xC1\xD9\xB9\xF8\xC8\xA3:%d)";

// A timer's period for a number of seconds, within what a window timer takes.
UINT Milliseconds(DWORD seconds) {
    return static_cast<UINT>(std::min<unsigned long long>(seconds * 1000ull, 0x7FFFFFFFull));
}

// A slot's text as the C string it starts with.
std::string_view TextOf(const ScriptSlot& slot) {
    return std::string_view(slot.text).substr(0, std::min(slot.text.find('\0'), slot.text.size()));
}

} // namespace

ScriptInterpreter::ScriptInterpreter(ConnectSequencer& sequence, HostLink& link, DriverPort& port)
    : sequence_(sequence), link_(link), port_(port) {}

void ScriptInterpreter::ResetScriptState() {
    receiveWait_ = kDefaultWait;
    receiveTries_ = kDefaultTries;
    timeoutCount_ = 0;
}

void ScriptInterpreter::RunScriptStep() {
    const DWORD state = State();
    if (state == kIdle || state == kReading) {
        if (OpenScript()) {
            Continue();
        } else {
            StopScript();
        }
        return;
    }
    if (state != static_cast<DWORD>(command_.verb)) {
        return; // no prepared command
    }
    const ScriptSlot& first = command_.arguments[0];
    switch (command_.verb) {
    case ScriptVerb::kTries:
        receiveTries_ = std::max<DWORD>(first.number, 1);
        Continue();
        break;
    case ScriptVerb::kWait:
        receiveWait_ = std::max<DWORD>(first.number, 1);
        Continue();
        break;
    case ScriptVerb::kPause:
        port_.StartDriverTimer(kScriptPauseTimer, Milliseconds(first.number));
        break;
    case ScriptVerb::kDial: {
        const CCB& block = sequence_.Block();
        std::string dial(block.szDialCommand, strnlen(block.szDialCommand, sizeof block.szDialCommand));
        dial.append(" ").append(TextOf(first)).append("\r");
        WriteToLine(dial);
        Continue();
        break;
    }
    case ScriptVerb::kSend:
        WriteToLine(first.text);
        Continue();
        break;
    case ScriptVerb::kReceive:
        StartReceive();
        break;
    case ScriptVerb::kShow:
        link_.DriverText("MSG", TextOf(first));
        Continue();
        break;
    case ScriptVerb::kGoto:
        JumpTo(first.text);
        break;
    case ScriptVerb::kBranch:
        if (timedOut_) {
            timedOut_ = false;
            JumpTo(command_.arguments[1].text);
        } else {
            JumpTo(first.text);
        }
        break;
    case ScriptVerb::kEnd:
        HandOver();
        break;
    case ScriptVerb::kStop:
        ShowLineText("ERR", kStopped);
        StopScript();
        break;
    }
}

bool ScriptInterpreter::OpenScript() {
    const CCB& block = sequence_.Block();
    const std::string path(block.szScriptFile, strnlen(block.szScriptFile, sizeof block.szScriptFile));
    if (path.empty()) {
        link_.DriverText("ERR", kNoScriptFile);
        return false;
    }
    // The member's own file, opened where the member chose it.
    if (!file_.Open(path)) {
        link_.DriverText("ERR", kScriptNotFound);
        return false;
    }
    receiveWait_ = kOpenedWait;
    timedOut_ = false;
    return true;
}

bool ScriptInterpreter::ReadScriptCommand() {
    SetState(kReading);
    std::string line;
    for (;;) {
        if (!file_.ReadLine(line)) {
            ShowLineText("MSG", kEndOfFile);
            return false;
        }
        const char* error = nullptr;
        switch (ParseScriptLine(line, command_)) {
        case ScriptLine::kNoCommand:
            continue;
        case ScriptLine::kCommand:
            SetState(static_cast<DWORD>(command_.verb));
            return true;
        case ScriptLine::kUnknownKeyword:
            error = kBadKeyword;
            break;
        case ScriptLine::kMissingArgument:
            error = kMissingArgument;
            break;
        case ScriptLine::kNotANumber:
            error = kNotANumber;
            break;
        case ScriptLine::kBadLabel:
            error = kBadLabel;
            break;
        case ScriptLine::kBadString:
            error = kBadString;
            break;
        }
        ShowLineText("ERR", error);
        return false;
    }
}

void ScriptInterpreter::Continue() {
    if (ReadScriptCommand()) {
        port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
    } else {
        StopScript();
    }
}

void ScriptInterpreter::JumpTo(std::string label) {
    if (file_.SeekLabel(label)) {
        Continue();
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, kNoSuchLabel, label.c_str());
    link_.DriverText("ERR", text);
    StopScript();
}

void ScriptInterpreter::StartReceive() {
    timedOut_ = false;
    port_.StartDriverTimer(kScriptReceiveTimer, Milliseconds(receiveWait_));
    // Text may have come before the command started (a host that prompts as soon as the line is
    // up): it is looked at now rather than only when more arrives, which may be never.
    MatchReply();
}

void ScriptInterpreter::ScriptReceive(std::span<const BYTE> bytes) {
    std::string& reply = sequence_.ReplyBuffer();
    reply.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (State() == static_cast<DWORD>(ScriptVerb::kReceive) && file_.IsOpen()) {
        MatchReply();
    }
    // Bounded: what waits unmatched keeps only its newest bytes.
    if (reply.size() > ConnectSequencer::kReplyBufferSize) {
        reply.erase(0, reply.size() - ConnectSequencer::kReplyBufferSize);
    }
}

void ScriptInterpreter::MatchReply() {
    std::string& reply = sequence_.ReplyBuffer();
    if (reply.empty()) {
        return;
    }
    const std::string_view awaited = TextOf(command_.arguments[0]);
    const std::size_t found = reply.find(awaited);
    if (found == std::string::npos) {
        // Whole lines that did not hold the text are dropped; a partial line stays.
        const std::size_t lineEnd = reply.find_last_of("\r\n");
        if (lineEnd != std::string::npos) {
            reply.erase(0, lineEnd + 1);
        }
        return;
    }
    port_.StopDriverTimer(kScriptReceiveTimer);
    timeoutCount_ = 0;
    // An empty text is complete with the first byte.
    reply.erase(0, std::max<std::size_t>(found + awaited.size(), 1));
    Continue();
}

void ScriptInterpreter::OnPauseTimer() {
    if (!file_.IsOpen()) {
        return;
    }
    port_.StopDriverTimer(kScriptPauseTimer);
    Continue();
}

void ScriptInterpreter::OnReceiveTimer() {
    if (!file_.IsOpen()) {
        return;
    }
    port_.StopDriverTimer(kScriptReceiveTimer);
    timedOut_ = true;
    ++timeoutCount_;
    char text[256];
    if (timeoutCount_ < receiveTries_) {
        std::snprintf(text, sizeof text, kTimedOut, static_cast<int>(timeoutCount_), file_.LineNumber());
        link_.DriverText("MSG", text);
        Continue();
    } else {
        std::snprintf(text, sizeof text, kTooManyTimeOuts, static_cast<int>(receiveTries_),
                      file_.LineNumber());
        link_.DriverText("ERR", text);
        StopScript();
    }
}

void ScriptInterpreter::WriteToLine(std::string_view bytes) {
    if (LineWriter* line = link_.Line()) {
        line->WriteLine(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
    }
}

void ScriptInterpreter::HandOver() {
    link_.DriverText("MSG", kHandOver);
    file_.Close();
    sequence_.SetPhase('C');
    SetState(kIdle);
    port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
    // What came after the last awaited text may already hold the host's switch sequence, and the
    // host sends nothing more until it is answered: it goes to the switch scan now.
    std::string rest;
    rest.swap(sequence_.ReplyBuffer());
    sequence_.RoutePhase(std::span(reinterpret_cast<const BYTE*>(rest.data()), rest.size()));
}

void ScriptInterpreter::EndScript() {
    StopScript();
}

void ScriptInterpreter::StopScript() {
    port_.StopDriverTimer(kScriptPauseTimer);
    port_.StopDriverTimer(kScriptReceiveTimer);
    file_.Close();
    sequence_.SetPhase('A');
    SetState(kIdle);
    sequence_.ReplyBuffer().clear();
}

void ScriptInterpreter::ShowLineText(const char* kind, const char* format) {
    char text[256];
    std::snprintf(text, sizeof text, format, file_.LineNumber());
    link_.DriverText(kind, text);
}
