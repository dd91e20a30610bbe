// bars_test.cpp: the band bar (its styles, its fixed layout and the one WM_SIZE a height change
// posts, which makes the frame give the view less room), the status bar's panes with the progress
// control over the port pane, and the control host bars' inner layout.
#include "app_fixture.h"

#include "client/shell/coolbar.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/window_styles.h"

#include <QFrame>
#include <QProgressBar>
#include <gmock/gmock.h>

namespace {

// A window that records the messages it receives.
class Host : public QWidget, public MessageWindow {
public:
    // Keeps the message and answers 0 without passing it on, so a test sees what was sent to the
    // parent, in order of arrival.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        received.push_back({msg, wParam, lParam});
        return 0;
    }
    struct Message {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> received;
};

class TestBar : public CCoolBar {
public:
    // Has to be set before Create(), which calls CreateBands(): 0 lets the creation succeed, -1
    // makes Create() return false.
    int result = 0;
    // As a member it is destroyed before the base part of the bar, and a dying QWidget leaves its
    // parent, so the bar does not delete it a second time.
    QWidget child;

protected:
    int CreateBands() override {
        REBARBANDINFO band;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_STYLE;
        band.fStyle = RBBS_NOVERT;
        band.hwndChild = &child;
        band.cyMinChild = 20;
        band.wID = 1111;
        InsertBand(-1, band);
        return result;
    }
};

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | RBS_VARHEIGHT | RBS_BANDBORDERS;

// Makes a band without a child window. The mask names the fields that count, so a caller that adds
// a child, a text or a width has to add the matching RBBIM bit too.
REBARBANDINFO Band(UINT id, UINT height, UINT style) {
    REBARBANDINFO band;
    band.fMask = RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_STYLE;
    band.wID = id;
    band.cyMinChild = height;
    band.fStyle = style;
    return band;
}

} // namespace

TEST(CoolBar, KeepsItsBarStyleAndHidesInPlaceOnlyAsTheStandardToolBar) {
    Host host;
    TestBar standard;
    // AFX_IDW_TOOLBAR is 59392. The bar created under it gains CBRS_HIDE_INPLACE, while the one
    // with id 100 below keeps 0x2000 unchanged. The id also becomes the object name, as decimal
    // text.
    ASSERT_TRUE(standard.Create(&host, kStyle, 0x2000, AFX_IDW_TOOLBAR));
    EXPECT_EQ(standard.GetBarStyle(), 0x2000u | CBRS_HIDE_INPLACE);
    EXPECT_EQ(standard.GetControlStyle() & (CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN),
              CCS_NODIVIDER | CCS_NOPARENTALIGN);
    EXPECT_EQ(standard.objectName(), "59392");

    TestBar other;
    ASSERT_TRUE(other.Create(&host, kStyle | CCS_NORESIZE, 0x2000, 100));
    EXPECT_EQ(other.GetBarStyle(), 0x2000u);
    EXPECT_EQ(other.GetControlStyle() & CCS_NORESIZE, 0u);

    TestBar failing;
    failing.result = -1;
    EXPECT_FALSE(failing.Create(&host, kStyle, 0, 101));
}

TEST(CoolBar, FixedLayoutStretchesAlongTheAskedSideOnly) {
    Host host;
    TestBar bar;
    ASSERT_TRUE(bar.Create(&host, kStyle, 0, 100));
    bar.resize(300, bar.height());
    const int h = bar.height();
    // The first argument asks for stretching, the second for the horizontal direction. The
    // stretched side comes back as 0x7FFF and the other keeps the bar's present size, so a bar 300
    // wide gives 32767 x h or 300 x 32767.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), QSize(0x7FFF, h));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE), QSize(300, 0x7FFF));
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), QSize(300, h));
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_STRETCH | LM_HORZ), QSize(0x7FFF, h));
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ), QSize(300, h));
}

TEST(CoolBar, AHeightChangePostsOneSizeMessageToTheParent) {
    Host host;
    host.resize(500, 400);
    TestBar bar;
    ASSERT_TRUE(bar.Create(&host, kStyle, 0, 100));
    bar.resize(500, bar.height());
    // The size message is posted, not sent, so it arrives only when the events run. What creation
    // and the first resize posted is delivered here and then thrown away.
    DrainEvents();
    host.received.clear();

    const int before = bar.height();
    bar.InsertBand(-1, Band(1113, 30, RBBS_BREAK));
    EXPECT_EQ(bar.GetRowCount(), 2);
    EXPECT_EQ(bar.height(), before + bar.GetRowHeight(1) + 2);
    DrainEvents();
    ASSERT_EQ(host.received.size(), 1u);
    EXPECT_EQ(host.received[0].msg, WM_SIZE);
    EXPECT_EQ(host.received[0].wParam, SIZE_RESTORED);
    // lParam carries the size of the host, 500 x 400, not that of the bar.
    EXPECT_EQ(LOWORD(host.received[0].lParam), 500);
    EXPECT_EQ(HIWORD(host.received[0].lParam), 400);

    host.received.clear();
    bar.InsertBand(-1, Band(1114, 10, 0)); // joins the second row without making it higher
    DrainEvents();
    EXPECT_TRUE(host.received.empty());
    EXPECT_EQ(bar.GetRect(2).top(), bar.GetRect(1).top());
    // QRect::right() is the last pixel inside. The last pixel of a bar 500 wide is 499, so 498
    // leaves one pixel for the border.
    EXPECT_EQ(bar.GetRect(2).right(), 500 - 2) << "the last band of a row takes the rest";
}

TEST(ReBarCtrl, KeepsBandRecordsAndLaysOutRows) {
    QWidget parent;
    // isVisible() is false for a child of a hidden parent, so without this the checks for hidden
    // children below would pass whatever the control did.
    parent.show();
    CReBarCtrl bands(&parent);
    bands.SetControlStyle(WS_BORDER | RBS_VARHEIGHT);
    bands.resize(400, bands.height());
    // Declared after the control that becomes their parent, so they are destroyed first; in the
    // other order the control would delete widgets that live on the stack.
    QWidget first;
    QWidget second;

    REBARBANDINFO info = Band(1111, 30, RBBS_NOVERT);
    info.fMask |= RBBIM_CHILD | RBBIM_TEXT | RBBIM_SIZE;
    info.hwndChild = &first;
    info.lpText = "GO:";
    info.cx = 120;
    ASSERT_TRUE(bands.InsertBand(-1, info));
    REBARBANDINFO next = Band(1113, 20, RBBS_BREAK);
    next.fMask |= RBBIM_CHILD;
    next.hwndChild = &second;
    ASSERT_TRUE(bands.InsertBand(0, next)); // before the first: it starts the only row it is in
    EXPECT_FALSE(bands.InsertBand(5, next));
    EXPECT_EQ(bands.IdToIndex(1111), 1);
    EXPECT_EQ(bands.IdToIndex(4242), -1);
    EXPECT_EQ(bands.GetRowCount(), 1);
    // Both bands share the row and the higher one decides: 30 for its child plus 2 makes 32.
    EXPECT_EQ(bands.GetRowHeight(0), 32);
    EXPECT_EQ(first.parentWidget(), &bands);
    EXPECT_EQ(first.height(), 30);

    REBARBANDINFO read;
    read.fMask = RBBIM_STYLE | RBBIM_SIZE | RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_TEXT;
    ASSERT_TRUE(bands.GetBandInfo(1, read));
    EXPECT_EQ(read.fStyle, RBBS_NOVERT);
    EXPECT_EQ(read.cx, 120u);
    EXPECT_EQ(read.cyMinChild, 30u);
    EXPECT_EQ(read.lpText, "GO:");
    EXPECT_EQ(read.hwndChild, &first);

    // The mask holds the style alone, so the band's id, text and child height stay as they are and
    // its row is still 32 high.
    REBARBANDINFO breakRow;
    breakRow.fMask = RBBIM_STYLE;
    breakRow.fStyle = RBBS_BREAK;
    ASSERT_TRUE(bands.SetBandInfo(1, breakRow));
    EXPECT_EQ(bands.GetRowCount(), 2);
    EXPECT_EQ(bands.GetRowHeight(1), 32);
    // 2 for the border, 20 + 2 for the first row and 30 + 2 for the second make 56. The rows have
    // no gap, as this control lacks RBS_BANDBORDERS.
    EXPECT_EQ(bands.height(), 2 + 22 + 32);

    bands.SetControlStyle(WS_BORDER); // rows as high as the highest
    EXPECT_EQ(bands.GetRowHeight(0), 32);

    // With band 0 hidden, band 1 is the first one visible and its RBBS_BREAK opens no further row.
    breakRow.fStyle = RBBS_HIDDEN;
    bands.SetBandInfo(0, breakRow);
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(bands.GetRect(0).isEmpty());
    EXPECT_EQ(bands.GetRowCount(), 1);

    ASSERT_TRUE(bands.DeleteBand(1));
    EXPECT_FALSE(first.isVisible()) << "a deleted band's child is hidden, not destroyed";
    // The hidden band still counts. Index 1 is now past the end, so deleting it again is refused.
    EXPECT_EQ(bands.GetBandCount(), 1);
    EXPECT_FALSE(bands.DeleteBand(1));
}

TEST_F(AppTest, ANewBandRowTakesItsHeightFromTheView) {
    CLumoApp& app = Start();
    CMainFrame* frame = app.GetMainFrame();
    frame->GetToolBar().RemoveAllBands();
    DrainEvents();
    const QSize outer = frame->size();
    const QRect view = frame->GetActiveView()->geometry();

    CToolBarContainer& bar = frame->GetToolBar();
    bar.InsertBand(-1, Band(1111, 40, 0));
    DrainEvents();
    const int firstRow = bar.GetRowHeight(0);
    EXPECT_EQ(frame->GetActiveView()->geometry().height(), view.height() - firstRow);

    bar.InsertBand(-1, Band(1113, 24, RBBS_BREAK));
    DrainEvents();
    EXPECT_EQ(frame->size(), outer) << "the frame keeps its outer size";
    EXPECT_EQ(frame->GetActiveView()->geometry().top(), bar.geometry().bottom() + 1);
    // The first row cost the view just its own height; the second costs 2 pixels more for the gap
    // between the rows.
    EXPECT_EQ(frame->GetActiveView()->geometry().height(),
              view.height() - firstRow - bar.GetRowHeight(1) - 2);
}

TEST_F(AppTest, ProgressControlStaysOverThePortPaneWhileTheFrameResizes) {
    CLumoApp& app = Start();
    CMainFrame* frame = app.GetMainFrame();
    CStatusBar& status = frame->GetStatusBar();
    for (const QSize size : {QSize(700, 500), QSize(1000, 300)}) {
        frame->resize(size);
        DrainEvents();
        EXPECT_EQ(frame->GetProgressCtrl()->geometry(),
                  status.GetItemRect(status.CommandToIndex(ID_INDICATOR_PORT)))
            << size.width();
        // Pixels width - 2 and width - 1 stay free to the right of the last pane.
        EXPECT_EQ(status.GetItemRect(4).right(), status.width() - 3) << "the panes end at the right";
    }
    EXPECT_FALSE(frame->GetProgressCtrl()->isVisible());
}

TEST(StatusBar, RefusesAnIndicatorWithoutItsString) {
    CStatusBar status;
    const UINT ids[] = {ID_SEPARATOR, 4242};
    EXPECT_FALSE(status.SetIndicators(ids, 2));
}

TEST(ControlHostBar, PlacesTheHostedControlInsideItsFrame) {
    struct Case {
        DWORD alignment;
        QSize size;
        QRect frame;
        QRect edge;
        QRect control;
    };
    const Case cases[] = {
        {CBRS_LEFT, QSize(150, 300), QRect(3, 3, 138, 294), QRect(144, 0, 2, 300), QRect(4, 4, 136, 292)},
        {CBRS_BOTTOM, QSize(400, 52), QRect(3, 9, 394, 40), QRect(0, 4, 400, 2), QRect(4, 10, 392, 38)},
        {CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, QSize(400, 52), QRect(3, 3, 394, 40), QRect(0, 46, 400, 2),
         QRect(4, 4, 392, 38)},
        {CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, QSize(150, 300), QRect(9, 3, 138, 294), QRect(4, 0, 2, 300),
         QRect(10, 4, 136, 292)},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.show();
        CControlHostBar bar;
        ASSERT_TRUE(bar.Create(&parent, IDD_CONTROLHOSTBAR, c.alignment, ID_ADVERTISEBAR));
        QWidget control(&bar);
        // No pointer is handed over: the control is a child of the bar that carries its id as
        // object name, and SetControlId() gets the same id.
        control.setObjectName(QString::number(IDC_ADVERTISE));
        bar.SetControlId(IDC_ADVERTISE);
        bar.resize(c.size);
        // For the left bar, 150 wide, the frame covers 3 to 140, the edge 144 and 145, and 4
        // pixels stay free. The control is the frame less one pixel on each side, so 138 x 294
        // becomes 136 x 292.
        EXPECT_EQ(bar.findChild<QFrame*>("1005")->geometry(), c.frame) << c.alignment;
        EXPECT_EQ(bar.findChild<QFrame*>("1004")->geometry(), c.edge) << c.alignment;
        EXPECT_EQ(control.geometry(), c.control) << c.alignment;
    }
}
