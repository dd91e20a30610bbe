// dial_test.cpp: dialing on the scripted backend: the states as window messages in order and as
// calls on another thread, errors that end a connection, hang-up by handle, the connection list with
// its buffer rule, errors before dialing and their texts, and the libraries that are not there when
// dial-up networking is not installed.
#include "platform/core/tests/test_window.h"
#include "platform/ras/dialup_library.h"
#include "platform/ras/tests/ras_fixture.h"

#include <mutex>
#include <thread>

namespace {

// Drives the dial-up calls against the scripted backend and checks what the caller sees. The
// fixture writes two phone-book entries on different modems and owns a window that collects the
// dial events. A test dials, pumps messages until the expected number of events has arrived, and
// then compares states, the connection list and the return codes. The callback test collects its
// calls in a global list under a mutex instead, since they come from another thread.
class Dial : public RasFixture {
protected:
    void SetUp() override {
        RasFixture::SetUp();
        ASSERT_EQ(WriteEntry(kEntryName, "01410", kServiceModem), ERROR_SUCCESS);
        ASSERT_EQ(WriteEntry("Second", "01411", kPlainModem), ERROR_SUCCESS);
    }

    // An empty number leaves the choice to the phone-book entry: dialing kEntryName this way
    // reaches the backend as "01410", the number SetUp wrote. The handle must be nonzero because
    // the failure tests take 0 to mean that no connection was made.
    HRASCONN DialToWindow(const std::string& entry, const std::string& number = "") {
        RASDIALPARAMSA params = Params(entry, number);
        HRASCONN handle = 0;
        EXPECT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                           RasNotifierWindow(window_.GetSafeHwnd()), &handle),
                  ERROR_SUCCESS);
        EXPECT_NE(handle, 0u);
        return handle;
    }

    // (state, error) of the dial events the window received.
    std::vector<std::pair<WPARAM, LPARAM>> Events() const {
        std::vector<std::pair<WPARAM, LPARAM>> events;
        for (const Received& r : window_.received) {
            // The message number is the one registered under this name at run time, so it is
            // looked up rather than compared with a constant. State travels in wParam and error in
            // lParam.
            EXPECT_EQ(r.msg, RegisterWindowMessage("RasDialEvent"));
            events.emplace_back(r.wParam, r.lParam);
        }
        return events;
    }

    // Waits for at least this many events, so a surplus shows up only when the caller compares the
    // whole list.
    bool WaitForEvents(std::size_t count) {
        return PumpUntil([&] { return window_.received.size() >= count; });
    }

    TestWindow window_;
};

using EventList = std::vector<std::pair<WPARAM, LPARAM>>;

TEST_F(Dial, StatesArriveAsWindowMessagesInOrderUntilHangUp) {
    const HRASCONN handle = DialToWindow(kEntryName);
    // Eight is the number of steps in the backend's default script, which this test leaves in
    // place. The last one, RASCS_Connected, has no error, so the session then holds and the calls
    // below find a live connection.
    ASSERT_TRUE(WaitForEvents(8));
    EXPECT_EQ(Events(), (EventList{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {14, 0}, {0x2000, 0}}));

    // What the backend was asked: the entry's number, its modem and port, the member's name.
    const std::vector<platform::ScriptedDialRecord> dials = scripted_.Dials();
    ASSERT_EQ(dials.size(), 1u);
    EXPECT_EQ(dials[0].entryName, kEntryName);
    EXPECT_EQ(dials[0].phoneNumber, "01410");
    EXPECT_EQ(dials[0].deviceName, kServiceModem);
    EXPECT_EQ(dials[0].portPath, "/dev/ttyS2");
    EXPECT_EQ(dials[0].userName, "member01");
    EXPECT_TRUE(dials[0].passwordGiven);
    EXPECT_EQ(dials[0].domain, "*");

    RASCONNSTATUSA status{};
    status.dwSize = sizeof status;
    ASSERT_EQ(RasGetConnectStatusA(handle, &status), ERROR_SUCCESS);
    EXPECT_EQ(status.rasconnstate, RASCS_Connected);
    EXPECT_STREQ(status.szDeviceName, kServiceModem.c_str());
    status.dwSize = 100;
    EXPECT_EQ(RasGetConnectStatusA(handle, &status), static_cast<DWORD>(ERROR_INVALID_SIZE));

    const std::vector<RASCONNA> list = Connections();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].hrasconn, handle);
    EXPECT_EQ(list[0].szEntryName, kEntryName);
    EXPECT_STREQ(list[0].szDeviceType, "modem");

    EXPECT_EQ(RasHangUpA(handle), ERROR_SUCCESS);
    // The connection may still be listed when RasHangUpA returns, so the test pumps until the list
    // is empty before it expects the handle to be refused.
    ASSERT_TRUE(PumpUntil([] { return Connections().empty(); }));
    EXPECT_EQ(RasHangUpA(handle), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    status.dwSize = sizeof status;
    EXPECT_EQ(RasGetConnectStatusA(handle, &status), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Nothing is reported after a hang-up.
    ASSERT_TRUE(DrainQueue());
    // Still the eight events from before the hang-up: stopping the session ends its wait without a
    // RASCS_Disconnected report.
    EXPECT_EQ(window_.received.size(), 8u);
}

TEST_F(Dial, AnErrorOrADropEndsTheConnection) {
    struct Case {
        std::vector<platform::ScriptedDialStep> script;
        bool drop;
        EventList expected;
    };
    // The first two scripts end by themselves at a step with an error, which is reported with the
    // state it happened in. The third reaches RASCS_Connected and holds, so its closing event,
    // 0x2001 with ERROR_REMOTE_DISCONNECTION, comes from DropLinks and its default argument.
    const Case cases[] = {
        {{{RASCS_OpenPort},
          {RASCS_PortOpened},
          {RASCS_ConnectDevice},
          {RASCS_ConnectDevice, ERROR_NO_ANSWER}},
         false,
         {{0, 0}, {1, 0}, {2, 0}, {2, ERROR_NO_ANSWER}}},
        {{{RASCS_OpenPort}, {RASCS_Authenticate}, {RASCS_Authenticate, ERROR_AUTHENTICATION_FAILURE}},
         false,
         {{0, 0}, {5, 0}, {5, ERROR_AUTHENTICATION_FAILURE}}},
        {{{RASCS_OpenPort}, {RASCS_Connected}},
         true,
         {{0, 0}, {0x2000, 0}, {0x2001, ERROR_REMOTE_DISCONNECTION}}},
    };
    for (const Case& c : cases) {
        // The window is shared by the cases; events left from the one before would satisfy the
        // wait too early and spoil the comparison.
        window_.received.clear();
        scripted_.SetScript(c.script);
        const HRASCONN handle = DialToWindow(kEntryName);
        if (c.drop) {
            // The drop must come after the session has noted its drop round. Two received events
            // prove that Run is past that point; a drop made earlier could be taken as the
            // session's starting round, and the session would then hold on without ending.
            ASSERT_TRUE(WaitForEvents(2));
            scripted_.DropLinks();
        }
        ASSERT_TRUE(WaitForEvents(c.expected.size()));
        EXPECT_EQ(Events(), c.expected);
        // The ended connection leaves the list by itself and its handle goes with it.
        ASSERT_TRUE(PumpUntil([] { return Connections().empty(); }));
        EXPECT_EQ(RasHangUpA(handle), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

struct CallbackRecord {
    HRASCONN handle;
    UINT message;
    RASCONNSTATE state;
    DWORD error;
    std::thread::id thread;
};
std::mutex g_callbackMutex;
std::vector<CallbackRecord> g_callbacks;

// This callback form is not given a handle, so the record holds 0 in its place.
void RecordFunc(UINT message, RASCONNSTATE state, DWORD error) {
    std::lock_guard lock(g_callbackMutex);
    g_callbacks.push_back({0, message, state, error, std::this_thread::get_id()});
}

void RecordFunc1(HRASCONN handle, UINT message, RASCONNSTATE state, DWORD error, DWORD) {
    std::lock_guard lock(g_callbackMutex);
    g_callbacks.push_back({handle, message, state, error, std::this_thread::get_id()});
}

// Takes the records and leaves the list empty for the next dial. The lock is released between
// polls so the connection's thread can add to the list. The result of the wait is not checked
// here, so callers compare the size themselves before they index.
std::vector<CallbackRecord> TakeCallbacksWhen(std::size_t count) {
    PumpUntil([&] {
        std::lock_guard lock(g_callbackMutex);
        return g_callbacks.size() >= count;
    });
    std::lock_guard lock(g_callbackMutex);
    return std::exchange(g_callbacks, {});
}

TEST_F(Dial, CallbackFormsRunOnTheConnectionsThread) {
    scripted_.SetScript({{RASCS_OpenPort}, {RASCS_DeviceConnected}, {RASCS_Connected}});
    // The PPP switch dials its own entry with the number that returns the modem online.
    RASDIALPARAMSA params = Params(kEntryName, "O0");
    HRASCONN first = 0;
    // Notifier type 1 selects the callback that gets the handle and the extended error; type 0,
    // used for the second dial, selects the one with only message, state and error.
    ASSERT_EQ(RasDialA(nullptr, nullptr, &params, 1, reinterpret_cast<LPVOID>(&RecordFunc1), &first),
              ERROR_SUCCESS);
    std::vector<CallbackRecord> calls = TakeCallbacksWhen(3);
    ASSERT_EQ(calls.size(), 3u);
    for (const CallbackRecord& call : calls) {
        EXPECT_EQ(call.handle, first);
        EXPECT_EQ(call.message, WM_RASDIALEVENT);
        EXPECT_EQ(call.error, 0u);
        // Unlike the window form, the callback does not run on the dialing thread, which is why
        // the record list needs its mutex.
        EXPECT_NE(call.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(calls[2].state, RASCS_Connected);
    EXPECT_EQ(scripted_.Dials().back().phoneNumber, "O0");

    // "Second" is on the other modem. The first connection is still holding, and an entry on the
    // same modem would be refused with ERROR_PORT_ALREADY_OPEN.
    RASDIALPARAMSA second = Params("Second");
    HRASCONN other = 0;
    ASSERT_EQ(RasDialA(nullptr, nullptr, &second, 0, reinterpret_cast<LPVOID>(&RecordFunc), &other),
              ERROR_SUCCESS);
    EXPECT_NE(other, first);
    calls = TakeCallbacksWhen(3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].state, RASCS_OpenPort);
    EXPECT_EQ(calls[2].state, RASCS_Connected);

    // Two connections: a buffer for one gets the size for both.
    RASCONNA one{};
    one.dwSize = sizeof one;
    DWORD size = sizeof one;
    DWORD count = 0;
    EXPECT_EQ(RasEnumConnectionsA(&one, &size, &count), static_cast<DWORD>(ERROR_BUFFER_TOO_SMALL));
    // A record is 412 bytes, so two connections need 824. The failed call leaves that in size, and
    // the next call passes it on unchanged with a buffer of two records.
    EXPECT_EQ(size, 2 * 412u);
    EXPECT_EQ(count, 2u);
    std::vector<RASCONNA> two(2);
    // Only the first record's dwSize is set; it tells the call which record size the caller was
    // built with.
    two[0].dwSize = 412;
    EXPECT_EQ(RasEnumConnectionsA(two.data(), &size, &count), ERROR_SUCCESS);
    EXPECT_EQ(two[0].hrasconn, first);
    EXPECT_EQ(two[1].hrasconn, other);
    EXPECT_STREQ(two[1].szEntryName, "Second");
    one.dwSize = 400;
    EXPECT_EQ(RasEnumConnectionsA(&one, &size, &count), static_cast<DWORD>(ERROR_INVALID_SIZE));
}

TEST_F(Dial, FailuresBeforeDialingMakeNoConnection) {
    RASDIALPARAMSA params = Params(kEntryName);
    HRASCONN handle = 0;
    const LPVOID window = RasNotifierWindow(window_.GetSafeHwnd());
    // 7 is refused as a notifier type even though the window passed with it is valid; the next
    // call has a valid type but no callback.
    EXPECT_EQ(RasDialA(nullptr, nullptr, &params, 7, window, &handle),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RasDialA(nullptr, nullptr, &params, 0, nullptr, &handle),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    params.dwSize = 1049;
    EXPECT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW, window, &handle),
              static_cast<DWORD>(ERROR_INVALID_SIZE));
    RASDIALPARAMSA missing = Params("No such entry");
    EXPECT_EQ(RasDialA(nullptr, nullptr, &missing, RASNOTIFIER_WINDOW, window, &handle),
              static_cast<DWORD>(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
    // Writing an entry does not require its modem to exist, so the missing device is noticed only
    // when the entry is dialed.
    ASSERT_EQ(WriteEntry("Gone modem", "1", "Removed Modem"), ERROR_SUCCESS);
    RASDIALPARAMSA gone = Params("Gone modem");
    EXPECT_EQ(RasDialA(nullptr, nullptr, &gone, RASNOTIFIER_WINDOW, window, &handle),
              static_cast<DWORD>(ERROR_DEVICE_DOES_NOT_EXIST));
    // None of the refused calls has stored a handle or reached the backend, whose Open would have
    // added a record.
    EXPECT_EQ(handle, 0u);
    EXPECT_TRUE(scripted_.Dials().empty());

    // A modem holds one connection at a time.
    const HRASCONN first = DialToWindow(kEntryName);
    // All eight events are in, so the first connection is established and holding its modem when
    // the second entry is tried.
    ASSERT_TRUE(WaitForEvents(8));
    ASSERT_EQ(WriteEntry("Same modem", "2", kServiceModem), ERROR_SUCCESS);
    RASDIALPARAMSA same = Params("Same modem");
    EXPECT_EQ(RasDialA(nullptr, nullptr, &same, RASNOTIFIER_WINDOW, window, &handle),
              static_cast<DWORD>(ERROR_PORT_ALREADY_OPEN));
    EXPECT_EQ(RasHangUpA(first), ERROR_SUCCESS);
}

TEST_F(Dial, ErrorTexts) {
    char text[256];
    for (const UINT code : {PENDING, ERROR_BUFFER_TOO_SMALL, ERROR_USER_DISCONNECTION, ERROR_NO_ANSWER,
                            ERROR_LINE_BUSY, ERROR_AUTHENTICATION_FAILURE}) {
        text[0] = '\0';
        EXPECT_EQ(RasGetErrorStringA(code, text, sizeof text), ERROR_SUCCESS) << code;
        EXPECT_GT(std::strlen(text), 5u) << code;
    }
    // The text needs 36 bytes with its zero, so 5 is too small. In the next call the 5 is an error
    // code, one without a row in the table.
    EXPECT_EQ(RasGetErrorStringA(ERROR_NO_ANSWER, text, 5), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(RasGetErrorStringA(5, text, sizeof text), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RasGetErrorStringA(ERROR_NO_ANSWER, nullptr, 100), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(Dial, LibrariesAreThereOnlyWhenDialUpNetworkingIsInstalled) {
    // Without a backend set by the test, the environment variable decides: "none" makes both
    // libraries fail to load and a direct dial fail with ERROR_PORT_NOT_AVAILABLE.
    platform::SetDialBackend(nullptr);
    setenv("LUMOWIN_DIALUP", "none", 1);
    EXPECT_EQ(platform::LoadDialupLibrary("rasapi32.dll"), nullptr);
    EXPECT_EQ(platform::LoadDialupLibrary("rnaph.dll"), nullptr);
    RASDIALPARAMSA params = Params(kEntryName);
    HRASCONN handle = 0;
    EXPECT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                       RasNotifierWindow(window_.GetSafeHwnd()), &handle),
              static_cast<DWORD>(ERROR_PORT_NOT_AVAILABLE));

    setenv("LUMOWIN_DIALUP", "scripted", 1);
    // Loaded by an upper-case name here and a lower-case one above, so letter case must not
    // matter.
    platform::DialupLibrary* rasapi = platform::LoadDialupLibrary("RASAPI32.DLL");
    ASSERT_NE(rasapi, nullptr);
    for (const char* name :
         {"RasEnumConnectionsA", "RasGetErrorStringA", "RasHangUpA", "RasDialA", "RasEnumDevicesA",
          "RasGetEntryPropertiesA", "RasSetEntryPropertiesA", "RasGetConnectStatusA"}) {
        EXPECT_NE(platform::GetDialupProc(rasapi, name), nullptr) << name;
    }
    // Names belong to one library: the form without the final A is found in rnaph.dll and not
    // here, and RasDialA is not found in rnaph.dll.
    EXPECT_EQ(platform::GetDialupProc(rasapi, "RasGetEntryProperties"), nullptr);
    platform::DialupLibrary* rnaph = platform::LoadDialupLibrary("rnaph.dll");
    ASSERT_NE(rnaph, nullptr);
    for (const char* name : {"RasGetEntryProperties", "RasEnumDevices", "RasSetEntryProperties",
                             "RasRenameEntry", "RasDeleteEntry", "RasValidateEntryName"}) {
        EXPECT_NE(platform::GetDialupProc(rnaph, name), nullptr) << name;
    }
    EXPECT_EQ(platform::GetDialupProc(rnaph, "RasDialA"), nullptr);
    EXPECT_EQ(platform::LoadDialupLibrary("wsock32.dll"), nullptr);

    // A function taken by name is the one it names.
    const auto getError =
        reinterpret_cast<PFN_RASGETERRORSTRINGA>(platform::GetDialupProc(rasapi, "RasGetErrorStringA"));
    char text[128];
    // Calling through the pointer checks more than that it is not null: another function under
    // this name would not give this result.
    EXPECT_EQ(getError(ERROR_LINE_BUSY, text, sizeof text), ERROR_SUCCESS);
    EXPECT_EQ(platform::FreeDialupLibrary(rasapi), TRUE);
    EXPECT_EQ(platform::FreeDialupLibrary(nullptr), FALSE);
}

} // namespace
