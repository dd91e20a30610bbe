// replay_interval_dlg.h: CReplayIntervalDlg (2053 "기보 자동으로 보기"), the interval in seconds
// (1 to 60) at which the host replays a record by itself. OK, after its check, posts 33401 to the
// play view; Cancel and the close box post 33402. The play view sends the interval and destroys
// the dialog. Texts are CP949.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"
#include "platform/core/messages.h"

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace reriv {

class CUpDown;

class CReplayIntervalDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 2053;
    static constexpr UINT kOkCommand = 33401;
    static constexpr UINT kCancelCommand = 33402;

    // owner is the play view, ownerWindow its message window.
    CReplayIntervalDlg(QWidget* owner, HWND ownerWindow);
    // The interval as typed.
    const std::string& Interval() const { return interval_; }
    QLineEdit* Edit() const { return edit_; }
    CUpDown* Spin() const { return spin_; }

    void OnOK() override;
    void OnCancel() override;
    void OnTabKey() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }

private:
    HWND ownerWindow_;
    std::string interval_ = "1";
    QLineEdit* edit_;
    CUpDown* spin_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace reriv
