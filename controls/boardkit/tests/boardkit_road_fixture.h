// boardkit_road_fixture.h: the start the road tests of the BOARDKIT list controls share: the staged
// modules registered with the recording navigator in place of the real one, the connect pictures, a
// login that first puts the service-window library, the recording navigator and BOARDKIT with its
// pictures into the program folder, the list control the service window shows, and screenshots of
// the frame.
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

class BoardkitRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(linktest::TestHost& host) {
        StartFor(host);
        InstallLibraryWithRecordingNavigator();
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
};
