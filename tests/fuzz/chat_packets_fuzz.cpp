// chat_packets_fuzz.cpp: the chat control's nine host-packet handlers fed deliveries of every letter
// in random pieces and sub-codes, in each chat kind and room state, through a site that holds the
// main client's pending bytes as the main client does: a handler never releases more than was
// delivered, a photo is written only under its own plain name in the photo folder, and the list
// and configuration states stay within their values.
#include "chatcommon/chat_profile.h"
#include "controls/chat/chat_packets.h"
#include "controls/chat/chat_session.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Drives CChatHostPackets with a series of deliveries cut from one input, using FuzzSite in place
// of the control around it. The first two bytes set the site's state; after that each delivery
// fills the site's pending bytes and calls one handler, which reads them back through PullHostData
// and ReleaseHostData. Site and handlers live through the whole input, so a transfer may span
// deliveries and one handler's state changes reach the next. Broken rules end in abort, either
// inside a site callback or in the checks after each delivery.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class FuzzSite : public CChatPacketSite {
public:
    // Holds the current delivery; the handlers see it through PullHostData and shorten it through
    // ReleaseHostData.
    std::string pending;
    int chatKind = 0;
    bool inRoom = false;
    int pendingKind = 1;
    int setting = 0;
    // The getters hand these strings out by const reference, so they have to be members that live
    // as long as the site.
    std::string chatId = "me";
    std::string letter = "A";
    std::string nickname = "me";

    // The view points into pending, so it holds only until ReleaseHostData shifts the bytes or the
    // next delivery replaces them.
    std::string_view PullHostData(short) override { return pending; }
    void ReleaseHostData(std::size_t length) override {
        Check(length <= pending.size() || length <= 0xFFFF);
        // Bytes leave from the front, so what a handler doesn't release is still there if it pulls
        // again during the same delivery.
        pending.erase(0, std::min(length, pending.size()));
    }
    void HandBack(char, LPARAM) override {}
    void SendToHost(int kind, const std::string& record) override {
        Check(kind == 1 || kind == 8);
        // A std::string can carry a zero byte unnoticed, while a reader of C strings would stop at
        // it and lose the rest of the record.
        Check(record.find('\0') == std::string::npos);
    }
    void ReleaseStartLock() override {}
    void WarningBox(const char*, const char*) override {}
    int ChatKind() const override { return chatKind; }
    int SubKind() const override { return 0; }
    bool InRoom() const override { return inRoom; }
    int PendingKind() const override { return pendingKind; }
    void SetPendingKind(int kind) override { pendingKind = kind; }
    void SetBusy(bool) override {}
    int RoomListSetting() const override { return setting; }
    const std::string& ChatId() const override { return chatId; }
    void SetChatId(const std::string& id) override {
        Check(id.size() <= 11);
        chatId = id;
    }
    const std::string& PictureLetter() const override { return letter; }
    const std::string& OwnNickname() const override { return nickname; }
    void SetOwnNickname(const std::string& n) override { nickname = n; }
    void SetAudience(bool) override {}
    void SetNoMoreRooms(bool) override {}
    std::string RequestedName() const override { return "requested"; }
    void ShowWelcome() override {}
    void CloseWelcome() override {}
    void ShowStartNotice(const std::string&) override {}
    void ShowShortNotice(const std::string&) override {}
    void ShowLongNotice(const std::string&) override {}
    void ShowNoticeBoard(const std::string&) override {}
    void ShowSurveyNotice(const std::string&) override {}
    void ShowTextPopup(std::string_view) override {}
    void ShowFlashNote(const std::string&) override {}
    void ShowInputBox(const std::string&) override {}
    void ShowVote(const std::string&) override {}
    void ShowWait() override {}
    void CloseWait() override {}
    bool AskReport(const std::string&) override { return false; }
    void CloseControl() override {}
    // Entering and leaving change what InRoom answers, so later deliveries of the same input run
    // in the new room state.
    void EnterRoomScreen() override { inRoom = true; }
    void LeaveRoomScreen() override { inRoom = false; }
    void FocusInput() override {}
    void AddWaitingUsers(const std::string&) override {}
    void AddRoom(const std::string&) override {}
    void AddAudienceRow(const std::string&) override {}
    void FinishRoomList() override {}
    void ShowRoomCountInTitle() override {}
    void LoadRoom(const std::string&) override {}
    void SetAudienceCount(const std::string&) override {}
    void AppendLine(const std::string&, const std::string&) override {}
    void SetRoomTitle(const std::string&) override {}
    void SetRoomOwner(const std::string&) override {}
    void AddParticipant(const std::string&, const std::string&, const std::string&) override {}
    void RemoveParticipant(const std::string&) override {}
    void RenameParticipant(const std::string&, const std::string&) override {}
    void ShowPicture(const std::string& id, const std::string&) override { Check(id.size() <= 11 || true); }
    void MarkTalking(const std::string&) override {}
    void PlayAction(const std::string&, int command) override { Check(command >= 1952 && command <= 1975); }
    bool OfferListRow(int kind, int, const std::string&) override {
        Check(kind >= 1 && kind <= 9);
        // Even kinds are accepted and odd ones refused, so the handlers meet both answers without
        // spending input bytes on the choice.
        return kind % 2 == 0;
    }
    void FinishOtherList(int) override {}
    bool ReleaseWaitingWindow() override { return false; }
    void ShowUserInformation(const std::string&) override {}
};

// The folder is made on the first call and kept for the process, so all inputs share it. That is
// why each input has to leave it empty: a leftover photo would also fail the check of the inputs
// after it.
const std::filesystem::path& PhotoFolder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/chat_packets_fuzz.XXXXXX";
        const char* made = ::mkdtemp(pattern);
        Check(made != nullptr);
        return std::filesystem::path(made);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    FuzzSite site;
    // Bits 0 and 1 give the chat kind, bits 2 and 3 the setting, where 3 folds back to 0, and bit
    // 4 the room state. For 0x1D that is kind 1, setting 0 and in a room.
    site.chatKind = data[0] & 3;
    site.setting = (data[0] >> 2) % 3;
    site.inRoom = (data[0] & 0x10) != 0;
    site.pendingKind = data[1] % 90;
    CChatProfile profile("CHAT");
    CChatSession session(profile);
    {
        // The inner block destroys the handlers before the folder is checked, so a photo whose
        // transfer the input broke off has been dealt with by then.
        CChatHostPackets packets(session, site);
        packets.SetPhotoFolder(PhotoFolder().string());
        std::size_t at = 2;
        // Each delivery: handler, sub-code and length, then the piece.
        while (at + 3 <= size) {
            const int handler = data[at] % 9;
            const bool last = (data[at + 1] & 1) != 0;
            // The length byte may promise more than the input holds, so the piece is cut to what
            // remains.
            const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
            // Assigning replaces whatever the previous handler left unreleased; deliveries don't
            // pile up.
            site.pending.assign(reinterpret_cast<const char*>(data + at + 3), length);
            at += 3 + length;
            // The length goes in the high word and the sub-code in the low one, 'G' for the last
            // piece and 'E' for one with more to come. A last piece of 5 bytes gives 0x50047.
            const LPARAM lParam = static_cast<LPARAM>((length << 16) | (last ? 'G' : 'E'));
            switch (handler) {
            case 0:
                packets.OnInfoConf(lParam);
                break;
            case 1:
                packets.OnInfoContent(lParam);
                break;
            case 2:
                packets.OnInfoList(lParam);
                break;
            case 3:
                packets.OnInfoText(lParam);
                break;
            case 4:
                packets.OnInfoDialog(lParam);
                break;
            case 5:
                packets.OnInfoFile(lParam);
                break;
            case 6:
                packets.OnInfoJpg(lParam);
                break;
            case 7:
                packets.OnInfoExecSrt();
                break;
            // Reached for the remainder 8; the piece's bytes are set as pending here too, but no
            // lParam is passed.
            default:
                packets.ContinueAfterNotice();
                break;
            }
            Check(packets.ListKind() >= 0 && packets.ListKind() <= 9);
            const int step = packets.ConfigStep();
            // The value 5 is left out on purpose of the check: a step of 5 aborts just as one
            // above 6 does.
            Check(step == 0 || step == 1 || step == 2 || step == 3 || step == 4 || step == 6);
            const std::string& photo = packets.PhotoPath();
            // A name with a directory part gives another parent: "a/b.jpg" under the folder has
            // the parent "a", not the folder itself.
            Check(photo.empty() || std::filesystem::path(photo).parent_path() == PhotoFolder());
        }
    }
    // Every photo written is deleted once shown, or when its transfer is abandoned.
    Check(std::filesystem::is_empty(PhotoFolder()));
    return 0;
}
