// frame_controls_test.cpp: what the frame does for the controls' and the driver's requests that
// reach it as window messages (the one-to-one talk, the streamed clip's stop, the dial-up
// switch's report, the focus), the TOP command's text in web mode, the memo control's visibility
// question, the tool bars under the modal lock and the service window's size.
#include "client/shell/tests/frame_fixture.h"

#include "client/session/session_messages.h"
#include "client/shell/lumo_view.h"
#include "client/shell/resource.h"
#include "libs/veskutil/menuitem.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FrameControlsTest : public FrameTest {
protected:
    // Returns the message numbers the driver has received and empties its list. A call whose
    // result is ignored therefore serves to discard what earlier steps sent.
    std::vector<UINT> DriverMessages() {
        std::vector<UINT> messages;
        for (const DriverCall& call : driver_->calls) {
            messages.push_back(call.msg);
        }
        driver_->calls.clear();
        return messages;
    }
    std::string TopMenuText() {
        auto* item = frame_->GetMenuBar()->findChild<QAction*>(QString::number(ID_GO_TOP));
        // A missing item gives a readable mismatch instead of a null access.
        return item ? item->text().toStdString() : "(none)";
    }
    // Plays the driver's part: the report goes into the service ring with its closing null
    // character, and only then is the manager told to read it.
    void StreamReport(const std::string& text) {
        driver_->serviceRing = text + std::string(1, '\0');
        manager_->OnStreamedMedia('o');
    }

    StandInMemo memo_;
    StandInService service_;
};

TEST_F(FrameControlsTest, OneToOneTalkOpensTheMemoControlsTalkForTheNamedMember) {
    frame_->SendMessage(WM_ONETOONETALK, 0, 0);
    EXPECT_TRUE(memo_.calls.empty()) << "no memo control, nothing to open";

    frame_->m_pMemoWnd = &memo_;
    const std::string id = "abc";
    // lParam points to the member's id. SendMessage() returns after the handler has run, so the
    // string lives long enough. A null pointer opens the talk without naming anyone first.
    frame_->SendMessage(WM_ONETOONETALK, 0, reinterpret_cast<LPARAM>(id.c_str()));
    frame_->SendMessage(WM_ONETOONETALK, 0, 0);
    EXPECT_THAT(memo_.calls, ElementsAre("SetUserID abc", "ShowTalk 1 abc", "ShowTalk 1 (none)"));
}

TEST_F(FrameControlsTest, MemoWindowVisibilityByType) {
    EXPECT_TRUE(frame_->IsMemoWindowVisible(0)) << "without a memo control it counts as shown";
    frame_->m_pMemoWnd = &memo_;
    struct Case {
        BOOL memo;
        BOOL buddy;
        int type;
        BOOL shown;
    };
    // Type 16 asks for the memo and type 10 for the buddies, so each is false while the other one
    // shows. Types 0 and 3 are satisfied by whichever is shown.
    const Case cases[] = {
        {FALSE, FALSE, 0, FALSE}, {TRUE, FALSE, 16, TRUE}, {TRUE, FALSE, 10, FALSE}, {FALSE, TRUE, 10, TRUE},
        {FALSE, TRUE, 16, FALSE}, {FALSE, TRUE, 0, TRUE},  {TRUE, FALSE, 3, TRUE},
    };
    for (const Case& c : cases) {
        memo_.memoShown = c.memo;
        memo_.buddyShown = c.buddy;
        EXPECT_EQ(frame_->IsMemoWindowVisible(c.type), c.shown)
            << "memo " << c.memo << " buddy " << c.buddy << " type " << c.type;
    }
}

TEST_F(FrameControlsTest, PluginStopCancelsOnlyARunningDownload) {
    // A value of 0 would be WM_NULL, and the checks for an empty list below would pass without
    // testing anything.
    ASSERT_NE(WM_MMPLAY_STOP_PLUGIN, 0u);
    frame_->SendMessage(WM_MMPLAY_STOP_PLUGIN, 0, 0);
    EXPECT_THAT(DriverMessages(), IsEmpty()) << "nothing is downloading";

    StreamReport("A|clip.viv|100000");
    StreamReport("C|clip.viv|10");
    // The reports A and C have put the clip into the running state, the one in which a stop has
    // something to cancel.
    ASSERT_EQ(manager_->Media().state, 1);
    // Discards what the start of the download sent, so that the cancel message is the only one
    // left to find.
    DriverMessages();
    frame_->SendMessage(WM_MMPLAY_STOP_PLUGIN, 0, 0);
    EXPECT_THAT(DriverMessages(), ElementsAre(WM_CANCELDOWNLOAD));

    StreamReport("B|clip.viv|0");
    DriverMessages();
    frame_->SendMessage(WM_MMPLAY_STOP_PLUGIN, 0, 0);
    EXPECT_THAT(DriverMessages(), IsEmpty()) << "the download has ended";
}

TEST_F(FrameControlsTest, TopCommandNamesTheHomePageInWebMode) {
    EXPECT_EQ(TopMenuText(), "Veskaro TOP(&T)");
    frame_->SetTopMenuText(TRUE);
    EXPECT_EQ(TopMenuText(), "홈 페이지(&T)");
    frame_->SetTopMenuText(FALSE);
    EXPECT_EQ(TopMenuText(), "Veskaro TOP(&T)");
}

// The dial-up link is up: a web service that waited for it is released, the member's search tool
// (when set) gets the query, and the web window opens on it whatever the tool did.
TEST_F(FrameControlsTest, DialUpLinkUpReleasesTheWaitAndOpensTheWebSearch) {
    // Static because the bridge is a plain function pointer and its lambda cannot capture. It
    // outlives the test, hence the clear() that follows.
    static std::vector<std::string> checks;
    checks.clear();
    manager_->m_hServiceDll = this;
    manager_->m_bridges.CheckExistHtmlBridge = [](std::string* cab) -> BOOL {
        checks.push_back("CheckExistHtml");
        *cab = "WEB.CAB";
        // Reports that the page files are missing, which makes the manager ask for the cabinet and
        // take slot 9.
        return FALSE;
    };
    CMenuItem item;
    // The first word is the program and the rest is the query. The query is what has to come back
    // in the web address below.
    item.m_strScript = "WWWPPP.EXE weather seoul";
    manager_->m_pCurrentItem = &item;

    struct Case {
        BOOL waitFlag;
        const char* tool;
        // The web window's cabinet is asked for, which holds slot 9 once more.
        int slot9After;
        std::vector<std::string> notices;
    };
    const std::string noTool = "등록된 검색도구를 실행할 수 없습니다. 직접 검색도구를 실행시켜 주십시요.";
    const Case cases[] = {
        {TRUE, "", 1, {}},
        {FALSE, "", 2, {}},
        {TRUE, "/nonexistent/search-tool", 1, {noTool}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        notices_.clear();
        manager_->Unlock(100);
        // Slot 9 starts at one. With the wait flag set, the report releases that one and the
        // cabinet request adds one, which leaves 1; without the flag nothing is released and the
        // count is 2.
        manager_->Lock(9);
        manager_->m_result.waitFlag = c.waitFlag;
        manager_->m_bWebService = manager_->m_bWebBrowser = FALSE;
        // Cleared together with the web flags, so each case has to set them itself and cannot pass
        // on what the previous one left.
        manager_->m_strWebAddress.clear();
        AfxGetApp()->WriteProfileString("Web Browser", "Tool", c.tool);
        frame_->SendMessage(WM_PPPSWITCH, 0, 3);
        EXPECT_EQ(manager_->Status().SlotCount(9), c.slot9After);
        EXPECT_EQ(notices_, c.notices);
        EXPECT_TRUE(manager_->m_bWebService);
        EXPECT_TRUE(manager_->m_bWebBrowser);
        EXPECT_EQ(manager_->m_strWebAddress, "*** weather seoul");
    }
    // One question for each of the three cases, including the one whose search tool could not be
    // started.
    EXPECT_EQ(checks.size(), 3u);
    manager_->m_bridges.CheckExistHtmlBridge = nullptr;
}

TEST_F(FrameControlsTest, FocusOfTheFrameGoesToTheServiceWindow) {
    frame_->activateWindow();
    // A widget reports hasFocus() only inside the active window, so the frame has to be active
    // first.
    QApplication::setActiveWindow(frame_);
    service_.setParent(frame_->GetActiveView());
    service_.show();
    frame_->SendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(service_.hasFocus()) << "not yet the current service";

    SetService(&service_, 0);
    frame_->SendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(service_.hasFocus());
    // A parent deletes its children, but this window is a member of the fixture, so it is detached
    // before the frame goes away.
    service_.setParent(nullptr);
}

TEST_F(FrameControlsTest, TheServiceWindowFollowsTheViewsSize) {
    QWidget* view = frame_->GetActiveView();
    service_.setParent(view);
    // Starts at half the view's width, so the check below shows that the window is fitted to the
    // whole view and not just widened by the same 150 pixels.
    service_.setGeometry(0, 0, view->width() / 2, view->height());
    SetService(&service_, 0);
    // The navigator bar goes away: the view widens and the service with it.
    view->resize(view->width() + 150, view->height());
    EXPECT_EQ(service_.geometry(), view->rect());
    // A zero-sized window (the presentation service) stays so.
    service_.setGeometry(QRect());
    view->resize(view->width() - 150, view->height());
    EXPECT_TRUE(service_.geometry().isEmpty());
    service_.setParent(nullptr);
}

TEST_F(FrameControlsTest, ModalLockKeepsOnlyTheBackForwardToolBarUsable) {
    CToolBarContainer& bars = frame_->GetToolBar();
    // The frame itself is enabled, so the bars that go off below do so because of the lock alone.
    manager_->m_bFrameEnabled = TRUE;
    manager_->Lock(3);
    EXPECT_FALSE(bars.m_wndMainBar.isEnabled());
    EXPECT_TRUE(bars.m_wndPrevNextBar.isEnabled());
    EXPECT_FALSE(bars.m_wndFavoriteBar.isEnabled());
    EXPECT_FALSE(bars.m_wndWWWBar.isEnabled());
    // Releasing the same slot brings the bars back; the back and forward bar was usable
    // throughout.
    manager_->Unlock(3);
    EXPECT_TRUE(bars.m_wndMainBar.isEnabled());
    EXPECT_TRUE(bars.m_wndPrevNextBar.isEnabled());
    EXPECT_TRUE(bars.m_wndFavoriteBar.isEnabled());
    EXPECT_TRUE(bars.m_wndWWWBar.isEnabled());
}

} // namespace
