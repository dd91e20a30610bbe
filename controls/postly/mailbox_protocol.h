// mailbox_protocol.h: CMailboxProtocol, the mail control's conversation with the host about a
// mailbox, apart from any window: the dispatcher of the host's data letters, the requests and
// their framing letters with the host lock, the mailbox header, the letter rows split into the
// tabs of new, read and replied letters, the notice rows, the delete marks and the closing
// exchange. It reaches the host through CMailHostLink (the control's events) and its windows
// through CMailboxView; both are the control in the module, and small fakes in tests and fuzzing.
#pragma once

#include "controls/postly/mail_records.h"
#include "controls/postly/reading_records.h"
#include "platform/core/wintypes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// Request kinds: what the reply to the last request is read as.
enum RequestKind : int {
    kKindHeader = 2,
    kKindList = 4,
    kKindOther = 5, // framed with 'U'
    kKindRowsThenSelect = 8,
    kKindSelect = 9,
};

constexpr UINT kCloseCommand = 160;
constexpr LONG kMsgHostEvent = 1030;
constexpr LONG kMsgHostCommand = 1031;

// What the protocol needs of the host: the service-data ring, the command ring, the counted modal
// lock and the sub-code of the latest delivery.
class CMailHostLink {
public:
    // The pending data as the get option reads it (0 a record or everything, 2 a whole record);
    // empty when nothing is pending. The bytes stay the host's and stay pending until released.
    virtual std::string_view GetSvcData(short option) = 0;
    virtual void UpdateSvcData(long length) = 0;
    // Puts the text with its terminating zero into the command ring.
    virtual void PutSvcData(const std::string& text) = 0;
    virtual void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) = 0;
    // The counted modal lock: whether any slot is held, and taking or releasing the mail's slot.
    virtual bool QueryLock() = 0;
    virtual void TakeLock() = 0;
    virtual void ReleaseLock() = 0;
    // 'G' when the latest delivery was the last piece, 'E' when more follows.
    virtual BYTE LastSubCode() = 0;

protected:
    ~CMailHostLink() = default;
};

// What the protocol does to the control's windows.
class CMailboxView {
public:
    // A message box titled "안내" with the type's buttons and icon; the chosen button.
    virtual int ShowMessage(const std::string& text, UINT type) = 0;
    // Replaces the letter list's columns.
    virtual void SetColumns(const std::vector<ColumnSpec>& columns, const ColumnRoles& roles) = 0;
    virtual int ListFontHeight() = 0;
    virtual void AddNoticeRow(const std::string& row) = 0;
    // Refills the letter list with rows and their images, the sort mark cleared.
    virtual void FillList(const std::vector<std::pair<std::string, int>>& rows) = 0;
    // Selects the row exclusively, scrolls it to the top line and focuses the list.
    virtual void SelectRow(int row) = 0;
    // The first open letter in a composer mode builds the composer.
    virtual void OpenComposer() = 0;
    // An AD record: the banner's target page, picture name and time stamp.
    virtual void OnAdRecord(const std::string& target, const std::string& name, const std::string& stamp) = 0;
    // A banner picture notice is waiting in the ring.
    virtual void OnBannerNotice() = 0;
    // Posts WM_COMMAND to the control.
    virtual void PostCommand(UINT command) = 0;
    // The mailbox has closed with no marks left: cache files go, the service ends.
    virtual void EndService() = 0;

    // Reading letters. A frame of the letter's text, already released; last with the 'G' frame.
    virtual void OnLetterText(const std::string& text, bool last) = 0;
    // A transfer result 'M', released.
    virtual void OnTransferResult(const TransferResult& result) = 0;
    virtual void OnPasswordAnswer(const PasswordAnswer& answer) = 0;
    virtual void OnAttachListAnswer(const AttachListAnswer& answer) = 0;
    virtual void OnMultiAttach(bool allowed) = 0;
    virtual void OnMimeInfo(const MimeInfoAnswer& answer) = 0;
    virtual void OnRetAnswer(const RetAnswer& answer) = 0;
    // A COPY answer: the letter and the password the member must type.
    virtual void OnCopyAnswer(const std::string& letter, const std::string& expected) = 0;

protected:
    ~CMailboxView() = default;
};

class CMailboxProtocol {
public:
    CMailboxProtocol(CMailHostLink& link, CMailboxView& view) : link_(link), view_(view) {}

    // WM_HOSTEVENT: the dispatcher of the host's data letters.
    void OnSvcData(WPARAM letter, LPARAM lParam);

    void SendRequest(const std::string& text, int kind);
    void SendUpload(const std::string& text);
    void SendJump(const std::string& text);
    void TakeHostLock();
    void ReleaseHostLock();
    bool HostLockHeld() const { return lockHeld_; }
    // The idle update's query of the frame's lock: what the frame says now stands (a Stop that
    // cleared every lock frees the control too).
    void RefreshHostLock() { lockHeld_ = link_.QueryLock(); }

    void RequestListHeader(int mode, int kind);
    // Empties the boxes (not the marks) and asks for the rows from position.
    void RequestList(int position, int kind);
    // A search: the list emptied, the rows asked for anew with the mode and word.
    void StartSearch(int mode, const std::string& word, int kind);
    // The first page: plain list from position 0.
    void RequestFirstPage();
    // Closing: the delete exchange when letters are marked, else the end of the service.
    void CloseMailbox();

    // The tab shown and its rows with their images (image 3 for a marked letter).
    void SelectTab(int tab);
    int SelectedTab() const { return tab_; }
    std::vector<std::pair<std::string, int>> BoxRowsWithImages(int box) const;
    const std::vector<std::string>& Box(int box) const { return boxes_[static_cast<std::size_t>(box)]; }
    int KeyOfRow(const std::string& row) const;
    // The largest letter number among the first rows of the boxes holding two rows or more; at
    // least 1.
    int GetNewestLetterNumber() const;

    // Marks a row of the shown box as read ('*') or answered ('>'): its stored record starts with
    // the mark and its state becomes 2. Only for the new and read letters' boxes; false otherwise
    // or when the row is out of range.
    bool MarkRow(int row, char mark);

    DeleteMarks& Marks() { return marks_; }
    const DeleteMarks& Marks() const { return marks_; }

    void SetMode(int mode) { mode_ = mode; }
    int Mode() const { return mode_; }
    int KeyColumn() const { return keyColumn_; }
    int CountColumn() const { return countColumn_; }
    int RequestKindInUse() const { return requestKind_; }
    int SearchMode() const { return searchMode_; }
    const std::string& SearchWord() const { return searchWord_; }
    int RowsReceived() const { return rowsReceived_; }
    int CurrentRow() const { return currentRow_; }
    void SetCurrentRow(int row) { currentRow_ = row; }
    bool KeysOff() const { return keysOff_; }
    bool Opened() const { return opened_; }
    // True once: the first open letter of the control's life, shared with the composer.
    bool TakeFirstOpen() {
        const bool first = !opened_;
        opened_ = true;
        return first;
    }

    static constexpr int kBoxNumber = 1;
    static constexpr int kPageSize = 30;

private:
    void OnOpen();
    void OnReplyRecord();
    void OnInfoRecord();
    void OnListReply();
    void OnLetterText();
    void OnTransferResult();
    // The header's records: skip to the 7-field 'H' record, the numbers, the widths and the titles.
    bool ReadHeaderRecords(std::string& widths, std::string& titles);
    void SetupColumns();
    void InsertColumns(int rowFields);
    void ReceiveRows();
    void SortRowIntoBox(const std::string& row);
    void HandBack(WPARAM letter, LPARAM lParam);
    // The pending record as text, up to its first zero.
    std::string PeekRecord(short option, long& length);

    CMailHostLink& link_;
    CMailboxView& view_;

    int mode_ = 5;
    int requestKind_ = 0;
    bool lockHeld_ = false;
    bool opened_ = false;
    bool firstList_ = true;
    bool keysOff_ = false;
    int tab_ = 0;
    std::array<std::vector<std::string>, 3> boxes_;
    std::array<std::vector<WORD>, 2> states_;
    DeleteMarks marks_;
    std::vector<std::string> widths_;
    std::vector<std::string> titles_;
    std::vector<int> widthNumbers_;
    bool columnsPending_ = false;
    int keyColumn_ = 1;
    int countColumn_ = -1;
    int searchMode_ = 1;
    std::string searchWord_;
    int rowsReceived_ = 0;
    int currentRow_ = 0;
};

} // namespace postly
