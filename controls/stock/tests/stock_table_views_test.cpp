// stock_table_views_test.cpp: table view B, the industry-index view C and the multi-company view D
// on a real stock control, offscreen: their layouts, resets and headers, the fixture's screens shown
// (screenshots), printed on the recording printer and into a PDF read back by pdftotext, and saved
// byte for byte as the expected CP949 files.
#include "controls/stock/stock_texts.h"
#include "controls/stock/tests/stock_ctrl_fixture.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_industry_view.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_multi_view.h"
#include "controls/stock/views/stock_table_view.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"

#include <QProcess>
#include <QTextBlock>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's count of live heap bytes (its runtime defines it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using stocktest::Cp;

// Each number is the count of texts recorded on a page, and these views record one text per
// printed line, so a result such as {45, 45, 18} reads as lines per page.
std::vector<std::size_t> PageSizes(const platform::RecordedPrintJob& job) {
    std::vector<std::size_t> sizes;
    for (const auto& page : job.pages) {
        sizes.push_back(page.size());
    }
    return sizes;
}

// The expected saved file of tests/fixtures/stock/saved, kept in UTF-8, as CP949.
std::string ExpectedSave(const char* name) {
    std::string text;
    // A non-void function cannot use ASSERT, so a failed read is noted here and the function goes
    // on; the caller's comparison then runs against whatever was read.
    EXPECT_TRUE(platform::ReadWholeFile(
        lumo::test::SourcePath(std::string("tests/fixtures/stock/saved/") + name), text));
    return platform::Utf8ToCp949(text);
}

// pdftotext's output in a mode ("-layout", "-bbox").
std::string PdfText(const std::string& pdf, const char* mode) {
    // The final "-" sends the extracted text to standard output, where it is collected after the
    // tool ends. The wait is limited to 30 seconds so that a hanging tool fails the test instead
    // of blocking the run.
    QProcess tool;
    tool.start("pdftotext", {mode, QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(tool.waitForFinished(30000));
    return tool.readAllStandardOutput().toStdString();
}

// Common ground for the view tests: a view is built directly on the fixture's control and fed
// records by hand, so layout, paging, saving and printing can be checked without the control
// making the view.
class StockTableViewTest : public StockCtrlTest {
protected:
    // The caller owns the view, which has no parent widget and was built on the control that
    // Create made. Before a second Open in the same test, drop the view first and then call
    // host.Destroy(), in that order.
    template <typename View> std::unique_ptr<View> Open(const char* screen, int cx = 600, int cy = 400) {
        Create(screen);
        auto view = std::make_unique<View>(Ctrl(), nullptr);
        view->resize(cx, cy);
        view->show();
        return view;
    }
    // Records go straight into the view's OnRecord, past the control's own delivery. FixtureRecord
    // returns an empty string for an unknown name, so a misspelt name shows up later as a wrong
    // row count or header.
    void Feed(CStockView& view, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            view.OnRecord(stocktest::FixtureRecord(name).c_str(), 0);
        }
    }
    // grab() renders the widget itself, which also works offscreen. The pictures are for looking
    // at: no expectation reads them.
    void Shot(QWidget& view, const char* name) {
        view.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }
    std::string Path(const char* name) { return (root.path() / "DOWN" / name).string(); }
};

TEST_F(StockTableViewTest, ColumnsAndLayoutByScreen) {
    // Screen 26 at width 600: a 50-pixel header, the list from y 51, columns of 11 units each weight.
    auto view = Open<CStockTableView>("26");
    EXPECT_EQ(view->Header()->objectName(), "514");
    EXPECT_EQ(view->Header()->height(), 50);
    // One pixel separates the header from the list: 50 + 1 = 51. The list takes the remaining
    // height.
    EXPECT_EQ(view->List()->y(), 51);
    EXPECT_EQ(view->List()->height(), 400 - 51);
    // Fatal on a mismatch, because the loop below reads exactly eight columns.
    ASSERT_EQ(view->List()->ColumnCount(), 8);
    std::vector<int> widths;
    for (int i = 0; i < 8; ++i) {
        widths.push_back(view->List()->columnWidth(i));
    }
    // In units of 11 pixels the weights are 10, five times 6, and twice 7, together 54. That uses
    // 54 * 11 = 594 of the 600 pixels.
    EXPECT_EQ(widths, (std::vector<int>{110, 66, 66, 66, 66, 66, 77, 77}));
    EXPECT_TRUE(view->List()->m_bSortable);
    // A size change to 0 x 0 moves nothing.
    view->resize(0, 0);
    EXPECT_EQ(view->Header()->height(), 50);
    view.reset();
    host.Destroy();

    // A contrasting screen: seven columns, another alignment, and neither sorting nor automatic
    // scrolling.
    auto yields = Open<CStockTableView>("49");
    EXPECT_EQ(yields->List()->ColumnCount(), 7);
    EXPECT_EQ(yields->List()->m_nAlign, 2);
    EXPECT_FALSE(yields->List()->m_bAutoScroll);
    EXPECT_FALSE(yields->List()->m_bSortable);
}

TEST_F(StockTableViewTest, ResetWritesThePlaceholderHeader) {
    auto view = Open<CStockTableView>("47");
    // The code handed to Create is not the number the control reports: "47" becomes 81.
    ASSERT_EQ(Ctrl().ScreenNumber(), 81);
    // The row and the cleared scroll flag give the reset something to undo; on a fresh view the
    // checks below could pass without it doing anything.
    view->AddRow(kStockLeftList, {"x"});
    view->List()->m_bAutoScroll = false;
    view->ResetView();
    CStockHeaderEdit& header = *view->Header();
    EXPECT_EQ(header.GetLineText(0),
              Cp("현재시각 : ") + std::string(41, ' ') + "[" + std::string(8, ' ') + "]  -  " + Cp("없음"));
    // Lengths count CP949 bytes, two for each Hangul syllable: 8 for the date, 2 blanks and 4 for
    // the word make 14.
    EXPECT_EQ(header.GetLineText(2).substr(0, 14), "00/00/00" + Cp("  기준"));
    EXPECT_EQ(view->List()->RowCount(), 0);
    EXPECT_TRUE(view->List()->m_bAutoScroll);
    // The two remarks are pale yellow, the lines above them white.
    const auto colour = [&](int line) {
        return header.document()
            ->findBlockByNumber(line)
            .begin()
            .fragment()
            .charFormat()
            .foreground()
            .color();
    };
    EXPECT_EQ(colour(4), QColor(255, 255, 160));
    EXPECT_EQ(colour(5), QColor(255, 255, 160));
    EXPECT_NE(colour(0), QColor(255, 255, 160));
    // The header is 6 lines less 5 pixels.
    EXPECT_EQ(header.height(), 91);
    view.reset();
    host.Destroy();

    // On this screen a reset leaves automatic scrolling off and the first header line empty.
    auto ups = Open<CStockTableView>("32");
    ups->ResetView();
    EXPECT_FALSE(ups->List()->m_bAutoScroll);
    EXPECT_EQ(ups->Header()->document()->findBlockByNumber(0).text(), "");
}

TEST_F(StockTableViewTest, PagesShowContinuationSaveAndPrint) {
    auto view = Open<CStockTableView>("26", 760, 420);
    Ctrl().Selections().price.Set("P01");
    view->ResetView();
    Feed(*view, {"table26-page1"});
    // The continuation word is two syllables, 4 bytes in CP949, and the end word further down is
    // one syllable, 2 bytes; hence the different tail lengths. A header line shorter than the tail
    // would make substr throw, which also fails the test.
    EXPECT_EQ(view->Header()->GetLineText(2).substr(view->Header()->GetLineText(2).size() - 4), Cp("계속"));
    // The first record announces more data, so the page number moves on to 2. The closing page
    // puts it back to 1 and sets endOfData.
    EXPECT_EQ(Ctrl().Paging().page, 2);
    Feed(*view, {"table26-page2"});
    EXPECT_EQ(view->List()->RowCount(), 4);
    EXPECT_EQ(view->Header()->GetLineText(2).substr(view->Header()->GetLineText(2).size() - 2), Cp("끝"));
    EXPECT_EQ(Ctrl().Paging().page, 1);
    EXPECT_TRUE(Ctrl().Paging().endOfData);
    Shot(*view, "stock_view_b_26.png");

    const std::string path = Path("table26.txt");
    view->SaveText(path);
    std::string saved;
    ASSERT_TRUE(platform::ReadWholeFile(path, saved));
    EXPECT_EQ(saved, ExpectedSave("table26.utf8"));
    // A path that cannot be written gets a message; the old file stays.
    view->SaveText(path + "/x.txt");
    // Exactly one message is expected, so this also shows that the successful save before it was
    // silent.
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre(stock_text::kSaveFailed));
    ASSERT_TRUE(platform::ReadWholeFile(path, saved));
    EXPECT_EQ(saved, ExpectedSave("table26.utf8"));

    platform::PrintRecorder printers({});
    const std::string pdf = Path("table26.pdf");
    printers.pdfPrinters.push_back({"PDF", pdf});
    view->PrintScreen("PDF", "", "", 1);
    // The PDF writer's embedded coding face gives its blank the text U+0001: read back as blanks.
    std::string printed = PdfText(pdf, "-layout");
    std::replace(printed.begin(), printed.end(), '\x01', ' ');
    // pdftotext writes UTF-8, like the literals here, so these comparisons do without Cp.
    EXPECT_NE(printed.find("[가격대별 시세]"), std::string::npos) << printed;
    // Byte-counted columns line up in the double-width face.
    EXPECT_NE(printed.find("삼성전자             62,000    +500   61,500   62,300   61,200       1,234"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("LG전자               20,000       0        0        0        0           0"),
              std::string::npos)
        << printed;
    // One page, no blank page after it.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1) << printed;
}

TEST_F(StockTableViewTest, PrintsPagesPerCopyOnTheRecordingPrinter) {
    platform::PrintRecorder printers({"Desk"});
    auto view = Open<CStockTableView>("22");
    for (int k = 0; k < 100; ++k) {
        view->AddRow(kStockLeftList, {std::to_string(k), "1", "2", "3", "4", "5"});
    }
    view->PrintScreen("Desk", "drv", "LPT1:", 2);
    // Two copies become two separate jobs, not one job with its pages repeated.
    ASSERT_EQ(printers.jobs.size(), 2u);
    // The 100 rows and 8 further lines make 108 lines, split as 45 + 45 + 18.
    EXPECT_EQ(PageSizes(printers.jobs[0]), (std::vector<std::size_t>{45, 45, 18}));
    EXPECT_EQ(printers.jobs[0].name, stock_text::kPrintJobName);
    EXPECT_EQ(printers.jobs[0].pages[0][0].face, stock_text::kGulimChe);
    EXPECT_EQ(printers.jobs[0].pages[0][0].points, 12);
    const auto& line1 = printers.jobs[0].pages[0][1];
    EXPECT_EQ(line1.x, 20);
    // A new page starts again at the height of the first page's first line.
    EXPECT_EQ(printers.jobs[0].pages[1][0].y, printers.jobs[0].pages[0][0].y);
    // The line step is half the first line's y: the first line sits two steps down the page, the
    // second three.
    EXPECT_EQ(line1.y - printers.jobs[0].pages[0][0].y, printers.jobs[0].pages[0][0].y / 2);
    // Zero copies print nothing and say nothing: the single message expected below belongs to the
    // unknown printer.
    view->PrintScreen("Desk", "drv", "LPT1:", 0);
    EXPECT_EQ(printers.jobs.size(), 2u);
    view->PrintScreen("Gone", "", "", 1);
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre(stock_text::kNoPrintDevice));
    view.reset();
    host.Destroy();

    // Screen 68 puts 46 lines on a page; 63 prints its 17 lines on one page whatever the list holds.
    printers.jobs.clear();
    auto credit = Open<CStockTableView>("68");
    for (int k = 0; k < 20; ++k) {
        credit->AddRow(kStockLeftList, {"981001", "1", "2", "3", "4", "5", "6"});
    }
    credit->PrintScreen("Desk", "", "", 1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    // Twenty rows give 49 recorded lines here, 46 + 3, so the page split follows printed lines and
    // not rows.
    EXPECT_EQ(PageSizes(printers.jobs[0]), (std::vector<std::size_t>{46, 3}));
    credit.reset();
    host.Destroy();
    printers.jobs.clear();
    // No record is fed and no row added, so the 17 lines come out of an empty list.
    auto kosdaq = Open<CStockTableView>("63");
    kosdaq->PrintScreen("Desk", "", "", 1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(PageSizes(printers.jobs[0]), (std::vector<std::size_t>{17}));
}

TEST_F(StockTableViewTest, ScreensShowTheirFixtures) {
    // The row count is what the list holds after the last of the case's records, not the rows of
    // one page.
    struct Case {
        const char* screen;
        std::vector<const char*> records;
        int rows;
    } cases[] = {
        {"22", {"table22-page1", "table22-page2"}, 5},
        {"52", {"table52"}, 2},
        {"63", {"table63"}, 12},
        {"65", {"table65"}, 11},
        {"66", {"table66"}, 2},
        {"69", {"table69-page1"}, 4},
        {"70", {"table70"}, 2},
        {"54", {"table54-page1", "table54-page2"}, 5},
    };
    for (const auto& c : cases) {
        auto view = Open<CStockTableView>(c.screen, 760, 420);
        Ctrl().Selections().company.Set(Cp("A005930 1 005930 거래소 삼성전자"));
        view->ResetView();
        for (const char* name : c.records) {
            // Feed takes an initializer list, which cannot be made from the case's vector, so the
            // loop is written out.
            view->OnRecord(stocktest::FixtureRecord(name).c_str(), 0);
        }
        // Not fatal, so a wrong count on one screen is reported with its code and the other
        // screens are still checked.
        EXPECT_EQ(view->List()->RowCount(), c.rows) << c.screen;
        Shot(*view, (std::string("stock_view_b_") + c.screen + ".png").c_str());
        view.reset();
        host.Destroy();
    }
}

TEST_F(StockTableViewTest, IndustryViewSplitsItsSectors) {
    auto view = Open<CStockIndustryView>("31", 760, 420);
    EXPECT_EQ(view->Header()->objectName(), "516");
    EXPECT_EQ(view->Header()->height(), 48);
    // Lists are one pixel apart: 0 + 245 ends before 246, and 246 + 244 ends before 491. The third
    // runs to the right edge and so takes the remaining 269 pixels.
    const int xs[] = {0, 246, 491};
    const int widths[] = {245, 244, 760 - 491};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->IndexList(i)->x(), xs[i]);
        EXPECT_EQ(view->IndexList(i)->width(), widths[i]);
        EXPECT_EQ(view->IndexList(i)->y(), 49);
        EXPECT_EQ(view->IndexList(i)->objectName(), QString::number(526 + i));
        EXPECT_EQ(view->IndexList(i)->ColumnCount(), 4);
    }
    view->ResetView();
    EXPECT_EQ(view->Header()->GetLineText(1),
              Cp("현재시각 : ") + std::string(45, ' ') + "[" + std::string(8, ' ') + "]  -  00:00");
    Feed(*view, {"industry31"});
    // The fixture's sector file has five sectors: all in the left list, named from the file.
    EXPECT_EQ(view->IndexList(0)->RowCount(), 5);
    EXPECT_EQ(view->IndexList(0)->GetCellText(1, 0), Cp("음식료품"));
    EXPECT_EQ(view->IndexList(0)->GetCellText(2, 1), "0");
    EXPECT_EQ(view->IndexList(1)->RowCount(), 0);
    Shot(*view, "stock_view_c_31.png");

    const std::string path = Path("industry.txt");
    view->SaveText(path);
    std::string saved;
    ASSERT_TRUE(platform::ReadWholeFile(path, saved));
    // Five sectors and six other lines; the printout below has the same eleven.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 11);
    // The name column is 15 bytes wide: 8 for the four syllables and 7 blanks.
    EXPECT_NE(saved.find(Cp("음식료품") + std::string(7, ' ') + "  501.3      -0.5\r\n"), std::string::npos);

    platform::PrintRecorder printers({"Desk"});
    view->PrintScreen("Desk", "", "", 1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(PageSizes(printers.jobs[0]), (std::vector<std::size_t>{11}));

    // A sector file of 42 lines: 48 printed lines, the 48th on page 2; rows 13/14 and 27/28 split.
    std::string sectors;
    for (int i = 0; i < 42; ++i) {
        sectors += std::to_string(10 + i) + " S" + std::to_string(i) + " s\r\n";
    }
    // The new file must take effect with the next record, without a reset or a new view.
    stocktest::WriteFile(exeDir / "UPJONGCODE.DAT", sectors);
    Feed(*view, {"industry31"});
    // Fourteen rows fill a list before the next one starts: rows 0 to 13, 14 to 27 and 28 to 41.
    EXPECT_EQ(view->IndexList(0)->RowCount(), 14);
    EXPECT_EQ(view->IndexList(1)->GetCellText(0, 0), "S14");
    EXPECT_EQ(view->IndexList(1)->GetCellText(13, 0), "S27");
    EXPECT_EQ(view->IndexList(2)->GetCellText(0, 0), "S28");
    EXPECT_EQ(view->IndexList(2)->RowCount(), 14);
    printers.jobs.clear();
    view->PrintScreen("Desk", "", "", 1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    // Here 42 sectors and the same six other lines make 48, one more than the 47 that fit, so the
    // closing rule lands alone on page 2.
    EXPECT_EQ(PageSizes(printers.jobs[0]), (std::vector<std::size_t>{47, 1}));
    EXPECT_EQ(printers.jobs[0].pages[1][0].text, Cp("〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓"));
}

TEST_F(StockTableViewTest, MultiViewPlacesOneListPerCompany) {
    struct Case {
        int companies;
        // Expected left edges at a width of 760. The last list stretches to the right edge: 760 -
        // 559 = 201 pixels with four companies, 574 with two.
        std::vector<int> xs;
    } cases[] = {{1, {0}}, {2, {0, 186}}, {4, {0, 186, 373, 559}}};
    for (const auto& c : cases) {
        // Open is not used because the companies must be selected between creating the control and
        // building the view.
        Create("25");
        for (int i = 0; i < c.companies; ++i) {
            Ctrl().Selections().companies[static_cast<std::size_t>(i)] =
                Cp("A005930 1 005930 거래소 삼성전자");
        }
        Ctrl().Selections().companyCount = c.companies;
        auto view = std::make_unique<CStockMultiView>(Ctrl(), nullptr);
        view->resize(760, 420);
        view->show();
        ASSERT_EQ(view->Companies(), c.companies);
        for (int i = 0; i < c.companies; ++i) {
            EXPECT_EQ(view->CompanyList(i)->x(), c.xs[static_cast<std::size_t>(i)]) << c.companies;
            EXPECT_EQ(view->CompanyList(i)->y(), 1);
        }
        EXPECT_EQ(view->CompanyList(c.companies - 1)->width(), 760 - c.xs.back());
        if (c.companies < 4) {
            // With two companies the first list stops at 185, one pixel short of its neighbour at
            // 186; a single company gets the full width.
            EXPECT_EQ(view->CompanyList(0)->width(), c.companies == 1 ? 760 : 185);
        }
        view.reset();
        host.Destroy();
    }

    Create("25");
    Ctrl().Selections().companies[0] = Cp("A005930 1 005930 거래소 삼성전자");
    Ctrl().Selections().companies[1] = Cp("A000660 1 000660 거래소 현대전자");
    Ctrl().Selections().companyCount = 2;
    auto view = std::make_unique<CStockMultiView>(Ctrl(), nullptr);
    view->resize(760, 420);
    view->show();
    Feed(*view, {"multi25"});
    ASSERT_EQ(view->CompanyList(1)->RowCount(), 12);
    // The second company's code in the second list shows that the record's parts reach the list of
    // their own company.
    EXPECT_EQ(view->CompanyList(1)->GetCellText(1, 1), "A000660");
    EXPECT_EQ(view->CompanyList(0)->currentIndex().row(), 3);
    Shot(*view, "stock_view_d_25.png");

    platform::PrintRecorder printers({"Desk"});
    view->PrintScreen("Desk", "", "", 1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    // Fatal, because the next checks index lines up to 18 of this page.
    ASSERT_EQ(PageSizes(printers.jobs[0]), (std::vector<std::size_t>{33}));
    // Two empty lines and one holding a single blank stand between the companies; the saved file
    // is searched for the same sequence below.
    EXPECT_EQ(printers.jobs[0].pages[0][16].text, "");
    EXPECT_EQ(printers.jobs[0].pages[0][17].text, "");
    EXPECT_EQ(printers.jobs[0].pages[0][18].text, " ");
    const std::string path = Path("multi.txt");
    view->SaveText(path);
    std::string saved;
    ASSERT_TRUE(platform::ReadWholeFile(path, saved));
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 32);
    EXPECT_NE(saved.find("\r\n\r\n \r\n"), std::string::npos);
}

// The stock module itself (not the test module), so that the control makes its own view B.
class StockTableSoakTest : public StockTableViewTest {
protected:
    void SetUp() override {
        StockTableViewTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the soak never starts
        // without the registered module.
        ASSERT_EQ(platform::RegisterServer(lumo::test::StagedModule("STOCK.OCX")), S_OK);
    }
    // The live heap in kilobytes (under the address sanitizer, whose quarantine keeps freed memory
    // resident), else the resident memory.
    static long MemoryKb() {
#ifdef __SANITIZE_ADDRESS__
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
        std::ifstream statm("/proc/self/statm");
        long size = 0;
        long resident = 0;
        statm >> size >> resident;
        // statm counts pages, so the resident count is scaled by the page size: 1000 pages of 4096
        // bytes are 4000 KB.
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
    }
};

TEST_F(StockTableSoakTest, AutoRefreshOfATwoPageScreenStaysFlat) {
    // Automatic refresh is switched on with 0 minutes and 10 seconds, which is the 10000 ms the
    // clock is advanced by in each cycle. The settings are in place before the control is created.
    Profile("Auto", "Set", "1");
    Profile("Auto", "Minute", "0");
    Profile("Auto", "Sec", "10");
    Create("54");
    StartService();
    auto* view = dynamic_cast<CStockTableView*>(Ctrl().View(StockView::B));
    ASSERT_NE(view, nullptr);
    const std::string page1 = stocktest::FixtureRecord("table54-page1");
    const std::string page2 = stocktest::FixtureRecord("table54-page2");
    // Deliver goes through the control, unlike Feed, and the second page is asked for by command,
    // so the whole request and answer path is exercised.
    Deliver('L', page1);
    Command(ID_STOCK_NEXTPAGE);
    Deliver('L', page2);
    ASSERT_EQ(view->List()->RowCount(), 5);
    long settled = 0;
    for (int cycle = 1; cycle <= 100; ++cycle) {
        const std::size_t requests = host.requests.size();
        // The fixture's clock is moved by hand, so a hundred refreshes need no real waiting.
        clock.Advance(10000);
        // One tick must send exactly one request. A timer started again without stopping the old
        // one would show up here as extra requests.
        ASSERT_EQ(host.requests.size(), requests + 1) << cycle;
        // The refresh empties the list before any answer arrives, so rows of the previous cycle
        // cannot mix with the new ones.
        EXPECT_EQ(view->List()->RowCount(), 0) << cycle;
        Deliver('L', page1);
        Command(ID_STOCK_NEXTPAGE);
        ASSERT_EQ(host.requests.size(), requests + 2) << cycle;
        Deliver('L', page2);
        Pump();
        ASSERT_EQ(view->List()->RowCount(), 5) << cycle;
        // The header must say 5 in every cycle; a total carried over from the previous refresh
        // would read 10 in the next.
        EXPECT_EQ(view->Header()->GetLineText(2),
                  Cp("상한가 종목수 :  5") + std::string(8, ' ') + Cp("종목"));
        // The baseline is taken after 20 cycles, so that memory allocated once during the first
        // rounds is not counted as growth.
        if (cycle == 20) {
            settled = MemoryKb();
        }
    }
    EXPECT_TRUE(prompts.Texts().empty());
    // Eighty further cycles leave the memory in use within 1 MB.
    EXPECT_LT(MemoryKb() - settled, 1024);
}

} // namespace
