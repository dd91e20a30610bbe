// title_tip_test.cpp: the title tip over a cell that its column cuts: where it appears and in which
// colours, and how leaving it, a key or a click hands the event back to the list.
#include "client/shell/settings/list_ctrl_ex.h"
#include "client/shell/settings/tests/settings_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr char kLong[] = "a text much wider than its narrow column";

// Counts the mouse moves that reach a widget.
class MoveCounter : public QObject {
public:
    int moves = 0;
    QPoint last;

protected:
    // Returning false passes every event on, so counting does not change what the list receives.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            ++moves;
            last = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
        return false;
    }
};

class TitleTipTest : public ::testing::Test {
protected:
    // The cells are set up as cases: in row 0 the long text is cut by the 50-pixel column and
    // "fits" has 300 pixels; in row 1 "short" stands in the narrow column. The filter sits on the
    // viewport, where the list gets its mouse moves.
    void SetUp() override {
        window_.resize(400, 200);
        list_ = CListCtrlEx::Create(0, QRect(0, 0, 400, 200), &window_, 1000);
        list_->InsertColumn(0, "Name", LVCFMT_LEFT, 50);
        list_->InsertColumn(1, "Note", LVCFMT_LEFT, 300);
        list_->InsertItem(0, kLong);
        list_->SetItemText(0, 1, "fits");
        list_->InsertItem(1, "short");
        list_->SetItemText(1, 1, kLong);
        ASSERT_TRUE(ShowActive(window_));
        list_->setFocus();
        list_->viewport()->installEventFilter(&moves_);
    }
    // A visible tip holds the mouse grab, so it is hidden after each test to keep the grab out of
    // the next one.
    void TearDown() override { tip().Hide(); }

    CTitleTip& tip() { return list_->GetTitleTip(); }

    // Sends the move straight to the viewport without touching the real pointer. sendEvent returns
    // after delivery, so a test can look at the tip at once.
    void MoveOverList(const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, list_->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list_->viewport(), &move);
    }

    QPoint CellCenter(int item, int col) const { return list_->GetCellRect(item, col).center(); }

    QWidget window_;
    CListCtrlEx* list_ = nullptr;
    MoveCounter moves_;
};

} // namespace

TEST_F(TitleTipTest, NarrowCellShowsItsWholeTextOverTheCell) {
    MoveOverList(CellCenter(0, 0));
    ASSERT_TRUE(tip().isVisible());
    EXPECT_EQ(tip().Text(), QString(kLong));
    // With the mouse grabbed the tip also receives moves outside its own area, which is how it can
    // notice being left.
    EXPECT_EQ(QWidget::mouseGrabber(), &tip());

    // The first column's cell reaches 2 pixels further left and 1 higher; the text starts 5 in.
    const QRect cell = list_->GetCellRect(0, 0);
    const QPoint origin = list_->viewport()->mapToGlobal(QPoint(cell.left() - 2, cell.top() - 1));
    // The tip is sized by the text, not by the column: a text 200 pixels wide gives a width of 202
    // plus the two margins.
    const int textWidth = QFontMetrics(list_->font()).horizontalAdvance(QString(kLong));
    EXPECT_EQ(tip().geometry(), QRect(origin.x() + 5 - CTitleTip::kMargin, origin.y(),
                                      textWidth + 2 * CTitleTip::kMargin + 2, cell.height() + 1));
    // The hot rectangle is the cell as seen from the text's start. For the 50-pixel column it
    // begins at -5 and is 52 wide, so it ends well before the tip's right edge.
    EXPECT_EQ(tip().HotRect(), QRect(-5, 0, cell.width() + 2, cell.height() + 1));

    // Unselected: the list's own colours, drawn on an opaque background.
    const QImage shot = tip().grab().toImage();
    // The pixel is taken near the right edge and close to the top, away from the text, so it shows
    // plain background.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, 2), list_->GetTextBkColor());
}

TEST_F(TitleTipTest, SelectedRowTipTakesTheHighlightColours) {
    // The row is selected before the move, so the tip comes up over a row that is already
    // highlighted.
    list_->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    MoveOverList(CellCenter(0, 0));
    ASSERT_TRUE(tip().isVisible());
    const QImage shot = tip().grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, 2),
              list_->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(TitleTipTest, TextThatFitsShowsNoTip) {
    MoveOverList(CellCenter(0, 1));
    EXPECT_FALSE(tip().isVisible());
    MoveOverList(CellCenter(1, 0));
    EXPECT_FALSE(tip().isVisible());
}

TEST_F(TitleTipTest, LeavingTheTipHidesItAndTheListGetsTheMove) {
    MoveOverList(CellCenter(0, 0));
    ASSERT_TRUE(tip().isVisible());
    // Counted only now, because the move that raised the tip went through the same filter.
    const int before = moves_.moves;

    // Inside the hot rectangle the tip stays.
    QMouseEvent inside(QEvent::MouseMove, QPointF(10, 3), tip().mapToGlobal(QPointF(10, 3)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&tip(), &inside);
    EXPECT_TRUE(tip().isVisible());

    const QPoint target = CellCenter(1, 1);
    const QPoint global = list_->viewport()->mapToGlobal(target);
    // The event carries the target both in the tip's own coordinates and in global ones, as a real
    // move under a mouse grab would.
    QMouseEvent out(QEvent::MouseMove, tip().mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&tip(), &out);
    EXPECT_FALSE(tip().isVisible());
    EXPECT_NE(QWidget::mouseGrabber(), &tip());
    // Events are run before counting, so a move handed on through the queue is included. Exactly
    // one more is expected: none lost and none doubled.
    QApplication::processEvents();
    EXPECT_EQ(moves_.moves, before + 1);
    EXPECT_EQ(moves_.last, target);
}

TEST_F(TitleTipTest, KeyOnTheTipHidesItAndReachesTheList) {
    MoveOverList(CellCenter(0, 0));
    ASSERT_TRUE(tip().isVisible());
    // Without a focused row this is -1, and Down then leads to row 0, so the check for focused + 1
    // holds either way.
    const int focused = list_->GetNextItem(-1, LVNI_FOCUSED);
    QSignalSpy notified(list_, &CListCtrlEx::OwnerNotify);
    QTest::keyClick(&tip(), Qt::Key_Down);
    EXPECT_FALSE(tip().isVisible());
    QApplication::processEvents();
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(list_->GetNextItem(-1, LVNI_FOCUSED), focused + 1);
}

TEST_F(TitleTipTest, ClickOnTheTipSelectsTheRowBeneath) {
    MoveOverList(CellCenter(0, 0));
    ASSERT_TRUE(tip().isVisible());
    QSignalSpy notified(list_, &CListCtrlEx::OwnerNotify);
    // Press and release both go to the tip, yet the row beneath is selected and the owner hears of
    // one click, not two.
    QTest::mouseClick(&tip(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 4));
    EXPECT_EQ(list_->GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(notified.count(), 1);
}
