// html_ctrl_test.cpp: the browser host control as its hosts meet it, in the build this program is
// compiled for (WEBLEAF40, or WEBLEAF30 with WEBLEAF_OLDER_BROWSER): the module registered and
// created by class id in a recording host over a FakeBrowser, driven by dispatch ids, host letters
// and the browser's events. Prompts, program starts and the upload dialog are answered by hooks; one
// launch starts a real stub program and sees its arguments and its end.
#include "controls/webleaf/webleaf_interface.h"
#include "controls/webleaf/webleaf_texts.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/files_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/registry_values.h"
#include "platform/sysinfo/system_identity.h"
#include "platform/web/fake_browser.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using lumo::test::ServiceControlHost;
using Lines = std::vector<std::string>;

// Each build's cases carry its name.
#ifdef WEBLEAF_OLDER_BROWSER
#define HtmlCtrlTest Html30CtrlTest
// Lets one test body carry the expectations of both builds, and HtmlCtrlTest is defined to a
// different name for each, so their results can be told apart.
constexpr bool kOlder = true;
const std::string kModule = lumo::test::StageRoot() + "/BIN/WEBLEAF30.OCX";
#else
#define HtmlCtrlTest Html40CtrlTest
constexpr bool kOlder = false;
const std::string kModule = lumo::test::StageRoot() + "/BIN/WEBLEAF40.OCX";
#endif

// These must equal WM_HOSTEVENT and WM_PPPSWITCH, since the tests send them through RecvMsg as raw
// numbers.
constexpr LONG kHostEvent = 1030;
constexpr LONG kPppSwitch = 1100;

// Reads numbers and flags alike, and also addresses, which relies on long being as wide as a
// pointer.
long L(const Variant& value) {
    long number = 0;
    value.Coerce(&number);
    return number;
}

// Copies the text at once, because the address points into a string of the control that a later
// navigation may change. The address must not be null.
std::string Text(const Variant& value) {
    return reinterpret_cast<const char*>(L(value));
}

// A missing file reads as empty text, which the process check in the launch test depends on.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One control in a recording host, over a fake browser and a temporary install folder. Tests drive
// it with CmdLine, Letter and Answer or through the browser's events, then compare what the host,
// the browser, the prompts and the program starter recorded.
class HtmlCtrlTest : public comtest::ModuleTest {
protected:
    // The folders, the profile entries and the starter hook are in place before the control is
    // created. BIN as ExeDir makes the temporary root the install root for the launch rules.
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(kModule), S_OK);
        for (const char* folder : {"IMAGEON", "TIME", "UP", "BIN"}) {
            fs::create_directories(root.path() / folder);
        }
        host.profile[{"Path", "ImageOnDir"}] = ImageOn().string();
        host.profile[{"Path", "TimeDir"}] = (root.path() / "TIME").string();
        host.profile[{"Path", "UpDir"}] = (root.path() / "UP").string();
        host.profile[{"Path", "ExeDir"}] = (root.path() / "BIN").string();
        host.profile[{"Services", webleaf_text::kMemberNumberKey}] = "1234";
        // Records each start as one line, the program and its arguments joined by '|', for example
        // "tool.exe|-x|y|1234" after the folder.
        platform::SetProgramStarter([this](const platform::ProgramStart& start) {
            std::string line = start.program;
            for (const std::string& argument : start.arguments) {
                line += "|" + argument;
            }
            starts.push_back(line);
            return std::int64_t{0x7fffffff}; // no such process: nothing is ever signalled
        });
        ASSERT_EQ(host.Create(CLSID_HtmlCtrl, QRect(0, 0, 500, 300)), S_OK);
        // Browser() dereferences this pointer, so a control that created no browser must stop the
        // test here.
        ASSERT_NE(browsers.latest, nullptr);
        host.Call(dispidHtmlMenuItem, reinterpret_cast<LPARAM>(&node));
    }
    // The control goes first, while the node it points to and the hooks it may call still exist:
    // node and starts are declared after host and would otherwise be destroyed before it. The
    // hooks are process-wide and capture objects of one test, so they must not outlast it.
    void TearDown() override {
        host.Destroy();
        platform::SetProgramStarter({});
        platform::SetFilesOpenHook({});
        ModuleTest::TearDown();
    }

    fs::path ImageOn() const { return root.path() / "IMAGEON"; }
    platform::FakeBrowser& Browser() { return *browsers.latest; }
    void CmdLine(const std::string& text) {
        host.Call(dispidHtmlCmdLineMsg, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The last argument 1 asks for sending, so the control has finished with the letter when this
    // returns.
    void Letter(char letter) {
        host.Call(dispidHtmlRecvMsg, kHostEvent, WPARAM(letter), LPARAM(0), short{1});
    }
    // The driver's announcement of a finished transfer, then letter 'm'.
    void Answer(const std::string& record) {
        // The record must be in the ring, with its closing zero, before the letter makes the
        // control read it.
        host.serviceRing.Push(std::string(record) + '\0');
        Letter('m');
    }
    // Delivers posted messages such as WM_CLOSE. Several passes leave room for messages that are
    // posted while earlier ones are handled.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // One line for each request, the letter and then the text: "m news.htm".
    Lines Requests() const {
        Lines lines;
        for (const auto& request : host.requests) {
            lines.push_back(std::string(1, request.letter) + " " + request.text);
        }
        return lines;
    }
    // Empties the record as it returns it, so each check covers just the calls since the one
    // before.
    Lines TakeCalls() { return std::exchange(Browser().calls, {}); }
    // The first argument of each matching event, in the order of firing.
    std::vector<long> FiredBools(DISPID id) const {
        std::vector<long> values;
        for (const auto& event : host.EventsOf(id)) {
            values.push_back(L(event.args.at(0)));
        }
        return values;
    }
    int Exits() const { return static_cast<int>(host.EventsOf(ServiceEvent::EventServiceExit).size()); }

    TempFolder root;
    platform::FakeBrowserFactory browsers;
    // Prompts for which a test queues no reply are answered with No.
    platform::PromptRecorder prompts{platform::IDNO};
    ServiceControlHost host{kServiceControlId};
    CMenuItem node;
    Lines starts;
};

// One control runs all the rows, so the mode, calls and starts of each row show that nothing
// carries over from the row before.
TEST_F(HtmlCtrlTest, CommandLineFormsSelectModeAndAction) {
    TempFolder tools;
    const std::string tool = tools.Write("tool.exe").string();
    // The table gives a program's folder, not its full path. The spelling RadoViz.INI and the
    // lower-case key check that neither the file name nor the key depends on case.
    std::ofstream(root.path() / "BIN" / "RadoViz.INI") << "[Path]\ntool=" << tools.path().string() << "\n";
    const struct {
        std::string text;
        Lines calls;
        Lines starts;
        long webMode; // -1: no mode event
    } cases[] = {
        {"", {}, {}, -1},
        {"***", {"GoHome"}, {}, 1},
        {"***  tool.exe", {}, {tool}, 1},
        {"***Tool.Exe -x  y ", {}, {tool + "|-x|y|1234"}, 1},
        {"***http://a.example/x.exe?q", {}, {}, 1},
        {"*** http://a.example/", {"Navigate http://a.example/"}, {}, 1},
        {"NEWS.HTM^9912011200", {}, {}, 0},
    };
    // Spaces separate arguments and empty ones vanish: "-x  y " gives -x and y, followed by the
    // member number 1234. Without arguments the member number is not added. The address ending in
    // "x.exe?q" counts as a launch and ends in the message checked below.
    for (const auto& c : cases) {
        // The three records are cleared before the command line, so the expectations hold for this
        // row alone.
        TakeCalls();
        starts.clear();
        host.events.clear();
        CmdLine(c.text);
        EXPECT_EQ(TakeCalls(), c.calls) << c.text;
        EXPECT_EQ(starts, c.starts) << c.text;
        const auto modes = FiredBools(ServiceEvent::EventWwwMode);
        EXPECT_EQ(modes, c.webMode < 0 ? std::vector<long>{} : std::vector<long>{c.webMode}) << c.text;
    }
    // A ".EXE" text without a key names the text before ".EXE", upper-cased.
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], std::string("HTTP://A.EXAMPLE/X") +
                                      " \xc6\xc4\xc0\xcf\xc0\xc7 \xc1\xa4\xba\xb8\xb0\xa1 RadoViz.ini"
                                      "\xbf\xa1 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.");
    EXPECT_EQ(prompts.Shown()[0].caption, webleaf_text::kCaption);
    // Ten kilobytes of text are one more missing entry, nothing started.
    CmdLine("***" + std::string(10 * 1024, 'x') + ".exe " + std::string(100, ';'));
    // A very long name is looked up like any other and starts nothing. The prompt count going from
    // 1 to 2 shows that it ended in the same kind of message.
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(prompts.Shown().size(), 2u);
}

// Runs a real program to check two things the recording hook can't show: that arguments arrive
// unsplit by a shell, and that the program ends with the control.
TEST_F(HtmlCtrlTest, LaunchedStubGetsItsArgumentsAndEndsWithTheControl) {
    // Without the hook, programs are really started.
    platform::SetProgramStarter({});
    TempFolder tools; // outside the install root: no signature asked for
    const fs::path record = tools.path() / "args.txt";
    // The stub writes its process id and then one argument per line to a temporary name, and moves
    // the file into place, so the waiting loop cannot read half a record. With exec the sleep
    // keeps the recorded process id.
    const fs::path stub = tools.Write(
        "stub.exe", "#!/bin/sh\n{ echo $$; printf '%s\\n' \"$@\"; } > \"$0.tmp\"\nmv \"$0.tmp\" " +
                        record.string() + "\nexec sleep 30\n");
    chmod(stub.c_str(), 0755);
    std::ofstream(root.path() / "BIN" / "radoviz.ini") << "[Path]\nSTUB=" << tools.path().string() << "\n";
    // Two spaces between arguments give no empty one, and "two;three" stays whole because no shell
    // sees the semicolon.
    CmdLine("***Stub.exe one  two;three");
    // Waits up to 5 seconds, 100 times 50 milliseconds, and goes on as soon as the record appears.
    for (int i = 0; i < 100 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string lines = Read(record);
    const std::size_t firstLine = lines.find('\n');
    // If the stub never wrote its record, the process id below would be meaningless, so the test
    // stops here.
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_EQ(lines.substr(firstLine + 1), "one\ntwo;three\n1234\n");
    EXPECT_TRUE(prompts.Shown().empty());
    // The stub sleeps on; destroying the control ends it.
    const std::string stat = "/proc/" + lines.substr(0, firstLine) + "/stat";
    // The state letter stands two characters after the last ')', as in "123 (sleep) S"; searching
    // from the end copes with a ')' in the program's name. State Z is a process that has ended but
    // has not been collected by its parent, so it counts as ended. A missing file counts as ended
    // too.
    const auto running = [&] {
        const std::string text = Read(stat);
        const std::size_t paren = text.rfind(')');
        return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] != 'Z';
    };
    EXPECT_TRUE(running());
    host.Destroy();
    // The signal takes effect some time after Destroy returns, hence the wait. Its 5 seconds are
    // well below the stub's 30, so a stub that ends by itself cannot pass for one that was told
    // to.
    for (int i = 0; i < 100 && running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(running());
}

TEST_F(HtmlCtrlTest, LaunchFailuresShowTheirMessage) {
    // A program inside the install root without a signature, and a program that is not there.
    const fs::path bin = root.path() / "BIN";
    // ExeDir is this BIN folder and its parent counts as the install root, so inside.exe lies
    // within it and needs a valid signature. The folder for GONE does not exist.
    std::ofstream(bin / "radoviz.ini") << "[Path]\nINSIDE=" << bin.string() << "\nGONE=/nonexistent\n";
    std::ofstream(bin / "inside.exe") << "#!/bin/sh\n";
    chmod((bin / "inside.exe").c_str(), 0755);
    CmdLine("***inside.exe");
    CmdLine("***gone.exe");
    // Both launches are refused before the program starter is called.
    EXPECT_TRUE(starts.empty());
    const std::string failed =
        " \xc6\xc4\xc0\xcf\xc0\xbb \xbd\xc7\xc7\xe0\xc7\xd2\xbc\xf6 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9.";
    // The number in brackets is the system's error code: 13 is EACCES for the missing signature, 2
    // is ENOENT for the missing file.
    EXPECT_EQ(prompts.Texts(), (Lines{(bin / "inside.exe").string() + failed + " (13)",
                                      "/nonexistent/gone.exe" + failed + " (2)"}));
}

// Relies on the process-wide step still being at its initial 3; no other test in this program
// zooms.
TEST_F(HtmlCtrlTest, ZoomStepsAreSharedByEveryInstance) {
    // Taken before the second control is created, because Browser() then returns the newer
    // browser.
    platform::FakeBrowser& first = Browser();
    ServiceControlHost second(kServiceControlId);
    ASSERT_EQ(second.Create(CLSID_HtmlCtrl, QRect(0, 0, 100, 100)), S_OK);
    platform::FakeBrowser& other = *browsers.latest;
    host.Call(dispidHtmlFontSetting);
    second.Call(dispidHtmlFontSetting);
    host.Call(dispidHtmlFontSetting);
    second.Call(dispidHtmlFontSetting);
    // 32771 is the menu's font command, which goes through the same method and the same step as
    // the dispatch id.
    host.Control()->SendMessage(WM_COMMAND, 32771, 0);
    // The five calls in order give 1.25, 1.5, 0.75, 0.875 and 1. Each browser shows just its own
    // share, which proves that the step belongs to the process and not to the control.
    EXPECT_EQ(first.calls, (Lines{"Zoom 1.25", "Zoom 0.75", "Zoom 1"}));
    EXPECT_EQ(other.calls, (Lines{"Zoom 1.5", "Zoom 0.875"}));
    second.Destroy();
}

// A host page exits at once even with ConnectMode "A", and so does a web page with "B". A web page
// with "A" asks for the dial-up switch and does not exit yet.
TEST_F(HtmlCtrlTest, ClosingByModeAndConnectMode) {
    const struct {
        const char* text;
        const char* connectMode;
        int exits;
        bool switched;
    } cases[] = {
        {"NEWS.HTM", "A", 1, false},
        {"***http://a/", "B", 1, false},
        {"***http://a/", "A", 0, true},
    };
    for (const auto& c : cases) {
        host.events.clear();
        host.sent.clear();
        host.profile[{"Services", "ConnectMode"}] = c.connectMode;
        // Sets the mode anew for each row, since closing in web mode leaves the control in
        // host-page mode.
        CmdLine(c.text);
        TakeCalls();
        host.Call(dispidHtmlClose);
        // dispidHtmlClose just posts WM_CLOSE, so nothing has happened before this call.
        Pump();
        EXPECT_EQ(Exits(), c.exits) << c.text << " " << c.connectMode;
        // Web mode is reported as off on each way of closing, also while the exit still waits for
        // the switch.
        EXPECT_EQ(FiredBools(ServiceEvent::EventWwwMode).back(), 0);
        const bool switched = !host.sent.empty() && host.sent.back().msg == kPppSwitch;
        EXPECT_EQ(switched, c.switched);
        // The control's slot is held just while it waits for the switch to be answered.
        EXPECT_EQ(host.LockHeld(6), c.switched);
        // The older build stops the browser before it closes, the newer one leaves it alone.
        EXPECT_EQ(TakeCalls(), kOlder ? Lines{"Stop"} : Lines{});
    }
    // The driver's reports: 4 ended, 5 failed with a message, anything else nothing.
    host.events.clear();
    // An unknown result still gives back the lock that the last row left held, though it does not
    // exit.
    host.Call(dispidHtmlRecvMsg, kPppSwitch, WPARAM(0), LPARAM(7), short{1});
    EXPECT_EQ(Exits(), 0);
    EXPECT_TRUE(host.LockHeld(6) == false);
    // A failed switch exits all the same, after an error message.
    host.Call(dispidHtmlRecvMsg, kPppSwitch, WPARAM(0), LPARAM(5), short{1});
    EXPECT_EQ(Exits(), 1);
    EXPECT_EQ(prompts.Texts(), Lines{webleaf_text::kPppCloseFailed});
    EXPECT_EQ(prompts.Shown()[0].type & platform::MB_ICONMASK, platform::MB_ICONERROR);
    host.Call(dispidHtmlRecvMsg, kPppSwitch, WPARAM(0), LPARAM(4), short{1});
    // The exit count runs on from the report above, so this one has added exactly one.
    EXPECT_EQ(Exits(), 2);
}

// The fake browser starts with nothing to go back or forward to. The two queued replies answer the
// two refused steps back, first No and then Yes.
TEST_F(HtmlCtrlTest, BackAndForwardRefusedAskAndTell) {
    prompts.QueueReply(platform::IDNO);
    prompts.QueueReply(platform::IDYES);
    host.Call(dispidHtmlGoBack);
    Pump();
    EXPECT_EQ(Exits(), 0);
    // Yes posts the close, which Pump delivers. The recording host does not destroy the control on
    // exit, so the test can go on using it.
    host.Call(dispidHtmlGoBack);
    Pump();
    EXPECT_EQ(Exits(), 1);
    host.Call(dispidHtmlGoForward);
    // With a page to go back to, the next step back asks nothing, so the texts below hold just two
    // questions and one notice.
    Browser().canGoBack = true;
    host.Call(dispidHtmlGoBack);
    EXPECT_EQ(prompts.Texts(),
              (Lines{webleaf_text::kLastWebItem, webleaf_text::kLastWebItem, webleaf_text::kNoNextItem}));
    // The Stop in the older build comes from the close after the second answer, not from the
    // navigation.
    EXPECT_EQ(TakeCalls(), kOlder ? (Lines{"GoBack", "GoBack", "Stop", "GoForward", "GoBack"})
                                  : (Lines{"GoBack", "GoBack", "GoForward", "GoBack"}));
    // RecvMsg posts with option 0 and says so.
    EXPECT_NE(L(host.Call(dispidHtmlRecvMsg, LONG{1234}, WPARAM(0), LPARAM(0), short{0})), 0);
}

// The control starts in host-page mode, so the first queries follow the host's lock. After the web
// command line they follow the browser's busy state.
TEST_F(HtmlCtrlTest, CommandsAndQueriesFollowLockAndBusy) {
    for (DISPID id : {dispidHtmlPrint, dispidHtmlUnDo, dispidHtmlCut, dispidHtmlCopy, dispidHtmlPaste,
                      dispidHtmlSelAll, dispidHtmlDoOption, dispidHtmlSaveAs, dispidHtmlHtmlPrint}) {
        host.Call(id);
    }
    // 32769 and 32770 are the menu's print and refresh commands. They end in the same browser
    // calls as the dispatch ids.
    host.Control()->SendMessage(WM_COMMAND, 32769, 0);
    host.Control()->SendMessage(WM_COMMAND, 32770, 0);
    EXPECT_EQ(TakeCalls(),
              (Lines{"Exec Print", "Exec Undo", "Exec Cut", "Exec Copy", "Exec Paste", "Exec SelectAll",
                     "Exec Options", "Exec SaveAs", "Exec Print", "Exec Print", "Refresh"}));
    EXPECT_EQ(L(host.Call(dispidHtmlIsFromFileable)), 0);
    host.locks[3] = 1; // another owner's hold
    // A hold in slot 3 blocks as one in the control's own slot 6 would, since the query asks
    // whether anyone holds the lock.
    EXPECT_EQ(L(host.Call(dispidHtmlIsCopyable)), 0);
    EXPECT_EQ(L(host.Call(dispidHtmlIsPossibleRefresh)), 0);
    CmdLine("***http://a/");
    EXPECT_EQ(host.locks[3], 1) << "another owner's hold is never released";
    // The foreign hold still stands, but in web mode it no longer matters.
    EXPECT_EQ(L(host.Call(dispidHtmlIsPossibleClose)), 1);
    Browser().busy = true;
    EXPECT_EQ(L(host.Call(dispidHtmlIsPossibleFontSetting)), 0);
    // The idle pass is what reports the busy state to the host in web mode; the change of the flag
    // alone fires nothing.
    host.Control()->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    EXPECT_EQ(FiredBools(ServiceEvent::EventStopOn), std::vector<long>{1});
}

// RaiseBeforeNavigate returns true when the control has cancelled the navigation and dealt with
// the link itself. Host-page mode does so for the service's schemes, while web mode lets them
// through, with the close and mail links as exceptions.
TEST_F(HtmlCtrlTest, LinkRulesPerMode) {
    std::vector<std::string> uploads{(root.path() / "UP" / "a.txt").string(),
                                     (root.path() / "UP" / "b c.txt").string()};
    // Empty stands for a dialog closed without a choice, which is how the first upload link below
    // is answered.
    std::optional<std::vector<std::string>> chosen;
    platform::FileOpenRequest asked;
    platform::SetFilesOpenHook([&](QWidget*, const platform::FileOpenRequest& request) {
        asked = request;
        return chosen;
    });
    CmdLine("PAGE.HTM");
    // The scheme is matched without regard to case, and the slash at the end is dropped: the
    // request is "m news.htm".
    EXPECT_TRUE(Browser().RaiseBeforeNavigate("ORVANE://news.htm/"));
    EXPECT_TRUE(host.LockHeld(6));
    EXPECT_TRUE(Browser().RaiseBeforeNavigate("GO://STOCK/"));
    // The link is cancelled although no file was chosen, and no request goes out.
    EXPECT_TRUE(Browser().RaiseBeforeNavigate(std::string("orvane://") + webleaf_text::kUploadLink + "/"));
    chosen = uploads;
    EXPECT_TRUE(Browser().RaiseBeforeNavigate(std::string("orvane://") + webleaf_text::kUploadLink));
    EXPECT_FALSE(Browser().RaiseBeforeNavigate("/cache/IMAGEON/other.htm"));
    // The upload request starts with the number of files, and a '|' follows the number and each
    // path. The dialog left without a choice has added nothing.
    EXPECT_EQ(Requests(), (Lines{"m news.htm", "R 2|" + uploads[0] + "|" + uploads[1] + "|"}));
    EXPECT_EQ(host.goNames, Lines{"STOCK"});
    EXPECT_EQ(asked.title, webleaf_text::kUploadTitle);
    EXPECT_EQ(asked.initialDir, (root.path() / "UP").string());

    CmdLine("***http://a/");
    EXPECT_FALSE(host.LockHeld(6)) << "the command line releases the control's own hold";
    EXPECT_FALSE(Browser().RaiseBeforeNavigate("orvane://news.htm/"));
    // The close link must be the address itself. Inside the query of another address it has no
    // effect.
    EXPECT_FALSE(Browser().RaiseBeforeNavigate("http://b/?x=CLOSE://VESKAROEND"));
    EXPECT_EQ(Text(host.Call(dispidHtmlGetUrl)), "http://b/?x=CLOSE://VESKAROEND");
    // One for each of the two navigations that web mode let through.
    EXPECT_EQ(host.EventsOf(ServiceEvent::EventNotifyUrl).size(), 2u);
    EXPECT_EQ(Requests().size(), 2u);
    // The close link closes at the next idle pass, in either mode.
    EXPECT_TRUE(Browser().RaiseBeforeNavigate("close://veskaroend"));
    EXPECT_EQ(Exits(), 0);
    // The link merely marks the close as pending. The idle pass posts WM_CLOSE and Pump delivers
    // it.
    host.Control()->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    Pump();
    EXPECT_EQ(Exits(), 1);
}

TEST_F(HtmlCtrlTest, WebModeReportsStatusProgressAndTitle) {
    CmdLine("***http://a/");
    // The control overrides these methods privately, so the test calls them through the interface
    // the browser uses.
    auto& events = static_cast<platform::WebBrowserEvents&>(Browser().events);
    events.OnStatusTextChange("loading");
    events.OnProgressChange(30, 100);
    events.OnTitleChange("Title");
    events.OnDownloadComplete();
    EXPECT_EQ(host.EventsOf(ServiceEvent::EventDispPane).size(), 1u);
    const auto progress = host.EventsOf(ServiceEvent::EventProgress);
    ASSERT_EQ(progress.size(), 2u);
    // The maximum comes first and the progress second, the reverse of the browser's own order.
    EXPECT_EQ(L(progress[0].args[0]), 100);
    EXPECT_EQ(L(progress[0].args[1]), 30);
    // The completed download reports a maximum of 0.
    EXPECT_EQ(L(progress[1].args[0]), 0);
    EXPECT_EQ(Text(host.Call(dispidHtmlGetUrlTitle)), "Title");
    // From here on status texts and titles are dropped, so the pane count stays at 1 and the last
    // web title remains.
    CmdLine("NEWS.HTM");
    events.OnStatusTextChange("quiet");
    events.OnTitleChange("Other");
    EXPECT_EQ(host.EventsOf(ServiceEvent::EventDispPane).size(), 1u);
    EXPECT_EQ(Text(host.Call(dispidHtmlGetUrlTitle)), "Title");
}

// The cached page is shown only if its stamp file is at least as new as the stamp after '^'. In
// the other rows letter '6' requests the page from the host.
TEST_F(HtmlCtrlTest, StampDecidesCacheOrRequest) {
    std::ofstream(ImageOn() / "NEWS.HTM") << "<html></html>";
    const std::string page = (ImageOn() / "NEWS.HTM").string();
    const struct {
        const char* stampFile; // nullptr: none
        std::string text;
        bool cached;
    } cases[] = {
        {"000101120000", "NEWS.HTM^9912312359", true},
        {"991231235900", "NEWS.HTM^0001011200", false},
        {"991201120000", "NEWS.HTM^991201120000", true},
        {"991201120000", "NEWS.HTM", false},
        {"99120", "NEWS.HTM^0", false},
        {nullptr, "NEWS.HTM^0", false},
        {"991201120000", "^", false},
        {"991201120000", "../IMAGEON/NEWS.HTM^0", false},
    };
    // The first two rows cross the century: a stamp beginning with 00 is later than one beginning
    // with 99, so comparing digits alone would get both wrong. Equal stamps count as current. A
    // short, missing or absent stamp leads to a request, an empty name to nothing, and a name that
    // leaves the folder is not served from the cache.
    for (const auto& c : cases) {
        // Removes the stamp of the row before, which would otherwise serve the row that has none.
        fs::remove(root.path() / "TIME" / "NEWS.ltm");
        if (c.stampFile) {
            std::ofstream(root.path() / "TIME" / "NEWS.ltm") << c.stampFile;
        }
        host.Destroy(); // a fresh control: a shown cached page keeps the name pending before it
        ASSERT_EQ(host.Create(CLSID_HtmlCtrl, QRect(0, 0, 100, 100)), S_OK);
        host.requests.clear();
        CmdLine(c.text);
        // The request waits for this letter; the command line alone only leaves the page pending.
        Letter('6');
        EXPECT_EQ(TakeCalls(), c.cached ? Lines{"Navigate " + page} : Lines{}) << c.text;
        const std::string name = c.text.substr(0, c.text.find('^'));
        // The name goes to the host without '^' and the stamp.
        EXPECT_EQ(Requests(), c.cached || name.empty() ? Lines{} : Lines{"m " + name}) << c.text;
    }
}

// Covers the letters passed back to the host, and the rule that 'Q' ends the control's own hold
// and no one else's.
TEST_F(HtmlCtrlTest, LettersOtherThanTheOwnAreHandedBack) {
    Letter('6'); // no page pending
    Letter('Q');
    Lines handed;
    for (const auto& sent : host.sent) {
        // Target 2 is the one letters are handed back to; requests go to target 1.
        if (sent.target == 2 && sent.msg == kHostEvent) {
            handed.push_back(std::string(1, static_cast<char>(sent.wParam)));
        }
    }
    EXPECT_EQ(handed, kOlder ? (Lines{"6", "Q"}) : Lines{"Q"});
    EXPECT_TRUE(host.requests.empty());
    // A 'Q' handed back while the control holds slot 6 for a request ends that hold, never another's.
    CmdLine("PAGE.HTM");
    // Following a service link makes the control request a page and take slot 6.
    Browser().RaiseBeforeNavigate("orvane://a.htm/");
    EXPECT_TRUE(host.LockHeld(6));
    Letter('Q');
    EXPECT_FALSE(host.LockHeld(6));
    // The 'Q' above has ended the control's claim, so this hold in the same slot belongs to
    // someone else and must survive the next one.
    host.locks[6] = 1; // held by another owner
    Letter('Q');
    EXPECT_TRUE(host.LockHeld(6));
    host.locks[6] = 0;

    // An unlock-all takes the control's hold away; a hold taken after it by another owner is
    // never released by the control.
    CmdLine("PAGE.HTM");
    Browser().RaiseBeforeNavigate("orvane://b.htm/");
    ASSERT_TRUE(host.LockHeld(6));
    host.locks.fill(0);
    // In this pass the control notices that its hold is gone and gives up its claim. Without it,
    // the 'Q' below would release the new owner's hold.
    host.Control()->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    host.locks[6] = 1;
    Letter('Q');
    EXPECT_TRUE(host.LockHeld(6));
}

// The records have a missing or surplus field, a wrong first letter, a file outside the picture
// folder or the folder itself as the file. None of them may reach the browser.
TEST_F(HtmlCtrlTest, AnswersOfTheWrongShapeOrPlaceChangeNothing) {
    TempFolder elsewhere;
    std::ofstream(elsewhere.path() / "evil.htm") << "x";
    CmdLine("NEWS.HTM");
    for (const std::string& record :
         {std::string("B|") + (ImageOn() / "a.htm").string() + "|", std::string("B|x|1|2|3|"),
          std::string("A|") + (ImageOn() / "a.htm").string() + "|1|",
          std::string("C|") + (ImageOn() / "a.htm").string() + "|1|",
          std::string("B|") + (elsewhere.path() / "evil.htm").string() + "|1|",
          std::string("B|") + (ImageOn() / ".." / ".." / elsewhere.path() / "evil.htm").string() + "|1|",
          std::string("B|") + ImageOn().string() + "|1|"}) {
        Answer(record);
        // A refused record must still be taken out of the ring, or the next answer would be read
        // behind it.
        EXPECT_TRUE(host.serviceRing.Bytes().empty()) << "each record is released: " << record;
    }
    EXPECT_EQ(TakeCalls(), Lines{});
    // One release for each of the seven records.
    EXPECT_EQ(host.EventsOf(ServiceEvent::EventUpdateSvcData).size(), 7u);
}

// Takes the registry through its states one step at a time, so each call of mail gets one step
// further before it fails, and the last one starts the program.
TEST_F(HtmlCtrlTest, MailProgramMessagesAndStart) {
    const std::string clients = "SOFTWARE\\Clients\\Mail";
    const std::string command = "\"/opt/mail stub/mail\" /compose /x";
    auto mail = [&] {
        starts.clear();
        CmdLine("***mailfr:someone@example");
    };
    mail();
    // Writing another value creates the key but leaves its default value unset. That changes the
    // message from not registered to not installed.
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, clients, "x", "");
    mail();
    // The client now has a name, but its command key does not exist, which reads as not registered
    // again.
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, clients, "", "Stub");
    mail();
    // The command key exists without a default value, which is the broken case.
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, clients + "\\Stub\\shell\\open\\command", "x", "");
    mail();
    EXPECT_EQ(prompts.Texts(), (Lines{webleaf_text::kMailNotRegistered, webleaf_text::kMailNotInstalled,
                                      webleaf_text::kMailNotRegistered, webleaf_text::kMailBroken}));
    for (const auto& shown : prompts.Shown()) {
        EXPECT_EQ(shown.type & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    }
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, clients + "\\Stub\\shell\\open\\command", "", command);
    mail();
    // The quotes keep the path with its space in one piece and are removed; the rest is split into
    // two arguments.
    EXPECT_EQ(starts, Lines{"/opt/mail stub/mail|/compose|/x"});
    // Drops the home page calls that the mail command lines caused, so the check at the end covers
    // the links alone.
    TakeCalls();
    // The mail link, in both modes, and the older build's Navigate.
    EXPECT_TRUE(Browser().RaiseBeforeNavigate("MailFr:a@b"));
    CmdLine("NEWS.HTM");
    // In host-page mode the mail scheme is found even behind other text.
    EXPECT_TRUE(Browser().RaiseBeforeNavigate("x mailfr:a@b"));
    const std::string address = "mailfr:a@b";
    host.Call(dispidHtmlNavigate, reinterpret_cast<LPARAM>(address.c_str()));
    // One start from the last command line and one from each of the two links. The older build
    // adds a fourth, because its Navigate starts the mail program where the newer one navigates.
    EXPECT_EQ(starts.size(), kOlder ? 4u : 3u);
    EXPECT_EQ(TakeCalls(), kOlder ? Lines{} : Lines{"Navigate mailfr:a@b"});
}

// A page arrives, its pictures are found once each, the page is rewritten so that they are looked
// for beside it, and the missing ones are asked for one at a time.
TEST_F(HtmlCtrlTest, HostPagePicturesAreRewrittenAndRequestedOneAtATime) {
    const std::string html = "<body background=\"/img/bg.gif\"><table background=\"/img/t.gif\"><td "
                             "background=\"/img/t.gif\"><form><input type=image src=\"/img/go.gif\"></form>"
                             "<img src=\"/img/go.gif\"><img src=\"here.gif\"><img src=\"../../x/..\"></body>";
    const fs::path page = ImageOn() / "news.htm";
    std::ofstream(page) << html;
    std::ofstream(ImageOn() / "here.gif") << "GIF89a";
    host.locks[2] = 1; // someone else holds the lock while the page comes
    CmdLine("news.htm");
    Letter('6');
    // The fields of the record are the letter B, the file and its size, each ended by '|'.
    Answer("B|" + page.string() + "|" + std::to_string(html.size()) + "|");
    EXPECT_EQ(TakeCalls(), Lines{"Navigate " + page.string()});
    // The lock is free again before the pictures are asked for, so the control can take slot 6 for
    // them.
    host.locks[2] = 0;
    const std::string on = ImageOn().string();
    // The list holds repeats, a local address for a file of the picture folder, a picture that is
    // already there and two entries without a file name. Just bg.gif, t.gif and go.gif remain to
    // be fetched.
    Browser().pictures = {"/img/bg.gif", "/img/t.gif",     "/img/t.gif", "file://" + on + "/img/go.gif",
                          "/img/go.gif", on + "/here.gif", "/x/..",      ""};
    if (kOlder) {
        auto& events = static_cast<platform::WebBrowserEvents&>(Browser().events);
        // The older build learns the names from status texts while the page loads, and the done
        // text ends the collection. The newer one walks the finished document.
        for (const char* name : {"img/bg.gif", "img/t.gif", "img/go.gif", "img/go.gif", "here.gif"}) {
            events.OnStatusTextChange(std::string("picture \\") + name);
        }
        events.OnStatusTextChange(webleaf_text::kDoneKorean);
    } else {
        static_cast<platform::WebBrowserEvents&>(Browser().events).OnDocumentComplete(true);
    }
    const std::string rewritten = Read(page);
    // The rewriting keeps the length of the file: "/img/bg.gif" has 11 characters and becomes five
    // spaces and the six of "bg.gif".
    EXPECT_EQ(rewritten.size(), html.size());
    EXPECT_EQ(rewritten.find("/img/"), std::string::npos);
    EXPECT_NE(rewritten.find("\"     bg.gif\""), std::string::npos);
    EXPECT_EQ(TakeCalls(), kOlder ? Lines{"Refresh"} : (Lines{"Walk", "Refresh"}));
    // Although three pictures are missing, one request is out, and the lock stays held for it.
    EXPECT_EQ(Requests(), (Lines{"m news.htm", "m /img/bg.gif"}));
    EXPECT_TRUE(host.LockHeld(6));
    // Each picture's arrival asks for the next; the page is reloaded as the build's rule says.
    for (const char* name : {"bg.gif", "t.gif", "go.gif"}) {
        // The file is written before its answer, since the record announces a finished transfer.
        std::ofstream(ImageOn() / name) << "GIF89a";
        Answer("B|" + (ImageOn() / name).string() + "|6|");
        // The total includes the page's own request: 3 after bg.gif, when t.gif is asked for, and
        // 4 after t.gif. After go.gif it stays at 4, because nothing is missing any more.
        EXPECT_EQ(host.requests.size(), std::string(name) == "go.gif" ? 4u : 3u + (name[0] == 'b' ? 0 : 1));
    }
    EXPECT_EQ(Requests(), (Lines{"m news.htm", "m /img/bg.gif", "m /img/t.gif", "m /img/go.gif"}));
    // The newer build reloads after each of the three pictures, the older one once after the last.
    EXPECT_EQ(TakeCalls(), kOlder ? Lines{"Refresh"} : (Lines{"Refresh", "Refresh", "Refresh"}));
    // The last arrival ends the control's hold.
    EXPECT_FALSE(host.LockHeld(6));
}

// A view destroyed while its page's picture is still coming gives back the hold it took on the
// frame, and only that: a hold another owner had before the request stays.
TEST_F(HtmlCtrlTest, DestroyedWhilePicturesComeReleasesOnlyItsOwnHold) {
    const fs::path page = ImageOn() / "news.htm";
    const std::string html = "<img src=\"pic.gif\">";
    std::ofstream(page) << html;
    // The first pass uses the control from SetUp with slot 6 free. The second creates a fresh one
    // and occupies the slot before it can ask.
    for (const bool othersHold : {false, true}) {
        if (othersHold) {
            host.Destroy();
            ASSERT_EQ(host.Create(CLSID_HtmlCtrl, QRect(0, 0, 500, 300)), S_OK);
            host.requests.clear();
            host.locks[6] = 1; // the session dispatcher's hold, taken before the control asks
        }
        CmdLine("news.htm");
        Letter('6');
        Answer("B|" + page.string() + "|" + std::to_string(html.size()) + "|");
        Browser().pictures = {"/pic.gif"};
        auto& events = static_cast<platform::WebBrowserEvents&>(Browser().events);
        if (kOlder) {
            events.OnStatusTextChange("picture \\pic.gif");
            events.OnStatusTextChange(webleaf_text::kDoneKorean);
        } else {
            events.OnDocumentComplete(true);
        }
        // The older build asks for no picture while another owner holds the lock.
        Lines asked{"m news.htm"};
        // The newer build sends the request even if another owner has the lock, but takes no hold
        // for it.
        if (!kOlder) {
            asked.push_back("m /pic.gif");
        } else if (!othersHold) {
            asked.push_back("m pic.gif");
        }
        ASSERT_EQ(Requests(), asked) << othersHold;
        // The lock is held in both passes, by the control in the first and by the other owner in
        // the second. The checks after Destroy tell them apart.
        ASSERT_TRUE(host.LockHeld(6)) << othersHold;
        host.Destroy();
        EXPECT_EQ(host.LockHeld(6), othersHold);
        // Looks at all slots, so a hold left behind in another one would show as well.
        EXPECT_EQ(host.AnyLockHeld(), othersHold);
    }
}

TEST_F(HtmlCtrlTest, WalkAnsweredAfterTheNextPageBeganIsDropped) {
    if (kOlder) {
        GTEST_SKIP() << "the older build collects from status texts";
    }
    const fs::path page = ImageOn() / "news.htm";
    std::ofstream(page) << "<img src=\"/img/a.gif\">";
    CmdLine("news.htm");
    Answer("B|" + page.string() + "|9|");
    // The walk's answer is held back until FinishWalks, which lets the next page start loading in
    // between.
    Browser().holdWalks = true;
    Browser().pictures = {"/img/a.gif"};
    static_cast<platform::WebBrowserEvents&>(Browser().events).OnDocumentComplete(true);
    Browser().StartLoading();
    Browser().FinishWalks();
    // A late answer must neither rewrite the file nor ask for pictures, since they would belong to
    // a page that is being left.
    EXPECT_EQ(Read(page), "<img src=\"/img/a.gif\">");
    EXPECT_TRUE(host.requests.empty());
    // A frame's completion starts no walk; the top document's does.
    static_cast<platform::WebBrowserEvents&>(Browser().events).OnDocumentComplete(false);
    static_cast<platform::WebBrowserEvents&>(Browser().events).OnDocumentComplete(true);
    // Two completions came in, but the single request shows that one walk was made for the top
    // document.
    Browser().FinishWalks();
    EXPECT_EQ(Requests(), Lines{"m /img/a.gif"});
}

// A page with very many pictures must still be rewritten in full, yet lead to no more than one
// open request.
TEST_F(HtmlCtrlTest, TenThousandImagesAreWalkedOnce) {
    const fs::path page = ImageOn() / "many.htm";
    std::string html;
    for (int i = 0; i < 10000; ++i) {
        html += "<img src=\"/p/" + std::to_string(i) + ".gif\">";
    }
    std::ofstream(page) << html;
    CmdLine("many.htm");
    Answer("B|" + page.string() + "|1|");
    auto& events = static_cast<platform::WebBrowserEvents&>(Browser().events);
    if (kOlder) {
        for (int i = 0; i < 10000; ++i) {
            events.OnStatusTextChange("picture \\p/" + std::to_string(i) + ".gif");
        }
        events.OnStatusTextChange("Done");
    } else {
        for (int i = 0; i < 10000; ++i) {
            Browser().pictures.push_back("/p/" + std::to_string(i) + ".gif");
        }
        events.OnDocumentComplete(true);
    }
    EXPECT_EQ(Requests(), Lines{"m /p/0.gif"});
    // No picture address with its folder is left, so all ten thousand were rewritten, not just the
    // first one asked for.
    EXPECT_EQ(Read(page).find("/p/"), std::string::npos);
}

TEST_F(HtmlCtrlTest, TheOlderBuildOnThe9xFamilyPlacesTheBrowserThroughItsProperties) {
    struct Case {
        std::uint32_t platformId;
        bool throughProperties;
    };
    // Placement through the properties needs both conditions, the older build and the 9x family.
    // The other combinations must leave the list of calls empty.
    const Case cases[] = {{platform::VER_PLATFORM_WIN32_WINDOWS, kOlder},
                          {platform::VER_PLATFORM_WIN32_NT, false}};
    // Qt delays resize events for hidden widgets until they are shown, so the window must be
    // visible before the sizes are checked.
    host.show();
    for (const Case& c : cases) {
        platform::SystemIdentity identity;
        identity.platformId = c.platformId;
        platform::SetSystemIdentity(identity);
        // Drops the placement calls made when the window was shown or when the row before set its
        // size back.
        TakeCalls();
        host.Control()->resize(420, 260);
        const Lines placement{"Left 0", "Top 0", "Width 420", "Height 260"};
        EXPECT_EQ(TakeCalls(), c.throughProperties ? placement : Lines{}) << c.platformId;
        // Both ways must lead to the same place, whichever calls were recorded.
        EXPECT_EQ(Browser().Widget()->geometry(), QRect(0, 0, 420, 260)) << c.platformId;
        // Back to the first size, because resizing to an unchanged size would send no event in the
        // next row.
        host.Control()->resize(500, 300);
    }
    // The identity is shared by the whole process, and later tests would otherwise run under the
    // last one set here.
    platform::ResetSystemIdentity();
}

TEST_F(HtmlCtrlTest, TabInThePageMovesTheFocusToTheWindowsNextControl) {
    // A page field that would take a Tab as text, and a control of the window after the browser.
    auto* field = new QPlainTextEdit(Browser().Widget());
    auto* next = new QPushButton(&host);
    next->setFocusPolicy(Qt::StrongFocus);
    host.show();
    // Sent straight to the field. The application's filters, and with them the control's, still
    // see the event before the field does.
    const auto press = [field](int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(field, &event);
    };
    field->setFocus();
    press(Qt::Key_Tab, {}, QStringLiteral("\t"));
    // An empty field shows that the Tab was consumed; otherwise its tab character would be in the
    // text.
    EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_EQ(host.focusWidget(), next);
    field->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(field->toPlainText().isEmpty());
    // Which control gets the focus is left open here; it just must have left the field.
    EXPECT_NE(host.focusWidget(), field);
    // Other keys reach the page.
    field->setFocus();
    press(Qt::Key_A, {}, QStringLiteral("a"));
    press(Qt::Key_Return, {}, QStringLiteral("\r"));
    // Both keys passed the filter. The plain text of the field gives the line break as "\n",
    // although the key carried "\r".
    EXPECT_EQ(field->toPlainText(), QStringLiteral("a\n"));
}

} // namespace
