// lookup_dlgs.h: the four modeless dialogs that show the answers of the lobby's room lookups: the
// waiting-room roster 3551 "대기실 명단", the room information 3541 "대화실 정보", the own room 3565
// "내가 속한 대국실" and the room search 3561 ("공개 대국실 찾기" or "특정 대국실 찾기"). "확인" and
// the close box post 33396 (Esc in 3541 too); joining from 3541 or 3561 leaves the room number in
// the lobby's hand-over buffer, sets tag 52 and posts 33375 and 33413. Texts are CP949.
#pragma once

#include "controls/reriv/lobbydlgs/lobby_dialog.h"
#include "controls/reriv/waitroom/room_rows.h"

#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;

namespace reriv {

class CRosterList;
class CMyRoomMemberList;
class CRoomTableList;

class CWaitRosterDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3551;
    explicit CWaitRosterDlg(CWaitRoomWnd& owner);
    // A waiting-room record's member list: the members sorted by ID and their count.
    void Fill(std::string_view members);
    void SelectOwnRow();
    std::string CountText() const;
    CRosterList* Roster() const { return roster_; }
    QPushButton* OkButton() const { return ok_; }
    void OnOK() override;

protected:
    void OnCloseBox() override { OnOK(); }

private:
    CRosterList* roster_;
    QLabel* count_;
    QPushButton* ok_;
};

class CRoomInfoDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3541;
    static constexpr int kJoinId = 3558;
    explicit CRoomInfoDlg(CWaitRoomWnd& owner);
    void Fill(std::string_view record);
    void EnableButtons(bool enable);
    void SelectOwnRow();
    void OnJoin();
    // The text of field 3542 .. 3546.
    std::string FieldText(int id) const;
    CRosterList* Roster() const { return roster_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* JoinButton() const { return join_; }
    void OnOK() override;
    // Esc closes the dialog as "확인" does.
    void OnCancel() override { OnOK(); }

protected:
    void OnCloseBox() override { OnOK(); }

private:
    std::vector<QLineEdit*> fields_;
    CRosterList* roster_;
    QPushButton* ok_;
    QPushButton* join_;
    std::string roomNumber_;
};

class CMyRoomDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3565;
    explicit CMyRoomDlg(CWaitRoomWnd& owner);
    void Fill(std::string_view record);
    std::string CountText() const;
    std::string KindText() const;
    CMyRoomMemberList* List() const { return list_; }
    // Lower right corner on the bottom of the chat output view, 22 pixels left of its right edge.
    void PlaceOverOutput();

protected:
    void OnCloseBox() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* count_;
    QLabel* kind_;
    CMyRoomMemberList* list_;
};

class CRoomSearchDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3561;
    static constexpr int kJoinId = 3564;
    CRoomSearchDlg(CWaitRoomWnd& owner, const char* title);
    // A room record; the kind is field 1 only with takeKind.
    void AddRoom(std::string_view record, bool takeKind);
    void ShowMembers(int row);
    void EnableButtons(bool enable);
    void OnJoin();
    CRoomTableList* Rooms() const { return rooms_; }
    CRosterList* Roster() const { return roster_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* JoinButton() const { return join_; }
    int RoomCount() const { return static_cast<int>(members_.size()); }
    void OnOK() override;

protected:
    void OnCloseBox() override { OnOK(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    CRoomTableList* rooms_;
    CRosterList* roster_;
    QPushButton* ok_;
    QPushButton* join_;
    std::vector<CRoomMembers> members_;
};

} // namespace reriv
