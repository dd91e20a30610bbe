// term_session.cpp: the terminal view's data path: objects, the mode dispatch of received bytes,
// the emulator's codes, the ZMODEM auto-start check and the automatic login (term_session.h).
#include "controls/term/session/term_session.h"

#include "controls/term/core/term_codes.h"
#include "controls/term/session/term_mode.h"
#include "controls/term/settings/term_settings.h"
#include "platform/core/clock.h"

#include <string.h>

namespace term {
namespace {

// Carries bytes from the host link through the emulator to the screen buffer, and turns the
// emulator's negative codes into mode changes and requests to the window. Create prepares the
// screen and OpenLink joins link and emulator; from then on OnTermInput is the way in for received
// bytes, and the mode word picks the step that reads them. A timed read or a call to the window
// can dispatch messages that run Detach or CloseForExit, so window_ is tested again before it is
// used after one.
constexpr int kWorkBufferSize = 255; // the emulator's, as the view makes it
constexpr int kZdle = 24;
constexpr char kIdPrompt[] = "\xC8\xB8\xBF\xF8 ID  :";                   // 회원 ID  :
constexpr char kPasswordPrompt[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3 :"; // 비밀번호 :
constexpr char kJpegOnly[] =
    "\xC7\xF6\xC0\xE7\xB4\xC2 JPEG\xB8\xB8 \xC1\xF6\xBF\xF8\xC7\xD5\xB4\xCF\xB4\xD9."; // 현재는 JPEG만
                                                                                       // 지원합니다.
constexpr const char* kPrompts[2] = {kIdPrompt, kPasswordPrompt};

// Holds the busy flag for one step and clears it however the step ends.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring its old value, so two scopes must not nest on one flag.
    // OnTermInput keeps to this by testing busy_ first.
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

} // namespace

CTermSession::CTermSession(TermSessionWindow* window) : window_(window) {
    static_assert(kWorkBufferSize == 255);
    ExitPending = false;
}

CTermSession::~CTermSession() {
    buffer_.SetObserver(nullptr);
    // The emulator was given a raw pointer to the link, so it goes before the link does.
    emulator_.reset();
    link_.reset();
}

void CTermSession::Create(SRScreenObserver* observer) {
    int text = 0;
    int background = 0;
    GetTermColors(text, background);
    buffer_.Create(text, background, observer);
    // Text colour in the low four bits, background above them: text 7 on background 1 gives 7 + 16
    // = 23.
    buffer_.SetFillAttribute(static_cast<std::uint8_t>(text + 16 * background));
    driver_.SetColor(text, background);
    buffer_.ResetBuffers();
    driver_.ClearHome();
    driver_.SetWidth(80);
}

bool CTermSession::OpenLink(SRHostLink::WriteSink sink, SRHostLink::IdleStep idle) {
    link_ = std::make_unique<SRHostLink>();
    link_->SetWriteSink(std::move(sink));
    link_->SetIdleStep(std::move(idle));
    // The assignment above has already destroyed the old link, so the emulator must be bound to
    // the new one before anything reads or writes through it.
    if (emulator_) {
        emulator_->Bind(link_.get());
    } else {
        emulator_ = std::make_unique<SRAnsiTerminal>(&driver_, link_.get());
    }
    ApplyColors();
    if (GetAutoLogin() && IsTerminalModeSession()) {
        SetTermMode(TM_AUTOLOGIN);
        // Seconds to milliseconds: a login time of 2 puts the deadline 2000 ticks ahead. The sum
        // may wrap past 32 bits; AutoLoginStep compares in a way that allows for it.
        loginDeadline_ = GetTickCount() + static_cast<DWORD>(GetLoginTime()) * 1000U;
        // A prompt half matched on the previous link must not be completed by bytes of this one.
        promptPos_[0] = promptPos_[1] = 0;
    }
    return true;
}

int CTermSession::ApplyColors() {
    int text = 0;
    int background = 0;
    GetTermColors(text, background);
    const auto attribute = static_cast<std::uint8_t>(text + 16 * background);
    buffer_.SetAllAttributes(attribute);
    buffer_.SetFillAttribute(attribute);
    driver_.SetColor(text, background);
    if (emulator_) {
        emulator_->SetDefaultColors(text, background);
    }
    buffer_.InvalidateCells(0, 0, -1, -1);
    buffer_.UpdateWindow();
    return background;
}

void CTermSession::OnTermInput() {
    // The timed reads inside a step can dispatch another WM_TERMINPUT. That nested call leaves the
    // bytes in the link, where the running step finds them.
    if (busy_ || !emulator_) {
        return;
    }
    // Declared outside the inner block so that BusyScope still has a live object when it clears
    // busy_. The session must be owned by a shared_ptr for this call to work.
    const std::shared_ptr<CTermSession> keep = shared_from_this();
    {
        BusyScope busy(busy_);
        switch (GetTermMode()) {
        // These modes leave the received bytes in the link; nothing is read here.
        case TM_SENDING:
        case TM_RECEIVING:
        case TM_PICTURE:
            break;
        case TM_AUTOLOGIN:
            AutoLoginStep();
            break;
        default:
            InputLoop();
            break;
        }
    }
    // A Terminate that came while the step waited ends the service now that nothing runs.
    if (ExitPending && !TransferRunning && window_ != nullptr) {
        // Cleared before the send, so a message handled during it cannot ask for the exit a second
        // time. While a transfer runs the flag stays set.
        ExitPending = false;
        window_->SendToControl(WM_TERMEXIT);
    }
}

void CTermSession::InputLoop() {
    if (inputBlocked_) {
        return;
    }
    while (GetTermMode() != TM_VIDEOTEX) {
        // A wait of 0 takes only what has already arrived. Results from 0 up are bytes, negative
        // ones are codes for the switch below.
        const int c = emulator_->ReadChar(0);
        buffer_.UpdateWindow();
        if (window_ == nullptr) {
            return;
        }
        if (c == 13 || c == 10) {
            window_->CaretToCursor();
        }
        if (c >= 0) {
            if (c == '*' && GetTermMode() == TM_NORMAL) {
                AutoStartCheck();
                if (window_ == nullptr) {
                    return;
                }
            }
            continue;
        }
        switch (c) {
        case kLinkError:
        // The usual way out: the delivery is used up, so the cursor row and caret are brought up
        // to date once, not for each byte.
        case kNoData:
            window_->RepaintCursorRow();
            window_->CaretToCursor();
            return;
        case kCodeVideotex:
            // The mode changes before the call out; it also ends the while loop, which leads on to
            // RunVideotex below.
            SetTermMode(TM_VIDEOTEX);
            window_->EnterVideotex();
            break;
        case -810:
        case -811:
        case -812:
        case -814:
            window_->ShowMessage(kJpegOnly);
            break;
        case -813:
            SetTermMode(TM_PICTURE);
            // Returning at once leaves the bytes that follow the code unread in the link.
            window_->PostToView(WM_PICTURERECV);
            return;
        case kCodeSessionEnd:
            SessionEnd();
            return;
        default:
            break;
        }
        if (window_ == nullptr) {
            return;
        }
    }
    // Reached both when the loop has just met the videotex code and when a delivery arrives with
    // the mode already set, in which case the loop body never ran.
    if (window_ != nullptr && GetTermMode() == TM_VIDEOTEX) {
        window_->RunVideotex();
    }
}

void CTermSession::AutoStartCheck() {
    // InputLoop has already taken the first '*', so this starts at the second of the "**" that
    // opens a ZMODEM hex header. Each byte gets its own 500 ms. A byte that does not match has
    // already passed through the emulator, so ordinary text after a '*' still reaches the screen.
    static constexpr int kExpected[4] = {'*', kZdle, 'B', '0'};
    for (const int expected : kExpected) {
        const int c = emulator_->ReadChar(kAutoStartWaitMs);
        buffer_.UpdateWindow();
        if (c != expected || window_ == nullptr) {
            return;
        }
    }
    const int last = emulator_->ReadChar(kAutoStartWaitMs);
    buffer_.UpdateWindow();
    if (window_ == nullptr) {
        return;
    }
    // The second digit of the frame type: 00 is ZRQINIT, a sender asking to start, and 01 is
    // ZRINIT, a receiver that is ready. A timeout or any other byte posts nothing.
    if (last == '0' && GetAutoDown()) {
        window_->PostCommand(ID_AUTO_RECEIVE);
    } else if (last == '1' && GetAutoUpload()) {
        window_->PostCommand(ID_AUTO_SEND);
    }
}

// The host ends the terminal session: one more raw byte says where to go.
void CTermSession::SessionEnd() {
    // The qualified call bypasses the emulator's own ReadChar, so the byte is neither interpreted
    // nor drawn. If none comes, only WM_TERMMODEOFF is sent.
    const int next = emulator_->GFSerial::ReadChar(kSessionEndWaitMs);
    if (window_ == nullptr) {
        return;
    }
    window_->SendToControl(WM_TERMMODEOFF);
    if (window_ == nullptr) {
        return;
    }
    if (next == '1') {
        window_->SendToControl(WM_TERMEXIT);
    } else if (next == '2') {
        window_->SendToControl(WM_TERMGOTOP);
    }
}

void CTermSession::AutoLoginStep() {
    if (inputBlocked_) {
        return;
    }
    // The signed difference stays right when the tick count wraps: at tick 4294967000 a deadline
    // 2000 ahead is stored as 1704, and the difference is still -2000. On expiry the bytes stay in
    // the link for the next WM_TERMINPUT.
    if (static_cast<int>(GetTickCount() - loginDeadline_) >= 0) {
        SetTermMode(TM_NORMAL);
        return;
    }
    for (;;) {
        const int c = emulator_->ReadChar(0);
        buffer_.UpdateWindow();
        if (window_ == nullptr || c == kLinkError || c == kNoData) {
            break;
        }
        // The emulator's codes are not acted on while the prompts are watched.
        if (c >= 0 && MatchPrompts(c)) {
            break;
        }
    }
    if (window_ == nullptr) {
        return;
    }
    window_->CaretToCursor();
    // Bytes after the last prompt are shown now rather than at the next delivery.
    if (GetTermMode() == TM_NORMAL && link_ && !link_->IsClosed()) {
        GFQueueStatus status;
        link_->GetQueueStatus(status);
        if (status.inputCount > 0) {
            window_->PostToView(WM_TERMINPUT);
        }
    }
}

bool CTermSession::MatchPrompts(int byte) {
    for (int i = 0; i < 2; ++i) {
        const char* prompt = kPrompts[i];
        std::size_t& pos = promptPos_[i];
        // The cast matters where char is signed: 0xC8 would be -56 and never equal the byte 200.
        // Positions persist between calls, so a prompt may be split over deliveries; a completed
        // one goes back to 0, so pos never rests on the terminator.
        pos = static_cast<unsigned char>(prompt[pos]) == byte ? pos + 1 : 0;
        if (prompt[pos] != '\0') {
            continue;
        }
        pos = 0;
        if (i == 0) {
            const std::string id = GetMemberId();
            // Without an id there is nothing to answer with, so the login ends here. After an id
            // is sent the mode stays, and the password prompt is still awaited.
            if (id.empty()) {
                SetTermMode(TM_NORMAL);
                return true;
            }
            WriteLine(id);
        } else {
            std::string password = GetSavedPassword();
            if (!password.empty()) {
                WriteLine(password);
            }
            // Unlike a memset on a string about to die, this clear may not be optimised away.
            explicit_bzero(password.data(), password.size());
            SetTermMode(TM_NORMAL);
            return true;
        }
    }
    return false;
}

void CTermSession::WriteLine(const std::string& text) {
    if (emulator_) {
        emulator_->WriteText(text.c_str(), GFSerial::kLineFeedKey);
    }
}

void CTermSession::TypeByte(int byte) {
    const int mode = GetTermMode();
    if (emulator_ && (mode == TM_NORMAL || mode == TM_AUTOLOGIN)) {
        // The mask turns a sign-extended char into its byte value: -80 becomes 176.
        emulator_->WriteChar(byte & 0xFF);
    }
}

void CTermSession::SendKeyCode(int code) {
    if (emulator_) {
        emulator_->SendKey(code);
    }
}

void CTermSession::HostMenuCommand(UINT id) {
    int letter = 0;
    switch (id) {
    case ID_HOST_NEXT:
        letter = 'N';
        break;
    case ID_HOST_TOP:
        letter = 'T';
        break;
    case ID_HOST_MENU:
    case ID_CLOSE_TERMINAL:
        // 'X' in a terminal-mode session, 'M' otherwise; both commands share the choice.
        letter = IsTerminalModeSession() ? 'X' : 'M';
        break;
    case ID_HOST_PREV:
        letter = 'P';
        break;
    default:
        return;
    }
    TypeByte(letter);
    TypeByte(13);
}

void CTermSession::Detach() {
    inputBlocked_ = true;
    // Forgotten before the link closes, so a read that ends because of the close finds no window.
    // The emulator and link objects are kept, since a step may still be using them further up the
    // stack.
    window_ = nullptr;
    buffer_.SetObserver(nullptr);
    if (link_) {
        link_->Close();
    }
}

void CTermSession::CloseForExit() {
    // Set before the close, so the step whose wait ends finds it in OnTermInput, which sends
    // WM_TERMEXIT.
    ExitPending = true;
    if (link_) {
        link_->Close();
    }
}

} // namespace term
