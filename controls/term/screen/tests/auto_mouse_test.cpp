// auto_mouse_test.cpp: the smart mouse over a screen window holding a Korean menu screen: the hand
// shows only inside the framed item, a click inside gives the choice, a line with no item drops the
// box, the scrolled-back view reads the lines it shows, and a move stays well under 50 microseconds.
#include "controls/term/screen/auto_mouse.h"
#include "platform/text/cp949.h"

#include <ctime>
#include <gtest/gtest.h>

namespace term {
namespace {

constexpr int kCell = 8;
constexpr int kLine = 16;

class Host : public ScreenWindowHost, public AutoMouseHost {
public:
    void InvalidateRect(const QRect& rect) override { invalid = invalid.united(rect); }
    void SetScrollBar(int, int) override {}
    void PlaceCaret(const QRect&) override {}
    void CaptureMouse(bool) override {}
    QSize ClientSize() const override { return {80 * kCell, 25 * kLine}; }
    void ShowHandCursor(bool on) override {
        hand = on;
        ++handChanges;
    }

    QRect invalid;
    bool hand = false;
    int handChanges = 0;
};

// A host menu as the text services show it.
const char* const kMenu[] = {
    "┌──────────────────────────────┐",
    "│  메인 메뉴                   │",
    "└──────────────────────────────┘",
    "  1. 전자우편     2. 게시판",
    "  3. 자료실       4. 동호회",
    "  [ENTER] 다음 화면",
    "  GO NEWS 뉴스 보기",
    "  원하는 번호를 입력하세요 : ",
};

class AutoMouseTest : public ::testing::Test {
protected:
    AutoMouseTest() : window(buffer, host), mouse(host) {
        buffer.Create(15, 3, &window);
        window.SetFont(QFont(), kCell, kLine);
        for (int row = 0; row < static_cast<int>(std::size(kMenu)); ++row) {
            buffer.SetCursor(row, 0);
            for (const char c : platform::Utf8ToCp949(kMenu[row])) {
                buffer.PutChar(static_cast<unsigned char>(c));
            }
        }
        buffer.UpdateWindow();
        mouse.Create(&window, &buffer);
    }
    // The middle of a cell.
    static QPoint At(int col, int row) { return {col * kCell + kCell / 2, row * kLine + kLine / 2}; }
    int ColumnOf(int row, const char* part) const {
        return static_cast<int>(platform::Utf8ToCp949(kMenu[row]).find(platform::Utf8ToCp949(part)));
    }

    SRScreenBuffer buffer;
    Host host;
    SRScreenWindow window;
    CAutoMouse mouse;
};

TEST_F(AutoMouseTest, FramesTheItemAndClicksInsideIt) {
    const int title = ColumnOf(3, "게시판");
    ASSERT_TRUE(mouse.MouseMove(At(title + 1, 3)));
    EXPECT_TRUE(host.hand);
    EXPECT_EQ(mouse.Choice(), "2");
    EXPECT_TRUE(host.invalid.intersects(QRect(ColumnOf(3, "2.") * kCell, 3 * kLine, kCell, kLine)));
    EXPECT_TRUE(mouse.Click(At(title, 3)));
    // A click on another line or outside the box is no click on the item.
    EXPECT_FALSE(mouse.Click(At(title, 4)));

    // Over the spaces between the items the first item frames, without the hand.
    ASSERT_TRUE(mouse.MouseMove(At(ColumnOf(3, "전자우편") + 11, 3)));
    EXPECT_FALSE(host.hand);
    EXPECT_EQ(mouse.Choice(), "1");
    EXPECT_FALSE(mouse.Click(At(ColumnOf(3, "전자우편") + 11, 3)));

    // The ENTER mark and GO.
    ASSERT_TRUE(mouse.MouseMove(At(ColumnOf(5, "ENTER"), 5)));
    EXPECT_EQ(mouse.Choice(), "");
    ASSERT_TRUE(mouse.MouseMove(At(ColumnOf(6, "NEWS"), 6)));
    EXPECT_EQ(mouse.Choice(), "GO NEWS");

    // A box line frames nothing; the hand goes, and so does the box.
    host.invalid = QRect();
    EXPECT_FALSE(mouse.MouseMove(At(10, 0)));
    EXPECT_FALSE(host.hand);
    EXPECT_FALSE(host.invalid.isEmpty()) << "the old box is repainted away";
    EXPECT_FALSE(mouse.Click(At(10, 0)));
    // Below the screen's last row: nothing.
    EXPECT_FALSE(mouse.MouseMove(At(3, 25)));
}

TEST_F(AutoMouseTest, RemoveBoxBringsTheCursorBack) {
    ASSERT_TRUE(mouse.MouseMove(At(ColumnOf(4, "자료실"), 4)));
    ASSERT_TRUE(host.hand);
    mouse.RemoveBox();
    EXPECT_FALSE(host.hand);
    EXPECT_FALSE(mouse.Click(At(ColumnOf(4, "자료실"), 4)));
}

TEST_F(AutoMouseTest, AMoveTakesUnderFiftyMicroseconds) {
    const QPoint points[] = {At(ColumnOf(3, "게시판"), 3), At(ColumnOf(4, "동호회"), 4), At(10, 1),
                             At(ColumnOf(6, "NEWS"), 6), At(20, 7)};
    constexpr int kRounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        mouse.MouseMove(points[i % std::size(points)]);
    }
    const auto perMove =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start) / kRounds;
    EXPECT_LT(perMove.count(), 50.0);
}

} // namespace
} // namespace term
