// mainfrm_go.cpp: the frame's Go command, through which every Go of the client passes, and the
// commands around it: the Go box, the Go dialog, the fixed-service Go commands of Go.Ini, back,
// forward and stop, the history pop-ups and the mail pop-ups under the tool-bar buttons.
#include "client/session/go_name.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/frame_commands.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/go/go_dlg.h"
#include "client/shell/go/go_ids.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include "libs/veskutil/menuitem.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QMenu>
#include <functional>
#include <utility>
#include <vector>

using namespace frame_state;

namespace {

// "안내" (information)
constexpr char kInfoCaption[] = "\xBE\xC8\xB3\xBB";
// "Go 명이 너무 깁니다." (the Go name is too long)
constexpr char kGoNameTooLong[] = "Go \xB8\xED\xC0\xCC \xB3\xCA\xB9\xAB \xB1\xE9\xB4\xCF\xB4\xD9.";
// "현재 상태에서는 Go 이동을 할 수 없습니다." (no Go in the present state)
constexpr char kGoRefused[] =
    "\xC7\xF6\xC0\xE7 \xBB\xF3\xC5\xC2\xBF\xA1\xBC\xAD\xB4\xC2 Go \xC0\xCC\xB5\xBF\xC0\xBB "
    "\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// A Go name of 260 bytes is already refused by RunGoBox and one of 259 passes. Internet addresses
// are not held to this limit.
constexpr std::size_t kMaxGoName = 260;
// The one newsgroup of the web mail pop-up.
constexpr char kNewsAddress[] = "news:veskaro.general";

using PopupItems = std::vector<std::pair<UINT, std::string>>;

// The text trimmed at both ends and cut before its first space.
std::string FirstWord(const std::string& text) {
    // For "  GO CHAT" start is 2 and end is 4, which gives "GO". Text of blanks alone gives an
    // empty string, which GoTo and RunGoBox take as nothing to do.
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find_first_of(" \t\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// TRUE with the alias (possibly empty) when the table knows the address or is not loaded; a
// missing table is one that is not loaded.
BOOL LookupAlias(const std::string& address, std::string* value) {
    // GoTo reads three outcomes: TRUE with an alias goes to that alias, TRUE with an empty one
    // drops the Go, and FALSE treats the text as a plain web address. A missing table therefore
    // drops the Go.
    const CGoAddressTable* table = g_pServiceManager->m_pGoAddressTable;
    if (!table) {
        value->clear();
        return TRUE;
    }
    return table->Lookup(address, value);
}

// Reads the Go name of a fixed service from the GoEntry section, so the file can redirect a
// command. The fallback serves when the key is absent, and the buffer holds at most 259 characters
// and the terminator.
std::string GoEntry(const char* key, const char* fallback) {
    char value[260] = {};
    GetPrivateProfileString("GoEntry", key, fallback, value, sizeof value,
                            g_pServiceManager->m_strGoEntryFile.c_str());
    return value;
}

// The pop-up at a screen point; the command chosen, or 0. hovered learns the command of each item
// the member moves over.
UINT TrackPopup(QWidget* owner, const PopupItems& items, const QPoint& at,
                const std::function<void(UINT)>& hovered = {}) {
    // The menu lives on the stack and exec blocks until it closes, so hovered can be captured by
    // reference. Since 0 means that nothing was chosen, item ids must not be 0.
    QMenu menu(owner);
    for (const auto& [id, text] : items) {
        menu.addAction(platform::FromCp949(text))->setData(id);
    }
    if (hovered) {
        QObject::connect(&menu, &QMenu::hovered, &menu,
                         [&hovered](const QAction* action) { hovered(action->data().toUInt()); });
    }
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toUInt() : 0;
}

PopupItems HistoryItems(const std::vector<GoHistoryMenuItem>& entries) {
    PopupItems items;
    for (const GoHistoryMenuItem& entry : entries) {
        items.emplace_back(entry.id, entry.text);
    }
    return items;
}

// Moving along the history must not add to it, so recording is switched off before GoTo runs.
void GoToHistoryName(CMainFrame& frame, const std::string& name) {
    frame.m_bRecordHistory = FALSE;
    frame.GoTo(name);
}

// Shows the back or forward list under its button and goes to the chosen entry. It does nothing in
// web mode or when the list is empty.
void RunHistoryPopup(CMainFrame& frame, bool back) {
    if (WwwMode()) {
        return;
    }
    CGoHistory& history = frame.GetGoHistory();
    const PopupItems items = HistoryItems(back ? history.BackMenuItems() : history.ForwardMenuItems());
    if (items.empty()) {
        return;
    }
    // The marker must be set before the menu opens, because the hover callback calls
    // GetHistoryPrompt, which picks the back or forward list by it. It is cleared as soon as the
    // menu closes, whether or not an entry was chosen.
    history.SetPopupMarker(back ? kGoPopupBack : kGoPopupForward);
    const UINT chosen = TrackPopup(&frame, items, frame.GetButtonCorner(kPrevNextBar, back ? 0 : 1),
                                   [&frame](UINT id) { frame.SetStatusText(frame.GetHistoryPrompt(id)); });
    history.SetPopupMarker(kGoPopupNone);
    std::string name;
    if (chosen != 0 &&
        (back ? history.ChooseBackItem(chosen, &name) : history.ChooseForwardItem(chosen, &name))) {
        GoToHistoryName(frame, name);
    }
}

// In web mode the service window moves through its own pages. Otherwise the frame's Go history
// supplies a name, and a failed Back or Forward leaves everything where it is.
void RunBackForward(CMainFrame& frame, bool back) {
    if (WwwMode()) {
        if (CServiceWnd* window = frame.GetServiceWnd()) {
            back ? window->GoBack() : window->GoForward();
        }
        return;
    }
    std::int32_t id = -1;
    std::string name;
    std::string title;
    CGoHistory& history = frame.GetGoHistory();
    if (back ? history.Back(&id, &name, &title) : history.Forward(&id, &name, &title)) {
        GoToHistoryName(frame, name);
    }
}

// Web mode asks only whether a page is still loading, not whether there is a page to go back or
// forward to. Outside it, the history must have an entry and the frame must be idle, logged in and
// enabled.
void UpdateBackForward(CMainFrame& frame, CCmdUI& ui, bool back) {
    if (WwwMode()) {
        ui.Enable(!PageLoading());
        return;
    }
    const CGoHistory& history = frame.GetGoHistory();
    ui.Enable((back ? history.CanGoBack() : history.CanGoForward()) && !Busy() && LoggedIn() &&
              FrameEnabled());
}

// In web mode only the page load is stopped. Otherwise a transfer is cancelled if SRX_INVITE is
// set, then the lock is released and the idle message goes out twice. Those last steps need no
// service window.
void RunStop(CMainFrame& frame) {
    CServiceWnd* window = frame.GetServiceWnd();
    if (WwwMode()) {
        if (window) {
            window->Stop();
        }
        return;
    }
    if (window && HasExitFlag(SRX_INVITE)) {
        window->DMTransCancel();
    }
    g_pServiceManager->Unlock(100);
    g_pServiceManager->SendMsg(3, WM_SENDERIDLE, 0, 0, 0);
    g_pServiceManager->SendMsg(1, WM_SENDERIDLE, 0, 0, 0);
}

void RunGoBox(CMainFrame& frame) {
    const std::string text = FirstWord(frame.GetGoBoxText());
    if (text.empty()) {
        return;
    }
    if (ClassifyGoName(text) == kGoName && text.size() >= kMaxGoName) {
        QApplication::beep();
        platform::MessageBox(&frame, kGoNameTooLong, kInfoCaption, platform::MB_ICONEXCLAMATION);
        return;
    }
    // The text enters the name list and is saved before the Go is tried, so it stays there even if
    // GoTo then refuses it.
    frame.GetGoNameList().Touch(text);
    frame.GetGoNameList().Save();
    // CH in either case is a local command. It is posted as ID_CHANNEL and never reaches GoTo.
    if (platform::CompareNoCase(text, "CH") == 0) {
        frame.PostMessage(WM_COMMAND, ID_CHANNEL, 0);
        return;
    }
    frame.GoTo(text);
}

void RunGoDialog(CMainFrame& frame) {
    CGoDlg dialog(frame.GetGoNameList(), &frame);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::string name = dialog.GetGoName();
    // An address is copied to the Go box because the web service reads it from there when GoTo
    // finds no alias. A plain name needs no such copy.
    if (ClassifyGoName(name) == kGoInternetAddress) {
        frame.SetGoBoxText(name);
    }
    frame.GoTo(name);
}

// Web mode goes to the service window's home. Otherwise the navigator acts on its top menu, and
// without a navigator the command has no effect.
void RunGoTop(CMainFrame& frame) {
    if (WwwMode()) {
        if (CServiceWnd* window = frame.GetServiceWnd()) {
            window->GoHome();
        }
        return;
    }
    if (CNavigatorProxy* navigator = frame.GetNavigatorProxy()) {
        navigator->MenuDoAction(navigator->GetTopMenu(), TRUE);
    }
}

// The top menu's action comes before the notice service is opened. Both are skipped when there is
// no navigator.
void RunNotice(CMainFrame& frame) {
    if (CNavigatorProxy* navigator = frame.GetNavigatorProxy()) {
        navigator->MenuDoAction(navigator->GetTopMenu(), FALSE);
        g_pServiceManager->OpenNoticeService();
    }
}

void UpdateNotice(CMainFrame&, CCmdUI& ui) {
    CMenuItem* item = g_pServiceManager->m_pCurrentItem;
    ui.Enable(LoginRule() && item && item->GetMenuType() == MENUTYPE_MENU);
}

// The shortcut bar's read (button 0) and write (button 1) pop-ups; the chosen command is posted.
void RunMailPopup(CMainFrame& frame, bool read) {
    // "Veskaro 편지읽기", "인터넷 편지읽기" / "Veskaro 편지쓰기", "인터넷 편지쓰기"
    const PopupItems items =
        read ? PopupItems{{ID_GO_RMAIL, "Veskaro \xC6\xED\xC1\xF6\xC0\xD0\xB1\xE2"},
                          {ID_GO_IRMAIL, "\xC0\xCE\xC5\xCD\xB3\xDD \xC6\xED\xC1\xF6\xC0\xD0\xB1\xE2"}}
             : PopupItems{{ID_GO_WMAIL, "Veskaro \xC6\xED\xC1\xF6\xBE\xB2\xB1\xE2"},
                          {ID_GO_IWMAIL, "\xC0\xCE\xC5\xCD\xB3\xDD \xC6\xED\xC1\xF6\xBE\xB2\xB1\xE2"}};
    // The choice is posted, not called, so it runs later from the message queue through the same
    // ID_GO_ rows of kCommands as the direct commands. Closing the menu without a choice gives 0
    // and posts nothing.
    if (const UINT chosen = TrackPopup(&frame, items, frame.GetButtonCorner(kShortcutBar, read ? 0 : 1))) {
        frame.PostMessage(WM_COMMAND, chosen, 0);
    }
}

// Each string id doubles as the menu command and as the key back to its address: choosing the
// IDS_WEB_NEWS entry finds kNewsAddress in the second loop. An entry whose text cannot be loaded
// is left out of the menu.
void RunWebMail(CMainFrame& frame) {
    if (!Browser()) {
        return;
    }
    static constexpr struct {
        UINT stringId;
        const char* address;
    } kEntries[] = {
        {IDS_WEB_MAIL_READ, "mailfr:"}, {IDS_WEB_MAIL_WRITE, "mailto:"}, {IDS_WEB_NEWS, kNewsAddress}};
    PopupItems items;
    for (const auto& entry : kEntries) {
        std::string text;
        if (LoadResString(entry.stringId, text)) {
            items.emplace_back(entry.stringId, text);
        }
    }
    const UINT chosen = TrackPopup(&frame, items, frame.GetButtonCorner(kWwwBar, 6));
    for (const auto& entry : kEntries) {
        if (entry.stringId == chosen) {
            frame.GoTo(entry.address);
        }
    }
}

void UpdateLogin(CMainFrame&, CCmdUI& ui) {
    ui.Enable(LoginRule());
}

// Key and fallback are template arguments, so each instance is a plain function that fits the run
// column of kCommands without captured data.
template <const char* Key, const char* Default> void RunGoEntry(CMainFrame& frame) {
    frame.GoTo(GoEntry(Key, Default));
}

// String literals cannot be template arguments, hence the named arrays. GO_ENTRY(Fax, "FAX",
// "MAIL.200") defines kFaxKey and kFaxDefault, and GO_COMMAND(ID_FAX, Fax) builds the row that
// goes to MAIL.200 unless the file has a FAX key.
#define GO_ENTRY(name, key, fallback)                                                                        \
    constexpr char k##name##Key[] = key;                                                                     \
    constexpr char k##name##Default[] = fallback;
GO_ENTRY(Find, "FIND", "FIND")
GO_ENTRY(Work, "WORK", "WORK")
GO_ENTRY(Fax, "FAX", "MAIL.200")
GO_ENTRY(Chat, "CHAT", "PCMEET")
GO_ENTRY(Www, "WWW", "WWW.980")
GO_ENTRY(Mail, "MAIL", "MAIL")
GO_ENTRY(CMail, "CMAIL", "CMAIL")
GO_ENTRY(Sos, "SOS", "SOS")
GO_ENTRY(Address, "ADDRESS", "ADDRESS")
GO_ENTRY(NoMan, "NOMAN", "NOMAN")
GO_ENTRY(Guide, "GUIDE", "GUIDE")
GO_ENTRY(Topic, "TOPIC", "TOPIC")
GO_ENTRY(Stock, "STOCK", "STK")
GO_ENTRY(Reriv, "RERIV", "RERIV")
GO_ENTRY(Song, "SONG", "SONG")
GO_ENTRY(Member, "MEMBER", "MEMBER")
GO_ENTRY(Mmy, "MMY", "MMY")
GO_ENTRY(FamilyId, "FAMILYID", "FAMILYID")
GO_ENTRY(Pds, "PDS", "PDS")
GO_ENTRY(IrMail, "IRMAIL", "EMAIL")
GO_ENTRY(IwMail, "IWMAIL", "EMAIL")
GO_ENTRY(RMail, "RMAIL", "RMAIL")
GO_ENTRY(WMail, "WMAIL", "WMAIL")
#undef GO_ENTRY
#define GO_COMMAND(id, name)                                                                                 \
    { id, RunGoEntry<k##name##Key, k##name##Default>, UpdateLogin }

void RunGoWww(CMainFrame& frame) {
    // The service is ended before the Go is made. This extra step is why the web command has its
    // own function instead of a GO_COMMAND row.
    g_pServiceManager->KillService(FALSE);
    RunGoEntry<kWwwKey, kWwwDefault>(frame);
}

// Each row pairs a command with the function that runs it and the one that sets its enabled state;
// nullptr means the row brings no update rule. A new fixed service needs both a GO_ENTRY and a
// GO_COMMAND line.
constexpr FrameCommand kCommands[] = {
    {ID_GO_BOX, RunGoBox, nullptr},
    {ID_GO_BOX_FOCUS, [](CMainFrame& f) { f.FocusGoBox(); }, nullptr},
    {ID_GO_DIALOG, RunGoDialog, UpdateLogin},
    {ID_GO_TOP, RunGoTop, [](CMainFrame&, CCmdUI& ui) { ui.Enable(WwwMode() ? !IpWww() : LoginRule()); }},
    {ID_SERVICE_NOTICE, RunNotice, UpdateNotice},
    {ID_GO_BACK, [](CMainFrame& f) { RunBackForward(f, true); },
     [](CMainFrame& f, CCmdUI& ui) { UpdateBackForward(f, ui, true); }},
    {ID_GO_FORWARD, [](CMainFrame& f) { RunBackForward(f, false); },
     [](CMainFrame& f, CCmdUI& ui) { UpdateBackForward(f, ui, false); }},
    {ID_GO_STOP, RunStop, [](CMainFrame&, CCmdUI& ui) { ui.Enable(WwwMode() ? PageLoading() : Busy()); }},
    {ID_GO_BACK_POPUP, [](CMainFrame& f) { RunHistoryPopup(f, true); }, nullptr},
    {ID_GO_FORWARD_POPUP, [](CMainFrame& f) { RunHistoryPopup(f, false); }, nullptr},
    {ID_READ_MAIL_POPUP, [](CMainFrame& f) { RunMailPopup(f, true); }, UpdateLogin},
    {ID_WRITE_MAIL_POPUP, [](CMainFrame& f) { RunMailPopup(f, false); }, UpdateLogin},
    {ID_WEB_MAIL, RunWebMail, [](CMainFrame&, CCmdUI& ui) { ui.Enable(Browser() && WwwMode()); }},
    {ID_GO_WWW, RunGoWww, UpdateLogin},
    GO_COMMAND(ID_INFO_SEARCH, Find),
    GO_COMMAND(ID_USER_AREA, Work),
    GO_COMMAND(ID_FAX, Fax),
    GO_COMMAND(ID_GO_CHAT, Chat),
    GO_COMMAND(ID_GO_MAIL, Mail),
    GO_COMMAND(ID_GO_CMAIL, CMail),
    GO_COMMAND(ID_GO_SOS, Sos),
    GO_COMMAND(ID_GO_ADDRESS, Address),
    GO_COMMAND(ID_GO_NOMAN, NoMan),
    GO_COMMAND(ID_GO_GUIDE, Guide),
    GO_COMMAND(ID_GO_TOPIC, Topic),
    GO_COMMAND(ID_GO_STOCK, Stock),
    GO_COMMAND(ID_GO_RERIV, Reriv),
    GO_COMMAND(ID_GO_SONG, Song),
    GO_COMMAND(ID_GO_MEMBER, Member),
    GO_COMMAND(ID_GO_MMY, Mmy),
    GO_COMMAND(ID_GO_FAMILYID, FamilyId),
    GO_COMMAND(ID_GO_PDS, Pds),
    GO_COMMAND(ID_GO_IRMAIL, IrMail),
    GO_COMMAND(ID_GO_IWMAIL, IwMail),
    GO_COMMAND(ID_GO_RMAIL, RMail),
    GO_COMMAND(ID_GO_WMAIL, WMail),
};
#undef GO_COMMAND

// The Go waits for the current service to end (CServiceManager::ServiceExit carries it out).
void ParkGo(const std::string& name) {
    // There is room for one parked Go, so a later one replaces it. Callers park before Terminate,
    // so that the name is already in place when the service ends.
    g_pServiceManager->m_bPendingGo = TRUE;
    g_pServiceManager->m_strPendingGo = name;
}

} // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run.
std::span<const FrameCommand> GoCommands() {
    return kCommands;
}

// Takes the first word of the text and either navigates the current page, parks the Go until the
// running service has ended, or sends it to the host through SendGo. A busy client, a disallowed
// Go or blank text ends it without a message.
void CMainFrame::GoTo(const std::string& goText) {
    CServiceManager* manager = g_pServiceManager;
    if (Busy() || !GoAllowed()) {
        return;
    }
    std::string text = FirstWord(goText);
    if (text.empty()) {
        return;
    }
    CServiceWnd* window = GetServiceWnd();
    if (WwwMode()) {
        // A service name cannot be served by the page, so it is parked and the web service is
        // ended. The m_bGoFromWww flag marks that the Go came out of web mode.
        if (ClassifyGoName(text) != kGoInternetAddress) {
            manager->m_bGoFromWww = TRUE;
            ParkGo(text);
        } else {
            std::string alias;
            // An address the table does not know stays in web mode and is loaded in the current
            // window. A known one is swapped for its alias, shown in the Go box and parked like a
            // service name.
            if (!LookupAlias(text, &alias)) {
                if (window) {
                    window->Navigate(text.c_str());
                }
                return;
            }
            if (alias.empty()) {
                return;
            }
            SetGoBoxText(alias);
            manager->m_bGoFromWww = TRUE;
            ParkGo(alias);
        }
        if (window) {
            window->Terminate();
        }
        return;
    }
    // This flag is tested before SRX_ASKEXIT, so a service with both set is ended without being
    // asked. The flag is cleared before Terminate, so a further Go does not enter this branch on
    // its account.
    if (window && HasExitFlag(SRX_OWNGO)) {
        ClearExitFlag(SRX_OWNGO);
        ParkGo(text);
        window->Terminate();
        return;
    }
    if (window && HasExitFlag(SRX_ASKEXIT)) {
        // A service that cannot be left now keeps its flag and nothing is parked, so the next Go
        // asks it again.
        if (!window->IsExitPossible()) {
            QApplication::beep();
            platform::MessageBox(this, kGoRefused, kInfoCaption, platform::MB_ICONEXCLAMATION);
            return;
        }
        ClearExitFlag(SRX_ASKEXIT);
        manager->m_bExitAsked = TRUE;
        ParkGo(text);
        window->Terminate();
        return;
    }
    // From here on the text is in upper case, so "top" matches TOP. The Gos parked above keep the
    // case in which they were typed.
    platform::AsciiUpperInPlace(text);
    std::string name = text;
    // TOP makes no host request. The frame is enabled first, then ID_GO_TOP is posted and RunGoTop
    // does the work.
    if (text == "TOP") {
        manager->EnableFrame(TRUE);
        PostMessage(WM_COMMAND, ID_GO_TOP, 0);
        return;
    }
    if (ClassifyGoName(text) == kGoInternetAddress) {
        std::string alias;
        if (LookupAlias(text, &alias)) {
            if (alias.empty()) {
                return;
            }
            manager->m_bIpWww = TRUE;
            SetGoBoxText(alias);
            name = alias;
        } else {
            manager->m_bIpWww = FALSE;
            // The web service takes the typed address from the Go box.
            name = GoEntry(kWwwKey, kWwwDefault);
        }
    }
    SendGo(name.c_str());
}

// Sends the request for a Go without the checks GoTo makes. A null or empty name sends nothing.
void CMainFrame::SendGo(const char* name) {
    std::string text = name ? name : "";
    if (text.empty()) {
        return;
    }
    platform::AsciiUpperInPlace(text);
    // Only the part before the first bar is sent, so "mail|2" goes out as "MAIL". Without a bar,
    // find gives npos and the whole text is kept.
    text = text.substr(0, text.find('|'));
    SendHostRequest(text, 'G');
    // The lock marks the wait for the host's reply. OnGoAnswer releases the same slot, its
    // kSlotNavigator, after it has consumed the answer record.
    g_pServiceManager->Lock(11);
}
