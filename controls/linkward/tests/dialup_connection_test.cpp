// dialup_connection_test.cpp: the driver's dial-up networking on the scripted dial-up backend: the
// texts of the dial's states, the phone-book entry written with its options and left alone when it
// matches, the dial script against its golden file and never rewritten, the hang-up by entry name,
// and the whole PPP connect from the connect record to the step that opens the socket, with the
// failure path of a machine without dial-up networking.
#include "service_texts.h"
#include "tests/support/test_paths.h"
#include "window_port.h"

#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"
#include "platform/ras/phone_book.h"
#include "platform/ras/tests/ras_fixture.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using namespace linktest;

// "Veskaro 고속망 PPP 접속 중입니다. \r\n"
const std::string kPppConnecting =
    "Veskaro \xB0\xED\xBC\xD3\xB8\xC1 PPP \xC1\xA2\xBC\xD3 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
const std::string kOpenPort =
    "PPP \xC6\xF7\xC6\xAE\xB8\xA6 \xBF\xA9\xB4\xC2 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
const std::string kPortOpened =
    "\xC6\xF7\xC6\xAE \xBF\xAD\xB1\xE2\xB0\xA1 \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";
const std::string kDialling =
    "\xA2\xCF \xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. "
    "\xC0\xE1\xBD\xC3\xB8\xB8 \xB1\xE2\xB4\xD9\xB8\xAE\xBD\xCA\xBD\xC3\xBF\xE4. \r\n";
const std::string kDeviceConnected =
    "\xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";
const std::string kAuthenticate =
    "PPP \xC0\xCE\xC1\xF5\xC0\xBB \xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9. \r\n";
const std::string kAuthenticated =
    "PPP \xC0\xCE\xC1\xF5\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";
const std::string kScriptRunning =
    "\xBD\xBA\xC5\xA9\xB8\xB3\xC5\xCD\xB8\xA6 \xBC\xF6\xC7\xE0 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// The comparisons in the tests are exact, so the line ending counts: this text ends in a full stop
// and CR LF, while the other state texts here have a space before the CR LF.
const std::string kConnected =
    "PPP \xC1\xA2\xBC\xD3\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. "
    "\xC0\xE1\xBD\xC3\xB8\xB8 \xB1\xE2\xB4\xD9\xB8\xAE\xBD\xCA\xBD\xC3\xBF\xE4.\r\n";
const std::string kDisconnected =
    "\xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0\xB4\xCF\xB4\xD9. \r\n";
// "PPP접속에 필요한 파일을 찾지 못했습니다."
const std::string kPppFilesMissing =
    "PPP\xC1\xA2\xBC\xD3\xBF\xA1 \xC7\xCA\xBF\xE4\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xBB "
    "\xC3\xA3\xC1\xF6 \xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";

// Fixture for the tests below. A host session runs on a recording window port, with the driver's
// script folder pointed at the fixture's own folder. Dial notifications collect in
// port.window.received and the session's own messages in port.posted, and nothing moves on until a
// test hands them over. That lets a test stop between two steps and look at the state.
class Dialup : public RasFixture {
protected:
    void SetUp() override {
        RasFixture::SetUp();
        AllocRings();
        // The connection block is cleared after the rings are allocated, so a test sees just the
        // fields it fills in itself. An empty szDialList, for one, is what makes the access-number
        // setting come into play.
        std::memset(GetCCB(), 0, sizeof(CCB));
        port.folders["ScriptDir"] = folder_.path().string();
    }
    void TearDown() override {
        FreeRings();
        RasFixture::TearDown();
    }

    // This is the dial-up object. It is not session.Connection(), whose Phase() the connect test
    // reads.
    DialupConnection& Connection() { return session.Dialup(); }
    std::string ScriptFile() const { return (folder_.path() / "orvane.scp").string(); }

    // The dial's states that reached the window, handed to the session in order.
    void DeliverDialEvents(std::size_t count) {
        // An ASSERT in a helper leaves the helper and not the test, so after a timeout the caller
        // runs on with nothing delivered. More messages than asked for are accepted, and all of
        // them are handed over.
        ASSERT_TRUE(PumpUntil([&] { return port.window.received.size() >= count; }));
        for (const Received& r : port.window.received) {
            session.HandleMessage(r.msg, r.wParam, r.lParam);
        }
        port.window.received.clear();
    }
    // Runs the messages the session posted to itself.
    void RunPosted() {
        // The limit of 20 ends the loop if messages keep posting one another. Each message is
        // copied and taken off the queue before it is handled, because handling it may post to the
        // same queue.
        for (int i = 0; i < 20 && !port.posted.empty(); ++i) {
            const Posted p = port.posted.front();
            port.posted.pop_front();
            session.HandleMessage(p.msg, p.wParam, p.lParam);
        }
    }
    // The record has to be in the command ring before the message that announces it. Its length
    // comes from size(), so a NUL inside the record goes along. The messages the command posts are
    // run before this returns, but dial notifications wait for DeliverDialEvents.
    void Command(char letter, const std::string& record) {
        RingBuff* ring = RingBySelector(RING_HOSTCMD);
        RingPut(ring, reinterpret_cast<const BYTE*>(record.data()), static_cast<DWORD>(record.size()));
        session.HandleMessage(WM_HOSTCOMMAND, static_cast<WPARAM>(letter), 0);
        RunPosted();
    }

    WindowPort port;
    HostSession session{port};
};

// Events are passed straight to OnRasDialEvent without a dial, so the state alone decides the
// text. A state that has a text gives exactly one "MSG|text|" record, and RASCS_AuthProject gives
// none.
TEST_F(Dialup, StateTexts) {
    ASSERT_TRUE(Connection().LoadRas());
    const std::pair<DWORD, std::string> cases[] = {
        {RASCS_OpenPort, kOpenPort},
        {RASCS_PortOpened, kPortOpened},
        {RASCS_ConnectDevice, kDialling},
        {RASCS_DeviceConnected, kDeviceConnected},
        {RASCS_AllDevicesConnected, kDeviceConnected},
        {RASCS_Authenticate, kAuthenticate},
        {RASCS_Authenticated, kAuthenticated},
        {RASCS_StartAuthentication, kScriptRunning},
        {RASCS_Disconnected, kDisconnected},
        {RASCS_AuthProject, ""},
    };
    for (const auto& [state, text] : cases) {
        Connection().OnRasDialEvent(state, 0);
        // Taking the texts empties the ring, so the next pass sees its own state's text alone.
        const std::vector<std::string> texts = TakeServiceTexts();
        if (text.empty()) {
            EXPECT_TRUE(texts.empty()) << state;
        } else {
            EXPECT_EQ(texts, std::vector<std::string>{"MSG|" + text + "|"}) << state;
        }
    }
    // None of the states above moves the connect sequence on, not even RASCS_Disconnected with
    // error 0. RASCS_Connected is the one tested here that posts a step.
    EXPECT_TRUE(port.posted.empty());

    // Connected: the dialling is over and the sequence is moved on.
    session.Link().State().pppDialing = true;
    // pppDialing was set by hand just before, so finding it false afterwards shows that this event
    // cleared it.
    Connection().OnRasDialEvent(RASCS_Connected, 0);
    EXPECT_EQ(TakeServiceTexts(), std::vector<std::string>{"MSG|" + kConnected + "|"});
    EXPECT_FALSE(session.Link().State().pppDialing);
    ASSERT_EQ(port.posted.size(), 1u);
    EXPECT_EQ(port.posted[0].msg, WM_CONNECTSTEP);
}

// Two ways a link can end are tried in turn: a busy line while the device connects, and a plain
// disconnect without an error. Both must hang up the connection found under the driver's entry
// name and leave a second, unrelated connection up.
TEST_F(Dialup, ErrorsAndTheEndOfTheLinkHangUpTheEntry) {
    ASSERT_EQ(WriteEntry(kEntryName, "01410", kServiceModem), ERROR_SUCCESS);
    ASSERT_EQ(WriteEntry("Second", "01411", kPlainModem), ERROR_SUCCESS);
    ASSERT_TRUE(Connection().LoadRas());
    for (const auto& [state, error] : {std::pair<DWORD, DWORD>{RASCS_ConnectDevice, ERROR_LINE_BUSY},
                                       std::pair<DWORD, DWORD>{RASCS_Disconnected, 0}}) {
        for (const std::string& entry : {kEntryName, std::string("Second")}) {
            RASDIALPARAMSA params = Params(entry);
            HRASCONN handle = 0;
            ASSERT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                               RasNotifierWindow(port.window.GetSafeHwnd()), &handle),
                      ERROR_SUCCESS);
        }
        // Both links must be up before the event. Otherwise the later wait for one connection
        // could be met by a link still on its way up, with nothing hung up at all.
        ASSERT_TRUE(PumpUntil([&] { return Connections().size() == 2; }));
        Connection().OnRasDialEvent(state, error);
        // Only the driver's own entry is hung up.
        ASSERT_TRUE(PumpUntil([&] { return Connections().size() == 1; }));
        EXPECT_EQ(Connections()[0].szEntryName, std::string("Second"));
        // "Second" is still connected here. The reset clears it, so the next pass again counts
        // from none to two. The two phone-book entries are written once before the loop and are
        // expected to outlast the reset.
        platform::ResetDialupForTests();
    }
}

TEST_F(Dialup, EntryIsWrittenWithItsOptionsAndLeftAloneWhenItMatches) {
    ASSERT_TRUE(Connection().LoadRas());
    // No entry matches yet, so this call writes one. The checks that follow read it back from the
    // phone book rather than from the driver.
    ASSERT_TRUE(Connection().PrepareRasEntry("01410"));
    platform::PhoneBookEntry stored;
    ASSERT_EQ(platform::ReadPhoneBookEntry(kEntryName, stored), ERROR_SUCCESS);
    EXPECT_EQ(stored.entry.dwfOptions, 0x218u);
    EXPECT_EQ(stored.entry.dwfNetProtocols, static_cast<DWORD>(RASNP_Ip));
    EXPECT_EQ(stored.entry.dwFramingProtocol, static_cast<DWORD>(RASFP_Ppp));
    EXPECT_EQ(stored.entry.szScript, ScriptFile());
    EXPECT_STREQ(stored.entry.szLocalPhoneNumber, "01410");
    EXPECT_STREQ(stored.entry.szDeviceType, "modem");
    EXPECT_EQ(stored.entry.szDeviceName, kServiceModem) << "the first device listed";

    // An entry with the same script folder and a number that starts with the one asked is kept,
    // whatever its case and its other settings.
    RASENTRYA kept = stored.entry;
    // The changed option value serves as a marker. A rewrite would put back 0x218, so reading
    // 0x219 later proves that the entry was left alone.
    kept.dwfOptions = 0x219;
    // "01410,9" begins with "01410", so it counts as the same number although the two strings
    // differ.
    std::strcpy(kept.szLocalPhoneNumber, "01410,9");
    const std::string upper = platform::AsciiUpper(ScriptFile());
    std::strcpy(kept.szScript, upper.c_str());
    ASSERT_EQ(RasSetEntryPropertiesA(nullptr, kEntryName.c_str(), &kept, sizeof kept, nullptr, 0),
              ERROR_SUCCESS);
    ASSERT_TRUE(Connection().PrepareRasEntry("01410"));
    ASSERT_EQ(platform::ReadPhoneBookEntry(kEntryName, stored), ERROR_SUCCESS);
    EXPECT_EQ(stored.entry.dwfOptions, 0x219u);

    // Another number writes it afresh.
    ASSERT_TRUE(Connection().PrepareRasEntry("01411"));
    // The stored "01410,9" does not begin with "01411", so the entry no longer matches. The
    // options are back at 0x218, which shows that the whole entry was written again and not just
    // its number.
    ASSERT_EQ(platform::ReadPhoneBookEntry(kEntryName, stored), ERROR_SUCCESS);
    EXPECT_EQ(stored.entry.dwfOptions, 0x218u);
    EXPECT_STREQ(stored.entry.szLocalPhoneNumber, "01411");
}

TEST_F(Dialup, ScriptMatchesItsGoldenFileAndIsNeverRewritten) {
    // A prompt with a quote and a caret: both stay text of the script's string.
    ASSERT_TRUE(Connection().WriteRasScript("\"Menu\"^", "PPP"));
    // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
    // cannot be opened reads as an empty string.
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string golden = read(lumo::test::SourcePath("controls/linkward/tests/data/dialup/orvane.scp"));
    // Without this check a missing golden file and a missing script would both read as empty and
    // compare equal.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(read(ScriptFile()), golden);

    // Another prompt and another answer still report success, yet the script on disk stays as
    // first written. An existing file is enough for the call to succeed.
    ASSERT_TRUE(Connection().WriteRasScript("OTHER>", "9"));
    EXPECT_EQ(read(ScriptFile()), golden);

    // A file of that name in another case counts as the script.
    std::filesystem::remove(ScriptFile());
    // The temporary stream closes at the end of the statement, so the upper-case file is complete
    // before the driver looks for it. The lower-case one was removed just above and must not come
    // back.
    std::ofstream((folder_.path() / "ORVANE.SCP").string()) << "mine";
    ASSERT_TRUE(Connection().WriteRasScript("X", "1"));
    EXPECT_FALSE(std::filesystem::exists(ScriptFile()));

    // A folder that cannot take the file.
    port.folders["ScriptDir"] = (folder_.path() / "missing").string();
    // The folder was never created, so the script cannot be opened. The call returns false and
    // shows one message box, and the count of one also shows that the earlier calls raised none.
    EXPECT_FALSE(Connection().WriteRasScript("X", "1"));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].ends_with("\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xC8\xAD\xC0\xCF\xC0\xBB \xBF\xAD "
                                        "\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."));
}

// Takes the connect through its stages: the reset record, the connect record, the dial's events,
// and the step posted once the link is up. The test then connects again with a dial list filled
// in.
TEST_F(Dialup, ConnectDialsTheProfileAccountThenOpensTheSocket) {
    CCB* ccb = GetCCB();
    ccb->cConnType = hostframe::kConnPpp;
    ccb->cLoginMode = 2;
    ccb->cDialTries = 1;
    std::strcpy(ccb->szPppUser, "member01");
    std::strcpy(ccb->szPppPassword, "s3cret!");
    std::strcpy(ccb->szMenuPrompt, "MENU>");
    std::strcpy(ccb->szMenuNumber, "go ppp");
    std::strcpy(ccb->szHostAddress, "127.0.0.1");
    std::strcpy(ccb->szPortNumber, "1");
    // The length is given because the record holds a NUL: "RESET|" is six characters and the NUL
    // makes seven. Built from the bare literal, the string would stop before it.
    Command('2', std::string("RESET|\0", 7));
    const std::vector<std::string> opened = TakeServiceTexts();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "PORT|PPP \xC3\xCA\xB1\xE2\xC8\xAD \xB0\xB3\xBD\xC3. \r\n|");

    // An empty dial list dials the access-number setting (its default here).
    Command('3', std::string("A\0", 2));
    // The connect record returns while the dial is still running. The phase is 'M' and pppDialing
    // is set until the dial's events are handed over.
    EXPECT_EQ(session.Connection().Phase(), 'M');
    EXPECT_TRUE(session.Link().State().pppDialing);
    EXPECT_TRUE(std::filesystem::exists(ScriptFile()));
    DeliverDialEvents(8);
    const std::vector<std::string> texts = TakeServiceTexts();
    // Nine texts are one from the connect record itself and one for each of the eight dial events.
    // Index 0 is therefore the connecting text and index 8 the one for RASCS_Connected.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], "MSG|" + kPppConnecting + "|");
    EXPECT_EQ(texts[8], "MSG|" + kConnected + "|");
    const std::vector<platform::ScriptedDialRecord> dials = scripted_.Dials();
    ASSERT_EQ(dials.size(), 1u);
    EXPECT_EQ(dials[0].entryName, kEntryName);
    EXPECT_EQ(dials[0].phoneNumber, DialupConnection::kDefaultAccessNumber);
    EXPECT_EQ(dials[0].userName, "member01");
    EXPECT_TRUE(dials[0].passwordGiven);
    EXPECT_EQ(dials[0].domain, "*");
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("s3cret!"), std::string::npos) << "the password is never shown";
    }

    // Connected: the posted step leaves the dial-up phase, and the one after it opens the socket.
    ASSERT_EQ(port.posted.size(), 1u);
    // The step is run by hand because RunPosted would carry on into the step that this one posts,
    // and that is the one that opens the socket.
    const Posted step = port.posted.front();
    port.posted.pop_front();
    session.HandleMessage(step.msg, step.wParam, step.lParam);
    EXPECT_EQ(session.Connection().Phase(), 'J');
    ASSERT_EQ(port.posted.size(), 1u);
    EXPECT_EQ(port.posted[0].msg, WM_CONNECTSTEP);
    EXPECT_TRUE(session.Link().State().firstConnectStep);

    // The dial list's first number wins over the setting.
    platform::ResetDialupForTests();
    // The list separates its numbers with '|', so "01411|01410|" gives "01411" first.
    std::strcpy(ccb->szDialList, "01411|01410|");
    Command('2', std::string("RESET|\0", 7));
    Command('3', std::string("A\0", 2));
    // The dial records outlast the reset above, so the second connect is found at index 1.
    ASSERT_EQ(scripted_.Dials().size(), 2u);
    EXPECT_EQ(scripted_.Dials()[1].phoneNumber, "01411");
}

// With no scripted backend and dial-up set to "none", the connect already fails at the reset
// record '2', before a connect record '3' is sent. The second service text then starts with
// "TIMEOUT|", where a working machine gives "PORT|".
TEST_F(Dialup, WithoutDialupNetworkingTheConnectRecordFails) {
    platform::SetDialBackend(nullptr);
    setenv("LUMOWIN_DIALUP", "none", 1);
    GetCCB()->cConnType = hostframe::kConnPpp;
    Command('2', std::string("RESET|\0", 7));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0], "\xBE\xC8\xB3\xBB - PPP \xC1\xA2\xBC\xD3|" + kPppFilesMissing);
    const std::vector<std::string> texts = TakeServiceTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].starts_with("TIMEOUT|"));
}

} // namespace
