// service_windows_test.cpp: the service manager against the stand-in service-window library on the
// real frame: the library found or missing, service windows created and killed with their frame
// flags applied and undone, a Go, disconnect, exit or line loss parked until the service ends,
// components requested and resumed when their cabinet arrives, and the return to the start state.
#include "client/session/tests/service_fixture.h"

#include "client/session/session_messages.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/install_paths.h"
#include "client/shell/lumo_view.h"
#include "platform/com/module_loader.h"
#include "veskutil/menuitem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ServiceTest, TheLibraryIsFoundOrReportedMissing) {
    EXPECT_FALSE(manager_->LoadServiceWndDll());
    EXPECT_EQ(LastPrompt(), "Service Window Dll not found");

    fs::create_directories(ProgramFolder());
    WriteBytes(ProgramFolder() / install::kServiceWindowLibrary, "not a library");
    EXPECT_FALSE(manager_->LoadServiceWndDll());
    EXPECT_EQ(LastPrompt(), "Failed to load Service Window Dll");
    EXPECT_FALSE(manager_->IsServiceWndDllLoaded());

    LoadLibrary();
    EXPECT_TRUE(manager_->IsServiceWndDllLoaded());
    EXPECT_TRUE(manager_->LoadServiceWndDll()) << "a second load keeps the first";
    EXPECT_NE(manager_->m_pfnRecvServiceMsgBridge, nullptr);

    // Unloading the unused control modules leaves the bound library alone.
    CoFreeUnusedLibraries();
    Item item("PAGE");
    // Creating a window goes through the functions taken from the library, so success here shows
    // that they can still be called after the unload.
    EXPECT_TRUE(manager_->CreateServiceWindow(2, "PAGE", &item));
}

TEST_F(ServiceTest, ALoginWithoutTheLibraryAsksTheHostForIt) {
    manager_->OnLoginResult(TRUE);
    // The record names the library request and ends in a zero byte. Until the answer comes, the
    // manager remembers the request as kind 1 and stays busy.
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('q', Record("CREATE_DLL|"))));
    EXPECT_EQ(manager_->m_nPendingKind, 1);
    EXPECT_TRUE(manager_->IsBusy());

    // A refused login only puts the connect button back.
    manager_->OnLoginResult(FALSE);
    // The list holds a single entry, so the accepted login before it did not touch the connect
    // button.
    EXPECT_THAT(ops_.connectButton, ElementsAre(1));
}

TEST_F(ServiceTest, ALoginWithTheLibraryCreatesTheNavigatorAndTheMemoControl) {
    LoadLibrary();
    // The member number the connect dialog stored: the memo control starts under that member,
    // before the service menu arrives.
    manager_->WriteProfileString("Services", "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3", "lumo07");
    manager_->OnLoginResult(TRUE);
    EXPECT_EQ(manager_->m_strUserID, "lumo07");
    // The navigator comes before the memo control, and for each the library is asked whether it
    // exists before it is created. The numbers are the control ids passed along.
    EXPECT_THAT(TakeCalls(), ElementsAre("CheckExistNavigatorOcxBridge", "CreateNavigatorOcxBridge 32933",
                                         "CheckExistMemoBuddyOcxBridge", "CreateMemoBuddyOcxBridge 32911"));
    EXPECT_EQ(frame_->m_pNavigatorWnd, state_->navigator);
    EXPECT_EQ(frame_->m_pMemoWnd, state_->memo);
    const HostCommands commands = TakeHostCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, 'r');
    // rfind with position 0 tests only the beginning of the record; what follows "GO_FAVO|" is
    // left unchecked.
    EXPECT_EQ(commands[0].second.rfind("GO_FAVO|", 0), 0u);
}

TEST_F(ServiceTest, AServiceWindowGetsItsFlagsAppliedAndUndoneWhenKilled) {
    LoadLibrary();
    // The memo control has to exist before the service window does, since the window's flags lead
    // to calls on it. The calls and commands of its own creation are dropped, so the lists below
    // start clean.
    manager_->CreateMemoBuddy();
    TakeCalls();
    TakeHostCommands();
    state_->frameFlags = SRF_TOOLBAR | SRF_HIDENAVIGATOR | SRF_LOCKBARS | SRF_MEMO | SRF_CHANNEL;
    Item item("BOARD.1");
    // The member shows the navigator bar.
    manager_->WriteProfileInt("MENU NAVIGATOR", "Show", 1);
    // The bar is shown first, so that hiding it and bringing it back are both visible changes.
    frame_->GetNavigatorBar().show();

    // CreateService also names the page to the host with 'N' before the library is used.
    // CreateServiceWindow, called further down, is the step that makes the window.
    ASSERT_TRUE(manager_->CreateService(2, "BOARD.1", &item));
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('N', Record("BOARD.1"))));
    EXPECT_THAT(TakeCalls(),
                ElementsAre("CheckExistBridge 2", "CreateServiceBridge 2 BOARD.1", "MemoEnable 1",
                            "BuddyEnable 0", "DMShowZVSBridge 1 200", "DMShowZVSBridge 0 201"));
    ASSERT_NE(manager_->m_pServiceWnd, nullptr);
    EXPECT_EQ(manager_->m_pServiceWnd, state_->service);
    // The service window covers the view exactly, so it takes the view's own rectangle.
    EXPECT_EQ(manager_->m_pServiceWnd->geometry(), frame_->GetActiveView()->rect());
    EXPECT_EQ(manager_->m_pServiceWnd->objectName(), "32914");
    EXPECT_EQ(manager_->m_pCurrentItem, &item);
    EXPECT_FALSE(frame_->GetNavigatorBar().isVisibleTo(frame_));
    EXPECT_FALSE(manager_->m_bFrameEnabled);

    // The next creation kills this window first.
    state_->frameFlags = 0;
    // The second window has no flags. The navigator bar and the enabled frame can therefore only
    // come from undoing the first window's flags.
    ASSERT_TRUE(manager_->CreateServiceWindow(2, "BOARD.2", &item));
    EXPECT_EQ(TakeCalls().front(), "KillSvcBridge 0");
    EXPECT_TRUE(frame_->GetNavigatorBar().isVisibleTo(frame_));
    EXPECT_TRUE(manager_->m_bFrameEnabled);

    manager_->KillService(TRUE);
    // The argument of KillService reaches the library unchanged: 1 here, and 0 when a new window
    // replaced the old one.
    EXPECT_THAT(TakeCalls(), ElementsAre("KillSvcBridge 1"));
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);
    manager_->KillService(FALSE);
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "no window: nothing to kill";
}

TEST_F(ServiceTest, CreationResultsWithoutAWindow) {
    LoadLibrary();
    Item item("TOP.55");
    // With this flag the library answers with a name to go to and no window. The call still counts
    // as a success, and the manager passes "KID" to the frame.
    state_->frameFlags = SRF_GONAME;
    state_->goName = "KID";
    EXPECT_TRUE(manager_->CreateServiceWindow(7, "TOP.55", &item));
    EXPECT_THAT(ops_.goTo, ElementsAre("KID"));
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);

    // A failure that asks to wait holds slot 9; a failed special window says so.
    state_->createOk = FALSE;
    state_->waitFlag = TRUE;
    EXPECT_FALSE(manager_->CreateServiceWindow(2, "WWW", &item));
    EXPECT_TRUE(manager_->IsBusy());
    // createOk is still FALSE, so the terminal fails as well, but with a prompt of its own.
    EXPECT_FALSE(manager_->CreateTerminalService());
    EXPECT_EQ(LastPrompt(), "Failed to call CreateTerminalService()");
}

TEST_F(ServiceTest, TheWebWindowGetsItsAddressAndMode) {
    LoadLibrary();
    Item item("WEB");
    state_->frameFlags = SRF_WEBPAGE;
    // Trailing blanks are cut from the page. The address mode needs text after the marker: "***"
    // alone leaves it off and "*** query" turns it on.
    const struct {
        std::string page;
        std::string sent;
        BOOL addressMode;
    } cases[] = {
        {"http://host/page  ", "http://host/page", FALSE},
        {"***", "***", FALSE},
        {"*** query", "*** query", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(manager_->CreateServiceWindow(4, c.page, &item));
        // Contains is used because the list also holds the creation calls and, from the second
        // pass on, the kill of the window before.
        EXPECT_THAT(TakeCalls(), Contains("CmdLineMsg " + c.sent));
        EXPECT_EQ(manager_->m_bAddressMode, c.addressMode);
        EXPECT_TRUE(manager_->m_bWebMenu1);
    }

    // The web window opened on an address goes there; killing it takes the web menus away.
    state_->frameFlags = SRF_WEBADDRESS | SRF_LOCKBARS;
    // CreateServiceWindow above was given the node but did not make it the current one, so the
    // call is refused until the test sets m_pCurrentItem itself.
    EXPECT_FALSE(manager_->OpenHtmlService("*** search words")) << "only over a current menu node";
    manager_->m_pCurrentItem = &item;
    ASSERT_TRUE(manager_->OpenHtmlService("*** search words"));
    EXPECT_THAT(TakeCalls(), Contains("CmdLineMsg *** search words"));
    EXPECT_TRUE(manager_->m_bAddressMode);
    EXPECT_TRUE(manager_->m_bWebMenu2);
    manager_->KillService(FALSE);
    EXPECT_FALSE(manager_->m_bWebMenu1);
    EXPECT_FALSE(manager_->m_bWebMenu2);
}

TEST_F(ServiceTest, AParkedGoIsCarriedOutWhenTheServiceExits) {
    LoadLibrary();
    Item item("CHAT.1");
    // This flag makes IsExitPossible answer no. The hook then lets Terminate end the service at
    // once, as if the service had called back, so the whole path runs inside one call.
    state_->exitFlags = SRX_ASKEXIT;
    state_->onTerminate = [&] { manager_->ServiceExit(&item); };
    ASSERT_TRUE(manager_->CreateServiceWindow(2, "CHAT.1", &item));

    // The frame's Go finds a service that must be asked: it parks the Go and terminates it.
    manager_->m_bPendingGo = TRUE;
    manager_->m_strPendingGo = "NEWS";
    EXPECT_FALSE(manager_->m_pServiceWnd->IsExitPossible());
    // Terminate runs the hook, which calls ServiceExit. That finds the parked "NEWS", hands it to
    // the frame and clears the flag.
    manager_->m_pServiceWnd->Terminate();
    EXPECT_THAT(ops_.goTo, ElementsAre("NEWS"));
    EXPECT_FALSE(manager_->m_bPendingGo);

    // With the navigator waiting, its top menu goes first and the Go stays parked for its answer.
    manager_->CreateNavigator();
    Item top("TOP");
    state_->topMenu = &top;
    TakeHostCommands();
    manager_->m_bPendingGo = TRUE;
    manager_->m_bNavigatorWait = TRUE;
    manager_->m_strPendingGo = "MAIL";
    // The window from the start is still there, because ServiceExit does not remove it, so it can
    // be terminated again. This time the host is asked for the top menu "TOP", and "MAIL" is not
    // passed on.
    manager_->m_pServiceWnd->Terminate();
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('N', Record("TOP"))));
    // The list still holds only the first Go; "MAIL" would appear here if it had not stayed
    // parked.
    EXPECT_THAT(ops_.goTo, ElementsAre("NEWS"));
    EXPECT_TRUE(manager_->m_bPendingGo);

    // Without a Go the navigator learns where the service ended.
    manager_->m_bPendingGo = FALSE;
    TakeCalls();
    manager_->ServiceExit(&item);
    EXPECT_THAT(TakeCalls(), ElementsAre("UpdateNavi 0"));
}

TEST_F(ServiceTest, ParkedRelogDisconnectExitAndLineLossFollowTheService) {
    LoadLibrary();
    Item item("GAME");
    ASSERT_TRUE(manager_->CreateServiceWindow(2, "GAME", &item));
    // This Go stays parked through the three exits below, and the empty goTo list afterwards shows
    // that none of them carried it out.
    manager_->m_bPendingGo = TRUE;
    manager_->m_strPendingGo = "NEWS";

    // Each deferred action is carried out alone, before any pending Go.
    manager_->m_bLineLostAfterExit = TRUE;
    manager_->ServiceExit(&item);
    EXPECT_FALSE(manager_->m_bLineLostAfterExit);
    EXPECT_TRUE(manager_->m_bLineLostReposted) << "the re-posted loss is handled without asking again";
    manager_->m_bCloseAfterExit = TRUE;
    manager_->ServiceExit(&item);
    manager_->m_bReloginAfterExit = TRUE;
    manager_->ServiceExit(nullptr);
    // Each exit also asks for the ended window to be closed once its own code has returned.
    const Message closing{WM_SERVICEENDED, manager_->m_nServiceGeneration, 0};
    EXPECT_EQ(
        ops_.posted,
        (Messages{
            closing, {WM_HOSTEVENT, '5', 0}, closing, {WM_CLOSE, 0, 0}, closing, {WM_COMMAND, 32773, 0}}));
    EXPECT_THAT(ops_.goTo, IsEmpty());

    ops_.posted.clear();
    // A disconnect parked for the ready event is posted as a command and its flag cleared, so a
    // second ready event would not post it again.
    manager_->m_bDisconnectOnReady = TRUE;
    manager_->OnServiceReady();
    EXPECT_EQ(ops_.posted, (Messages{{WM_COMMAND, 32772, 0}}));
    EXPECT_FALSE(manager_->m_bDisconnectOnReady);

    // The anchor page's exit reopens the notice.
    ops_.posted.clear();
    // The node's header has to equal the stored anchor. The match posts the notice command after
    // the closing message and empties the anchor, so it works once.
    item.m_strHeader = "HEAD";
    manager_->m_strAnchor = "HEAD";
    manager_->ServiceExit(&item);
    EXPECT_EQ(ops_.posted, (Messages{closing, {WM_COMMAND, 32815, 0}}));
    EXPECT_TRUE(manager_->m_strAnchor.empty());
}

TEST_F(ServiceTest, ANoticeServiceEndingWithoutANodeGoesToTheFirstMenu) {
    LoadLibrary();
    manager_->m_strGoEntryFile = WriteRootFile("BIN/Go.Ini", "[GoEntry]\nFIRSTMENU=WELCOME\n").string();
    // No node is passed on exit, so the page comes from the flags: the FIRSTMENU entry of the Go
    // file is looked up and gives "WELCOME".
    state_->exitFlags = SRX_FIRSTMENU | SRX_GO;
    ASSERT_TRUE(manager_->CreateNoticeService(0));
    manager_->ServiceExit(nullptr);
    EXPECT_THAT(ops_.goTo, ElementsAre("WELCOME"));
}

TEST_F(ServiceTest, TheTerminalWindowHidesTheBarsUntilItIsKilled) {
    LoadLibrary();
    Item terminal("TERM.1");
    // The terminal gets no node as an argument. It takes the executing one, which becomes the
    // current node, and the executing pointer is cleared.
    manager_->m_pExecutingItem = &terminal;
    frame_->GetToolBar().show();
    // Slot 9 is locked beforehand, so the later check that the manager is not busy shows that
    // creating the terminal released it.
    manager_->Lock(9);
    state_->frameFlags = SRF_LOCKBARS | SRF_GOHISTORY;
    state_->exitFlags = SRX_OWNGO | SRX_TERMINAL | SRX_GO;

    ASSERT_TRUE(manager_->CreateTerminalService());
    EXPECT_FALSE(frame_->GetToolBar().isVisibleTo(frame_));
    EXPECT_TRUE(manager_->IsTerminalMode());
    EXPECT_FALSE(manager_->IsBusy()) << "slot 9 is released";
    EXPECT_EQ(manager_->m_pCurrentItem, &terminal);
    EXPECT_EQ(manager_->m_pExecutingItem, nullptr);

    manager_->KillService(FALSE);
    // Killing the window undoes everything its creation changed: the tool bar returns, terminal
    // mode ends and the frame is enabled again.
    EXPECT_TRUE(frame_->GetToolBar().isVisibleTo(frame_));
    EXPECT_FALSE(manager_->IsTerminalMode());
    EXPECT_TRUE(manager_->m_bFrameEnabled);
}

TEST_F(ServiceTest, AnEndedServiceHasItsWindowClosedAfterItsOwnCodeReturns) {
    LoadLibrary();
    // A board that ends after a download, with its node and nothing pending.
    Item download("BOARD.9");
    state_->exitFlags = 0x610;
    ASSERT_TRUE(manager_->CreateService(5, "BOARD.9", &download));
    ops_.posted.clear();
    manager_->ServiceExit(&download);
    // With a node given and nothing parked, the closing message is the only post. It carries the
    // generation, by which the later call finds out whether its window is still the current one.
    ASSERT_EQ(ops_.posted, (Messages{{WM_SERVICEENDED, manager_->m_nServiceGeneration, 0}}));
    EXPECT_NE(manager_->m_pServiceWnd, nullptr) << "not from inside the board's own code";
    manager_->CloseEndedService(manager_->m_nServiceGeneration);
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);

    // The terminal ends without a node: its window goes and the bars come back.
    frame_->GetToolBar().show();
    state_->exitFlags = SRX_OWNGO | SRX_TERMINAL | SRX_GO;
    ASSERT_TRUE(manager_->CreateTerminalService());
    ops_.posted.clear();

    manager_->ServiceExit(nullptr);
    // The number is kept because the next creation gives the manager a new one. It serves twice:
    // once while it matches and the window is closed, and once when it is out of date.
    const unsigned ended = manager_->m_nServiceGeneration;
    EXPECT_EQ(ops_.posted, (Messages{{WM_SERVICEENDED, ended, 0}}));
    EXPECT_NE(manager_->m_pServiceWnd, nullptr) << "the terminal is still on the stack";

    manager_->CloseEndedService(ended);
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);
    EXPECT_TRUE(frame_->GetToolBar().isVisibleTo(frame_));
    EXPECT_FALSE(manager_->IsTerminalMode());

    // A late notice finds another service in the terminal's place and leaves it.
    state_->exitFlags = SRX_GO;
    Item board("BOARD.1");
    ASSERT_TRUE(manager_->CreateService(2, "BOARD.1", &board));
    // The board now holds a newer generation, so the old number matches nothing and the board's
    // window stays open.
    manager_->CloseEndedService(ended);
    EXPECT_NE(manager_->m_pServiceWnd, nullptr);
}

TEST_F(ServiceTest, ThePresentationStartGoesToASpecialIdsPageOrOpensTheNotice) {
    LoadLibrary();
    // SPECIAL_ID2 is missing on purpose: the search has to go past the gap to reach the third
    // entry. "Tester" matches the member "TESTER" whatever the case, and the [GoEntry] line of
    // that name gives the page "LAB".
    manager_->m_strGoEntryFile =
        WriteRootFile("BIN/Go.Ini",
                      "[SpecialID]\nSPECIAL_ID1=nobody\nSPECIAL_ID3=Tester\n[GoEntry]\nTESTER=LAB\n")
            .string();
    ASSERT_TRUE(manager_->OpenZvsService());
    EXPECT_TRUE(manager_->IsBusy());
    EXPECT_EQ(manager_->m_pServiceWnd, state_->presentation);
    // The presentation window starts with no size, so it covers nothing while the manager is still
    // busy with the start.
    EXPECT_EQ(manager_->m_pServiceWnd->geometry().size(), QSize(0, 0));

    // The member is set after the window is opened and before the ready event, since it is the
    // ready event that compares it with the special ids.
    manager_->m_strUserID = "TESTER";
    manager_->OnServiceReady();
    EXPECT_THAT(ops_.goTo, ElementsAre("LAB"));
    EXPECT_TRUE(manager_->m_result.exitFlags & SRX_GO);
    EXPECT_FALSE(manager_->IsBusy());

    // Anyone else gets the notice, asked of the host with slot 7 held.
    TakeHostCommands();
    // The first ready event has used up the start, so the flag is set again to run the same step
    // for another member.
    manager_->m_bZvsStartPending = TRUE;
    manager_->m_strUserID = "MEMBER";
    manager_->OnServiceReady();
    // The notice request has a truly empty record, without the terminating zero that Record would
    // add.
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('W', std::string())));
    EXPECT_TRUE(manager_->IsBusy());

    // Later ready events reopen presentation page 200 when asked to.
    manager_->m_bReopenZvs200 = TRUE;
    TakeCalls();
    manager_->OnServiceReady();
    EXPECT_THAT(TakeCalls(), ElementsAre("DMOpenZVSBridge 200 1"));
}

// The frame is disabled before each answer, and both answers must enable it again. TRUE sends the
// goodbye. FALSE sends nothing, so the count stays 1, and it also drops a planned exit after the
// disconnect.
TEST_F(ServiceTest, TheEndingNoticeAnswer) {
    frame_->setEnabled(false);
    manager_->EndingNoticeProcessed(TRUE);
    EXPECT_EQ(ops_.byes, 1);
    EXPECT_TRUE(frame_->isEnabled());

    frame_->setEnabled(false);
    frame_->m_bExitAfterDisconnect = TRUE;
    manager_->EndingNoticeProcessed(FALSE);
    EXPECT_EQ(ops_.byes, 1);
    EXPECT_FALSE(frame_->m_bExitAfterDisconnect);
    EXPECT_TRUE(frame_->isEnabled());
}

// The tests below install real cabinets, built with the system's gcab program, which has to be
// present. The contents are unpacked under the application's temporary root, where the result can
// be read.
class ComponentTest : public ServiceTest {
protected:
    // TEMP/<name>, a cabinet whose script puts DATA.TXT into ZVS.
    fs::path MakeCabinet(const std::string& name) {
        const fs::path staging = tmp_ / "staging";
        fs::create_directories(staging);
        // The base keeps its dot: "stock.cab" gives "stock." and so the script "stock.SOP". The
        // name must contain a dot; without one npos + 1 wraps to 0 and the base is empty.
        const std::string base = name.substr(0, name.find('.') + 1);
        WriteBytes(staging / (base + "SOP"), "[Destination]\nEnumDest=zvs\nZVS=DATA.TXT\n");
        WriteBytes(staging / "DATA.TXT", "data");
        const fs::path cabinet = root_ / "TEMP" / name;
        fs::create_directories(cabinet.parent_path());
        // The n option stores the files without their folders, so the script and DATA.TXT sit at
        // the top of the cabinet.
        EXPECT_EQ(RunTool({"gcab", "-czn", cabinet.string(), (staging / (base + "SOP")).string(),
                           (staging / "DATA.TXT").string()}),
                  0);
        return cabinet;
    }
};

TEST_F(ComponentTest, AMissingServiceIsRequestedAndOpenedWhenItsCabinetArrives) {
    LoadLibrary();
    Item item("STOCK");
    // With the service not installed, the library names the cabinet it needs. CreateService still
    // returns TRUE, because asking the host for "STOCK.CAB|" counts as handled, but no window
    // exists yet.
    state_->installed = FALSE;
    state_->cab = "STOCK.CAB";
    ASSERT_TRUE(manager_->CreateService(2, "STOCK", &item));
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('q', Record("STOCK.CAB|"))));
    EXPECT_EQ(manager_->m_nPendingKind, 2);
    EXPECT_TRUE(manager_->IsBusy());
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);

    // A path that is no cabinet returns 0 and keeps the request. A cabinet that cannot be
    // installed also returns 0 but drops it, as the next test shows.
    EXPECT_EQ(manager_->OnComponentArrived((root_ / "TEMP" / "stock.txt").string()), 0);
    EXPECT_EQ(manager_->m_nPendingKind, 2) << "no cabinet: the request still waits";

    // The dispatcher releases slot 9, then the cabinet (its extension in lower case) is installed.
    manager_->Unlock(9);
    state_->installed = TRUE;
    TakeCalls();
    EXPECT_EQ(manager_->OnComponentArrived(MakeCabinet("stock.cab").string()), 1);
    EXPECT_EQ(ReadFile(root_ / "ZVS" / "DATA.TXT"), "data");
    EXPECT_EQ(manager_->m_nPendingKind, 0);
    // Resuming repeats the whole creation with the remembered page: the host is told 'N' for
    // "STOCK" and the library makes the window.
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('N', Record("STOCK"))));
    EXPECT_THAT(TakeCalls(), Contains("CreateServiceBridge 2 STOCK"));
    EXPECT_NE(manager_->m_pServiceWnd, nullptr);
}

TEST_F(ComponentTest, AFailedInstallationDropsWhatWaited) {
    LoadLibrary();
    // Kind 3 would send 'W' if it were resumed, so the empty command list shows that the waiting
    // action was dropped.
    manager_->m_nPendingKind = 3;
    WriteBytes(root_ / "TEMP" / "BAD.CAB", "not a cabinet");
    EXPECT_EQ(manager_->OnComponentArrived((root_ / "TEMP" / "BAD.CAB").string()), 0);
    EXPECT_EQ(manager_->m_nPendingKind, 0);
    EXPECT_THAT(TakeHostCommands(), IsEmpty());
}

TEST_F(ComponentTest, ResumedActionsByKind) {
    LoadLibrary();
    Item terminal("TERM.1");
    // Kind 4 has no page of its own: it sends the executing node's page, here "TERM.1".
    manager_->m_pExecutingItem = &terminal;
    // Kinds 3 and 4 only send a host command, and kinds 6 and 8 only call the library. Kind 8
    // creates the navigator without the existence check that a login makes first.
    const struct {
        int kind;
        HostCommands commands;
        std::vector<std::string> calls;
    } cases[] = {
        {3, {{'W', ""}}, {}},
        {4, {{'N', Record("TERM.1")}}, {}},
        {6, {}, {"CreateZVSHOSTServiceBridge"}},
        {8,
         {},
         {"CreateNavigatorOcxBridge 32933", "CheckExistMemoBuddyOcxBridge",
          "CreateMemoBuddyOcxBridge 32911"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind is set by hand in place of a real request; a successful installation reads it
        // to choose what to carry on with.
        manager_->m_nPendingKind = c.kind;
        TakeCalls();
        TakeHostCommands();
        ASSERT_EQ(manager_->OnComponentArrived(MakeCabinet("PART.CAB").string()), 1);
        HostCommands commands = TakeHostCommands();
        std::erase_if(commands, [](const auto& command) { return command.first == 'r'; }); // GO_FAVO
        EXPECT_EQ(commands, c.commands);
        std::vector<std::string> calls = TakeCalls();
        // Windows made by earlier kinds may be killed by later ones. These calls depend on the
        // order of the table, so they are taken out before comparing.
        std::erase_if(calls, [](const std::string& call) { return call.rfind("KillSvcBridge", 0) == 0; });
        EXPECT_EQ(calls, c.calls);
        // A resumed action may hold a slot, as the notice request does. Releasing it keeps one
        // case from leaving the manager busy for the next.
        manager_->Unlock(100);
    }
}

TEST_F(ServiceTest, ResetFreesTheLibraryAndTheAliasTable) {
    LoadLibrary();
    Item item("PAGE");
    ASSERT_TRUE(manager_->CreateServiceWindow(2, "PAGE", &item));
    // The table is handed over to the manager: the test does not delete it, because Reset does.
    manager_->m_pGoAddressTable = new CGoAddressTable;
    manager_->m_nPendingKind = 5;
    manager_->m_bPendingGo = TRUE;
    manager_->m_nPageCode = 1220;

    manager_->Reset();
    EXPECT_FALSE(manager_->IsServiceWndDllLoaded());
    EXPECT_EQ(manager_->m_pfnRecvServiceMsgBridge, nullptr);
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);
    EXPECT_EQ(manager_->m_pGoAddressTable, nullptr);
    EXPECT_EQ(manager_->m_nPendingKind, 0);
    EXPECT_FALSE(manager_->m_bPendingGo);
    // The page code does not go to zero but back to 1218, the value with which a menu command
    // sends the bare page.
    EXPECT_EQ(manager_->m_nPageCode, 1218);
    manager_->KillService(FALSE); // nothing loaded: nothing happens

    // After a reconnection the library loads again.
    LoadLibrary();
    // Reset must leave nothing behind that blocks another load, since the same manager goes on to
    // serve the next connection.
    EXPECT_TRUE(manager_->IsServiceWndDllLoaded());
}

TEST_F(ServiceTest, MoveAndMenuCommands) {
    Item item("FORUM.7");
    CMenuItem empty;
    // The code picks what is added to the page: 1219 adds "|ASYNC", 1220 adds "|TCPIP" and 1218
    // nothing. A node without a page and an empty move return 0 and send nothing, so five calls
    // give three commands.
    EXPECT_EQ(manager_->SendMenuCommand(&item, 1219), 1);
    EXPECT_EQ(manager_->SendMenuCommand(&item, 1220), 1);
    EXPECT_EQ(manager_->SendMenuCommand(&item, 1218), 1);
    EXPECT_EQ(manager_->SendMenuCommand(&empty, 1218), 0);
    EXPECT_EQ(manager_->SendMoveCommand(""), 0);
    EXPECT_THAT(TakeHostCommands(),
                ElementsAre(std::pair('N', Record("FORUM.7|ASYNC")), std::pair('N', Record("FORUM.7|TCPIP")),
                            std::pair('N', Record("FORUM.7"))));
}

} // namespace
