// stock_list_ctrl_test.cpp: the report list offscreen: sorting with its title marks, the commands
// posted for clicks, keys, right clicks and scrolling (none while busy), and pixel probes of the
// signed-number colours, the selection band and the tints of screen 75.
#include "controls/stock/tests/stock_test_support.h"
#include "controls/stock/views/stock_list_ctrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using stocktest::Cp;

// The stock control as the list sees it, and the window its commands reach.
class FakeStockState : public CStockScreenState, public MessageWindow {
public:
    int ScreenNumber() const override { return screen; }
    int InputKind() const override { return inputKind; }
    bool Busy() const override { return busy; }
    HWND CommandWindow() const override { return GetSafeHwnd(); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_COMMAND) {
            commands.push_back(static_cast<int>(wParam));
        }
        return 0;
    }
    int screen = 42;
    int inputKind = 0;
    bool busy = false;
    std::vector<int> commands;
};

class OwnerWindow : public QWidget, public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_COMMAND) {
            commands.push_back(static_cast<int>(wParam));
        }
        return 0;
    }
    std::vector<int> commands;
};

class StockListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.resize(400, 300);
        list.Create(&state, &owner, owner.GetSafeHwnd(), 601, 10, 1, true);
        list.setGeometry(0, 0, 400, 300);
        list.InsertColumns({Cp("종목명"), Cp("현재가"), Cp("대비"), ""});
        list.SetColumnWidths(390, {2, 1, 1});
        owner.show();
        Pump();
    }
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Both windows' commands since the last call.
    std::pair<std::vector<int>, std::vector<int>> Commands() {
        Pump();
        auto out = std::make_pair(owner.commands, state.commands);
        owner.commands.clear();
        state.commands.clear();
        return out;
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.RowCount(); ++row) {
            cells.push_back(list.GetCellText(row, column));
        }
        return cells;
    }
    QPoint RowPoint(int row, int column) {
        const QRect rect = list.visualRect(list.model()->index(row, column));
        return rect.center();
    }

    FakeStockState state;
    OwnerWindow owner;
    CStockListCtrl list;
};

TEST_F(StockListCtrlTest, RowsCellsAndColumnLimits) {
    list.AddRow({Cp("삼성전자"), "1,200  ", ""});
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.GetCellText(0, 0), Cp("삼성전자"));
    EXPECT_EQ(list.GetCellText(0, 1), "1,200");
    EXPECT_EQ(list.GetCellText(0, 2), "");
    EXPECT_EQ(list.GetCellText(0, 3), "");
    EXPECT_EQ(list.GetCellText(5, 0), "");
    EXPECT_EQ(list.GetRowCountText(), "1");
    // A row is as tall as the 16-pixel icon and the Korean text, whichever is taller.
    EXPECT_GE(list.visualRect(list.model()->index(0, 0)).height(),
              std::max(16, QFontMetrics(list.font()).height()));
    // The filler reaches the right edge: outer width less the others less 6.
    EXPECT_EQ(list.columnWidth(3), 400 - (194 + 97 + 97) - 6);

    EXPECT_FALSE(list.InsertColumns(std::vector<std::string>(12, "x")));
    EXPECT_EQ(list.ColumnCount(), 4);

    // SelectCurrentRow selects once per page.
    list.SelectCurrentRow();
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0, QModelIndex()));
    list.clearSelection();
    list.SelectCurrentRow();
    EXPECT_FALSE(list.selectionModel()->isRowSelected(0, QModelIndex()));
}

TEST_F(StockListCtrlTest, TitleClicksSortAndMoveTheMarks) {
    for (const char* price : {"1,200", "950", " ", "-30", "+30"}) {
        list.AddRow({Cp("종목") + price, price, "0"});
    }
    Commands();
    list.OnColumnClick(1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"-30", "", "+30", "950", "1,200"}));
    EXPECT_EQ(list.ColumnTitleText(1), Cp("▲ 현재가"));
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(Commands().first.back(), ID_STOCK_LISTSORTED);

    list.OnColumnClick(1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1,200", "950", "+30", "", "-30"}));
    EXPECT_EQ(list.ColumnTitleText(1), Cp("▼ 현재가"));
    list.OnColumnClick(1);
    EXPECT_EQ(list.ColumnTitleText(1), Cp("▲ 현재가"));

    // Another column takes the mark; the old title is restored.
    list.OnColumnClick(2);
    EXPECT_EQ(list.ColumnTitleText(1), Cp("현재가"));
    EXPECT_EQ(list.ColumnTitleText(2), Cp("▲ 대비"));
    EXPECT_EQ(list.GetColumnTitle(2), Cp("대비"));

    // Reset drops the rows and every mark and direction, but keeps the list sortable.
    list.Reset();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.ColumnTitleText(2), Cp("대비"));
    list.OnColumnClick(2);
    EXPECT_EQ(list.ColumnTitleText(2), Cp("▲ 대비"));
    EXPECT_EQ(Commands().first.back(), ID_STOCK_LISTSORTED);

    // Busy or not sortable: nothing moves and nothing is posted.
    state.busy = true;
    list.OnColumnClick(1);
    state.busy = false;
    list.m_bSortable = false;
    list.OnColumnClick(1);
    EXPECT_EQ(list.ColumnTitleText(1), Cp("현재가"));
    EXPECT_TRUE(Commands().first.empty());
}

TEST_F(StockListCtrlTest, ClicksKeysAndScrollsPostTheirCommands) {
    list.AddRow({"A", "1", "2"});
    list.AddRow({"B  ", "3", "4"});
    Commands();

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowPoint(1, 0));
    EXPECT_EQ(list.m_strSelected, "B");
    EXPECT_EQ(Commands().first.back(), ID_STOCK_ROWSELECTED);

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, RowPoint(0, 1));
    EXPECT_EQ(list.m_strSelected, "A");
    EXPECT_EQ(Commands().first.back(), ID_STOCK_ROWOPEN);

    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(Commands().first, (std::vector<int>{ID_STOCK_ROWOPEN}));

    // While a request is outstanding nothing reaches the owner.
    state.busy = true;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowPoint(1, 0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, RowPoint(1, 0));
    QTest::keyClick(&list, Qt::Key_Return);
    list.OnVScroll(SB_LINEDOWN, 5, 5);
    EXPECT_EQ(Commands(), (std::pair<std::vector<int>, std::vector<int>>{}));
    state.busy = false;

    // Right clicks ask for the code look-up only on screens that take codes.
    struct RightClick {
        int kind;
        std::vector<int> posted;
    } rights[] = {{1, {33303}}, {5, {33303}}, {10, {33303}}, {6, {}}, {0, {}}, {11, {}}};
    for (const auto& r : rights) {
        state.inputKind = r.kind;
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, RowPoint(0, 0));
        EXPECT_EQ(Commands().second, r.posted) << r.kind;
    }

    // One line down at the end of a disclosure list asks for the next list.
    struct Scroll {
        int screen;
        int code;
        int position;
        std::vector<int> posted;
    } scrolls[] = {{73, SB_LINEDOWN, 5, {33306}},
                   {74, SB_LINEDOWN, 5, {33306}},
                   {73, SB_LINEDOWN, 4, {}},
                   {73, SB_LINEUP, 5, {}},
                   {42, SB_LINEDOWN, 5, {}}};
    for (const auto& s : scrolls) {
        state.screen = s.screen;
        list.OnVScroll(s.code, s.position, 5);
        EXPECT_EQ(Commands().second, s.posted) << s.screen << "/" << s.code << "/" << s.position;
    }
}

TEST_F(StockListCtrlTest, DrawsSignedNumbersSelectionBandAndTints) {
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    list.setPalette(palette);
    list.SetColumnWidths(390, {1, 1, 1});
    // Wide cells so that each probe finds glyph pixels.
    list.AddRow({"x", "+15", "-15"});
    list.AddRow({"y", "15", "+15"});
    list.AddRow({"z", "-15", "15"});
    list.SetCurrentRow(2);
    Pump();

    const auto colours = [&](int row, int column) {
        const QImage image = list.viewport()->grab().toImage();
        const QRect cell = list.visualRect(list.model()->index(row, column));
        std::set<QRgb> found;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                found.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return found;
    };
    const auto has = [](const std::set<QRgb>& set, QRgb rgb) { return set.count(rgb & 0xFFFFFF) > 0; };
    // The coding face's thin strokes are smoothed: a sign colour shows as pixels of its hue.
    const auto red = [](const std::set<QRgb>& set) {
        return std::any_of(set.begin(), set.end(),
                           [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; });
    };
    const auto blue = [](const std::set<QRgb>& set) {
        return std::any_of(set.begin(), set.end(),
                           [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110; });
    };
    EXPECT_TRUE(red(colours(0, 1)));
    EXPECT_TRUE(blue(colours(0, 2)));
    EXPECT_FALSE(red(colours(1, 1)));
    EXPECT_FALSE(blue(colours(1, 1)));
    // The selected row: highlight band, no sign colours, also right of the last column.
    const std::set<QRgb> selected = colours(2, 1);
    EXPECT_TRUE(has(selected, qRgb(0, 0, 128)));
    EXPECT_FALSE(has(selected, qRgb(0, 0, 255)));
    const QImage image = list.viewport()->grab().toImage();
    const QRect lastCell = list.visualRect(list.model()->index(2, 3));
    EXPECT_EQ(image.pixel(list.viewport()->width() - 2, lastCell.center().y()) & 0xFFFFFF,
              qRgb(0, 0, 128) & 0xFFFFFF);
    list.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/stock_list_signs.png"));

    // Screen 75 tints columns 0 and 2 of unselected rows.
    state.screen = 75;
    list.m_bHighlight = true;
    list.clearSelection();
    list.setCurrentIndex(QModelIndex());
    Pump();
    const QRgb tint = qRgb(255, 255, 204);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(has(colours(row, 2), tint)) << row;
        EXPECT_FALSE(has(colours(row, 1), tint)) << row;
    }
    list.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/stock_list_screen75.png"));
}

} // namespace
