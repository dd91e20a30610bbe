// news_ctrl_test.cpp: the news control (the real BOARDKIT.OCX) in the recording service host,
// offscreen: the list height from the profile, the splitter and its stored height, an article's
// picture beside its text (arriving from the host, or offered by the picture buttons), a bundle of
// articles, the automatic refresh on the test clock with its dialog, and copy of rows and the
// text's selection.
#include "controls/boardkit/news/newsctrl.h"
#include "controls/boardkit/news/refreshintervaldlg.h"
#include "controls/boardkit/tests/hosted_list_fixture.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/clipboard/clipboard.h"
#include "platform/core/clock.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <filesystem>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using listtest::Rec;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr QRgb kFrameGrey = 0x808080;
constexpr QRgb kFrameWhite = 0xFFFFFF;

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

    // The row's article: opened, its item information (picture count and sizes) and its text.
    void ReadArticle(int row, const std::string& information) {
        Select({row});
        News()->OnListOpen();
        Deliver('P', Rec(information));
        Deliver('O', "Head\r\n&#/~$};&\r\nfirst line\r\n", 'G');
    }

    // A picture file of the size written by the driver into the stream folder, whole.
    void PictureArrives(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(qRgb(30, 120, 200));
        const fs::path file = temp_.path() / "stream.jpg";
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "JPG"));
        Deliver('N', Rec("A|" + file.string() + "|1234|"));
        Deliver('N', Rec("B|" + file.string() + "|1234|"));
    }

    // The control as painted, without alpha.
    QRgb PixelAt(const QImage& image, int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }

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

// Pictures loaded at once: the first is asked for when the text is complete and, once arrived,
// stands left of the text at its size inside a sunken frame two pixels wide. Further pictures are
// asked for the article being read, not for a row selected meanwhile.
TEST_F(NewsTest, AnArticlesPictureStandsLeftOfTheTextInASunkenFrame) {
    host_->profile[{"ImageRequestOption", "AutomaticRequest"}] = "TRUE";
    OpenNews();
    ReadArticle(1, "Y|2|60 40|100 80|");
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|IMG|1|29|", "U:RET|OK|1|29|", "U:RET|NEXT|29|2|"));
    PictureArrives(100, 80);
    ASSERT_NE(News()->PictureWindow(), nullptr);
    EXPECT_FALSE(News()->IsPictureLoading());
    EXPECT_TRUE(News()->IsPictureShown());
    const QRect pane(6, 165, 100, 80);
    EXPECT_EQ(News()->PictureRect(), pane);
    EXPECT_EQ(News()->PictureWindow()->geometry(), pane);
    EXPECT_EQ(News()->TextPane()->geometry().left(), 109);
    EXPECT_TRUE(News()->ReportList()->isVisible());

    const QImage shown = News()->grab().toImage();
    shown.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/news_picture.png"));
    // The frame's two pixels on each side: dark above and left, light below and right.
    for (const auto& [x, y] : {std::pair{50, 163}, {50, 164}, {4, 200}, {5, 200}}) {
        EXPECT_EQ(PixelAt(shown, x, y), kFrameGrey) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{50, 245}, {50, 246}, {106, 200}, {107, 200}}) {
        EXPECT_EQ(PixelAt(shown, x, y), kFrameWhite) << x << "," << y;
    }
    EXPECT_NE(PixelAt(shown, 3, 200), kFrameGrey);
    EXPECT_NE(PixelAt(shown, 50, 247), kFrameWhite);

    Select({5});
    News()->NextPicture();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|29|1|"));
}

// The split right of the picture drags as the list base's: narrower than the picture, the pane
// keeps room for both scroll bars and stays so through later layouts; the next article starts at
// full width again.
TEST_F(NewsTest, DraggingThePictureSplitNarrowsThePane) {
    host_->profile[{"ImageRequestOption", "AutomaticRequest"}] = "TRUE";
    OpenNews();
    ReadArticle(1, "Y|1|100 80|");
    PictureArrives(100, 80);
    ASSERT_EQ(News()->PictureRect(), QRect(6, 165, 100, 80));
    const int scrollBar = News()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Mouse(QEvent::MouseButtonPress, QPoint(107, 200), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(60, 200), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(60, 200), Qt::NoButton);
    EXPECT_EQ(News()->PictureRect(), QRect(6, 165, 54 + scrollBar, 80 + scrollBar));
    EXPECT_EQ(News()->TextPane()->geometry().left(), 63 + scrollBar);
    // Later layouts (a resize, a repaint of the article) leave the split where it was let go.
    for (int i = 0; i < 3; ++i) {
        News()->Relayout();
    }
    EXPECT_EQ(News()->PictureRect(), QRect(6, 165, 54 + scrollBar, 80 + scrollBar));

    ReadArticle(2, "Y|1|100 80|");
    PictureArrives(100, 80);
    EXPECT_EQ(News()->PictureRect(), QRect(6, 165, 100, 80));
}

// Pictures waiting for the member: the two picture buttons stand below the list, left of the text,
// and the first asks for the picture.
TEST_F(NewsTest, PictureButtonsStandBelowTheListUntilThePictureIsAskedFor) {
    OpenNews();
    ReadArticle(1, "Y|1|100 80|");
    TakeRequests();
    auto* show = News()->findChild<QPushButton*>("52");
    auto* automatic = News()->findChild<QCheckBox*>("53");
    ASSERT_NE(show, nullptr);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(show->geometry(), QRect(3, 172, 80, 25));
    EXPECT_EQ(automatic->geometry(), QRect(3, 200, 80, 25));
    EXPECT_EQ(News()->TextPane()->geometry().left(), 86);
    EXPECT_TRUE(News()->PictureRect().isEmpty());
    show->click();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|29|1|"));
}

// Several rows read together come as one text: the earlier article's picture goes, and the
// combined text is never cached as the last row's article. A single article read after it offers
// its pictures and is cached as usual.
TEST_F(NewsTest, ABundleOfArticlesShowsNoPictureAndIsNotCached) {
    host_->profile[{"ImageRequestOption", "AutomaticRequest"}] = "TRUE";
    OpenNews();
    ReadArticle(1, "Y|1|100 80|");
    PictureArrives(100, 80);
    ASSERT_NE(News()->PictureWindow(), nullptr);
    TakeRequests();

    Select({0, 1});
    News()->OnListOpen();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|1|30-29|"));
    Deliver('O', "One\r\n&#/~$};&\r\nfirst\r\nTwo\r\n&#/~$};&\r\nsecond\r\n", 'G');
    EXPECT_EQ(News()->PictureWindow(), nullptr);
    EXPECT_EQ(News()->findChild<QPushButton*>("52"), nullptr);
    EXPECT_EQ(News()->TextPane()->geometry().left(), 0);
    EXPECT_THAT(News()->TextPane()->toPlainText().toStdString(), ::testing::HasSubstr("second"));

    host_->profile[{"ImageRequestOption", "AutomaticRequest"}] = "FALSE";
    ReadArticle(3, "Y|1|100 80|");
    EXPECT_NE(News()->findChild<QPushButton*>("52"), nullptr);
    TakeRequests();
    News()->RequestItem(1);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|IMG|1|26|"));
    std::vector<std::string> cached;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp_.path())) {
        if (entry.path().extension() == ".TXT") {
            cached.push_back(entry.path().stem().string());
        }
    }
    EXPECT_THAT(cached, ElementsAre(::testing::EndsWith("_27")));
}

// A picture that arrives after its article was left has no pane beside an article without
// pictures and is not counted as shown (so it is not printed with that article).
TEST_F(NewsTest, APictureArrivingForAnArticleLeftIsNotShown) {
    host_->profile[{"ImageRequestOption", "AutomaticRequest"}] = "TRUE";
    OpenNews();
    ReadArticle(1, "Y|1|100 80|");
    ReadArticle(2, "Y|0|");
    PictureArrives(100, 80);
    News()->repaint();
    EXPECT_FALSE(News()->IsPictureShown());
    EXPECT_TRUE(News()->PictureRect().isEmpty());
    EXPECT_EQ(News()->TextPane()->geometry().left(), 0);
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
