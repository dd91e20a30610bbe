// lobby_dialogs.h: three small modeless dialogs: the lobby welcome (3402, shown while the lobby
// waits for the host's first answer; after its tick limit it posts the time-out 33403 to its
// owner once), the watching-room welcome (2054, shown once when the member enters a game room to
// watch; "확인" writes "/2" and a line feed to the host terminal line) and the find-room dialog
// (3091, a member ID or a room number for the find-room menu; OK sets the owner's find kind and
// posts 33379, Cancel posts 33380). The owner destroys each. Texts are CP949.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"
#include "platform/core/messages.h"

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace reriv {

class CWaitRoomWnd;

class CLobbyWelcomeDlg : public QDialog, public MessageWindow {
public:
    static constexpr int kTemplate = 3402;

    explicit CLobbyWelcomeDlg(QWidget* owner);
    // Shows the dialog and starts timer id with elapse ms; the elapse value is also the tick limit.
    bool Create(HWND ownerWindow, UINT_PTR timerId, UINT elapse);
    void StopTimer();
    int Ticks() const { return ticks_; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HWND ownerWindow_;
    UINT_PTR timerId_ = 0;
    int tickLimit_ = 0;
    int ticks_ = 0;
};

class CWatchWelcomeDlg : public QDialog {
public:
    static constexpr int kTemplate = 2054;

    // writeLine sends a line to the host terminal; confirmed enables the watcher's buttons.
    CWatchWelcomeDlg(QWidget* playView, std::function<void(const std::string&)> writeLine,
                     std::function<void()> confirmed);
    void OnOK();

private:
    std::function<void(const std::string&)> writeLine_;
    std::function<void()> confirmed_;
};

class CFindRoomDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 3091;
    static constexpr int kEditId = 3092;
    static constexpr int kPromptId = 3093;
    static constexpr int kHintId = 3094;
    static constexpr int kById = 1822;
    static constexpr int kByNumber = 1825;

    CFindRoomDlg(CWaitRoomWnd& owner, int kind);
    void Setup(int kind);
    const std::string& Text() const { return text_; }
    QLineEdit* Edit() const { return edit_; }

    void OnOK() override;
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }

private:
    CWaitRoomWnd& owner_;
    int kind_ = 0;
    std::string text_;
    QLineEdit* edit_;
    QLabel* prompt_;
    QLabel* hint_;
    CKeyEdit* editKeys_ = nullptr;
    bool upperCase_ = false;
};

} // namespace reriv
