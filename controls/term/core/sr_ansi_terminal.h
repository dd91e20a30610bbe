// sr_ansi_terminal.h: the ANSI emulator between the host's byte stream and the screen driver: a
// subset of ANSI X3.64 / VT100 (cursor moves, erases, scroll regions, SGR colours with bold, tabs,
// modes, device attribute and cursor position replies), the service's private ESC & and ESC %
// sequences with their timed reads, replies and codes, the keys sent to the host, and text or raw
// capture files.
//
// ReadChar(timeout) takes link bytes until one is displayed (returned 0-255), a private sequence
// ends with its code, the link has nothing more (-802) or fails (its error). The view calls it with
// 0 in a loop while host data waits. Parameters saturate at 9,999; the screen is never left.
#pragma once

#include "controls/term/core/sr_terminal.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace term {

// Key codes (scan code x 256) that SendKey knows.
constexpr int kKeyUp = 0x4800;
constexpr int kKeyDown = 0x5000;
constexpr int kKeyRight = 0x4D00;
constexpr int kKeyLeft = 0x4B00;
constexpr int kKeyF1 = 0x3B00; // F1 .. F10 are 0x3B00 .. 0x4400
constexpr int kKeyBackspace = 0x0E08;

class SRAnsiTerminal : public SRTerminal {
public:
    enum CaptureMode { kCaptureNone = 0, kCaptureText = 1, kCaptureRaw = 2 };

    SRAnsiTerminal(SRWinScreenDriver* driver, GFComLink* link);
    ~SRAnsiTerminal() override;

    int ReadChar(int timeoutMs) override;
    // A BS right after a double-byte character is sent twice, so that the host removes both bytes.
    int WriteChar(int byte) override;
    // Reads a key from the screen driver and sends it as SendKey does.
    int TranslateKey();
    // Sends the host's sequence for a cursor, function or (in keypad application mode) keypad key:
    // 0 for a cursor or function key, -802 for a keypad key, the code unchanged for any other key.
    int SendKey(int code);
    void SetDefaultColors(int fg, int bg);
    void Reset();

    // Mode 1 (text: what is displayed, LF as CR LF) or 2 (raw: every byte received), appended to
    // the file. False when the mode is neither or the file does not open.
    bool OpenCapture(const std::string& path, int mode);
    // 1, or 0 when not capturing.
    int PauseCapture(bool paused);
    void CloseCapture() override;
    // Called when a capture write fails; the capture has then ended.
    void SetCaptureFailedHandler(std::function<void()> handler) { captureFailed_ = std::move(handler); }
    int CaptureMode() const { return captureMode_; }

    std::uint8_t CurrentAttribute() const { return current_; }
    char CursorKeyPrefix() const { return cursorKeyPrefix_; }
    bool KeypadApplication() const { return keypadApplication_; }
    bool InsertMode() const { return insertMode_; }
    bool NewlineMode() const { return newlineMode_; }
    bool OriginMode() const { return originMode_; }
    bool AutoWrap() const { return autoWrap_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool ReverseScreenOn() const { return reverseScreen_; }
    int SelectedSet() const { return selected_ == 0 ? g0_ : g1_; }

private:
    enum class State {
        Ground,
        Escape,
        Csi,
        EqualParams,
        QuestionParams,
        SkipOne,
        G0,
        G1,
        PrivateA,
        PrivateB
    };
    static constexpr int kMaxParams = 10;

    void Take(int byte);
    void Ground(int byte);
    void Escape(int byte);
    // Digits and ';' of the three parameter states; false when the byte is neither.
    bool Parameter(int byte);
    void Csi(int byte);
    void CsiFinal(int byte);
    void EqualParams(int byte);
    void QuestionParams(int byte);
    void PrivateA(int byte);
    void PrivateB(int byte);
    // The next byte from the link, waiting timeoutMs at a time until one comes or the link fails.
    int WaitByte(int timeoutMs);
    // Reads `count` further bytes; false (the result set to the link error) when the link failed.
    bool Skip(int count, int timeoutMs);

    void Sgr();
    void ScreenColor(std::uint8_t attribute);
    void SetForeground(int fg);
    void SetBackground(int bg);
    void NormalColors(bool clearBold);
    void SetDecMode(int mode, bool set);
    void EightyColumns();
    void SaveCursor();
    void RestoreCursor();
    void CaptureRaw(int byte);
    void CaptureText(int byte);
    void CaptureWrite(const char* bytes, std::size_t count);

    State state_ = State::Ground;
    int result_ = 0;
    int params_[kMaxParams] = {};
    int index_ = 0;
    bool csiFirst_ = false;
    bool crPending_ = false;
    bool keypadApplication_ = false;
    char cursorKeyPrefix_ = '[';
    bool originMode_ = false;
    bool autoWrap_ = true;
    bool insertMode_ = false;
    bool newlineMode_ = false;
    bool cursorVisible_ = true;
    int columns_ = 80;
    std::uint8_t current_ = 0;
    std::uint8_t normal_ = 0;
    std::uint8_t reverse_ = 0;
    std::uint8_t defaultNormal_ = 0;
    std::uint8_t defaultReverse_ = 0;
    bool reverseOn_ = false;
    int bold_ = 0;
    bool reverseScreen_ = false;
    int g0_ = 0;
    int g1_ = 0;
    int selected_ = 0; // 0 G0, 1 G1

    struct SavedCursor {
        int row = 1;
        int col = 1;
        int selected = 0;
        int g0 = 0;
        int g1 = 0;
        bool originMode = false;
    } saved_;

    int captureMode_ = kCaptureNone;
    bool capturePaused_ = false;
    std::FILE* captureFile_ = nullptr;
    std::function<void()> captureFailed_;
};

} // namespace term
