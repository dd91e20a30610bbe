// chat_commands.cpp: the chat control's own commands 33331-33444, which its dialogs and command
// windows post or send when the member confirms or cancels them: the control reads the fields,
// builds the request (command_records.h), records the pending request kind the reply is routed by,
// sends it, and closes the dialog.
#include "controls/chat/chat_ctrl.h"

#include "controls/chat/chat_dialogs.h"
#include "controls/chat/command_records.h"
#include "controls/chat/dialogs/create_dlgs.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/dialogs/join_dlgs.h"
#include "controls/chat/dialogs/search_dlgs.h"
#include "controls/chat/find_room_menu.h"
#include "controls/chat/input_line.h"
#include "controls/chat/list_windows.h"
#include "controls/chat/output_view.h"
#include "controls/chat/slash_records.h"
#include "platform/prompt/prompt.h"

namespace {

// "통신 장애로 채팅서비스를 종료합니다", "채팅오류"
constexpr char kLineFailure[] =
    "\xC5\xEB\xBD\xC5 \xC0\xE5\xBE\xD6\xB7\xCE \xC3\xA4\xC6\xC3\xBC\xAD\xBA\xF1\xBD\xBA\xB8\xA6 "
    "\xC1\xBE\xB7\xE1\xC7\xD5\xB4\xCF\xB4\xD9";
constexpr char kChatErrorTitle[] = "\xC3\xA4\xC6\xC3\xBF\xC0\xB7\xF9";

} // namespace

// Only stores the pointer: a window already in the slot is not destroyed, and null marks the slot
// as closed. The commands below find their windows through this table.
void CChatCtrl::SetCommandWindow(ChatWindow which, IChatCommandWindow* window) {
    m_arrWindows[static_cast<std::size_t>(which)] = window;
}

IChatCommandWindow* CChatCtrl::CommandWindow(ChatWindow which) const {
    return m_arrWindows[static_cast<std::size_t>(which)];
}

void CChatCtrl::CloseCommandWindow(ChatWindow which) {
    IChatCommandWindow*& slot = m_arrWindows[static_cast<std::size_t>(which)];
    // The slot is emptied before Destroy runs, so code reached from there that looks the window up
    // or closes it again finds null and can't destroy it twice. An already empty slot is left as
    // it is.
    if (IChatCommandWindow* window = std::exchange(slot, nullptr)) {
        window->Destroy();
    }
}

// Closes at most one window, the first active one in the order given. It serves commands that
// several windows share, where the number alone doesn't tell which of them sent it; the others
// stay open.
void CChatCtrl::CloseActiveWindow(std::initializer_list<ChatWindow> which) {
    for (const ChatWindow w : which) {
        if (IChatCommandWindow* window = CommandWindow(w); window && window->IsActive()) {
            CloseCommandWindow(w);
            return;
        }
    }
}

void CChatCtrl::FocusInputInRoom() {
    if (m_bInRoom && m_pInputLine) {
        m_pInputLine->setFocus();
    }
}

// An empty request means that the builder produced nothing to send, and then neither the pending
// kind nor the busy state changes. Otherwise both are set before sending, so they are in place
// when the reply has to be routed.
void CChatCtrl::SendRequest(const std::optional<chat_request::Request>& request) {
    if (!request) {
        return;
    }
    m_nPendingKind = request->pending;
    m_bBusy = true;
    SendToHost(1, request->text.c_str());
}

std::string CChatCtrl::WindowText(ChatWindow which) const {
    const IChatCommandWindow* window = CommandWindow(which);
    return window ? window->Fields().text : std::string();
}

void CChatCtrl::RequestLobbyLists() {
    m_bBusy = true;
    // For these two kinds the room range and the end mark are reset together, before the request
    // goes out, so that the mark of an earlier listing doesn't carry over into the new one.
    if (m_nChatKind == 0 || m_nChatKind == 3) {
        m_session.ResetRoomRange();
        m_bNoMoreRooms = false;
    }
    m_packets.SendLobbyListRequest();
}

// Many commands come in pairs: the confirming one does its work and falls through to the closing
// one. 33331 sends the room request, then runs on into 33332, which closes the dialog and returns
// the focus. The work must come first because the fields are read from the open window. FALSE is
// returned only for numbers not handled here.
bool CChatCtrl::OnChatCommand(UINT command) {
    using namespace chat_request;
    switch (command) {
    case 33331:
        if (CChatCreateDlg* dialog = m_dialogs.CreateDialog()) {
            SendRequest(BuildCreateRoom(m_nChatKind, dialog->Fields()));
        }
        [[fallthrough]];
    case 33332:
        m_dialogs.CloseCreateDialog();
        FocusInputInRoom();
        return true;
    case 33333: {
        JoinSource source;
        source.sharedText = m_strShared;
        // The live dialog is considered only for chat kind 3; failing that, the plain join dialog
        // is tried. With neither open, the request is built from m_strShared alone.
        CChatJoinLiveDlg* live = m_nChatKind == 3 ? m_dialogs.JoinLiveDialog() : nullptr;
        if (live) {
            source.liveDialogOpen = true;
            source.liveChoice = live->Choice();
            source.number = live->RoomNumber();
        } else if (CChatJoinDlg* join = m_dialogs.JoinDialog()) {
            source.joinDialogOpen = true;
            source.number = join->RoomNumber();
        }
        SendRequest(BuildJoin(m_nChatKind, source));
    }
        [[fallthrough]];
    case 33334:
        m_dialogs.CloseJoinDialogs();
        FocusInputInRoom();
        return true;
    case 33335: {
        const IChatCommandWindow* invite = CommandWindow(ChatWindow::Invite);
        // An open invite window takes precedence even when its field is empty; m_strShared is used
        // only without a window. An id with an unsafe byte sends nothing, yet the window still
        // closes. This path bypasses SendRequest, so the pending kind stays as it was.
        const std::string id = invite ? invite->Fields().text : m_strShared;
        if (!HasUnsafeByte(id)) {
            if (const auto record = chat_slash::BuildCommandRecord(chat_slash::kInvite, id)) {
                m_bBusy = true;
                SendToHost(1, record->text.c_str());
            }
        }
    }
        [[fallthrough]];
    case 33336:
        CloseCommandWindow(ChatWindow::Invite);
        FocusInputInRoom();
        return true;
    case 33337:
        RunFindRoom();
        [[fallthrough]];
    case 33338:
        CloseCommandWindow(ChatWindow::FindRoom);
        m_pFindRoomMenu.reset();
        FocusInputInRoom();
        return true;
    case 33339:
        // Asks for the lists again and leaves the room-lists window open; closing it is left to
        // 33340.
        RequestLobbyLists();
        ShowWait();
        return true;
    case 33340:
        CloseCommandWindow(ChatWindow::RoomLists);
        FocusInputInRoom();
        return true;
    case 33341:
        RunCommandChoice();
        [[fallthrough]];
    case 33342:
        CloseCommandWindow(ChatWindow::CommandMenu);
        FocusInputInRoom();
        return true;
    case 33343:
        RunInfoSearch();
        [[fallthrough]];
    case 33344:
        CloseCommandWindow(ChatWindow::SearchMenu);
        FocusInputInRoom();
        return true;
    case 33345:
        RunSettings();
        return true;
    case 33346:
        CloseCommandWindow(ChatWindow::Settings);
        FocusInputInRoom();
        return true;
    case 33348:
        CloseCommandWindow(ChatWindow::Help);
        FocusInputInRoom();
        return true;
    case 33361:
        RunPictureOrPhrases();
        [[fallthrough]];
    case 33362:
        CloseActiveWindow({ChatWindow::PictureSelect, ChatWindow::Phrases});
        FocusInputInRoom();
        return true;
    case 33363:
        // Runs before the close because it asks the list window whether its list is finished.
        RunStop();
        [[fallthrough]];
    case 33364:
        CloseActiveWindow({ChatWindow::UserList, ChatWindow::UserInfo, ChatWindow::ExpressionList,
                           ChatWindow::Minutes, ChatWindow::ClubUsers});
        FocusInputInRoom();
        return true;
    case 33366:
        CloseActiveWindow({ChatWindow::WaitRoster, ChatWindow::MyRooms, ChatWindow::RoomInfo,
                           ChatWindow::RoomSearch, ChatWindow::AudienceRoster});
        FocusInputInRoom();
        return true;
    case 33444:
        // Closes both windows whether active or not, unlike 33366, which closes only the active
        // one of its group.
        CloseCommandWindow(ChatWindow::RoomInfo);
        CloseCommandWindow(ChatWindow::RoomSearch);
        FocusInputInRoom();
        return true;
    case 33431:
        // Acts only while the welcome window is still open; once that is gone, the command is
        // accepted without effect. The control's window is destroyed last, after the message has
        // been answered, and nothing but the return follows it.
        if (m_dialogs.Welcome()) {
            m_dialogs.CloseWelcome();
            platform::MessageBox(this, kLineFailure, kChatErrorTitle,
                                 platform::MB_OK | platform::MB_ICONWARNING);
            DestroyControlWindow();
        }
        return true;
    case 33432:
        m_dialogs.CloseStartNotice();
        return true;
    case 33433:
        m_dialogs.CloseFlashNote();
        if (m_packets.ConfigStep() == CChatHostPackets::kStepLeave) {
            ShowWait();
        }
        return true;
    case 33434:
        m_dialogs.CloseLongNotice();
        ContinueAfterNoticeClosed();
        return true;
    case 33435:
        m_dialogs.CloseNoticeBoard();
        ContinueAfterNoticeClosed();
        return true;
    case 33436:
        m_dialogs.CloseShortNotice();
        ContinueAfterNoticeClosed();
        return true;
    case 33437:
        m_dialogs.CloseTextPopup();
        FocusInputInRoom();
        return true;
    case 33438:
        if (CChatInputBoxDlg* input = m_dialogs.InputBox()) {
            // Copied out before the dialog is closed below. Without an open input box nothing is
            // sent, but the closing steps still run.
            const std::string text = input->EnteredText();
            SendToHost(2, text.c_str());
        }
        m_dialogs.CloseInputBox();
        FocusInputInRoom();
        return true;
    case 33439:
        m_dialogs.CloseInputBox();
        m_bBusy = false;
        // Dropping the pending kind and the busy state keeps a later reply from being routed by
        // the request the member has just cancelled.
        m_nPendingKind = kNone;
        SendToHost(8, "Q|");
        FocusInputInRoom();
        return true;
    case 33440:
        if (CChatVoteDlg* vote = m_dialogs.Vote()) {
            // The answer is enclosed as a field of its own: an answer of "3" is sent as "VOTE|3|".
            const std::string record = "VOTE|" + vote->Answer() + "|";
            SendToHost(1, record.c_str());
        }
        m_dialogs.CloseVote();
        FocusInputInRoom();
        return true;
    case 33443:
        m_dialogs.CloseSurveyNotice();
        ContinueAfterNoticeClosed();
        return true;
    default:
        return false;
    }
}

// Shared by the long, short, board and survey notices. Each caller closes its own window first, so
// the packet handler resumes its sequence with that notice already gone.
void CChatCtrl::ContinueAfterNoticeClosed() {
    m_packets.ContinueAfterNotice();
    FocusInputInRoom();
}

// Reads the choice and the text while the find-room window is still open; command 33338 closes it
// afterwards. Choices 3 to 5 show their answer in the room search window, and while one is open a
// further request of this sort is dropped.
void CChatCtrl::RunFindRoom() {
    const int choice = m_nFindRoomChoice;
    const std::string text = WindowText(ChatWindow::FindRoom);
    // The room search dialog asks once at a time.
    if ((choice == 3 || choice == 4 || choice == 5) && CommandWindow(ChatWindow::RoomSearch)) {
        return;
    }
    const auto request = chat_request::BuildFindRoom(choice, text, IsAudience());
    if (!request) {
        return;
    }
    if (choice >= 3 && choice <= 5) {
        // Opened only once the request is known to be valid, and before it is sent, so the window
        // is there when the reply comes. It is given the same pending kind that SendRequest
        // records.
        m_pListWindows->OpenRoomSearch(request->pending);
    }
    // Remembers whose id the search is about: the typed one for choice 1, the member's own for 2,
    // 6 and 7. Choices 3 to 5 leave the earlier value standing.
    if (choice == 1) {
        m_strSearchedId = text;
    } else if (choice == 2 || choice == 6 || choice == 7) {
        m_strSearchedId = m_strChatId;
    }
    SendRequest(request);
    if (choice == 7) {
        ShowWait();
    }
}

void CChatCtrl::RunCommandChoice() {
    const int choice = m_nCommandChoice;
    const IChatCommandWindow* window = CommandWindow(ChatWindow::CommandMenu);
    // Choice 13 is the only one that runs without the menu window, and then with default fields.
    if (!window && choice != 13) {
        return;
    }
    const chat_request::CommandFields fields = window ? window->Fields() : chat_request::CommandFields{};
    // Handled here without the host: the output is saved to a file, no record is sent and m_bBusy
    // is not raised. Only the pending kind is changed.
    if (choice == 11) {
        m_nPendingKind = chat_request::kSavedOnPc;
        if (m_pOutputView) {
            m_pOutputView->SaveToFile(fields.text, fields.mode == 1);
        }
        if (m_pInputLine) {
            m_pInputLine->setFocus();
        }
        return;
    }
    const auto request = chat_request::BuildCommand(choice, fields);
    // The name is kept only if the builder accepted the fields, and before the request leaves, so
    // it is there when the answer arrives.
    if (request && (choice == 1 || choice == 2)) {
        KeepRequestedName(fields.text);
    }
    SendRequest(request);
}

void CChatCtrl::RunInfoSearch() {
    const int choice = m_nInfoSearchChoice;
    const IChatCommandWindow* window = CommandWindow(ChatWindow::SearchMenu);
    const chat_request::CommandFields fields = window ? window->Fields() : chat_request::CommandFields{};
    // Choice 4 can be started without the search menu, and then takes its text from m_strShared.
    // With the menu open, its field is used even if empty.
    const std::string text = choice == 4 && !window ? m_strShared : fields.text;
    const auto request = chat_request::BuildInfoSearch(choice, text, fields.option && fields.mode == 1);
    // The result window opens before the request is sent, and only for a request that could be
    // built. Choice 4 has a window of its own; the other choices share the paged list.
    if (request && choice == 4) {
        m_pListWindows->OpenUserInfo();
    } else if (request) {
        m_pListWindows->OpenPagedList(choice);
    }
    SendRequest(request);
    if (choice == 2 || choice == 7 || choice == 9) {
        ShowWait();
    }
}

// Maps the last search choice to its list window and sends a stop only if that window is open and
// its list unfinished. Other choices have no list to stop. On each path m_bBusy ends up false,
// even after a stop was sent.
void CChatCtrl::RunStop() {
    ChatWindow list;
    switch (m_nInfoSearchChoice) {
    case 2:
        list = ChatWindow::UserList;
        break;
    case 7:
        list = ChatWindow::ExpressionList;
        break;
    case 8:
        list = ChatWindow::Minutes;
        break;
    case 9:
        list = ChatWindow::ClubUsers;
        break;
    default:
        m_bBusy = false;
        return;
    }
    const IChatCommandWindow* window = CommandWindow(list);
    if (window && !window->IsFinished()) {
        if (const auto request = chat_request::BuildStop(m_nInfoSearchChoice)) {
            m_nPendingKind = request->pending;
            SendToHost(1, request->text.c_str());
        }
    }
    m_bBusy = false;
}

void CChatCtrl::RunSettings() {
    const IChatCommandWindow* window = CommandWindow(ChatWindow::Settings);
    switch (m_nSettingsChoice) {
    case 1:
        // m_nSettingsChoice keeps its value when the window changes, and RunPictureOrPhrases reads
        // it later to tell pictures (1) from phrases (3).
        CloseCommandWindow(ChatWindow::Settings);
        m_pListWindows->OpenPictureSelect();
        return;
    case 3:
        CloseCommandWindow(ChatWindow::Settings);
        m_pListWindows->OpenPhrases();
        return;
    case 6:
        if (window) {
            const chat_request::CommandFields fields = window->Fields();
            // The second argument says whether the text is not empty, so clearing a field passes
            // false for it. Both are read before the window is closed.
            SetHeader(fields.text, !fields.text.empty());
            SetFooter(fields.text2, !fields.text2.empty());
        }
        CloseCommandWindow(ChatWindow::Settings);
        return;
    case 7: {
        // A range that is empty or not all digits is ignored without a message, while the list
        // setting itself is still stored below. The size is set before the range end is updated.
        if (m_nRoomListSetting != 1 && window) {
            const std::string range = window->Fields().text;
            if (!range.empty() && CChatSession::IsAllDigits(range)) {
                m_session.SetRangeSize(range);
                m_session.WriteChatInfo("RANGE", range);
                m_session.UpdateRoomRangeEnd();
            }
        }
        m_session.WriteChatInfo("CONFIGDEST", std::to_string(m_nRoomListSetting));
        CloseCommandWindow(ChatWindow::Settings);
        // In a room there is no lobby to rebuild; the stored setting is enough.
        if (m_bInRoom) {
            return;
        }
        DestroyLobbyWindows();
        CreateLobbyWindows();
        LayoutLobby();
        // Must come before NextRoomRangeRequest below, so that the rebuilt lobby doesn't continue
        // from the range of the old one. Setting 2 asks by range for chat kind 0 and with "W|GR0|"
        // for other kinds; the other settings send "W|0|".
        m_session.ResetRoomRange();
        m_bNoMoreRooms = false;
        m_bBusy = true;
        if (m_nRoomListSetting != 2) {
            SendToHost(1, "W|0|");
        } else if (m_nChatKind == 0) {
            SendToHost(1, m_session.NextRoomRangeRequest().c_str());
        } else {
            SendToHost(1, "W|GR0|");
        }
        return;
    }
    default:
        return;
    }
}

void CChatCtrl::RunPictureOrPhrases() {
    if (m_nSettingsChoice == 1) {
        if (const IChatCommandWindow* window = CommandWindow(ChatWindow::PictureSelect)) {
            const auto request = chat_request::BuildPictureChoice(window->Fields().mode);
            if (request) {
                m_nPendingKind = request->pending;
                SendToHost(8, request->text.c_str());
                // The letter is the fourth character of the record just sent, so it matches what
                // the host was told. This relies on BuildPictureChoice returning at least four
                // characters.
                m_strPictureLetter = std::string(1, request->text[3]);
            }
        }
    } else if (m_nSettingsChoice == 3) {
        if (const IChatCommandWindow* window = CommandWindow(ChatWindow::Phrases)) {
            const std::vector<std::string> phrases = window->Phrases();
            // Bounded by both arrays: extra phrases are dropped, and with fewer phrases the later
            // slots keep their old text. Keys count from 1, so slot 0 is stored under ValueKey(1).
            for (std::size_t i = 0; i < phrases.size() && i < m_arrPhrases.size(); ++i) {
                m_arrPhrases[i] = phrases[i];
                m_session.WritePhrase(CChatSession::ValueKey(static_cast<int>(i) + 1), phrases[i]);
            }
        }
    }
}

void CChatCtrl::OpenRoomListDialog() {
    if (m_bInRoom) {
        m_pListWindows->OpenRoomLists();
    }
}

void CChatCtrl::RunSearchMenuCommand(int command) {
    IChatCommandWindow* menu = CommandWindow(ChatWindow::SearchMenu);
    // Without an open menu, the list windows supply theirs, so a search command works even if the
    // member never opened it.
    if (!menu) {
        menu = &m_pListWindows->SearchMenu();
    }
    menu->RunCommand(command);
}
