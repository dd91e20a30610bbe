// boardkit_road_fixture.h: the start the road tests of the BOARDKIT list controls share: the staged
// modules registered, the connect pictures, a login that first puts the service-window library, the
// navigator and BOARDKIT with its pictures into the program folder, the list control the service
// window shows, screenshots of the frame and the end of the run. The navigator is the recording one
// in place of the real one unless the test takes the member's way through the real navigator.
#pragma once

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "libs/panehost/service_wnd.h"
#include "platform/com/control.h"
#include "tests/support/test_paths.h"

#include "client/session/tests/host_road_fixture.h"

#include <QString>
#include <filesystem>
#include <string>

class BoardkitRoadTest : public HostRoadTest {
protected:
    BoardkitRoadTest() = default;
    explicit BoardkitRoadTest(bool throughNavigator) : throughNavigator_(throughNavigator) {}

    void SetUp() override {
        HostRoadTest::SetUp();
        if (throughNavigator_) {
            ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        } else {
            RegisterModulesWithRecordingNavigator();
        }
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(linktest::TestHost& host) {
        if (throughNavigator_) {
            // The member keeps the navigator bar shown (a first start hides it).
            PresetDword("MENU NAVIGATOR", "Show", 1);
            StartFor(host);
            PutNavigatorInProgramFolder();
        } else {
            StartFor(host);
            InstallLibraryWithRecordingNavigator();
        }
        InstallModule("BOARDKIT");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    // The control the service window shows when it is a T; null otherwise.
    template <class T> T* ShownControl() {
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd) {
            return nullptr;
        }
        for (QWidget* child : manager->m_pServiceWnd->findChildren<QWidget*>()) {
            if (auto* control = dynamic_cast<platform::Control*>(child)) {
                return dynamic_cast<T*>(control);
            }
        }
        return nullptr;
    }

    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    // The host's log once the client has gone.
    std::string Finish(linktest::TestHost& host) {
        std::string log;
        EXPECT_TRUE(host.Finish(&log)) << log;
        noticeCloser_.stop();
        Stop();
        app_.reset();
        FreeLoadedModules();
        return log;
    }

private:
    bool throughNavigator_ = false;
};
