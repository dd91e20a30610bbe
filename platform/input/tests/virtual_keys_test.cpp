// virtual_keys_test.cpp: Qt key events become the virtual keys, key data and CP949 characters that
// code written against the Windows key messages expects.
#include "platform/input/virtual_keys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Checks the way from Qt key events to Windows key messages at three points: the virtual key of a
// Qt key with its keypad flag, the packed key data, and the CP949 bytes typed. The first two call
// the plain functions with numbers; the last builds real QKeyEvent objects.
TEST(VirtualKeys, QtKeysMapToVirtualKeys) {
    struct Case {
        int qt;
        bool keypad;
        UINT vk;
    } const cases[] = {
        {Qt::Key_A, false, 'A'},
        {Qt::Key_7, false, '7'},
        {Qt::Key_7, true, VK_NUMPAD0 + 7},
        {Qt::Key_Exclam, false, '1'},
        {Qt::Key_Tab, false, VK_TAB},
        {Qt::Key_Backtab, false, VK_TAB},
        {Qt::Key_Escape, false, VK_ESCAPE},
        {Qt::Key_Return, false, VK_RETURN},
        {Qt::Key_Enter, true, VK_RETURN},
        {Qt::Key_Left, false, VK_LEFT},
        {Qt::Key_F12, false, VK_F1 + 11},
        {Qt::Key_Hangul, false, VK_HANGUL},
        {Qt::Key_Semicolon, false, VK_OEM_1},
        {Qt::Key_Asterisk, true, VK_MULTIPLY},
        {Qt::Key_Dead_Grave, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::VirtualKeyFromQt(c.qt, c.keypad), c.vk) << std::hex << c.qt;
    }
}

TEST(VirtualKeys, KeyDataCarriesScanCodeAndTransitions) {
    EXPECT_EQ(platform::KeyData('A', 1, false, false), 0x001E0001);
    // VK_LEFT has scan code 0x4B; bit 24 for extended, 30 for down before and 31 for released add
    // 0xC1000000. Bit 31 makes the LPARAM negative, so it is compared as a DWORD.
    EXPECT_EQ(static_cast<DWORD>(platform::KeyData(VK_LEFT, 1, true, true)),
              0xC14B0001u); // extended, released
    EXPECT_EQ(platform::KeyData(VK_TAB, 3, true, false), 0x400F0003);
}

TEST(VirtualKeys, TypedTextIsCp949) {
    // The key code is 0 here: KeyChars looks at the event's text alone.
    const QKeyEvent hangul(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xea\xb0\x80")); // 가
    EXPECT_EQ(platform::KeyChars(hangul), std::string("\xB0\xA1"));
    const QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(platform::KeyChars(esc), std::string("\x1b"));
    EXPECT_EQ(platform::VirtualKey(esc), VK_ESCAPE);
}

} // namespace
