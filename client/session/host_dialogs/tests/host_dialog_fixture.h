// host_dialog_fixture.h: the host dialogs' tests on the frame of an application started headless
// with the real communication driver: host records go into its service-data ring and their events
// through the router, and what the client asked of the host is read back out of its command ring
// before the driver takes it. Modal dialogs run with a script queued ahead of their event loop.
#pragma once

#include "client/shell/tests/app_fixture.h"

#include "client/session/session_messages.h"
#include "platform/core/messages.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class CMainFrame;
class CServiceManager;

// Stands in for the frame, recording the session events a dialog passes on to it.
class RecordingFrame : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_HOSTEVENT) {
            events.push_back(static_cast<char>(wParam));
        }
        return 55;
    }
    std::vector<char> events;
};

class HostDialogTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A host record (the text and its zero) put into the service-data ring through the driver.
    void HostRecord(const std::string& text);
    // The host's event as the driver raises it: through the router to the message target, at once.
    void HostEvent(char letter);
    // The record and its event.
    void HostSays(char letter, const std::string& text) {
        HostRecord(text);
        HostEvent(letter);
    }
    // The client's requests since the last call, taken out of the command ring (zeros kept).
    std::string TakeRequests();
    // Runs doModal with script queued to run once the dialog's loop runs. A dialog still open two
    // seconds later is ended with -99.
    static int RunModal(const std::function<int()>& doModal, const std::function<void()>& script = {});
    // Saves a picture of the widget in the screenshot folder.
    static void SaveScreenshot(QWidget& widget, const char* name);
    // Message boxes shown since the application started: caption and text (CP949) and type.
    struct Shown {
        std::string caption;
        std::string text;
        UINT type;
    };
    std::vector<Shown> ShownBoxes() const;

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;

private:
    std::size_t startupBoxes_ = 0;
};
