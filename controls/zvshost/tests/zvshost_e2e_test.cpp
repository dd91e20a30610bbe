// zvshost_e2e_test.cpp: the presentation-service control in the real client: with the real
// service-window library, navigator (NAVIGATOR.OCX), communication driver and ZVSHOST.OCX in the
// program folder, the member logs in to the test host; the navigator opens the top page, a
// presentation page, whose control asks the host for its frame file ('D', answered in memory under
// 'G') and then for its back, page and picture ('b', downloads announced part by part); the page
// shows its picture and lock slot 5 is free again. On a page below the top a right double click
// leaves the service. Screenshot of the page in the frame.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "platform/com/control.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

class ZvshostRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(TestHost& host) {
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        const fs::path folder = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(folder / "res" / "NAVIGATOR");
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      folder / install::kServiceWindowLibrary);
        fs::copy_file(lumo::test::StagedModule("NAVIGATOR.OCX"), folder / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("res/NAVIGATOR/bitmap-201.png"),
                      folder / "res" / "NAVIGATOR" / "bitmap-201.png");
        fs::copy_file(lumo::test::StagedModule("ZVSHOST.OCX"), folder / "ZVSHOST.OCX");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    CMenuItem* Node(const char* page) {
        CNavigatorProxy* navigator = frame_->GetNavigatorProxy();
        CMenuItem* top = navigator ? navigator->GetTopMenu() : nullptr;
        return top ? top->FindItemByPageName(page) : nullptr;
    }
    QTreeWidget* Tree() { return frame_->GetNavigatorBar().findChild<QTreeWidget*>("300"); }
    void DoubleClick(const char* page) {
        QTreeWidget* tree = Tree();
        auto* item = static_cast<QTreeWidgetItem*>(Node(page)->m_hTreeItem);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(tree->viewport(), &event);
        }
    }

    // The presentation-service control wherever the service-window library keeps it.
    platform::Control* Presentation() {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* control = dynamic_cast<platform::Control*>(widget);
            if (control != nullptr && control->isVisible() && ShowsThePage(control)) {
                return control;
            }
        }
        return nullptr;
    }
    static bool ShowsThePage(QWidget* control) {
        const QImage shot = control->grab().toImage();
        return !shot.isNull() && shot.width() > 300 && shot.height() > 230 &&
               shot.pixelColor(shot.width() / 2, shot.height() / 2) == QColor(0x20, 0xA0, 0x30);
    }
    bool SlotFree(int slot) { return g_pServiceManager->Status().SlotCount(slot) <= 0; }
};

TEST_F(ZvshostRoadTest, ThePresentationPageComesFromTheHostAndADoubleClickLeavesIt) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"}, "menu": {"TOP.NEWS": {"zvs": "NEWS.ZVS",
            "items": [["L", "TODAY", "오늘의 뉴스", "NEWS.LST"], ["M", "ECON", "경제"]]}}}},
        {"event": "started"},
        {"serve_menu": {}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    frame_->resize(1024, 768);
    frame_->show();
    CServiceManager* manager = g_pServiceManager;
    ASSERT_TRUE(PumpUntil([&] { return Tree() != nullptr && Node("TOP.NEWS") != nullptr; }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000)) << host.Diagnostics();

    // The news menu is a presentation page: its frame file, back, page and picture come from the host.
    DoubleClick("TOP.NEWS");
    platform::Control* page = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (page = Presentation()) != nullptr; }, 30000)) << host.Diagnostics();
    EXPECT_TRUE(PumpUntil([&] { return SlotFree(5); }, 5000));
    EXPECT_EQ(manager->m_pCurrentItem, Node("TOP.NEWS"));
    DrainEvents();
    frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/zvshost_e2e_page.png"));
    const std::string log = host.Diagnostics();
    for (const char* asked : {"ZVS D NEWS.ZVS", "ZVS b ZHBK.ZVS", "ZVS b ZHPG.ZVS", "ZVS b ZHPIC.BMP"}) {
        EXPECT_NE(log.find(asked), std::string::npos) << asked;
    }

    // A right double click on the page leaves the service: the navigator goes back to the node
    // without starting it, and no service window is left.
    ::PostMessage(page->GetSafeHwnd(), 0x0206, 0, 0);
    DrainEvents();
    EXPECT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem != Node("TOP.NEWS"); }, 5000))
        << host.Diagnostics();
}

} // namespace
