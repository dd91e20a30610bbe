// stock_quote_view_test.cpp: list view A on a real stock control: the pane split, the header after a
// reset, the end-of-data mark and the header's line replacement.
#include "controls/stock/tests/stock_ctrl_fixture.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_quote_view.h"

namespace {

using stocktest::Cp;

class StockQuoteViewTest : public StockCtrlTest {
protected:
    std::unique_ptr<CStockQuoteView> Open(const char* screen) {
        Create(screen);
        auto view = std::make_unique<CStockQuoteView>(Ctrl(), nullptr);
        view->resize(600, 400);
        view->show();
        return view;
    }
};

TEST_F(StockQuoteViewTest, ListsSplitByScreenAndWidth) {
    struct Case {
        const char* screen;
        int cx;
        int left;
        int right;
    } cases[] = {{"36", 600, 320, 279}, {"36", 700, 350, 349}, {"75", 900, 300, 599}, {"75", 600, 215, 384}};
    for (const auto& c : cases) {
        auto view = Open(c.screen);
        view->resize(c.cx, 400);
        EXPECT_EQ(view->LeftList()->width(), c.left) << c.screen << " at " << c.cx;
        EXPECT_EQ(view->RightList()->width(), c.right) << c.screen << " at " << c.cx;
        EXPECT_EQ(view->RightList()->x(), c.left + 1);
        view.reset();
        host.Destroy();
    }
}

TEST_F(StockQuoteViewTest, ResetHeaderAndEndOfDataMark) {
    auto view = Open("44");
    EXPECT_EQ(view->LeftList()->ColumnCount(), 5);
    view->ResetView();
    CStockHeaderEdit& header = *view->Header();
    EXPECT_EQ(header.GetLineText(0),
              Cp("현재시각 : ") + std::string(45, ' ') + "[" + std::string(8, ' ') + "]  -  " + Cp("없음"));
    EXPECT_EQ(header.GetLineText(1), "");
    EXPECT_EQ(header.GetLineText(2), Cp("관리종목수 :  0") + std::string(8, ' ') + Cp("종목"));
    EXPECT_FALSE(view->LeftList()->m_bSortable);

    // "없음" stays; the flags and the lists still change.
    Ctrl().Paging().endOfData = false;
    Ctrl().Paging().page = 3;
    view->MarkEndOfData();
    EXPECT_EQ(header.GetLineText(0).substr(header.GetLineText(0).size() - 4), Cp("없음"));
    EXPECT_TRUE(Ctrl().Paging().endOfData);
    EXPECT_EQ(Ctrl().Paging().page, 1);
    EXPECT_TRUE(view->LeftList()->m_bSortable && view->RightList()->m_bSortable);

    // "계속" becomes "끝", and the line keeps its break.
    header.SetHeader({"a", "12", Cp("계속"), "3"});
    view->MarkEndOfData();
    EXPECT_EQ(header.GetLineText(0),
              Cp("현재시각 : a") + std::string(44, ' ') + "[    12  ]  -  " + Cp("끝"));
    EXPECT_EQ(header.GetLineText(2), Cp("관리종목수 :  3") + std::string(8, ' ') + Cp("종목"));
    const std::string before = header.toPlainText().toStdString();
    view->MarkEndOfData();
    EXPECT_EQ(header.toPlainText().toStdString(), before);
}

TEST_F(StockQuoteViewTest, ReplaceLineWithoutBreakJoinsTheNextLine) {
    auto view = Open("44");
    CStockHeaderEdit& header = *view->Header();
    header.ReplaceText(" one\n two\n three");
    header.ReplaceLine(1, " TWO\n");
    EXPECT_EQ(header.toPlainText(), " one\n TWO\n three");
    header.ReplaceLine(1, " 2");
    EXPECT_EQ(header.toPlainText(), " one\n 2 three");
    header.ReplaceLine(1, " last");
    EXPECT_EQ(header.toPlainText(), " one\n last");
    EXPECT_EQ(header.GetLineText(1), "last");
}

} // namespace
