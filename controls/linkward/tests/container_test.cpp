// container_test.cpp: the driver as the main client meets it: LINKWARD.so registered into a
// temporary registry by its own DllRegisterServer, created by class id as the hidden control 32930
// of a container that records the driver's events, and driven through dispatch ids only.
#include "controls/linkward/linkward_interface.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace comtest;
using platform::InvokeMethod;

namespace {

constexpr UINT kDriverId = 32930;

// The container records events by control id and event id; these pairs cover ids 1 to 13 of the
// driver.
std::set<std::pair<UINT, DISPID>> DriverEvents() {
    std::set<std::pair<UINT, DISPID>> held;
    for (DISPID id = 1; id <= 13; ++id) {
        held.insert({kDriverId, id});
    }
    return held;
}

// Uses EXPECT because gtest's fatal assertions need a void function. The value starts at 0, so a
// failed call comes back as a null address, which the tests that need an address then reject.
LPARAM CallForAddress(IDispatch& driver, DISPID id, auto... args) {
    Variant result;
    EXPECT_EQ(InvokeMethod(driver, id, &result, args...), S_OK);
    LPARAM value = 0;
    EXPECT_EQ(result.Get(&value), S_OK);
    return value;
}

// The container is declared before the site that refers to it, so the site is destroyed first.
class DriverContainer : public ModuleTest {
protected:
    void SetUp() override {
        // The base class goes first, so that the registration lands in the temporary registry.
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(ModulePath("LINKWARD")), S_OK);
    }
    void TearDown() override {
        // The control goes before the base class takes its surroundings down. This also runs after
        // a test that has destroyed the control itself.
        driver_.DestroyControl();
        ModuleTest::TearDown();
    }

    RecordingContainer container_{DriverEvents()};
    platform::ControlSite driver_{container_, kDriverId};
};

TEST_F(DriverContainer, CreatedByClassIdOrProgIdAsAHiddenChild) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("LINKWARD.LinkwardCtrl.1", &clsid), S_OK);
    EXPECT_EQ(StringFromCLSID(clsid), "{9020A027-D1FE-11D0-85F6-444553540000}");
    ASSERT_EQ(driver_.CreateControl(clsid, &container_, QRect(), false), S_OK);
    // isVisibleTo asks whether the control would show if the container did, so the answer does not
    // depend on the container being on screen.
    EXPECT_FALSE(driver_.GetControl()->isVisibleTo(&container_));
    EXPECT_EQ(driver_.GetControl()->geometry().size(), QSize(0, 0));
}

TEST_F(DriverContainer, RingsThroughDispatchIds) {
    ASSERT_EQ(driver_.CreateControl(CLSID_LinkwardCtrl, &container_, QRect(), false), S_OK);
    EXPECT_NE(CallForAddress(driver_, dispidGetRingBuffPointer, RING_CCB), 0);
    // 3 names no ring, and the answer is a zero address rather than a failed call.
    EXPECT_EQ(CallForAddress(driver_, dispidGetRingBuffPointer, LONG{3}), 0);

    // A request record and its NUL, as the main client queues it.
    const LPARAM ring = CallForAddress(driver_, dispidGetRingBuffPointer, RING_HOSTCMD);
    ASSERT_NE(ring, 0);
    // "LOGIN|guest|" has 12 characters; the length of 13 takes in the NUL that ends a record.
    const std::string record("LOGIN|guest|\0", 13);
    ASSERT_EQ(InvokeMethod(driver_, dispidPutRingBuffData, nullptr, ring,
                           reinterpret_cast<LPARAM>(record.data()), static_cast<LONG>(record.size())),
              S_OK);
    LONG count = 0;
    const LPARAM span =
        CallForAddress(driver_, dispidGetRingBuffData, ring, reinterpret_cast<LPARAM>(&count), GET_RECORD);
    ASSERT_NE(span, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count)), record);

    // The same address as before shows that reading takes nothing out of the ring. Only
    // UpdateRingBuffData moves past the 13 bytes, after which GET_ALL finds nothing and sets the
    // count to 0.
    count = 5;
    EXPECT_EQ(CallForAddress(driver_, dispidGetRingBuffDataWithCount, ring, reinterpret_cast<LPARAM>(&count)),
              span);
    ASSERT_EQ(InvokeMethod(driver_, dispidUpdateRingBuffData, nullptr, ring, LONG{13}), S_OK);
    EXPECT_EQ(CallForAddress(driver_, dispidGetRingBuffData, ring, reinterpret_cast<LPARAM>(&count), GET_ALL),
              0);
    EXPECT_EQ(count, 0);

    Variant result;
    ASSERT_EQ(
        InvokeMethod(driver_, dispidRecvMsg, &result, LONG{WM_USER + 7}, WPARAM{'A'}, LPARAM{2}, short{2}),
        S_OK);
    EXPECT_EQ(result, Variant(LONG{0}));
    EXPECT_EQ(InvokeMethod(driver_, dispidCmdLineMsg, nullptr, LONG{0}), S_OK);
    // No method has the id 8, so the call must be refused by its id.
    EXPECT_EQ(InvokeMethod(driver_, 8, &result), DISP_E_MEMBERNOTFOUND);
    // 0x100000000 is one more than 32 bits can hold. It must be refused, as cutting it down would
    // turn it into selector 0.
    EXPECT_EQ(InvokeMethod(driver_, dispidGetRingBuffPointer, &result, LPARAM{0x100000000}), DISP_E_OVERFLOW);
    // Its window's creation asked the main client for the address of its status word, and nothing
    // else was fired.
    ASSERT_EQ(container_.events.size(), 1u);
    EXPECT_EQ(container_.events[0].id, LinkwardEvents::EventServiceStatus::kId);
    EXPECT_EQ(container_.events[0].args[0], Variant(LONG{7}));
}

TEST_F(DriverContainer, SecondDriverSharesTheRingsAndTheBlock) {
    platform::ControlSite second(container_, kDriverId);
    ASSERT_EQ(driver_.CreateControl(CLSID_LinkwardCtrl, &container_, QRect(), false), S_OK);
    ASSERT_EQ(second.CreateControl(CLSID_LinkwardCtrl, &container_, QRect(), false), S_OK);
    // The rings belong to the module and not to a control, so both controls must give the same
    // address for each selector. Bytes put in through one can be read through the other.
    for (LONG selector : {RING_SVCDATA, RING_HOSTCMD, RING_CCB, RING_TALKDATA}) {
        EXPECT_EQ(CallForAddress(driver_, dispidGetRingBuffPointer, selector),
                  CallForAddress(second, dispidGetRingBuffPointer, selector));
    }
}

TEST_F(DriverContainer, UnloadsWhenItsLastControlIsGoneAndUnregisters) {
    const std::string path = ModulePath("LINKWARD");
    ASSERT_EQ(driver_.CreateControl(CLSID_LinkwardCtrl, &container_, QRect(), false), S_OK);
    // The module must stay loaded while a control of it lives; the same call after DestroyControl
    // has to unload it.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsModuleLoaded(path));
    driver_.DestroyControl();
    CoFreeUnusedLibraries(); // its exit work frees the rings; LeakSanitizer sees it did
    EXPECT_FALSE(IsModuleLoaded(path));

    ASSERT_EQ(platform::UnregisterServer(path), S_OK);
    std::string module;
    // After unregistering, the class must be gone by each route: the server lookup by class id,
    // the ProgID, and the creation of a control.
    EXPECT_EQ(platform::FindInprocServer(CLSID_LinkwardCtrl, &module), REGDB_E_CLASSNOTREG);
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(kLinkwardProgId, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(driver_.CreateControl(CLSID_LinkwardCtrl, &container_, QRect(), false), REGDB_E_CLASSNOTREG);
}

} // namespace
