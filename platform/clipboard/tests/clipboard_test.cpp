// clipboard_test.cpp: CP949 text through the real clipboard of the offscreen platform, both ways.
#include "platform/clipboard/clipboard.h"

#include "platform/text/cp949.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// "게시물 제목\r\n둘째 줄" (article title, second line)
const std::string kKorean = "\xB0\xD4\xBD\xC3\xB9\xB0 \xC1\xA6\xB8\xF1\r\n\xB5\xD1\xC2\xB0 \xC1\xD9";

TEST(Clipboard, KoreanTextGoesOnAsUnicodeAndComesBackByteForByte) {
    ASSERT_TRUE(platform::SetClipboardCp949(kKorean));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), platform::FromCp949(kKorean));
    EXPECT_EQ(platform::GetClipboardCp949(), kKorean);
}

TEST(Clipboard, TextPutOnByAnotherProgramIsReadAsCp949) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xED\x8C\x8C\xEC\x9D\xBC \xE0\xB8\x81"));
    // "파일" then a Thai letter, which CP949 lacks
    EXPECT_EQ(platform::GetClipboardCp949(), "\xC6\xC4\xC0\xCF ?");
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(platform::GetClipboardCp949(), "");
}

} // namespace
