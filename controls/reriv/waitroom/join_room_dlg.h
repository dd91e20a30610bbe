// join_room_dlg.h: CJoinRoomDlg (3051 "대국실 참여"), the modeless dialog that asks for the number
// of the room to join; in the waiting room it starts with the room selected in the room list. OK
// leaves the number in the lobby's hand-over buffer and posts the join command 33375; Cancel and
// closing post 33376. The lobby's tool bar owns it and the lobby's commands destroy it.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"

#include <QDialog>
#include <string>

class QLineEdit;

namespace reriv {

class CWaitRoomWnd;

class CJoinRoomDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 3051;
    static constexpr int kEditId = 3052;
    static constexpr int kEditLimit = 40;

    CJoinRoomDlg(CWaitRoomWnd& owner, QWidget* parent);
    const std::string& Room() const { return room_; }
    QLineEdit* Edit() const { return edit_; }

    void OnOK() override;
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }

private:
    CWaitRoomWnd& owner_;
    std::string room_;
    QLineEdit* edit_;
};

} // namespace reriv
