// ansi_keys.cpp: what the emulator sends for typed keys: the double-byte backspace rule, cursor and
// function keys, and the keypad in application mode (sr_ansi_terminal.h).
#include "controls/term/core/sr_ansi_terminal.h"

#include "controls/term/core/term_codes.h"

namespace term {
namespace {

// Turns key codes into the bytes sent over the link, or hands a code back when it has no sequence.
// TranslateKey takes a code from driver_ and passes it to SendKey, which tries cursor keys,
// function keys and, while keypadApplication_ is set, the keypad table. WriteChar handles single
// bytes and looks at the screen buffer to decide on a second backspace.
constexpr char kEsc = 27;

struct KeySequence {
    int code;
    char letter;
};

// F1 .. F10: ESC '#' letter CR.
constexpr KeySequence kFunctionKeys[] = {
    {0x3B00, '9'}, {0x3C00, '4'}, {0x3D00, '2'}, {0x3E00, '?'}, {0x3F00, '5'},
    {0x4000, ':'}, {0x4100, '6'}, {0x4200, '8'}, {0x4300, '3'}, {0x4400, '1'},
};

// Keypad keys in application mode: ESC 'O' letter.
constexpr KeySequence kKeypadKeys[] = {
    {0x372A, 'm'}, {0x4737, 'w'}, {0x4838, 'x'}, {0x4939, 'y'}, {0x4A2D, 'l'}, {0x4B34, 't'}, {0x4C35, 'u'},
    {0x4D36, 'v'}, {0x4E2B, 'M'}, {0x4F31, 'q'}, {0x5032, 'r'}, {0x5133, 's'}, {0x5230, 'p'}, {0x532E, 'n'},
};

} // namespace

int SRAnsiTerminal::WriteChar(int byte) {
    const int result = GFSerial::WriteChar(byte);
    if (byte != 8) {
        return result;
    }
    const SRScreenBuffer* buffer = driver_->Buffer();
    const int row = buffer->CursorRow();
    int count = 0;
    // Counts the unbroken run of bytes from 0x80 up just left of the cursor. Two such bytes give
    // an even count and a second backspace; three give an odd count and no more than the first.
    for (int col = buffer->CursorCol() - 1; col >= 0 && buffer->CharAt(row, col) >= 0x80; --col) {
        ++count;
    }
    if (count != 0 && count % 2 == 0) {
        return GFSerial::WriteChar(8);
    }
    return result;
}

int SRAnsiTerminal::TranslateKey() {
    return SendKey(driver_->ReadKey());
}

int SRAnsiTerminal::SendKey(int code) {
    char letter = 0;
    switch (code) {
    case kKeyUp:
        letter = 'A';
        break;
    case kKeyDown:
        letter = 'B';
        break;
    case kKeyRight:
        letter = 'C';
        break;
    case kKeyLeft:
        letter = 'D';
        break;
    default:
        break;
    }
    if (letter != 0) {
        const char sequence[] = {kEsc, cursorKeyPrefix_, letter};
        WriteBuffer(sequence, sizeof sequence);
        return 0;
    }
    for (const KeySequence& key : kFunctionKeys) {
        if (key.code == code) {
            const char sequence[] = {kEsc, '#', key.letter, '\r'};
            WriteBuffer(sequence, sizeof sequence);
            return 0;
        }
    }
    if (keypadApplication_) {
        for (const KeySequence& key : kKeypadKeys) {
            if (key.code == code) {
                const char sequence[] = {kEsc, 'O', key.letter};
                WriteBuffer(sequence, sizeof sequence);
                // Cursor and function keys return 0, but a keypad key returns kNoData; callers can
                // tell the two apart.
                return kNoData;
            }
        }
    }
    return code;
}

} // namespace term
