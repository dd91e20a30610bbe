// room_list_dlg.h: CRoomListDlg, the two modeless room list dialogs that the tool bar's "대국실"
// button opens while the member sits in a room: 3141 "대화실 목록보기" (rooms fetched by ranges of
// room numbers, the members of the selected room beside them) and 3131 "대화실 " (the waiting
// room's members above, the rooms below). One class, the template as its parameter; both are views
// that the lobby fills from the host's list records, with "다음목록" asking for the next range.
// "확인", Enter or Esc on it and the close box post 33382. Texts are CP949.
#pragma once

#include "controls/reriv/lobbydlgs/lobby_dialog.h"

#include <string>
#include <string_view>

namespace reriv {

class CLobbyCountHeader;
class CRoomListView;
class CRoomMemberListView;
class CWaitMemberListView;

class CRoomListDlg : public CLobbyDialog {
public:
    struct Kind {
        int templateId;
        const char* caption;
        int headerId;
        int roomListId;
        int memberListId;
        int nextId;
        // 0 for 3141.
        int waitListId;
        int okKind;
        int requestTag;
        const char* noMoreText;
        const char* noMoreCaption;
    };
    static const Kind kRoomList;
    static const Kind kWaitRoomList;

    CRoomListDlg(CWaitRoomWnd& owner, const Kind& kind);
    const Kind& Template() const { return kind_; }

    void SetHeaderCount(long count);
    void ShowRoomCount();
    void ClearLists();
    // 3131 only: the waiting-room record's member list; the number of members taken.
    int AddWaitingRecord(std::string_view members);
    void AddRoomRecord(std::string_view record);
    void FinishRoomList();
    void EnableButtons(bool enable);
    void OnNextList();
    void OnOK() override;

    CLobbyCountHeader* Header() const { return header_; }
    CRoomListView* Rooms() const { return rooms_; }
    CRoomMemberListView* Members() const { return members_; }
    CWaitMemberListView* Waiting() const { return waiting_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* NextButton() const { return next_; }

protected:
    void OnCloseBox() override { OnOK(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void SizeColumns();

    const Kind& kind_;
    CLobbyCountHeader* header_;
    CRoomListView* rooms_;
    CRoomMemberListView* members_;
    CWaitMemberListView* waiting_ = nullptr;
    QPushButton* next_;
    QPushButton* ok_;
};

} // namespace reriv
