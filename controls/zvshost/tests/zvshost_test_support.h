// zvshost_test_support.h: the control over the fake engine in a recording host: the control is
// made directly with a FakeZvsEngine, activated in a ServiceControlHost (profile table, service-data
// ring, lock slots, recorded events and host requests), and its answers to the back, forward and
// favourite queries come from the test.
#pragma once

#include "controls/zvshost/tests/fake_zvs_engine.h"
#include "controls/zvshost/zvshost_ctrl.h"
#include "controls/zvshost/zvshost_interface.h"
#include "platform/com/tests/com_test_support.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class ZvshostFixture : public comtest::ModuleTest {
protected:
    class Sink : public IDispatch {
    public:
        explicit Sink(ZvshostFixture& owner) : owner_(owner) {}
        HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) override {
            if (id >= ServiceEvent::EventOnUpdateToBackward && id <= ServiceEvent::EventOnUpdateAddFavorite) {
                LPARAM out = 0;
                args[0].Get(&out);
                *reinterpret_cast<BOOL*>(out) =
                    owner_.enabled[static_cast<std::size_t>(id - ServiceEvent::EventOnUpdateToBackward)];
            }
            return owner_.host.OnControlEvent(kServiceControlId, id, args);
        }

    private:
        ZvshostFixture& owner_;
    };

    void SetUp() override {
        ModuleTest::SetUp();
        for (const char* folder : {"IMAGE", "IMAGEON", "ZVS"}) {
            std::filesystem::create_directories(root.path() / folder);
        }
        host.profile[{"Path", "ImageOnDir"}] = Dir("IMAGEON");
        host.profile[{"Path", "ZvsDir"}] = Dir("ZVS");
        host.profile[{"Path", "OclDir"}] = Dir("OCL");
        host.profile[{"Path", "ImageDir"}] = Dir("IMAGE");
        host.show();
    }
    void TearDown() override {
        Destroy();
        ModuleTest::TearDown();
    }

    std::string Dir(const char* folder) const { return (root.path() / folder).string(); }

    // Over the fake engine unless another is given.
    HRESULT Create(std::unique_ptr<CZvsEngine> other = nullptr) {
        ctrl = new CZvshostCtrl(other ? std::move(other) : std::make_unique<FakeZvsEngine>(engine));
        const HRESULT hr = ctrl->Activate(&host, QRect(0, 0, 400, 300), true, &sink);
        if (FAILED(hr)) {
            delete ctrl;
            ctrl = nullptr;
        }
        return hr;
    }
    void Destroy() {
        if (ctrl != nullptr) {
            ctrl->Deactivate();
            delete ctrl;
            ctrl = nullptr;
        }
    }
    // Created, with what creation did forgotten.
    void CreateQuiet() {
        ASSERT_EQ(Create(), S_OK);
        Forget();
    }
    void Forget() {
        engine.Take();
        host.events.clear();
        host.requests.clear();
        host.sent.clear();
    }

    LRESULT Request(WORD code, WORD stream, const char* text) {
        return ctrl->WindowProc(WM_ZVS_HOSTREQUEST, MAKELONG(code, stream), reinterpret_cast<LPARAM>(text));
    }
    // A host letter as the service manager hands it: sent through RecvMsg (or DMRecvServiceMsg).
    LONG Letter(char letter, char sub, bool service = false) {
        const LPARAM lParam = static_cast<unsigned char>(sub);
        return service ? ctrl->DMRecvServiceMsg(kZvsHostEvent, static_cast<unsigned char>(letter), lParam, 1)
                       : ctrl->RecvMsg(kZvsHostEvent, static_cast<unsigned char>(letter), lParam, 1);
    }
    std::vector<DISPID> EventIds() const {
        std::vector<DISPID> ids;
        for (const lumo::test::RecordedEvent& event : host.events) {
            ids.push_back(event.id);
        }
        return ids;
    }
    // (mode, value) of every lock event of slot 5, in order.
    std::vector<std::pair<LONG, LONG>> LockEvents() const {
        std::vector<std::pair<LONG, LONG>> out;
        for (const lumo::test::RecordedEvent& event : host.EventsOf(ServiceEvent::EventServiceStatus)) {
            LONG type = 0, mode = 0;
            LPARAM value = 0;
            event.args[0].Get(&type);
            event.args[1].Get(&mode);
            event.args[2].Get(&value);
            if (type == 6) {
                out.emplace_back(mode, static_cast<LONG>(value));
            }
        }
        return out;
    }
    LPARAM PointerArg(DISPID id, std::size_t index = 0) const {
        const auto events = host.EventsOf(id);
        LPARAM value = 0;
        if (!events.empty() && events.back().args.size() > index) {
            events.back().args[index].Get(&value);
        }
        return value;
    }

    TempFolder root;
    lumo::test::ServiceControlHost host{kServiceControlId};
    FakeZvsEngine::State engine;
    std::array<BOOL, 3> enabled{TRUE, FALSE, TRUE};
    Sink sink{*this};
    CZvshostCtrl* ctrl = nullptr;
};
