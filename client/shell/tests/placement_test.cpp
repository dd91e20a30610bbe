// placement_test.cpp: the placement text, the first start's placement for 640, 800 and wider
// screens, and a maximised frame that comes back maximised with its normal rectangle.
#include "app_fixture.h"

#include "client/shell/mainfrm.h"
#include "client/shell/window_placement.h"
#include "platform/registry/registry.h"

// Checks the main window's saved placement, first as plain text and then on a started application.
// The pure tests format the default for a screen size and parse the ten-number text back. The
// application tests start a client with a chosen screen, saved state or show command and compare
// the resulting frame. In the text the last four numbers are the left, top, right and bottom
// edges, while the frame checks use position and size.
TEST(WindowPlacement, DefaultsFollowTheScreenWidth) {
    struct Case {
        int width;
        int height;
        const char* text;
    };
    const Case cases[] = {
        {640, 480, "2,1,0,0,-1,-1,0,0,640,480"},        {800, 600, "2,1,0,0,-1,-1,0,0,800,600"},
        {1024, 768, "2,1,0,0,-1,-1,112,84,912,684"},    {1025, 769, "2,1,0,0,-1,-1,112,84,912,684"},
        {1280, 1024, "2,1,0,0,-1,-1,240,212,1040,812"}, {640, 400, "2,1,0,0,-1,-1,0,0,640,480"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWindowPlacement(DefaultWindowPlacement(c.width, c.height)), c.text) << c.width;
    }
}

TEST(WindowPlacement, TextParsesOnlyWithAllTenNumbers) {
    const auto parsed = ParseWindowPlacement("2,3,-1,-1,-8,-8,10,20,810,620");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(FormatWindowPlacement(*parsed), "2,3,-1,-1,-8,-8,10,20,810,620");
    for (const char* bad :
         {"", "2,3,-1,-1,-8,-8,10,20,810", "2;3;-1;-1;-8;-8;10;20;810;620", "a,1,0,0,0,0,0,0,1,1"}) {
        EXPECT_FALSE(ParseWindowPlacement(bad)) << bad;
    }
}

TEST_F(AppTest, FirstFrameFillsSmallScreensAndIsCentredOnLargerOnes) {
    const std::pair<QSize, QRect> cases[] = {
        {QSize(640, 480), QRect(0, 0, 640, 480)},
        {QSize(800, 600), QRect(0, 0, 800, 600)},
        {QSize(1024, 768), QRect(112, 84, 800, 600)},
    };
    for (const auto& [screen, frame] : cases) {
        MakeApp();
        platform::ResetRegistryForTests();
        // Clearing the registry makes every round a first start; otherwise a placement saved
        // earlier could be used instead of the default.
        fs::remove_all(tmp_ / "registry");
        screen_ = screen;
        CLumoApp& app = Start();
        EXPECT_EQ(QRect(app.GetMainFrame()->pos(), app.GetMainFrame()->size()), frame) << screen.width();
    }
}

TEST_F(AppTest, MaximisedFrameComesBackMaximised) {
    CLumoApp& app = Start();
    // The normal rectangle is set before maximising, since that is what the second start must
    // restore.
    app.GetMainFrame()->move(30, 40);
    app.GetMainFrame()->resize(600, 450);
    app.GetMainFrame()->showMaximized();
    DrainEvents();
    Stop();

    CLumoApp& again = Start();
    CMainFrame* frame = again.GetMainFrame();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->normalGeometry().size(), QSize(600, 450)) << "kept for restoring";
    frame->showNormal();
    DrainEvents();
    EXPECT_EQ(QRect(frame->pos(), frame->size()), QRect(30, 40, 600, 450));
}

TEST_F(AppTest, AShowCommandOtherThanNormalReplacesTheSavedOne) {
    CLumoApp& app = MakeApp();
    // The show command must be set before InitInstance, which creates and shows the frame.
    app.m_nCmdShow = SW_SHOWMINIMIZED;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.GetMainFrame()->isMinimized());
}
