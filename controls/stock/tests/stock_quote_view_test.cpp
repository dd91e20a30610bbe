// stock_quote_view_test.cpp: list view A on a real stock control: the pane split, the header after a
// reset, the end-of-data mark and the header's line replacement; the fixture's screens shown (with
// screenshots), printed on the recording printer and into a PDF read back by pdftotext, and saved.
#include "controls/stock/stock_texts.h"
#include "controls/stock/tests/stock_ctrl_fixture.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_quote_view.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"

#include <QProcess>
#include <algorithm>
#include <gmock/gmock.h>

namespace {

using stocktest::Cp;

// Gives the tests a shown view on a control created for one screen. The view is built on that
// control, so a test that opens several screens resets the view first and destroys the host after
// it.
class StockQuoteViewTest : public StockCtrlTest {
protected:
    // Create has to come first, because the view's constructor takes the control it makes. The
    // caller owns the view.
    std::unique_ptr<CStockQuoteView> Open(const char* screen) {
        Create(screen);
        auto view = std::make_unique<CStockQuoteView>(Ctrl(), nullptr);
        view->resize(600, 400);
        view->show();
        return view;
    }
};

// One pixel lies between the lists, so the widths add up to the view's width less 1: 320 + 279 =
// 599. The left list of screen 36 gets half the width but not less than 320 (700 gives 350, 600
// gives 320); that of screen 75 gets a third but not less than 215 (900 gives 300, 600 gives 215).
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

// Takes the header of screen 44 from its reset state to the end-of-data mark. The mark replaces
// "계속" alone, while the paging state and the sortable flags change whatever the header says.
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
    // Would fail if the first line had lost its break, because the lines below it would then move
    // up by one.
    EXPECT_EQ(header.GetLineText(2), Cp("관리종목수 :  3") + std::string(8, ' ') + Cp("종목"));
    const std::string before = header.toPlainText().toStdString();
    // A second mark finds no "계속" to replace and must leave the text as it is.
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
    // The control holds " last": GetLineText leaves out the blank that starts the line.
    EXPECT_EQ(header.GetLineText(1), "last");
}

} // namespace

namespace {

// Reads the first column from the list widget itself, in row order, so the tests compare what the
// view shows and not what the parser returned.
std::vector<std::string> ColumnOf(CStockListCtrl* list) {
    std::vector<std::string> names;
    for (int row = 0; row < list->RowCount(); ++row) {
        names.push_back(list->GetCellText(row, 0));
    }
    return names;
}

// Builds a list record with fields closed by \x0B: the continuation flag, the market, the stamp
// and the table. One row "X_1_1_1" gives the table "1|X_1_1_1|". The count is taken from the rows
// and so agrees with them; a test that wants a wrong count writes its record out. With closed
// false the table lacks its final separator.
std::string LimitRecord(const char* code, char more, const std::vector<std::string>& rows,
                        bool closed = true) {
    std::string table = std::to_string(rows.size()) + "|";
    for (const auto& row : rows) {
        table += row + "|";
    }
    std::string body = std::string(1, more) + "\x0B" + "KOSPI\x0B" + "19981021153000\x0B" + table;
    if (closed) {
        body += "\x0B";
    }
    return stocktest::Record(code, body);
}

// Five rows show as 3 and 2. The last page announces four, but the nameless third ends it, so F
// and G are added and H is dropped; the seven rows are dealt again as 4 and 3, which moves D to
// the left list.
TEST_F(StockQuoteViewTest, UpperLimitPagesReBalanceBothLists) {
    auto view = Open("42");
    view->ResetView();
    view->OnRecord(
        LimitRecord("S-T42", '1', {"A_1,000_+10_5", "B_2_3_4", "C_2_3_4", "D_2_3_4", "E_2_3_4"}).c_str(), 0);
    EXPECT_EQ(ColumnOf(view->LeftList()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ColumnOf(view->RightList()), (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(view->LeftList()->GetCellText(0, 1), "1,000");
    EXPECT_EQ(Ctrl().Paging().page, 2);
    EXPECT_FALSE(Ctrl().Paging().endOfData);
    EXPECT_FALSE(view->LeftList()->m_bSortable);

    // The last page: re-balanced, sortable, and "끝" in the header. An empty name ends the rows.
    view->OnRecord(LimitRecord("S-T42", '0', {"F__ _", "G_1_2_3", "_9_9_9", "H_1_1_1"}).c_str(), 0);
    EXPECT_EQ(ColumnOf(view->LeftList()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(ColumnOf(view->RightList()), (std::vector<std::string>{"E", "F", "G"}));
    // F arrives as "F__ _" with an empty second cell, which is shown as "0".
    EXPECT_EQ(view->RightList()->GetCellText(1, 1), "0");
    EXPECT_TRUE(view->LeftList()->m_bSortable && view->RightList()->m_bSortable);
    EXPECT_EQ(view->Header()->GetLineText(1), Cp("현재시각 : 1998/10/21  15:30:00") +
                                                  std::string(45 - 20, ' ') + "[  KOSPI  ]  -  " + Cp("끝"));
    EXPECT_TRUE(view->LeftList()->selectionModel()->isRowSelected(0, QModelIndex()));

    // Without its closing separator the table adds nothing, but the header still changes.
    view->OnRecord(LimitRecord("S-T42", '1', {"X_1_1_1"}, false).c_str(), 0);
    EXPECT_EQ(view->LeftList()->RowCount() + view->RightList()->RowCount(), 7);
    EXPECT_NE(view->Header()->GetLineText(1).find(Cp("계속")), std::string::npos);
}

// Here a page is split by itself and appended: A, B and C, then D, E and F, give 4 and 2 rows,
// where dealing all six again would give 3 and 3. The header's count is the total over both pages.
TEST_F(StockQuoteViewTest, AdministeredIssuesAppendAndCountOnHeaderLineTwo) {
    auto view = Open("44");
    view->ResetView();
    view->OnRecord(LimitRecord("S-T44", '1', {"A_1_1_1", "B_1_1_1", "C_1_1_1"}).c_str(), 0);
    EXPECT_EQ(view->Header()->GetLineText(2), Cp("관리종목수 :  3") + std::string(8, ' ') + Cp("종목"));
    // A count larger than the rows, or not a number, reads the rows present.
    view->OnRecord(stocktest::Record("S-T44", std::string("0\x0BK\x0B") + "19981021153000\x0B" +
                                                  "99999999999|D_1_1_1|E_1_1_1|F_1_1_1|\x0B")
                       .c_str(),
                   0);
    EXPECT_EQ(ColumnOf(view->LeftList()), (std::vector<std::string>{"A", "B", "D", "E"}));
    EXPECT_EQ(ColumnOf(view->RightList()), (std::vector<std::string>{"C", "F"}));
    EXPECT_EQ(view->Header()->GetLineText(2), Cp("관리종목수 :  6") + std::string(8, ' ') + Cp("종목"));
    // The picture is written for people to look at; nothing compares it.
    view->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/stock_view_a_44.png"));

    // A view B screen's records reach no list.
    view.reset();
    host.Destroy();
    auto other = Open("22");
    other->OnRecord(LimitRecord("S-T22", '0', {"A_1_1_1"}).c_str(), 0);
    EXPECT_EQ(other->LeftList()->RowCount(), 0);
}

} // namespace

namespace {

// Shows the two halves of screen 75: seven summary values on the left and one row per broker on
// the right.
TEST_F(StockQuoteViewTest, BrokerScreenShowsSummaryAndEveryBrokerTinted) {
    auto view = Open("75");
    view->resize(900, 400);
    // Seven summary fields, the fifth of them empty, then the broker count 8.
    std::string table = "62,000|+500|62,100|62,000||3,000|120,000|8|";
    for (int i = 1; i <= 8; ++i) {
        // The trailing underscore leaves the fourth cell of each broker empty, so it must be shown
        // as "0".
        table += "S" + std::to_string(i) + "_" + std::to_string(i * 100) + "_B" + std::to_string(i) + "_|";
    }
    view->OnRecord(
        stocktest::Record("S-T75", std::string("0\x0BKOSPI\x0B") + "19981021153000\x0B" + table + "\x0B")
            .c_str(),
        0);
    ASSERT_EQ(view->LeftList()->RowCount(), 7);
    EXPECT_EQ(view->LeftList()->GetCellText(3, 0), Cp("매도호가잔량"));
    // The empty fifth field of the record appears in the fourth row, so the summary does not keep
    // the record's order. Changing the row labels means checking which field feeds each row.
    EXPECT_EQ(view->LeftList()->GetCellText(3, 1), "0");
    EXPECT_EQ(view->LeftList()->GetCellText(4, 1), "62,000");
    ASSERT_EQ(view->RightList()->RowCount(), 8);
    EXPECT_EQ(view->RightList()->GetCellText(7, 0), "S8");
    EXPECT_EQ(view->RightList()->GetCellText(7, 3), "0");
    EXPECT_TRUE(view->RightList()->m_bHighlight);
    const std::string stampLine = Cp("현재시각 : 1998/10/21  15:30:00");
    EXPECT_EQ(view->Header()->GetLineText(2).substr(0, stampLine.size()), stampLine);
    view->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/stock_view_a_75.png"));

    // A count beyond the rows adds blank brokers; the next record replaces the screen.
    view->OnRecord(stocktest::Record("S-T75", std::string("0\x0BKOSPI\x0B") + "19981021153000\x0B" +
                                                  "1|2|3|4|5|6|7|3|X_1_Y_2|\x0B")
                       .c_str(),
                   0);
    // Three brokers are announced and one is sent. Unlike on screens 42 and 44, a missing name
    // does not end the rows: the other two are shown with an empty name and "0". The eight earlier
    // brokers are gone.
    ASSERT_EQ(view->RightList()->RowCount(), 3);
    EXPECT_EQ(view->RightList()->GetCellText(2, 0), "");
    EXPECT_EQ(view->RightList()->GetCellText(2, 1), "0");
}

} // namespace

namespace {

// Counts the recorded lines of each page, so a test can compare the page breaks of a whole job at
// once.
std::vector<std::size_t> PageSizes(const platform::RecordedPrintJob& job) {
    std::vector<std::size_t> sizes;
    for (const auto& page : job.pages) {
        sizes.push_back(page.size());
    }
    return sizes;
}

// The same 100 lines break differently by screen: 46 + 46 + 8 on screen 56 and 45 + 45 + 10 on
// screen 57. A copy is a print job of its own.
TEST_F(StockQuoteViewTest, OneMinuteScreensPrintFullPagesPerCopy) {
    platform::PrintRecorder printers({"Desk"});
    struct Case {
        const char* screen;
        std::vector<std::size_t> pages;
    } cases[] = {{"56", {46, 46, 8}}, {"57", {45, 45, 10}}};
    for (const auto& c : cases) {
        // Jobs pile up in the recorder, so they are cleared to make jobs 0 and 1 belong to the
        // screen under test.
        printers.jobs.clear();
        auto view = Open(c.screen);
        // 83 rows give 83 + 7 + 10 = 100 lines.
        for (int k = 0; k < 83; ++k) {
            // Rows go in through AddRow and not through a record, which gives an exact line count
            // without a fixture.
            view->AddRow(kStockLeftList, {std::to_string(k), "1", "2", "3"});
        }
        view->PrintScreen("Desk", "drv", "LPT1:", 2);
        ASSERT_EQ(printers.jobs.size(), 2u) << c.screen;
        EXPECT_EQ(PageSizes(printers.jobs[0]), c.pages) << c.screen;
        // The second copy starts the layout afresh: the same lines again.
        EXPECT_EQ(printers.jobs[1].pages.back().back().text, printers.jobs[0].pages.back().back().text);
        EXPECT_EQ(printers.jobs[0].pages[0][20].text, view->FormatScreenLine(20));
        view->PrintScreen("Desk", "drv", "LPT1:", 0);
        EXPECT_EQ(printers.jobs.size(), 2u) << "0 copies print nothing";
        view.reset();
        host.Destroy();
    }
    auto view = Open("56");
    // The recorder knows "Desk" alone. ElementsAre asks for exactly one prompt, so this also shows
    // that the printing above raised none.
    view->PrintScreen("Gone", "", "", 1);
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre(stock_text::kNoPrintDevice));
}

// Runs fixture records through the real view, first for pictures and then through the three ways
// out: a saved file, a failed save and a PDF.
TEST_F(StockQuoteViewTest, FixtureScreensShowSaveAndPrint) {
    struct Case {
        const char* screen;
        std::vector<const char*> records;
        const char* shot;
    } cases[] = {
        {"42", {"limit42-page1", "limit42-page2"}, "stock_view_a_42.png"},
        {"51", {"quote51"}, "stock_view_a_51.png"},
        {"56", {"minute56-page1", "minute56-page2"}, "stock_view_a_56.png"},
        {"62", {"minute62"}, "stock_view_a_62.png"},
        {"79", {"kosdaq79"}, "stock_view_a_79.png"},
    };
    for (const auto& c : cases) {
        auto view = Open(c.screen);
        // Both selections are in place before the reset and the records, so a screen finds
        // whichever of them it reads.
        Ctrl().Selections().company.Set(Cp("A005930 1 005930 거래소 삼성전자"));
        Ctrl().Selections().kosdaq.Set(Cp("A045390 045390 코스닥 대아티아이"));
        view->resize(760, 420);
        view->ResetView();
        for (const char* name : c.records) {
            view->OnRecord(stocktest::FixtureRecord(name).c_str(), 0);
        }
        EXPECT_GT(view->LeftList()->RowCount(), 0) << c.screen;
        view->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + c.shot));
        view.reset();
        host.Destroy();
    }

    // Screen 51 saves exactly 29 lines, also when the record had no table.
    auto view = Open("51");
    view->ResetView();
    view->OnRecord(stocktest::FixtureRecord("quote51-unclosed").c_str(), 0);
    const std::string path = (root.path() / "DOWN" / "quote.txt").string();
    view->SaveText(path);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    // As many carriage returns as line feeds: the lines end in CR LF. The caption takes 1 + 6 + 1
    // = 8 bytes, so the first line with its ending is the 10 bytes compared below.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 29);
    EXPECT_EQ(text.substr(0, 10), Cp("[현재가]") + "\r\n");
    // A path that cannot be written (under a file) gets a message, and the file stays as it was.
    const std::string nowhere = path + "/quote.txt";
    view->SaveText(nowhere);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_TRUE(platform::ReadWholeFile(path, text) && std::count(text.begin(), text.end(), '\n') == 29);
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre(stock_text::kSaveFailed));

    // Printed into a PDF: the text comes back through pdftotext.
    view->OnRecord(stocktest::FixtureRecord("quote51").c_str(), 0);
    platform::PrintRecorder printers({});
    const std::string pdf = (root.path() / "DOWN" / "quote.pdf").string();
    // A printer listed here writes a real PDF to the given path, which another program can then
    // read.
    printers.pdfPrinters.push_back({"PDF", pdf});
    view->PrintScreen("PDF", "", "", 1);
    QProcess tool;
    // Needs pdftotext on the path; waitForFinished returns false if it cannot start. The "-" sends
    // the text to standard output.
    tool.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
    // The output is read as UTF-8, so the expected words are plain literals here and not passed
    // through Cp as for the saved file.
    EXPECT_TRUE(printed.contains(QString::fromUtf8("[현재가]"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("매도잔량"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains("62,300")) << printed.toStdString();
}

} // namespace
