// join_dlgs.h: the dialogs with which the member joins a room (2051: by number; 2066: in live
// chat, the audience room or a room by number) and the welcome 2402 shown while the service
// starts, which posts the time-out command once when the host stays silent for its 200 ticks.
#pragma once

#include "controls/chat/dialogs/chat_dialog.h"
#include "platform/core/messages.h"

class QRadioButton;

class CChatJoinDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2051;
    static constexpr unsigned kOkCommand = 33333;
    static constexpr unsigned kCancelCommand = 33334;
    // preset: the room selected in the lobby (empty in a room).
    CChatJoinDlg(CChatCtrl& owner, const std::string& preset);
    const std::string& RoomNumber() const { return number_; }
    QLineEdit* Edit() const { return edit_; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    std::string number_;
    QLineEdit* edit_;
};

class CChatJoinLiveDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2066;
    static constexpr unsigned kOkCommand = 33333;
    static constexpr unsigned kCancelCommand = 33334;
    CChatJoinLiveDlg(CChatCtrl& owner, const std::string& preset);
    // 0 the audience room, 1 a general room by number.
    int Choice() const { return choice_; }
    const std::string& RoomNumber() const { return number_; }
    QLineEdit* Edit() const { return edit_; }
    // "일반 대화방 참여" chosen, the number field enabled and focused.
    void PresetGeneral();
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    void SetChoice(int choice);

    int choice_ = 0;
    std::string number_;
    QRadioButton* audience_;
    QRadioButton* general_;
    QLineEdit* edit_;
};

class CChatWelcomeDlg : public CChatDialog, public MessageWindow {
public:
    static constexpr int kTemplate = 2402;
    static constexpr UINT_PTR kTimer = 510;
    static constexpr UINT kIntervalMs = 200;
    static constexpr unsigned kTimeoutCommand = 33431;
    // The timer runs every intervalMs; the time-out is posted on the tick after tickLimit ticks.
    CChatWelcomeDlg(CChatCtrl& owner, UINT_PTR timer, UINT intervalMs);
    void StopTimer() { KillTimer(timer_); }
    int Ticks() const { return ticks_; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UINT_PTR timer_;
    int ticks_ = 0;
    int tickLimit_;
};
