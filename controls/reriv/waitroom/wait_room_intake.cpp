// wait_room_intake.cpp: the lobby's host intake: the routing of host messages to the nine letter
// handlers, how each pulls its bytes, and what the configuration, content, text, file, photo,
// dialog and list records do. Records are read from the reassembly buffer only when complete; each
// is copied and dropped from the buffer before it is acted on, so no byte is handled twice.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "chatcommon/common_texts.h"
#include "chatcommon/speaker_lines.h"
#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/lobbydlgs/room_list_dlg.h"
#include "controls/reriv/lobbydlgs/search_dlgs.h"
#include "controls/reriv/reriv_app.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/photo_transfer.h"
#include "controls/reriv/waitroom/picture_strip.h"
#include "controls/reriv/waitroom/record_dialogs.h"
#include "controls/reriv/waitroom/room_panes.h"

#include <algorithm>
#include <cstring>

namespace reriv {

namespace {

// Kinds of the configuration table.
enum ConfKind { kConfS = 1, kConfA = 2, kConfC = 3, kConfW = 4 };
// Kinds of the content table.
enum ContentKind { kD = 1, kF, kBA, kBB, kBID, kBR, kBZ, kJ, kJPG, kCMD, kS };
// Kinds of the list table.
enum ListKind { kListW = 1, kListA, kListID, kListL, kListS, kListV, kListH, kListWR, kListCR };
// List states beyond the table's N (1) and F (2).
constexpr int kMembersShown = 8;
// Set by HandleRoomRow; FinishRoomList needs it, together with list destination 2, to show the
// number of rooms.
constexpr int kRoomsShown = 9;

// A field is copied with at most this many bytes (a whole delivery is far less).
constexpr std::size_t kFieldLimit = CChatSession::kMaxPacket;

// What the message parameter says about one delivery: how many bytes belong to it and whether it
// ends the transfer.
struct Piece {
    std::size_t length;
    bool last;
};

// Bits 16 to 31 hold the length and the low 16 bits the mark, where 'G' means last. For example
// 0x012C0047 gives length 300 and last true, as 0x12C is 300 and 0x47 is 'G'.
Piece PieceOf(LPARAM lParam) {
    const auto value = static_cast<std::uint64_t>(lParam);
    return {static_cast<std::size_t>((value >> 16) & 0xFFFF), (value & 0xFFFF) == 'G'};
}

// Fields are separated by '|' and counted from 0: in "S|RERIV PLAY|" field 0 is "S" and field 1 is
// "RERIV PLAY".
std::string Field(std::string_view record, int index, std::size_t limit = kFieldLimit) {
    std::string out;
    chatcommon::GetField(record, index, '|', out, limit);
    return out;
}

} // namespace

// Turns the letter of a host event into one of the application's own messages, whose handler then
// fetches the data. Messages other than host events, and letters with no target, go to the
// control's SendMsg event instead. Once the window is marked destroyed, everything is dropped.
void CWaitRoomWnd::RouteHostMessage(LONG msg, LONG letter, LPARAM lParam, short send) {
    if (destroyed_) {
        return;
    }
    if (msg != static_cast<LONG>(WM_HOSTEVENT)) {
        control_.FireSendMsg(2, msg, static_cast<WPARAM>(letter), lParam, send);
        return;
    }
    const CRerivApp& app = TheRerivApp();
    UINT target = 0;
    switch (letter) {
    case '5':
        target = app.WM_INFOEXIT;
        break;
    case '6':
        target = app.WM_INFOEXECSRT;
        break;
    case 'A':
        target = app.WM_INFOCONF;
        break;
    case 'K':
        target = app.WM_INFOCONTENT;
        break;
    case 'L':
        target = app.WM_INFOLIST;
        break;
    case 'M':
        target = app.WM_INFOFILE;
        break;
    case 'O':
        target = app.WM_INFOTEXT;
        break;
    case 'Q':
        // With an exit pending the target stays 0, so the dialog record is passed on to the
        // control and not handled by the lobby.
        target = pendingExit_ ? 0 : app.WM_INFODIALOG;
        break;
    case 'g':
        target = app.WM_INFOJPG;
        break;
    default:
        break;
    }
    if (target == 0) {
        control_.FireSendMsg(2, static_cast<LONG>(WM_HOSTEVENT), static_cast<WPARAM>(letter), lParam, send);
        return;
    }
    // 0 queues the message and 1 runs its handler before returning; with any other value the
    // message is not delivered.
    if (send == 0) {
        PostMessage(target, 0, lParam);
    } else if (send == 1) {
        SendMessage(target, 0, lParam);
    }
}

// Fetches the pending data and reports its whole length as used without looking at it, so it does
// not stand in front of the next record.
void CWaitRoomWnd::DrainServiceData() {
    char* data = nullptr;
    LONG length = 0;
    control_.FireGetSvcData(&data, &length, 1);
    control_.FireUpdateSvcData(length);
}

// Moves one piece from the host into the reassembly buffer. If the message says 300 bytes and the
// host offers 500, 300 are appended and acknowledged and 200 stay with the host. Without data the
// buffer is reset, which drops a half-received record, and false tells the caller to stop.
bool CWaitRoomWnd::TakePiece(LPARAM lParam, short option) {
    char* data = nullptr;
    LONG length = 0;
    control_.FireGetSvcData(&data, &length, option);
    if (data == nullptr || length <= 0) {
        session_.ResetPacket();
        return false;
    }
    // The piece's bytes, never past what the host handed over: what is left stays in its ring.
    const std::size_t count = std::min(PieceOf(lParam).length, static_cast<std::size_t>(length));
    session_.AppendPacket(data, count);
    control_.FireUpdateSvcData(static_cast<LONG>(count));
    return true;
}

// '6' and '5'.

void CWaitRoomWnd::OnInfoExecSrt() {
    ShowWelcomeWait();
    DrainServiceData();
}

void CWaitRoomWnd::OnInfoExit() {
    // The exit data is taken before the window is destroyed, and nothing may follow DestroyWindow
    // here.
    DrainServiceData();
    DestroyWindow();
}

// 'A': configuration records.

void CWaitRoomWnd::OnInfoConf(LPARAM lParam) {
    // All pending data is asked for, so that a piece holding two records is taken whole.
    if (!TakePiece(lParam, 1)) {
        return;
    }
    std::size_t length = 0;
    const char* start = session_.FindRecord(length);
    if (length == 0) {
        // An incomplete record waits for its NUL, also after a last piece.
        return;
    }
    // The length counts the terminating NUL, so one byte is left off: a length of 20 gives 19
    // characters. This handler takes one record for each message, unlike OnInfoList, which loops.
    const std::string record(start, length - 1);
    session_.ConsumeRecord(length);
    HandleConfRecord(record);
}

// Acts on the four known kinds and ignores others. configKind_ outlives the call: the list and
// dialog handlers read or clear it when the transfer that follows is finished, and an S record is
// what later makes them send the picture choice.
void CWaitRoomWnd::HandleConfRecord(std::string_view record) {
    const std::string text = Field(record, 1);
    switch (CChatSession::LookupConfKind(Field(record, 0))) {
    case kConfS:
        configKind_ = kConfS;
        CloseWelcome();
        ShowWaitNotice();
        // Sent, not posted, so the configuration is applied before this record's handling ends;
        // configKind_ is already set by then.
        SendMessage(WM_COMMAND, LobbyCommand::ApplyConfig);
        break;
    case kConfA:
        configKind_ = kConfA;
        // 75 bytes still fit the short notice; 76 go to the long one.
        if (text.size() > 75) {
            ShowLongNotice(text);
        } else {
            ShowShortNotice(text);
        }
        busy_ = false;
        break;
    case kConfC:
        configKind_ = kConfC;
        ShowRoomNotice(text);
        break;
    case kConfW:
        // Outside a room a W record is ignored and configKind_ keeps its value.
        if (inRoom_) {
            configKind_ = kConfW;
            ShowRoomNotice(text);
        }
        break;
    default:
        break;
    }
}

// 'K': content records.

void CWaitRoomWnd::OnInfoContent(LPARAM lParam) {
    char* data = nullptr;
    LONG length = 0;
    control_.FireGetSvcData(&data, &length, 0);
    if (data == nullptr || length <= 0) {
        control_.FireUpdateSvcData(length);
        return;
    }
    // strnlen stops at a NUL or at the delivered length, whichever comes first, so data without a
    // terminator is not read past its end.
    const std::string record(data, strnlen(data, static_cast<std::size_t>(length)));
    std::string first;
    const int kind = CChatSession::LookupContentKind(Field(record, 0));
    // A record of unknown kind is handed to the control, and its bytes are not acknowledged on
    // this path, so they are still with the host when the event is raised.
    if (chatcommon::GetField(record, 0, '|', first, kFieldLimit) != 1 || kind <= 0) {
        control_.FireSendMsg(2, static_cast<LONG>(WM_HOSTEVENT), 'K', lParam, 0);
        return;
    }
    // The record is a copy, so the host's bytes can be acknowledged before the handler sends
    // requests or opens dialogs.
    control_.FireUpdateSvcData(length);
    HandleContentRecord(kind, record);
}

void CWaitRoomWnd::HandleContentRecord(int kind, std::string_view record) {
    switch (kind) {
    case kF:
        ShowInputBox(Field(record, 1));
        break;
    case kBID: {
        CloseWelcome();
        // The member id is cut to 12 bytes before it is compared and kept.
        const std::string id = Field(record, 1, 12);
        if (id != memberId_) {
            memberId_ = id;
        }
        std::string mark;
        chatcommon::GetField(record, 2, '|', mark, 10);
        // Only the exact mark "0" clears the flag; an empty mark sets it. SendPictureChoice reads
        // the flag later.
        photoFlag_ = mark != "0";
        SendFirstListRequest();
        ShowWaitNotice();
        break;
    }
    case kBZ:
        ShowShortNotice(Field(record, 1));
        break;
    case kS:
        HandleStartRecord(record);
        break;
    case kJ:
        // Picture changes matter only in a room. The input line gets the focus back afterwards,
        // even when there is no strip.
        if (inRoom_) {
            if (strip_) {
                strip_->ChangePicture(Field(record, 1, 12), Field(record, 2, 10));
            }
            FocusInputLine();
        }
        break;
    case kBA:
        ShowGameRequest(Field(record, 1));
        break;
    case kBR:
        ShowGameRequestResult(Field(record, 1));
        break;
    default:
        // "D", "BB", "JPG" and "CMD" do nothing.
        break;
    }
}

// The two records are matched differently: the play text may stand anywhere in the record and
// needs the room face, while the other must be the whole record and needs the waiting room. Both
// are ignored while the control is already in a game room. OpenPlayDialog gets 0 when playing_ is
// set, 1 when it is not, and 2 for the second record.
void CWaitRoomWnd::HandleStartRecord(std::string_view record) {
    if (record.find("S|RERIV PLAY|") != std::string_view::npos && !control_.InGameRoom() && inRoom_) {
        CloseGameRequestNotices();
        tag_ = 1;
        SendRequest(1, "START|");
        control_.OpenPlayDialog(playing_ ? 0 : 1);
    } else if (record == "S|RERIV GIBO|" && !control_.InGameRoom() && !inRoom_) {
        CloseWaitNotice();
        control_.OpenPlayDialog(2);
    }
}

// 'O': text records.

void CWaitRoomWnd::OnInfoText() {
    char* data = nullptr;
    LONG length = 0;
    control_.FireGetSvcData(&data, &length, 0);
    if (data == nullptr || length <= 0) {
        control_.FireUpdateSvcData(length);
        return;
    }
    const std::string record(data, strnlen(data, static_cast<std::size_t>(length)));
    // Acknowledged before the kind is known, so a text record of another kind is simply dropped
    // and does not hold up the next one.
    control_.FireUpdateSvcData(length);
    if (chatcommon::LookupTextKind(Field(record, 0)) == 1) {
        HandleTextLine(Field(record, 1));
    }
}

void CWaitRoomWnd::HandleTextLine(std::string_view line) {
    std::string nickname;
    std::string text;
    // A result of 0 means the line has no speaker, and it is treated as a system line.
    if (chatcommon::SplitChatLine(line, nickname, text) == 0) {
        HandleSystemLine(text);
        return;
    }
    const int smiley = CChatSession::FindEmote(text);
    if (strip_) {
        if (smiley != 0) {
            strip_->PlaySmiley(nickname, smiley);
        } else {
            strip_->Highlight(nickname);
        }
    }
    if (output_) {
        // A line that matches an emote is shown without its nickname, while the strip plays the
        // emote on that member's picture. Other lines keep the nickname and only highlight the
        // picture.
        output_->AddLine(smiley != 0 ? std::string() : nickname, text);
    }
}

// Shows the line first, whatever it says, and then reads it to keep the room's panes up to date.
// The first word may mark a title line, the second names the subject, and for subject 1 the third
// tells whether the member entered, left or withdrew a photo. Lines that fit none of these are
// only shown.
void CWaitRoomWnd::HandleSystemLine(const std::string& text) {
    if (output_) {
        output_->AddLine({}, text);
    }
    std::string word;
    chatcommon::GetWord(text, 1, word);
    if (word == reriv_text::kTitleWord) {
        if (roomHeader_) {
            roomHeader_->SetStateText(chatcommon::GetBracketed(text));
        }
        return;
    }
    chatcommon::GetWord(text, 2, word);
    const int subject = chatcommon::LookupSubjectWord(word);
    if (subject == 3) {
        std::string quote;
        std::string id;
        // For subject 3 the quoted part is the new nickname and the id says whose entry in the
        // member table gets it.
        chatcommon::ParseQuotedNotice(text, quote, id);
        if (memberTable_) {
            memberTable_->SetNickname(id, quote);
        }
        return;
    }
    if (subject != 1) {
        return;
    }
    chatcommon::GetWord(text, 3, word);
    std::string nickname;
    std::string id;
    std::string letter;
    if (chatcommon::FindAtCharStart(word, reriv_text::kEntered) != std::string::npos) {
        session_.ParseSpeaker(text, nickname, id, letter, true);
        // The member table and the picture strip are separate records of who is in the room. Each
        // is updated if it exists, so an entry or departure must be applied to both to keep them
        // in step.
        if (memberTable_) {
            memberTable_->AddMember(nickname, id, letter);
        }
        if (strip_) {
            strip_->AddMember(id, nickname, letter);
        }
    } else if (chatcommon::FindAtCharStart(word, reriv_text::kLeft) != std::string::npos) {
        session_.ParseSpeaker(text, nickname, id, letter, false);
        if (memberTable_) {
            memberTable_->RemoveMember(id);
        }
        if (strip_) {
            strip_->RemoveMember(id);
        }
    } else if (chatcommon::FindAtCharStart(word, reriv_text::kPhotoWord) != std::string::npos) {
        std::string member;
        chatcommon::GetWord(text, 1, member);
        // The first word is the member here; the session returns the letter for the picture to
        // show from now on.
        const std::string newLetter = session_.PhotoWithdrawn(member);
        if (strip_) {
            strip_->ChangePicture(member, newLetter);
        }
    }
}

// 'M': file records.

void CWaitRoomWnd::OnInfoFile() {
    char* data = nullptr;
    LONG length = 0;
    control_.FireGetSvcData(&data, &length, 0);
    // The content of a file record is not used, only acknowledged. Its arrival ends the busy
    // state, but an empty delivery does not.
    control_.FireUpdateSvcData(length);
    if (data != nullptr && length > 0) {
        busy_ = false;
    }
}

// 'g': photo transfers.

void CWaitRoomWnd::OnInfoJpg(LPARAM lParam) {
    CPhotoTransfer& transfer = ThePhotoTransfer();
    const bool last = PieceOf(lParam).last;
    char* data = nullptr;
    LONG length = 0;
    // A photo comes in two steps. With no transfer open, a piece marked last is the header and
    // opens the file; after that each piece is written to the file until the next one marked last
    // finishes it.
    if (transfer.IsOpen()) {
        control_.FireGetSvcData(&data, &length, 1);
        if (data != nullptr && length > 0) {
            transfer.Write(data, static_cast<std::size_t>(length));
        }
        control_.FireUpdateSvcData(length);
        if (last) {
            transfer.Finish([this](const std::string& id) {
                if (strip_) {
                    // The finished photo's member is switched to picture letter "Z" in the strip.
                    strip_->ChangePicture(id, "Z");
                }
            });
            if (inRoom_) {
                FocusInputLine();
            }
        }
    } else if (last) {
        control_.FireGetSvcData(&data, &length, 0);
        if (data != nullptr && length > 0) {
            const std::string header(data, strnlen(data, static_cast<std::size_t>(length)));
            // The file goes into the session's directory under a name derived from the header.
            // Only then does IsOpen turn the following pieces into file data.
            transfer.Open(session_.GetUpDir(), PhotoFileName(header));
        }
        control_.FireUpdateSvcData(length);
    } else {
        // Bytes of no open transfer would otherwise sit in front of every later record.
        control_.FireGetSvcData(&data, &length, 1);
        control_.FireUpdateSvcData(length);
    }
    // Cleared on each photo message, not only at the end of the transfer.
    busy_ = false;
}

// 'Q': dialog records.

void CWaitRoomWnd::OnInfoDialog(LPARAM lParam) {
    if (!TakePiece(lParam, 1)) {
        return;
    }
    const bool last = PieceOf(lParam).last;
    std::size_t length = 0;
    const char* start = session_.FindRecord(length);
    // An incomplete record waits for more pieces. If the piece was the last one there is nothing
    // to wait for, so control goes on to FinishDialogTransfer, which resets the buffer with the
    // unfinished bytes in it.
    if (length == 0 && !last) {
        return;
    }
    if (length > 0) {
        const std::string record(start, length - 1);
        session_.ConsumeRecord(length);
        HandleDialogRecord(record);
    }
    if (last) {
        FinishDialogTransfer();
    }
}

void CWaitRoomWnd::HandleDialogRecord(std::string_view record) {
    // The help dialog that waited for a description goes when the host answers with a notice.
    if (helpDlg_ && tag_ == 49) {
        helpState_ = 0;
        CloseHelp();
    }
    std::string first;
    // In a record with separators the text is field 3; otherwise the whole record is the text.
    const std::string text = chatcommon::GetField(record, 0, '|', first, kFieldLimit) == 1
                                 ? Field(record, 3)
                                 : std::string(record);
    lookups_->OnDialogAnswer(tag_, inRoom_);
    if (tag_ == 55) {
        // An answer under 75 bytes is taken as a message in place of a profile: 74 bytes close the
        // profile dialog and show a notice, 75 are read as a profile.
        if (text.size() < 75) {
            lookups_->CloseProfile();
            ShowShortNotice(text);
            return;
        }
        std::string profile;
        // The profile is the third line of the text, index 2 counted from 0, and its first comma
        // field is the id. An id that is empty or all spaces means the member was not found.
        chatcommon::GetField(text, 2, '\n', profile, 1024);
        std::string id;
        chatcommon::GetField(profile, 0, ',', id, 100);
        const std::size_t from = id.find_first_not_of(' ');
        if (from == std::string::npos) {
            lookups_->CloseProfile();
            ShowShortNotice(reriv_text::kNoSuchMember);
        } else {
            lookups_->FillProfile(profile);
        }
        return;
    }
    // A text over 150 bytes is only shown: the return skips the steps for tags 21 and 22 below.
    if (text.size() > 150) {
        ShowLongNotice(text);
        return;
    }
    // Tag 21 answers belong to the room list request and are judged in the last block, so they are
    // not shown here.
    if (tag_ != 21) {
        if (chatcommon::IsShortNotice(text)) {
            ShowShortNotice(text);
        } else {
            ShowChatNotice(text);
        }
    }
    if (inRoom_ && tag_ == 22 && memberTable_) {
        std::string word;
        chatcommon::GetWord(text, 2, word);
        // The second word tells that the nickname was changed. The new one is not taken from the
        // answer but from handOver_, where the slash command stored it before sending.
        if (word == chatcommon_text::kSubjectNick) {
            memberTable_->SetNickname(memberId_, handOver_);
        }
    }
    if (tag_ == 21) {
        // If the text names the waiting room, the next range of rooms is requested and the lobby
        // stays busy. Any other text is shown as a notice and ends the list; tag_ then becomes 1,
        // so FinishDialogTransfer does its full reset.
        if (chatcommon::FindAtCharStart(text, reriv_text::kWaitingRoom) != std::string::npos) {
            SendRequest(1, session_.NextRangeRequest().c_str());
            busy_ = true;
        } else {
            ShowShortNotice(text);
            endOfRooms_ = true;
            CloseWaitNotice();
            tag_ = 1;
        }
    }
}

void CWaitRoomWnd::FinishDialogTransfer() {
    session_.ResetPacket();
    if (tag_ == 21) {
        // The next range has been requested, and its list records are expected under tag 19. The
        // busy flag and the wait notice are therefore left alone.
        tag_ = 19;
        return;
    }
    // The paged lists stay busy until they are closed.
    if (!lookups_->UserList() && !lookups_->ExpressionList()) {
        busy_ = false;
    }
    tag_ = 1;
    configKind_ = 0;
    CloseWaitNotice();
}

// 'L': list records.

void CWaitRoomWnd::OnInfoList(LPARAM lParam) {
    char* data = nullptr;
    LONG length = 0;
    control_.FireGetSvcData(&data, &length, 1);
    // Unlike TakePiece, an empty delivery leaves the reassembly buffer as it is, so a record begun
    // earlier can still be completed.
    if (data == nullptr || length <= 0) {
        control_.FireUpdateSvcData(length);
        return;
    }
    const std::size_t count = std::min(PieceOf(lParam).length, static_cast<std::size_t>(length));
    session_.AppendPacket(data, count);
    control_.FireUpdateSvcData(static_cast<LONG>(count));
    for (;;) {
        std::size_t recordLength = 0;
        const char* start = session_.FindRecord(recordLength);
        if (recordLength == 0) {
            break;
        }
        const std::string record(start, recordLength - 1);
        // A record refused by HandleListRecord stays in the buffer and is read again in the next
        // pass. The loop still ends, because a refusal happens only after the stream kind was
        // changed to WR: the second pass then handles that same record and accepts it.
        if (HandleListRecord(record)) {
            session_.ConsumeRecord(recordLength);
        }
    }
    if (PieceOf(lParam).last) {
        FinishListTransfer();
    }
}

// Works as a state machine whose stream state outlives the call, since a list can span several
// messages. With kind 0 a record is a heading that sets the kind; after that the kind of the
// stream, not of the record, decides how a record is read. The result says whether the record may
// be dropped.
bool CWaitRoomWnd::HandleListRecord(std::string_view record) {
    ListStream& stream = TheListStream();
    const int recordKind = CChatSession::LookupListKind(Field(record, 0));
    switch (stream.kind) {
    case 0:
        stream.kind = recordKind;
        if (recordKind == kListA || recordKind == kListV || recordKind == kListID || recordKind == kListL) {
            if (recordKind == kListID || recordKind == kListL) {
                stopRequest_ = recordKind == kListID ? "ID|S|" : "L|S|";
            }
            // The state comes from the heading's second field, but a state that was already set is
            // kept.
            if (stream.state == 0) {
                stream.state = chatcommon::LookupListState(Field(record, 1));
            }
        }
        // A WR record carries its data in itself, so it is not used up as a heading but offered
        // again to the kListWR case.
        return recordKind != kListWR;
    case kListW:
        // The record after a W heading names the real kind, so "W" followed by "CR" makes the
        // later records room rows.
        stream.kind = recordKind;
        return recordKind != kListWR;
    case kListA:
        // With tag 63 only a summary is wanted: the header text is shown as a long notice, no page
        // is added, and the lobby is no longer busy.
        if (stream.state == 2 && tag_ == 63 && !Field(record, 0).empty()) {
            ShowLongNotice(chatcommon::UserListHeader(Field(record, 0)));
            busy_ = false;
        } else if ((stream.state == 1 || stream.state == 2) && lookups_->UserList()) {
            lookups_->UserList()->AddPage(Field(record, 0), stream.state == 2);
        }
        return true;
    case kListV:
        if ((stream.state == 1 || stream.state == 2) && lookups_->ExpressionList()) {
            lookups_->ExpressionList()->AddPage(Field(record, 0), stream.state == 2);
        }
        return true;
    case kListID:
    case kListL:
        stopRequest_ = stream.kind == kListID ? "ID|S|" : "L|S|";
        if (recordList_ && (stream.state == 1 || stream.state == 2)) {
            recordList_->AddRows(Field(record, 0), stream.state == 2);
        }
        return true;
    case kListH:
        HandleHelpRow(Field(record, 0));
        return true;
    case kListWR:
        // The tag of the pending request decides who gets the waiting members: the roster for 13,
        // 14 and 18, the panes when not in a room, and the room list dialog for 19 inside one.
        if (tag_ == 13 || tag_ == 14 || tag_ == 18) {
            lookups_->ShowRoster(Field(record, 1));
        } else if (!inRoom_) {
            HandleWaitingMembers(Field(record, 1));
        } else if (CRoomListDlg* dialog = tag_ == 19 ? lookups_->RoomListFor(tag_) : nullptr) {
            dialog->SetHeaderCount(dialog->AddWaitingRecord(Field(record, 1)));
            stream.state = kMembersShown;
        }
        // Back to 0, so the next record can start another kind in the same transfer.
        stream.kind = 0;
        return true;
    case kListCR:
        HandleRoomRow(record);
        return true;
    default:
        return true;
    }
}

// Closes the transfer in a fixed order: kind and state are used first, then the stream and the
// buffer are reset, and only then may a follow-up request go out. After a waiting-member list the
// wait notice stays up at first, because a room list may follow.
void CWaitRoomWnd::FinishListTransfer() {
    ListStream& stream = TheListStream();
    if (stream.state != kMembersShown) {
        CloseWaitNotice();
    }
    if (stream.kind == kListCR) {
        FinishRoomList();
    } else if (stream.kind == kListA || stream.kind == kListV) {
        stream.state = 0;
        if (CPagedListDlg* dialog =
                stream.kind == kListA ? lookups_->UserList() : lookups_->ExpressionList()) {
            dialog->Activate();
        }
    }
    // The two paged lists and the two record lists stay busy after a transfer; other kinds release
    // the lobby here.
    if (stream.kind != kListA && stream.kind != kListID && stream.kind != kListL && stream.kind != kListV) {
        busy_ = false;
    }
    if (stream.kind == kListH) {
        FinishHelpList();
    }
    if ((stream.kind == kListID || stream.kind == kListL) && recordList_) {
        recordList_->raise();
    }
    // Saved before the stream is reset in the next step, since the choice of what comes next
    // depends on it.
    const bool membersShown = stream.state == kMembersShown;
    stream = ListStream();
    session_.ResetPacket();
    if (!membersShown) {
        tag_ = 1;
        configKind_ = 0;
    } else if (listDestination_ == 1) {
        CloseWaitNotice();
        // With destination 1 no rooms are requested after the members, so the picture choice that
        // FinishRoomList would send after a configuration record is sent here.
        if (configKind_ == kConfS) {
            SendPictureChoice();
        }
        tag_ = 1;
        configKind_ = 0;
    } else {
        // The rooms follow the members. tag_ and configKind_ are kept, so the coming rows reach
        // the same list and FinishRoomList still sees the configuration kind.
        SendRequest(1, session_.NextRangeRequest().c_str());
        busy_ = true;
    }
}

void CWaitRoomWnd::HandleWaitingMembers(std::string_view text) {
    if (!waitMembers_) {
        return;
    }
    const int count = waitMembers_->Fill(text);
    if (countHeader_) {
        countHeader_->SetCount(count);
    }
    // This state makes FinishListTransfer go on to the rooms. Without the member pane the method
    // returns earlier and the state is not set.
    TheListStream().state = kMembersShown;
}

void CWaitRoomWnd::HandleRoomRow(std::string_view row) {
    ListStream& stream = TheListStream();
    // Tag 11 is the list of the room itself: it loads the member table, then fills the header and
    // the strip from the table, so Load has to come first.
    if (tag_ == 11) {
        if (!memberTable_) {
            return;
        }
        memberTable_->Load(row, session_);
        if (roomHeader_) {
            roomHeader_->SetRoom(memberTable_->RoomNumber(), memberTable_->Grade(), memberTable_->State());
        }
        for (int i = 0; strip_ && i < memberTable_->Count(); ++i) {
            CRoomMemberTable::Member member;
            if (memberTable_->GetMember(i, member)) {
                strip_->AddMember(member.id, member.nickname, member.letter);
            }
        }
    } else if (tag_ == 13 || tag_ == 14 || tag_ == 15 || tag_ == 16) {
        // Tags 13 to 16 are lookups, so the row goes to their dialogs and neither the room list
        // nor the stream state changes.
        lookups_->ShowRoom(tag_, row);
    } else if (inRoom_) {
        if (CRoomListDlg* dialog = lookups_->RoomListFor(tag_)) {
            dialog->AddRoomRecord(row);
        }
        // Only these two tags count as shown rooms inside a room; in the waiting room each row
        // added to the list does.
        if (tag_ == 19 || tag_ == 20) {
            stream.state = kRoomsShown;
        }
    } else if (roomList_) {
        roomList_->AddRoom(row);
        stream.state = kRoomsShown;
    }
}

void CWaitRoomWnd::FinishRoomList() {
    ListStream& stream = TheListStream();
    // The picture choice waits until the first rooms are in. The kind is cleared right after, so
    // later room lists do not send it again.
    if (configKind_ == kConfS) {
        SendPictureChoice();
    }
    configKind_ = 0;
    // With destination 2 the count header shows the number of rooms, which is known only now that
    // the rows are all in. Inside a room the dialog shows it instead.
    if (stream.state == kRoomsShown && listDestination_ == 2) {
        if (!inRoom_ && countHeader_ && roomList_) {
            countHeader_->SetCount(roomList_->RowCount());
        } else if (inRoom_ && lookups_->RoomListDialog()) {
            lookups_->RoomListDialog()->ShowRoomCount();
        }
        stream.state = 0;
    }
    if (!inRoom_ && tag_ != 13 && tag_ != 15 && tag_ != 16 && roomList_) {
        roomList_->ShowNewRows();
    } else if (CRoomListDlg* dialog = inRoom_ ? lookups_->RoomListFor(tag_) : nullptr) {
        dialog->FinishRoomList();
        // The buttons are enabled again only here, when the list is complete.
        dialog->EnableButtons(true);
        dialog->Activate();
    }
    lookups_->FinishRooms(tag_);
    ReleaseLock();
}

// Without the photo flag the user type is sent, for example "PP|B|" for type B. With the flag
// "PP|A|" is sent, except for type "Z", where no request goes out.
void CWaitRoomWnd::SendPictureChoice() {
    if (!photoFlag_) {
        SendRequest(8, ("PP|" + userType_ + "|").c_str());
    } else if (userType_ != "Z") {
        SendRequest(8, "PP|A|");
    }
}

} // namespace reriv
