// virtual_keys.cpp: Qt keys to virtual keys, key data with the set-1 scan codes of a PC keyboard, and
// typed text to CP949 bytes.
#include "platform/input/virtual_keys.h"

#include "platform/text/cp949.h"

#include <QKeyEvent>

namespace platform {

namespace {

// Turns Qt key codes into Windows virtual keys and packs the details of a key message into an
// LPARAM. A Qt key goes through the keypad cases first, then the ranges that can be computed, then
// the two tables, and ends as 0 when nothing matches. Key data starts from the virtual key
// instead, whose scan code and extended flag come from ScanCode. Typed text takes its own path
// from the event to CP949 and does not depend on the virtual key.
struct KeyPair {
    int qt;
    UINT vk;
};

// Qt names the character where Windows names the key, so Key_Semicolon and Key_Colon both give
// VK_OEM_1. The search takes the first match, so a Qt key belongs here only once.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Hangul, VK_HANGUL},
    {Qt::Key_Hangul_Hanja, VK_HANJA},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Shifted digits of a US keyboard name the digit key.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Set-1 scan codes by virtual key, for the keys whose code scripts may look at.
int ScanCode(UINT vk, bool& extended) {
    // Set before any return, so the caller gets a definite answer for keys without a scan code
    // too.
    extended = false;
    // Indexed by letter from 'A', because scan codes follow the rows of the keyboard and not the
    // alphabet.
    static const char kLetters[] =
        "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F"
        "\x14\x16\x2F\x11\x2D\x15\x2C";
    if (vk >= 'A' && vk <= 'Z') {
        return static_cast<unsigned char>(kLetters[vk - 'A']);
    }
    // The digit row runs from 1 to 9 and then 0: '1' gives 2, '9' gives 0x0A, and '0' has 0x0B in
    // the switch below.
    if (vk >= '1' && vk <= '9') {
        return static_cast<int>(vk - '1') + 2;
    }
    if (vk >= VK_F1 && vk < VK_F1 + 10) {
        return static_cast<int>(vk - VK_F1) + 0x3B;
    }
    switch (vk) {
    case '0':
        return 0x0B;
    case VK_ESCAPE:
        return 0x01;
    case VK_BACK:
        return 0x0E;
    case VK_TAB:
        return 0x0F;
    case VK_RETURN:
        return 0x1C;
    case VK_CONTROL:
        return 0x1D;
    case VK_SHIFT:
        return 0x2A;
    case VK_MENU:
        return 0x38;
    case VK_SPACE:
        return 0x39;
    case VK_CAPITAL:
        return 0x3A;
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE: {
        extended = true;
        // In virtual-key order from VK_PRIOR to VK_DOWN: VK_LEFT is index 0x25 - 0x21 = 4 and
        // gives 0x4B. VK_INSERT and VK_DELETE lie outside that range.
        static const int kNav[] = {0x49, 0x51, 0x4F, 0x47, 0x4B, 0x48, 0x4D, 0x50};
        if (vk >= VK_PRIOR && vk <= VK_DOWN) {
            return kNav[vk - VK_PRIOR];
        }
        return vk == VK_INSERT ? 0x52 : 0x53;
    }
    default:
        return 0;
    }
}

} // namespace

UINT VirtualKeyFromQt(int qtKey, bool keypad) {
    // Must come before the general lookups: keypad 7 is VK_NUMPAD0 + 7, while the same Qt key
    // without the flag is '7'. Keypad keys not handled here, such as Enter, go on to those
    // lookups.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
            return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
        }
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            break;
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return static_cast<UINT>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    }
    // The position in the string is the digit: '!' at index 1 gives '1', '(' at index 9 gives '9'.
    for (const char* p = kShiftedDigits; *p; ++p) {
        if (qtKey == *p) {
            return static_cast<UINT>('0' + (p - kShiftedDigits));
        }
    }
    for (const KeyPair& k : kKeys) {
        if (k.qt == qtKey) {
            return k.vk;
        }
    }
    return 0;
}

UINT VirtualKey(const QKeyEvent& event) {
    return VirtualKeyFromQt(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
}

LPARAM KeyData(UINT vk, int repeat, bool wasDown, bool released) {
    bool extended = false;
    const int scan = ScanCode(vk, extended);
    // The masks keep each number in its field: a repeat of 65536 becomes 0 and does not spill into
    // the scan code.
    DWORD data = static_cast<DWORD>(repeat & 0xFFFF) | (static_cast<DWORD>(scan & 0xFF) << 16);
    if (extended) {
        data |= 1u << 24;
    }
    if (wasDown) {
        data |= 1u << 30;
    }
    if (released) {
        data |= 1u << 31;
    }
    return static_cast<LPARAM>(static_cast<LONG>(data));
}

std::string KeyChars(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return {};
    }
    return ToCp949(text);
}

} // namespace platform
