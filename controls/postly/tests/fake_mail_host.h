// fake_mail_host.h: a host link and a view for the mailbox protocol alone: a service-data ring the
// protocol reads in place, the requests it sends, the lock slot and what it did to its windows.
#pragma once

#include "controls/postly/mailbox_protocol.h"

#include <string>
#include <vector>

namespace postly::test {

// Plays both partners of the mailbox protocol, the host link and the view, and records what it is
// told. A test pushes zero-terminated records into the ring; the protocol reads them through
// GetSvcData and removes them with UpdateSvcData. In the other direction PutSvcData stores a text
// and the following SendMsg files it under its letter as a request. View calls do no drawing: they
// append to lists, overwrite the last value or raise a counter, which the test then inspects.
class FakeMailHost : public CMailHostLink, public CMailboxView {
public:
    struct Request {
        char letter;
        std::string text;
    };

    // The link.
    std::string_view GetSvcData(short option) override {
        // Option 1 gives the whole ring. Option 2 gives the first record with its zero, or nothing
        // while the zero is still missing. Other options give the first record too, but fall back
        // to the whole ring. With "ab" and no zero, option 2 returns 0 bytes and option 0 returns
        // 2.
        std::size_t length = ring.size();
        const std::size_t end = ring.find('\0');
        if (option == 2) {
            length = end == std::string::npos ? 0 : end + 1;
        } else if (option != 1 && end != std::string::npos) {
            length = end + 1;
        }
        // The view points into the ring itself, so it must not be used after UpdateSvcData or Push
        // has changed the ring.
        return std::string_view(ring.data(), length);
    }
    void UpdateSvcData(long length) override {
        // Clamped at both ends: a negative length removes nothing, and 9 on a ring of 5 bytes
        // empties it.
        ring.erase(0, std::min(ring.size(), static_cast<std::size_t>(std::max(length, 0L))));
    }
    // Holds one text only and is not cleared by sending, so a second SendMsg without a new
    // PutSvcData records the same text again.
    void PutSvcData(const std::string& text) override { pending = text; }
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short) override {
        // Target 1 counts only with the host command message, while target 2 is recorded for
        // whatever message comes. Calls to other targets leave no trace.
        if (target == 1 && msg == kMsgHostCommand) {
            requests.push_back({static_cast<char>(wParam), pending});
        } else if (target == 2) {
            handedBack.push_back(static_cast<char>(wParam));
            (void)lParam;
        }
    }
    bool QueryLock() override { return lock; }
    void TakeLock() override { lock = true; }
    void ReleaseLock() override { lock = false; }
    BYTE LastSubCode() override { return subCode; }

    // The view.
    int ShowMessage(const std::string& text, UINT) override {
        // Returns at once with the preset answer, so a test wanting another reply must set it
        // before the protocol asks.
        messages.push_back(text);
        return answer;
    }
    void SetColumns(const std::vector<ColumnSpec>& planned, const ColumnRoles&) override {
        columns = planned;
    }
    int ListFontHeight() override { return -16; }
    void AddNoticeRow(const std::string& row) override { notices.push_back(row); }
    void FillList(const std::vector<std::pair<std::string, int>>& rows) override {
        // The rows replace the former ones; the counter shows a repeated fill even when the rows
        // are the same.
        list = rows;
        ++fills;
    }
    void SelectRow(int) override {}
    void OpenComposer() override {}
    void OnAdRecord(const std::string& target, const std::string& name, const std::string& stamp) override {
        ad = {target, name, stamp};
    }
    void OnBannerNotice() override { ++bannerNotices; }
    void PostCommand(UINT command) override { posted.push_back(command); }
    void EndService() override { ++ended; }
    void OnLetterText(const std::string& text, bool last) override { frames.push_back({text, last}); }
    void OnTransferResult(const TransferResult& result) override { transfers.push_back(result); }
    void OnPasswordAnswer(const PasswordAnswer& answer) override { passwords.push_back(answer); }
    void OnAttachListAnswer(const AttachListAnswer& answer) override { attachLists.push_back(answer); }
    void OnMultiAttach(bool allowed) override { multiAttach.push_back(allowed); }
    void OnMimeInfo(const MimeInfoAnswer& answer) override { mimeInfos.push_back(answer); }
    void OnRetAnswer(const RetAnswer& answer) override { rets.push_back(answer); }
    void OnCopyAnswer(const std::string& letter, const std::string& expected) override {
        copies.push_back({letter, expected});
    }

    // Records, each with its zero, into the ring.
    void Push(std::initializer_list<std::string> records) {
        // Records are added behind what is still unread. Each gets its zero here, so a test that
        // needs an unfinished record must append to the ring directly.
        for (const std::string& record : records) {
            ring += record;
            ring += '\0';
        }
    }

    std::string ring;
    std::string pending;
    BYTE subCode = 'G';
    bool lock = false;
    int answer = 6; // IDYES
    std::vector<Request> requests;
    std::vector<char> handedBack;
    std::vector<std::string> messages;
    std::vector<ColumnSpec> columns;
    std::vector<std::string> notices;
    std::vector<std::pair<std::string, int>> list;
    int fills = 0;
    std::vector<std::string> ad;
    int bannerNotices = 0;
    std::vector<UINT> posted;
    int ended = 0;
    struct Frame {
        std::string text;
        bool last;
    };
    std::vector<Frame> frames;
    std::vector<TransferResult> transfers;
    std::vector<PasswordAnswer> passwords;
    std::vector<AttachListAnswer> attachLists;
    std::vector<bool> multiAttach;
    std::vector<MimeInfoAnswer> mimeInfos;
    std::vector<RetAnswer> rets;
    std::vector<std::pair<std::string, std::string>> copies;
};

} // namespace postly::test
