// control_site_test.cpp: a container creating COMTEST's control by class id in a site, calling it by
// dispatch id and answering its events through an event sink map, out-parameter included.
#include "platform/com/dispatch_map.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/com/tests/test_module_ids.h"

#include <gtest/gtest.h>

using namespace comtest;
using namespace platform;

namespace {

// Drives COMTEST's control through a ControlSite, as a container would. The fixture registers the
// module in the test's own registry, so CreateControl can go from class id to module to control.
// Calls then travel from the site to the control by dispatch id, and events travel back to the
// container under the control id given to the site. Two containers receive them:
// AnsweringContainer writes a reply through the out-parameter, and RecordingContainer keeps what
// was fired.
constexpr UINT kSiteId = 32914;

// A container with a typed sink: it answers EventAsk of its control and holds nothing else.
class AnsweringContainer : public QWidget, public ControlEvents {
public:
    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override {
        // One map serves all instances, because the object to call is passed to Dispatch with each
        // event.
        static const EventSinkMap<AnsweringContainer> sinks{
            OnEvent<&AnsweringContainer::OnAsk>(kSiteId, kTestEventAsk),
        };
        return sinks.Dispatch(*this, controlId, id, args);
    }

    void OnAsk(LONG question, LONG* answer) {
        questions.push_back(question);
        *answer = question * 2;
    }

    std::vector<LONG> questions;
};

class ControlSiteTest : public ModuleTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it makes the registry that RegisterServer writes to.
        ModuleTest::SetUp();
        ASSERT_EQ(RegisterServer(TestModulePath("COMTEST")), S_OK);
    }
};

TEST_F(ControlSiteTest, CreatesTheControlByClassIdAsAHiddenOrVisibleChild) {
    RecordingContainer container({});
    ControlSite hidden(container, 32930);
    ControlSite shown(container, kSiteId);
    ASSERT_EQ(hidden.CreateControl(kClsidTestCtrl, &container, QRect(), false), S_OK);
    ASSERT_EQ(shown.CreateControl(kClsidTestCtrl, &container, QRect(0, 0, 40, 30), true), S_OK);

    EXPECT_EQ(hidden.GetControl()->parentWidget(), &container);
    // The container itself is not shown, so isVisible would be false for both controls;
    // isVisibleTo asks only about the control's own state.
    EXPECT_FALSE(hidden.GetControl()->isVisibleTo(&container));
    EXPECT_TRUE(shown.GetControl()->isVisibleTo(&container));
    EXPECT_EQ(shown.GetControl()->geometry(), QRect(0, 0, 40, 30));
    EXPECT_EQ(shown.CreateControl(kClsidTestCtrl, &container, QRect(), true), E_FAIL); // one per site

    shown.DestroyControl();
    EXPECT_EQ(shown.GetControl(), nullptr);
    Variant result;
    EXPECT_EQ(InvokeMethod(shown, kTestOffset, &result, LPARAM{1}, short{1}), E_FAIL);
}

TEST_F(ControlSiteTest, CallsByDispatchIdWithPointerSizedAnd16BitArguments) {
    RecordingContainer container({});
    ControlSite site(container, kSiteId);
    ASSERT_EQ(site.CreateControl(kClsidTestCtrl, &container, QRect(), false), S_OK);

    LONG local = 0;
    // A real address is a value that may need all 64 bits, so an argument or result cut to 32 bits
    // would fail the comparison with address - 4.
    const LPARAM address = reinterpret_cast<LPARAM>(&local);
    Variant result;
    ASSERT_EQ(InvokeMethod(site, kTestOffset, &result, address, short{-4}), S_OK);
    EXPECT_EQ(result, Variant(address - 4));

    ASSERT_EQ(PutProperty(site, kTestValue, LONG{123456}), S_OK);
    ASSERT_EQ(GetProperty(site, kTestValue, &result), S_OK);
    EXPECT_EQ(result, Variant(LONG{123456}));

    EXPECT_EQ(InvokeMethod(site, 99, &result), DISP_E_MEMBERNOTFOUND);
    // 70000 is above 32767, the largest 16-bit signed value, so the LONG cannot be narrowed to the
    // short the method takes.
    EXPECT_EQ(InvokeMethod(site, kTestOffset, &result, address, LONG{70000}), DISP_E_OVERFLOW);
}

TEST_F(ControlSiteTest, EventsReachTheSinkByControlIdAndDispatchIdWithOutParameters) {
    AnsweringContainer container;
    ControlSite site(container, kSiteId);
    ASSERT_EQ(site.CreateControl(kClsidTestCtrl, &container, QRect(), false), S_OK);
    Variant answer;
    ASSERT_EQ(InvokeMethod(site, kTestAsk, &answer, LONG{21}), S_OK);
    // The control fires the event with 21 while the method runs, OnAsk writes 21 * 2 through the
    // pointer, and the method returns that 42.
    EXPECT_EQ(answer, Variant(LONG{42}));
    EXPECT_EQ(container.questions, std::vector<LONG>{21});

    // The same control under an id the sink does not hold: its events have no effect.
    ControlSite other(container, 32933);
    ASSERT_EQ(other.CreateControl(kClsidTestCtrl, &container, QRect(), false), S_OK);
    ASSERT_EQ(InvokeMethod(other, kTestAsk, &answer, LONG{5}), S_OK);
    // The map has no entry for control id 32933, so nothing writes an answer and the method
    // returns -1. The question 5 is not recorded either.
    EXPECT_EQ(answer, Variant(LONG{-1}));
    EXPECT_EQ(container.questions, std::vector<LONG>{21});
}

TEST_F(ControlSiteTest, ContainerRecordsOnlyTheEventsItHolds) {
    RecordingContainer container({{kSiteId, kTestEventAsk}});
    ControlSite site(container, kSiteId);
    ASSERT_EQ(site.CreateControl(kClsidTestCtrl, &container, QRect(), false), S_OK);
    Variant answer;
    ASSERT_EQ(InvokeMethod(site, kTestAsk, &answer, LONG{8}), S_OK);
    ASSERT_EQ(container.events.size(), 1u); // kTestEventNotHeld was fired too, and ignored
    EXPECT_EQ(container.events[0].controlId, kSiteId);
    EXPECT_EQ(container.events[0].id, kTestEventAsk);
    EXPECT_EQ(container.events[0].args[0], Variant(LONG{8}));
    // The second argument is the answer itself, passed as a reference to a LONG.
    EXPECT_EQ(container.events[0].args[1].vt(), VT_BYREF | VT_I4);
}

TEST_F(ControlSiteTest, CreationFailuresLeaveTheSiteEmpty) {
    RecordingContainer container({});
    ControlSite site(container, kSiteId);
    // This class can be created, as the module tests show, but its object is refused as a control.
    EXPECT_EQ(site.CreateControl(kClsidTestObject, &container, QRect(), true), E_NOINTERFACE);
    EXPECT_EQ(
        site.CreateControl(GuidLiteral("{00000000-1111-2222-3333-444444444444}"), &container, QRect(), true),
        REGDB_E_CLASSNOTREG);

    ControlSite refusing(container, 32913);
    ASSERT_EQ(refusing.CreateControl(kClsidTestCtrl, &container, QRect(), false), S_OK);
    // The value put on this control makes the next creation in another site fail, so the refusal
    // is not confined to one object.
    ASSERT_EQ(PutProperty(refusing, kTestValue, kRefuseCreate), S_OK);
    EXPECT_EQ(site.CreateControl(kClsidTestCtrl, &container, QRect(), true), E_FAIL);
    EXPECT_EQ(site.GetControl(), nullptr);
    ASSERT_EQ(PutProperty(refusing, kTestValue, LONG{0}), S_OK);
    // findChildren searches all levels, so the one widget found is the refusing site's control:
    // the failed creations left no window behind.
    EXPECT_EQ(container.findChildren<QWidget*>().size(), 1);
}

TEST_F(ControlSiteTest, AParentDeletedFirstTakesTheControlWithIt) {
    RecordingContainer container({});
    ControlSite site(container, kSiteId);
    // A parent between container and control, so that it can be deleted while the container and
    // the site live on.
    auto* parent = new QWidget(&container);
    ASSERT_EQ(site.CreateControl(kClsidTestCtrl, parent, QRect(), true), S_OK);
    delete parent;
    EXPECT_EQ(site.GetControl(), nullptr);
    // Destroying the control of a site that has already lost it must do no harm.
    site.DestroyControl();
    CoFreeUnusedLibraries();
    // The module goes only if its DllCanUnloadNow agrees, so this also shows that the control's
    // object was released and not just its window.
    EXPECT_FALSE(IsModuleLoaded(TestModulePath("COMTEST")));
}

} // namespace
