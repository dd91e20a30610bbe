// stock_special_views_test.cpp: the chart view E and the disclosure view F on a real stock control,
// offscreen. The chart is drawn on a recording paint device (pens, bars, dots, segments) on screen
// and on paper, its points are hit by the mouse and highlighted from the list; the screens print
// (text pages and the chart page, on the recording printer and into a PDF read by pdftotext) and
// save. The disclosure view pages titles and texts, opens a title, and moves its splitter. List view
// A's index screen prints two pages a side, and its current-price screen saves the expected file.
#include "controls/stock/tests/stock_ctrl_fixture.h"
#include "controls/stock/views/stock_chart_view.h"
#include "controls/stock/views/stock_chart_wnd.h"
#include "controls/stock/views/stock_disclosure_view.h"
#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"
#include "controls/stock/views/stock_quote_view.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEngineState>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <climits>
#include <gmock/gmock.h>

namespace {

using stocktest::Cp;

// What the chart drew, shape by shape, with the pen it was drawn with.
struct Shape {
    // Rect and Ellipse shapes fill only `rect` and a Line fills only `line`, so the other member
    // stays null.
    enum Kind { Rect, Ellipse, Line } kind;
    QRect rect;
    QLine line;
    // Callers of Add pass a blank colour and a width of 0. Add overwrites both from the pen in
    // force when the shape was drawn.
    QColor colour;
    int width;
};

class RecordingEngine : public QPaintEngine {
public:
    // With all features claimed, QPainter passes rectangles, ellipses and lines on as such. If it
    // emulated them they could arrive as paths, and drawPath drops those.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // A false result here would leave the QPainter inactive and nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // QPainter reports state changes before the drawing call that needs them. Only the pen is
    // kept, since colour and width are what the tests tell shapes apart by; brush, font and
    // transform changes pass unrecorded.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen) {
            pen = state.pen();
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    // The integer and the floating-point overloads are both taken, so a shape is recorded
    // whichever one the painter picks. The tests can then compare whole pixels.
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            Add({Shape::Rect, rects[i], {}, {}, 0});
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            Add({Shape::Rect, rects[i].toRect(), {}, {}, 0});
        }
    }
    // Qt's own drawEllipse turns the ellipse into a path or a polygon, both of which are ignored
    // below, so without these two overrides the chart's dots would vanish from the record.
    void drawEllipse(const QRect& rect) override { Add({Shape::Ellipse, rect, {}, {}, 0}); }
    void drawEllipse(const QRectF& rect) override { Add({Shape::Ellipse, rect.toRect(), {}, {}, 0}); }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            Add({Shape::Line, {}, lines[i], {}, 0});
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            Add({Shape::Line, {}, lines[i].toLine(), {}, 0});
        }
    }
    // Texts are kept without place or font: a test can ask whether a label was drawn, not where.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}

    std::vector<Shape> shapes;
    QStringList texts;
    QPen pen;

private:
    // The pen is read at the moment of drawing, so a later pen change does not alter shapes
    // already stored. A filled bar is therefore known by its outline colour, not by its brush.
    void Add(Shape shape) {
        shape.colour = pen.color();
        shape.width = pen.width();
        shapes.push_back(shape);
    }
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Width and height equal the 5100 by 6600 page that DrawOn hands to PrintChart. The other
    // answers are plain values that let a QPainter work on a device with no real surface.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 5100;
        case PdmHeight:
            return 6600;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        // Qt divides this value by the same scale to get the ratio, so it reads as 1.0. The
        // default branch would give 0, a ratio of nothing.
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmNumColors:
            return INT_MAX;
        default:
            return 0;
        }
    }
    // paintEngine() is const but must return an engine that can be changed, hence mutable.
    mutable RecordingEngine engine;

    // Returns copies in drawing order, which is why the tests can index dots and bars by slot. The
    // colour must match exactly: one step off in a channel and the shape is left out.
    std::vector<Shape> Of(Shape::Kind kind, const QColor& colour) const {
        std::vector<Shape> out;
        for (const Shape& shape : engine.shapes) {
            if (shape.kind == kind && shape.colour == colour) {
                out.push_back(shape);
            }
        }
        return out;
    }
};

// The count is in characters, not bytes. Cp's Korean text takes two bytes a character, which the
// substr lengths in these tests rely on.
std::string Repeat(const char* utf8, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += Cp(utf8);
    }
    return out;
}

// Grabbing paints the widget into a pixmap even though no real screen shows it. The picture is for
// people to look at; no test compares it.
void Shot(QWidget& view, const char* name) {
    view.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
}

// The pens the tests expect from the chart: the first for price dots and the segments between
// them, the second for volume bars, the third for the one highlighted dot.
const QColor kLineColour(255, 51, 153);
const QColor kBarColour(0, 153, 255);
const QColor kHighlightColour(255, 0, 102);

std::string ChartRecord(int screen, const std::string& table) {
    return stocktest::Record("S-T" + std::to_string(screen), stocktest::ScreenBody('0', "X", table));
}

// Screen 24's table: current price 1,240, and 24 days with prices 1,000 upward (oldest lowest).
std::string Table24(int zeroSlot = -1) {
    // The lead fields begin with the current price, which becomes a 25th point after the 24 days
    // and is also the highest price, 1,240.
    std::string table = "1,240|+5||1|2|3|4|5|500|9|01/05|8|06/10||";
    // Days are written newest first while slots count from the oldest. So i = 0 gives 10/24, slot
    // 23, price 1230, volume 123, and i = 23 gives 10/1, slot 0, price 1000, volume 100. The
    // default zeroSlot of -1 matches no slot; a matching slot gets price 0 but keeps its volume.
    for (int i = 0; i < 24; ++i) {
        const int slot = 23 - i;
        table += "10/" + std::to_string(24 - i) + "_" +
                 (slot == zeroSlot ? "0" : std::to_string(1000 + slot * 10)) + "_+1_" +
                 std::to_string(100 + slot) + "|";
    }
    return table;
}

class StockChartViewTest : public StockCtrlTest {
protected:
    std::unique_ptr<CStockChartView> Open(const char* screen) {
        // The control has to exist first, because the view is built on what Ctrl() returns. With
        // no parent widget, the view is owned by the returned pointer alone.
        Create(screen);
        auto view = std::make_unique<CStockChartView>(Ctrl(), nullptr);
        // A chart wide enough that its points lie more than 10 pixels apart.
        view->resize(900, 420);
        view->show();
        return view;
    }
    static void DrawOn(CStockChartWnd& chart, RecordingDevice& device, bool printing) {
        // The painter lives only inside this call, so painting has ended by the time a test reads
        // the shapes.
        QPainter painter(&device);
        if (printing) {
            chart.PrintChart(painter, QSize(5100, 6600));
        } else {
            // A fixed rectangle of 560 by 400, independent of the 900 by 420 widget, keeps the
            // expected coordinates computable by hand.
            chart.Draw(painter, {0, 0, 560, 400}, false);
        }
    }
};

TEST_F(StockChartViewTest, CompanyChartDrawsBarsDotsAndSegmentsToScale) {
    auto view = Open("24");
    view->OnRecord(ChartRecord(24, Table24()).c_str(), 0);
    CStockChartWnd& chart = *view->Chart();
    EXPECT_EQ(view->List()->RowCount(), 25);
    // The labels split the price range into three equal steps: (1,240 - 1,000) / 3 = 80.
    EXPECT_EQ(chart.m_data.valueLabels, (std::array<std::string, 4>{"1,000", "1,080", "1,160", "1,240"}));
    RecordingDevice device;
    DrawOn(chart, device, false);
    // Axes: three black lines of width 2.
    EXPECT_EQ(device.Of(Shape::Line, Qt::black).size(), 3u);
    // Each dot is a 4 by 4 square centred on its point. Slot 0 lies at x = 60, y = 285, so its
    // rectangle starts at (58, 283). Slot 24 lies at x = 60 + 24 * 17 = 468, y = 285 - 255 = 30.
    const auto dots = device.Of(Shape::Ellipse, kLineColour);
    ASSERT_EQ(dots.size(), 25u);
    const auto bars = device.Of(Shape::Rect, kBarColour);
    ASSERT_EQ(bars.size(), 25u);
    // dy = (400 - 60) / 4 = 85, yb = 370 - 85 = 285, h = 255; dx = (560 - 130) / 24 = 17.
    EXPECT_EQ(dots[0].rect, QRect(58, 283, 4, 4));         // slot 0: the minimum, on the base line
    EXPECT_EQ(dots[24].rect, QRect(466, 28, 4, 4));        // slot 24: the maximum, three steps up
    EXPECT_EQ(bars[0].rect, QRect(58, 285, 4, 370 - 285)); // the smallest volume's bar from yb down
    EXPECT_EQ(dots[0].width, 2);
    EXPECT_EQ(bars[0].width, 1);
    // 25 points are joined by 24 segments.
    EXPECT_EQ(device.Of(Shape::Line, kLineColour).size(), 24u);
    EXPECT_EQ(chart.m_position[24], 468);
    EXPECT_TRUE(device.engine.texts.contains(QString::fromUtf8("(원)")));
    EXPECT_TRUE(device.engine.texts.contains("1,240"));

    // A day without a price has no dot and no segment to or from it.
    view->OnRecord(ChartRecord(24, Table24(5)).c_str(), 0);
    // The day without a price still has its list row; only the drawing leaves it out.
    EXPECT_EQ(view->List()->RowCount(), 25);
    RecordingDevice gap;
    DrawOn(chart, gap, false);
    EXPECT_EQ(gap.Of(Shape::Ellipse, kLineColour).size(), 24u);
    const auto segments = gap.Of(Shape::Line, kLineColour);
    // Slot 5 takes two segments with it, 4 to 5 and 5 to 6, so 24 become 22. No segment bridges
    // the gap.
    EXPECT_EQ(segments.size(), 22u);
    for (const Shape& segment : segments) {
        // Slot 5 would lie at x = 60 + 5 * 17 = 145, so no segment may start or end there.
        EXPECT_NE(segment.line.x2(), 60 + 5 * 17);
        EXPECT_NE(segment.line.x1(), 60 + 5 * 17);
    }
}

TEST_F(StockChartViewTest, EqualVolumesStandOnTheBaseLineAndPaperDrawsWider) {
    auto view = Open("30");
    // Here the lead part holds no price, so there are only the 24 days and no 25th point. With one
    // volume for all of them the volume range is zero, a range the bar height cannot be divided
    // by.
    std::string table = "x|";
    for (int i = 0; i < 24; ++i) {
        table += "10/" + std::to_string(24 - i) + "_" + std::to_string(400 + i) + ".5_+1_700|";
    }
    view->OnRecord(ChartRecord(30, table).c_str(), 0);
    CStockChartWnd& chart = *view->Chart();
    // The second call replaces the first: one slot at most is highlighted, so slot 3 must be drawn
    // as an ordinary dot again.
    chart.SetHighlight(3);
    chart.SetHighlight(7);
    RecordingDevice device;
    DrawOn(chart, device, false);
    const auto bars = device.Of(Shape::Rect, kBarColour);
    ASSERT_EQ(bars.size(), 24u);
    for (const Shape& bar : bars) {
        EXPECT_EQ(bar.rect.top(), 285);
    }
    // Only slot 7 is drawn large, with the highlight pen.
    const auto large = device.Of(Shape::Ellipse, kHighlightColour);
    ASSERT_EQ(large.size(), 1u);
    // The step is still 17 with 24 points, since the width is divided by 24 here too. Slot 7 is at
    // x = 179, and a 10-pixel dot centred there starts at 174. The top is taken from the shape
    // itself, so only the x position and the size are tested.
    EXPECT_EQ(large[0].rect, QRect(60 + 7 * 17 - 5, large[0].rect.top(), 10, 10));
    EXPECT_EQ(device.Of(Shape::Ellipse, kLineColour).size(), 23u);

    // On paper: width-3 line, width-2 bars, large dots, no highlight; (140, 60) to (4830, 2200).
    RecordingDevice paper;
    DrawOn(chart, paper, true);
    const auto dots = paper.Of(Shape::Ellipse, kLineColour);
    ASSERT_EQ(dots.size(), 24u);
    EXPECT_EQ(dots[7].rect.size(), QSize(10, 10));
    EXPECT_EQ(dots[7].width, 3);
    EXPECT_TRUE(paper.Of(Shape::Ellipse, kHighlightColour).empty());
    EXPECT_EQ(paper.Of(Shape::Rect, kBarColour).front().width, 2);
    EXPECT_EQ(paper.Of(Shape::Rect, kBarColour).front().rect.width(), 6);
    const auto axes = paper.Of(Shape::Line, Qt::black);
    ASSERT_EQ(axes.size(), 3u);
    // Paper keeps the margins of the screen: 60 on the left, 70 on the right and 30 below. So 140
    // + 60 = 200, 4830 - 70 = 4760 and 2200 - 30 = 2170, just as the screen drawing uses 560 - 130
    // and 400 - 30.
    EXPECT_EQ(axes[0].line, QLine(200, 2170, 4760, 2170));
}

TEST_F(StockChartViewTest, PointsAndRowsSelectEachOther) {
    auto view = Open("24");
    view->OnRecord(ChartRecord(24, Table24()).c_str(), 0);
    CStockChartWnd& chart = *view->Chart();
    // The points get their places when drawn.
    chart.grab();
    const int x = chart.m_position[10];
    // A position of 0 means not drawn yet, which is also what a reset restores, so the clicks
    // below would prove nothing with it.
    ASSERT_GT(x, 0);
    // A click 5 pixels right of slot 10's point selects row 24 - 10; 6 pixels right does not.
    view->List()->SetCurrentRow(0);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(x + 6, 20));
    EXPECT_EQ(view->List()->currentIndex().row(), 0);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(x + 5, 20));
    EXPECT_EQ(view->List()->currentIndex().row(), 14);

    // The list's chosen row highlights its slot: "현재" is slot 24; a sort clears every highlight.
    view->List()->m_strSelected = Cp("현재");
    view->WindowProc(WM_COMMAND, ID_STOCK_ROWSELECTED, 0);
    EXPECT_EQ(chart.m_highlight[24], 1);
    view->List()->m_strSelected = view->Dates()[3];
    view->WindowProc(WM_COMMAND, ID_STOCK_ROWSELECTED, 0);
    EXPECT_EQ(chart.m_highlight[3], 1);
    EXPECT_EQ(chart.m_highlight[24], 0);
    view->WindowProc(WM_COMMAND, ID_STOCK_LISTSORTED, 0);
    EXPECT_EQ(std::count(chart.m_highlight.begin(), chart.m_highlight.end(), 1), 0);

    // A reset empties list, header and chart; the placeholders come back.
    view->ResetView();
    EXPECT_EQ(view->List()->RowCount(), 0);
    EXPECT_TRUE(chart.m_bEmpty);
    EXPECT_EQ(chart.m_data.valueLabels[0], "000,000");
    EXPECT_EQ(chart.m_data.dateLabels[4], Cp("현재"));
    EXPECT_EQ(chart.m_position[10], 0);
    EXPECT_TRUE(view->Dates().empty());
    Shot(*view, "stock_chart_24_reset.png");
}

TEST_F(StockChartViewTest, PrintsTextPagesThenTheChartAndSaves) {
    auto view = Open("24");
    view->OnRecord(stocktest::FixtureRecord("chart24").c_str(), 0);
    // The label takes 11 bytes and the first two digits make 13.
    EXPECT_EQ(view->Header()->GetLineText(1).substr(0, 13), Cp("현 재 가 : ") + "62");
    Shot(*view, "stock_chart_24.png");
    {
        platform::PrintRecorder printers({"P"});
        view->PrintScreen("P", "", "", 2);
        ASSERT_EQ(printers.jobs.size(), 2u);
        // 37 lines on one page of 47, then the chart's page.
        ASSERT_EQ(printers.jobs[0].pages.size(), 2u);
        EXPECT_EQ(printers.jobs[0].pages[0].size(), 37u);
        EXPECT_EQ(printers.jobs[0].pages[0][0].text, Cp("[4주간주가와 현재가]"));
        // The chart's page exists but holds no text lines in the recorder, so its labels are
        // checked through the PDF further down.
        EXPECT_TRUE(printers.jobs[0].pages[1].empty());
        // Zero copies start no job and raise no prompt, so the count stays at the two jobs from
        // before.
        view->PrintScreen("P", "", "", 0);
        EXPECT_EQ(printers.jobs.size(), 2u);
        EXPECT_TRUE(prompts.Texts().empty());
    }

    platform::PrintRecorder printers({});
    const std::string pdf = (root.path() / "DOWN" / "chart.pdf").string();
    printers.pdfPrinters.push_back({"PDF", pdf});
    view->PrintScreen("PDF", "", "", 1);
    QProcess tool;
    tool.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    // This also fails when the tool cannot be started, so an absent pdftotext shows up here and
    // not as empty pages.
    ASSERT_TRUE(tool.waitForFinished(30000));
    // pdftotext ends each page with a form feed. Skipping empty parts drops the piece after the
    // last one.
    const QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("10/20")) << pages[0].toStdString();
    const QString chartPage = pages[1];
    for (const char* label : {"(원)", "(주)", "(일)", "현재", "60,000", "64,620", "1,391,931"}) {
        EXPECT_TRUE(chartPage.contains(QString::fromUtf8(label))) << label << "\n" << chartPage.toStdString();
    }

    const std::string path = (root.path() / "DOWN" / "chart.txt").string();
    view->SaveText(path);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    // The file has the same 37 lines as the printed text page; the chart adds none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 37);
    // The line breaks on both sides prove a whole line, with CR LF ends, and not just a matching
    // piece of one.
    EXPECT_NE(text.find("\r\n 10/20      60,000       +0      1,000,000\r\n"), std::string::npos);
}

class StockDisclosureViewTest : public StockCtrlTest {
protected:
    std::unique_ptr<CStockDisclosureView> Open(const char* screen) {
        Create(screen);
        auto view = std::make_unique<CStockDisclosureView>(Ctrl(), nullptr);
        view->resize(600, 400);
        view->show();
        // The reset leaves the paging command at ID_STOCK_NEXTLIST and the list key at "0000", so
        // the first records fed are taken as titles. The text page is set by hand afterwards.
        view->ResetView();
        Ctrl().Paging().textPage = 1;
        return view;
    }
    void Feed(CStockDisclosureView& view, const char* name) {
        view.OnRecord(stocktest::FixtureRecord(name).c_str(), 0);
    }
    // The pane holds Unicode, the expected texts are CP949, so the pane's text is converted before
    // it is compared.
    static std::string PaneText(CStockDisclosureView& view) {
        return platform::ToCp949(view.Pane()->toPlainText());
    }
    // x is fixed because the splitter moves only up and down. Qt's convention is kept: a move
    // names no button of its own but reports the held ones, and a release reports none held.
    // sendEvent returns after the widget has handled the event, so the caller can check at once.
    static void Mouse(QWidget& widget, QEvent::Type type, int y, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(10, y), QPointF(10, y),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
};

TEST_F(StockDisclosureViewTest, TitlesAccumulateAndATitleOpensItsText) {
    auto view = Open("73");
    CStockListCtrl& list = *view->List();
    Feed(*view, "disc73-titles1");
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_FALSE(Ctrl().Paging().endOfData);
    EXPECT_EQ(Ctrl().Paging().page, 2);
    Feed(*view, "disc73-titles2");
    ASSERT_EQ(list.RowCount(), 3);
    // The first row of the second page is selected.
    EXPECT_EQ(list.currentIndex().row(), 2);
    EXPECT_EQ(list.GetCellText(2, 2), Cp("자기주식 취득"));
    // After the last page the next page to ask for goes back to 1, and endOfData tells that
    // nothing more is due.
    EXPECT_EQ(Ctrl().Paging().page, 1);
    EXPECT_TRUE(Ctrl().Paging().endOfData);

    // Enter on row 0 opens it: the pane empties, its number becomes the list key, text is due.
    list.SetCurrentRow(0);
    view->WindowProc(WM_COMMAND, ID_STOCK_ROWOPEN, 0);
    EXPECT_EQ(Ctrl().Selections().listKey, "0101");
    EXPECT_EQ(Ctrl().Paging().lastPagingCommand, ID_STOCK_NEXTPAGE);
    Feed(*view, "disc73-text1");
    EXPECT_EQ(Ctrl().Paging().textPage, 2);
    EXPECT_FALSE(Ctrl().Paging().endOfText);
    Feed(*view, "disc73-text2");
    // The second text page is added below the first, and the list keeps its three titles while
    // texts arrive.
    EXPECT_EQ(PaneText(*view),
              Cp("날 짜 : 1998/10/21\n제 목 : 유상증자 결정\n\n\n유상증자를 결정함\n배정 기준일 11월 5일\n"
                 "발행 주식 100만주\n"));
    EXPECT_EQ(list.RowCount(), 3);
    Shot(*view, "stock_disclosure_73.png");

    const std::string path = (root.path() / "DOWN" / "disclosure.txt").string();
    view->SaveText(path);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    // 3 titles, 8 pane lines (the last one empty) and 8 more lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 8 + 8);
    EXPECT_NE(text.find("\r\n0101 1998/10/21 " + Cp("유상증자 결정")), std::string::npos);

    // Asking for the next titles empties the pane.
    view->ClearText();
    EXPECT_EQ(PaneText(*view), "");
    EXPECT_EQ(Ctrl().Paging().textPage, 1);
    view->ResetView();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(Ctrl().Paging().lastPagingCommand, ID_STOCK_NEXTLIST);
    EXPECT_EQ(Ctrl().Selections().listKey, "0000");
}

TEST_F(StockDisclosureViewTest, SplitterReturnsToTheMiddleNearTheEdgesAndKeepsItsPlace) {
    auto view = Open("74");
    const int h = view->Header()->height();
    // The middle is that of the area below the header, not of the whole view.
    const int middle = (400 - h) / 2 + h;
    EXPECT_EQ(view->SplitterY(), middle);
    // A release up to 20 pixels below the header, or in the last 10 pixels of the view, sends the
    // bar to the middle. With height 400, 390 returns and 389 stays. Each limit is tested on both
    // sides.
    struct Case {
        int release;
        int height;
        int expected;
    } cases[] = {
        {h + 20, 400, middle}, {h + 21, 400, h + 21}, {390, 400, middle}, {389, 400, 389}, {300, 500, 300},
    };
    for (const auto& c : cases) {
        view->resize(600, c.height);
        // The press uses the bar's present place, since each case starts where the one before left
        // it.
        Mouse(*view, QEvent::MouseButtonPress, view->SplitterY(), Qt::LeftButton);
        ASSERT_TRUE(view->Dragging());
        Mouse(*view, QEvent::MouseMove, c.release, Qt::LeftButton);
        Mouse(*view, QEvent::MouseButtonRelease, c.release, Qt::NoButton);
        EXPECT_FALSE(view->Dragging());
        EXPECT_EQ(view->SplitterY(), c.expected) << c.release;
        // The pane begins 3 pixels below the splitter's y, so it must move along with the bar.
        EXPECT_EQ(view->Pane()->y(), c.expected + 3) << c.release;
    }
    // Resizing keeps the chosen place; a press outside the bar does not drag.
    view->resize(600, 450);
    EXPECT_EQ(view->SplitterY(), 300);
    Mouse(*view, QEvent::MouseButtonPress, 100, Qt::LeftButton);
    EXPECT_FALSE(view->Dragging());
}

class StockQuoteScreensViewTest : public StockCtrlTest {
protected:
    std::unique_ptr<CStockQuoteView> Open(const char* screen) {
        Create(screen);
        auto view = std::make_unique<CStockQuoteView>(Ctrl(), nullptr);
        view->resize(700, 420);
        view->show();
        view->ResetView();
        Ctrl().Paging().page = 1;
        return view;
    }
};

TEST_F(StockQuoteScreensViewTest, IndexScreenPrintsTwoPagesOfFortyFive) {
    auto view = Open("29");
    for (char more : {'1', '0'}) {
        // The count and the rows are parted by "_", the cells inside a row by "$". The loop sends
        // 40 rows twice, first with more to come and then as the last, and each list must end with
        // 40, not 80.
        std::string table = "40_";
        for (int i = 0; i < 40; ++i) {
            table += "09:" + std::to_string(10 + i) + "$400.5$+1$10_";
        }
        view->OnRecord(
            stocktest::Record("S-T29", stocktest::ScreenBody(more, "", table + "|5_1$1|2_1$1|")).c_str(), 0);
    }
    ASSERT_EQ(view->LeftList()->RowCount(), 40);
    ASSERT_EQ(view->RightList()->RowCount(), 40);
    EXPECT_TRUE(view->LeftList()->m_bHighlight);
    Shot(*view, "stock_view_a_29.png");
    platform::PrintRecorder printers({"P"});
    view->PrintScreen("P", "", "", 2);
    ASSERT_EQ(printers.jobs.size(), 2u);
    for (const auto& job : printers.jobs) {
        ASSERT_EQ(job.pages.size(), 2u);
        // Each copy is a job of its own with two full pages, 90 lines together, and the closing
        // rule is the very last line.
        EXPECT_EQ(job.pages[0].size(), 45u);
        EXPECT_EQ(job.pages[1].size(), 45u);
        EXPECT_EQ(job.pages[0][0].text, Cp("[종합주가지수]"));
        EXPECT_EQ(job.pages[1][44].text, Repeat("─", 41));
    }
}

TEST_F(StockQuoteScreensViewTest, CurrentPriceSavesTheExpectedFile) {
    auto view = Open("21");
    view->OnRecord(stocktest::FixtureRecord("quote21").c_str(), 0);
    ASSERT_EQ(view->LeftList()->RowCount(), 7);
    Shot(*view, "stock_view_a_21.png");
    const std::string path = (root.path() / "DOWN" / "quote21.txt").string();
    view->SaveText(path);
    std::string text;
    std::string expected;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    ASSERT_TRUE(
        platform::ReadWholeFile(lumo::test::SourcePath("tests/fixtures/stock/saved/quote21.utf8"), expected));
    // The expected file is stored as UTF-8, so the saved CP949 text is converted back. The
    // comparison covers the whole text, spaces and line ends included.
    EXPECT_EQ(platform::Cp949ToUtf8(text), expected);
}

} // namespace
