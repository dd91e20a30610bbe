// hosted_list_fixture.h: the list-control fixture for the controls that host another control (the
// keyword and news controls' browser view, the review's Go board, the karaoke player): the real
// BOARDKIT.OCX, with the recording stand-ins of the browser host, Go and karaoke player controls
// registered under their class ids, the stand-ins' shared record, and modal dialogs answered from
// a queue as they open.
#pragma once

#include "controls/boardkit/tests/listbase_fixture.h"
#include "controls/boardkit/tests/modal_answers.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "tests/support/test_paths.h"

#include <QPushButton>
#include <QTimer>
#include <functional>

namespace listtest {

class HostedListTest : public ListBaseTest {
protected:
    std::string ModulePath() const override { return lumo::test::StagedModule("BOARDKIT.OCX"); }

    void SetUp() override {
        ListBaseTest::SetUp();
        const std::string stand_ins = lumo::test::BinaryDir() + "/bin/recording/HOSTED.OCX";
        ASSERT_EQ(platform::RegisterServer(stand_ins), S_OK);
        handle_ = platform::LoadLibrary(stand_ins);
        ASSERT_NE(handle_, nullptr);
        state_ = reinterpret_cast<RecordingControlStateFn>(
            platform::GetProcAddress(handle_, "RecordingControlState"))();
        state_->calls.clear();
        state_->refuseCreate = false;
        state_->onMessage = nullptr;
        state_->answer = nullptr;
        modals_.Start();
    }

    void TearDown() override {
        modals_.Stop();
        ListBaseTest::TearDown();
        if (state_) {
            state_->onMessage = nullptr;
            state_->answer = nullptr;
        }
    }

    // The next modal dialog that opens gets this answer.
    void Answer(std::function<void(QWidget*)> answer) { modals_.Push(std::move(answer)); }

    static void Press(QWidget* dialog, int id) {
        dialog->findChild<QPushButton*>(QString::number(id))->click();
    }

    void PumpFor(int ms) {
        QTimer done;
        done.setSingleShot(true);
        done.start(ms);
        while (done.isActive()) {
            Pump();
        }
    }

    // The stand-ins' calls since the last take.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken = std::move(state_->calls);
        state_->calls.clear();
        return taken;
    }

    RecordingState& Stand() { return *state_; }

    void* handle_ = nullptr;
    RecordingState* state_ = nullptr;
    ModalAnswers modals_;
};

} // namespace listtest
