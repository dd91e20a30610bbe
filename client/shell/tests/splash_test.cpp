// splash_test.cpp: the start picture closes after 1,500 ms on the process clock or at the first key
// or mouse-button press, which it swallows; mouse movement leaves it; without its picture or with
// the automation option there is none.
#include "app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/shell/mainfrm.h"
#include "client/shell/splash.h"
#include "platform/core/clock.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

class Splash : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        arguments_.clear();
        fs::create_directories(root_ / "IMAGE");
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(QString::fromStdString((root_ / "IMAGE" / "start.jpg").string()), "JPG"));
    }
};

// Counts the key presses that reach a window.
class KeyCounter : public QObject {
public:
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            ++keys;
        }
        return false;
    }
};

void PressKey(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST_F(Splash, ShowsThePictureCentredAndClosesAfterItsTime) {
    platform::TestClock clock;
    Start();
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(120, 80));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash->geometry().center(), screen.center());

    clock.Advance(1499);
    EXPECT_NE(CSplashWnd::Current(), nullptr);
    clock.Advance(1);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    DrainEvents();
}

TEST_F(Splash, AKeyClosesItWithoutReachingTheFrame) {
    platform::TestClock clock;
    CLumoApp& app = Start();
    KeyCounter counter;
    app.GetMainFrame()->installEventFilter(&counter);

    PressKey(app.GetMainFrame());
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(counter.keys, 0);

    PressKey(app.GetMainFrame());
    EXPECT_EQ(counter.keys, 1) << "once the splash is gone keys reach the frame";
}

TEST_F(Splash, MouseMovesLeaveItAndAButtonPressClosesIt) {
    platform::TestClock clock;
    CLumoApp& app = Start();
    QWidget* frame = app.GetMainFrame();

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    EXPECT_NE(CSplashWnd::Current(), nullptr);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &press);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Splash, NoneWithoutItsPictureOrWhenStartedForAutomation) {
    platform::TestClock clock;
    arguments_ = {"-Automation"};
    Start();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    arguments_.clear();
    fs::remove(root_ / "IMAGE" / "start.jpg");
    Start();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

// The start as the member sees it, with the install's own picture when the build has drawn it:
// <build>/screenshots/vesk98-start.png.
TEST_F(Splash, ScreenshotOfTheFrameUnderItsSplash) {
    const fs::path art = fs::path(lumo::test::StageRoot()) / "IMAGE" / "start.jpg";
    if (fs::exists(art)) {
        fs::copy_file(art, root_ / "IMAGE" / "start.jpg", fs::copy_options::overwrite_existing);
    }
    fs::create_directories(root_ / "BIN" / "res");
    for (const char* name : {"icon-128.png", "bitmap-133.png"}) {
        const fs::path picture = fs::path(lumo::test::StageRoot()) / "BIN" / "res" / name;
        if (fs::exists(picture)) {
            fs::copy_file(picture, root_ / "BIN" / "res" / name, fs::copy_options::overwrite_existing);
        }
    }
    screen_ = QSize(800, 600);
    platform::TestClock clock;
    CLumoApp& app = Start();
    CMainFrame* frame = app.GetMainFrame();
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    DrainEvents();

    QPixmap shot = frame->grab();
    QPainter painter(&shot);
    painter.drawPixmap(splash->pos() - frame->pos(), splash->grab());
    painter.end();
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/vesk98-start.png"));
    EXPECT_EQ(shot.size(), QSize(800, 600));
}
