// balloon_banner_test.cpp: the balloon banner offscreen on a fixed random source and the test
// clock: its letters and buttons placed and shaped, the 10-second timer, buttons, dragging and
// regrouping, cancelling; and through the memo control, a buddy's connect report showing his
// banner, no second one while it runs, his leave report closing it, the answers, and the plain note
// for a name too long to spell. Screenshots of a three-letter banner with and without its buttons.
#include "controls/memo/buddy/balloon_banner.h"
#include "controls/memo/buddy/buddy_notifier.h"
#include "controls/memo/buddy/buddy_resources.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/tests/memo_ctrl_fixture.h"

#include <QPainter>
#include <QTest>
#include <QTimer>

namespace {

using namespace memotest;

banner::RandomSource Fixed(std::vector<unsigned> values) {
    auto at = std::make_shared<std::size_t>(0);
    return [values, at] { return values[(*at)++ % values.size()]; };
}

// The banner's windows drawn where they stand, each in its shape, on a grey desk.
QImage Composite(const CBalloonBanner& shown) {
    std::vector<QWidget*> windows;
    for (int i = 0; i < shown.LetterCount(); ++i) {
        windows.push_back(shown.Letter(i));
    }
    for (int kind = 0; kind < 3; ++kind) {
        if (shown.Button(kind)) {
            windows.push_back(shown.Button(kind));
        }
    }
    QRect area;
    for (QWidget* window : windows) {
        area |= window->geometry();
    }
    area.adjust(-10, -10, 10, 10);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    QPainter painter(&image);
    for (QWidget* window : windows) {
        const QPoint at = window->pos() - area.topLeft();
        painter.setClipRegion(window->mask().isEmpty() ? QRegion(window->rect()).translated(at)
                                                       : window->mask().translated(at));
        window->render(&painter, at, QRegion(), QWidget::DrawChildren);
    }
    return image;
}

class BalloonBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBuddyResourceFolder(lumo::test::StageRoot() + "/BIN");
        banner::SetRandomSourceForTests(Fixed({4, 2, 0, 1, 3, 5, 6, 7}));
    }
    void TearDown() override { banner::SetRandomSourceForTests({}); }
    void Save(const QImage& image, const std::string& name) {
        image.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png"));
    }

    platform::TestClock clock;
};

TEST_F(BalloonBannerTest, LettersAndButtonsStandCentred) {
    CBalloonBanner shown("Kim", true);
    ASSERT_TRUE(shown.Show());
    EXPECT_EQ(shown.Scheme(), 4);
    ASSERT_EQ(shown.LetterCount(), 3);
    EXPECT_EQ(shown.Letter(0)->Letter(), "K");
    EXPECT_EQ(shown.Letter(1)->Letter(), "i");
    EXPECT_EQ(shown.Letter(2)->Letter(), "m");
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const int originX = work.width() / 2 - 75;
    const int originY = work.height() / 2 - 96;
    // Order drawn: 2, 0, 1 (the source gives 2, 0, 1 after the scheme's 4).
    EXPECT_EQ(shown.Letter(2)->pos(), QPoint(originX + 105, originY + 10));
    EXPECT_EQ(shown.Letter(0)->pos(), QPoint(originX + 5, originY + 25));
    EXPECT_EQ(shown.Letter(1)->pos(), QPoint(originX + 55, originY + 40));
    EXPECT_EQ(shown.Button(1)->x() + banner::kButtonWidth / 2, originX + 75);
    EXPECT_TRUE(shown.Letter(0)->isVisible());
    // The window is its balloon: the corners are outside, the string inside.
    EXPECT_FALSE(shown.Letter(0)->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(shown.Letter(0)->mask().contains(QPoint(24, 99)));
    EXPECT_TRUE(shown.Letter(0)->mask().contains(QPoint(0, 25)));
    Save(Composite(shown), "balloon_banner_buttons");
    Save(shown.Letter(0)->Picture(), "balloon_letter_K");

    // A second banner with the buttons flag clear shows "확인" alone in the middle.
    CBalloonBanner plain("kim", false);
    ASSERT_TRUE(plain.Show());
    EXPECT_EQ(plain.Button(0), nullptr);
    ASSERT_NE(plain.Button(2), nullptr);
    EXPECT_EQ(plain.Button(2)->x(), shown.Button(1)->x());
    Save(Composite(plain), "balloon_banner_plain");
    plain.Cancel();
    EXPECT_EQ(plain.Result(), 4);
    EXPECT_EQ(plain.Letter(0), nullptr);
}

TEST_F(BalloonBannerTest, TooLongOrEmptyNamesShowNothing) {
    EXPECT_FALSE(CBalloonBanner("abcdefghi", true).Show());
    EXPECT_FALSE(CBalloonBanner("", true).Show());
    CBalloonBanner eight("abcdefgh", true);
    EXPECT_TRUE(eight.Show());
    EXPECT_EQ(eight.LetterCount(), 8);
    // Shown once: a second Show while its letters stand fails.
    EXPECT_FALSE(eight.Show());
}

TEST_F(BalloonBannerTest, TimerButtonsAndDragging) {
    {
        CBalloonBanner shown("kim", true);
        ASSERT_TRUE(shown.Show());
        QTimer::singleShot(0, [this] { clock.Advance(CBalloonBanner::kTimeoutMs); });
        EXPECT_EQ(shown.RunModal(), 3);
        EXPECT_EQ(shown.Letter(0), nullptr);
    }
    {
        CBalloonBanner shown("kim", true);
        ASSERT_TRUE(shown.Show());
        CBannerButton* talk = shown.Button(1);
        QTimer::singleShot(0, [talk] {
            QTest::mousePress(talk, Qt::LeftButton, {}, QPoint(40, 16));
            QTest::mouseRelease(talk, Qt::LeftButton, {}, QPoint(40, 16));
        });
        EXPECT_EQ(shown.RunModal(), 2);
    }
    {
        // Released outside the button: nothing; the press stopped the timer.
        CBalloonBanner shown("kim", true);
        ASSERT_TRUE(shown.Show());
        CBannerButton* memo = shown.Button(0);
        QTest::mousePress(memo, Qt::LeftButton, {}, QPoint(40, 16));
        QTest::mouseRelease(memo, Qt::LeftButton, {}, QPoint(200, 16));
        QCoreApplication::processEvents();
        clock.Advance(CBalloonBanner::kTimeoutMs * 2);
        EXPECT_EQ(shown.Result(), 0);
    }
    // Dragging a balloon stops the timer and the others regroup around it.
    CBalloonBanner shown("kim", true);
    ASSERT_TRUE(shown.Show());
    CBalloonLetter* middle = shown.Letter(1);
    const QPoint start = middle->pos();
    QTest::mousePress(middle, Qt::LeftButton, {}, QPoint(25, 30));
    const QPoint corner = middle->mapToGlobal(QPoint(0, 0));
    for (const QPoint step : {QPoint(35, 40), QPoint(45, 50), QPoint(55, 60)}) {
        QMouseEvent move(QEvent::MouseMove, step, corner + step, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(middle, &move);
    }
    QTest::mouseRelease(middle, Qt::LeftButton, {}, QPoint(55, 60));
    const QPoint moved = middle->pos();
    EXPECT_EQ(moved, start + QPoint(30, 30));
    EXPECT_EQ(shown.Letter(0)->x(), moved.x() - 50 + 5);
    EXPECT_EQ(shown.Letter(2)->x(), moved.x() + 50 + 5);
    clock.Advance(CBalloonBanner::kTimeoutMs * 2);
    EXPECT_EQ(shown.Result(), 0);
    shown.Close();
    EXPECT_EQ(shown.Result(), 3);
}

class BuddyNotifierTest : public MemoCtrlTest {
protected:
    void SetUp() override {
        MemoCtrlTest::SetUp();
        SetBuddyResourceFolder(lumo::test::StageRoot() + "/BIN");
        banner::SetRandomSourceForTests(Fixed({3, 1, 0, 2}));
        Create();
    }
    void TearDown() override {
        banner::SetRandomSourceForTests({});
        MemoCtrlTest::TearDown();
    }
    // Runs act once the banner for name stands (inside its loop).
    void WhenBanner(const std::string& name, std::function<void(CBalloonBanner&)> act) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [this, poll, name, act] {
            if (!alive) {
                poll->deleteLater();
                return;
            }
            if (CBalloonBanner* shown = Messenger().Notifier().BannerOf(name)) {
                poll->stop();
                poll->deleteLater();
                act(*shown);
            }
        });
        poll->start(0);
    }
    static void Press(CBannerButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 16));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 16));
    }
};

TEST_F(BuddyNotifierTest, ConnectShowsTheBannerOnceAndLeaveClosesIt) {
    bool sawBanner = false;
    bool noSecond = false;
    WhenBanner("kim", [&](CBalloonBanner& shown) {
        sawBanner = shown.LetterCount() == 3 && shown.Button(0) != nullptr;
        // A second report while it runs brings no second banner and no note.
        Buddy("E|/KIM/O|");
        noSecond = Messenger().Notifier().BannerOf("kim") == &shown && Notes().empty();
        Buddy("E|/kim/X|");
    });
    Buddy("E|/kim/O|");
    EXPECT_TRUE(sawBanner);
    EXPECT_TRUE(noSecond);
    EXPECT_EQ(Messenger().Notifier().BannerOf("kim"), nullptr);
    EXPECT_EQ(Notes(), std::vector<std::string>{Cp("kim 회원님이 접속을 종료하셨습니다.")});
    // Once it has finished, the next connect report shows a new one, which times out.
    bool sawAgain = false;
    WhenBanner("kim", [&](CBalloonBanner&) {
        sawAgain = true;
        clock.Advance(CBalloonBanner::kTimeoutMs);
    });
    Buddy("E|/kim/O|");
    EXPECT_TRUE(sawAgain);
    EXPECT_EQ(Messenger().Notifier().BannerOf("kim"), nullptr);
}

TEST_F(BuddyNotifierTest, AnswersBringTheMessengerUp) {
    // "메모": the messenger comes up in its memo layout with kim as recipient.
    WhenBanner("kim", [](CBalloonBanner& shown) { Press(shown.Button(0)); });
    Buddy("E|/kim/O|");
    EXPECT_TRUE(Messenger().isVisible());
    EXPECT_FALSE(Messenger().IsIdListLayout());
    EXPECT_EQ(Messenger().Recipient(), "kim");
    // "1:1 대화": a talk is asked for (the buttons show while the window is hidden).
    ctrl->ShowMemo(false);
    WhenBanner("lee", [](CBalloonBanner& shown) { Press(shown.Button(1)); });
    Buddy("E|/lee/O|");
    EXPECT_EQ(RequestTexts('U').back(), "TALK|lee|");
}

TEST_F(BuddyNotifierTest, LongNamesGetThePlainNoteAndTheEndCancels) {
    Buddy("E|/longname9/O|");
    EXPECT_EQ(Notes(), std::vector<std::string>{Cp("longname9 회원님이 접속하셨습니다.")});
    // The control's end cancels a banner that runs; nothing of it outlives the window.
    WhenBanner("kim", [this](CBalloonBanner&) { Destroy(); });
    Buddy("E|/kim/O|");
    EXPECT_FALSE(alive);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->objectName().startsWith("balloon-") && window->isVisible());
    }
}

} // namespace
