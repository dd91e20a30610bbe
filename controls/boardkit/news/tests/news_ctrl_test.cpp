// news_ctrl_test.cpp: the news control (the real BOARDKIT.OCX) in the recording service host,
// offscreen: the list height from the profile, the splitter and its stored height, the automatic
// refresh on the test clock with its dialog, and copy of rows and the text's selection.
#include "controls/boardkit/news/newsctrl.h"
#include "controls/boardkit/news/refreshintervaldlg.h"
#include "controls/boardkit/tests/hosted_list_fixture.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/clipboard/clipboard.h"
#include "platform/core/clock.h"

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NewsTest : public listtest::HostedListTest {
protected:
    boardkit::ListClass Class() const override { return boardkit::ListClass::News; }

    CNewsCtrl* News() const { return static_cast<CNewsCtrl*>(host_->Control()); }

    void OpenNews() {
        // The layout follows the control's size, which a hidden host never gives it.
        host_->show();
        Open(29);
        EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
        Deliver('L', listtest::Header());
        Deliver('L', listtest::RowRecords(30, 1));
        TakeRequests();
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, News()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(News(), &event);
    }

    // The refresh dialog answered with the typed minutes.
    void SetRefresh(const QString& minutes) {
        Answer([minutes](QWidget* d) {
            d->findChild<QLineEdit*>("212")->setText(minutes);
            Press(d, 1);
        });
        News()->PostMessage(WM_COMMAND, 160, 0);
        PumpFor(120);
    }
};

TEST_F(NewsTest, ListTextAndToolBarShareTheControlAndTheTextStaysShown) {
    host_->profile[{"List Height", "List Control"}] = "150";
    OpenNews();
    EXPECT_EQ(News()->ListHeight(), 150);
    EXPECT_EQ(News()->ReportList()->geometry().height(), 147);
    ASSERT_NE(News()->TextPane(), nullptr);
    EXPECT_FALSE(News()->TextPane()->isHidden());
    EXPECT_EQ(News()->TextPane()->geometry().top(), 149);
    EXPECT_EQ(News()->TextToolbar(), nullptr);
    // The next-picture and save-picture buttons are hidden.
    EXPECT_FALSE(News()->ListToolbar()->findChild<QAction*>("154")->isVisible());
    EXPECT_FALSE(News()->ListToolbar()->findChild<QAction*>("162")->isVisible());
    EXPECT_TRUE(News()->ListToolbar()->findChild<QAction*>("153")->isVisible());
    EXPECT_THAT(prompts_->Texts(), IsEmpty());
    News()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/news_service.png"));
}

TEST_F(NewsTest, AStoredHeightThatDoesNotFitShowsTheListAtHalfTheRoom) {
    host_->profile[{"List Height", "List Control"}] = "900";
    OpenNews();
    const int toolbar = News()->ListToolbar()->geometry().height();
    EXPECT_EQ(News()->ListHeight(), (400 - toolbar) / 2);
}

TEST_F(NewsTest, TheSplitterMovesWithinItsBoundsAndKeepsTheHeight) {
    OpenNews();
    const QRect band = News()->Band();
    ASSERT_FALSE(band.isEmpty());
    Mouse(QEvent::MouseButtonPress, band.center(), Qt::LeftButton);
    // Too near the top: the band stays where it was.
    Mouse(QEvent::MouseMove, QPoint(10, 20), Qt::LeftButton);
    EXPECT_EQ(News()->Band().top(), band.top());
    Mouse(QEvent::MouseMove, QPoint(10, 100), Qt::LeftButton);
    EXPECT_EQ(News()->Band().top(), 100);
    Mouse(QEvent::MouseButtonRelease, QPoint(10, 100), Qt::NoButton);
    EXPECT_EQ(News()->ListHeight(), 104);
    EXPECT_EQ((host_->profile[{"List Height", "List Control"}]), "104");
    EXPECT_EQ(News()->ReportList()->geometry().height(), 101);
}

TEST_F(NewsTest, TheRefreshAsksForTheFirstPageEveryIntervalUpToAnHour) {
    platform::TestClock clock;
    OpenNews();
    std::string spin;
    Answer([&](QWidget* d) {
        auto* spinner = d->findChild<QSpinBox*>("217");
        EXPECT_EQ(spinner->value(), 0);
        spinner->setValue(10);
        spinner->stepBy(100);
        spin = d->findChild<QLineEdit*>("212")->text().toStdString();
        d->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/news_refresh_dialog.png"));
        Press(d, 2);
    });
    News()->PostMessage(WM_COMMAND, 160, 0);
    PumpFor(120);
    EXPECT_EQ(spin, "60");
    EXPECT_EQ(News()->RefreshMinutes(), 0u);

    SetRefresh("10");
    EXPECT_EQ(News()->RefreshMinutes(), 10u);
    clock.Advance(9 * 60000);
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    clock.Advance(60000);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|1 |0|30|"));

    SetRefresh("61");
    EXPECT_EQ(News()->RefreshMinutes(), 60u);
    clock.Advance(59 * 60000);
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    clock.Advance(60000);
    Pump();
    EXPECT_EQ(TakeRequests().size(), 1u);

    SetRefresh("0");
    EXPECT_EQ(News()->RefreshMinutes(), 0u);
    clock.Advance(120 * 60000);
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(NewsTest, CopyTakesTheSelectedRowsThenTheTextsSelection) {
    OpenNews();
    Select({0, 2});
    host_->Call(11);
    CSortListCtrl* list = News()->ReportList();
    const std::string rows = list->GetRowText(0, FALSE) + "\r\n" + list->GetRowText(2, FALSE) + "\r\n";
    EXPECT_EQ(platform::GetClipboardCp949(), rows);

    News()->TextPane()->setPlainText("first line\nsecond line");
    QTextCursor cursor = News()->TextPane()->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    News()->TextPane()->setTextCursor(cursor);
    host_->Call(11);
    EXPECT_EQ(platform::GetClipboardCp949(), rows + "line\r\nsecond");
}

} // namespace
