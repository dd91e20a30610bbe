// host_dialog_fixture.cpp: the application with the real driver, and the ring and event helpers of
// the host dialogs' tests.
#include "client/session/host_dialogs/tests/host_dialog_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "platform/com/module_loader.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <dlfcn.h>

namespace {

constexpr LONG kGetAll = 1;

// Asks the driver how many bytes wait and then releases that many without using them. The count
// starts at 0, so an empty ring releases nothing.
void EmptyRing(CLinkward& driver, LONG selector) {
    const LPARAM ring = driver.GetRingBuffPointer(selector);
    LONG count = 0;
    driver.GetRingBuffData(ring, &count, kGetAll);
    driver.UpdateRingBuffData(ring, count);
}

} // namespace

void HostDialogTest::SetUp() {
    AppTest::SetUp();
    // The driver's fonts name their faces with texts of the module itself, which Qt's font cache
    // keeps past the application: unloading the module between tests would leave the cache
    // pointing into it. Kept loaded for the whole run.
    static void* const pinned =
        dlopen(lumo::test::BuildPath(LINKWARD_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(pinned, nullptr);
    // The driver is registered before Start because the frame's control, checked below, comes from
    // it.
    ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(LINKWARD_MODULE)), S_OK);
    Start();
    frame_ = app_->GetMainFrame();
    manager_ = g_pServiceManager;
    ASSERT_NE(frame_, nullptr);
    ASSERT_NE(frame_->m_wndLinkward.GetControl(), nullptr);
    // Starting up may leave bytes in either ring. Ring 1 carries what the host says, ring 2 what
    // the client asks.
    EmptyRing(frame_->m_wndLinkward, 1);
    EmptyRing(frame_->m_wndLinkward, 2);
    // Boxes shown during the start stay out of ShownBoxes, which begins at this index.
    startupBoxes_ = prompts_->Shown().size();
}

void HostDialogTest::TearDown() {
    // An assertion that fails early in SetUp leaves frame_ null, and the steps below need the
    // frame.
    if (frame_) {
        EmptyRing(frame_->m_wndLinkward, 2);
        // A test may have pointed the router at a target of its own that is gone by now, so the
        // frame is put back before Stop.
        manager_->m_pMsgTarget = frame_->GetSafeHwnd();
        Stop();
    }
    AppTest::TearDown();
}

void HostDialogTest::HostRecord(const std::string& text) {
    CLinkward& driver = frame_->m_wndLinkward;
    // The length passed to the driver counts the zero: "B|" goes in as three bytes.
    const std::string record = text + std::string(1, '\0');
    driver.PutRingBuffData(driver.GetRingBuffPointer(1), reinterpret_cast<LPARAM>(record.data()),
                           static_cast<LONG>(record.size()));
}

void HostDialogTest::HostEvent(char letter) {
    manager_->SendMsg(2, WM_HOSTEVENT, static_cast<WPARAM>(letter), 0, 1);
}

std::string HostDialogTest::TakeRequests() {
    char* data = nullptr;
    LONG length = 0;
    if (!manager_->GetRingData(2, &data, &length, kGetAll) || !data) {
        return {};
    }
    // Copied before UpdateRingData gives the bytes back to the ring.
    std::string requests(data, static_cast<std::size_t>(length));
    manager_->UpdateRingData(2, length);
    return requests;
}

int HostDialogTest::RunModal(const std::function<int()>& doModal, const std::function<void()>& script) {
    if (script) {
        QTimer::singleShot(0, qApp, script);
    }
    // The guard lives as long as this call, so it cannot end a dialog opened later. It is a Qt
    // timer and runs on real time.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->done(-99);
        }
    });
    guard.start(2000);
    return doModal();
}

void HostDialogTest::SaveScreenshot(QWidget& widget, const char* name) {
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

std::vector<HostDialogTest::Shown> HostDialogTest::ShownBoxes() const {
    std::vector<Shown> shown;
    const auto& requests = prompts_->Shown();
    for (std::size_t i = startupBoxes_; i < requests.size(); ++i) {
        shown.push_back({requests[i].caption, requests[i].text, requests[i].type});
    }
    return shown;
}
