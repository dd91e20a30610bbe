// mouse_item_test.cpp: the smart mouse's item finder as a table over Korean menu lines: each kind of
// token, the framing rules, the widest end of whole-line items, and lines that must frame nothing or
// must not be read past their 80 bytes.
#include "controls/term/core/mouse_item.h"
#include "platform/text/cp949.h"

#include <array>
#include <gtest/gtest.h>

namespace term {
namespace {

// An 80-byte buffer line: the text in CP949, then spaces.
std::array<unsigned char, kMouseLineBytes> Line(std::string_view utf8) {
    std::array<unsigned char, kMouseLineBytes> line;
    line.fill(' ');
    const std::string bytes = platform::Utf8ToCp949(utf8);
    std::copy_n(bytes.begin(), std::min(bytes.size(), line.size()), line.begin());
    return line;
}

int ColumnOf(std::string_view utf8Line, std::string_view utf8Part) {
    const std::size_t at = platform::Utf8ToCp949(utf8Line).find(platform::Utf8ToCp949(utf8Part));
    EXPECT_NE(at, std::string::npos) << utf8Part;
    return static_cast<int>(at);
}

struct Case {
    const char* line;
    const char* pointer; // the pointer is on the first byte of this part of the line (+ offset)
    int offset;
    const char* framed; // the framed text; null: no item
    const char* choice;
    bool underPointer; // the framed item holds the pointer's column (hand cursor, a click sends)
};

constexpr Case kCases[] = {
    // Numbered items; over the five spaces the first item frames, but the pointer is outside it.
    {"1. 메일     2. 게시판", "게시판", 2, "2. 게시판", "2", true},
    {"1. 메일     2. 게시판", "     ", 2, "1. 메일", "1", false},
    {"1. 메일     2. 게시판", "2.", 0, "2. 게시판", "2", true},
    {"1-2. 소메뉴 안내", "안내", 0, "1-2. 소메뉴 안내", "1-2", true},
    {"3) 자료실", "자료실", 0, "3) 자료실", "3", true},
    {"(4) 동호회 마당", "마당", 0, "(4) 동호회 마당", "4", true},
    {"[5] 공지사항", "공지", 0, "[5] 공지사항", "5", true},
    {"〔6〕 여행 정보", "여행", 0, "[6]  여행 정보", "6", true},
    {"A. 게시판   B. 자료실", "자료실", 0, "B. 자료실", "B", true},
    {"Ｃ. 전자우편", "전자", 0, "Ｃ. 전자우편", "C", true},
    {"M1 메일함  M2 보낸편지", "보낸", 0, "M2 보낸편지", "M2", true},
    {"① 뉴스  ② 날씨", "날씨", 0, "② 날씨", "2", true},
    {"１ 증권 시세", "시세", 0, "１ 증권 시세", "1", true},
    {"1:예 2:아니오", "아니오", 0, "2:아니오", "2", true},
    // A menu number with the line's text ends at a box-drawing character, before a long run of
    // spaces, or before a bracket after two spaces.
    {"1. 게시판 ─ 안내", "게시판", 0, "1. 게시판 ", "1", true},
    {"1. 게시판 안내      여기", "안내", 0, "1. 게시판 안내", "1", true},
    {"1. 게시판  [새글]", "게시판", 0, "1. 게시판", "1", true},
    {"13. 무선호출 서비스 안내", "서비스", 0, "13. 무선호출", "13", false},
    // ENTER marks and words send CR alone; GO sends its name.
    {"계속하려면 [ENTER]를 누르세요", "ENTER", 0, "[ENTER]", "", true},
    {"엔터를 누르세요", "엔터", 0, "엔터를", "", true},
    {"리턴키를 치세요", "리턴", 0, "리턴키를", "", true},
    {"Press Enter to go on", "Enter", 0, "Enter", "", true},
    {"GO NEWS 로 가기", "NEWS", 0, "GO NEWS", "GO NEWS", true},
    // Groups: alternatives by ',', by '/', by spaces, and one alternative.
    {"계속 하시겠습니까 (Y,N)", "N)", 0, "N", "N", true},
    {"저장할까요(Y/N)", "N)", 0, "N", "N", true},
    {"선택하세요 (DEL*/Q)", "DEL", 1, "DEL*", "DEL*", true},
    {"고르세요 (A.예 B.아니오)", "아니오", 0, "B.아니오", "B", true},
    {"계속(ENTER)", "ENTER", 0, "(ENTER)", "", true},
    // 'Y' answers Y on the letter.
    {"삭제하려면 'Y'를 입력", "Y'", 0, "Y", "Y", true},
    // Nothing to frame.
    {"메뉴 선택 1. 게시판", "메뉴", 0, nullptr, nullptr, false},
    {"2번 게시판", "게시판", 0, nullptr, nullptr, false},
    {"안녕하세요 반갑습니다", "반갑", 0, nullptr, nullptr, false},
    {"", "", 0, nullptr, nullptr, false},
};

TEST(MouseItemTest, FramesTheMenuItemUnderThePointer) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        const auto line = Line(c.line);
        const int column = ColumnOf(c.line, c.pointer) + c.offset;
        const MouseItem item = FindMouseItem(line.data(), column, 0);
        ASSERT_EQ(item.found, c.framed != nullptr);
        if (!item.found) {
            continue;
        }
        const std::string prepared = PrepareMouseLine(line.data());
        ASSERT_LE(item.end, kMouseLineBytes - 1);
        const std::string framed = prepared.substr(item.start, item.end - item.start + 1);
        EXPECT_EQ(platform::Cp949ToUtf8(framed), c.framed);
        EXPECT_EQ(item.choice, platform::Utf8ToCp949(c.choice));
        EXPECT_EQ(item.start <= column && column <= item.end, c.underPointer);
        EXPECT_EQ(item.widestEnd, 0);
    }
}

// A line that starts with a number and a space frames to the line's end, or to the widest end of
// earlier lines when that is further; the widest end grows with it. "R" and a number does the same.
TEST(MouseItemTest, ABareNumberFramesTheWholeLine) {
    const auto line = Line("7 자료실 안내");
    const int lineEnd = static_cast<int>(platform::Utf8ToCp949("7 자료실 안내").size()) - 1;
    MouseItem item = FindMouseItem(line.data(), 4, 0);
    ASSERT_TRUE(item.found);
    EXPECT_EQ(item.start, 0);
    EXPECT_EQ(item.end, lineEnd);
    EXPECT_EQ(item.choice, "7");
    EXPECT_EQ(item.widestEnd, lineEnd);
    item = FindMouseItem(line.data(), 4, 60);
    EXPECT_EQ(item.end, 60);
    EXPECT_EQ(item.widestEnd, 60);

    const auto again = Line("R 3 다시 읽기");
    item = FindMouseItem(again.data(), 2, 0);
    ASSERT_TRUE(item.found);
    EXPECT_EQ(item.start, 2);
    EXPECT_EQ(item.choice, "3");
    // A number followed by '-' or ']' is a bare number too, but frames nothing.
    EXPECT_FALSE(FindMouseItem(Line("7-자료").data(), 0, 0).found);
}

TEST(MouseItemTest, LinePreparation) {
    std::array<unsigned char, kMouseLineBytes> line = Line("1. 메일");
    line[10] = 0;
    line[11] = '9';
    EXPECT_EQ(PrepareMouseLine(line.data()), platform::Utf8ToCp949("1. 메일"));
    // Double-byte brackets become ASCII in place; other characters keep their bytes.
    EXPECT_EQ(PrepareMouseLine(Line("《가》「나」【다】").data()),
              platform::Utf8ToCp949(" [가]  [나]  [다] "));
    EXPECT_EQ(PrepareMouseLine(Line("").data()), "");
}

// Lines that must not be read past their 80 bytes (the sanitizers watch) and frame nothing odd.
TEST(MouseItemTest, HostileLinesStayInsideTheLine) {
    std::array<unsigned char, kMouseLineBytes> leads;
    leads.fill(0xB0);
    std::array<unsigned char, kMouseLineBytes> digits;
    digits.fill('7');
    std::array<unsigned char, kMouseLineBytes> halfKorean = Line("1. 게시판");
    halfKorean[79] = 0xC7;
    const std::array<std::array<unsigned char, kMouseLineBytes>, 7> lines = {
        leads,
        digits,
        halfKorean,
        Line("[1 게시판 (2 자료 (((("),
        Line("계속 (Y/N 하세요"),
        Line("1. [[[[ ((( '''"),
        Line("GO"),
    };
    for (const auto& line : lines) {
        for (int column = 0; column < kMouseLineBytes; ++column) {
            const MouseItem item = FindMouseItem(line.data(), column, 0);
            if (item.found) {
                EXPECT_GE(item.start, 0);
                EXPECT_LE(item.start, item.end);
                EXPECT_LE(item.choice.size(), static_cast<std::size_t>(kMouseLineBytes));
            }
        }
    }
    EXPECT_FALSE(FindMouseItem(digits.data(), 3, 0).found);
    // The half character at the end is taken alone: the item ends inside the line.
    const MouseItem item = FindMouseItem(halfKorean.data(), 4, 0);
    ASSERT_TRUE(item.found);
    EXPECT_EQ(item.choice, "1");
}

} // namespace
} // namespace term
